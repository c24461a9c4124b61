#include "features/prayer/domain/hijri_occasions.h"

#include <QRegularExpression>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using namespace Qt::Literals::StringLiterals;

const AppLocalizations& arHijriOccasions() {
    return lookupAppLocalizations(AppLocale::ar);
}
const AppLocalizations& enHijriOccasions() {
    return lookupAppLocalizations(AppLocale::en);
}

bool hasAsciiDigit(const QString& text) {
    return text.contains(QRegularExpression(u"[0-9]"_s));
}

TEST(HijriForTest, KnownDatesOfTheUmmAlQuraTable) {
    EXPECT_EQ(hijriFor(QDate(2025, 3, 1), 0), (HijriDate{1446, 9, 1}));
    EXPECT_EQ(hijriFor(QDate(2025, 3, 30), 0), (HijriDate{1446, 10, 1}));
    EXPECT_EQ(hijriFor(QDate(2026, 2, 18), 0), (HijriDate{1447, 9, 1}));
    EXPECT_EQ(hijriFor(QDate(2025, 2, 28), 1), (HijriDate{1446, 9, 1}));
    EXPECT_EQ(hijriFor(QDate(2025, 3, 2), -1), (HijriDate{1446, 9, 1}));
    EXPECT_EQ(hijriMonthOf(QDate(2025, 3, 29), 0), (HijriMonth{9, 1446}));
    EXPECT_EQ(hijriMonthLength(1446, 9), 29);
}

TEST(HijriForTest, AnOffsetShowsTheHijriDateOfAnotherDay) {
    for (QDate date(2024, 12, 25); date < QDate(2025, 1, 10); date = date.addDays(1)) {
        for (int offset = -2; offset <= 2; ++offset)
            EXPECT_EQ(hijriFor(date, offset), hijriFor(date.addDays(offset), 0));
    }
}

TEST(HijriForTest, DatesOutsideTheTableStillConvert) {
    const HijriDate early = hijriFor(QDate(1800, 1, 1), 0);
    EXPECT_GT(early.year, 1200);
    EXPECT_GE(early.month, 1);
    const HijriDate late = hijriFor(QDate(2300, 1, 1), 0);
    EXPECT_GT(late.year, 1700);
    EXPECT_GE(late.day, 1);
}

TEST(GregorianForHijriTest, RoundTripsEveryDayOf1440To1460WithEveryOffset) {
    for (int year = 1440; year <= 1460; ++year) {
        int daysInYear = 0;
        for (int month = 1; month <= 12; ++month) {
            const int length = hijriMonthLength(year, month);
            ASSERT_TRUE(length == 29 || length == 30) << year << "/" << month;
            daysInYear += length;
            for (int day = 1; day <= length; ++day) {
                for (int offset = -2; offset <= 2; ++offset) {
                    const QDate g = gregorianForHijri(year, month, day, offset);
                    ASSERT_EQ(hijriFor(g, offset), (HijriDate{year, month, day}))
                        << year << "/" << month << "/" << day << " offset " << offset;
                }
            }
        }
        EXPECT_TRUE(daysInYear == 354 || daysInYear == 355) << year;
    }
}

TEST(HijriTextsTest, MonthNamesInBothLanguages) {
    EXPECT_EQ(hijriMonthName(enHijriOccasions(), 9), u"Ramadan"_s);
    EXPECT_EQ(hijriMonthName(arHijriOccasions(), 9), u"رمضان"_s);
    EXPECT_EQ(hijriMonthName(enHijriOccasions(), 1), u"Muharram"_s);
    EXPECT_EQ(hijriMonthName(arHijriOccasions(), 1), u"محرم"_s);
    // The language is passed per call: asking in Arabic does not change the English answer.
    EXPECT_EQ(hijriMonthName(enHijriOccasions(), 9), u"Ramadan"_s);
}

TEST(HijriTextsTest, OccasionNamesAndDateTexts) {
    EXPECT_EQ(occasionName(enHijriOccasions(), HijriOccasion::tashreeq), u"Days of Tashreeq"_s);
    EXPECT_EQ(occasionName(arHijriOccasions(), HijriOccasion::lastTen), u"العشر الأواخر من رمضان"_s);
    EXPECT_EQ(occasionDateText(enHijriOccasions(), HijriOccasion::lastTen), u"Ramadan"_s);
    EXPECT_EQ(occasionDateText(arHijriOccasions(), HijriOccasion::lastTen), u"رمضان"_s);
    EXPECT_EQ(occasionDateText(enHijriOccasions(), HijriOccasion::ashura), u"10 Muharram"_s);
    EXPECT_EQ(occasionDateText(arHijriOccasions(), HijriOccasion::ashura), u"١٠ محرم"_s);
    EXPECT_EQ(occasionDateText(enHijriOccasions(), HijriOccasion::tashreeq),
              u"11\u201313 "_s + hijriMonthName(enHijriOccasions(), 12));
    EXPECT_EQ(occasionDateText(arHijriOccasions(), HijriOccasion::tashreeq),
              u"١١\u2013١٣ "_s + hijriMonthName(arHijriOccasions(), 12));
    for (HijriOccasion occasion : allValues<HijriOccasion>()) {
        EXPECT_NE(occasionName(arHijriOccasions(), occasion), occasionName(enHijriOccasions(), occasion));
        EXPECT_FALSE(hasAsciiDigit(occasionDateText(arHijriOccasions(), occasion)));
    }
}

