/*
 * Drives the page where the five daily prayers are marked, over a world with a settable clock and
 * its own store of marks, and checks what its buttons, cards and sheet show. TrackerHarness fixes
 * the place and the clock first and then opens the page through the route table; the page tests
 * move the clock, press buttons or write marks, and read the result off the widgets. Writes reach
 * the cards through futures, so many checks after a click wait with spinUntil, while those made
 * straight after a call demand that it acts at once. The rule test at the top needs no widget.
 */
#include "features/prayer/presentation/prayer_tracker_screen.h"

#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/rail.h"
#include "features/prayer/prayer_tracker_harness.h"
#include "features/prayer/presentation/prayer_day_card.h"
#include "features/prayer/presentation/prayer_qada_card.h"
#include "features/prayer/presentation/prayer_tracker_rules.h"
#include "features/prayer/presentation/prayer_week_card.h"

#include <QLabel>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::awaitFuture;
using testing::makkah;
using testing::spinUntil;
using testing::TrackerHarness;

// The harness starts its clock at 09:00 UTC on this date unless told otherwise, which is noon in
// Riyadh, so the place and the tests agree on what today is.
const QDate kTrackerToday(2025, 3, 7);

TEST(PrayerTrackerRules, MarkingAllWaitsForTodaysIsha) {
    PrayerSettings withPlace;
    withPlace.place = makkah();
    // Taken from computePrayerDay and not written as a clock time, so the cases stay a minute
    // before or an hour after isha whatever time it comes to.
    const QDateTime isha = computePrayerDay(makkah(), kTrackerToday, withPlace)[PrayerKind::isha];
    const PrayerSettings noPlace;
    // Without a place the date is the device's, so this moment is built in local time; built in
    // UTC it could fall on another date on some machines.
    const QDateTime lateEvening(kTrackerToday, QTime(23, 59), Qt::LocalTime);
    struct Case {
        const char* name;
        const PrayerSettings* settings;
        QDate date;
        QDateTime now;
        bool available;
    };
    // The limit is inclusive: 60 seconds before isha is false, isha itself is true. Both cases for
    // yesterday take a moment early on the 7th, such as 23:59 less 20 hours, 03:59, to show that a
    // past day does not wait for this evening. Without a place there is no isha to wait for, and
    // today stays closed even at 23:59.
    const QList<Case> cases{
        {"today a minute before isha", &withPlace, kTrackerToday, isha.addSecs(-60), false},
        {"today at isha", &withPlace, kTrackerToday, isha, true},
        {"today after isha", &withPlace, kTrackerToday, isha.addSecs(3600), true},
        {"yesterday before dawn", &withPlace, kTrackerToday.addDays(-1), isha.addSecs(-15 * 3600), true},
        {"tomorrow", &withPlace, kTrackerToday.addDays(1), isha.addSecs(3600), false},
        {"today without a place, late evening", &noPlace, kTrackerToday, lateEvening, false},
        {"yesterday without a place", &noPlace, kTrackerToday.addDays(-1), lateEvening.addSecs(-20 * 3600), true},
    };
    for (const Case& c : cases) EXPECT_EQ(markAllAvailable(*c.settings, c.date, c.now), c.available) << c.name;
}

TEST(PrayerTrackerScreen, MarkingAllWaitsForIshaOnTodayButNotOnEarlierDays) {
    for (const bool arabic : {false, true}) {
        TrackerHarness h(arabic);
        // Set before the page opens, so that the button's first state is already the one of two
        // minutes before isha.
        h.world.clock().setNow(h.isha(kTrackerToday).addSecs(-120));
        PrayerTrackerScreen* screen = h.open();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->today(), kTrackerToday);
        EXPECT_TRUE(screen->markAllButton()->isVisible());
        EXPECT_FALSE(screen->markAllButton()->isEnabled());
        EXPECT_TRUE(screen->markAllNote()->isVisible());
        EXPECT_EQ(screen->markAllNote()->text(), arabic ? QStringLiteral("يتاح بعد دخول وقت العشاء")
                                                        : QStringLiteral("Available after isha time begins"));
        // Isha beginning while the page is open turns the button on.
        h.world.clock().advance(121 * 1000);
        // The step is in milliseconds: 121 seconds, starting 120 before isha, leave the clock one
        // second past it. Nothing spins between the step and this check, so the button has to
        // change within the call.
        EXPECT_TRUE(screen->markAllButton()->isEnabled());
        EXPECT_FALSE(screen->markAllNote()->isVisible());
        // The clock goes back before isha, and leaving the day and coming back makes the page work
        // out the button again for that moment.
        h.world.clock().setNow(h.isha(kTrackerToday).addSecs(-120));
        screen->showDay(kTrackerToday.addDays(-1));
        screen->showDay(kTrackerToday);
        h.settleMarks(screen);
        EXPECT_FALSE(screen->markAllButton()->isEnabled());
        // Today is the last day there is.
        EXPECT_FALSE(screen->nextButton()->isEnabled());
        // A click on a disabled button does nothing in Qt, so the day has to stay.
        screen->nextButton()->click();
        EXPECT_EQ(screen->day(), kTrackerToday);
        // The bound holds for a direct call as well as for the button: asking for the 10th leaves
        // the page on the 7th.
        screen->showDay(kTrackerToday.addDays(3));
        EXPECT_EQ(screen->day(), kTrackerToday);
        screen->previousButton()->click();
        h.settleMarks(screen);
        EXPECT_EQ(screen->day(), kTrackerToday.addDays(-1));
        EXPECT_TRUE(screen->nextButton()->isEnabled());
        EXPECT_TRUE(screen->markAllButton()->isEnabled());
        EXPECT_FALSE(screen->markAllNote()->isVisible());
        // The page is a child of the harness window. Deleting it here takes it off the window's
        // list of children, so the window does not delete it a second time when the harness goes.
        delete screen;
    }
}

