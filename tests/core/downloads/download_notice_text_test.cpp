/*
 * Checks the sentence a batch of downloads is announced with, in English and Arabic. One test runs
 * a table of notices through noticeText, which quotes the titles when there are one or two and
 * gives a count when there are three. The other calls the plural messages directly, passing the
 * number and its already formatted digits, to reach counts the table leaves out.
 */
#include "core/downloads/download_notice_text.h"

#include "core/ui/number_formatter.h"
#include "l10n/app_localizations.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

struct TextCase {
    AppLocale language;
    bool failed;
    QStringList titles;
    // Counts events, not distinct titles, so it can exceed the titles' size. With two titles a
    // count of 3 is not shown at all; with three titles the text prints the count, as in 11.
    int count;
    QString expected;
};

TEST(NoticeText, TitlesAndCounts) {
    using L = AppLocale;
    // The Arabic rows for 10 and 11 stand on either side of a plural change: the noun differs
    // between them.
    const TextCase cases[] = {
        {L::en, false, {"Juz 30"}, 1, QStringLiteral("“Juz 30” finished downloading")},
        {L::en, true, {"Juz 30"}, 2, QStringLiteral("Couldn’t download “Juz 30”")},  // one pack failing twice
        {L::en, false, {"A", "B"}, 2, QStringLiteral("“A” and “B” finished downloading")},
        {L::en, true, {"A", "B"}, 3, QStringLiteral("Couldn’t download “A” and “B”")},
        {L::en, false, {"A", "B", "C"}, 3, QStringLiteral("3 items finished downloading")},
        {L::en, true, {"A", "B", "C"}, 11, QStringLiteral("Couldn’t download 11 items")},
        {L::ar, false, {"ورش"}, 1, QStringLiteral("اكتمل تنزيل «ورش»")},
        {L::ar, true, {"ورش"}, 2, QStringLiteral("تعذّر تنزيل «ورش»")},
        {L::ar, false, {"ورش", "قالون"}, 2, QStringLiteral("اكتمل تنزيل «ورش» و«قالون»")},
        {L::ar, true, {"ورش", "قالون"}, 2, QStringLiteral("تعذّر تنزيل «ورش» و«قالون»")},
        {L::ar, false, {"A", "B", "C"}, 3, QStringLiteral("اكتمل تنزيل ٣ عناصر")},
        {L::ar, true, {"A", "B", "C"}, 10, QStringLiteral("تعذّر تنزيل ١٠ عناصر")},
        {L::ar, false, {"A", "B", "C"}, 11, QStringLiteral("اكتمل تنزيل ١١ عنصرًا")},
        {L::ar, true, {"A", "B", "C"}, 11, QStringLiteral("تعذّر تنزيل ١١ عنصرًا")},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        const AppLocalizations& l10n = lookupAppLocalizations(c.language);
        // The retry stays empty because the wording does not depend on it.
        const DownloadNotice notice{.failed = c.failed, .count = c.count, .titles = c.titles, .retry = {}};
        EXPECT_EQ(noticeText(l10n, l10n.numbers(), notice), c.expected);
    }
}

TEST(NoticeText, PluralFormsOfBothLanguages) {
    const AppLocalizations& en = lookupAppLocalizations(AppLocale::en);
    const AppLocalizations& ar = lookupAppLocalizations(AppLocale::ar);
    EXPECT_EQ(en.downloadsFinished(1, "1"), QStringLiteral("1 item finished downloading"));
    EXPECT_EQ(en.downloadsFailed(1, "1"), QStringLiteral("Couldn’t download 1 item"));
    EXPECT_EQ(en.downloadsFinished(2, "2"), QStringLiteral("2 items finished downloading"));
    EXPECT_EQ(ar.downloadsFinished(2, "٢"), QStringLiteral("اكتمل تنزيل عنصرين"));
    EXPECT_EQ(ar.downloadsFailed(2, "٢"), QStringLiteral("تعذّر تنزيل عنصرين"));
    // Forms that are not given fall back to the other form.
    EXPECT_EQ(ar.downloadsFinished(1, "١"), QStringLiteral("اكتمل تنزيل ١ عنصرًا"));
    // 100 leaves a remainder of 0 modulo 100, outside the Arabic ranges for few (3 to 10) and many
    // (11 to 99), so it takes the other form.
    EXPECT_EQ(ar.downloadsFailed(100, "١٠٠"), QStringLiteral("تعذّر تنزيل ١٠٠ عنصرًا"));
}

}  // namespace
}  // namespace norvex
