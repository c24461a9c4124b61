/*
 * Tests which commentary editions are shown, and how commentary is read from the content database.
 * The first part calls a plain function with settings and an edition; the second puts a small
 * database file behind a provider container and reads through the providers. Those reads are
 * futures, so the tests wait for each result before checking it.
 */
#include "features/tafsir/data/commentary_providers.h"

#include "fixtures/db/content_fixture.h"
#include "support/await_future.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace norvex {
namespace {

using testing::awaitFuture;

// Only the exact language code "ar" gives a right-to-left edition. The sort order is passed
// separately from the id, so the two can be set independently.
CommentaryEditionRow edition(qint64 id, const char* kind, const char* language, qint64 order) {
    return CommentaryEditionRow{id,
                                QString::fromLatin1(kind),
                                QString::fromLatin1(language),
                                QString::fromLatin1(qstrcmp(language, "ar") == 0 ? "rtl" : "ltr"),
                                QStringLiteral(u"اسم %1").arg(id),
                                QStringLiteral("Name %1").arg(id),
                                order};
}

TEST(CommentaryProvidersTest, ShownByTheUsersChoiceElseOnlyArabicCommentaries) {
    const CommentaryEditionRow arabicTafsir = edition(1, "tafsir", "ar", 1);
    const CommentaryEditionRow englishTafsir = edition(2, "tafsir", "en", 2);
    const CommentaryEditionRow arabicTranslation = edition(3, "translation", "ar", 3);
    const CommentaryEditionRow englishTranslation = edition(4, "translation", "en", 4);
    AppSettings none;
    AppSettings both;
    // Ids 1 and 4 are in both sets and 2 only in the shown one. Together with the other settings
    // this pins the precedence: hidden beats shown, shown beats the default, and the default
    // accepts only an Arabic edition of kind tafsir.
    both.hiddenCommentaries = {1, 4};
    both.shownCommentaries = {1, 4, 2};
    AppSettings shown;
    shown.shownCommentaries = {4};
    // Holds references, so the settings and editions must outlive the case list; all of them are
    // locals declared above it.
    struct Case {
        const char* what;
        const AppSettings& settings;
        const CommentaryEditionRow& edition;
        bool shown;
    };
    const std::vector<Case> cases{
        {"empty settings: Arabic commentary", none, arabicTafsir, true},
        {"empty settings: commentary in another language", none, englishTafsir, false},
        {"empty settings: Arabic translation", none, arabicTranslation, false},
        {"empty settings: English translation", none, englishTranslation, false},
        {"an id in both sets is hidden", both, arabicTafsir, false},
        {"an id in both sets is hidden, whatever its default", both, englishTranslation, false},
        {"shown only", both, englishTafsir, true},
        {"shown by the user", shown, englishTranslation, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(isBuiltInShown(c.settings, c.edition), c.shown);
    }
}

class CommentaryReadsTest : public ::testing::Test {
protected:
    // Edition 7 is inserted first but sorts second, so reading the rows back in insertion order
    // would fail the sort test.
    void SetUp() override {
        content.addSurahWithVerses(1, 3, 1, 1);
        content.add(QList<CommentaryEditionRow>{edition(7, "translation", "en", 2), edition(5, "tafsir", "ar", 1)});
        content.add(QList<CommentaryRow>{CommentaryRow{5, 1, 1, QStringLiteral(u"تفسير"), std::nullopt},
                                         CommentaryRow{7, 1, 1, QStringLiteral("translation"), std::nullopt},
                                         CommentaryRow{7, 1, 2, QStringLiteral("second"), std::nullopt}});
        container = std::make_unique<ProviderContainer>(
            std::vector<ProviderOverride>{overrideValue(contentDatabaseProvider, content.open())});
    }
    QMap<qint64, CommentaryRow> verse(qint64 surah, qint64 ayah) {
        return awaitFuture(container->read(verseCommentaryProvider(VerseKey{surah, ayah})));
    }

    // The directory comes first because the fixture's path is built from it, and the container
    // comes last so that it is destroyed before the database it reads.
    QTemporaryDir dir;
    testing::ContentFixture content{dir.filePath(QStringLiteral("content.db"))};
    std::unique_ptr<ProviderContainer> container;
};

TEST_F(CommentaryReadsTest, EditionsBySortOrder) {
    const QList<CommentaryEditionRow> editions = awaitFuture(container->read(commentaryEditionsProvider));
    ASSERT_EQ(editions.size(), 2);
    EXPECT_EQ(editions[0].sourceId, 5);
    EXPECT_EQ(editions[1].sourceId, 7);
}

TEST_F(CommentaryReadsTest, OneReadPerVerseKeptAfterItsPageHasGone) {
    {
        // The page and its subscription both end with this block, so the value read here has no
        // listener left when it is asked for again.
        QObject page;
        const Subscription watching = container->listen(verseCommentaryProvider(VerseKey{1, 1}), &page, [] {});
        const QMap<qint64, CommentaryRow> first = verse(1, 1);
        EXPECT_EQ(first.keys(), (QList<qint64>{5, 7}));
        EXPECT_EQ(first.value(7).body, QStringLiteral("translation"));
    }
    // Changes the rows through the fixture's own connection, without telling the providers. A
    // second query for verse 1:1 would therefore show up as "changed".
    content.connection().execute(QStringLiteral("UPDATE commentary SET text = 'changed'"));
    // The verse already read is not read again; a verse not read yet sees the file as it is now.
    EXPECT_EQ(verse(1, 1).value(7).body, QStringLiteral("translation"));
    EXPECT_EQ(verse(1, 2).value(7).body, QStringLiteral("changed"));
    // No commentary was added for 1:3, which gives an empty map and not an error.
    EXPECT_TRUE(verse(1, 3).isEmpty());
}

}  // namespace
}  // namespace norvex
