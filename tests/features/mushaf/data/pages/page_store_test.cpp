/*
 * Checks that PageStore turns a page number into a file name, reads and decompresses that file,
 * and keeps the text in a small cache. The tests write compressed pages into a temporary folder,
 * read them through a store and look at cachedPages, whose order shows which page goes next. Marks
 * inside the page text tell whether an answer came from memory, from the folder or from the asset
 * bundle. The last test checks that the providers give a new store when the edition changes.
 */
#include "features/mushaf/data/pages/page_store.h"

#include "core/archive/archive_errors.h"
#include "core/archive/test_archive_writer.h"
#include "core/errors/errors.h"
#include "features/mushaf/packs/pack_test_support.h"
#include "support/await_future.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::awaitFuture;

// The mark makes two versions of one page distinguishable. The digits outside ASCII would come out
// changed if the bytes were decoded as anything but UTF-8.
QString pageText(qint64 page, const QString& mark = {}) {
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 345 550\"><!-- %1 %2 ١٢ --></svg>")
        .arg(page)
        .arg(mark);
}

class PageStoreTest : public ::testing::Test {
protected:
    // Writing a page again replaces its file, which lets a test change a page behind the store's
    // back.
    void writePage(qint64 page, const QString& mark = {}) {
        testing::writeFileBytes(QDir(dir.path()).filePath(PageStore::fileNameOf(page)),
                                testing::compressStream(pageText(page, mark).toUtf8()));
    }
    QTemporaryDir dir;
};

TEST_F(PageStoreTest, PagesAreReadByTheirThreeDigitName) {
    EXPECT_EQ(PageStore::fileNameOf(1), "001.svg.xz");
    EXPECT_EQ(PageStore::fileNameOf(7), "007.svg.xz");
    EXPECT_EQ(PageStore::fileNameOf(604), "604.svg.xz");
    writePage(1);
    writePage(604);
    PageStore store(dir.path(), std::nullopt);
    EXPECT_EQ(awaitFuture(store.svg(1)), pageText(1));
    EXPECT_EQ(awaitFuture(store.svg(604)), pageText(604));
    // Pages are listed in the order they were stored.
    EXPECT_EQ(store.cachedPages(), (QList<qint64>{1, 604}));
}

TEST_F(PageStoreTest, TheThirteenthPageEvictsThePageStoredFirst) {
    for (int page = 1; page <= 13; ++page) writePage(page);
    PageStore store(dir.path(), std::nullopt);
    // Twelve pages fill the cache without dropping one.
    for (int page = 1; page <= 12; ++page) awaitFuture(store.svg(page));
    // A cached page is given from memory and keeps its place.
    writePage(1, QStringLiteral("changed"));
    // The file now holds the changed text, so getting the old one proves that it was not read
    // again.
    EXPECT_EQ(awaitFuture(store.svg(1)), pageText(1));
    EXPECT_EQ(store.cachedPages().first(), 1);

    awaitFuture(store.svg(13));
    EXPECT_EQ(store.cachedPages().size(), 12);
    // Page 1 was the page read most recently and is dropped all the same: age counts from storing,
    // not from use.
    EXPECT_EQ(store.cachedPages().first(), 2);
    EXPECT_EQ(store.cachedPages().last(), 13);
    // Page 1 is read again from its file.
    EXPECT_EQ(awaitFuture(store.svg(1)), pageText(1, QStringLiteral("changed")));
    // Storing page 1 anew pushed out page 2, so the oldest is now page 3.
    EXPECT_EQ(store.cachedPages().first(), 3);
}

TEST_F(PageStoreTest, OverlappingReadsOfOnePageStoreItOnce) {
    writePage(4);
    PageStore store(dir.path(), std::nullopt);
    const QFuture<QString> first = store.svg(4);
    // Asked for before the first read is awaited, so the second call cannot rely on a finished
    // cache entry.
    const QFuture<QString> second = store.svg(4);
    EXPECT_EQ(awaitFuture(first), pageText(4));
    EXPECT_EQ(awaitFuture(second), pageText(4));
    EXPECT_EQ(store.cachedPages(), QList<qint64>{4});
}

