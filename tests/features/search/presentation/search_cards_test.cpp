/*
 * Checks the verse cards of the word and root searches: how many are built, which words are
 * highlighted, and what the summary, header and accessible name say. Some tests call the building
 * steps directly, turning hits into entries or a row and a hit into words and runs. The others
 * type into the whole screen and read the cards back. The result list builds widgets only for
 * entries near the view, so the helpers see the built cards and not the full result.
 */
#include "features/search/presentation/search_results.h"

#include "core/ui/kit/kit_label.h"
#include "features/search/domain/arabic_normalizer.h"
#include "features/search/presentation/history_view.h"
#include "features/search/presentation/live_line.h"
#include "features/search/presentation/result_list.h"
#include "features/search/presentation/verse_card.h"
#include "l10n/app_localizations.h"
#include "search_screen_support.h"

#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <map>

namespace norvex::search_test {
namespace {

using namespace Qt::Literals::StringLiterals;

// Returns the built cards in result order. They are sorted through a map by entry index, because
// callers match cards to hits by position. Entries that are not verse cards, such as the summary
// or the root line, fail the cast and are left out.
QList<VerseCard*> cardsOf(const ResultList& list) {
    std::map<int, VerseCard*> byIndex;
    for (auto it = list.built().cbegin(); it != list.built().cend(); ++it)
        if (auto* card = qobject_cast<VerseCard*>(it.value())) byIndex[it.key()] = card;
    QList<VerseCard*> cards;
    for (const auto& [index, card] : byIndex) cards.append(card);
    return cards;
}

// Each highlight is a start and a length in the card's text, not a word number. Cutting the text
// at those places shows what is really marked, including a range that is off by one.
QStringList highlightedOf(const VerseCard& card) {
    QStringList words;
    for (const auto& [start, length] : card.verse()->spec().highlighted)
        words << card.verse()->text().mid(start, length);
    return words;
}

// Finds the root line by its object name. An empty result means that no such line is built, which
// the tests use as "not answered yet". The cast is unchecked and relies on that name being given
// to a KitLabel.
QString rootLine(const SearchScreen& screen) {
    for (QWidget* widget : screen.results()->built())
        if (widget->objectName() == u"search-root-line"_s) return static_cast<KitLabel*>(widget)->text();
    return {};
}

TEST(SearchScreenCards, ThreeHundredCardsOfThreeHundredAndOneHitsBuiltOnlyInView) {
    const SearchContent content;
    QList<SearchHit> hits;
    // 301 hits over the 286 verses of surah 2: from i = 286 on the numbers start again at verse 1,
    // so 15 verses come twice. Each hit counts two matches, which gives 602 in all.
    for (int i = 0; i < 301; ++i) hits.append(SearchHit{2, 1 + i % 286, {0}, 2, false});
    for (const bool arabic : {false, true}) {
        SCOPED_TRACE(arabic ? "ar" : "en");
        const AppLocalizations& l10n = lookupAppLocalizations(arabic ? u"ar" : u"en");
        ResultInputs inputs;
        inputs.hits = hits;
        inputs.verses = std::make_shared<const QHash<VerseKey, AyahRow>>(content.verses);
        inputs.surahs = std::make_shared<const QList<SurahRow>>(content.surahs);
        // The summary and the closing line are children of the list, so they share its lifetime.
        // The test keeps plain pointers to them to read their texts.
        auto* list = new ResultList;
        auto* summary = new LiveLine({}, mutedLineStyle, list);
        auto* more = new LiveLine({}, mutedLineStyle, list);
        const QList<ResultList::Entry> entries =
            resultEntries(l10n, inputs, SearchMode::words, summary, more, [](qint64, qint64) {});
        // One summary, 300 cards and one closing line make 302 entries. The 301st hit gets no card
        // and is told of in the closing line.
        EXPECT_EQ(entries.size(), 1 + 300 + 1);
        // The summary counts all 301 hits, including the one beyond the limit of cards.
        EXPECT_EQ(summary->text(), l10n.matchesInVerses(602, l10n.numbers()(602), 301, l10n.numbers()(301)));
        EXPECT_EQ(more->text(),
                  arabic ? u"وآية أخرى، ضيّق البحث لرؤيتها"_s : u"and 1 more verse; narrow the search to see them"_s);
        auto window = test::screenWindow(list, {.arabic = arabic, .size = {1280, 820}});
        // Entries are set after the list has a window, so it has a real size from which to tell
        // what is in view.
        list->setEntries(entries);
        test::settleIndex();
        const QList<VerseCard*> cards = cardsOf(*list);
        EXPECT_GE(cards.size(), 3);
        // The limit is loose because card heights differ with language and font. It still catches
        // a list that builds all 300.
        EXPECT_LT(cards.size(), 40) << "only the cards in view are built";
        // Jumps to the last entry, index 301. The widget found there must be the very line passed
        // in, and the jump must not have built the cards in between.
        list->ensureVisible(int(entries.size()) - 1);
        test::settleIndex();
        EXPECT_TRUE(list->built().value(int(entries.size()) - 1) == more);
        EXPECT_LT(list->built().size(), 80);
    }
}

TEST(SearchScreenCards, HighlightingIsTrustedOnlyWhereTheWordsLineUp) {
    const SearchContent content;
    const AyahRow row = content.verse(2, 255);
    AyahRow longer = row;
    // The searched text and the displayed text are separate strings. With an extra search word, a
    // position in one need not mean the same word in the other.
    longer.textSearch += u" x"_s;  // one more search word than displayed words
    const qsizetype shown = row.displayWords().size();
    // Carries one row, one hit and the word positions expected to be marked. The text in what
    // names the case when a check fails.
    struct Case {
        const char* what;
        AyahRow row;
        SearchHit hit;
        QSet<qint64> highlighted;
    };
    // The last field of a hit says whether its positions are exact. When false, they count only if
    // both texts have the same number of words, so the second case loses {0, 2} entirely. When
    // true, the counts do not matter and {1} stays. A position past the last word is dropped by
    // itself: {0, shown + 3} leaves {0}.
    const std::vector<Case> cases{
        {"words line up", row, {2, 255, {0, 2}, 2, false}, {0, 2}},
        {"word counts differ", longer, {2, 255, {0, 2}, 2, false}, {}},
        {"exact positions whatever the counts", longer, {2, 255, {1}, 1, true}, {1}},
        {"a position past the words", row, {2, 255, {0, shown + 3}, 2, true}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CardWords words = cardWords(c.row, c.hit);
        // The words shown are the same in all cases. Doubt about the positions removes
        // highlighting, not text.
        EXPECT_EQ(words.words, row.displayWords());
        EXPECT_EQ(words.highlighted, c.highlighted);
    }
    // The runs: each word then one space, the marker last, the highlighted words exactly.
    const RunsTextSpec runs = verseRuns(cardWords(row, {2, 255, {1}, 1, true}), row.verseMarker());
    EXPECT_EQ(runs.text, row.displayWords().join(u' ') + u' ' + row.verseMarker());
    // Word 1 must give one range covering exactly that word, without the space beside it. A space
    // taken in would show in the comparison below.
    ASSERT_EQ(runs.highlighted.size(), 1);
    EXPECT_EQ(runs.text.mid(runs.highlighted[0].first, runs.highlighted[0].second), row.displayWords()[1]);
    EXPECT_EQ(runs.text.mid(runs.marker.first, runs.marker.second), row.verseMarker());
}

TEST(SearchScreenCards, WordsResultsHighlightTheMatchedWordAndCountIt) {
    for (const bool arabic : {false, true}) {
        SCOPED_TRACE(arabic ? "ar" : "en");
        SearchHarness h({.arabic = arabic});
        const AyahRow& verse = h.content->verse(112, 1);
        // The prefix is cut from the raw search text first and the rest normalized afterwards,
        // because its length is measured in the raw text. The order cannot be swapped.
        const QStringList index =
            normalizeArabic(QStringView(verse.textSearch).mid(verse.searchBasmalaPrefix)).split(u' ');
        h.type(index.last());
        const QList<VerseCard*> cards = cardsOf(*h.screen->results());
        ASSERT_FALSE(cards.isEmpty());
        // The expected hits come from running the same search over the verses the container
        // supplies. The test so checks how the screen shows them, not the search itself.
        const QList<SearchHit> hits =
            searchText(testing::awaitFuture(h.container->read(searchVersesProvider)), index.last(), WholeMushaf{});
        const AppLocalizations& l10n = lookupAppLocalizations(arabic ? u"ar" : u"en");
        EXPECT_EQ(h.screen->summary()->text(), l10n.matchesInVerses(matchTotal(hits), l10n.numbers()(matchTotal(hits)),
                                                                    hits.size(), l10n.numbers()(hits.size())));
        // Bounded by both lists: there can be more hits than built cards, and then the ones in
        // view are compared.
        for (qsizetype i = 0; i < hits.size() && i < cards.size(); ++i) {
            const AyahRow& row = h.content->verse(hits[i].surah, hits[i].ayah);
            const CardWords words = cardWords(row, hits[i]);
            QStringList expected;
            // Walks the words in reading order, since the highlighted set has no order while the
            // card's ranges do.
            for (qsizetype w = 0; w < words.words.size(); ++w)
                if (words.highlighted.contains(w)) expected << words.words[w];
            EXPECT_EQ(highlightedOf(*cards[i]), expected);
            const QString name = arabic ? h.content->surah(row.surah).nameAr : h.content->surah(row.surah).nameEn;
            // The header and the accessible name are worded differently: the name says "verse"
            // where the header has a bar, which would read badly aloud. Both use the digits of the
            // language.
            EXPECT_EQ(cards[i]->header()->text(),
                      (arabic ? u"سورة "_s : u"Surah "_s) + name + u" | "_s + l10n.numbers()(row.number));
            EXPECT_EQ(cards[i]->accessibleName(),
                      (arabic ? u"سورة "_s + name + u"، الآية "_s : u"Surah "_s + name + u", verse "_s) +
                          l10n.numbers()(row.number));
        }
        // The verse of 112:1 is among them, its last word highlighted.
        EXPECT_TRUE(std::any_of(hits.begin(), hits.end(), [](const SearchHit& hit) { return hit.surah == 112; }));
    }
}

TEST(SearchScreenCards, RootModeNamesTheRootAndHighlightsItsWords) {
    for (const bool arabic : {false, true}) {
        SCOPED_TRACE(arabic ? "ar" : "en");
        SearchHarness h({.arabic = arabic});
        h.screen->chooseMode(SearchMode::root);
        h.type(u"كتب"_s);
        // The root is looked up asynchronously, so the line is awaited before the cards are
        // counted.
        ASSERT_TRUE(test::spinFor([&] { return !rootLine(*h.screen).isEmpty(); }));
        EXPECT_EQ(rootLine(*h.screen), arabic ? u"الجذر «ك ت ب»"_s : u"Root «ك ت ب»"_s);
        QList<VerseCard*> cards = cardsOf(*h.screen->results());
        ASSERT_EQ(cards.size(), 2);
        const QStringList words = h.content->verse(1, 2).displayWords();
        // Verse 1:2 has the root in words 1 and 3 and verse 112:1 in word 0. That is three matches
        // in two verses, the numbers the summary must show.
        EXPECT_EQ(highlightedOf(*cards[0]), (QStringList{words[1], words[3]}));
        EXPECT_EQ(highlightedOf(*cards[1]), QStringList{h.content->verse(112, 1).displayWords()[0]});
        const AppLocalizations& l10n = lookupAppLocalizations(arabic ? u"ar" : u"en");
        EXPECT_EQ(h.screen->summary()->text(), l10n.matchesInVerses(3, l10n.numbers()(3), 2, l10n.numbers()(2)));
        // The scope narrows root hits too.
        h.screen->chooseScope(InSurah{112});
        h.settle();
        EXPECT_EQ(cardsOf(*h.screen->results()).size(), 1);

        // The field is cleared first because typing adds to it. The old root line goes too, so the
        // wait below cannot end on the earlier answer.
        h.screen->clearField();
        h.type(u"قلم"_s);
        ASSERT_TRUE(test::spinFor([&] { return !rootLine(*h.screen).isEmpty(); }));
        EXPECT_EQ(rootLine(*h.screen), arabic ? u"لا جذر بهذه الحروف"_s : u"No root with these letters"_s);
        EXPECT_EQ(h.screen->summary()->text(), arabic ? u"لا نتائج"_s : u"No results"_s);
    }
}

TEST(SearchScreenCards, TypedMarkupIsShownAsTyped) {
    for (const bool arabic : {false, true}) {
        SCOPED_TRACE(arabic ? "ar" : "en");
        SearchHarness h({.arabic = arabic});
        h.type(u"<b>x"_s);
        EXPECT_EQ(h.screen->query(), u"<b>x"_s);
        EXPECT_EQ(h.screen->summary()->text(), arabic ? u"لا نتائج"_s : u"No results"_s);
        // Submitting records the query, and clearing the field brings up the history, where the
        // same text has to appear again unchanged.
        h.screen->submit();
        h.screen->clearField();
        h.settle();
        auto* row = h.screen->history()->findChild<HistoryRow*>(u"search-history-0"_s);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->text(), u"<b>x"_s);
        EXPECT_EQ(row->accessibleName(), u"<b>x"_s);
        // Goes through each label in the window, since one left to detect rich text by itself
        // would turn typed tags into formatting.
        for (const QLabel* label : h.window->findChildren<QLabel*>())
            EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
    }
}

}  // namespace
}  // namespace norvex::search_test
