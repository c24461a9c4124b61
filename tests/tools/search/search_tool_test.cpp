#include "search/search_tool.h"

#include "fixtures/db/content_fixture.h"
#include "fixtures/db/real_content.h"
#include "support/test_files.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace norvex {
namespace {

struct Answer {
    int code = 0;
    QStringList out;
    QStringList err;
};

Answer ask(const QStringList& arguments, const QString& defaultContent = testing::builtContentDatabasePath()) {
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    Answer answer;
    answer.code = runSearchTool(arguments, defaultContent, outStream, errStream);
    outStream.flush();
    errStream.flush();
    answer.out = out.split(u'\n', Qt::SkipEmptyParts);
    answer.err = err.split(u'\n', Qt::SkipEmptyParts);
    return answer;
}

// Twelve verses of three words "كلمة<id>أ كلمة<id>ب كلمة<id>ج"; a root on two words of 1:2 and
// one word of 1:11.
QString fixtureDatabase(const QTemporaryDir& dir) {
    testing::ContentFixture content(dir.filePath(QStringLiteral("content.db")));
    content.addSurahWithVerses(1, 12, 1, 1);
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
    const Answer words = ask({QStringLiteral("--content"), db, QStringLiteral("--words"), QStringLiteral(u"كلمة1")});
    EXPECT_EQ(words.code, 0);
    // Verse 1 and verses 10 to 12 hold "كلمه1"; the first ten hits are listed.
    EXPECT_EQ(words.out, (QStringList{QStringLiteral("verses: 4 matches: 12"), QStringLiteral("1:1 words=0,1,2"),
                                      QStringLiteral("1:10 words=0,1,2"), QStringLiteral("1:11 words=0,1,2"),
                                      QStringLiteral("1:12 words=0,1,2")}));
    const Answer many = ask({QStringLiteral("--content"), db, QStringLiteral("--words"), QStringLiteral(u"كلمة")});
    ASSERT_EQ(many.out.size(), 11);
    EXPECT_EQ(many.out.first(), QStringLiteral("verses: 12 matches: 36"));
    EXPECT_EQ(many.out.last(), QStringLiteral("1:10 words=0,1,2"));

    const Answer root = ask({QStringLiteral("--content"), db, QStringLiteral("--root"), QStringLiteral(u" ر ح م ")});
    EXPECT_EQ(root.code, 0);
    EXPECT_EQ(root.out, (QStringList{QStringLiteral(u"root: ر ح م"), QStringLiteral("verses: 2 matches: 3"),
                                     QStringLiteral("1:2 words=0,2"), QStringLiteral("1:11 words=1")}));
    const Answer noRoot = ask({QStringLiteral("--content"), db, QStringLiteral("--root"), QStringLiteral(u"قلم")});
    EXPECT_EQ(noRoot.out, (QStringList{QStringLiteral("root: -"), QStringLiteral("verses: 0 matches: 0")}));
}

TEST(SearchToolTest, AnswersOnTheBundledContent) {
    const Answer place = ask({QStringLiteral("--place"), QStringLiteral(u"٢:٢٥٥")});
    EXPECT_EQ(place.code, 0);
    EXPECT_EQ(place.out, QStringList{QStringLiteral("place: 2:255")});
    EXPECT_EQ(ask({QStringLiteral("--place"), QStringLiteral("115:1")}).out,
              QStringList{QStringLiteral("place: none")});

    const Answer editions = ask({QStringLiteral("--editions")});
    EXPECT_EQ(editions.code, 0);
    // The bundled editions are translations only, so under default settings none is shown.
    ASSERT_EQ(editions.out.size(), 10);
    EXPECT_EQ(editions.out.first(), QStringLiteral("3 translation en ltr shown=0"));
    EXPECT_TRUE(editions.out.contains(QStringLiteral("11 translation ur rtl shown=0")));
    EXPECT_EQ(editions.out.filter(QStringLiteral(" shown=0")).size(), 10);

    const Answer juz =
        ask({QStringLiteral("--words"), QStringLiteral(u"الله"), QStringLiteral("--juz"), QStringLiteral("30")});
    EXPECT_EQ(juz.code, 0);
    ASSERT_GE(juz.out.size(), 2);
    // The first hit of juz 30 lies in surah 78 or later.
    EXPECT_GE(juz.out[1].section(u':', 0, 0).toInt(), 78);
}

TEST(SearchToolTest, RefusesBadArgumentsAndUnreadableFiles) {
    QTemporaryDir dir;
    const QString garbage = dir.filePath(QStringLiteral("garbage.db"));
    testing::writeFileBytes(garbage, QByteArray(4096, 'x'));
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
    };
    for (const QStringList& arguments : cases) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const Answer answer = ask(arguments);
        EXPECT_EQ(answer.code, 2);
        EXPECT_TRUE(answer.out.isEmpty());
        ASSERT_EQ(answer.err.size(), 1);
        EXPECT_TRUE(answer.err[0].startsWith(QStringLiteral("norvex_search: ")));
    }
}

}  // namespace
}  // namespace norvex
