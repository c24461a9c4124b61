#include "features/prayer/presentation/prayed_sheet.h"

#include "core/ui/kit/kit_button.h"
#include "features/prayer/prayer_tracker_harness.h"
#include "features/prayer/presentation/prayer_day_card.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::awaitFuture;
using testing::spinUntil;
using testing::TrackerHarness;

const QDate kSheetDay(2025, 3, 5);

TEST(PrayerTrackerSheet, WritesTheChoiceOnlyAfterClosingWithOne) {
    struct Case {
        const char* name;
        std::optional<PrayedHow> current;
        QString choice;  // the row pressed; empty: closed without a choice
        std::optional<PrayedHow> stored;
        bool written;
    };
    const QList<Case> cases{
        {"on time", std::nullopt, QStringLiteral("onTime"), PrayedHow::onTime, true},
        {"late over on time", PrayedHow::onTime, QStringLiteral("late"), PrayedHow::late, true},
        {"in congregation", std::nullopt, QStringLiteral("jamaah"), PrayedHow::jamaah, true},
        {"clear", PrayedHow::late, QStringLiteral("clear"), std::nullopt, true},
        {"closed", PrayedHow::late, QString(), PrayedHow::late, false},
        {"closed unmarked", std::nullopt, QString(), std::nullopt, false},
    };
    for (const bool arabic : {false, true}) {
        for (const Case& c : cases) {
            TrackerHarness h(arabic);
            if (c.current) awaitFuture(h.world.repo().mark(kSheetDay, PrayerKind::dhuhr, *c.current));
            const QFuture<bool> done =
                showPrayedSheet(h.window.get(), h.world.container(), PrayerKind::dhuhr, kSheetDay, c.current);
            ASSERT_NE(h.sheet(), nullptr) << c.name;
            EXPECT_EQ(h.sheetHeading(),
                      arabic ? QStringLiteral("كيف صليت الظهر؟") : QStringLiteral("How did you pray Dhuhr?"));
            // The current mark is shown chosen, and only a marked prayer can be cleared.
            for (PrayedHow how : {PrayedHow::onTime, PrayedHow::late, PrayedHow::jamaah}) {
                PrayerMarkRow* row = h.sheetRow(toName(how));
                ASSERT_NE(row, nullptr);
                EXPECT_EQ(row->spec().selected, c.current == how) << c.name;
                EXPECT_GE(row->height(), 56);
            }
            EXPECT_EQ(h.sheetRow("clear") != nullptr, c.current.has_value()) << c.name;
            if (c.choice.isEmpty())
                h.sheet()->close();
            else
                h.sheetRow(c.choice)->click();
            EXPECT_EQ(awaitFuture(done), c.written) << c.name;
            const DayMarks marks = awaitFuture(h.world.repo().dayMarks(kSheetDay));
            EXPECT_EQ(marks.contains(PrayerKind::dhuhr) ? std::optional(marks.value(PrayerKind::dhuhr)) : std::nullopt,
                      c.stored)
                << c.name;
            EXPECT_EQ(h.world.scalar("SELECT COUNT(*) FROM prayer_log"), c.current || c.written ? 1 : 0) << c.name;
        }
    }
}

TEST(PrayerTrackerSheet, AFailedWriteIsToldAndTheCardKeepsTheStoredMark) {
    for (const bool arabic : {false, true}) {
        TrackerHarness h(arabic);
        awaitFuture(h.world.repo().mark(QDate(2025, 3, 7), PrayerKind::fajr, PrayedHow::late));
        PrayerTrackerScreen* screen = h.open();
        ASSERT_NE(screen, nullptr);
        h.world.breakWrites();
        screen->dayCard()->row(PrayerKind::fajr)->click();
        ASSERT_NE(h.sheet(), nullptr);
        h.sheetRow("jamaah")->click();
        ASSERT_TRUE(spinUntil([&] { return h.snackBar(QStringLiteral("prayed-save-failed")) != nullptr; }));
        EXPECT_EQ(h.snackBar(QStringLiteral("prayed-save-failed"))->message(),
                  arabic ? QStringLiteral("تعذّر الحفظ.") : QStringLiteral("Could not save."));
        testing::spinFor(50);
        EXPECT_EQ(screen->dayCard()->row(PrayerKind::fajr)->spec().trailingText,
                  arabic ? QStringLiteral("متأخرة") : QStringLiteral("Late"));
        EXPECT_EQ(awaitFuture(h.world.repo().dayMarks(QDate(2025, 3, 7))),
                  (DayMarks{{PrayerKind::fajr, PrayedHow::late}}));
        // Marking all and the counts are told the same way.
        screen->previousButton()->click();
        h.settleMarks(screen);
        screen->markAllButton()->click();
        ASSERT_TRUE(spinUntil([&] { return h.snackBar(QStringLiteral("tracker-save-failed")) != nullptr; }));
        EXPECT_EQ(awaitFuture(h.world.repo().dayMarks(QDate(2025, 3, 6))), DayMarks());
        delete screen;
    }
}

}  // namespace
}  // namespace norvex
