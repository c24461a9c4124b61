/*
 * Drives the search screen through its widgets and reads back what it leaves behind: the query,
 * the built cards, the stored preferences and the router's location. Typing goes through the
 * harness, whose manual clock decides when the typing pause ends, and the event loop is then
 * settled before the results are read. The tests that loop over the language build a fresh harness
 * for each pass, so nothing stored in one reaches the other. Stored searches are also tested
 * without a screen, on a bare preference store.
 */
#include "features/search/presentation/search_screen.h"

#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/segmented_choice.h"
#include "core/ui/number_formatter.h"
#include "features/search/domain/arabic_normalizer.h"
#include "features/search/presentation/history_view.h"
#include "features/search/presentation/live_line.h"
#include "features/search/presentation/meaning_results.h"
#include "features/search/presentation/place_card.h"
#include "features/search/presentation/result_list.h"
#include "features/search/presentation/scope_button.h"
#include "features/search/presentation/search_history.h"
#include "features/search/presentation/verse_card.h"
#include "search_screen_support.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace norvex::search_test {
namespace {

using namespace Qt::Literals::StringLiterals;

// The result cards built now, in list order.
QList<VerseCard*> builtCards(const SearchScreen& screen) {
    // The hash of built widgets iterates in no fixed order, so the map sorts the cards by their
    // list index first. Widgets of other types, such as a place card, fail the cast and are left
    // out.
    std::map<int, VerseCard*> byIndex;
    const QHash<int, QWidget*>& built = screen.results()->built();
    for (auto it = built.cbegin(); it != built.cend(); ++it)
        if (auto* card = qobject_cast<VerseCard*>(it.value())) byIndex[it.key()] = card;
    QList<VerseCard*> cards;
    for (const auto& [index, card] : byIndex) cards.append(card);
    return cards;
}

// Takes the first place card the hash yields, so the answer is well defined for a list with one
// such card. Null means that the query was not shown as a place.
PlaceCard* placeCard(const SearchScreen& screen) {
    for (QWidget* widget : screen.results()->built())
        if (auto* card = qobject_cast<PlaceCard*>(widget)) return card;
    return nullptr;
}

// Word `i` of a verse as the index holds it (its search text without the basmala).
QString indexWord(const AyahRow& row, int i) {
    // The prefix length is cut from the stored text before normalizing, because normalizing can
    // change the length and would shift the cut. An index past the last word gives an empty
    // string, not a crash.
    return normalizeArabic(QStringView(row.textSearch).mid(row.searchBasmalaPrefix)).split(u' ').value(i);
}

TEST(SearchScreenTyping, APauseSearchesSubmitStoresAndARecentPickSearchesAtOnce) {
    for (const bool arabic : {false, true}) {
        SCOPED_TRACE(arabic ? "ar" : "en");
        SearchHarness h({.arabic = arabic});
        const QString word = indexWord(h.content->verse(112, 1), 1);
        h.type(word, false);
        // Stops one millisecond short of the pause; the single millisecond added further down
        // completes it. The two steps together pin the exact length of the pause.
        h.clock.advance(kDebounceMs - 1);
        h.settle();
        EXPECT_TRUE(h.screen->query().isEmpty()) << "searched before the pause";
        EXPECT_TRUE(h.screen->clearButton()->isVisible());
        h.clock.advance(1);
        h.settle();
        EXPECT_EQ(h.screen->query(), word);
        EXPECT_FALSE(builtCards(*h.screen).isEmpty());
        EXPECT_TRUE(readHistory(*h.prefs).isEmpty()) << "a pause stores nothing";

        // Submitting searches at once (no timer) and stores the trimmed text.
        h.screen->field()->setText(u"  "_s + word + u" "_s);
        // The query keeps the spaces as typed while the stored entry is trimmed, so the two
        // expectations below differ on purpose.
        QTest::keyClick(h.screen->field(), Qt::Key_Return);
        h.settle();
        EXPECT_EQ(h.screen->query(), u"  "_s + word + u" "_s);
        EXPECT_EQ(readHistory(*h.prefs), QStringList{word});
        // Nothing may be left waiting after a submit, or the same text would be searched again
        // when the clock moves on.
        EXPECT_EQ(h.clock.activeTimerCount(), 0);

        // The clear button empties the field and the query; the recent searches show.
        QTest::mouseClick(h.screen->clearButton(), Qt::LeftButton);
        h.settle();
        EXPECT_TRUE(h.screen->query().isEmpty());
        EXPECT_TRUE(h.screen->field()->text().isEmpty());
        EXPECT_FALSE(h.screen->clearButton()->isVisible());
        // Rows are named by their position in the history, starting at 0 for the newest entry.
        auto* row = h.screen->history()->findChild<HistoryRow*>(u"search-history-0"_s);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->text(), word);

        // A recent pick searches at once and leaves the history alone.
        (void)h.prefs->setStringList(kSearchHistoryKey, {word, u"2:255"_s});
        // The store was changed behind the screen's back, so the screen is built again to read it.
        // The old window goes with that, which is why the row is looked up again and not reused.
        h.open();
        row = h.screen->history()->findChild<HistoryRow*>(u"search-history-1"_s);
        ASSERT_NE(row, nullptr);
        QTest::mouseClick(row, Qt::LeftButton);
        h.settle();
        EXPECT_EQ(h.screen->query(), u"2:255"_s);
        EXPECT_EQ(h.screen->field()->text(), u"2:255"_s);
        // The picked entry was second and stays second; a pick that was remembered like a submit
        // would have moved it to the front.
        EXPECT_EQ(readHistory(*h.prefs), (QStringList{word, u"2:255"_s}));
        EXPECT_NE(placeCard(*h.screen), nullptr);

        // Clearing the recent searches removes the key and shows the help in their place.
        h.screen->clearField();
        h.settle();
        QTest::mouseClick(h.screen->history()->findChild<QAbstractButton*>(u"search-history-clear"_s), Qt::LeftButton);
        h.settle();
        EXPECT_FALSE(h.prefs->containsKey(kSearchHistoryKey));
        EXPECT_EQ(h.screen->history()->findChild<HistoryRow*>(), nullptr);
        EXPECT_NE(h.screen->history()->findChild<QWidget*>(u"search-help"_s), nullptr);
    }
}

