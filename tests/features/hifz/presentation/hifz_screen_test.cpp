/*
 * Drives the memorisation screen as a user would, on a clock that stands still. A test first
 * writes review units, strengths or a reading position, then goes to the route and waits for the
 * tiles or lists to load. Taps, sheets and menus follow, and the result is read from the router's
 * location, whose query values carry the unit to the reader. Many tests run in English and Arabic,
 * because digits, wording and reading direction all change between them.
 */
#include "core/ui/kit/anchored_menu.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_dropdown.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/kit_tab_bar.h"
#include "core/ui/kit/look_cards.h"
#include "core/ui/kit/segmented_choice.h"
#include "core/ui/kit/text_field.h"
#include "core/ui/norvex_tokens.h"
#include "features/hifz/data/memorization_store.h"
#include "features/hifz/presentation/grade_sheet.h"
#include "features/hifz/presentation/hifz_pieces.h"
#include "features/hifz/presentation/start_test_sheet.h"
#include "features/hifz/presentation/today_tab.h"
#include "features/hifz/presentation/unit_tile.h"
#include "features/mushaf/data/mushaf_providers.h"

#include "core/ui/kit/kit_test_support.h"
#include "features/hifz/presentation/hifz_screen_harness.h"

#include <QAccessible>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::awaitFuture;
using testing::HifzScreenHarness;
using testing::HifzScreenOptions;

// One left-to-right and one right-to-left language, which also differ in their digits.
constexpr LanguageSetting kHifzLanguages[] = {LanguageSetting::en, LanguageSetting::ar};

// Looks the tab up afresh on each call, since a change of page leaves earlier pointers stale. Null
// when the memorisation screen isn't showing.
TodayTab* hifzTodayOf(HifzScreenHarness& h) {
    HifzScreen* s = h.screen();
    return s ? s->todayTab() : nullptr;
}

// Opens the start sheet from the Today tab's button and gives its form.
StartTestForm* openHifzStartSheet(HifzScreenHarness& h, QFuture<bool>& pushed, bool memorize = false) {
    // The tab isn't checked for null, so the caller must already be on the memorisation route. The
    // future is handed back unawaited because it finishes when the sheet is answered or closed,
    // which the test does later.
    TodayTab* today = hifzTodayOf(h);
    pushed = memorize ? today->memorize() : today->start();
    h.settle();
    BottomSheet* sheet = h.sheet(u"start-test-sheet"_s);
    return sheet ? sheet->findChild<StartTestForm*>() : nullptr;
}

TEST(HifzScreenTest, TheRouteNamesTheFirstTab) {
    // History comes first on purpose in effect: the next location, with an unknown tab name, must
    // move back to Today and not stay where it was.
    const std::pair<QString, HifzTab> cases[] = {{u"/hifz?tab=history"_s, HifzTab::history},
                                                 {u"/hifz?tab=nothing"_s, HifzTab::today},
                                                 {u"/hifz"_s, HifzTab::today},
                                                 {u"/hifz?tab=hardWords"_s, HifzTab::hardWords}};
    for (const LanguageSetting language : kHifzLanguages) {
        HifzScreenHarness h({.language = language});
        for (const auto& [location, tab] : cases) {
            h.go(location);
            ASSERT_NE(h.screen(), nullptr) << location.toStdString();
            EXPECT_EQ(h.screen()->currentTab(), tab) << location.toStdString();
            // The tab bar's index is the numeric value of HifzTab, so the two orders must match.
            EXPECT_EQ(h.screen()->tabBar()->selected(), int(tab));
            // The selected page tab is the one assistive technology reads as selected.
            QWidget* tabWidget = h.screen()->tabBar()->findChild<QWidget*>(u"tab-%1"_s.arg(int(tab)));
            ASSERT_NE(tabWidget, nullptr);
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(tabWidget);
            ASSERT_NE(a, nullptr);
            EXPECT_EQ(a->role(), QAccessible::PageTab);
            EXPECT_TRUE(a->state().selected);
        }
        // Tabs run from the start side: Progress stands after Today in reading order.
        KitTabBar* bar = h.screen()->tabBar();
        // In Arabic the second tab lies to the left of the first, which makes the comparison
        // false, as expected there.
        EXPECT_EQ(bar->tabRect(1).center().x() > bar->tabRect(0).center().x(), language == LanguageSetting::en);
    }
}

