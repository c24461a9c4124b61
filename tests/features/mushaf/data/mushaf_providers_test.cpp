/*
 * Runs the mushaf providers in a container backed by a temporary content database with three small
 * surahs and a packs folder. A test picks an edition, reads a provider and settles its future;
 * after an edition change or a new pack it reads the provider again, since the earlier future
 * keeps its old result. The later tests follow reading position and bookmark sets through a user
 * database, and check which font paths a pack may name.
 */
#include "features/mushaf/data/mushaf_providers.h"

#include "core/async/shared_future.h"
#include "features/mushaf/data/riwaya_font.h"
#include "fixtures/db/content_fixture.h"
#include "fixtures/mushaf/mushaf_container.h"
#include "fixtures/mushaf/riwaya_pack.h"
#include "fixtures/mushaf/settle.h"

#include <QDeadlineTimer>
#include <QFont>
#include <QFontInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::settle;

QList<qint64> numbersOf(const QList<AyahRow>& rows) {
    QList<qint64> n;
    for (const AyahRow& r : rows) n.append(r.number);
    return n;
}

// Starts each test with a database and a container but no riwaya pack in place; a test that needs
// one calls installRiwaya.
class MushafProvidersTest : public ::testing::Test {
protected:
    MushafProvidersTest() {
        testing::ContentFixture f(dir.filePath("content.db"));
        // The arguments are surah, verse count, first verse id and page. The ids follow on from
        // each other: 1 + 7 = 8 and 8 + 5 = 13.
        f.addSurahWithVerses(1, 7, 1, 1).addSurahWithVerses(2, 5, 8, 2).addSurahWithVerses(3, 4, 13, 3);
        db = f.open();
        packs = dir.filePath("packs");
        container = testing::mushafContainer(db, packs);
    }
    void useEdition(MushafEdition e) { container->read(testing::testEditionProvider).set(e); }
    // A riwaya pack of the edition in the packs folder, marked installed.
    void installRiwaya(MushafEdition e, const testing::RiwayaPackFixture& pack = {}) {
        // The files are written and marked before the bump, because the bump makes readers look at
        // the packs again; earlier, they would find the pack absent.
        pack.writeTo(QDir(packs).filePath(toName(e)));
        testing::markInstalled(packs, e);
        container->read(packInstallsProvider).bump();
    }

    // Declared first so that it is destroyed last: the container and the database are gone before
    // the folder is removed.
    QTemporaryDir dir;
    std::shared_ptr<ContentDatabase> db;
    QString packs;
    std::unique_ptr<ProviderContainer> container;
};

TEST_F(MushafProvidersTest, StartUpOverridesAreRequired) {
    ProviderContainer bare;
    try {
        bare.read(contentDatabaseProvider);
        ADD_FAILURE() << "no failure";
    } catch (const NorvexError& e) {
        EXPECT_EQ(e.message(), "contentDatabaseProvider not overridden");
    }
    EXPECT_THROW(bare.read(userDatabaseProvider), NorvexError);
    // This provider has a default, a null pointer, and so works without an override.
    EXPECT_EQ(bare.read(wordTimingPacksProvider), nullptr);
}

TEST_F(MushafProvidersTest, OnePageEntryIsSharedByItsReaders) {
    const QFuture<QList<AyahRow>>& first = container->read(pageAyahsProvider(2));
    const QFuture<QList<AyahRow>>& second = container->read(pageAyahsProvider(2));
    EXPECT_EQ(&first, &second);  // one entry, one future, one query
    // Two readers following the one shared future both get the rows.
    QObject context;
    // Both continuations are tied to the context object, which has to live until they have run;
    // the settle calls below make sure of that.
    const auto a = whenReady(first, &context, [](const QList<AyahRow>& rows) { return rows.size(); });
    const auto b = whenReady(second, &context, [](const QList<AyahRow>& rows) { return rows.size(); });
    EXPECT_EQ(settle(a), 5);
    EXPECT_EQ(settle(b), 5);
}

