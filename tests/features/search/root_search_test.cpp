/*
 * Covers root search in two stages. Matching a typed query against a list of known roots is tested
 * on plain lists; the lookup that turns a query into hits is tested through its provider over a
 * small database file. Scopes are then applied to a finished lookup, without asking the provider
 * again. The last test gives the provider an unreadable file and expects an error, not an empty
 * result.
 */
#include "features/search/data/root_search.h"

#include "fixtures/db/content_fixture.h"
#include "support/await_future.h"
#include "support/test_files.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace norvex {
namespace {

using testing::awaitFuture;
using testing::ContentFixture;
using testing::fixtureAyah;

// Words are numbered from 1 in these rows, whereas the hits expected below number them from 0. The
// last two values are the same for every row, as no test here looks at them.
WordRootRow rootRow(qint64 surah, qint64 ayah, qint64 word, const QString& root) {
    return WordRootRow{surah, ayah, word, root, std::nullopt, QStringLiteral("V")};
}

TEST(RootSearchTest, RecognisesTypedRoots) {
    // Two of these roots differ only in the hamza and so share a key. Their order matters: the
    // first one is the answer for both spellings.
    const QStringList roots{QStringLiteral(u"ك ت ب"), QStringLiteral(u"ر ح م"), QStringLiteral(u"أمن"),
                            QStringLiteral(u"امن"), QStringLiteral(u"ق و ل")};
    struct Case {
        const char* what;
        QString query;
        std::optional<QString> root;
    };
    // The answer is the root as stored, whatever form was typed: joined, spaced and vowelled input
    // all give the spaced one. Typing the spelling without the hamza still gives the root with it,
    // although the plain one is also in the list. A part of a root, such as two of its three
    // letters, does not match.
    const std::vector<Case> cases{
        {"joined", QStringLiteral(u"رحم"), QStringLiteral(u"ر ح م")},
        {"spaced", QStringLiteral(u"ر ح م"), QStringLiteral(u"ر ح م")},
        {"vowelled", QStringLiteral(u"رَحِمَ"), QStringLiteral(u"ر ح م")},
        {"marks typed between spaced letters", QStringLiteral(u"ر َ ح ِ م"), QStringLiteral(u"ر ح م")},
        {"without the hamza: the first root of that key, as stored", QStringLiteral(u"امن"), QStringLiteral(u"أمن")},
        {"with the hamza", QStringLiteral(u"أمن"), QStringLiteral(u"أمن")},
        {"with madda", QStringLiteral(u"آمن"), QStringLiteral(u"أمن")},
        {"two letters", QStringLiteral(u"قو"), std::nullopt},
        {"four letters after removing spaces", QStringLiteral(u"ق و ل ك"), std::nullopt},
        {"one letter", QStringLiteral(u"ر"), std::nullopt},
        {"five letters", QStringLiteral(u"رحمتك"), std::nullopt},
        {"Latin letters", QStringLiteral("rhm"), std::nullopt},
        {"digits", QStringLiteral("123"), std::nullopt},
        {"a digit among letters", QStringLiteral(u"ر1م"), std::nullopt},
        {"Arabic-Indic digits are no letters", QStringLiteral(u"٣٤"), std::nullopt},
        {"empty", QString(), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(matchRoot(c.query, roots), c.root);
    }
    EXPECT_EQ(matchRoot(u"قول", roots), QStringLiteral(u"ق و ل"));
    // With no known roots even a well-formed query finds nothing.
    EXPECT_EQ(matchRoot(u"رحم", {}), std::nullopt);
}

// Surah 1 in juz 1, surah 78 in juz 30; one root in both, twice in one verse.
class RootLookupTest : public ::testing::Test {
protected:
    void SetUp() override {
        content.addSurahWithVerses(1, 3, 1, 1);
        content.add(testing::fixtureSurah(78, 2));
        for (qint64 number = 1; number <= 2; ++number) {
            AyahRow row = fixtureAyah(10 + number, 78, number, 582);
            // Set by hand, because the juz scopes are told apart by this value.
            row.juz = 30;
            content.add(row);
        }
        // The first root stands on words 1 and 3 of verse 1:2 and on word 2 of 78:2; the second
        // root on one word of 1:3.
        content.add(
            QList<WordRootRow>{rootRow(1, 2, 1, QStringLiteral(u"ر ح م")), rootRow(1, 2, 3, QStringLiteral(u"ر ح م")),
                               rootRow(78, 2, 2, QStringLiteral(u"ر ح م")), rootRow(1, 3, 1, QStringLiteral(u"أمن"))});
        // Opened last, when the fixture has received all its rows.
        container = std::make_unique<ProviderContainer>(
            std::vector<ProviderOverride>{overrideValue(contentDatabaseProvider, content.open())});
    }
    RootLookup lookup(const QString& key) {
        QObject context;
        // The subscription keeps the lookup alive while its future is awaited. It ends when this
        // function returns, after the result has been taken, and the provider is then free to drop
        // the lookup.
        const Subscription watching = container->listen(rootSearchProvider(key), &context, [] {});
        return awaitFuture(container->read(rootSearchProvider(key)));
    }

    // Declared first so that it is destroyed last: the container and the fixture let go of the
    // database file before its folder is removed.
    QTemporaryDir dir;
    ContentFixture content{dir.filePath(QStringLiteral("content.db"))};
    std::unique_ptr<ProviderContainer> container;
};

TEST_F(RootLookupTest, HitsCarryTheDisplayedWords) {
    const RootLookup mercy = lookup(QStringLiteral(u"رحم"));
    EXPECT_EQ(mercy.root, QStringLiteral(u"ر ح م"));
    // Words 1 and 3 become indexes 0 and 2 in a single hit with a count of 2, so a verse appears
    // once however often it holds the root. Hits follow the order of the mushaf.
    EXPECT_EQ(mercy.hits, (QList<SearchHit>{SearchHit{1, 2, {0, 2}, 2, true}, SearchHit{78, 2, {1}, 1, true}}));
    // Holds the juz of the verses that were hit and no others; 1:3 carries a different root and is
    // absent.
    EXPECT_EQ(mercy.juzOf, (QHash<VerseKey, qint64>{{VerseKey{1, 2}, 1}, {VerseKey{78, 2}, 30}}));
    EXPECT_EQ(lookup(QStringLiteral(u"امن")).root, QStringLiteral(u"أمن"));
    // One letter, an unknown root and Latin text all give an empty lookup, not an error.
    for (const QString& none : {QStringLiteral(u"ر"), QStringLiteral(u"قلم"), QStringLiteral("rhm")}) {
        SCOPED_TRACE(none.toStdString());
        EXPECT_EQ(lookup(none), RootLookup{});
    }
}

TEST_F(RootLookupTest, ScopesFilterTheHits) {
    const RootLookup mercy = lookup(QStringLiteral(u"ر ح م"));
    struct Case {
        const char* what;
        SearchScope scope;
        QList<qint64> surahs;
    };
    // Juz 30 leaves the hit in surah 78 and juz 1 the one in surah 1. A scope without hits gives
    // an empty list.
    const std::vector<Case> cases{
        {"whole mushaf", WholeMushaf{}, {1, 78}},
        {"juz 30", InJuz{30}, {78}},
        {"juz 1", InJuz{1}, {1}},
        {"juz 2", InJuz{2}, {}},
        {"surah 78", InSurah{78}, {78}},
        {"surah 2", InSurah{2}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QList<qint64> surahs;
        for (const SearchHit& hit : filterRootHits(mercy, c.scope)) surahs.append(hit.surah);
        EXPECT_EQ(surahs, c.surahs);
    }
}

TEST_F(RootLookupTest, ALookupGoesWithItsLastWatcherAndComesBack) {
    const RootLookup first = lookup(QStringLiteral(u"رحم"));
    // The helper's subscription ended with its return, so the lookup is already gone here. The
    // value held in the test is unaffected.
    EXPECT_FALSE(container->exists(rootSearchProvider(QStringLiteral(u"رحم"))));
    // The known roots stay for the next query.
    EXPECT_TRUE(container->exists(searchRootsProvider));
    // Runs the lookup anew and must give an equal result.
    EXPECT_EQ(lookup(QStringLiteral(u"رحم")), first);
}

TEST(RootSearchFailureTest, AnUnreadableDatabaseFailsTheLookup) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("content.db"));
    // The file exists but its bytes are no database, so the failure comes from reading it and not
    // from a missing path.
    testing::writeFileBytes(path, QByteArray(4096, 'x'));
    ProviderContainer container({overrideValue(contentDatabaseProvider, ContentDatabase::forFile(path))});
    QObject context;
    const Subscription watching = container.listen(rootSearchProvider(QStringLiteral(u"رحم")), &context, [] {});
    // The error travels through the future and is thrown on awaiting it, which keeps a broken
    // database apart from a root that was not found.
    EXPECT_ANY_THROW(awaitFuture(container.read(rootSearchProvider(QStringLiteral(u"رحم")))));
}

}  // namespace
}  // namespace norvex