TEST(HifzScreenTest, WithoutReviewUnitsTheTabShowsButtonsTheNothingDueCardAndTheMap) {
    for (const LanguageSetting language : kHifzLanguages) {
        HifzScreenHarness h({.language = language});
        h.go(u"/hifz"_s);
        TodayTab* today = hifzTodayOf(h);
        ASSERT_NE(today, nullptr);
        // The map card appears once its data has loaded, so it also tells when the rest of the tab
        // can be checked.
        ASSERT_TRUE(h.waitFor([&] { return today->mapCard() != nullptr; }));
        EXPECT_TRUE(today->startButton()->isVisible());
        EXPECT_TRUE(today->memorizeButton()->isVisible());
        EXPECT_GE(today->startButton()->height(), 52);
        ASSERT_NE(today->nothingDueCard(), nullptr);
        EXPECT_TRUE(today->nothingDueCard()->isVisible());
        EXPECT_TRUE(today->mapCard()->isVisible());
        // With no units at all the heading isn't built, so its pointer is null rather than hidden.
        EXPECT_EQ(today->allUnitsHeading(), nullptr);
        EXPECT_TRUE(today->dueTiles().isEmpty());
        // The map card leads to the map.
        today->mapCard()->click();
        h.settle();
        EXPECT_EQ(h.location().path, u"/hifz/map"_s);
    }
}

TEST(HifzScreenTest, AUnitsStabilityGivesItsStrengthMarkAndLabel) {
    // Each pair stands on both sides of a limit: below 3 is weak, from 3 fair, from 14 good, from
    // 60 strong. The limit itself belongs to the higher strength.
    const std::tuple<double, Strength, QString> cases[] = {
        {2.99, Strength::weak, u"Weak"_s}, {3.0, Strength::fair, u"Fair"_s},   {13.99, Strength::fair, u"Fair"_s},
        {14.0, Strength::good, u"Good"_s}, {59.99, Strength::good, u"Good"_s}, {60.0, Strength::strong, u"Strong"_s}};
    HifzScreenHarness h;
    const QDateTime now = h.dbs.clock().now();
    qint64 ayah = 1;
    for (const auto& [stability, strength, label] : cases) {
        // Each case gets its own one-verse unit, 2:1 to 2:6, so that no save replaces another. All
        // are due in 20 days and land in the later list.
        const QString ref = joinRef(2, ayah++);
        awaitFuture(saveSrsReview(h.dbs.user(), now.addDays(20), ref, false, now, ref, 5, stability, u"page"_s));
    }
    h.go(u"/hifz"_s);
    TodayTab* today = hifzTodayOf(h);
    ASSERT_TRUE(h.waitFor([&] { return today->laterTiles().size() == 6; }));
    // A tile exists before its title is known; the texts are filled in by a later load.
    ASSERT_TRUE(h.waitFor([&] { return !today->laterTiles().first()->titleText().isEmpty(); }));
    for (int i = 0; i < 6; ++i) {
        // The units share one due time, and the tiles are expected in the order of their verses,
        // so tile i belongs to case i.
        const auto& [stability, strength, label] = cases[i];
        const UnitTile* tile = today->laterTiles()[i];
        EXPECT_EQ(tile->strength(), strength) << stability;
        EXPECT_EQ(tile->findChild<StrengthSquare*>()->strength(), strength);
        EXPECT_TRUE(tile->subtitleText().endsWith(u" · "_s + label)) << tile->subtitleText().toStdString();
    }
    EXPECT_NE(today->allUnitsHeading(), nullptr);
    // Units exist but none is due, so the heading and the nothing-due card stand together.
    EXPECT_NE(today->nothingDueCard(), nullptr);
}