TEST_F(MushafProvidersTest, AnEditionChangeRecomputesThePages) {
    EXPECT_EQ(settle(container->read(pageAyahsProvider(2))).size(), 5);
    EXPECT_EQ(settle(container->read(surahStartPageProvider(3))), 3);
    useEdition(MushafEdition::warsh);  // not installed: no riwaya data, no verses
    // The database does have verses for page 2, but they must not stand in for those of a riwaya
    // that is not installed.
    EXPECT_TRUE(settle(container->read(pageAyahsProvider(2))).isEmpty());
    EXPECT_EQ(settle(container->read(riwayaDataProvider)), nullptr);

    installRiwaya(MushafEdition::warsh);  // the bump makes the pack count as installed
    EXPECT_TRUE(container->read(pagesInstalledProvider));
    const QList<AyahRow> rows = settle(container->read(pageAyahsProvider(2)));
    EXPECT_EQ(numbersOf(rows), (QList<qint64>{1, 2, 3, 4}));  // riwaya numbers
    // The seven verses of surah 1 take positions 0 to 6, so the first verse of surah 2 is at
    // position 7 and gets id 8.
    EXPECT_EQ(rows.first().id, 8);                            // list position + 1
    EXPECT_EQ(settle(container->read(surahAyahCountProvider(1))), 7);
    EXPECT_EQ(settle(container->read(surahStartPageProvider(3))), 3);
    // The pack puts 3:3 on page 4, while the database has it on page 3. The same key therefore
    // shows which source answered, here and after the switch back below.
    EXPECT_EQ(settle(container->read(versePageProvider({3, 3}))), 4);
    EXPECT_EQ(settle(container->read(versePageProvider({1, 1}))), 1);

    useEdition(MushafEdition::madina1441);
    EXPECT_EQ(settle(container->read(pageAyahsProvider(2))).size(), 5);
    EXPECT_EQ(settle(container->read(versePageProvider({3, 3}))), 3);
}

TEST_F(MushafProvidersTest, SurahListsAreRangeChecked) {
    EXPECT_EQ(settle(container->read(surahAyahCountProvider(2))), 5);
    EXPECT_THROW(settle(container->read(surahAyahCountProvider(0))), RangeError);
    // The limit is the length of the loaded list: the database holds three surahs, so 4 is already
    // out of range, while the riwaya pack accepts up to 114.
    EXPECT_THROW(settle(container->read(surahStartPageProvider(4))), RangeError);
    useEdition(MushafEdition::qalun);
    installRiwaya(MushafEdition::qalun);
    EXPECT_EQ(settle(container->read(surahAyahCountProvider(114))), 10);
    EXPECT_THROW(settle(container->read(surahAyahCountProvider(115))), RangeError);
    // The expected text is that of verse 1:1 in the content fixture, although the qalun edition is
    // in use.
    EXPECT_EQ(settle(container->read(basmalaProvider)), testing::fixtureAyah(1, 1, 1, 1).verseText);
}

TEST_F(MushafProvidersTest, AFailedFontRegistrationIsRetried) {
    // The font file is missing at first: the data comes, the font is not registered.
    useEdition(MushafEdition::warsh);
    installRiwaya(MushafEdition::warsh);
    ASSERT_NE(settle(container->read(riwayaDataProvider)), nullptr);
    // The font check takes no container, so registration outlives a single test. This line holds
    // only while no earlier test in the process has registered the warsh font.
    EXPECT_FALSE(isRiwayaFontLoaded(Riwaya::warsh));

    const QString fonts = QDir(packs).filePath("warsh/fonts");
    QDir().mkpath(fonts);
    // Needs the Amiri font installed at this system path; without it the test stops here.
    ASSERT_TRUE(QFile::copy("/usr/share/fonts/opentype/fonts-hosny-amiri/Amiri-Regular.ttf",
                            QDir(fonts).filePath("warsh.ttf")));
    // Without the bump the finished riwaya data would be reused and the font file never looked for
    // again.
    container->read(packInstallsProvider).bump();
    ASSERT_NE(settle(container->read(riwayaDataProvider)), nullptr);
    EXPECT_TRUE(isRiwayaFontLoaded(Riwaya::warsh));
    // The riwaya's family name reaches the family the file declares.
    EXPECT_EQ(QFontInfo(QFont(editionFontFamily(Riwaya::warsh))).family(), "Amiri");
}