TEST(SearchScreenHistory, RememberingTrimsKeepsOneOfEachAndTwentyAtMost) {
    PreferenceStore prefs;
    // Remembering reads the stored list and writes it back, so each future is awaited before the
    // next call or read.
    testing::awaitFuture(rememberQuery(prefs, u"  abc  "_s));
    testing::awaitFuture(rememberQuery(prefs, u"abc"_s));
    EXPECT_EQ(readHistory(prefs), QStringList{u"abc"_s});
    testing::awaitFuture(rememberQuery(prefs, u" x "_s));  // one character: never stored
    EXPECT_EQ(readHistory(prefs), QStringList{u"abc"_s});
    // With "abc" already stored, q1 to q20 make 21 entries. New ones go in front, so "abc" is the
    // one pushed out and q1 ends up last.
    for (int i = 1; i <= 20; ++i) testing::awaitFuture(rememberQuery(prefs, u"q"_s + QString::number(i)));
    const QStringList history = readHistory(prefs);
    ASSERT_EQ(history.size(), 20);
    EXPECT_EQ(history.first(), u"q20"_s);
    EXPECT_EQ(history.last(), u"q1"_s) << "the 21st query drops the oldest";
    // q5 is already in the list: it moves to the front, and the count of one shows that its old
    // place was given up.
    testing::awaitFuture(rememberQuery(prefs, u"q5"_s));
    EXPECT_EQ(readHistory(prefs).first(), u"q5"_s);
    EXPECT_EQ(readHistory(prefs).count(u"q5"_s), 1);
    testing::awaitFuture(forgetHistory(prefs));
    EXPECT_FALSE(prefs.containsKey(kSearchHistoryKey));
}

