#include "features/prayer/domain/next_prayer_values.h"

#include "core/ui/number_formatter.h"

#include <gtest/gtest.h>

namespace norvex::testing {
namespace {

TEST(NextPrayerValues, TheCountdownKeepsTwoDigitsAPartInTheLanguagesDigits) {
    struct Case {
        qint64 ms;
        bool arabic;
        const char16_t* text;
    };
    const Case cases[] = {
        {0, false, u"00:00:00"},
        {(5 * 3600 + 7 * 60 + 9) * 1000, false, u"05:07:09"},
        {(12 * 3600 + 34 * 60 + 56) * 1000 + 999, false, u"12:34:56"},  // truncated, not rounded
        {qint64(123) * 3600 * 1000, false, u"123:00:00"},               // hours are not cut
        {-5000, false, u"00:00:00"},                                    // a time already past
        {-1, false, u"00:00:00"},
        {65 * 1000, true, u"٠٠:٠١:٠٥"},
        {(10 * 3600 + 20 * 60 + 30) * 1000, true, u"١٠:٢٠:٣٠"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatCountdown(c.ms, NumberFormatter(c.arabic)), QString::fromUtf16(c.text)) << c.ms;
}

TEST(NextPrayerValues, TheElapsedShareStaysWithinTheSpanBetweenThePrayers) {
    const QDateTime previous(QDate(2026, 5, 1), QTime(12, 0), Qt::UTC);
    const QDateTime next = previous.addSecs(4 * 3600);
    const PrayerWindow window{PrayerKind::asr, next, PrayerKind::dhuhr, previous};
    struct Case {
        QDateTime now;
        double share;
    };
    const Case cases[] = {
        {previous, 0.0}, {previous.addSecs(3600), 0.25}, {previous.addSecs(-60), 0.0},
        {next, 1.0},     {next.addSecs(60), 1.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(elapsedFraction(window, c.now), c.share) << c.now.toString().toStdString();
    // Two prayers at the same instant: the bar is full.
    EXPECT_DOUBLE_EQ(elapsedFraction({PrayerKind::asr, previous, PrayerKind::dhuhr, previous}, previous), 1.0);
}

}  // namespace
}  // namespace norvex::testing
