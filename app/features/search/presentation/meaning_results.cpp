/*
 * Searches verses by meaning for the typed query and shows progress and outcome as one scrolling
 * list. setQuery and the provider listeners lead to followSearcher and followResults, which record
 * loading, ready or failed in fields; refresh then derives the list from those fields. Each follow
 * raises a turn number, so an answer that was overtaken changes nothing. Surah names, verses,
 * editions and commentary load on their own: partsOf gives a card what has arrived so far, and
 * setParts fills in the rest later.
 */
#include "features/search/presentation/meaning_results.h"

#include "core/async/shared_future.h"
#include "core/async/then_on.h"
#include "core/errors/exception_text.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_icon.h"
#include "core/ui/kit/plain_scroll_area.h"
#include "core/ui/kit/progress_indicators.h"
#include "core/ui/norvex_tokens.h"
#include "core/ui/theme.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/search/data/search_providers.h"
#include "features/search/domain/query_forms.h"
#include "features/search/presentation/live_line.h"
#include "features/search/presentation/pack_card.h"
#include "features/search/presentation/result_list.h"
#include "features/search/presentation/runs_text.h"
#include "features/search/presentation/search_rules.h"
#include "features/search/presentation/search_texts.h"
#include "features/search/presentation/verse_card.h"
#include "features/search/semantic/e5_searcher.h"
#include "features/search/semantic/meaning_providers.h"
#include "features/tafsir/data/commentary_providers.h"
#include "l10n/app_localizations.h"
#include "l10n/pick_by_locale.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