TEST(SearchScreenHistory, ADamagedValueReadsAsItsValidPart) {
    QStringList long25;
    for (int i = 0; i < 25; ++i) long25 << u"entry "_s + QString::number(i);
    // The list runs from newest to oldest, so keeping entries 0 to 19 drops the oldest five.
    QStringList first20 = long25.mid(0, 20);
    struct Case {
        const char* what;
        std::optional<PrefValue> stored;
        QStringList read;
    };
    // In the last case the empty text and "x" are under two characters and drop out, " ab " trims
    // to "ab" and repeats an earlier entry, and "cd" stays. A value of the wrong type reads as no
    // history and does not fail.
    const std::vector<Case> cases{
        {"missing", std::nullopt, {}},
        {"a text, not a list", PrefValue(u"abc"_s), {}},
        {"a number", PrefValue(qint64(7)), {}},
        {"a truth value", PrefValue(true), {}},
        {"more than twenty", PrefValue(long25), first20},
        {"empty, short and repeated entries",
         PrefValue(QStringList{u""_s, u"ab"_s, u"x"_s, u" ab "_s, u"cd"_s}),
         {u"ab"_s, u"cd"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(soundHistory(c.stored), c.read);
    }
    // The screen shows the sound part and a new query lands in front of it.
    auto prefs = std::make_shared<PreferenceStore>();
    (void)prefs->setStringList(kSearchHistoryKey, long25 + QStringList{u"x"_s});
    // The store holds 26 entries here, yet the rows stop at number 19, so the limit holds on
    // reading and not just on writing.
    SearchHarness h({.prefs = prefs});
    EXPECT_NE(h.screen->history()->findChild<HistoryRow*>(u"search-history-19"_s), nullptr);
    EXPECT_EQ(h.screen->history()->findChild<HistoryRow*>(u"search-history-20"_s), nullptr);
    (void)prefs->setString(kSearchHistoryKey, u"not a list"_s);
    h.screen->field()->setText(u"new query"_s);
    // The stored value turned into plain text while the screen was open. Submitting reads the
    // store afresh and counts that as empty, so the new query stands alone and the rows shown
    // earlier do not come back.
    h.screen->submit();
    EXPECT_EQ(readHistory(*prefs), QStringList{u"new query"_s});
}

TEST(SearchScreenPlaces, NumericAndNamedPlacesOpenTheReaderAtTheClampedVerse) {
    for (const bool arabic : {false, true}) {
        SCOPED_TRACE(arabic ? "ar" : "en");
        SearchHarness h({.arabic = arabic});
        const SurahRow& baqara = h.content->surah(2);
        const QString name = arabic ? baqara.nameAr : baqara.nameEn;
        // Formats the verse number with the digits of the interface language, as the card's title
        // does.
        const NumberFormatter n(arabic);
        struct Case {
            const char* what;
            QString query;
            QString title;
            qint64 ayah;
        };
        // For 2:300 the title repeats the number asked for, while the link goes to the surah's
        // last verse. A name without a number opens verse 1. The Arabic and English names are
        // typed under both interface languages, since matching does not depend on the language
        // shown.
        const std::vector<Case> cases{
            {"numeric", u"2:255"_s, (arabic ? u"سورة "_s : u"Surah "_s) + name + u" | "_s + n(255), 255},
            {"Arabic name and Arabic-Indic digits", baqara.nameAr + u" ٢٥٥"_s,
             (arabic ? u"سورة "_s : u"Surah "_s) + name + u" | "_s + n(255), 255},
            {"beyond the surah", u"2:300"_s, (arabic ? u"سورة "_s : u"Surah "_s) + name + u" | "_s + n(300),
             baqara.ayahCount},
            {"the name alone", baqara.nameEn, (arabic ? u"سورة "_s : u"Surah "_s) + name, 1},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            // The previous case left the router in the reader; without going back, the wait for
            // the reader's location below would succeed before the click had any effect.
            h.router()->go(u"/"_s);
            // Typing inserts at the cursor, so text left in the field would join the next query.
            h.screen->clearField();
            h.type(c.query);
            PlaceCard* card = placeCard(*h.screen);
            ASSERT_NE(card, nullptr);
            EXPECT_EQ(card->title()->text(), c.title);
            // The query's own text hits (none for these) leave the summary empty.
            EXPECT_TRUE(h.screen->summary()->text().isEmpty());
            QTest::mouseClick(card, Qt::LeftButton);
            // Opening the reader finishes some time after the click. The query is remembered
            // before that, so once the location has changed the history can be read without
            // another wait.
            ASSERT_TRUE(test::spinFor([&] { return h.router()->location().startsWith(u"/mushaf?"_s); }));
            const QString location = h.router()->location();
            // The text after the number closes it off: without it, an expected verse 1 would also
            // match a link to verse 100.
            EXPECT_TRUE(location.contains(u"&s=2&a="_s + QString::number(c.ayah) + u"&entry=search"_s))
                << location.toStdString();
            EXPECT_EQ(readHistory(*h.prefs).first(), trimmedQuery(c.query).toString())
                << "the field's text is remembered before the reader opens";
        }
        // A one-character query finds nothing, says so, and is not remembered.
        h.screen->clearField();
        h.type(u"x"_s);
        EXPECT_EQ(h.screen->summary()->text(), arabic ? u"لا نتائج"_s : u"No results"_s);
    }
}

TEST(SearchScreenModes, TheModeIsKeptAcrossVisitsAndTheScopeOnlyForTheVisit) {
    for (const bool arabic : {false, true}) {
        SCOPED_TRACE(arabic ? "ar" : "en");
        SearchHarness h({.arabic = arabic, .searcher = std::make_shared<RecordingSearcher>()});
        EXPECT_EQ(h.screen->mode(), SearchMode::words);
        const QString word = indexWord(h.content->verse(2, 255), 0);
        h.type(word);
        h.screen->chooseScope(InSurah{2});
        h.settle();
        EXPECT_TRUE(h.screen->scopeButton()->narrowed());
        EXPECT_EQ(h.screen->scopeButton()->accessibleName(),
                  (arabic ? u"النطاق: سورة "_s + h.content->surah(2).nameAr
                          : u"Scope: Surah "_s + h.content->surah(2).nameEn));
        // Kept to compare with the count after the detour through the meaning mode.
        const qsizetype inSurah = builtCards(*h.screen).size();
        for (const VerseCard* card : builtCards(*h.screen))
            EXPECT_TRUE(
                card->header()->text().contains(arabic ? h.content->surah(2).nameAr : h.content->surah(2).nameEn));

        // Goes through the segmented control, whose choices are numbered by the enum's values, so
        // the link from control to screen is covered too. Later changes call the screen directly.
        h.screen->modes()->setSelected(int(SearchMode::meaning));
        h.settle();
        EXPECT_EQ(h.screen->mode(), SearchMode::meaning);
        EXPECT_FALSE(h.screen->scopeButton()->isVisible());
        EXPECT_EQ(h.screen->field()->text(), word);
        ASSERT_NE(h.screen->meaning(), nullptr);
        EXPECT_EQ(h.screen->meaning()->query(), word);
        EXPECT_EQ(h.prefs->getString(kSearchModeKey), u"meaning"_s);

        // The scope button was hidden in meaning mode, but its choice was kept: coming back
        // restores surah 2 and the same number of cards.
        h.screen->chooseMode(SearchMode::words);
        h.settle();
        EXPECT_TRUE(h.screen->scopeButton()->isVisible());
        EXPECT_EQ(h.screen->scope(), SearchScope(InSurah{2}));
        EXPECT_EQ(builtCards(*h.screen).size(), inSurah);

        h.screen->chooseMode(SearchMode::root);
        // The mode returns from the preferences; the scope lived in the old screen and falls back
        // to the whole mushaf.
        h.open();
        EXPECT_EQ(h.screen->mode(), SearchMode::root);
        EXPECT_EQ(h.screen->scope(), SearchScope(WholeMushaf{}));
        EXPECT_FALSE(h.screen->scopeButton()->narrowed());
        (void)h.prefs->setString(kSearchModeKey, u"sideways"_s);
        // An unknown stored mode falls back to words, the same mode the screen starts in when
        // nothing is stored.
        h.open();
        EXPECT_EQ(h.screen->mode(), SearchMode::words);
    }
}

}  // namespace
}  // namespace norvex::search_test
