/*
 * Checks how BookPack opens a pack database and reads books, entries and headings from it. A test
 * describes the pack as rows, the builder writes them to a temporary file, and the real
 * BookPack::open reads that file back, with futures awaited in place. Some rows are broken on
 * purpose, either through the row values or through extra SQL added after them. Most expectations
 * compare entry ids, so a wrong order or a repeated entry fails as well as a missing one.
 */
#include "features/books/data/book_pack.h"

#include "core/errors/errors.h"
#include "fixtures/texts/text_pack_builder.h"
#include "support/await_future.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace norvex {
namespace {

using testing::awaitFuture;
using testing::BookEntryRow;
using testing::BookLinkRow;
using testing::bookPack;
using testing::BookPackRows;
using testing::BookSourceRow;
using testing::PackFileBuilder;

// openPack writes to the same path each time, so the tests read from a pack only until the next
// openPack call.
class BookPackTest : public ::testing::Test {
protected:
    std::shared_ptr<BookPack> openPack(const BookPackRows& rows) {
        bookPack(rows).write(path);
        return awaitFuture(BookPack::open(path));
    }
    // Keeps the order in which entriesFor returns the entries, with no sorting or removal of
    // duplicates, so the comparisons below check both.
    QList<qint64> idsFor(const BookPack& pack, BookEntriesQuery query) {
        QList<qint64> ids;
        for (const BookEntry& entry : awaitFuture(pack.entriesFor(std::move(query)))) ids.append(entry.id);
        return ids;
    }

