/*
 * Checks the text made from selected verses and the two steps that lead to it. selectedVersesIn
 * turns the two ends of a drag into verse keys, rowsOfVerses fetches the rows for those keys, and
 * formatVersesText joins the rows into runs with a reference under each. Pages may still be
 * loading, so the first two steps must cope with pages that have no rows yet.
 */
#include "features/mushaf/domain/verse_text_format.h"
#include "features/mushaf/domain/verse_selection.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

// Made-up words: the format only moves text around, so no real verse is needed.
AyahRow row(qint64 surah, qint64 number, QString text, qint64 basmalaPrefix = 0) {
    AyahRow r;
    r.surah = surah;
    r.number = number;
    r.verseText = std::move(text);
    // The number of characters at the front of the text that belong to the basmala; 0 means none.
    r.basmalaPrefix = basmalaPrefix;
    return r;
}

// The id is part of both names, so a reference shows which surah was looked up.
QList<SurahRow> surahsVerseTextFormat() {
    QList<SurahRow> list;
    for (qint64 id = 1; id <= 3; ++id) {
        SurahRow s;
        s.id = id;
        s.nameAr = QStringLiteral("الاسم%1").arg(id);
        s.nameEn = QStringLiteral("Name%1").arg(id);
        list.append(s);
    }
    return list;
}