TEST(HifzScreenTest, UnitsDueBeforeTomorrowsMidnightAreTodaysReview) {
    for (const LanguageSetting language : kHifzLanguages) {
        HifzScreenHarness h({.language = language});
        const QDateTime now = h.dbs.clock().now();  // 10 March 2024, 21:30
        const QDate today = now.date();
        const auto save = [&](const QString& from, const QString& to, const QDateTime& due) {
            awaitFuture(saveSrsReview(h.dbs.user(), due, from, false, now, to, 5, 10, u"page"_s));
        };
        // The limit is the calendar day, not the present time of 21:30. Yesterday 23:00 and today
        // 23:59 are both due today, while 00:00 on the 11th is one minute too late.
        save(u"1:1"_s, u"1:7"_s, QDateTime(today.addDays(-1), QTime(23, 0)));
        save(u"2:1"_s, u"2:9"_s, QDateTime(today, QTime(23, 59)));
        save(u"2:10"_s, u"2:20"_s, QDateTime(today.addDays(1), QTime(0, 0)));
        h.go(u"/hifz"_s);
        TodayTab* tab = hifzTodayOf(h);
        ASSERT_TRUE(h.waitFor([&] { return tab->dueTiles().size() == 2 && tab->laterTiles().size() == 1; }));
        ASSERT_TRUE(h.waitFor([&] { return !tab->laterTiles().first()->titleText().isEmpty(); }));
        const bool english = language == LanguageSetting::en;
        // The overdue unit reads as due today as well; no separate wording is used for it.
        for (const UnitTile* tile : tab->dueTiles())
            EXPECT_TRUE(tile->subtitleText().contains(english ? u"Due today"_s : u"مستحقة اليوم"_s));
        const UnitTile* later = tab->laterTiles().first();
        // For Arabic the check covers the opening words and leaves out the date's own form.
        EXPECT_TRUE(later->subtitleText().contains(english ? u"Due Mon, Mar 11"_s : u"موعدها "_s))
            << later->subtitleText().toStdString();
        EXPECT_EQ(tab->dueTiles().first()->titleText(), english ? u"Page 1"_s : u"الصفحة ١"_s);
        // The unit runs from 2:10 to 2:20, over pages 2 and 3. Its title names the page of the
        // first verse.
        EXPECT_EQ(later->titleText(), english ? u"Page 2"_s : u"الصفحة ٢"_s);
        EXPECT_TRUE(later->subtitleText().startsWith(english ? u"Surah 2 10–20\n"_s : u"سورة 2 ١٠–٢٠\n"_s))
            << later->subtitleText().toStdString();
        // One due unit is enough for the card not to be built.
        EXPECT_EQ(tab->nothingDueCard(), nullptr);
    }
}

