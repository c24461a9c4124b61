/*
 * Exercises the choice between two searchers behind one provider: the encoder when an installed
 * meaning pack loads, the keyword index over the database texts otherwise. A test builds a
 * container over a small content database and a temporary pack root, may put a pack in place, and
 * then awaits the searcher. The container keeps its choice until the install counter is bumped, so
 * the order of installing, reading and bumping decides what a test sees. Teardown waits until no
 * background worker is left.
 */
#include "features/search/semantic/meaning_providers.h"

#include "core/async/shared_future.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/search/semantic/e5_searcher.h"
#include "features/search/semantic/meaning_worker.h"
#include "features/search/semantic/semantic_test_data.h"
#include "fixtures/db/content_fixture.h"
#include "support/await_future.h"
#include "support/logged_lines.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::awaitFuture;

// The temporary folder is declared first and so is destroyed last, after the container and the
// database that use files in it.
class MeaningProvidersTest : public ::testing::Test {
protected:
    MeaningProvidersTest() {
        testing::ContentFixture fixture(dir.filePath(QStringLiteral("content.db")));
        fixture.addSurahWithVerses(1, 7, 1, 1);
        // Editions 4 and 5 are the only sources registered as translations. Their sort order is
        // the reverse of their ids.
        fixture.add(QList<CommentaryEditionRow>{
            {.sourceId = 4,
             .kind = QStringLiteral("translation"),
             .language = QStringLiteral("en"),
             .direction = QStringLiteral("ltr"),
             .nameAr = QStringLiteral("أ"),
             .nameEn = QStringLiteral("A"),
             .sortOrder = 2},
            {.sourceId = 5,
             .kind = QStringLiteral("translation"),
             .language = QStringLiteral("en"),
             .direction = QStringLiteral("ltr"),
             .nameAr = QStringLiteral("ب"),
             .nameEn = QStringLiteral("B"),
             .sortOrder = 1},
        });
        const auto text = [](qint64 source, qint64 ayah, const char* body) {
            return CommentaryRow{source, 1, ayah, QString::fromUtf8(body), std::nullopt};
        };
        // Three of these four rows belong to a registered edition. Verse 1:2 has a text in both
        // editions, so the keyword index has to choose between them.
        fixture.add(QList<CommentaryRow>{
            text(4, 2, "Praise belongs to God, Lord of the worlds"),
            text(5, 2, "All praise is for God"),
            text(4, 6, "Guide us on the straight path"),
            text(9, 7, "praise of a source that is no edition"),
        });
        content = fixture.open();
    }
    ~MeaningProvidersTest() override {
        // The container has to go before the wait: members are destroyed only after this body, so
        // a worker it still owned would keep the count above zero.
        container.reset();
        EXPECT_TRUE(testing::spinUntil([] { return MeaningWorker::alive() == 0; }));
    }
    // Both overrides point the container at this fixture's database and folder. A second call
    // replaces the container and drops what the first one had cached.
    ProviderContainer& make() {
        container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            overrideValue(contentDatabaseProvider, content), overrideValue(packRootProvider, dir.path())});
        return *container;
    }
    // Writes the meaning pack where its installer looks and marks it installed.
    void install(const testing::SemanticPackOptions& options = {}) {
        // Reading the installer from the container gives the paths the providers look at, so
        // make() has to run first.
        const PagePackInstaller installer = container->read(semanticInstallerProvider);
        // The verses 1:1 to 1:7 and the sources 4 and 5 mirror the database; a pack with other
        // verse counts would be refused on loading.
        testing::writeSemanticPack(installer.directory(), testing::versesOf({{1, 7}}), {4, 5}, options);
        testing::writeFile(installer.markerFile(), "2026-12-17T00:00:00.000");
    }
    std::shared_ptr<MeaningSearcher> searcher() { return awaitFuture(container->read(meaningSearcherProvider)); }

    QTemporaryDir dir;
    std::shared_ptr<ContentDatabase> content;
    std::unique_ptr<ProviderContainer> container;
};

TEST_F(MeaningProvidersTest, WithoutThePackTheKeywordIndexSearchesTheEditionsTexts) {
    make();
    EXPECT_FALSE(container->read(semanticInstalledProvider));
    const std::shared_ptr<MeaningSearcher> index = searcher();
    ASSERT_TRUE(std::dynamic_pointer_cast<KeywordMeaningIndex>(index));
    const QList<MeaningHit> hits = awaitFuture(index->search(QStringLiteral("praise"), 50));
    // The shorter text of edition 5 wins for 1:2; the row of source 9 is no edition's and is not indexed.
    ASSERT_EQ(hits.size(), 1);
    EXPECT_EQ(hits[0].ayah, 2);
    EXPECT_EQ(hits[0].sourceId, 5);
    EXPECT_EQ(std::dynamic_pointer_cast<KeywordMeaningIndex>(index)->documentCount(), 3);
}

