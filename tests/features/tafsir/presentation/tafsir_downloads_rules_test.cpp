/*
 * Checks the rules behind the downloads list as plain functions, without a window, a server or a
 * container. Small hand-made rows go through the visibility test, the layout, the pending
 * selection and the text builders, and the results are compared with complete expected values.
 * Most checks are tables whose case name is put into the failure trace. Texts are compared in
 * English and Arabic, so digits and decimal marks are covered along with the words.
 */
#include "features/tafsir/presentation/tafsir_downloads/tafsir_downloads_rules.h"

#include "core/ui/kit/confirm_delete_download.h"
#include "features/tafsir/presentation/tafsir_downloads/tafsir_downloads_actions.h"
#include "l10n/app_localizations.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

using namespace Qt::Literals::StringLiterals;
using G = TafsirDownloadGroup;
using E = TafsirListEntry;

const AppLocalizations& texts(bool arabic) {
    return lookupAppLocalizations(arabic ? AppLocale::ar : AppLocale::en);
}

// A row counts as dated when a year is passed, since byCentury follows year.has_value(). The size
// of 1'000'000 bytes is what later reads as "1.0 MB", and the author stays unset until a test
// gives one.
TafsirDownloadItem row(const QString& id, G group, std::optional<int> year = std::nullopt,
                       PackProgress progress = PackProgress::idle()) {
    return TafsirDownloadItem{.id = id,
                              .group = group,
                              .title = u"title "_s + id,
                              .deathYear = year,
                              .size = 1'000'000,
                              .byCentury = year.has_value(),
                              .progress = std::move(progress)};
}

// Keeps the order of the input, so the expected lists check the order of the rows as well as their
// choice.
QStringList visibleIds(const QList<TafsirDownloadItem>& items, const TafsirListQuery& query) {
    QStringList ids;
    for (const TafsirDownloadItem& item : items)
        if (tafsirRowVisible(item, query)) ids << item.id;
    return ids;
}