TEST(HifzScreenTest, ATileOpensItsTestAndLeavesTheListsWhenRemoved) {
    HifzScreenHarness h;
    const QDateTime now = h.dbs.clock().now();
    // Due at this very moment counts as due. The unit is stored as a quarter, so its title names
    // the quarter of 2:10 and not a page.
    awaitFuture(saveSrsReview(h.dbs.user(), now, u"2:10"_s, false, now, u"2:20"_s, 5, 10, u"quarter"_s));
    h.go(u"/hifz"_s);
    TodayTab* tab = hifzTodayOf(h);
    ASSERT_TRUE(h.waitFor([&] { return tab->dueTiles().size() == 1; }));
    ASSERT_TRUE(h.waitFor([&] { return !tab->dueTiles().first()->titleText().isEmpty(); }));
    EXPECT_EQ(tab->dueTiles().first()->titleText(), u"Quarter 2"_s);
    // In the night look the tile's texts read in the look's ink, not in a button's text colour.
    awaitFuture(h.container->read(settingsProvider).setMode(ModeSetting::night));
    // The title's colour, once the new page stands in the window.
    const auto titleMatchesInk = [&] {
        // Changing the look may replace the page, so the tile is fetched again on each try. Until
        // a visible tile with its title loaded stands in the night look, the answer is no, and the
        // wait goes on.
        UnitTile* t = hifzTodayOf(h) ? hifzTodayOf(h)->dueTiles().value(0) : nullptr;
        if (!t || t->titleText().isEmpty() || !t->isVisible()) return false;
        const NorvexTokens& tokens = NorvexTokens::of(ThemeScope::of(t));
        if (tokens.mode != ThemeModeId::night) return false;
        // The tile holds several labels; the title is found by its text. The colour is read
        // through the label's own foreground role, which is what gets painted.
        for (const KitLabel* label : t->findChildren<KitLabel*>())
            if (label->text() == t->titleText())
                return label->palette().color(label->foregroundRole()) == tokens.tokens.ink;
        return false;
    };
    EXPECT_TRUE(h.waitFor(titleMatchesInk));
    // The earlier pointer may belong to the page that was replaced.
    tab = hifzTodayOf(h);

    // A tap opens the recitation test of the unit on the page of its first verse.
    test::mouseClick(tab->dueTiles().first());
    ASSERT_TRUE(h.waitFor([&] { return h.location().path == u"/mushaf"_s; }));
    const Location reader = h.location();
    EXPECT_EQ(reader.value(u"page"_s), u"2"_s);
    EXPECT_EQ(reader.value(u"hifz"_s), u"quarter"_s);
    // The unit's own ends travel in the location, so the reader tests 2:10 to 2:20 even though the
    // page given is just where it opens.
    EXPECT_EQ(reader.value(u"from"_s), u"2:10"_s);
    EXPECT_EQ(reader.value(u"to"_s), u"2:20"_s);
    EXPECT_EQ(reader.value(u"entry"_s), u"memorization"_s);

    h.go(u"/hifz"_s);
    tab = hifzTodayOf(h);
    ASSERT_TRUE(h.waitFor([&] { return tab->dueTiles().size() == 1; }));
    UnitTile* tile = tab->dueTiles().first();
    tile->menuButton()->click();
    h.settle();
    AnchoredMenu* menu = h.window->findChild<AnchoredMenu*>(u"unit-tile-menu"_s);
    ASSERT_NE(menu, nullptr);
    // Removing is the single entry, so the first item can be clicked without looking at its text.
    ASSERT_EQ(menu->items().size(), 1);
    menu->items().first()->click();
    ASSERT_TRUE(h.waitFor([&] { return hifzTodayOf(h)->dueTiles().isEmpty(); }));
    // Removal marks the row with a deletion time and keeps it in the table, so the tile vanishes
    // while the row can still be counted.
    EXPECT_EQ(h.dbs.scalar(u"SELECT COUNT(*) FROM srs_item WHERE deleted_at IS NOT NULL"_s), 1);
    EXPECT_NE(hifzTodayOf(h)->nothingDueCard(), nullptr);
}

TEST(HifzScreenTest, LegendChipsCountTheVersesOfEachStrength) {
    for (const LanguageSetting language : kHifzLanguages) {
        HifzScreenHarness h({.language = language});
        // Stored values outside 0..4 are clamped before they are counted.
        awaitFuture(writeVerseStrengths(
            h.dbs.user(), {{u"1:1"_s, 1}, {u"1:2"_s, 1}, {u"1:3"_s, 1}, {u"1:4"_s, 4}, {u"1:5"_s, 0}, {u"1:6"_s, 9}}));
        h.go(u"/hifz"_s);
        TodayTab* tab = hifzTodayOf(h);
        // The last chip ends in 2 once the strengths have loaded, written in either kind of digit.
        // Reading the labels before that could catch the counts still at their start.
        ASSERT_TRUE(h.waitFor([&] { return tab->chips().size() == 4 && tab->chips()[3]->label().endsWith(u'2'); }) ||
                    h.waitFor([&] { return tab->chips().size() == 4 && tab->chips()[3]->label().endsWith(u'٢'); }));
        const bool english = language == LanguageSetting::en;
        // Three verses at 1 give Weak 3. The 4 and the 9, clamped to 4, give Strong 2. The verse
        // at 0 is counted nowhere.
        const QStringList expected = english ? QStringList{u"Weak 3"_s, u"Fair 0"_s, u"Good 0"_s, u"Strong 2"_s}
                                             : QStringList{u"ضعيف ٣"_s, u"متوسط ٠"_s, u"جيد ٠"_s, u"متقن ٢"_s};
        QStringList labels;
        for (const LegendChip* chip : tab->chips()) labels << chip->label();
        EXPECT_EQ(labels, expected);
        EXPECT_EQ(tab->chips().first()->strength(), Strength::weak);
    }
}

