/*
 * Drives the view of an active plan, its catch-up and settings sheets and its statistics tab with
 * clicks and keys, then checks what the user sees and, where something is saved, what the plan
 * service stored. A typical test makes a plan through the service, opens its location, and acts on
 * widgets found by name. Changes come back through providers that rebuild the view, so tests
 * settle or wait after an action and ask the screen for its current view again. Tests whose texts
 * depend on the language run once for each, with a fresh harness every time.
 */
#include "features/khatma/presentation/khatma_active.h"
#include "core/ui/kit/anchored_menu.h"
#include "core/ui/kit/bottom_sheet.h"
#include "core/ui/kit/choice_chip.h"
#include "core/ui/kit/date_time_pickers.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_dropdown.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/kit_switch.h"
#include "core/ui/kit/kit_tab_bar.h"
#include "core/ui/kit/progress_indicators.h"
#include "core/ui/kit/snack_bar.h"
#include "core/ui/kit/text_field.h"
#include "features/khatma/presentation/catch_up_sheet.h"
#include "features/khatma/presentation/khatma_pieces.h"
#include "features/khatma/presentation/khatma_screen_harness.h"
#include "features/khatma/presentation/khatma_settings_sheet.h"
#include "features/khatma/presentation/khatma_stats_tab.h"

#include <QLineEdit>
#include <QTest>
#include <QTimeEdit>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::awaitFuture;
using testing::KhatmaScreenHarness;

constexpr LanguageSetting kActiveLanguages[] = {LanguageSetting::en, LanguageSetting::ar};

// The verse range is left at TestPlan's defaults, 1 to 6236, so every plan here covers the whole
// text. Passing nullopt as the target makes the plan open-ended.
Khatmah activeOpenPlan(KhatmaScreenHarness& h, const QString& title, std::optional<int> reminder = std::nullopt,
                       CountingMode counting = CountingMode::automatic, std::optional<Day> target = Day{2024, 4, 1}) {
    return h.makePlan({.title = title, .reminder = reminder, .counting = counting, .target = target});
}

// Null means that the active body did not appear within waitFor's limit. The pointer tells the
// caller that the view came up; later steps go through activeView() again, because a rebuild can
// replace the view.
ActiveKhatma* activeShowPlan(KhatmaScreenHarness& h, const QString& uuid) {
    h.go(khatmaPlanLocation(uuid));
    if (!h.waitForBody(KhatmaBody::active)) return nullptr;
    return h.screen()->activeView();
}

// isVisibleTo(w) leaves out labels hidden somewhere below w but does not ask whether w itself is
// on screen.
QStringList activeVisibleTexts(QWidget* w) {
    QStringList out;
    for (const KitLabel* l : w->findChildren<KitLabel*>())
        if (l->isVisibleTo(w)) out << l->text();
    return out;
}

// U+0660 to U+0669 are the Arabic-Indic digits "٠" to "٩". A text such as "٦٠٤" counts, "604" does
// not.
bool activeHasArabicDigit(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() >= 0x0660 && c.unicode() <= 0x0669) return true;
    return false;
}
bool activeHasAsciiDigit(const QString& text) {
    for (const QChar c : text)
        if (c >= u'0' && c <= u'9') return true;
    return false;
}

TEST(KhatmaActiveTest, ThePlanTabShowsThePortionProgressAndTheDigitsOfTheLanguage) {
    for (const LanguageSetting language : kActiveLanguages) {
        KhatmaScreenHarness h({.language = language});
        const Khatmah plan = activeOpenPlan(h, u"Whole"_s);
        ActiveKhatma* view = activeShowPlan(h, plan.uuid);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(h.screen()->activeView()->tabBar()->selected(), 0);
        ASSERT_NE(h.find(u"khatma-read-now"_s), nullptr);
        EXPECT_NE(h.find(u"khatma-pause"_s), nullptr);
        // The first plan is primary: no button to make it so.
        EXPECT_EQ(h.find(u"khatma-set-primary"_s), nullptr);
        const QStringList texts = activeVisibleTexts(h.screen()->activeView()->planTab());
        ASSERT_FALSE(texts.isEmpty());
        const bool arabic = language == LanguageSetting::ar;
        for (const QString& t : texts) {
            // Texts without digits say nothing about the language. For the rest both checks are
            // needed: a label that mixes the two kinds of digit passes one of them but fails the
            // other.
            if (!activeHasAsciiDigit(t) && !activeHasArabicDigit(t)) continue;
            EXPECT_EQ(activeHasArabicDigit(t), arabic) << t.toStdString();
            EXPECT_EQ(activeHasAsciiDigit(t), !arabic) << t.toStdString();
        }
        // Nothing has been read yet, and the whole text spans 604 pages.
        EXPECT_TRUE(texts.contains(arabic ? u"٠ من ٦٠٤ صفحات"_s : u"0 of 604 pages"_s))
            << texts.join(u'|').toStdString();
        // The progress bar speaks plain digits in both languages.
        EXPECT_EQ(h.screen()->activeView()->progressBar()->accessibleDescription(), u"0%"_s);
    }
}