// Alpha is idle and beta installed, and both have "pack" in the title. The busy and failed rows
// keep the titles "title busy" and "title failed" and have no author, so a search for "pack"
// leaves them out.
TEST(TafsirDownloadsSectionRules, SearchChipsAndTheListsOwnTestChooseTheRows) {
    TafsirDownloadItem alpha = row(u"alpha"_s, G::tafsir);
    alpha.title = u"Alpha pack"_s;
    alpha.author = u"Writer of things"_s;
    TafsirDownloadItem beta = row(u"beta"_s, G::tafsir, std::nullopt, PackProgress::installed());
    beta.title = u"Beta pack"_s;
    const QList<TafsirDownloadItem> items{
        alpha, beta, row(u"busy"_s, G::sciences, std::nullopt, PackProgress::downloading(1, 9)),
        row(u"failed"_s, G::translations, std::nullopt, PackProgress::failed(u"x"_s))};
    const TafsirRowTest installedOnly = [](const TafsirDownloadItem& i) {
        return i.progress.phase == PackPhase::installed;
    };
    struct Case {
        const char* name;
        TafsirListQuery query;
        QStringList ids;
    };
    using F = TafsirLibraryFilter;
    // A query that doesn't set library is in plain mode. In "capitals count" the search equals
    // alpha's id but not the case of "Alpha pack", so the empty result also shows that ids are not
    // searched. In the last case the search leaves alpha and beta, and the row test then drops
    // alpha because it is idle.
    const QList<Case> cases{
        {"blanks are no search",
         {.library = true, .search = u"   "_s},
         {u"alpha"_s, u"beta"_s, u"busy"_s, u"failed"_s}},
        {"the author alone matches", {.library = true, .search = u"Writer"_s}, {u"alpha"_s}},
        {"the search is trimmed", {.library = true, .search = u"  Beta "_s}, {u"beta"_s}},
        {"capitals count", {.library = true, .search = u"alpha"_s}, {}},
        {"on device", {.library = true, .filter = F::onDevice}, {u"beta"_s}},
        {"available keeps busy and failed rows",
         {.library = true, .filter = F::available},
         {u"alpha"_s, u"busy"_s, u"failed"_s}},
        {"search and chip together", {.library = true, .search = u"pack"_s, .filter = F::available}, {u"alpha"_s}},
        {"plain mode ignores search and chip",
         {.search = u"zzz"_s, .filter = F::onDevice},
         {u"alpha"_s, u"beta"_s, u"busy"_s, u"failed"_s}},
        {"plain mode's own test", {.test = installedOnly}, {u"beta"_s}},
        {"the test after the search", {.library = true, .search = u"pack"_s, .test = installedOnly}, {u"beta"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(visibleIds(items, c.query), c.ids);
    }
}

// The layout turns a flat list of rows into the sequence of headers and rows to draw. Whole
// sequences are compared, so an extra, missing or misplaced header fails the case.
TEST(TafsirDownloadsSectionRules, GroupsCarryDownloadAllAndDatedRowsTheirCenturies) {
    const auto group = [](G g, bool all) { return E{.kind = E::Kind::group, .group = g, .downloadAll = all}; };
    const auto century = [](int n) { return E{.kind = E::Kind::century, .group = G::tafsir, .century = n}; };
    // The row number is the position in the whole input list, not within the group: the one
    // sciences row of the first case is at(5).
    const auto at = [](qsizetype i, G g = G::tafsir) { return E{.kind = E::Kind::row, .group = g, .row = i}; };
    struct Case {
        const char* name;
        QList<TafsirDownloadItem> rows;
        QList<E> entries;
    };
    const PackProgress installed = PackProgress::installed();
    const PackProgress busy = PackProgress::downloading(1, 2);
    // A century begins at its year 1: 741 and 745 fall in the 8th and share one header, while 801
    // opens the 9th. The undated "book" after it follows directly, with no header to end the
    // century. In the last case the tafsir group is installed or busy throughout and loses its
    // Download all, while a failed translation is enough to keep one.
    const QList<Case> cases{
        {"shared and changing centuries; undated rows get none",
         {row(u"u"_s, G::tafsir), row(u"741"_s, G::tafsir, 741), row(u"745"_s, G::tafsir, 745),
          row(u"801"_s, G::tafsir, 801), row(u"book"_s, G::tafsir), row(u"s"_s, G::sciences)},
         {group(G::tafsir, true), at(0), century(8), at(1), at(2), century(9), at(3), at(4), group(G::sciences, true),
          at(5, G::sciences)}},
        {"a single dated row has no header",
         {row(u"741"_s, G::tafsir, 741), row(u"u"_s, G::tafsir)},
         {group(G::tafsir, true), at(0), at(1)}},
        {"century boundaries: 100 is the 1st, 101 the 2nd, 1250 the 13th",
         {row(u"100"_s, G::tafsir, 100), row(u"101"_s, G::tafsir, 101), row(u"1250"_s, G::tafsir, 1250)},
         {group(G::tafsir, true), century(1), at(0), century(2), at(1), century(13), at(2)}},
        {"no idle or failed row: no Download all; empty groups are left out",
         {row(u"a"_s, G::tafsir, 150, installed), row(u"b"_s, G::tafsir, 160, busy),
          row(u"t"_s, G::translations, std::nullopt, PackProgress::failed(u"x"_s))},
         {group(G::tafsir, false), century(2), at(0), at(1), group(G::translations, true), at(2, G::translations)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tafsirListLayout(c.rows), c.entries);
    }
    // Of the three sciences rows the installed one is skipped, while the idle and the failed one
    // stay in list order; the idle tafsir row is pending too but belongs to another group.
    const QList<TafsirDownloadItem> mixed{row(u"i"_s, G::sciences, std::nullopt, installed), row(u"a"_s, G::sciences),
                                          row(u"f"_s, G::sciences, std::nullopt, PackProgress::failed(u"x"_s)),
                                          row(u"t"_s, G::tafsir)};
    QStringList pending;
    for (const TafsirDownloadItem& item : tafsirPendingRows(mixed, G::sciences)) pending << item.id;
    EXPECT_EQ(pending, (QStringList{u"a"_s, u"f"_s}));
}

TEST(TafsirDownloadsSectionRules, StatusLinesInBothLanguages) {
    TafsirDownloadItem item = row(u"p"_s, G::tafsir);
    item.size = 2'150'400;
    // The failure carries a reason per language, and the status line has to pick the one that
    // matches its texts.
    PackProgress failedArabic = PackProgress::failed(u"no route"_s, u"لا طريق"_s);
    struct Case {
        const char* name;
        PackProgress progress;
        std::optional<qint64> verses;
        QString en, ar;
    };
    // Megabytes are decimal: 2'150'400 bytes are 2.1504 million and round to 2.2. Percentages
    // round halves up, so 1 of 8 is 12.5 and reads 13; a total of 0 gives 0, and 900 of 300 stops
    // at 100. Coverage is measured against 6236 verses: 4492 give 72.03 and read 72.0, 5437 give
    // 87.19 and read 87.2. Three verses still show as 0.0, and a row without a verse count has no
    // coverage part.
    const QList<Case> cases{
        {"installed", PackProgress::installed(), std::nullopt, u"On device · 2.2 MB"_s, u"على الجهاز · ٢٫٢ ميجا"_s},
        {"idle", PackProgress::idle(), std::nullopt, u"Available · 2.2 MB"_s, u"متاح · ٢٫٢ ميجا"_s},
        {"downloading a third", PackProgress::downloading(1, 3), std::nullopt, u"Downloading: 33%"_s, u"يُنزَّل: ٣٣٪"_s},
        {"downloading, halves up", PackProgress::downloading(1, 8), std::nullopt, u"Downloading: 13%"_s,
         u"يُنزَّل: ١٣٪"_s},
        {"no total yet", PackProgress::downloading(50, 0), std::nullopt, u"Downloading: 0%"_s, u"يُنزَّل: ٠٪"_s},
        {"more than the total", PackProgress::downloading(900, 300), std::nullopt, u"Downloading: 100%"_s,
         u"يُنزَّل: ١٠٠٪"_s},
        {"verifying", PackProgress::verifying(), std::nullopt, u"Preparing the pages…"_s, u"جارٍ تجهيز الصفحات…"_s},
        {"installing", PackProgress::installing(), std::nullopt, u"Preparing the pages…"_s, u"جارٍ تجهيز الصفحات…"_s},
        {"failed", failedArabic, std::nullopt, u"Download failed: no route"_s, u"تعذّر التحميل: لا طريق"_s},
        {"coverage below the whole", PackProgress::idle(), 4492, u"Available · 2.2 MB · Coverage 72.0%"_s,
         u"متاح · ٢٫٢ ميجا · التغطية ٧٢٫٠٪"_s},
        {"coverage rounded in integers", PackProgress::installed(), 5437, u"On device · 2.2 MB · Coverage 87.2%"_s,
         u"على الجهاز · ٢٫٢ ميجا · التغطية ٨٧٫٢٪"_s},
        {"a few verses", PackProgress::idle(), 3, u"Available · 2.2 MB · Coverage 0.0%"_s,
         u"متاح · ٢٫٢ ميجا · التغطية ٠٫٠٪"_s},
        {"the whole Quran", PackProgress::idle(), 6236, u"Available · 2.2 MB · The whole Quran"_s,
         u"متاح · ٢٫٢ ميجا · القرآن كاملًا"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One item serves the whole table, so both fields are overwritten in each round and
        // nothing carries over from the case before.
        item.progress = c.progress;
        item.coveredVerses = c.verses;
        EXPECT_EQ(tafsirStatusLine(texts(false), item), c.en);
        EXPECT_EQ(tafsirStatusLine(texts(true), item), c.ar);
    }
    // A failure that brought no reason says the download could not be completed.
    item.progress = PackProgress::failed(QString());
    // The last case left the count at 6236, which has to go before the failure text is looked at
    // alone.
    item.coveredVerses.reset();
    EXPECT_TRUE(tafsirStatusLine(texts(false), item).startsWith(u"Download failed: "_s));
    // The wording of the fallback is left open, but the line must be longer than its prefix, so an
    // empty reason can't end in a bare "Download failed: ".
    EXPECT_GT(tafsirStatusLine(texts(false), item).size(), QStringLiteral("Download failed: ").size());
}

TEST(TafsirDownloadsSectionRules, AuthorLinesSizesCenturiesAndTheDownloadAllQuestion) {
    TafsirDownloadItem item = row(u"p"_s, G::tafsir, 741);
    // A year of death without an author gives no line at all, not a lone date.
    EXPECT_EQ(tafsirAuthorLine(texts(false), item), std::nullopt);
    item.author = u"Author one"_s;
    EXPECT_EQ(tafsirAuthorLine(texts(false), item), u"Author one (d. 741 AH)"_s);
    EXPECT_EQ(tafsirAuthorLine(texts(true), item), u"Author one (ت ٧٤١هـ)"_s);
    // Author and status are joined by the line separator U+2028, which breaks the line inside a
    // single text.
    EXPECT_EQ(tafsirRowSubtitle(texts(false), item), u"Author one (d. 741 AH)\u2028Available · 1.0 MB"_s);
    item.deathYear.reset();
    EXPECT_EQ(tafsirAuthorLine(texts(false), item), u"Author one"_s);

    struct Size {
        qint64 bytes;
        QString en, ar;
    };
    // From 10'000'000 bytes on the decimal is dropped. One byte less still has it and rounds up,
    // which is why "10.0 MB" and "10 MB" both occur.
    const Size sizes[] = {{10'000'000, u"10 MB"_s, u"١٠ ميجا"_s},
                          {9'999'999, u"10.0 MB"_s, u"١٠٫٠ ميجا"_s},
                          {18'075'648, u"18 MB"_s, u"١٨ ميجا"_s},
                          {2'150'400, u"2.2 MB"_s, u"٢٫٢ ميجا"_s}};
    for (const Size& s : sizes) {
        EXPECT_EQ(formatMegabytes(texts(false), s.bytes), s.en);
        EXPECT_EQ(formatMegabytes(texts(true), s.bytes), s.ar);
    }
    EXPECT_EQ(tafsirCenturyTitle(texts(false), hijriCentury(150)), u"Century 2 AH"_s);
    EXPECT_EQ(tafsirCenturyTitle(texts(true), hijriCentury(1250)), u"القرن ١٣ الهجري"_s);
    EXPECT_EQ(downloadAllTitle(texts(false), 2), u"Download 2 books?"_s);
    EXPECT_EQ(downloadAllTitle(texts(true), 12), u"تنزيل ١٢ من الكتب؟"_s);
    EXPECT_EQ(downloadAllMessage(texts(false), 19'341'312),
              u"Total size: 19 MB. It downloads in the background, and you can stop it at any time."_s);
    EXPECT_EQ(downloadAllMessage(texts(true), 2'150'400),
              u"الحجم الإجمالي: ٢٫٢ ميجا. يُنزَّل في الخلفية، ويمكنك إيقافه في أي وقت."_s);
    // Fractions of the bar stay inside 0..1; verifying runs without a value.
    EXPECT_EQ(tafsirBarFraction(PackProgress::downloading(5, 0)), 0.0);
    // A negative count is held at 0 and 50 of 10 at 1.
    EXPECT_EQ(tafsirBarFraction(PackProgress::downloading(-5, 10)), 0.0);
    EXPECT_EQ(tafsirBarFraction(PackProgress::downloading(50, 10)), 1.0);
    // No value is different from 0.0 here: the bar is still wanted but has no position to show.
    EXPECT_EQ(tafsirBarFraction(PackProgress::verifying()), std::nullopt);
    // Sizes past 32 bits.
    EXPECT_EQ(tafsirDownloadPercent(3'000'000'000'000LL, 6'000'000'000'000LL), 50);
}

}  // namespace
}  // namespace norvex