namespace norvex {

QFuture<QList<MeaningHit>> meaningResultsOf(Ref& ref, const QString& trimmedQuery) {
    const QFuture<std::shared_ptr<MeaningSearcher>> searcher = ref.watch(meaningSearcherProvider);
    // The search's continuation dies with this value.
    auto* context = new QObject;
    // The context has no parent, so without this hook every evaluation would leave one object
    // behind.
    ref.onDispose([context] { delete context; });
    return whenReady(searcher, context, [trimmedQuery](const std::shared_ptr<MeaningSearcher>& current) {
        return current->search(trimmedQuery, kMeaningLimit);
    });
}

namespace {

constexpr int kNoteIcon = 20;

class NoteIcon : public QWidget {
public:
    NoteIcon(QString icon, QWidget* parent) : QWidget(parent), icon_(std::move(icon)) {
        setFixedSize(kNoteIcon, kNoteIcon);
        setAccessibleHidden(this);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        paintIcon(p, QRectF(rect()), icon_, tokenMuted(ThemeScope::of(this)));
    }

private:
    QString icon_;
};

}  // namespace

MeaningNote::MeaningNote(const QString& icon, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(10);
    row->addWidget(new NoteIcon(icon, this), 0, Qt::AlignTop);
    line_ = new LiveLine({}, mutedLineStyle, this);
    row->addWidget(line_, 1);
}

void MeaningNote::setText(const QString& text) {
    line_->setLiveText(text);
}

// The outer widget stays while setParts swaps the VerseCard inside it, so cards_ can keep pointing
// at it. The layout has to exist before setParts, which adds to it.
MeaningResultCard::MeaningResultCard(const MeaningHit& hit, const MeaningCardParts& parts, std::function<void()> open,
                                     QWidget* parent)
    : QWidget(parent), hit_(hit), open_(std::move(open)) {
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    setParts(parts);
}

void MeaningResultCard::setParts(const MeaningCardParts& parts) {
    const AppLocalizations& l10n = AppLocalizations::of(*(parentWidget() ? parentWidget() : this));
    const bool arabic = l10n.isArabicLocale();
    const QString number = l10n.numbers()(hit_.ayah);
    VerseCardSpec spec{.header = verseCardHeader(arabic, parts.surahName, number),
                       .headerLabel = verseCardHeaderLabel(arabic, parts.surahName, number)};
    if (parts.verse) spec.verse = plainVerseRuns(parts.verse->textWithoutMarker(), parts.verse->verseMarker());
    // The matched passage needs both its text and its edition, since its heading names the
    // edition. If the commentary arrives first, the card goes without the passage until the
    // editions load and showCards runs.
    if (parts.edition && parts.matchedText)
        spec.matched = MatchedText{.line = l10n.pick(search_texts::matchedIn) +
                                           nameByLocale(l10n, parts.edition->nameAr, parts.edition->nameEn),
                                   .text = *parts.matchedText,
                                   .leftToRight = isLeftToRightEdition(*parts.edition)};
    // Deleting the old card takes it out of the layout and ends its click connection, so one click
    // opens the verse once.
    delete card_;
    card_ = new VerseCard(spec, this);
    card_->setObjectName(QStringLiteral("meaning-card"));
    layout()->addWidget(card_);
    connect(card_, &QAbstractButton::clicked, this, [this] {
        if (open_) open_();
    });
    updateGeometry();
}

MeaningResults::MeaningResults(ProviderContainer& container, Open open, QWidget* parent)
    : QWidget(parent), container_(container), open_(std::move(open)) {
    setObjectName(QStringLiteral("MeaningResults"));
    const AppLocalizations& l10n = AppLocalizations::of(*(parent ? parent : this));
    // Only what is in view is built: the cards come and go with the scroll, the rest stays.
    list_ = new ResultList(this);
    list_->setObjectName(QStringLiteral("meaning-list"));
    QWidget* content = list_;
    packCard_ = new PackCard(container_, content);
    couldNotOpen_ = new MeaningNote(QStringLiteral("error"), content);
    couldNotOpen_->setObjectName(QStringLiteral("meaning-could-not-open"));
    preparing_ = new MeaningNote(QStringLiteral("hourglass_empty"), content);
    preparing_->setObjectName(QStringLiteral("meaning-preparing"));
    auto* help = new RunsText({.text = {},
                               .style = ThemeScope::of(parent ? parent : this).text.bodyLarge,
                               .lineHeight = 1.7,
                               .direction = (parent ? parent : this)->layoutDirection(),
                               .alignment = Qt::AlignHCenter,
                               .colour = RunsColour::muted},
                              content);
    help->setObjectName(QStringLiteral("meaning-help"));
    help_ = help;
    spinnerBox_ = new QWidget(content);
    auto* centred = new QHBoxLayout(spinnerBox_);
    centred->setContentsMargins(0, 8, 0, 8);
    spinner_ = new ProgressRing(spinnerBox_);
    spinner_->setValue(-1);
    spinner_->setObjectName(QStringLiteral("meaning-spinner"));
    spinner_->setFixedSize(40, 40);
    centred->addWidget(spinner_, 0, Qt::AlignHCenter);
    error_ = new MeaningNote(QStringLiteral("error"), content);
    error_->setObjectName(QStringLiteral("meaning-error"));
    summary_ = new LiveLine(
        {}, [](const Theme& t) { return t.text.bodySmall.withColour(tokenMuted(t)); }, content);
    summary_->setObjectName(QStringLiteral("meaning-summary"));
    // As children of the list these would otherwise appear along with it, whatever the state;
    // refresh decides which of them are shown.
    for (QWidget* kept :
         std::initializer_list<QWidget*>{packCard_, couldNotOpen_, preparing_, help_, spinnerBox_, error_, summary_})
        kept->hide();
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(list_);
    couldNotOpen_->setText(l10n.pick(search_texts::packCouldNotOpen));
    preparing_->setText(l10n.pick(search_texts::preparing));

    // These loads may finish in any order, before or after cards exist, so each stores its rows
    // and updates the cards already built.
    whenReady(container_.read(surahsProvider), this, [this](const QList<SurahRow>& rows) {
        surahs_ = rows;
        showCards();
        return true;
    });
    whenReady(container_.read(allAyahsProvider), this, [this](const QHash<VerseKey, AyahRow>& rows) {
        verses_ = rows;
        showCards();
        return true;
    });
    whenReady(container_.read(commentaryEditionsProvider), this, [this](const QList<CommentaryEditionRow>& rows) {
        editions_ = rows;
        showCards();
        // The help text depends on whether an edition holds commentary, so the list is refreshed
        // too, not just the cards.
        refresh();
        return true;
    });
    installed_ = container_.listen(semanticInstalledProvider, this, [this] { refresh(); });
    searcher_ = container_.listen(meaningSearcherProvider, this, [this] { followSearcher(); });
    followSearcher();
    refresh();
}

void MeaningResults::setQuery(const QString& query) {
    query_ = query;
    const QString key = trimmedQuery(query).toString();
    if (key == key_) return;
    key_ = key;
    // followResults keeps an active subscription, so the one for the former query has to be
    // dropped first. White space at the ends does not lead here: "mercy" and "mercy " give the
    // same key.
    results_.cancel();
    followResults();
}

void MeaningResults::followSearcher() {
    // If the searcher changes while turn 1 is loading, turn 2 starts and the answer carrying 1
    // returns without touching the state.
    const quint64 turn = ++searcherTurn_;
    searcherLoad_ = Load::loading;
    whenReady(container_.read(meaningSearcherProvider), this,
              [this, turn](const std::shared_ptr<MeaningSearcher>& searcher) {
                  if (turn != searcherTurn_) return false;
                  searcherLoad_ = Load::ready;
                  // A null searcher or one of another type gives false. refresh uses this to show
                  // the could-not-open note and to mark results as approximate.
                  encoder_ = dynamic_cast<const E5Searcher*>(searcher.get()) != nullptr;
                  refresh();
                  return true;
              }) |
        onFailedOn(this, [this, turn] {
            if (turn != searcherTurn_) return false;
            searcherLoad_ = Load::failed;
            encoder_ = false;
            refresh();
            return false;
        });
    refresh();
}

void MeaningResults::followResults() {
    const quint64 turn = ++resultsTurn_;
    // Cleared at once so that hits of the former query are not shown or counted under the new one.
    hits_.clear();
    if (key_.size() < kShortestQuery) {
        // No search: the help text stands alone.
        results_.cancel();
        // Ready only means that nothing is pending; refresh tests the length again and shows
        // neither summary nor cards. The turn was already raised, so an answer still on its way is
        // dropped.
        resultsLoad_ = Load::ready;
        showCards();
        refresh();
        return;
    }
    const QString key = key_;
    // When the subscription itself led here it is still active and is kept; after a changed query,
    // whose old subscription setQuery cancelled, a new one is made.
    if (!results_.active())
        results_ = container_.listen(meaningResultsProvider(key), this, [this] { followResults(); });
    // Set before the read, so that even an immediate answer is not overwritten by the loading
    // state.
    resultsLoad_ = Load::loading;
    whenReady(container_.read(meaningResultsProvider(key)), this, [this, turn, key](const QList<MeaningHit>& hits) {
        // A result for a query no longer current, or one overtaken by a newer search, is dropped.
        if (turn != resultsTurn_ || key != key_) return false;
        hits_ = hits;
        resultsLoad_ = Load::ready;
        showCards();
        refresh();
        return true;
    }) | onFailedOn(this, [this, turn, key] {
        if (turn != resultsTurn_ || key != key_) return false;
        // The exception can be fetched only while it is being handled, so its text is stored here
        // for refresh.
        resultsError_ = exceptionText(std::current_exception());
        resultsLoad_ = Load::failed;
        showCards();
        refresh();
        return false;
    });
    showCards();
    refresh();
}

// Collects what is loaded so far for one hit; a missing table leaves its part at the default. The
// matched text is found in two steps: for a hit on 2:255 from source 7, first the rows of 2:255,
// then the row of source 7.
MeaningCardParts MeaningResults::partsOf(const MeaningHit& hit) const {
    MeaningCardParts parts;
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    if (surahs_)
        for (const SurahRow& row : *surahs_)
            if (row.id == hit.surah) parts.surahName = pickByLocale(l10n, row.nameAr, row.nameEn);
    const VerseKey key{hit.surah, hit.ayah};
    if (verses_) {
        const auto it = verses_->constFind(key);
        if (it != verses_->constEnd()) parts.verse = *it;
    }
    if (editions_)
        for (const CommentaryEditionRow& edition : *editions_)
            if (edition.sourceId == hit.sourceId) parts.edition = edition;
    const auto texts = commentaries_.constFind(key);
    if (texts != commentaries_.constEnd()) {
        const auto row = texts->constFind(hit.sourceId);
        if (row != texts->constEnd()) parts.matchedText = row->body;
    }
    return parts;
}

// Runs when the list builds a card, so verses whose cards were not built are not fetched. Once the
// rows are stored by verse, a later card gets its text from partsOf and does not ask again.
void MeaningResults::askCommentary(const MeaningHit& hit) {
    const VerseKey key{hit.surah, hit.ayah};
    if (commentaries_.contains(key)) return;
    whenReady(container_.read(verseCommentaryProvider(key)), this,
              [this, key](const QMap<qint64, CommentaryRow>& rows) {
                  commentaries_.insert(key, rows);
                  // Several hits may fall on one verse through different sources, so all its cards
                  // are updated.
                  for (MeaningResultCard* card : cards())
                      if (VerseKey{card->hit().surah, card->hit().ayah} == key) card->setParts(partsOf(card->hit()));
                  return true;
              });
}

QList<MeaningResultCard*> MeaningResults::cards() const {
    QList<MeaningResultCard*> built;
    // Cards the list has deleted leave a null QPointer behind and are skipped.
    for (const QPointer<MeaningResultCard>& card : cards_)
        if (card) built.append(card);
    return built;
}

void MeaningResults::showCards() {
    for (MeaningResultCard* card : cards()) card->setParts(partsOf(card->hit()));
}

void MeaningResults::refresh() {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    const bool installed = container_.read(semanticInstalledProvider);
    const bool tooShort = key_.size() < kShortestQuery;
    const bool failed = !tooShort && resultsLoad_ == Load::failed;
    const bool ready = !tooShort && resultsLoad_ == Load::ready;
    static_cast<RunsText*>(help_)->setText(l10n.pick(
        editions_ && holdsCommentary(*editions_) ? search_texts::meaningHelp : search_texts::meaningHelpTranslations));
    if (failed) error_->setText(resultsError_);
    QString summary;
    if (ready) {
        summary = hits_.isEmpty() ? l10n.pick(search_texts::noResults)
                                  : l10n.verseCountText(hits_.size(), l10n.numbers()(hits_.size()));
        if (!hits_.isEmpty() && encoder_) summary += QStringLiteral(" · ") + l10n.pick(search_texts::approximate);
    }
    QList<ResultList::Entry> entries;
    // The builder hands over the one widget made in the constructor and ignores the parent
    // offered, so its text and state survive each new set of entries.
    const auto keep = [&entries](QWidget* widget, bool shown) {
        if (shown) entries.append({.build = [widget](QWidget*) { return widget; }, .estimate = 48, .kept = true});
    };
    // The order of these calls is the order of the entries. Of help, spinner, error and summary at
    // most one shows, since a short query excludes the other three and the load has one value at a
    // time.
    keep(packCard_, !installed);
    keep(couldNotOpen_, installed && searcherLoad_ == Load::ready && !encoder_);
    keep(preparing_, installed && searcherLoad_ == Load::loading);
    keep(help_, tooShort);
    keep(spinnerBox_, !tooShort && resultsLoad_ == Load::loading);
    keep(error_, failed);
    keep(summary_, ready);
    // Emptied before setEntries, because the builders add to it as cards are built.
    cards_.clear();
    if (ready) {
        for (const MeaningHit& hit : std::as_const(hits_)) {
            // The hit is copied because the builder may run later, on scrolling, when hits_ may
            // have been replaced.
            entries.append({.build =
                                [this, hit](QWidget* parent) {
                                    auto* card = new MeaningResultCard(
                                        hit, partsOf(hit),
                                        [this, surah = hit.surah, ayah = hit.ayah] {
                                            if (open_) open_(surah, ayah);
                                        },
                                        parent);
                                    cards_.append(card);
                                    askCommentary(hit);
                                    return static_cast<QWidget*>(card);
                                },
                            .estimate = 160});
        }
    }
    list_->setEntries(entries);
    // Empty while a search is loading, so a second result with the same count is still a change
    // and is announced.
    summary_->setLiveText(summary);
}

}  // namespace norvex
