/*
 * Runs the search tool through a function call, without starting a process, and checks its exit
 * code, output lines and error lines. Each question goes through one helper, which owns the two
 * text streams and hands back their contents split into lines. Some tests build a tiny database in
 * a temporary folder, where the answers can be worked out by hand; others rely on the built
 * content database, the default when no --content is given. A fixture has to be finished before
 * its path is used, and its temporary folder has to outlive the question.
 */
#include "search/search_tool.h"

#include "core/db/content/content_queries.h"
#include "features/search/semantic/semantic_test_data.h"
#include "fixtures/db/content_fixture.h"
#include "fixtures/db/real_content.h"
#include "support/test_files.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace norvex {
namespace {

// The lists hold non-empty lines only, so a size in the tests is a count of lines with text.
struct SearchToolAnswer {
    int code = 0;
    QStringList out;
    QStringList err;
};

// The default path is handed over beside the arguments, so a question without --content reads the
// built database and one with --content names its own.
SearchToolAnswer ask(const QStringList& arguments,
                     const QString& defaultContent = testing::builtContentDatabasePath()) {
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    SearchToolAnswer answer;
    answer.code = runSearchTool(arguments, defaultContent, outStream, errStream);
    outStream.flush();
    errStream.flush();
    // Skipping empty parts drops the entry that a closing line break would leave; it would hide a
    // blank line in the middle as well.
    answer.out = out.split(u'\n', Qt::SkipEmptyParts);
    answer.err = err.split(u'\n', Qt::SkipEmptyParts);
    return answer;
}

// Twelve verses of three words "كلمة<id>أ كلمة<id>ب كلمة<id>ج"; a root on two words of 1:2 and
// one word of 1:11.
QString fixtureDatabase(const QTemporaryDir& dir) {
    testing::ContentFixture content(dir.filePath(QStringLiteral("content.db")));
    content.addSurahWithVerses(1, 12, 1, 1);
    // Each row starts with surah, verse and word, the word counted from 1. The tool prints words
    // counted from 0, so words 1 and 3 of verse 2 come back as "words=0,2" and word 2 of verse 11
    // as "words=1".
    content.add(QList<WordRootRow>{
        WordRootRow{1, 2, 1, QStringLiteral(u"ر ح م"), std::nullopt, QStringLiteral("N")},
        WordRootRow{1, 2, 3, QStringLiteral(u"ر ح م"), std::nullopt, QStringLiteral("N")},
        WordRootRow{1, 11, 2, QStringLiteral(u"ر ح م"), std::nullopt, QStringLiteral("N")},
    });
    return content.finish();
}

TEST(SearchToolTest, AnswersOnAFixtureDatabase) {
    QTemporaryDir dir;
    const QString db = fixtureDatabase(dir);
    // The query is just the beginning of the stored words. It fits the ids 1, 10, 11 and 12, and 4
    // verses of 3 words make the 12 matches.
    const SearchToolAnswer words =
        ask({QStringLiteral("--content"), db, QStringLiteral("--words"), QStringLiteral(u"كلمة1")});
    EXPECT_EQ(words.code, 0);
    // Verse 1 and verses 10 to 12 hold "كلمه1"; the first ten hits are listed.
    EXPECT_EQ(words.out, (QStringList{QStringLiteral("verses: 4 matches: 12"), QStringLiteral("1:1 words=0,1,2"),
                                      QStringLiteral("1:10 words=0,1,2"), QStringLiteral("1:11 words=0,1,2"),
                                      QStringLiteral("1:12 words=0,1,2")}));
    // Here every word of the fixture matches: 12 verses of 3 words give 36. The first line counts
    // all of them although the list is cut, so the output is 1 + 10 lines and ends at 1:10.
    const SearchToolAnswer many =
        ask({QStringLiteral("--content"), db, QStringLiteral("--words"), QStringLiteral(u"كلمة")});
    ASSERT_EQ(many.out.size(), 11);
    EXPECT_EQ(many.out.first(), QStringLiteral("verses: 12 matches: 36"));
    EXPECT_EQ(many.out.last(), QStringLiteral("1:10 words=0,1,2"));

    // The spaces around the root must not matter: the answer repeats it without them.
    const SearchToolAnswer root =
        ask({QStringLiteral("--content"), db, QStringLiteral("--root"), QStringLiteral(u" ر ح م ")});
    EXPECT_EQ(root.code, 0);
    EXPECT_EQ(root.out, (QStringList{QStringLiteral(u"root: ر ح م"), QStringLiteral("verses: 2 matches: 3"),
                                     QStringLiteral("1:2 words=0,2"), QStringLiteral("1:11 words=1")}));
    // A root that no word has is still an answer, with a dash for the root and zero counts.
    const SearchToolAnswer noRoot =
        ask({QStringLiteral("--content"), db, QStringLiteral("--root"), QStringLiteral(u"قلم")});
    EXPECT_EQ(noRoot.out, (QStringList{QStringLiteral("root: -"), QStringLiteral("verses: 0 matches: 0")}));
}

TEST(SearchToolTest, AnswersOnTheBundledContent) {
    // Arabic-Indic digits are read like Latin ones, and the place is printed in Latin digits.
    const SearchToolAnswer place = ask({QStringLiteral("--place"), QStringLiteral(u"٢:٢٥٥")});
    EXPECT_EQ(place.code, 0);
    EXPECT_EQ(place.out, QStringList{QStringLiteral("place: 2:255")});
    // There are 114 surahs, so 115:1 is well formed but names no place.
    EXPECT_EQ(ask({QStringLiteral("--place"), QStringLiteral("115:1")}).out,
              QStringList{QStringLiteral("place: none")});

    const SearchToolAnswer editions = ask({QStringLiteral("--editions")});
    EXPECT_EQ(editions.code, 0);
    // The bundled editions are translations only, so under default settings none is shown.
    ASSERT_EQ(editions.out.size(), 10);
    EXPECT_EQ(editions.out.first(), QStringLiteral("3 translation en ltr shown=0"));
    EXPECT_TRUE(editions.out.contains(QStringLiteral("11 translation ur rtl shown=0")));
    // As many filtered lines as lines in total proves that no edition is shown.
    EXPECT_EQ(editions.out.filter(QStringLiteral(" shown=0")).size(), 10);

    const SearchToolAnswer juz =
        ask({QStringLiteral("--words"), QStringLiteral(u"الله"), QStringLiteral("--juz"), QStringLiteral("30")});
    EXPECT_EQ(juz.code, 0);
    // Fatal on purpose: the next check reads the second line, which does not exist when only the
    // count line was printed.
    ASSERT_GE(juz.out.size(), 2);
    // The first hit of juz 30 lies in surah 78 or later.
    EXPECT_GE(juz.out[1].section(u':', 0, 0).toInt(), 78);
}

// Covers the three ways a meaning question is answered: without a pack, with a pack that fits the
// database, and with one that does not. The "searcher:" line tells which way was taken.
TEST(SearchToolTest, AnswersMeaningFromTheKeywordIndexOrAGivenPack) {
    QTemporaryDir dir;
    testing::ContentFixture content(dir.filePath(QStringLiteral("content.db")));
    content.addSurahWithVerses(1, 12, 1, 1);
    // The edition id 5 is repeated in the rows below and appears in the answers as "source=5".
    content.add(CommentaryEditionRow{5, QStringLiteral("translation"), QStringLiteral("en"), QStringLiteral("ltr"),
                                     QStringLiteral("ت"), QStringLiteral("T"), 1});
    content.add(QList<CommentaryRow>{{5, 1, 2, QStringLiteral("All praise is for God"), std::nullopt},
                                     {5, 1, 9, QStringLiteral("patience and prayer"), std::nullopt}});
    const QString db = content.finish();
    // The capital letter differs from the stored "praise", so this also checks that case is
    // ignored.
    const SearchToolAnswer keyword =
        ask({QStringLiteral("--content"), db, QStringLiteral("--meaning"), QStringLiteral("Praise")});
    EXPECT_EQ(keyword.code, 0);
    ASSERT_EQ(keyword.out.size(), 2);
    EXPECT_EQ(keyword.out[0], QStringLiteral("searcher: keyword verses: 1"));
    // Checks the score only as far as "0.", which leaves its decimals free to change with the
    // ranking.
    EXPECT_TRUE(keyword.out[1].startsWith(QStringLiteral("1:2 source=5 score=0."))) << keyword.out[1].toStdString();

    // The pack covers the same twelve verses as the fixture database, which is what lets it be
    // opened with it.
    const QString pack =
        testing::writeSemanticPack(dir.filePath(QStringLiteral("pack")), testing::versesOf({{1, 12}}), {5, 6})
            .directory;
    const SearchToolAnswer e5 =
        ask({QStringLiteral("--content"), db, QStringLiteral("--meaning"), QStringLiteral("the heart"),
             QStringLiteral("--pack"), pack, QStringLiteral("--limit"), QStringLiteral("3")});
    EXPECT_EQ(e5.code, 0);
    // The limit of 3 counts verses, so the line naming the searcher comes on top: 3 + 1.
    ASSERT_EQ(e5.out.size(), 4);
    EXPECT_EQ(e5.out[0], QStringLiteral("searcher: e5 verses: 3"));
    // No particular verse is expected from the generated pack, just the shape of a hit line.
    EXPECT_TRUE(e5.out[1].startsWith(QStringLiteral("1:"))) << e5.out[1].toStdString();
    EXPECT_TRUE(e5.out[1].contains(QStringLiteral(" score="))) << e5.out[1].toStdString();

    // A pack of other verses cannot be opened: the keyword index answers.
    const QString other =
        testing::writeSemanticPack(dir.filePath(QStringLiteral("other")), testing::versesOf({{1, 7}}), {5}).directory;
    const SearchToolAnswer fallback = ask({QStringLiteral("--content"), db, QStringLiteral("--meaning"),
                                           QStringLiteral("patience"), QStringLiteral("--pack"), other});
    // value() gives an empty string when the line is missing, so a short answer fails the
    // comparison without reading past the list.
    EXPECT_EQ(fallback.out.value(0), QStringLiteral("searcher: keyword verses: 1"));
    // Keeps the first two space-separated fields, the place and the source, and leaves the score
    // out.
    EXPECT_EQ(fallback.out.value(1).section(u' ', 0, 1), QStringLiteral("1:9 source=5"));
}

TEST(SearchToolTest, AnswersMeaningOnTheBundledTranslations) {
    const SearchToolAnswer answer = ask({QStringLiteral("--meaning"), QStringLiteral("Mercy")});
    EXPECT_EQ(answer.code, 0);
    // Without --limit at most 50 verses are listed, which makes 51 lines with the first one.
    ASSERT_EQ(answer.out.size(), 51);
    EXPECT_EQ(answer.out[0], QStringLiteral("searcher: keyword verses: 50"));
    const SearchToolAnswer hardship = ask({QStringLiteral("--meaning"), QStringLiteral("patience in hardship"),
                                           QStringLiteral("--limit"), QStringLiteral("1")});
    EXPECT_EQ(hardship.out.value(1).section(u' ', 0, 1), QStringLiteral("94:5 source=3"));
    // An Arabic-script query meets the Urdu translation (source 11).
    const SearchToolAnswer urdu =
        ask({QStringLiteral("--meaning"), QStringLiteral(u"صبر"), QStringLiteral("--limit"), QStringLiteral("5")});
    // Fatal, because the line at index 1 is read next; five hits and the searcher line make six.
    ASSERT_EQ(urdu.out.size(), 6);
    EXPECT_TRUE(urdu.out[1].contains(QStringLiteral(" source=11 "))) << urdu.out[1].toStdString();

    // A generated pack of the bundled verses (6,236 rows per source) goes through the worker.
    const std::shared_ptr<ContentDatabase> db = testing::openBuiltContentDatabase();
    QList<VerseKey> verses;
    // result() waits for the query to finish, so the loop runs over the complete list.
    for (const AyahRow& row : content::allVerses(*db).result()) verses.append({row.surah, row.number});
    // The connection is closed, and the closing waited for, before the tool is asked to open the
    // same database.
    db->close().waitForFinished();
    // Guards the pack built next: with any other count it would not be a pack of the whole text.
    ASSERT_EQ(verses.size(), 6236);
    QTemporaryDir dir;
    const QString pack = testing::writeSemanticPack(dir.filePath(QStringLiteral("pack")), verses, {3, 11}).directory;
    const SearchToolAnswer e5 =
        ask({QStringLiteral("--meaning"), QStringLiteral("patience"), QStringLiteral("--pack"), pack});
    EXPECT_EQ(e5.code, 0);
    ASSERT_EQ(e5.out.size(), 51);
    EXPECT_EQ(e5.out[0], QStringLiteral("searcher: e5 verses: 50"));
}

// Every refusal has the same form: exit code 2, nothing on the output stream and exactly one error
// line that begins with the tool's name.
TEST(SearchToolTest, RefusesBadArgumentsAndUnreadableFiles) {
    QTemporaryDir dir;
    const QString garbage = dir.filePath(QStringLiteral("garbage.db"));
    // The file exists and can be read, but its 4096 equal bytes are no database. It stands beside
    // "missing.db", a path that is never created.
    testing::writeFileBytes(garbage, QByteArray(4096, 'x'));
    // The cases run from no arguments, a missing value and an unknown option to two questions at
    // once, a juz past 30, a surah that is no number, options that exclude each other or do not
    // belong to the question, unreadable databases and a limit of 0.
    const std::vector<QStringList> cases{
        {},
        {QStringLiteral("--words")},
        {QStringLiteral("--bogus")},
        {QStringLiteral("--words"), QStringLiteral("a"), QStringLiteral("--root"), QStringLiteral("b")},
        {QStringLiteral("--words"), QStringLiteral("a"), QStringLiteral("--juz"), QStringLiteral("31")},
        {QStringLiteral("--words"), QStringLiteral("a"), QStringLiteral("--surah"), QStringLiteral("x")},
        {QStringLiteral("--words"), QStringLiteral("a"), QStringLiteral("--juz"), QStringLiteral("1"),
         QStringLiteral("--surah"), QStringLiteral("1")},
        {QStringLiteral("--root"), QStringLiteral("a"), QStringLiteral("--surah"), QStringLiteral("1")},
        {QStringLiteral("--content"), dir.filePath(QStringLiteral("missing.db")), QStringLiteral("--editions")},
        {QStringLiteral("--content"), garbage, QStringLiteral("--editions")},
        {QStringLiteral("--content"), garbage, QStringLiteral("--words"), QStringLiteral("ab")},
        {QStringLiteral("--meaning"), QStringLiteral("a"), QStringLiteral("--limit"), QStringLiteral("0")},
        {QStringLiteral("--words"), QStringLiteral("a"), QStringLiteral("--pack"), dir.path()},
    };
    for (const QStringList& arguments : cases) {
        // Adds the arguments to a failure message, since the cases have no names.
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const SearchToolAnswer answer = ask(arguments);
        EXPECT_EQ(answer.code, 2);
        EXPECT_TRUE(answer.out.isEmpty());
        // Fatal because err[0] follows. A failure here leaves the whole test, so later cases are
        // not tried.
        ASSERT_EQ(answer.err.size(), 1);
        EXPECT_TRUE(answer.err[0].startsWith(QStringLiteral("norvex_search: ")));
    }
}

}  // namespace
}  // namespace norvex