TEST(PrayerTrackerScreen, WithoutAPlaceTodayIsTheDevicesDateAndNeverMarkedAllAtOnce) {
    // Ten minutes before local midnight the UTC date can already be the 8th, or still the 7th,
    // depending on the machine; the page has to go by the local one.
    const QDateTime lateEvening(kTrackerToday, QTime(23, 50), Qt::LocalTime);
    TrackerHarness h(false, lateEvening, std::nullopt);
    PrayerTrackerScreen* screen = h.open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->today(), kTrackerToday);
    // The rail beside the page marks My prayers as the current place.
    auto* rail = screen->findChild<Rail*>();
    ASSERT_NE(rail, nullptr);
    EXPECT_EQ(rail->selected(), RailItem::tracker);
    EXPECT_FALSE(screen->markAllButton()->isEnabled());
    EXPECT_TRUE(screen->markAllNote()->isVisible());
    screen->previousButton()->click();
    h.settleMarks(screen);
    // The day before needs no isha, so it can be marked even though no prayer times can be
    // computed.
    EXPECT_TRUE(screen->markAllButton()->isEnabled());
    delete screen;
}

TEST(PrayerTrackerScreen, AllFiveMarkedTakeTheButtonAndItsNoteAway) {
    TrackerHarness h(false);
    h.world.clock().setNow(h.isha(kTrackerToday).addSecs(60));
    // One prayer is marked before the page opens, with another value than the button gives, so
    // that the checks below can tell whether marking all overwrites it.
    awaitFuture(h.world.repo().mark(kTrackerToday, PrayerKind::fajr, PrayedHow::late));
    PrayerTrackerScreen* screen = h.open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->markAllButton()->isEnabled());
    screen->markAllButton()->click();
    // With nothing left to mark the button is hidden, not merely disabled.
    ASSERT_TRUE(spinUntil([&] { return !screen->markAllButton()->isVisible(); }));
    EXPECT_FALSE(screen->markAllNote()->isVisible());
    // The earlier mark survives: the button fills only the four prayers still without one, and
    // those get "On time".
    EXPECT_EQ(screen->dayCard()->row(PrayerKind::fajr)->spec().trailingText, QStringLiteral("Late"));
    EXPECT_EQ(screen->dayCard()->row(PrayerKind::isha)->spec().trailingText, QStringLiteral("On time"));
    EXPECT_EQ(screen->dayCard()->row(PrayerKind::isha)->spec().trailingTint, MarkTint::gold);
    // The week is read again after the write, so it lags behind the day card. Its total is 1 late
    // and 4 on time, 5 in all.
    ASSERT_TRUE(
        spinUntil([&] { return screen->weekCard()->summary() && screen->weekCard()->summary()->total() == 5; }));
    delete screen;
}

TEST(PrayerTrackerScreen, TheMarkOfTheRouteOpensThatPrayersSheetForToday) {
    struct Case {
        const char* location;
        std::optional<QString> heading;
    };
    const QList<Case> cases{{"/prayer/tracker?mark=asr", QStringLiteral("How did you pray Asr?")},
                            {"/prayer/tracker?mark=tahajjud", std::nullopt},
                            {"/prayer/tracker?mark=", std::nullopt},
                            {"/prayer/tracker", std::nullopt}};
    for (const Case& c : cases) {
        TrackerHarness h(false);
        PrayerTrackerScreen* screen = h.open(QString::fromLatin1(c.location));
        ASSERT_NE(screen, nullptr) << c.location;
        // Three of the four cases expect no sheet, which cannot be waited for as a condition; the
        // fixed time gives a wrongly opened sheet the chance to appear.
        testing::spinFor(50);
        BottomSheet* sheet = h.sheet();
        EXPECT_EQ(sheet != nullptr, c.heading.has_value()) << c.location;
        if (sheet) {
            EXPECT_EQ(h.sheetHeading(), *c.heading);
            // Asr has no mark yet in this new world, so there is nothing to clear and the sheet
            // leaves that row out.
            EXPECT_EQ(h.sheetRow("clear"), nullptr);
            // Read before the click, so the wait below sees the refresh this click causes and not
            // an earlier one.
            const int before = screen->refreshCount();
            h.sheetRow("jamaah")->click();
            ASSERT_TRUE(spinUntil([&] { return screen->refreshCount() > before; }));
            // Compares the whole map of the day, so a mark written to any other prayer would fail
            // here too.
            EXPECT_EQ(awaitFuture(h.world.repo().dayMarks(kTrackerToday)),
                      (DayMarks{{PrayerKind::asr, PrayedHow::jamaah}}));
        }
        delete screen;
    }
}

