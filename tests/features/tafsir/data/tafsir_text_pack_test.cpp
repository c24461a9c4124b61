/*
 * Tests opening and reading a tafsir text pack, a SQLite file with an index table of keys and
 * values and a table of verses. Each test writes small files into its own temporary directory and
 * opens them for real. Opening validates the file and loads the index, after which the title,
 * source, direction and credit line are available directly, while entries, neighbours, counts and
 * closing return futures. The function that turns stored markup into plain text is tested on its
 * own at the end.
 */
#include "features/tafsir/data/tafsir_text_pack.h"

#include "core/db/sql/sql_errors.h"
#include "core/errors/errors.h"
#include "fixtures/texts/text_pack_builder.h"
#include "support/await_future.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::awaitFuture;
using testing::PackFileBuilder;
using testing::tafsirIndex;
using testing::tafsirPack;
using testing::TafsirVerseRow;
using IndexRows = QList<QPair<sql::SqlValue, sql::SqlValue>>;

class TafsirTextPackTest : public ::testing::Test {
protected:
    // Loops call this repeatedly with the same path, so each write replaces the file of the case
    // before. Their pack pointer is local to the iteration and is released before the next write.
    std::shared_ptr<TafsirTextPack> openPack(const PackFileBuilder& builder) {
        builder.write(path);
        return awaitFuture(TafsirTextPack::open(path));
    }
    // The message of the failed open, and whether it was a format error.
    std::pair<QString, bool> openFailure() {
        // FormatError is handled first so that the wider NorvexError handler cannot take it and
        // report false. An exception of another type passes through and fails the test.
        try {
            awaitFuture(TafsirTextPack::open(path));
        } catch (const FormatError& e) {
            return {e.message(), true};
        } catch (const NorvexError& e) {
            return {e.message(), false};
        }
        // Marks a file that opened against expectation; the test checks that this text never comes
        // back.
        return {QStringLiteral("opened"), false};
    }

    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("book.db"));
};

TEST_F(TafsirTextPackTest, FilesThatAreNotValidPacksFailToOpen) {
    // Row 0 of the standard index is the format and row 1 the kind, so each variant below spoils
    // one thing in an otherwise valid index.
    IndexRows withFormat2 = tafsirIndex();
    withFormat2[0].second = QStringLiteral("2");
    IndexRows ofBooks = tafsirIndex();
    ofBooks[1].second = QStringLiteral("book");
    const IndexRows noKind{{QStringLiteral("format"), QStringLiteral("1")}};
    IndexRows numericValue = tafsirIndex();
    numericValue[0].second = 1;  // the number 1, not the text "1"
    // The format and kind rows are still right here, so one row with a null key is enough to make
    // the whole open fail.
    IndexRows nullKey = tafsirIndex();
    nullKey.append(qMakePair(sql::SqlValue(nullptr), sql::SqlValue(QStringLiteral("value one"))));

    PackFileBuilder verseOnly;
    verseOnly.sql(QStringLiteral("CREATE TABLE verse (surah, ayah, text, footnotes)"));
    // The index is valid and a view answers the same SELECT as a table, so this file is refused
    // only if the open checks that verse really is a table.
    PackFileBuilder verseView;
    verseView.sql(QStringLiteral("CREATE TABLE pack_index (key, value)"))
        .sql(QStringLiteral("CREATE TABLE verses (surah, ayah, text, footnotes)"))
        .sql(QStringLiteral("CREATE VIEW verse AS SELECT * FROM verses"))
        .row(QStringLiteral("INSERT INTO pack_index VALUES ('format', '1')"), {})
        .row(QStringLiteral("INSERT INTO pack_index VALUES ('kind', 'tafsir_text')"), {});

    struct Case {
        const char* name;
        PackFileBuilder file;
        QString message;  // empty: the database layer's own message
        bool formatError;
    };
    const QList<Case> cases{
        {"no pack_index", verseOnly, QStringLiteral("Not a tafsir text pack"), true},
        {"verse is a view", verseView, QStringLiteral("Not a tafsir text pack"), true},
        {"format 2", tafsirPack(withFormat2), QStringLiteral("Unknown tafsir text pack format"), true},
        {"kind book", tafsirPack(ofBooks), QStringLiteral("Unknown tafsir text pack format"), true},
        {"no kind row", tafsirPack(noKind), QStringLiteral("Unknown tafsir text pack format"), true},
        {"format stored as a number", tafsirPack(numericValue), {}, false},
        {"index row with a null key", tafsirPack(nullKey), {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.file.write(path);
        const auto [message, isFormatError] = openFailure();
        // Cases without a fixed message skip the comparison, but they must still fail and still
        // report the right kind of error.
        if (!c.message.isEmpty()) {
            EXPECT_EQ(message, c.message);
        }
        EXPECT_NE(message, QStringLiteral("opened"));
        EXPECT_EQ(isFormatError, c.formatError);
    }

    // Truncate removes the last case's file first. The bytes lack SQLite's file header, so the
    // error comes from the database layer and is not a FormatError.
    QFile garbage(path);
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly | QIODevice::Truncate));
    garbage.write(QByteArray(4096, 'x'));
    garbage.close();
    EXPECT_THROW(awaitFuture(TafsirTextPack::open(path)), sql::SqliteError);
    // A missing file is never created by opening it.
    const QString missing = dir.filePath(QStringLiteral("missing.db"));
    // SQLite creates a missing file unless it is opened without the create flag, so the check that
    // follows matters as much as the exception.
    EXPECT_THROW(awaitFuture(TafsirTextPack::open(missing)), sql::SqliteError);
    EXPECT_FALSE(QFile::exists(missing));
}

