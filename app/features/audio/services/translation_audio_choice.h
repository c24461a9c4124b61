#pragma once

// Whether the player follows each verse with its translation audio: the user's stored choice,
// or, until there is one, whether the interface language is English.

#include "core/providers/provider_container.h"
#include "core/settings/settings_enums.h"

#include <QObject>
#include <QStringList>

#include <functional>

namespace norvex {

class PreferenceStore;

class TranslationAudioChoice : public QObject {
    Q_OBJECT
public:
    static inline const QString key = QStringLiteral("settings.translationAudio");

    // `store` may be null (the choice then lasts for this run); `systemLocales` gives the
    // platform's languages, asked each time the state is worked out.
    TranslationAudioChoice(PreferenceStore* store, LanguageSetting language,
                           std::function<QStringList()> systemLocales);

    bool state() const { return state_; }

    // The state becomes `value`, which is stored (the write is not waited for).
    void set(bool value);
    // The interface language setting changed: the state is worked out again.
    void setLanguage(LanguageSetting language);

Q_SIGNALS:
    void changed();

private:
    bool workOut() const;

    PreferenceStore* store_;
    LanguageSetting language_;
    std::function<QStringList()> systemLocales_;
    bool state_ = false;
};

std::shared_ptr<TranslationAudioChoice> makeTranslationAudioChoice(Ref& ref);

inline const NotifierProvider<TranslationAudioChoice> translationAudioChoiceProvider{"translationAudioChoiceProvider",
                                                                                     makeTranslationAudioChoice};

}  // namespace norvex