TEST(HijriTextsTest, GregorianDateTextAndTheDateLine) {
    EXPECT_EQ(gregorianDateText(enHijriOccasions(), QDate(2025, 3, 1)), u"Saturday 1 March 2025"_s);
    const QString arabic = gregorianDateText(arHijriOccasions(), QDate(2025, 3, 1));
    EXPECT_FALSE(hasAsciiDigit(arabic));
    EXPECT_TRUE(arabic.contains(u"٢٠٢٥"_s)) << arabic.toStdString();
    EXPECT_TRUE(arabic.contains(u"مارس"_s)) << arabic.toStdString();
    EXPECT_EQ(hijriDateLine(enHijriOccasions(), QDate(2025, 3, 1), 0), u"Saturday 1 March · 1 Ramadan 1446"_s);
    EXPECT_EQ(hijriDateLine(enHijriOccasions(), QDate(2025, 3, 1), 1), u"Saturday 1 March · 2 Ramadan 1446"_s);
    const QString line = hijriDateLine(arHijriOccasions(), QDate(2025, 3, 1), 0);
    EXPECT_FALSE(hasAsciiDigit(line));
    EXPECT_TRUE(line.endsWith(u" • ١ رمضان ١٤٤٦"_s)) << line.toStdString();
}

TEST(HijriTextsTest, MonthSpans) {
    // Ramadan 1446: 1 to 29 March 2025.
    EXPECT_EQ(hijriMonthSpan(enHijriOccasions(), 9, 1446, 0), u"March 2025"_s);
    // Shawwal 1446: 30 March to 27 April 2025.
    EXPECT_EQ(hijriMonthSpan(enHijriOccasions(), 10, 1446, 0), u"March \u2013 April 2025"_s);
    EXPECT_FALSE(hasAsciiDigit(hijriMonthSpan(arHijriOccasions(), 10, 1446, 0)));
    // A month that crosses the new year names both years.
    const QDate first = gregorianForHijri(1447, 7, 1, 0);
    ASSERT_EQ(first.year(), 2025);
    ASSERT_EQ(first.addDays(hijriMonthLength(1447, 7) - 1).year(), 2026);
    EXPECT_EQ(hijriMonthSpan(enHijriOccasions(), 7, 1447, 0), u"December 2025 \u2013 January 2026"_s);
    // With an offset of +1 Ramadan begins a day earlier, in February.
    EXPECT_EQ(hijriMonthSpan(enHijriOccasions(), 9, 1446, 1), u"February \u2013 March 2025"_s);
}

TEST(DaysUntilTest, CountsCalendarDaysAcrossDaylightSavingChanges) {
    const QTimeZone london("Europe/London");
    const QDateTime before(QDate(2025, 3, 29), QTime(0, 0), london);
    const QDateTime after(QDate(2025, 3, 31), QTime(0, 0), london);
    EXPECT_EQ(daysUntil(before, after), 2);
    EXPECT_EQ(daysUntil(after, before), -2);
    EXPECT_EQ(daysUntil(QDateTime(QDate(2025, 10, 26), QTime(23, 59), london),
                        QDateTime(QDate(2025, 10, 27), QTime(0, 1), london)),
              1);
    EXPECT_EQ(daysUntil(QDate(2024, 2, 28), QDate(2024, 3, 1)), 2);
    EXPECT_EQ(dateOnly(before), QDate(2025, 3, 29));
}

TEST(UpcomingOccasionsTest, OnTheTwelfthOfDhuAlHijjahTashreeqComesFirst) {
    const QDate twelfth = gregorianForHijri(1446, 12, 12, 0);
    const QList<OccasionDate> list = upcomingOccasions(twelfth, 0);
    ASSERT_EQ(list.size(), 8);
    EXPECT_EQ(list[0], (OccasionDate{HijriOccasion::tashreeq, twelfth.addDays(-1), 1446}));
    EXPECT_LT(daysUntil(twelfth, list[0].start), 0);
    EXPECT_EQ(list[1].occasion, HijriOccasion::newYear);
    EXPECT_EQ(list[1].year, 1447);
    for (qsizetype i = 1; i < list.size(); ++i) EXPECT_LT(list[i - 1].start, list[i].start);
}

TEST(UpcomingOccasionsTest, TheDayAfterTashreeqListsNextYearFromNewYear) {
    for (int offset : {0, -1, 2}) {
        const QDate after = gregorianForHijri(1446, 12, 14, offset);
        const QList<OccasionDate> list = upcomingOccasions(after, offset);
        ASSERT_EQ(list.size(), 8);
        for (qsizetype i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i].occasion, allValues<HijriOccasion>()[std::size_t(i)]);
            EXPECT_EQ(list[i].year, 1447);
        }
        EXPECT_EQ(list[0].start, gregorianForHijri(1447, 1, 1, offset));
    }
}

TEST(UpcomingOccasionsTest, NeverMoreThanEightAndRunningOccasionsStay) {
    const QDate newYear = gregorianForHijri(1447, 1, 1, 0);
    const QList<OccasionDate> list = upcomingOccasions(newYear, 0);
    ASSERT_EQ(list.size(), 8);
    EXPECT_EQ(list[0], (OccasionDate{HijriOccasion::newYear, newYear, 1447}));
    // The 25th of Ramadan: the last ten days began on the 21st and are still running.
    const QDate ramadan25 = gregorianForHijri(1446, 9, 25, 0);
    const QList<OccasionDate> during = upcomingOccasions(ramadan25, 0);
    ASSERT_FALSE(during.isEmpty());
    EXPECT_EQ(during[0].occasion, HijriOccasion::lastTen);
    EXPECT_EQ(during[0].start, ramadan25.addDays(-4));
    EXPECT_EQ(during.size(), 8);
}

}  // namespace
}  // namespace norvex
