/*
 * Pins down the exact data a problem report carries: the JSON body byte for byte, the device
 * details attached to it, and the text form of its times. The cases are tables of input and
 * expected output, with a trace naming the case that failed. Time texts are checked in both
 * directions, so what is written must parse back to the same instant.
 */
#include "features/settings/services/problem_report.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

TEST(ProblemReport, TheBodyKeepsItsKeyOrderTrimsAndLeavesOutBlankContacts) {
    const ReportDevice device = ReportDevice::of(QStringLiteral("1.0.3 (67)"), QStringLiteral("Debian GNU/Linux 12"));
    struct Case {
        const char* name;
        ProblemReport report;
        QByteArray body;
    };
    // Bodies are compared as bytes, so key order and spacing count. A blank phone or e-mail drops
    // its key, while a missing version stays as an empty "app_version".
    const Case cases[] = {
        {"everything given, trimmed",
         {ReportType::suggestion, QStringLiteral("  The page turns twice \n"), QStringLiteral(" +20 100 "),
          QStringLiteral("\ta@b.co "), device},
         R"j({"type":"suggestion","description":"The page turns twice","phone":"+20 100","email":"a@b.co",)j"
         R"j("app_version":"1.0.3 (67)","platform":"linux","os_version":"Debian GNU/Linux 12"})j"},
        {"blank phone and e-mail (Unicode spaces too) are left out",
         {ReportType::bug, QStringLiteral("Frozen"), QStringLiteral("   "), QString::fromUtf16(u"\u00a0\u2003"),
          device},
         R"j({"type":"bug","description":"Frozen","app_version":"1.0.3 (67)","platform":"linux",)j"
         R"j("os_version":"Debian GNU/Linux 12"})j"},
        {"no version yet, Arabic text in UTF-8",
         {ReportType::other,
          QStringLiteral("الصفحة لا تفتح"),
          {},
          {},
          ReportDevice::of(QString(), QStringLiteral("Windows 11"))},
         QStringLiteral(R"j({"type":"other","description":"الصفحة لا تفتح","app_version":"","platform":"linux",)j"
                        R"j("os_version":"Windows 11"})j")
             .toUtf8()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.report.toJson(), c.body);
    }
}

TEST(ProblemReport, TheDeviceNamesThisPlatformAndCutsTheSystemTextAt64CodePoints) {
    const QString hundred = QString(100, u'x');
    EXPECT_EQ(ReportDevice::of({}, hundred).osVersion, QString(64, u'x'));
    EXPECT_EQ(ReportDevice::of({}, QStringLiteral("Debian")).osVersion, QStringLiteral("Debian"));
    // 63 letters and then a character outside the basic plane: both halves stay.
    const QString face = QString::fromUcs4(U"\U0001F600");
    // This holds 65 code points in 67 UTF-16 units. The first 64 code points take 65 units, so a
    // cut at 64 units would split the first face in half.
    const QString astral = QString(63, u'a') + face + face;
    EXPECT_EQ(ReportDevice::of({}, astral).osVersion, QString(63, u'a') + face);
    EXPECT_EQ(ReportDevice::current(QStringLiteral("1.0")).platform, QStringLiteral("linux"));
    EXPECT_EQ(ReportDevice::current(QStringLiteral("1.0")).appVersion, QStringLiteral("1.0"));
}

TEST(ProblemReport, TimeTextsCarryMicrosecondsOnlyWhenThereAreAnyAndReadBackUnchanged) {
    using namespace std::chrono;
    // The base is 09:05:07.042. Taking 7042 ms off gives 09:05:00 exactly, and taking 42 ms off
    // gives a whole second.
    const ReportTime base = reportTimeOf(QDateTime(QDate(2026, 3, 1), QTime(9, 5, 7, 42)));
    struct Case {
        ReportTime at;
        QString text;
    };
    // Milliseconds are written even when zero, as ".000"; 15 extra microseconds lengthen the
    // fraction to six digits, ".042015".
    const Case cases[] = {
        {base, QStringLiteral("2026-03-01T09:05:07.042")},
        {base + microseconds(15), QStringLiteral("2026-03-01T09:05:07.042015")},
        {base - milliseconds(42), QStringLiteral("2026-03-01T09:05:07.000")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(reportTimeText(c.at), c.text);
        EXPECT_EQ(parseReportTime(c.text), c.at);
    }
    // Other ISO 8601 forms read too; what is not a date-time does not.
    EXPECT_EQ(parseReportTime(QStringLiteral("2026-03-01T09:05")), base - milliseconds(7042));
    // Digits beyond microseconds are cut, not rounded: .0420159 reads as 42015 microseconds, where
    // rounding would give 42016.
    EXPECT_EQ(parseReportTime(QStringLiteral("2026-03-01T09:05:07.0420159")), base + microseconds(15));
    EXPECT_EQ(parseReportTime(QStringLiteral("1970-01-01T00:00:01Z")), ReportTime(seconds(1)));
    // The offset is subtracted: 03:00:01 at +03:00 is 00:00:01 UTC, one second after the epoch,
    // the same instant as the "Z" form above.
    EXPECT_EQ(parseReportTime(QStringLiteral("1970-01-01T03:00:01+03:00")), ReportTime(seconds(1)));
    // Impossible dates and hours fail instead of rolling over, and a date without a time is
    // refused too.
    for (const char* bad : {"", "yesterday", "2026-02-30T10:00:00", "2026-03-01T25:00:00", "2026-03-01"})
        EXPECT_FALSE(parseReportTime(QString::fromLatin1(bad))) << bad;
}

}  // namespace
}  // namespace norvex
