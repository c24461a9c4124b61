/*
 * Checks how a reminder stored as minutes after midnight is written. The text object supplies the
 * digits and the Arabic day-half marks, while a separate QLocale decides between the 12-hour and
 * 24-hour clock, so Arabic text on a German clock is a valid mix.
 */
#include "l10n/app_localizations.h"
#include "l10n/shared_formats.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

using namespace Qt::StringLiterals;

TEST(ReminderTimeTest, MinutesAfterMidnightOnTheLocalesClockInBothDigitForms) {
    const QLocale us(QLocale::English, QLocale::UnitedStates);        // "h:mm AP"
    const QLocale britain(QLocale::English, QLocale::UnitedKingdom);  // "HH:mm"
    const QLocale germany(QLocale::German, QLocale::Germany);         // "HH:mm"
    // 365 is 6 × 60 + 5, hence 6:05, and 1050 is 17:30 or 5:30 in the afternoon. For -60, C++'s %
    // would keep the sign, so a day has to be added: 1380 minutes is 23:00.
    const struct {
        bool arabic;
        QLocale locale;
        int minutes;
        QString expected;
    } cases[] = {
        {false, us, 0, u"12:00 AM"_s},
        {false, us, 365, u"6:05 AM"_s},
        {false, us, 720, u"12:00 PM"_s},
        {false, us, 1439, u"11:59 PM"_s},
        {true, us, 365, u"٦:٠٥ ص"_s},
        {true, us, 1050, u"٥:٣٠ م"_s},
        {false, britain, 365, u"06:05"_s},
        {false, britain, 0, u"00:00"_s},
        {true, britain, 1050, u"١٧:٣٠"_s},
        {true, germany, 1439, u"٢٣:٥٩"_s},
        {false, germany, 1440 + 61, u"01:01"_s},  // a stored time past a day wraps round
        {false, us, -60, u"11:00 PM"_s},
    };
    for (const auto& c : cases) {
        const AppLocalizations& l10n = lookupAppLocalizations(c.arabic ? AppLocale::ar : AppLocale::en);
        EXPECT_EQ(formatReminderTime(l10n, c.minutes, c.locale), c.expected)
            << c.locale.name().toStdString() << " " << c.minutes;
    }
}

}  // namespace
}  // namespace norvex