TEST(HifzScreenTest, StartingATestOfSurahTwoPushesTheReaderOverTheWholeSurah) {
    for (const LanguageSetting language : kHifzLanguages) {
        HifzScreenHarness h({.language = language, .realContent = true});
        h.go(u"/hifz"_s);
        QFuture<bool> pushed;
        StartTestForm* form = openHifzStartSheet(h, pushed);
        ASSERT_NE(form, nullptr);
        // The segments are page, quarter and surah, so index 2 picks the surah.
        form->kindChoice()->segments()[2]->click();
        EXPECT_EQ(form->kind(), HifzUnitKind::surah);
        // The names come from the content database after the form has opened, and the menu can't
        // be used before they are there.
        ASSERT_TRUE(h.waitFor([&] { return form->surahChoice()->choices().size() == 114; }));
        EXPECT_EQ(form->surahChoice()->choices()[1].left(3), language == LanguageSetting::en ? u"2. "_s : u"٢. "_s);
        form->surahChoice()->openMenu();
        h.settle();
        ASSERT_NE(form->surahChoice()->menu(), nullptr);
        // Menu items count from 0, so index 1 is surah 2.
        form->surahChoice()->menu()->items()[1]->click();
        h.settle();
        EXPECT_EQ(form->surah(), 2);
        ASSERT_TRUE(form->beginButton()->isEnabled());
        form->beginButton()->click();
        // True means the reader was pushed; the future finishes after the sheet has been answered.
        EXPECT_TRUE(awaitFuture(pushed));
        h.settle();
        const Location reader = h.location();
        EXPECT_EQ(reader.path, u"/mushaf"_s);
        EXPECT_EQ(reader.value(u"page"_s), u"2"_s);
        EXPECT_EQ(reader.value(u"hifz"_s), u"surah"_s);
        EXPECT_EQ(reader.value(u"from"_s), u"2:1"_s);
        // The range reaches verse 286, the last of the surah, although the reader opens on page 2.
        EXPECT_EQ(reader.value(u"to"_s), u"2:286"_s);
        EXPECT_EQ(reader.value(u"entry"_s), u"memorization"_s);
    }
}

TEST(HifzScreenTest, MemorizingPushesTheReaderWithHiddenWords) {
    HifzScreenHarness h;
    h.go(u"/hifz"_s);
    QFuture<bool> pushed;
    StartTestForm* form = openHifzStartSheet(h, pushed, true);
    ASSERT_NE(form, nullptr);
    form->numberField()->setText(u"3"_s);
    // The button stays off until the typed number is known to be a valid page.
    ASSERT_TRUE(h.waitFor([&] { return form->beginButton()->isEnabled(); }));
    form->beginButton()->click();
    EXPECT_TRUE(awaitFuture(pushed));
    h.settle();
    const Location reader = h.location();
    EXPECT_EQ(reader.value(u"page"_s), u"3"_s);
    EXPECT_EQ(reader.value(u"memorize"_s), u"1"_s);
    EXPECT_EQ(reader.value(u"from"_s), u"2:11"_s);
    EXPECT_EQ(reader.value(u"to"_s), u"2:20"_s);
    // Memorizing and testing exclude each other in the location: memorize is set and hifz is
    // missing, so the reader doesn't start a test.
    EXPECT_FALSE(reader.has(u"hifz"_s));
}

TEST(HifzScreenTest, InShamarlyAPageIsEveryVerseWhoseSpanHoldsItAndOpensOnItsFirstVersesPage) {
    HifzScreenHarness h({.edition = MushafEdition::shamarly});
    h.go(u"/hifz"_s);
    QFuture<bool> pushed;
    StartTestForm* form = openHifzStartSheet(h, pushed);
    ASSERT_NE(form, nullptr);
    // The label names the highest page of the edition in use, 522 here.
    EXPECT_TRUE(form->numberField()->label().endsWith(u"522"_s));
    // One past the last page keeps the button disabled, so a unit without verses can't be started.
    form->numberField()->setText(u"523"_s);
    h.settle();
    EXPECT_FALSE(form->beginButton()->isEnabled());
    form->numberField()->setText(u"3"_s);
    h.settle();
    ASSERT_TRUE(form->beginButton()->isEnabled());
    form->beginButton()->click();
    EXPECT_TRUE(awaitFuture(pushed));
    h.settle();
    const Location reader = h.location();
    // 2:10 runs from page 2 to 3 in this edition: the unit starts there, and so does the reader.
    EXPECT_EQ(reader.value(u"from"_s), u"2:10"_s);
    EXPECT_EQ(reader.value(u"to"_s), u"2:20"_s);
    EXPECT_EQ(reader.value(u"page"_s), u"2"_s);
}