TEST(KhatmaActiveTest, TheReminderSwitchCancelledStaysOffAndA21stReminderIsRefused) {
    KhatmaScreenHarness h;
    // Reminder times are minutes after midnight, so 480 is 8:00. These twenty plans use up the
    // limit; "Last" is created without a reminder, so that its creation succeeds and only
    // switching one on is refused.
    for (int i = 0; i < 20; ++i) activeOpenPlan(h, u"Plan %1"_s.arg(i), 480);
    const Khatmah plan = activeOpenPlan(h, u"Last"_s);
    ActiveKhatma* view = activeShowPlan(h, plan.uuid);
    ASSERT_NE(view, nullptr);
    // The body is built again whenever a plan provider changes: each step asks for the switch anew.
    const auto reminderSwitch = [&h] { return h.screen()->activeView()->reminderSwitch(); };
    EXPECT_FALSE(reminderSwitch()->isChecked());
    QTest::mouseClick(reminderSwitch(), Qt::LeftButton);
    h.settle();
    auto* picker = h.find<TimePickerDialog>(u"khatma-reminder-picker"_s);
    ASSERT_NE(picker, nullptr);
    // With no time stored the picker starts at 20:00. The switch must still read off behind it,
    // since a click only asks for a time and nothing is stored until one is accepted.
    EXPECT_EQ(picker->timeEdit()->time(), QTime(20, 0));
    EXPECT_FALSE(reminderSwitch()->isChecked());
    // Escape cancels: nothing is stored and the switch stays off.
    QTest::keyClick(picker, Qt::Key_Escape);
    h.settle();
    EXPECT_EQ(h.find<TimePickerDialog>(u"khatma-reminder-picker"_s), nullptr);
    EXPECT_FALSE(reminderSwitch()->isChecked());

    QTest::mouseClick(reminderSwitch(), Qt::LeftButton);
    h.settle();
    // Looked up again because the first dialog is gone after Escape.
    picker = h.find<TimePickerDialog>(u"khatma-reminder-picker"_s);
    ASSERT_NE(picker, nullptr);
    QTest::mouseClick(picker->okButton(), Qt::LeftButton);
    ASSERT_TRUE(h.waitFor([&] { return h.find<SnackBar>(u"khatma-failure"_s) != nullptr; }));
    EXPECT_EQ(h.find<SnackBar>(u"khatma-failure"_s)->message(),
              u"Couldn't save khatma settings: Reminders can be enabled for up to 20 open khatmas."_s);
    // The message alone would not prove the refusal, so the stored row is read as well: it must
    // still have no reminder.
    const auto status = awaitFuture(h.service().statusOf(plan.uuid));
    ASSERT_TRUE(status);
    EXPECT_FALSE(status->row().reminderTime);
}

TEST(KhatmaActiveTest, APickedReminderIsStoredAndShownAsATimeOfDay) {
    for (const LanguageSetting language : kActiveLanguages) {
        KhatmaScreenHarness h({.language = language});
        // 1200 minutes are 20 hours, shown as "8:00 PM" in English and as "٨:٠٠ م" in Arabic.
        const Khatmah plan = activeOpenPlan(h, u"Whole"_s, 1200);
        ActiveKhatma* view = activeShowPlan(h, plan.uuid);
        ASSERT_NE(view, nullptr);
        auto* tile = h.screen()->activeView()->findChild<KhatmaTile*>(u"khatma-reminder"_s);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->subtitleLabel()->text(), language == LanguageSetting::en ? u"8:00 PM"_s : u"٨:٠٠ م"_s);
        EXPECT_TRUE(h.screen()->activeView()->reminderSwitch()->isChecked());
        // Off clears the reminder at once.
        QTest::mouseClick(h.screen()->activeView()->reminderSwitch(), Qt::LeftButton);
        // The view may be missing for a moment while the body is rebuilt, hence the null check
        // inside the condition.
        ASSERT_TRUE(h.waitFor([&] {
            ActiveKhatma* now = h.screen()->activeView();
            return now && !now->reminderSwitch()->isChecked();
        }));
        const auto status = awaitFuture(h.service().statusOf(plan.uuid));
        ASSERT_TRUE(status);
        EXPECT_FALSE(status->row().reminderTime);
    }
}