    // Must stay above path, whose initializer asks it for the folder; members are initialized in
    // the order of their declaration.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("book.db"));
};

TEST_F(BookPackTest, FilesThatAreNotBookPacksFailWithTheFirstProblem) {
    // This file lacks both entry and entry_link, yet the expected message names just entry: the
    // open stops at the first missing table. linkAsView extends a copy of it, adding entry and
    // giving the name entry_link to a view, which must not count as a table.
    PackFileBuilder sourceOnly;
    sourceOnly.sql(QStringLiteral("CREATE TABLE pack_index (key, value)"))
        .sql(QStringLiteral("CREATE TABLE source (id, key, kind, title, author)"));
    PackFileBuilder linkAsView = sourceOnly;
    linkAsView.sql(QStringLiteral("CREATE TABLE entry (id)"))
        .sql(QStringLiteral("CREATE VIEW entry_link AS SELECT id AS entry_id FROM entry"));
    BookPackRows noFormat;
    // Assigning replaces the default index rows, so no format key is left. Tests that want a
    // working draft pack append the status row instead.
    noFormat.index = {{QStringLiteral("status"), QStringLiteral("test-drafts")}};
    BookPackRows format2;
    format2.index = {{QStringLiteral("format"), QStringLiteral("2")}};
    BookPackRows numericTitle;
    numericTitle.sources.first().title = QString();
    PackFileBuilder titleNumber = bookPack(numericTitle);
    // This statement is added after the rows, so it overwrites the title already inserted for each
    // source.
    titleNumber.row(QStringLiteral("UPDATE source SET title = 5"), {});

    struct Case {
        const char* name;
        PackFileBuilder file;
        QString message;
        bool formatError;
    };
    const QList<Case> cases{
        {"no entry and no entry_link", sourceOnly, QStringLiteral("Not a book pack: entry"), true},
        {"entry_link is a view", linkAsView, QStringLiteral("Not a book pack: entry_link"), true},
        {"no format row", bookPack(noFormat), QStringLiteral("Unknown book pack format"), true},
        {"format 2", bookPack(format2), QStringLiteral("Unknown book pack format"), true},
        {"a title that is not text", titleNumber, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.file.write(path);
        // The order of the handlers matters. A FormatError must be caught by the first one, where
        // its text is compared; the numeric title has to reach the second as some other
        // NorvexError. If it came as a FormatError, the first check would fail because its flag is
        // false.
        try {
            awaitFuture(BookPack::open(path));
            ADD_FAILURE() << "opened";
        } catch (const FormatError& e) {
            EXPECT_TRUE(c.formatError);
            EXPECT_EQ(e.message(), c.message);
        } catch (const NorvexError& e) {
            EXPECT_FALSE(c.formatError) << e.what();
        }
    }
}

TEST_F(BookPackTest, SourcesLoseDraftMarkersAndBlankOptionalFields) {
    BookPackRows rows;
    // The draft marker stands at the end of one title and at the start of the other, once in
    // English and once in Arabic. The ids 7 and 3 descend, which shows that the list of sources
    // isn't sorted by id.
    rows.sources = {
        BookSourceRow{.id = 7,
                      .key = QStringLiteral("book-one"),
                      .title = QStringLiteral("book title one (test draft)"),
                      .edition = QStringLiteral("   "),
                      .publisher = QStringLiteral("  publisher one  "),
                      .tahqiq = 4,
                      .citation = QStringLiteral("citation one")},
        BookSourceRow{.id = 3,
                      .key = QStringLiteral("book-two"),
                      .kind = QStringLiteral("munasabat"),
                      .title = QStringLiteral("(مسودة للاختبار) book title two")},
    };
    const auto pack = openPack(rows);
    // The draft state comes from the status row of the index, so a marker in a title doesn't turn
    // it on.
    EXPECT_FALSE(pack->isTestDrafts());
    ASSERT_EQ(pack->sources().size(), 2u);
    const BookSource& first = pack->sources()[0];
    EXPECT_EQ(first.id, 7);
    EXPECT_EQ(first.title, QStringLiteral("book title one"));
    // An edition of nothing but spaces counts as absent, while a publisher with text keeps its
    // outer spaces: blankness is tested without trimming the value.
    EXPECT_EQ(first.edition, std::nullopt);
    EXPECT_EQ(first.publisher, QStringLiteral("  publisher one  "));
    // The row holds the number 4 here. A value of the wrong type in this optional field reads as
    // absent, whereas a number in the title makes the whole open fail.
    EXPECT_EQ(first.tahqiq, std::nullopt);
    EXPECT_EQ(first.citation, QStringLiteral("citation one"));
    EXPECT_EQ(pack->sources()[1].title, QStringLiteral("book title two"));
    EXPECT_EQ(pack->sources()[1].kind, QStringLiteral("munasabat"));

    // The same rows without the citation column must still open. The citation of the first source,
    // present above, then reads as absent instead of raising an error.
    rows.citationColumn = false;
    rows.index.append({QStringLiteral("status"), QStringLiteral("test-drafts")});
    const auto withoutCitations = openPack(rows);
    EXPECT_TRUE(withoutCitations->isTestDrafts());
    EXPECT_FALSE(withoutCitations->hasCitations());
    EXPECT_EQ(withoutCitations->sources()[0].citation, std::nullopt);
}

TEST_F(BookPackTest, PublishedPacksShowOnlyEntriesReviewedBySomeoneElse) {
    BookPackRows rows;
    // Entry 1 keeps the default reviewer. Entry 2 names its own editor as reviewer, and entries 3
    // and 4 have an empty and a null one; a published pack hides these three.
    rows.entries = {
        BookEntryRow{.id = 1, .seq = 1},
        BookEntryRow{.id = 2, .seq = 2, .reviewer = QStringLiteral("editor one")},
        BookEntryRow{.id = 3, .seq = 3, .reviewer = QStringLiteral("")},
        BookEntryRow{.id = 4, .seq = 4, .reviewer = nullptr},
    };
    // The four entries share one verse, so the review rule alone decides which of them come back.
    for (qint64 id = 1; id <= 4; ++id)
        rows.links.append(BookLinkRow{.entryId = id, .surah = 2, .ayahFrom = 1, .ayahTo = 1});
    const QList<qint64> published = idsFor(*openPack(rows), {.surah = 2, .ayah = 1, .kind = QStringLiteral("tafsir")});
    EXPECT_EQ(published, (QList<qint64>{1}));
    rows.index.append({QStringLiteral("status"), QStringLiteral("test-drafts")});
    const QList<qint64> drafts = idsFor(*openPack(rows), {.surah = 2, .ayah = 1, .kind = QStringLiteral("tafsir")});
    EXPECT_EQ(drafts, (QList<qint64>{1, 2, 3, 4}));
}

TEST_F(BookPackTest, EntriesMatchTheirVerseRangesWordBoundsAndFilters) {
    BookPackRows rows;
    rows.sources.append(BookSourceRow{.id = 2, .key = QStringLiteral("book-two")});
    rows.sources.append(
        BookSourceRow{.id = 3, .key = QStringLiteral("book-three"), .kind = QStringLiteral("munasabat")});
    rows.entries = {
        BookEntryRow{.id = 10, .seq = 1, .section = QStringLiteral("section one"), .volume = 2, .page = 14},
        BookEntryRow{.id = 11, .seq = 2, .kind = QStringLiteral("surah_intro")},
        BookEntryRow{.id = 12, .seq = 3},
        BookEntryRow{.id = 20, .sourceId = 2, .seq = 1},
        BookEntryRow{.id = 30, .sourceId = 3, .seq = 1},
    };
    // A word bound applies at its own end of the range. The first link of entry 12 starts at word
    // 4 of verse 5 and ends at word 2 of verse 7: word 3 of verse 5 is outside, any word of verse
    // 6 is inside, and word 1 of verse 7 is inside. Word 3 of verse 7 is past that end, but the
    // second link starts there and matches.
    rows.links = {
        BookLinkRow{.entryId = 10, .surah = 2, .ayahFrom = 3, .ayahTo = 3},
        BookLinkRow{.entryId = 10, .surah = 2, .ayahFrom = 1, .ayahTo = 5},
        BookLinkRow{.entryId = 11, .surah = 2, .ayahFrom = 1, .ayahTo = 286},
        BookLinkRow{.entryId = 12, .surah = 2, .ayahFrom = 5, .ayahTo = 7, .wordFrom = 4, .wordTo = 2},
        BookLinkRow{.entryId = 12, .surah = 2, .ayahFrom = 7, .ayahTo = 7, .wordFrom = 3},
        BookLinkRow{.entryId = 20, .surah = 2, .ayahFrom = 3, .ayahTo = 3},
        BookLinkRow{.entryId = 30, .surah = 2, .ayahFrom = 3, .ayahTo = 3},
    };
    const auto pack = openPack(rows);
    const QString tafsir = QStringLiteral("tafsir");
    struct Case {
        const char* name;
        BookEntriesQuery query;
        QList<qint64> ids;
    };
    // Results are grouped by book before seq counts: entry 20 has seq 1 but follows entry 11 with
    // seq 2, because it belongs to the second book. Entry 30 covers the same verse and is left out
    // unless its own kind of book is asked for.
    const QList<Case> cases{
        {"range and single verse give one entry", {.surah = 2, .ayah = 3, .kind = tafsir}, {10, 11, 20}},
        {"one book by key", {.surah = 2, .ayah = 3, .kind = tafsir, .source = QStringLiteral("book-two")}, {20}},
        {"entry kinds",
         {.surah = 2, .ayah = 3, .kind = tafsir, .entryKinds = QSet<QString>{QStringLiteral("surah_intro")}},
         {11}},
        {"other kind of book", {.surah = 2, .ayah = 3, .kind = QStringLiteral("munasabat")}, {30}},
        {"word before the first word of the range", {.surah = 2, .ayah = 5, .kind = tafsir, .word = 3}, {10, 11}},
        {"inside a range, any word", {.surah = 2, .ayah = 6, .kind = tafsir, .word = 1}, {11, 12}},
        {"word after the last word; a later link matches",
         {.surah = 2, .ayah = 7, .kind = tafsir, .word = 3},
         {11, 12}},
        {"word within the last verse's bound", {.surah = 2, .ayah = 7, .kind = tafsir, .word = 1}, {11, 12}},
        {"other surah", {.surah = 3, .ayah = 3, .kind = tafsir}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(idsFor(*pack, c.query), c.ids);
    }

    const QList<BookEntry> atThree = awaitFuture(pack->entriesFor({.surah = 2, .ayah = 3, .kind = tafsir}));
    ASSERT_FALSE(atThree.isEmpty());
    const BookEntry& first = atThree.first();
    // Both links of entry 10 cover verse 3. The entry comes back once, carrying the range from 1
    // to 5 although the single-verse link was listed first.
    EXPECT_EQ(first.link, (BookLink{.surah = 2, .ayahFrom = 1, .ayahTo = 5}));
    EXPECT_EQ(first.section, QStringLiteral("section one"));
    EXPECT_EQ(first.volume, 2);
    EXPECT_EQ(first.page, 14);
    EXPECT_EQ(first.pageEnd, std::nullopt);
    EXPECT_EQ(first.source.key, QStringLiteral("book-one"));
    EXPECT_EQ(first.text, QStringLiteral("entry one"));

    const QList<BookEntry> sevenLate =
        awaitFuture(pack->entriesFor({.surah = 2, .ayah = 7, .kind = tafsir, .word = 3}));
    ASSERT_EQ(sevenLate.size(), 2);
    // Entry 12 must carry the link that let it in. Its other link ends at word 2 and can't match
    // word 3.
    EXPECT_EQ(sevenLate[1].link->wordFrom, 3);
}

TEST_F(BookPackTest, BadRowsFailTheReadOfThatVerse) {
    BookPackRows rows;
    rows.entries = {BookEntryRow{.id = 1, .sourceId = 9}, BookEntryRow{.id = 2, .text = 5}};
    rows.sources.append(BookSourceRow{.id = 9, .key = QStringLiteral("book-nine")});
    rows.links = {BookLinkRow{.entryId = 1, .surah = 1, .ayahFrom = 1, .ayahTo = 1},
                  BookLinkRow{.entryId = 2, .surah = 1, .ayahFrom = 2, .ayahTo = 2}};
    PackFileBuilder file = bookPack(rows);
    // Source 9 is inserted with the other rows and then deleted, which leaves entry 1 pointing at
    // a book that doesn't exist.
    file.row(QStringLiteral("DELETE FROM source WHERE id = 9"), {});
    // The join drops the entry without a book; the one with a number for text fails its verse.
    file.write(path);
    // The open succeeds despite both bad rows: the text of an entry is checked when its verse is
    // read.
    const auto pack = awaitFuture(BookPack::open(path));
    EXPECT_TRUE(awaitFuture(pack->entriesFor({.surah = 1, .ayah = 1, .kind = QStringLiteral("tafsir")})).isEmpty());
    EXPECT_THROW(awaitFuture(pack->entriesFor({.surah = 1, .ayah = 2, .kind = QStringLiteral("tafsir")})), TypeError);
    awaitFuture(pack->close());
    // Verse 1 gave an empty list a moment ago, so the error now comes from the closed pack and not
    // from the data.
    EXPECT_THROW(awaitFuture(pack->entriesFor({.surah = 1, .ayah = 1, .kind = QStringLiteral("tafsir")})), StateError);
}

TEST_F(BookPackTest, HeadingIsTheNearestWordEntryOfTheSameSection) {
    const auto word = [](qint64 id, qint64 seq, const char* section, sql::SqlValue reviewer = QStringLiteral("r")) {
        return BookEntryRow{.id = id,
                            .seq = seq,
                            .kind = QStringLiteral("word"),
                            .section = QString::fromLatin1(section),
                            .reviewer = reviewer};
    };
    const auto wajh = [](qint64 id, qint64 seq, sql::SqlValue section) {
        return BookEntryRow{.id = id, .seq = seq, .kind = QStringLiteral("wajh"), .section = section};
    };
    BookPackRows rows;
    // The search goes back by seq to the nearest word entry and stops there. Entry 2 finds entry 1
    // in section "a"; entry 4 meets entry 3 of section "b" first and gets no heading, although
    // entry 1 would fit further back.
    rows.entries = {word(1, 1, "a"),
                    wajh(2, 2, QStringLiteral("a")),
                    word(3, 3, "b"),
                    wajh(4, 4, QStringLiteral("a")),
                    wajh(5, 5, nullptr),
                    word(6, 6, "c", QStringLiteral("editor one")),
                    wajh(7, 7, QStringLiteral("c"))};
    // Entry N is linked to verse N alone, so the query in the loop picks out one entry by its id.
    for (qint64 id = 1; id <= 7; ++id)
        rows.links.append(BookLinkRow{.entryId = id, .surah = 1, .ayahFrom = id, .ayahTo = id});
    struct Case {
        qint64 entry;
        bool drafts;
        std::optional<qint64> heading;
    };
    const QList<Case> cases{
        {2, false, 1},
        {4, false, std::nullopt},  // the nearest word entry is of section "b"
        {5, false, std::nullopt},  // no section
        {7, false, std::nullopt},  // reviewed by its own editor
        {7, true, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // Each case works on a copy, since the status row of a draft case would otherwise carry
        // over to later cases.
        BookPackRows packRows = rows;
        if (c.drafts) packRows.index.append({QStringLiteral("status"), QStringLiteral("test-drafts")});
        const auto pack = openPack(packRows);
        const QList<BookEntry> found =
            awaitFuture(pack->entriesFor({.surah = 1, .ayah = c.entry, .kind = QStringLiteral("tafsir")}));
        const auto entry =
            std::find_if(found.begin(), found.end(), [&](const BookEntry& e) { return e.id == c.entry; });
        // Ends the test here if the entry is absent, because the iterator is dereferenced below.
        ASSERT_NE(entry, found.end());
        const std::optional<BookEntry> heading = awaitFuture(pack->headingFor(*entry));
        EXPECT_EQ(heading ? std::optional<qint64>(heading->id) : std::nullopt, c.heading);
        if (heading) {
            // A heading is found through its position in the book and not through a verse, so it
            // carries no link.
            EXPECT_EQ(heading->link, std::nullopt);
        }
    }
}

}  // namespace
}  // namespace norvex