TEST(HifzScreenTest, TheLastQuarterIsItsFirstToLastVerse) {
    HifzScreenHarness h({.realContent = true});
    h.go(u"/hifz"_s);
    // The sheet is opened directly and not through the Today tab, so the test receives the chosen
    // unit itself instead of a location.
    QFuture<std::optional<HifzUnit>> chosen = showStartTestSheet(h.screen(), *h.container);
    h.settle();
    auto* form = h.sheet(u"start-test-sheet"_s)->findChild<StartTestForm*>();
    // Index 1 is the quarter; there are 240 in all, so 240 is the last valid number.
    form->kindChoice()->segments()[1]->click();
    form->numberField()->setText(u"240"_s);
    h.settle();
    form->beginButton()->click();
    const std::optional<HifzUnit> unit = awaitFuture(chosen);
    ASSERT_TRUE(unit.has_value());
    // The expected ends are read straight from the table, independently of the form's own lookup.
    // MIN and MAX fit because verse ids rise in reading order.
    const auto ids = h.content->run([](sql::SqliteConnection& c) {
        std::pair<qint64, qint64> range;
        c.forEachRow(u"SELECT MIN(id), MAX(id) FROM ayah WHERE hizb_quarter = 240"_s, {},
                     [&](sql::SqliteStatement& row) {
                         range = {row.columnInt64(0), row.columnInt64(1)};
                     });
        return range;
    });
    const auto [first, last] = awaitFuture(ids);
    EXPECT_EQ(unit->first.id, first);
    EXPECT_EQ(unit->last.id, last);
    // 6236 is the last verse of the whole text, which guards against a query and a form that are
    // wrong in the same way.
    EXPECT_EQ(unit->last.id, 6236);
}

TEST(HifzScreenTest, DismissingTheStartSheetGoesNowhere) {
    HifzScreenHarness h;
    h.go(u"/hifz"_s);
    QFuture<bool> pushed;
    ASSERT_NE(openHifzStartSheet(h, pushed), nullptr);
    h.sheet(u"start-test-sheet"_s)->close();
    // Closing without a choice still finishes the future, with false, so nobody is left waiting.
    EXPECT_FALSE(awaitFuture(pushed));
    h.settle();
    EXPECT_EQ(h.location().path, u"/hifz"_s);
}

TEST(HifzScreenTest, TheNumberFieldTakesOnlyAsciiAndArabicIndicDigits) {
    HifzScreenHarness h;
    h.go(u"/hifz"_s);
    QFuture<bool> pushed;
    StartTestForm* form = openHifzStartSheet(h, pushed);
    ASSERT_NE(form, nullptr);
    QLineEdit* edit = form->numberField()->lineEdit();
    // The third case looks like the first but uses the Persian forms of the digits, which are
    // separate characters and are dropped. In the last, the letter goes and the digits around it
    // stay.
    const std::pair<QString, QString> cases[] = {
        {u"١٥"_s, u"١٥"_s}, {u"ab"_s, u""_s}, {u"۱۵"_s, u""_s}, {u"1x5"_s, u"15"_s}};
    for (const auto& [typed, kept] : cases) {
        edit->clear();
        edit->setFocus();
        // The text is typed into the inner line edit, so it passes through the same input path as
        // a user's keys.
        test::typeText(edit, typed);
        h.settle();
        EXPECT_EQ(form->numberField()->text(), kept) << typed.toStdString();
    }
    edit->clear();
    test::typeText(edit, u"١٥"_s);
    h.settle();
    // The field keeps the digits as typed, and the number is worked out from them.
    EXPECT_EQ(form->chosenNumber(), 15);
}