TEST(KhatmaActiveTest, PausingShowsResumeAndKeepReadingAndTheTabStaysAsChosen) {
    KhatmaScreenHarness h;
    const Khatmah plan = activeOpenPlan(h, u"Whole"_s);
    ActiveKhatma* view = activeShowPlan(h, plan.uuid);
    ASSERT_NE(view, nullptr);
    // KitTabBar is one widget that draws its tabs, so the click has to be aimed at the middle of
    // the second tab's rectangle.
    QTest::mouseClick(h.screen()->activeView()->tabBar(), Qt::LeftButton, {},
                      h.screen()->activeView()->tabBar()->tabRect(1).center());
    h.settle();
    EXPECT_EQ(h.screen()->activeView()->currentTab(), 1);
    h.screen()->activeView()->selectTab(0);
    auto* pause = h.find<KitButton>(u"khatma-pause"_s);
    ASSERT_NE(pause, nullptr);
    // Pause is pressed from the keyboard here: the button takes the focus and Return must activate
    // it like a click.
    pause->setFocus(Qt::TabFocusReason);
    QTest::keyClick(pause, Qt::Key_Return);
    ASSERT_TRUE(h.waitFor([&] { return h.find<KitButton>(u"khatma-resume"_s) != nullptr; }));
    EXPECT_NE(h.find(u"khatma-keep-reading"_s), nullptr);
    EXPECT_EQ(h.find(u"khatma-read-now"_s), nullptr);
    // The second tab is chosen before the plan resumes, and the resume goes through the service
    // and not through a button. The rebuild it causes must therefore carry the chosen tab over by
    // itself.
    h.screen()->activeView()->selectTab(1);
    awaitFuture(h.service().resumeKhatmah(plan.uuid));
    // Uses findChild and not the harness's find(): the pause button sits on the plan tab, which is
    // hidden while the second tab is chosen, and find() returns visible widgets only.
    ASSERT_TRUE(h.waitFor([&] {
        ActiveKhatma* now = h.screen()->activeView();
        return now && now->findChild<KitButton*>(u"khatma-pause"_s);
    }));
    EXPECT_EQ(h.screen()->activeView()->currentTab(), 1);
}

// Needs no plan, since the sheet only reports a choice. Its future finishes with the action of the
// clicked tile, or with nullopt when the sheet is dismissed.
TEST(KhatmaActiveTest, TheCatchUpSheetGivesTheChosenWayOrNothing) {
    KhatmaScreenHarness h;
    BottomSheet* sheet = nullptr;
    QFuture<std::optional<RecoveryAction>> chosen = showCatchUpSheet(h.root, &sheet);
    h.settle();
    ASSERT_NE(sheet, nullptr);
    QTest::mouseClick(h.find<KhatmaTile>(u"catch-up-spread"_s), Qt::LeftButton);
    EXPECT_EQ(awaitFuture(chosen), std::optional(RecoveryAction::spread));
    // Both variables are reused: the call stores the new sheet in the pointer, so Escape goes to
    // the second sheet and not to the one already closed.
    chosen = showCatchUpSheet(h.root, &sheet);
    h.settle();
    QTest::keyClick(sheet, Qt::Key_Escape);
    EXPECT_EQ(awaitFuture(chosen), std::nullopt);
}

