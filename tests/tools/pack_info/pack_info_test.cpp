// Runs norvex_pack_info as its own program over packs written here, as a maintainer runs it on a
// downloaded file: what it prints is what the program's readers make of the pack.

#include "fixtures/texts/text_pack_builder.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include "norvex_test_paths.h"
#include "support/tool_run.h"

namespace norvex {
namespace {

using testing::BookEntryRow;
using testing::BookLinkRow;
using testing::bookPack;
using testing::BookPackRows;
using testing::BookSourceRow;
using testing::PackFileBuilder;
using testing::tafsirIndex;
using testing::tafsirPack;
using testing::TafsirVerseRow;

using testing::ToolRun;

// Keeps the exit status, the printed lines and the error lines apart, so a test can demand that
// one of the two outputs stays empty.
ToolRun runPackInfo(const QStringList& arguments) {
    return testing::runTool(QStringLiteral(NORVEX_PACK_INFO_EXECUTABLE), arguments, 60'000);
}

// GoogleTest makes a new object for each test, so each test has its own folder, which goes away
// with it.
class PackInfoTool : public ::testing::Test {
protected:
    // Packs of one test share a single path, so the tool has to run on a pack before the next one
    // is written.
    QString write(const PackFileBuilder& builder) {
        builder.write(path);
        return path;
    }

    // Must stay declared before the path: members are initialised in the order of declaration, and
    // the path is built from this folder.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("book.db"));
};

TEST_F(PackInfoTool, ACommentaryPackPrintsItsIndexAndTheVerseAsked) {
    // The index is a list of key and value pairs. The two added here come out in the header as
    // rtl=1 and source=source-one.
    auto index = tafsirIndex(QStringLiteral("title-one"));
    index.append({QStringLiteral("direction"), QStringLiteral("rtl")});
    index.append({QStringLiteral("source"), QStringLiteral("source-one")});
    const QString file =
        write(tafsirPack(index, {TafsirVerseRow{.surah = 1, .ayah = 1, .text = QStringLiteral("entry one")},
                                 TafsirVerseRow{.surah = 2, .ayah = 255, .text = QStringLiteral("entry two")}}));
    const QString header = QStringLiteral("tafsir_text title=title-one verses=2 rtl=1 html=0 source=source-one");

    struct Case {
        const char* name;
        QStringList verse;
        QStringList lines;
    };
    // Asking for a verse the pack lacks is a normal answer and not an error: the tool prints
    // "none" after the header and still exits with 0.
    const QList<Case> cases{
        {"no verse", {}, {header}},
        {"a verse of the pack", {QStringLiteral("--verse"), QStringLiteral("2:255")}, {header, "entry two"}},
        {"a verse it lacks", {QStringLiteral("--verse"), QStringLiteral("2:256")}, {header, "none"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun run = runPackInfo(QStringList{QStringLiteral("--tafsir"), file} + c.verse);
        EXPECT_EQ(run.status, 0) << run.errors.join(u'\n').toStdString();
        EXPECT_EQ(run.lines, c.lines);
        EXPECT_TRUE(run.errors.isEmpty());
    }
}

TEST_F(PackInfoTool, ABookPackPrintsItsBooksAndTheEntriesOfAVerse) {
    BookPackRows rows;
    rows.index.append({QStringLiteral("status"), QStringLiteral("test-drafts")});
    // The kind that --kind filters by is the one given here, on the book. An entry has a kind of
    // its own, which is only printed: entry 11 is a "note" and is still found under tafsir.
    rows.sources = {BookSourceRow{.id = 1, .key = QStringLiteral("book-one"), .kind = QStringLiteral("tafsir")},
                    BookSourceRow{.id = 2, .key = QStringLiteral("book-two"), .kind = QStringLiteral("asbab")}};
    // Entries 10 and 12 set no kind and are printed as "passage", the default of the row.
    rows.entries = {BookEntryRow{.id = 10, .sourceId = 1, .seq = 1},
                    BookEntryRow{.id = 11, .sourceId = 1, .seq = 2, .kind = QStringLiteral("note")},
                    BookEntryRow{.id = 12, .sourceId = 2, .seq = 1}};
    // Entry 10 covers 2:1-3 from word 4 of 2:1; entry 11 only 2:3; entry 12 is of the other kind.
    rows.links = {BookLinkRow{.entryId = 10, .surah = 2, .ayahFrom = 1, .ayahTo = 3, .wordFrom = 4},
                  BookLinkRow{.entryId = 11, .surah = 2, .ayahFrom = 3, .ayahTo = 3},
                  BookLinkRow{.entryId = 12, .surah = 2, .ayahFrom = 1, .ayahTo = 3}};
    const QString file = write(bookPack(rows));
    const QStringList header{QStringLiteral("book sources=2 drafts=1 citations=1"), QStringLiteral("1 tafsir book-one"),
                             QStringLiteral("2 asbab book-two")};
    // Ends with the option that takes the verse, so the verse has to be the first thing a case
    // appends.
    const QStringList tafsirAt = {QStringLiteral("--kind"), QStringLiteral("tafsir"), QStringLiteral("--verse")};

    struct Case {
        const char* name;
        QStringList query;
        QStringList entries;
    };
    // At 2:3 both 10 (1-3) and 11 (3-3) match, while 12 covers the verse too but is left out by
    // its kind. At 2:1 word 3 lies before entry 10's first word, 4, and finds nothing; word 4
    // finds it. 2:4 lies past the end of each range.
    const QList<Case> cases{
        {"no verse", {}, {}},
        {"a range and a single verse", tafsirAt + QStringList{"2:3"}, {"10 passage 1-3", "11 note 3-3"}},
        {"a word before the range's first word", tafsirAt + QStringList{"2:1", "--word", "3"}, {}},
        {"the range's first word", tafsirAt + QStringList{"2:1", "--word", "4"}, {"10 passage 1-3"}},
        {"another kind of book", {"--kind", "asbab", "--verse", "2:2"}, {"12 passage 1-3"}},
        {"a verse no entry covers", tafsirAt + QStringList{"2:4"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun run = runPackInfo(QStringList{QStringLiteral("--book"), file} + c.query);
        EXPECT_EQ(run.status, 0) << run.errors.join(u'\n').toStdString();
        // The list of books comes first in each run, so a query without a match prints just these
        // three lines and still succeeds.
        EXPECT_EQ(run.lines, header + c.entries);
        EXPECT_TRUE(run.errors.isEmpty());
    }
}

TEST_F(PackInfoTool, ABrokenPackPrintsTheReadersMessageAndExitsWith2) {
    // Two packs that each hold one half: an index table with no books, and a verse table with no
    // index. The tables can stay empty, because the missing table alone is enough to be refused.
    PackFileBuilder indexOnly;
    indexOnly.sql(QStringLiteral("CREATE TABLE pack_index (key, value)"));
    PackFileBuilder verseOnly;
    verseOnly.sql(QStringLiteral("CREATE TABLE verse (surah, ayah, text, footnotes)"));
    auto ofBooks = tafsirIndex();
    // Changed by position, so this relies on the order in which tafsirIndex() lists its pairs: the
    // second has to be the one the format check looks at.
    ofBooks[1].second = QStringLiteral("book");

    struct Case {
        const char* name;
        QString option;
        PackFileBuilder file;
        QString message;
    };
    // The messages are compared word for word, so rewording one in a reader breaks this test. The
    // last case is a sound pack given to the wrong option.
    const QList<Case> cases{
        {"a book pack without books", QStringLiteral("--book"), indexOnly, QStringLiteral("Not a book pack: source")},
        {"a commentary pack of another kind", QStringLiteral("--tafsir"), tafsirPack(ofBooks),
         QStringLiteral("Unknown tafsir text pack format")},
        {"a commentary pack without an index", QStringLiteral("--tafsir"), verseOnly,
         QStringLiteral("Not a tafsir text pack")},
        {"a book pack read as a commentary pack", QStringLiteral("--tafsir"), bookPack({}),
         QStringLiteral("Not a tafsir text pack")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun run = runPackInfo({c.option, write(c.file)});
        EXPECT_EQ(run.status, 2);
        // A pack that is refused must leave no half-printed header in the normal output; the
        // message goes to the error output alone.
        EXPECT_TRUE(run.lines.isEmpty()) << run.lines.join(u'\n').toStdString();
        EXPECT_EQ(run.errors, QStringList{c.message});
    }
}

TEST_F(PackInfoTool, AMissingFileIsNotCreated) {
    // SQLite by default creates a file that is missing when it opens a database for writing. A
    // mistyped name must not leave an empty database behind.
    const QString missing = dir.filePath(QStringLiteral("missing.db"));
    for (const QString& option : {QStringLiteral("--book"), QStringLiteral("--tafsir")}) {
        SCOPED_TRACE(option.toStdString());
        const ToolRun run = runPackInfo({option, missing});
        EXPECT_EQ(run.status, 2);
        // Only one line of error is asked for; its wording is left open.
        EXPECT_EQ(run.errors.size(), 1);
        EXPECT_FALSE(QFile::exists(missing));
    }
}

}  // namespace
}  // namespace norvex