TEST_F(MeaningProvidersTest, AnInstalledPackGivesTheEncoderAndAnInstallBumpStartsAFreshWorker) {
    make();
    install();
    const auto first = std::dynamic_pointer_cast<E5Searcher>(searcher());
    ASSERT_TRUE(first);
    // The encoder ranks verses by closeness and needs no shared word, so all seven come back under
    // a limit of 50, one hit per verse although the pack holds two sources.
    EXPECT_EQ(awaitFuture(first->search(QStringLiteral("the heart"), 50)).size(), 7);

    container->read(packInstallsProvider).bump();
    const auto second = std::dynamic_pointer_cast<E5Searcher>(searcher());
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    // The test still holds a reference to the first searcher, so it is the provider that disposes
    // it on the bump, not the end of its last owner.
    EXPECT_TRUE(first->isDisposed());
    EXPECT_FALSE(second->isDisposed());
    EXPECT_EQ(awaitFuture(second->search(QStringLiteral("the heart"), 50)).size(), 7);

    container.reset();  // the container's end stops the worker too
    EXPECT_TRUE(second->isDisposed());
}

TEST_F(MeaningProvidersTest, APackInstalledFromItsArchiveSwitchesTheSearcherToTheEncoder) {
    make();
    // This first read makes the provider settle on the keyword index, which is what the check
    // right after the installation relies on.
    ASSERT_TRUE(std::dynamic_pointer_cast<KeywordMeaningIndex>(searcher()));
    // The archive goes through the real installer, which checks every file against the digests
    // of the manifest; only the whole download's digest is this test's own.
    const testing::SemanticPackFiles files =
        testing::writeSemanticPack(dir.filePath(QStringLiteral("download/pack")), testing::versesOf({{1, 7}}), {4, 5});
    QFile zip(files.zip);
    ASSERT_TRUE(zip.open(QIODevice::ReadOnly));
    // The built-in spec describes the real download, so its digest and size are replaced by those
    // of the small archive; the rest of the spec stays as it is.
    PagePackSpec spec = semanticPackSpec();
    spec.sha256 = QString::fromLatin1(QCryptographicHash::hash(zip.readAll(), QCryptographicHash::Sha256).toHex());
    spec.size = zip.size();
    zip.close();
    // The installer works in the container's own packs folder, where the providers will find the
    // result after the bump.
    PagePackInstaller{container->read(packsDirProvider), spec}.installHere(files.zip);
    EXPECT_FALSE(std::dynamic_pointer_cast<E5Searcher>(searcher()));  // nothing told the providers yet
    container->read(packInstallsProvider).bump();
    EXPECT_TRUE(container->read(semanticInstalledProvider));
    const auto encoder = std::dynamic_pointer_cast<E5Searcher>(searcher());
    ASSERT_TRUE(encoder);
    EXPECT_EQ(awaitFuture(encoder->search(QStringLiteral("praise"), 3)).size(), 3);
}

TEST_F(MeaningProvidersTest, ABrokenInstalledPackFallsBackToTheKeywordIndexAndSaysWhyOnce) {
    // The log capture starts before the container exists, so that a message from the first load is
    // caught.
    testing::LoggedLines log;
    make();
    testing::SemanticPackOptions broken;
    // The manifest now claims eight rows per source where the database has seven verses.
    broken.rowsOffset = 1;
    install(broken);
    // Being installed says nothing about whether the pack loads: this stays true while the
    // searcher falls back.
    EXPECT_TRUE(container->read(semanticInstalledProvider));
    const std::shared_ptr<MeaningSearcher> fallback = searcher();
    ASSERT_TRUE(std::dynamic_pointer_cast<KeywordMeaningIndex>(fallback));
    // Only the text of 1:6 contains these words, so one hit shows that the fallback searches the
    // database texts.
    EXPECT_EQ(awaitFuture(fallback->search(QStringLiteral("straight path"), 50)).size(), 1);
    EXPECT_EQ(
        log.taken().filter(QStringLiteral("search: meaning pack failed (The pack does not match the verses)")).size(),
        1)
        << log.taken().join(u'\n').toStdString();
}

}  // namespace
}  // namespace norvex