TEST(PrayerTrackerScreen, ALinkForAPrayerReachesThePageAlreadyOpen) {
    TrackerHarness h(true);
    PrayerTrackerScreen* screen = h.open(QStringLiteral("/prayer/tracker?mark=fajr"));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(spinUntil([&] { return h.sheet() != nullptr; }));
    EXPECT_EQ(h.sheetHeading(), QStringLiteral("كيف صليت الفجر؟"));
    h.sheet()->close();
    ASSERT_TRUE(spinUntil([&] { return h.sheet() == nullptr; }));
    // The router keeps the page for another mark and hands it the new match; the same match
    // again (a page pushed above and popped) opens nothing.
    auto* routed = dynamic_cast<RoutedScreen*>(static_cast<QWidget*>(screen));
    // The cast goes from the widget across to the router's interface and gives null if the page
    // does not implement it.
    ASSERT_NE(routed, nullptr);
    // Parsed anew from the same text, so the page has to recognise a repeated match by its content
    // and not by being the same object.
    const RouteMatch same = matchRoute(Location::parse(QStringLiteral("/prayer/tracker?mark=fajr")))->last();
    routed->setMatch(same);
    testing::spinFor(50);
    EXPECT_EQ(h.sheet(), nullptr);
    routed->setMatch(matchRoute(Location::parse(QStringLiteral("/prayer/tracker?mark=maghrib")))->last());
    ASSERT_TRUE(spinUntil([&] { return h.sheet() != nullptr; }));
    EXPECT_EQ(h.sheetHeading(), QStringLiteral("كيف صليت المغرب؟"));
    delete screen;
}

TEST(PrayerTrackerScreen, AMarkThreeDaysBackShowsAtOnceAndInTheWeekAfterTheRefresh) {
    TrackerHarness h(false);
    PrayerTrackerScreen* screen = h.open();
    ASSERT_NE(screen, nullptr);
    // The summary is empty until the first read of the week ends; total() may only be asked after
    // that.
    ASSERT_TRUE(spinUntil([&] { return screen->weekCard()->summary().has_value(); }));
    EXPECT_EQ(screen->weekCard()->summary()->total(), 0);
    const QString weekBefore = screen->weekIdentity();
    for (int i = 0; i < 3; ++i) screen->previousButton()->click();
    h.settleMarks(screen);
    EXPECT_EQ(screen->day(), QDate(2025, 3, 4));
    screen->dayCard()->row(PrayerKind::maghrib)->click();
    // No wait here: the sheet has to exist as soon as the click returns.
    ASSERT_NE(h.sheet(), nullptr);
    h.sheetRow("late")->click();
    ASSERT_TRUE(spinUntil([&] { return screen->dayCard()->row(PrayerKind::maghrib)->spec().trailingText == "Late"; }));
    // The identity changes with the write, which is how a week read before the mark is told from
    // one read after it.
    EXPECT_NE(screen->weekIdentity(), weekBefore);
    // The week ends at today, the 7th, although the page shows the 4th: going back through the
    // days does not move it.
    EXPECT_TRUE(screen->weekIdentity().endsWith("-2025-03-07"));
    ASSERT_TRUE(
        spinUntil([&] { return screen->weekCard()->summary() && screen->weekCard()->summary()->total() == 1; }));
    // Seven days of five prayers make 35. value() gives an empty string for a line that is not
    // there, so a short list fails the comparison without going out of range.
    EXPECT_EQ(screen->weekCard()->lines().value(1), QStringLiteral("You marked 1 of 35 prayers"));
    EXPECT_EQ(screen->weekCard()->lines().value(2), QStringLiteral("On time 0 · Late 1 · In congregation 0"));
    // The sheet of a marked prayer offers to clear it, and shows its mark chosen.
    screen->dayCard()->row(PrayerKind::maghrib)->click();
    ASSERT_NE(h.sheetRow("clear"), nullptr);
    EXPECT_TRUE(h.sheetRow("late")->spec().selected);
    EXPECT_FALSE(h.sheetRow("onTime")->spec().selected);
    h.sheetRow("clear")->click();
    ASSERT_TRUE(
        spinUntil([&] { return screen->dayCard()->row(PrayerKind::maghrib)->spec().trailingText == "Not marked"; }));
    EXPECT_EQ(screen->dayCard()->row(PrayerKind::maghrib)->spec().trailingTint, MarkTint::muted);
    delete screen;
}

