#pragma once

// The verse actions of the reading screen, part of MushafScreen: which verses the selection
// covers, the verse services panel for it (at the bottom of the screen while a selection exists
// and multi-select is off, or embedded in the page tools dialog) with what each of its buttons
// does, the text that copying and sharing hand over, and the two bars of multi-select and word
// pick at the top of the screen.

#include "core/providers/provider_container.h"
#include "core/quran/verse_key.h"
#include "core/settings/settings_enums.h"
#include "core/ui/norvex_tokens.h"
#include "features/mushaf/presentation/selection_bars.h"
#include "features/mushaf/presentation/widgets/verse_services.h"

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QVariant>

#include <functional>
#include <optional>

namespace norvex {

class MushafScreen;

// The screens and sheets of other features that the verse actions open, behind one provider so
// that a test can watch what is opened; by default the features' own routines.
struct VerseServiceLinks {
    std::function<void(QWidget*, qint64 hafsAyah, std::optional<Riwaya>, std::optional<qint64> riwayaAyah,
                       qint64 hafsSurah)>
        tafsir;
    std::function<void(QWidget*, const QList<VerseKey>&)> verseMeanings;
    std::function<void(QWidget*, ProviderContainer&, qint64 surah, qint64 ayah)> reflection;
    std::function<void(QWidget*, qint64 surah, const QString& section, qint64 ayah)> bookSection;
    std::function<void(QWidget*, ProviderContainer&, qint64 surah, qint64 ayah)> similarVerses;
    std::function<void(QWidget*, const QList<VerseKey>&, const std::optional<NorvexTokens>&)> sharePreview;
    std::function<void(QWidget*, const QList<VerseKey>&)> shareVideo;
    std::function<QFuture<QVariant>(QWidget*, ProviderContainer&, qint64 page, VerseKey hafs)> fasilSheet;
    std::function<QFuture<void>(QWidget*, ProviderContainer&, qint64 surah, qint64 from, std::optional<qint64> to)>
        repeatSheet;

    static VerseServiceLinks standard();
};

inline const Provider<VerseServiceLinks> verseServiceLinksProvider{"verseServiceLinksProvider",
                                                                   [](Ref&) { return VerseServiceLinks::standard(); }};

class MushafScreenVerses : public QObject {
    Q_OBJECT
public:
    MushafScreenVerses(MushafScreen& screen, ProviderContainer& container);

    // The selected verses in reading order; empty without a selection. Pages whose verses are
    // still loading give the start verse alone, and the screen rebuilds once they arrive.
    QList<VerseKey> selectedVerses();
    // The first page of the selection whose rows hold the first selected verse; the current
    // page when none does.
    int pageOfSelection();
    // The first page of the selection's pages whose rows hold `verse`; the current page when none
    // does.
    int pageOfVerse(const VerseKey& verse) const;
    // The text that copying and sharing hand over.
    QString versesText();

    // The panel's fields for `verses`: every action runs `before` first when given.
    VerseServicesFields buildVerseActions(const QList<VerseKey>& verses, std::function<void()> close,
                                          std::function<void()> before = {}, bool embedded = false);

    // The build step: the panel and the bars follow the state.
    void refresh();
    // Places the panel at the bottom and the bars at the top of the screen.
    void place();

    VerseServicesPanel* panel() const { return panel_; }
    MultiSelectBar* multiSelectBar() const { return multiBar_; }
    WordPickBar* wordPickBar() const { return wordBar_; }

private:
    QList<int> selectionPages() const;
    // One more rebuild when `future` is ready; asked once per `what` while it runs.
    template <typename T>
    void rebuildAfter(const QString& what, const QFuture<T>& future);
    template <typename T>
    std::optional<T> watched(const QString& what, const QFuture<T>& future);
    VerseKey hafsOf(const VerseKey& verse) const;
    void logFailure(const QString& action, const std::exception_ptr& error) const;
    // Runs `action`, logging what it throws.
    void guarded(const QString& name, const std::function<void()>& action) const;

    void listen(const QList<VerseKey>& verses);
    void copyText();
    void shareText();

    MushafScreen& screen_;
    ProviderContainer& container_;
    QPointer<VerseServicesPanel> panel_;
    QPointer<MultiSelectBar> multiBar_;
    QPointer<WordPickBar> wordBar_;
    QSet<QString> awaited_;
};

}  // namespace norvex