TEST(VerseTextFormat, RunsReferencesDigitsAndBasmala) {
    // "تمهيد " (6 characters) stands for the basmala prefix of a verse 1.
    const QString opening = QStringLiteral("تمهيد نص");
    struct Case {
        const char* name;
        QList<AyahRow> rows;
        bool arabic;
        bool surahsLoaded;
        QString expected;
    };
    // Each verse is trimmed and followed by its number; a change of surah closes the run with its
    // reference and opens a new one after a blank line. The prefix is cut only from verse 1, and
    // only when it is shorter than the text: 6 of the 8 characters of opening leave the last word,
    // while 8 or 99 would leave nothing, so the text stays whole. With no surah list the name is
    // empty, which explains the two blanks in "[Surah  5]".
    const Case cases[] = {
        {"same surah run",
         {row(2, 5, QStringLiteral(" أ ب ")), row(2, 6, QStringLiteral("ج")), row(2, 7, QStringLiteral("د"))},
         false,
         true,
         QStringLiteral("أ ب ﴿5﴾ ج ﴿6﴾ د ﴿7﴾\n[Surah Name2 5–7]")},
        {"one verse", {row(2, 5, QStringLiteral("أ"))}, false, true, QStringLiteral("أ ﴿5﴾\n[Surah Name2 5]")},
        {"across two surahs",
         {row(2, 39, QStringLiteral("أ")), row(2, 40, QStringLiteral("ب")), row(3, 1, QStringLiteral("ج"))},
         false,
         true,
         QStringLiteral("أ ﴿39﴾ ب ﴿40﴾\n[Surah Name2 39–40]\n\nج ﴿1﴾\n[Surah Name3 1]")},
        {"arabic digits and label",
         {row(2, 12, QStringLiteral("أ")), row(2, 13, QStringLiteral("ب"))},
         true,
         true,
         QStringLiteral("أ ﴿١٢﴾ ب ﴿١٣﴾\n[سورة الاسم2 ١٢–١٣]")},
        {"verse 1 without its basmala",
         {row(3, 1, opening, 6)},
         false,
         true,
         QStringLiteral("نص ﴿1﴾\n[Surah Name3 1]")},
        {"verse 1 with prefix length 0 keeps its text",
         {row(3, 1, opening, 0)},
         false,
         true,
         QStringLiteral("تمهيد نص ﴿1﴾\n[Surah Name3 1]")},
        {"prefix as long as the text keeps it",
         {row(3, 1, opening, opening.size())},
         false,
         true,
         QStringLiteral("تمهيد نص ﴿1﴾\n[Surah Name3 1]")},
        {"prefix past the text keeps it",
         {row(3, 1, opening, 99)},
         false,
         true,
         QStringLiteral("تمهيد نص ﴿1﴾\n[Surah Name3 1]")},
        {"prefix on a later verse is ignored",
         {row(3, 2, opening, 6)},
         false,
         true,
         QStringLiteral("تمهيد نص ﴿2﴾\n[Surah Name3 2]")},
        {"surah list loading", {row(2, 5, QStringLiteral("أ"))}, false, false, QStringLiteral("أ ﴿5﴾\n[Surah  5]")},
        {"no rows", {}, false, true, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // nullopt stands for a list still loading, which is not the same as an empty list.
        const auto list = c.surahsLoaded ? std::optional(surahsVerseTextFormat()) : std::nullopt;
        EXPECT_EQ(formatVersesText(c.rows, c.arabic, list), c.expected);
    }
}

TEST(VerseTextFormat, SelectionOverPages) {
    const PageRows page2{{row(2, 1, QStringLiteral("a")), row(2, 2, QStringLiteral("b"))}};
    const PageRows page3{{row(2, 3, QStringLiteral("c")), row(3, 1, QStringLiteral("d"))}};
    // Verse 3:1 runs over the break between pages 3 and 4.
    const PageRows page4{{row(3, 1, QStringLiteral("d")), row(3, 2, QStringLiteral("e"))}};
    // PageRows is an optional, so a default one holds no rows at all, unlike a loaded page that is
    // empty.
    const PageRows notLoaded;
    struct Case {
        const char* name;
        QList<PageRows> pages;
        VerseKey start, end;
        QList<VerseKey> expected;
    };
    // The verses are taken in page order, so a backward drag gives the same list as a forward one.
    // If either end is not found on the loaded pages, the result is the start alone: in the fourth
    // case 3:1 is missing, and 2:2 is left out although page2 holds it. Even a start of 9:9 that
    // is on no page is returned.
    const Case cases[] = {
        {"forward", {page2, page3}, {2, 2}, {3, 1}, {{2, 2}, {2, 3}, {3, 1}}},
        {"backward drag", {page2, page3}, {3, 1}, {2, 2}, {{2, 2}, {2, 3}, {3, 1}}},
        {"one verse", {page2}, {2, 1}, {2, 1}, {{2, 1}}},
        {"a page not loaded", {page2, notLoaded}, {2, 1}, {3, 1}, {{2, 1}}},
        {"end not on the pages", {page2}, {2, 1}, {9, 9}, {{2, 1}}},
        {"start not on the pages", {page2}, {9, 9}, {2, 1}, {{9, 9}}},
        {"a verse over a page break counts once", {page3, page4}, {2, 3}, {3, 2}, {{2, 3}, {3, 1}, {3, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(selectedVersesIn(c.pages, c.start, c.end), c.expected);
    }
}

TEST(VerseTextFormat, RowsOfTheSelection) {
    const PageRows page2{{row(2, 1, QStringLiteral("a")), row(2, 2, QStringLiteral("b"))}};
    const PageRows page3{{row(2, 3, QStringLiteral("c")), row(3, 1, QStringLiteral("d"))}};
    const PageRows page4{{row(3, 1, QStringLiteral("d")), row(3, 2, QStringLiteral("e"))}};
    // The text is enough to tell the rows apart, as each verse here has its own letter.
    auto texts = [](const QList<AyahRow>& rows) {
        QStringList out;
        for (const AyahRow& r : rows) out.append(r.verseText);
        return out;
    };
    // In the selection's order; a page whose rows are not loaded leaves its verses out; a verse
    // listed on two pages is taken once.
    EXPECT_EQ(texts(rowsOfVerses({page2, page3}, {{2, 2}, {2, 3}, {3, 1}})), QStringList({"b", "c", "d"}));
    // Verse 2:3 was asked for but its page has no rows, so the result is shorter than the list of
    // keys; the two cannot be paired by position.
    EXPECT_EQ(texts(rowsOfVerses({page2, std::nullopt}, {{2, 2}, {2, 3}})), QStringList({"b"}));
    EXPECT_EQ(texts(rowsOfVerses({page3, page4}, {{3, 1}, {3, 2}})), QStringList({"d", "e"}));
}

}  // namespace
}  // namespace norvex