TEST_F(TafsirTextPackTest, IndexGivesTitleSourceDirectionAndMarkup) {
    struct Case {
        const char* name;
        IndexRows extra;
        QString title, source;
        std::optional<QString> author;
        bool rtl, html;
    };
    const QString english = kEnglishTafsirSourceKey;
    // A missing title gives empty text, a missing source falls back to the English pack's key, and
    // a missing author stays absent. The direction is matched exactly, so "RTL" in capitals counts
    // as left-to-right.
    const QList<Case> cases{
        {"bare", {}, {}, english, std::nullopt, false, false},
        {"full",
         {{QStringLiteral("title"), QStringLiteral("title one")},
          {QStringLiteral("author"), QStringLiteral("author one")},
          {QStringLiteral("source"), QStringLiteral("source-one")},
          {QStringLiteral("direction"), QStringLiteral("rtl")},
          {QStringLiteral("markup"), QStringLiteral("html")}},
         QStringLiteral("title one"),
         QStringLiteral("source-one"),
         QStringLiteral("author one"),
         true,
         true},
        {"other direction and markup; later row wins",
         {{QStringLiteral("direction"), QStringLiteral("RTL")},
          {QStringLiteral("markup"), QStringLiteral("text")},
          {QStringLiteral("title"), QStringLiteral("first")},
          {QStringLiteral("title"), QStringLiteral("second")}},
         QStringLiteral("second"),
         english,
         std::nullopt,
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from only the two required rows, so whatever a case does not add is truly absent
        // from the index.
        const auto pack = openPack(tafsirPack(IndexRows{{QStringLiteral("format"), QStringLiteral("1")},
                                                        {QStringLiteral("kind"), QStringLiteral("tafsir_text")}} +
                                              c.extra));
        EXPECT_EQ(pack->title(), c.title);
        EXPECT_EQ(pack->source(), c.source);
        EXPECT_EQ(pack->author(), c.author);
        EXPECT_EQ(pack->isRightToLeft(), c.rtl);
        EXPECT_EQ(pack->isHtml(), c.html);
    }
}

TEST_F(TafsirTextPackTest, EntriesCarryTextAndFootnotesAndBadRowsFailOnlyTheirVerse) {
    // The columns are surah, ayah, text and footnotes. Footnotes are optional and forgiving: null,
    // blank or a number counts as none, while real ones keep their outer spaces. The text is
    // strict: a null or a number there is an error for that verse.
    const auto pack =
        openPack(tafsirPack(tafsirIndex(), {
                                               {1, 1, QStringLiteral("entry one"), nullptr},
                                               {1, 2, QStringLiteral("entry two"), QStringLiteral(" \t ")},
                                               {1, 3, QStringLiteral("entry three"), QStringLiteral("  note  ")},
                                               {1, 4, QStringLiteral("entry four"), 7},
                                               {1, 5, nullptr, QStringLiteral("note")},
                                               {1, 6, 12, nullptr},
                                           }));
    struct Case {
        qint64 ayah;
        std::optional<TafsirTextEntry> expected;
    };
    // Verse 7 has no row and gives no entry, unlike verses 5 and 6 below, whose rows exist but
    // cannot be read.
    const QList<Case> cases{
        {1, TafsirTextEntry{QStringLiteral("entry one"), std::nullopt}},
        {2, TafsirTextEntry{QStringLiteral("entry two"), std::nullopt}},
        {3, TafsirTextEntry{QStringLiteral("entry three"), QStringLiteral("  note  ")}},
        {4, TafsirTextEntry{QStringLiteral("entry four"), std::nullopt}},
        {7, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ayah);
        EXPECT_EQ(awaitFuture(pack->entry(1, c.ayah)), c.expected);
    }
    EXPECT_THROW(awaitFuture(pack->entry(1, 5)), TypeError);
    EXPECT_THROW(awaitFuture(pack->entry(1, 6)), TypeError);
    // The count takes in all six rows, including the two whose text fails to read.
    EXPECT_EQ(awaitFuture(pack->verseCount()), 6);
    // Reads a good verse once more after the failures, to show that a bad row leaves the pack
    // usable.
    EXPECT_EQ(awaitFuture(pack->entry(1, 1))->text, QStringLiteral("entry one"));
}

TEST_F(TafsirTextPackTest, NeighboursFollowMushafOrderAndStopAtTheEnds) {
    const auto whole = openPack(tafsirPack(tafsirIndex(), {{1, 1}, {1, 7}, {2, 1}, {114, 6}}));
    const QString partPath = dir.filePath(QStringLiteral("part.db"));
    // Covers only 2:1 and 2:5, so 1:7 and 2:3 can serve as starting points that the pack itself
    // does not contain.
    tafsirPack(tafsirIndex(), {{2, 1}, {2, 5}}).write(partPath);
    const auto surahTwo = awaitFuture(TafsirTextPack::open(partPath));
    struct Case {
        const char* name;
        std::shared_ptr<TafsirTextPack> pack;
        VerseKey from;
        bool next;
        std::optional<VerseKey> expected;
    };
    // The surah is compared before the ayah: from 1:7 the next verse is 2:1 although 1 is less
    // than 7, and from 114:6 the previous one is 2:1. Past either end the answer is empty and does
    // not wrap round.
    const QList<Case> cases{
        {"after the last verse", whole, {114, 6}, true, std::nullopt},
        {"before the first verse", whole, {1, 1}, false, std::nullopt},
        {"next within the pack", whole, {1, 1}, true, VerseKey{1, 7}},
        {"previous across surahs", whole, {114, 6}, false, VerseKey{2, 1}},
        {"into the only surah", surahTwo, {1, 7}, true, VerseKey{2, 1}},
        {"over an uncovered verse", surahTwo, {2, 3}, false, VerseKey{2, 1}},
        {"before the only surah", surahTwo, {2, 1}, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto found =
            c.next ? c.pack->nextVerse(c.from.surah, c.from.ayah) : c.pack->previousVerse(c.from.surah, c.from.ayah);
        EXPECT_EQ(awaitFuture(found), c.expected);
    }
}

TEST_F(TafsirTextPackTest, CreditLineJoinsTitleAuthorAndSourceCredit) {
    struct Case {
        const char* name;
        IndexRows extra;
        QString language;
        QString expected;
    };
    const IndexRows titleT{{QStringLiteral("title"), QStringLiteral("T")}};
    const IndexRows sourceK{{QStringLiteral("source"), QStringLiteral("k")}};
    const IndexRows version3{{QStringLiteral("version"), QStringLiteral("3")}};
    const IndexRows authorA{{QStringLiteral("author"), QStringLiteral("A")}};
    const IndexRows emptyAuthor{{QStringLiteral("author"), QStringLiteral("")}};
    // A missing or empty author is dropped together with its separator, but a missing title is
    // not: the last case begins with the separator. The language changes the word for the version
    // and leaves the digit 3 as stored.
    const QList<Case> cases{
        {"no author, unknown source, version", titleT + sourceK + version3, QStringLiteral("en"),
         QStringLiteral("T · k · version 3")},
        {"with author", titleT + authorA + sourceK + version3, QStringLiteral("en"),
         QStringLiteral("T · A · k · version 3")},
        {"empty author, no version", titleT + emptyAuthor + sourceK, QStringLiteral("en"), QStringLiteral("T · k")},
        {"Arabic version", titleT + sourceK + version3, QStringLiteral("ar"), QStringLiteral("T · k · الإصدار 3")},
        {"no title, no source", {}, QStringLiteral("en"), QStringLiteral(" · ") + kEnglishTafsirSourceKey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto pack = openPack(tafsirPack(IndexRows{{QStringLiteral("format"), QStringLiteral("1")},
                                                        {QStringLiteral("kind"), QStringLiteral("tafsir_text")}} +
                                              c.extra));
        EXPECT_EQ(pack->creditLine(c.language), c.expected);
    }
}

TEST_F(TafsirTextPackTest, ClosedPackFailsItsReadsWithAnError) {
    const auto pack = openPack(tafsirPack(tafsirIndex(), {{1, 1}}));
    awaitFuture(pack->close());
    // Verse 1:1 is in the pack, so this failure can only come from the close, and it must arrive
    // as a StateError.
    EXPECT_THROW(awaitFuture(pack->entry(1, 1)), StateError);
    EXPECT_THROW(awaitFuture(pack->verseCount()), StateError);
}

TEST(PlainPackTextTest, HtmlIsCleanedInOrderWithAmpersandLast) {
    struct Case {
        QString stored;
        bool html;
        QString shown;
    };
    // Line breaks become newlines before the other tags are removed, or they would be lost.
    // Entities are decoded after that, so the <e> made from &lt;e&gt; survives. The ampersand
    // comes last: &amp;lt; ends as &lt;, whereas decoding it first would go on to give a bare <. A
    // closing p adds no newline, and text not marked as HTML is returned unchanged.
    const QList<Case> cases{
        {QStringLiteral("one<br>two<BR />three<b>four</b>&amp;lt;"), true, QStringLiteral("one\ntwo\nthreefour&lt;")},
        {QStringLiteral("a&nbsp;b&quot;c&#39;d&lt;e&gt;f&amp;g"), true, QStringLiteral("a b\"c'd<e>f&g")},
        {QStringLiteral("<p class=\"x\">one</p><br/>"), true, QStringLiteral("one\n")},
        {QStringLiteral("<b>one</b>&amp;"), false, QStringLiteral("<b>one</b>&amp;")},
    };
    for (const Case& c : cases) EXPECT_EQ(plainPackText(c.stored, c.html), c.shown) << c.stored.toStdString();
}

}  // namespace
}  // namespace norvex
