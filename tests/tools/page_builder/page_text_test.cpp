/*
 * Checks how a verse's display text is cut into numbered pieces and how verses are gathered into
 * pages. The first test gives strings straight to pageVerse; the second fills a temporary content
 * database with one verse per page and reads it through readPageText. In both, input that does not
 * fit must raise FormatError instead of yielding a partial result.
 */
#include "page_builder/page_text.h"

#include "core/db/content/content_schema.h"
#include "core/db/sql/row_ops.h"
#include "core/errors/errors.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace norvex::page_builder {
namespace {

TEST(PageVerseText, SplitsLikeTheDisplayWordsAndChecksTheMarker) {
    struct Case {
        const char* display;
        qint64 number;
        QList<int> words;  // word number of each piece; 0 for the hizb-quarter sign
        bool valid;
    };
    // The verse number in Arabic-Indic digits must close the text and equal the number passed in;
    // it becomes the marker, not a piece. The hizb-quarter sign takes 0 and uses up no word
    // number, so the words after it still start at 1. A no-break space parts words like a plain
    // one. Refused are a missing marker, a 4 where 3 is expected, and a marker with no word before
    // it.
    const Case cases[] = {
        {"\u0643\u0644\u0645\u0629 \u0623\u062e\u0631\u0649 \u0663", 3, {1, 2}, true},
        {"\u06de \u0643\u0644\u0645\u0629 \u0623\u062e\u0631\u0649 \u0665", 5, {0, 1, 2}, true},
        {"\u0643\u0644\u0645\u0629\u00a0\u0623\u062e\u0631\u0649 \u0661\u0662", 12, {1, 2}, true},
        // No marker: the last word would be taken for it.
        {"\u0643\u0644\u0645\u0629 \u0623\u062e\u0631\u0649", 3, {}, false},
        {"\u0643\u0644\u0645\u0629 \u0664", 3, {}, false},
        {"\u0663", 3, {}, false},
        {"\u06de \u0663", 3, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display);
        const QString display = QString::fromUtf8(c.display);
        if (!c.valid) {
            EXPECT_THROW(pageVerse(2, c.number, 5, display), FormatError);
            continue;
        }
        const PageVerse verse = pageVerse(2, c.number, 5, display);
        QList<int> words;
        for (const VersePiece& p : verse.pieces) words.append(p.word);
        EXPECT_EQ(words, c.words);
        EXPECT_EQ(verse.marker, arabicIndicDigits(c.number));
    }
}

// A content database holding the given (surah, number, page) verses.
class PageTextDatabase : public ::testing::Test {
protected:
    // Each call uses the same file name inside the temporary directory. The test below lets every
    // connection go out of scope before it asks for the next.
    std::unique_ptr<sql::SqliteConnection> databaseWith(const QList<std::tuple<qint64, qint64, qint64>>& verses) {
        auto db = createContentDatabaseFile(dir_.filePath(QStringLiteral("content.db")));
        QList<AyahRow> rows;
        for (const auto& [surah, number, page] : verses) {
            AyahRow row;
            // The row is not in the list yet, so ids run 1, 2, 3 in the order of the verses.
            row.id = rows.size() + 1;
            row.surah = surah;
            row.number = number;
            row.page = page;
            // One word and the matching marker make a well-formed verse, so a failure in the test
            // comes from the page numbers and not from the text.
            row.displayText = QStringLiteral("\u0643\u0644\u0645\u0629 ") + arabicIndicDigits(number);
            row.verseText = row.textSearch = row.displayText;
            rows.append(row);
        }
        sql::insertRows(*db, rows);
        return db;
    }
    // Lives as long as the fixture, while the connections are locals of the test body, so they are
    // closed before the directory is removed.
    QTemporaryDir dir_;
};

TEST_F(PageTextDatabase, InconsistentPagesFailTheBuildClearly) {
    QList<std::tuple<qint64, qint64, qint64>> all;
    // One verse per page with at most 100 verses per surah: page 11 holds 1:11, and page 101 holds
    // 2:1.
    for (int p = 1; p <= kPageCount; ++p) all.append({1 + (p - 1) / 100, 1 + (p - 1) % 100, p});
    {
        auto db = databaseWith(all);
        const PageText text = readPageText(*db);
        EXPECT_EQ(text.pages.size(), kPageCount);
        EXPECT_EQ(text.pages[0].first().surah, 1);
        EXPECT_FALSE(text.basmala.isEmpty());
    }
    struct Case {
        const char* what;
        std::function<void(QList<std::tuple<qint64, qint64, qint64>>&)> change;
        const char* message;
    };
    // Index 10 is verse 1:11, the only one on page 11. Moved to page 10 it leaves page 11 empty;
    // with page 0 it belongs to no page, and the message must name the verse instead.
    const Case cases[] = {
        {"a page without verses", [](auto& v) { std::get<2>(v[10]) = 10; }, "page 11 has no verses"},
        {"a verse without a page", [](auto& v) { std::get<2>(v[10]) = 0; }, "verse 1:11 has no page"},
        {"a verse past the last page",
         [](auto& v) {
             v.append({7, 1, 605});
         },
         "verse 7:1 has no page"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case alters its own copy, so the faults do not add up.
        QList<std::tuple<qint64, qint64, qint64>> verses = all;
        c.change(verses);
        auto db = databaseWith(verses);
        // Caught by hand because the message is checked as well as the type. The failure line is
        // reached only when readPageText returns normally.
        try {
            readPageText(*db);
            ADD_FAILURE() << "accepted";
        } catch (const FormatError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << e.what();
        }
    }
}

}  // namespace
}  // namespace norvex::page_builder
