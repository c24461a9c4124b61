/*
 * Moves the shared page-turning flag along a hand-driven clock and checks that a real change is
 * stamped and signalled. The flag is a singleton, so it is reset before and after.
 */
#include "features/mushaf/presentation/widgets/page/page_turning.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace norvex {
namespace {

TEST(PageTurning, TimesEveryChangeOnItsClockAndIgnoresRepeats) {
    PageTurning& flag = PageTurning::instance();
    flag.resetForTesting();
    ManualClock clock{QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC)};
    flag.setClock(&clock);
    QSignalSpy spy(&flag, &PageTurning::turningChanged);
    EXPECT_FALSE(flag.turning());
    EXPECT_FALSE(flag.lastChange().has_value());

    flag.setTurning(true);
    EXPECT_EQ(flag.lastChange(), clock.now());
    clock.advance(300);
    // A repeat must keep the old stamp, now 300 ms back.
    flag.setTurning(true);
    EXPECT_EQ(flag.lastChange()->msecsTo(clock.now()), 300);
    flag.setTurning(false);
    EXPECT_EQ(flag.lastChange(), clock.now());
    EXPECT_EQ(spy.count(), 2);
    flag.resetForTesting();
}

}  // namespace
}  // namespace norvex
