/*
 * Turns hits and loaded verses into the entries of a ResultList, along with the text of the
 * summary. An entry carries a build function and an estimated height, so a verse card is made only
 * when its build function is called. Those functions run after resultEntries has returned and
 * therefore hold copies or shared pointers of what they draw. The two live lines are held as raw
 * pointers instead, so they have to outlive the entries.
 */
#include "features/search/presentation/search_results.h"

#include "core/ui/norvex_tokens.h"
#include "core/ui/theme.h"
#include "features/search/presentation/live_line.h"
#include "features/search/presentation/place_card.h"
#include "features/search/presentation/search_texts.h"
#include "features/search/presentation/verse_card.h"
#include "l10n/app_localizations.h"

#include <cmath>

namespace norvex {

namespace {

// Until a card is built: its header and about 60 letters a line of the verse.
int cardEstimate(const AyahRow* row) {
    // Without a row the estimate is the header's 50. A verse of 130 letters counts as 3 lines,
    // which gives 50 + 3 * 38 = 164.
    const int header = 24 + 20 + 6;
    if (!row) return header;
    return header + 38 * int(std::ceil(double(row->displayText.size()) / 60.0));
}

QString surahName(const AppLocalizations& l10n, const std::shared_ptr<const QList<SurahRow>>& surahs, qint64 surah) {
    if (!surahs) return {};
    for (const SurahRow& row : *surahs)
        if (row.id == surah) return l10n.isArabicLocale() ? row.nameAr : row.nameEn;
    return {};
}

}  // namespace

QString summaryText(const AppLocalizations& l10n, const ResultInputs& inputs, SearchMode mode) {
    // Only the outer optional of the root is asked about here, so a lookup that ended without a
    // root still counts as settled and can lead to the "no results" text.
    switch (summaryKind(inputs.hits.size(), inputs.place.has_value(), mode, inputs.root.has_value())) {
        case SummaryKind::counts: {
            const NumberFormatter n = l10n.numbers();
            const qint64 total = matchTotal(inputs.hits);
            // Matches and verses are counted apart: two hits with counts 2 and 1 are 3 matches in
            // 2 verses.
            const qint64 verses = inputs.hits.size();
            return l10n.matchesInVerses(total, n(total), verses, n(verses));
        }
        case SummaryKind::empty:
            return {};
        case SummaryKind::noResults:
            return l10n.pick(search_texts::noResults);
    }
    return {};
}

QList<ResultList::Entry> resultEntries(const AppLocalizations& l10n, const ResultInputs& inputs, SearchMode mode,
                                       LiveLine* summary, LiveLine* more, const OpenVerse& open) {
    QList<ResultList::Entry> entries;
    const NumberFormatter numbers = l10n.numbers();
    const bool arabic = l10n.isArabicLocale();
    if (inputs.place) {
        // Copied because the build function and the click handler use it after `inputs` may be
        // gone.
        const PlaceEntry place = *inputs.place;
        QString title = l10n.pick(search_texts::surahPrefix) + place.name;
        if (place.place.verse) title += QStringLiteral(" | ") + numbers(*place.place.verse);
        const QString subtitle = l10n.pick(search_texts::goToPlace);
        entries.append({.build =
                            [title, subtitle, place, open](QWidget* parent) {
                                auto* card = new PlaceCard(title, subtitle, parent);
                                QObject::connect(card, &QAbstractButton::clicked, card, [place, open] {
                                    // The verse is settled on the click: with an ayahCount of 7, a
                                    // reference to verse 9 opens verse 7, and one without a verse
                                    // opens verse 1.
                                    open(place.place.surah, placeVerse(place.place, place.ayahCount));
                                });
                                return static_cast<QWidget*>(card);
                            },
                        .estimate = 72});
    }
    if (inputs.root) {
        // The first star reaches the inner optional, which is empty when the lookup found no root;
        // the second reaches the root's text.
        const QString line = *inputs.root ? l10n.pick(search_texts::rootPrefix) + **inputs.root + QStringLiteral("»")
                                          : l10n.pick(search_texts::noRoot);
        entries.append(
            {.build =
                 [line](QWidget* parent) {
                     auto* label = new KitLabel(
                         line,
                         [](const Theme& t) { return t.text.titleMedium.withWeight(700).withColour(tokenGoldText(t)); },
                         parent);
                     label->setObjectName(QStringLiteral("search-root-line"));
                     label->setTextFormat(Qt::PlainText);
                     label->setWordWrap(true);
                     return static_cast<QWidget*>(label);
                 },
             .estimate = 28});
    }
    // The same widget is handed out on each call, so its text is set here. Its build function
    // creates nothing and ignores the parent it is given.
    summary->setLiveText(summaryText(l10n, inputs, mode));
    entries.append(
        {.build = [summary](QWidget*) { return static_cast<QWidget*>(summary); }, .estimate = 24, .kept = true});
    // Only the cards are cut to the limit; the summary above has counted the full list of hits.
    const qsizetype shown = std::min<qsizetype>(inputs.hits.size(), kShownHits);
    for (qsizetype i = 0; i < shown; ++i) {
        const SearchHit hit = inputs.hits[i];
        // This pointer serves the height estimate alone and is not captured. The build function
        // looks the verse up again through its own shared pointer, which keeps the hash alive even
        // if the screen has moved on to a newer one.
        const AyahRow* row = nullptr;
        if (inputs.verses) {
            const auto it = inputs.verses->constFind(VerseKey{hit.surah, hit.ayah});
            if (it != inputs.verses->constEnd()) row = &*it;
        }
        const QString name = surahName(l10n, inputs.surahs, hit.surah);
        const QString number = numbers(hit.ayah);
        entries.append({.build =
                            [hit, verses = inputs.verses, arabic, name, number, open](QWidget* parent) {
                                VerseCardSpec spec{.header = verseCardHeader(arabic, name, number),
                                                   .headerLabel = verseCardHeaderLabel(arabic, name, number)};
                                // While the verses load, or when the key is not among them, the
                                // card is built with its header alone.
                                if (verses) {
                                    const auto it = verses->constFind(VerseKey{hit.surah, hit.ayah});
                                    if (it != verses->constEnd())
                                        spec.verse = verseRuns(cardWords(*it, hit), it->verseMarker());
                                }
                                auto* card = new VerseCard(spec, parent);
                                card->setObjectName(QStringLiteral("search-result"));
                                QObject::connect(card, &QAbstractButton::clicked, card,
                                                 [hit, open] { open(hit.surah, hit.ayah); });
                                return static_cast<QWidget*>(card);
                            },
                        .estimate = cardEstimate(row)});
    }
    if (inputs.hits.size() > kShownHits) {
        // With 312 hits, 300 get a card and the note speaks of 12.
        const qint64 hidden = inputs.hits.size() - kShownHits;
        more->setLiveText(l10n.moreVersesHidden(hidden, numbers(hidden)));
        entries.append(
            {.build = [more](QWidget*) { return static_cast<QWidget*>(more); }, .estimate = 40, .kept = true});
    } else {
        // The line lives on between searches, so the count of an earlier, longer result is cleared
        // here.
        more->setLiveText({});
    }
    return entries;
}

}  // namespace norvex