TEST(KhatmaActiveTest, TheSettingsSheetNeverAsksForThePrimaryPlanAndKeepsAReadingDay) {
    for (const LanguageSetting language : kActiveLanguages) {
        KhatmaScreenHarness h({.language = language});
        const Khatmah plan = activeOpenPlan(h, u"Whole"_s, std::nullopt, CountingMode::ask);
        ActiveKhatma* view = activeShowPlan(h, plan.uuid);
        ASSERT_NE(view, nullptr);
        // Stored with ask while primary, as another device may have written it.
        Khatmah stored = plan;
        stored.counting = CountingMode::ask;
        stored.isPrimary = true;
        BottomSheet* sheet = nullptr;
        QFuture<std::optional<Khatmah>> result = showKhatmaSettingsSheet(h.screen(), stored, &sheet);
        h.settle();
        auto* form = h.find<KhatmaSettingsForm>(u"khatma-settings"_s);
        ASSERT_NE(form, nullptr);
        // The stored "ask" is replaced by automatic as soon as the form opens, and "ask" is
        // missing from the choices, so a primary plan cannot keep it or get it back through this
        // sheet.
        EXPECT_EQ(form->counting(), CountingMode::automatic);
        EXPECT_FALSE(form->countingChoices().contains(CountingMode::ask));
        EXPECT_EQ(form->countingField()->currentIndex(), 1);
        EXPECT_EQ(form->countingField()->choices().size(), 3);

        // Six rest days: the seventh is refused and the note shows.
        EXPECT_FALSE(form->note()->isVisible());
        // Clicks all seven chips in order. The first six are accepted; the seventh would leave no
        // reading day, so it stays unchecked. Saving remains possible because the six accepted
        // days are a valid choice.
        for (int d = 0; d < 7; ++d) QTest::mouseClick(form->dayChips()[d], Qt::LeftButton);
        EXPECT_EQ(form->restDays().size(), 6);
        EXPECT_FALSE(form->dayChips()[6]->isChecked());
        EXPECT_TRUE(form->note()->isVisible());
        EXPECT_TRUE(form->saveButton()->isEnabled());
        // Unchecking the first chip brings the count down to five, and the note goes away.
        QTest::mouseClick(form->dayChips()[0], Qt::LeftButton);
        EXPECT_FALSE(form->note()->isVisible());

        // A name of spaces keeps the title.
        form->nameField()->lineEdit()->selectAll();
        // The typed spaces replace the selected name. A name that is blank after trimming counts
        // as no change, so the result keeps "Whole".
        QTest::keyClicks(form->nameField()->lineEdit(), u"   "_s);
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        const std::optional<Khatmah> edited = awaitFuture(result);
        ASSERT_TRUE(edited);
        EXPECT_EQ(edited->title, u"Whole"_s);
        EXPECT_EQ(edited->counting, CountingMode::automatic);
        // Chip d stands for weekday d + 1. Chips 0 to 5 gave 1 to 6, and the second click on chip
        // 0 took 1 away, which leaves 2 to 6.
        EXPECT_EQ(edited->restWeekdays, (QSet<int>{2, 3, 4, 5, 6}));
    }
}