TEST_F(PageStoreTest, ABadPageFailsAndCachesNothing) {
    struct Case {
        const char* name;
        QByteArray content;  // empty: no file
        const char* message;
    };
    // C3 opens a two-byte sequence, but 28 cannot continue one, and FF does not occur in UTF-8.
    // The length is given so that exactly these three bytes are taken.
    const QByteArray notUtf8 = QByteArray("<svg>") + QByteArray("\xC3\x28\xFF", 3) + QByteArray("</svg>");
    // The cases fail at successive steps: opening the file, recognising the format, decompressing,
    // and decoding the text. The damaged one keeps its first 30 bytes, enough to be recognised as
    // xz.
    const QList<Case> cases{
        {"missing file", {}, "Cannot read "},
        {"not xz", pageText(2).toUtf8(), "not xz or gzip"},
        {"damaged xz", testing::compressStream(pageText(2).toUtf8()).left(30), "Cannot decompress"},
        {"not UTF-8", testing::compressStream(notUtf8), "not valid UTF-8 text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = QDir(dir.path()).filePath("002.svg.xz");
        // Clears the file of the case before; otherwise a case without content would find it.
        QFile::remove(path);
        if (!c.content.isEmpty()) testing::writeFileBytes(path, c.content);
        PageStore store(dir.path(), std::nullopt);
        try {
            awaitFuture(store.svg(2));
            // Records a failure without throwing, so the handler below does not swallow it.
            ADD_FAILURE() << "no failure";
        } catch (const NorvexError& error) {
            EXPECT_TRUE(error.message().contains(QLatin1String(c.message))) << error.message().toStdString();
        }
        // A failed read leaves no entry that could later be given out as the page.
        EXPECT_TRUE(store.cachedPages().isEmpty());
    }
}

TEST_F(PageStoreTest, APackWithAnAssetPrefixIsReadFromTheBundle) {
    QTemporaryDir assetsRoot;
    testing::writeFileBytes(QDir(assetsRoot.path()).filePath("assets/pages/test/003.svg.xz"),
                            testing::compressStream(pageText(3, QStringLiteral("bundled")).toUtf8()));
    // The same page lies in both places with different marks, so the text shows which one was
    // read.
    writePage(3, QStringLiteral("in the folder"));
    PageStore store(dir.path(), QStringLiteral("assets/pages/test/"), std::make_shared<AssetBundle>(assetsRoot.path()));
    EXPECT_EQ(awaitFuture(store.svg(3)), pageText(3, QStringLiteral("bundled")));
    writePage(4);  // only in the folder
    // With a prefix the folder is not used as a fallback, even for a page the bundle lacks.
    EXPECT_THROW(awaitFuture(store.svg(4)), NorvexError);
    EXPECT_EQ(store.cachedPages(), QList<qint64>{3});
}

using PageStoreProviderTest = testing::PackRootFixture;

TEST_F(PageStoreProviderTest, EachEditionHasItsOwnStore) {
    const std::shared_ptr<PageStore> hafs = container->read(pageStoreProvider);
    EXPECT_EQ(hafs, container->read(pageStoreProvider));  // one store while the edition stays
    EXPECT_EQ(hafs->assetPrefix(), std::optional<QString>("assets/pages/hafs-1441/"));
    EXPECT_EQ(hafs->directory(), container->read(pageInstallerProvider).directory());

    markInstalled(MushafEdition::warsh);
    // Announces the new install before the edition is chosen.
    container->read(packInstallsProvider).bump();
    chooseEdition(MushafEdition::warsh);
    const std::shared_ptr<PageStore> warsh = container->read(pageStoreProvider);
    EXPECT_NE(warsh, hafs);
    EXPECT_EQ(warsh->assetPrefix(), std::nullopt);
    EXPECT_EQ(warsh->directory(), (PagePackInstaller{packsDir, pagePackSpecOf(MushafEdition::warsh)}.directory()));
    // The new store starts empty, so a page cached for one edition cannot be shown for another.
    EXPECT_TRUE(warsh->cachedPages().isEmpty());
}

}  // namespace
}  // namespace norvex
