#pragma once

// The fifth first-run step: which mushaf edition is read. Three editions are offered as cards
// in one radio group over the edition in the settings (none selected while the settings hold
// another edition); a note says how large the chosen edition's page download is while it is not
// on the device, and the downloads centre's button stands below. Nothing is downloaded here:
// the pages of a chosen edition come on the download screen the first run ends on.

#include "core/settings/settings_enums.h"
#include "features/onboarding/presentation/onboarding_paragraph.h"
#include "features/onboarding/presentation/onboarding_radio_row.h"
#include "features/onboarding/presentation/onboarding_step_screen.h"

#include <QList>
#include <QPointer>

#include <optional>

namespace norvex {

class AppLocalizations;
class EditionBadge;
class KitLabel;

// One card of the step, as it is shown.
struct EditionCardText {
    MushafEdition edition = MushafEdition::madina1441;
    QString title;
    QString description;
    std::optional<QString> badge{};
    bool operator==(const EditionCardText&) const = default;
};

// The three cards, in order, in the language of `l10n`.
QList<EditionCardText> editionCardTexts(const AppLocalizations& l10n);

// The note about the chosen edition's page download, or none when its pages are on the device.
// The megabytes are the pack's bytes ÷ 1,000,000, rounded, in Western digits in both languages.
std::optional<QString> editionDownloadNote(const AppLocalizations& l10n, MushafEdition chosen,
                                           const QList<MushafEdition>& installed);

class EditionCard : public OnboardingRadioRow {
    Q_OBJECT
public:
    EditionCard(ProviderContainer& container, const EditionCardText& text, QWidget* parent = nullptr);

    MushafEdition edition() const { return text_.edition; }
    const EditionCardText& cardText() const { return text_; }
    EditionBadge* installBadge() const { return installBadge_; }
    // The badge text under the installation badge, or null.
    KitLabel* badgeLabel() const { return badge_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    EditionCardText text_;
    EditionBadge* installBadge_ = nullptr;
    KitLabel* badge_ = nullptr;
};

class OnboardingEditionScreen : public OnboardingStepScreen {
    Q_OBJECT
public:
    explicit OnboardingEditionScreen(ProviderContainer& container, QWidget* parent = nullptr);

    QList<EditionCard*> cards() const;
    // The download note's card; hidden while the chosen edition is on the device.
    QWidget* noteCard() const { return note_; }
    OnboardingParagraph* noteText() const { return noteText_; }
    QWidget* downloadAll() const { return downloadAll_; }

protected:
    OnboardingFrameFields buildFields() override;

private:
    void choose(MushafEdition edition);
    // The selected card and the note, from the settings and the installed editions.
    void sync();

    QList<QPointer<EditionCard>> cards_;
    QPointer<QWidget> note_;
    QPointer<OnboardingParagraph> noteText_;
    QPointer<QWidget> downloadAll_;
    Subscription edition_;
    Subscription installed_;
};

}  // namespace norvex