TEST_F(MushafProvidersTest, AFontPathLeavingThePackIsNotOpened) {
    testing::RiwayaPackFixture pack;
    // Seen from the edition's own folder, this path leads one level up, to outside.ttf in the
    // packs folder.
    pack.riwaya["font"] = "../outside.ttf";
    QFile::copy("/usr/share/fonts/opentype/fonts-hosny-amiri/Amiri-Regular.ttf", QDir(packs).filePath("outside.ttf"));
    useEdition(MushafEdition::douri);
    installRiwaya(MushafEdition::douri, pack);
    EXPECT_NE(settle(container->read(riwayaDataProvider)), nullptr);  // the data is still given
    EXPECT_FALSE(isRiwayaFontLoaded(Riwaya::douri));
}

TEST(MushafStreamsTest, ReadingPositionAndBookmarkSetsFollowTheTables) {
    QTemporaryDir dir;
    auto user = std::make_shared<UserDatabase>(UserDatabase::connectionFor(dir.path()));
    ProviderContainer container({overrideValue(userDatabaseProvider, user)});
    // The streams deliver through the event loop, so it has to be run while waiting. After 20
    // seconds the condition is tested one last time and its result returned, so a stalled stream
    // fails the test instead of hanging it.
    const auto waitFor = [](const auto& condition) {
        QDeadlineTimer deadline(20000);
        while (!condition() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return condition();
    };
    auto& position = container.read(readingPositionProvider);
    // Waiting for loaded() matters because an empty state could otherwise just mean that the first
    // result has not arrived.
    ASSERT_TRUE(waitFor([&] { return position.loaded(); }));
    EXPECT_EQ(position.state(), std::nullopt);  // nothing until the first save
    // The continuation gives settle a plain value to wait for.
    settle(user->saveReadingPosition("madina1441", "page", 2, 255, 42).then([] { return 0; }));
    ASSERT_TRUE(waitFor([&] { return position.state().has_value(); }));
    EXPECT_EQ(position.state()->page, 42);

    auto& sets = container.read(bookmarkSetsProvider);
    ASSERT_TRUE(waitFor([&] { return sets.loaded(); }));
    // The count is compared with its earlier value, so the test does not depend on how many sets a
    // new database holds.
    const qsizetype before = sets.state().size();
    settle(user->addBookmarkSet("mine", 0xFF00FF00, 1, 1, 1));
    ASSERT_TRUE(waitFor([&] { return sets.state().size() == before + 1; }));
    EXPECT_EQ(sets.state().last().name, "mine");
}

TEST(RiwayaFontFileTest, OnlyFilesInsideThePack) {
    QTemporaryDir dir;
    const QString pack = dir.filePath("pack");
    QDir().mkpath(pack + "/fonts");
    // Opening for writing is enough to create the file, and the temporary closes it at once. The
    // files stay empty because only their paths matter.
    QFile(pack + "/fonts/a.ttf").open(QIODevice::WriteOnly);
    QFile(dir.filePath("outside.ttf")).open(QIODevice::WriteOnly);
    // The link lies inside the pack but leads outside it, so a check of the path text alone would
    // let it through.
    QFile::link(dir.filePath("outside.ttf"), pack + "/fonts/link.ttf");
    EXPECT_TRUE(riwayaFontFile(pack, "fonts/a.ttf").has_value());
    EXPECT_TRUE(riwayaFontFile(pack, "./fonts/a.ttf").has_value());
    // The outside file exists, so paths to it are refused for where they lead and not because
    // nothing is there. The others cover separators and drive prefixes from other systems, an
    // embedded null character, a missing file and a folder in place of a file.
    for (const QString& bad :
         {QStringLiteral("../outside.ttf"), QStringLiteral("fonts/../../outside.ttf"), dir.filePath("outside.ttf"),
          QStringLiteral("fonts\\a.ttf"), QStringLiteral("C:fonts/a.ttf"), QStringLiteral("fonts/a.ttf") + QChar(0),
          QStringLiteral("fonts/link.ttf"), QStringLiteral("fonts/none.ttf"), QStringLiteral("fonts"), QString()}) {
        SCOPED_TRACE(bad.toStdString());
        EXPECT_FALSE(riwayaFontFile(pack, bad).has_value());
    }
}

}  // namespace
}  // namespace norvex