TEST(KhatmaActiveTest, TheSettingsSheetDismissedSavesNothingAndSavedStoresThePlan) {
    KhatmaScreenHarness h;
    const Khatmah plan = activeOpenPlan(h, u"Whole"_s);
    ActiveKhatma* view = activeShowPlan(h, plan.uuid);
    ASSERT_NE(view, nullptr);
    QTest::mouseClick(h.find<KitButton>(u"khatma-settings"_s), Qt::LeftButton);
    h.settle();
    auto* form = h.find<KhatmaSettingsForm>(u"khatma-settings"_s);
    ASSERT_NE(form, nullptr);
    form->nameField()->setText(u"Renamed"_s);
    QTest::keyClick(h.find<BottomSheet>(u"khatma-settings-sheet"_s), Qt::Key_Escape);
    // Nothing signals that a save did not happen, so there is no condition to wait for. The event
    // loop is run twice over, and only then is the stored title read.
    h.settle();
    h.settle();
    EXPECT_EQ(awaitFuture(h.service().statusOf(plan.uuid))->khatmah().title, u"Whole"_s);

    QTest::mouseClick(h.find<KitButton>(u"khatma-settings"_s), Qt::LeftButton);
    h.settle();
    form = h.find<KhatmaSettingsForm>(u"khatma-settings"_s);
    ASSERT_NE(form, nullptr);
    form->nameField()->setText(u"  Renamed "_s);
    // The new name and the restart switch are saved together with one click. The wait below
    // watches the trimmed title, and once that has arrived the switch is checked in the stored
    // plan.
    QTest::mouseClick(form->restartSwitch(), Qt::LeftButton);
    QTest::mouseClick(form->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(h.waitFor([&] {
        const auto s = awaitFuture(h.service().statusOf(plan.uuid));
        return s && s->khatmah().title == u"Renamed"_s;
    }));
    EXPECT_TRUE(awaitFuture(h.service().statusOf(plan.uuid))->khatmah().autoRestart);
}

TEST(KhatmaActiveTest, TheStatisticsTabWalksPeriodsUpToTheCurrentOne) {
    for (const LanguageSetting language : kActiveLanguages) {
        KhatmaScreenHarness h({.language = language});
        const Khatmah plan = activeOpenPlan(h, u"Whole"_s);
        // The reading is recorded on the clock's day, 10 March 2024, which makes that day the only
        // reading day in every period below.
        h.world.read(u"s-1"_s, IntervalSet::range(1, 30));
        ActiveKhatma* view = activeShowPlan(h, plan.uuid);
        ASSERT_NE(view, nullptr);
        h.screen()->activeView()->selectTab(1);
        h.settle();
        KhatmaStatsTab* stats = h.screen()->activeView()->statsTab();
        EXPECT_EQ(stats->period(), KhatmaStatsPeriod::month);
        const bool en = language == LanguageSetting::en;
        EXPECT_EQ(stats->titleLabel()->text(), en ? u"March 2024"_s : u"مارس ٢٠٢٤"_s);
        // March is the current month on the test clock, so there is no later period to go to.
        EXPECT_FALSE(stats->nextButton()->isEnabled());
        // Weeks start on Monday, so Monday to Thursday stay blank before the first day.
        EXPECT_EQ(stats->blankCells(), 4);  // 1 March 2024 is a Friday
        ASSERT_EQ(stats->dayCells().size(), 31);
        // Cells are zero-based: index 9 is 10 March, the day that was read, and index 8 is the day
        // before it.
        EXPECT_TRUE(stats->dayCells()[9]->isReadingDay());
        EXPECT_FALSE(stats->dayCells()[8]->isReadingDay());
        EXPECT_TRUE(stats->dayCells()[9]->accessibleName().endsWith(en ? u", A day with reading or listening"_s
                                                                       : u", يوم فيه قراءة أو استماع"_s));
        EXPECT_EQ(stats->weekdayHeader().size(), 7);
        EXPECT_EQ(stats->totals()[1], en ? u"1"_s : u"١"_s);
        EXPECT_EQ(stats->noReadingNote(), nullptr);

        // One step back is February 2024, which has 29 days in a leap year and no reading, so the
        // total falls to 0 and the note appears.
        stats->showPrevious();
        EXPECT_TRUE(stats->nextButton()->isEnabled());
        EXPECT_EQ(stats->totals()[1], en ? u"0"_s : u"٠"_s);
        EXPECT_NE(stats->noReadingNote(), nullptr);
        EXPECT_EQ(stats->dayCells().size(), 29);

        stats->setPeriod(KhatmaStatsPeriod::year);
        EXPECT_EQ(stats->titleLabel()->text(), en ? u"2024"_s : u"٢٠٢٤"_s);
        // The current year stops at the current month, January to March, while the year before it
        // shows all twelve.
        EXPECT_EQ(stats->monthCards().size(), 3);
        EXPECT_FALSE(stats->nextButton()->isEnabled());
        stats->showPrevious();
        EXPECT_EQ(stats->monthCards().size(), 12);
        // Back to 2024 first, so that card 2 is March 2024. Clicking it switches to the month view
        // with the anchor on the first of that month.
        stats->showNext();
        QTest::mouseClick(stats->monthCards()[2], Qt::LeftButton);
        h.settle();
        EXPECT_EQ(stats->period(), KhatmaStatsPeriod::month);
        EXPECT_EQ(stats->anchor(), (Day{2024, 3, 1}));

        // The week keeps the anchor, 1 March: 26 February to 3 March, over two months.
        stats->setPeriod(KhatmaStatsPeriod::week);
        EXPECT_EQ(stats->dayCells().size(), 7);
        EXPECT_EQ(stats->blankCells(), 0);
        EXPECT_EQ(stats->dayCells().first()->day(), (Day{2024, 2, 26}));
        if (en) {
            EXPECT_EQ(stats->titleLabel()->text(), u"Mon, Feb 26 – Sun, Mar 3"_s);
        }
        // The anchor's week ends on 3 March and the current one runs from 4 to 10 March, so
        // exactly one step forward is left. It reaches the week of the reading, and the total is 1
        // again.
        EXPECT_TRUE(stats->nextButton()->isEnabled());
        stats->showNext();
        EXPECT_FALSE(stats->nextButton()->isEnabled());
        EXPECT_EQ(stats->totals()[1], en ? u"1"_s : u"١"_s);
    }
}

}  // namespace
}  // namespace norvex