TEST(HifzScreenTest, TheFormOpensOnTheSavedPageAndSurah) {
    for (const LanguageSetting language : kHifzLanguages) {
        HifzScreenHarness h({.language = language, .realContent = true});
        // The saved place is surah 18, verse 1, on page 293; the form draws on both the surah and
        // the page.
        awaitFuture(h.dbs.user().saveReadingPosition(u"madina1441"_s, u"page"_s, 18, 1, 293));
        h.go(u"/hifz"_s);
        // The position must be loaded before the sheet opens, since the form takes its starting
        // values from it.
        ASSERT_TRUE(h.waitFor([&] { return h.container->read(readingPositionProvider).state().has_value(); }));
        QFuture<bool> pushed;
        StartTestForm* form = openHifzStartSheet(h, pushed);
        ASSERT_NE(form, nullptr);
        h.settle();
        EXPECT_EQ(form->kind(), HifzUnitKind::page);
        EXPECT_EQ(form->numberField()->text(), language == LanguageSetting::en ? u"293"_s : u"٢٩٣"_s);
        EXPECT_EQ(form->chosenNumber(), 293);
        form->kindChoice()->segments()[2]->click();
        ASSERT_TRUE(h.waitFor([&] { return form->surahChoice()->choices().size() == 114; }));
        EXPECT_EQ(form->surah(), 18);
        // The list counts from 0, so surah 18 stands at index 17.
        EXPECT_EQ(form->surahChoice()->currentIndex(), 17);
        // Switching back keeps the typed text.
        form->kindChoice()->segments()[0]->click();
        EXPECT_EQ(form->chosenNumber(), 293);
    }
}

TEST(HifzScreenTest, TheFormOpensWithTheSurahListAlreadyLoaded) {
    HifzScreenHarness h({.realContent = true});
    h.go(u"/hifz"_s);
    // The list is loaded beforehand, so the form must fill its choices on opening, with no later
    // change to react to.
    ASSERT_TRUE(h.waitFor([&] { return h.container->read(surahsProvider).isFinished(); }));
    QFuture<bool> pushed;
    StartTestForm* form = openHifzStartSheet(h, pushed);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->surahChoice()->choices().size(), 114);
    // The form starts on pages, so the surah list is filled but hidden. With no saved position the
    // number is empty, and the test can't begin.
    EXPECT_FALSE(form->surahChoice()->isVisible());
    EXPECT_FALSE(form->beginButton()->isEnabled());
}

TEST(HifzScreenTest, TheGradeSheetFillsTheSuggestedGrade) {
    for (const LanguageSetting language : kHifzLanguages) {
        HifzScreenHarness h({.language = language});
        h.go(u"/hifz"_s);
        QFuture<std::optional<Grade>> graded =
            showGradeSheet(h.screen(), u"Remembered 3 · Missed 1"_s, Grade::good, u"Page 2"_s);
        h.settle();
        BottomSheet* sheet = h.sheet(u"grade-sheet"_s);
        ASSERT_NE(sheet, nullptr);
        auto* content = sheet->findChild<GradeSheetContent*>();
        const QList<KitButton*>& buttons = content->buttons();
        ASSERT_EQ(buttons.size(), 4);
        const bool english = language == LanguageSetting::en;
        const QStringList texts =
            english ? QStringList{u"Again"_s, u"Hard"_s, u"Good · Suggested from the verse results"_s, u"Easy"_s}
                    : QStringList{u"أعِدها"_s, u"صعبة"_s, u"جيدة · الاختيار المقترح من نتائج الآيات"_s, u"سهلة"_s};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(buttons[i]->text(), texts[i]);
            // The suggested grade, Good at index 2, is the one filled button and the one with the
            // added note.
            EXPECT_EQ(buttons[i]->kind(), i == 2 ? ButtonKind::filled : ButtonKind::outlined);
        }
        // The suggestion doesn't bind: pressing Hard gives Hard.
        buttons[1]->click();
        EXPECT_EQ(awaitFuture(graded), Grade::hard);

        QFuture<std::optional<Grade>> dismissed = showGradeSheet(h.screen(), std::nullopt, Grade::again, u"x"_s);
        h.settle();
        h.sheet(u"grade-sheet"_s)->close();
        // Closing gives no grade at all, not the suggested one, so a dismissed sheet can't be
        // mistaken for an answer.
        EXPECT_EQ(awaitFuture(dismissed), std::nullopt);
    }
}

}  // namespace
}  // namespace norvex