TEST(PrayerTrackerScreen, CountsFollowTheirButtonsAndZeroCannotGoLower) {
    for (const bool arabic : {false, true}) {
        TrackerHarness h(arabic);
        PrayerTrackerScreen* screen = h.open();
        ASSERT_NE(screen, nullptr);
        PrayerQadaCard* qada = screen->qadaCard();
        // The label stays empty until the stored counts arrive, so an empty text means not loaded
        // and "0" means none missed.
        ASSERT_TRUE(spinUntil([&] { return !qada->countLabel(PrayerKind::fajr)->text().isEmpty(); }));
        EXPECT_EQ(qada->countLabel(PrayerKind::fajr)->text(), arabic ? QStringLiteral("٠") : QStringLiteral("0"));
        EXPECT_FALSE(qada->settleButton(PrayerKind::fajr)->isEnabled());
        // Two clicks with no wait between them: the second must build on the first, or the count
        // would stop at 1.
        qada->addButton(PrayerKind::fajr)->click();
        qada->addButton(PrayerKind::fajr)->click();
        ASSERT_TRUE(spinUntil([&] {
            return qada->countLabel(PrayerKind::fajr)->text() == (arabic ? QStringLiteral("٢") : QStringLiteral("2"));
        }));
        EXPECT_TRUE(qada->settleButton(PrayerKind::fajr)->isEnabled());
        EXPECT_EQ(qada->settleButton(PrayerKind::fajr)->toolTip(),
                  arabic ? QStringLiteral("قضيت الفجر") : QStringLiteral("Made up a Fajr"));
        EXPECT_EQ(qada->addButton(PrayerKind::isha)->toolTip(),
                  arabic ? QStringLiteral("أضف العشاء فائتة") : QStringLiteral("Add a missed Isha"));
        qada->settleButton(PrayerKind::fajr)->click();
        ASSERT_TRUE(spinUntil([&] {
            return qada->countLabel(PrayerKind::fajr)->text() == (arabic ? QStringLiteral("١") : QStringLiteral("1"));
        }));
        // Two added and one made up leave 1. Prayers never touched are absent from the map instead
        // of being held as 0.
        EXPECT_EQ(awaitFuture(h.world.repo().qadaCounts()), (QadaCounts{{PrayerKind::fajr, 1}}));
        delete screen;
    }
}

TEST(PrayerTrackerScreen, EveryNumberOfTheWeekIsInTheInterfacesDigits) {
    TrackerHarness h(true);
    // Today and the four days before get all five prayers, the two oldest only fajr: 5 × 5 + 2 =
    // 27. Days 0, 3 and 6 are on time, 5 + 5 + 1 = 11; days 1 and 4 late, 10; days 2 and 5 in
    // congregation, 5 + 1 = 6. Three different sums show a swapped pair of counts.
    for (int day = 0; day < 7; ++day)
        for (PrayerKind kind : kFivePrayers)
            if (day < 5 || kind == PrayerKind::fajr)
                awaitFuture(h.world.repo().mark(kTrackerToday.addDays(-day), kind,
                                                day % 3 == 0   ? PrayedHow::onTime
                                                : day % 3 == 1 ? PrayedHow::late
                                                               : PrayedHow::jamaah));
    PrayerTrackerScreen* screen = h.open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(spinUntil([&] { return screen->weekCard()->summary().has_value(); }));
    const QStringList lines = screen->weekCard()->lines();
    EXPECT_EQ(lines.value(1), QStringLiteral("سجّلت ٢٧ من ٣٥ صلاة"));
    EXPECT_EQ(lines.value(2), QStringLiteral("في وقتها ١١ • متأخرة ١٠ • في جماعة ٦"));
    // Looks for Western digits in each line, so a number that skipped the conversion fails
    // wherever it stands.
    for (const QString& line : lines) EXPECT_FALSE(line.contains(QRegularExpression("[0-9]"))) << line.toStdString();
    // The day line's number too.
    EXPECT_FALSE(screen->dayLine()->text().contains(QRegularExpression("[0-9]")));
    // The 7 of 7 March, in Arabic digits; without it a day line with no number at all would pass
    // the check before.
    EXPECT_TRUE(screen->dayLine()->text().contains(QStringLiteral("٧")));
    delete screen;
}

}  // namespace
}  // namespace norvex
