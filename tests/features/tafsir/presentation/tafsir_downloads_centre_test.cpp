/*
 * Shows the commentary packs in the downloads centre, once in each interface language. One set of
 * sources is turned into rows by the same function the provider uses, and those rows feed both the
 * section screen, which splits them into two groups, and the list of active downloads. The rows
 * are recognised by their object names, so the checks cover which rows appear and in what order.
 */
#include "features/downloads/presentation/active_downloads_screen.h"
#include "features/downloads/presentation/download_row.h"
#include "features/downloads/presentation/downloads_section_screen.h"
#include "features/downloads/presentation/downloads_test_support.h"
#include "features/tafsir/data/tafsir_download_items.h"
#include "features/tafsir/presentation/tafsir_downloads_section.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::TestDownloads;

// Rows as the provider makes them: a library pack installed, one downloading, an idle book and
// a failed English pack.
QList<TafsirDownloadItem> centreRows() {
    // Static, so the folder outlives this function and the second language finds it again; it is
    // removed when the program ends.
    static QTemporaryDir root;
    TafsirDownloadSources sources;
    sources.packsDir = root.path();
    sources.library = {TafsirTextPackSpec{.id = u"lib-installed"_s,
                                          .size = 3'000'000,
                                          .title = u"Library one"_s,
                                          .author = u"Author one"_s,
                                          .deathYear = 310,
                                          .coveredVerses = 6236},
                       TafsirTextPackSpec{.id = u"lib-running"_s,
                                          .size = 4'000'000,
                                          .title = u"Library two"_s,
                                          .deathYear = 741,
                                          .coveredVerses = 4492}};
    sources.books = {
        BookPackSpec{.id = u"book-idle"_s, .size = 1'000'000, .kind = u"munasabat"_s, .title = u"Book one"_s}};
    sources.english = englishTafsirSpecs();
    QDir().mkpath(QDir(root.path()).filePath(u"lib-installed"_s));
    // This pack has no progress entry. The empty `.installed` file in its folder is what marks it
    // as being on the device.
    QFile marker(QDir(root.path()).filePath(u"lib-installed/.installed"_s));
    (void)marker.open(QIODevice::WriteOnly);
    sources.libraryProgress.insert(u"lib-running"_s, PackProgress::downloading(1'000'000, 4'000'000));
    sources.englishProgress.insert(kEnglishTafsirPackId, PackProgress::failed(u"no route"_s));
    return tafsirDownloadItemsOf(sources);
}

QStringList rowKeysIn(QWidget* widget) {
    QStringList keys;
    // A group that was not found gives an empty list, so the comparison fails with a readable
    // message instead of a crash.
    if (!widget) return keys;
    for (const DownloadRow* row : widget->findChildren<DownloadRow*>())
        if (row->objectName().startsWith(u"tafsir-item-"_s)) keys << row->objectName();
    return keys;
}

TEST(TafsirDownloadsSectionInTheCentre, TheGroupsSplitInstalledFromTheRestAndTheRunningListKeepsTheBusy) {
    for (const bool arabic : {false, true}) {
        SCOPED_TRACE(arabic ? "ar" : "en");
        TestDownloads h({.interfaceLanguage = arabic ? u"ar"_s : u"en"_s, .tafsirItems = centreRows()});
        auto* screen = new DownloadsSectionScreen(*h.container, DownloadsSection::tafsir);
        auto window = test::screenWindow(screen, {.arabic = arabic, .size = {900, 1000}});
        test::settleIndex();
        EXPECT_EQ(rowKeysIn(screen->findChild<QWidget*>(u"downloads-group-on-device"_s)),
                  QStringList{u"tafsir-item-lib-installed"_s});
        // Everything not yet installed belongs here: the running pack, the idle book and the
        // failed English pack, in the order library, books, English.
        EXPECT_EQ(rowKeysIn(screen->findChild<QWidget*>(u"downloads-group-available"_s)),
                  (QStringList{u"tafsir-item-lib-running"_s, u"tafsir-item-book-idle"_s,
                               u"tafsir-item-"_s + kEnglishTafsirPackId}));
        // The author line with its year, then the status and the coverage.
        auto* installed = screen->findChild<DownloadRow*>(u"tafsir-item-lib-installed"_s);
        ASSERT_TRUE(installed);
        // U+2028 breaks the line inside one string. The size counts a megabyte as a million bytes,
        // so 3,000,000 reads 3.0, and 6236 covered verses are shown as the whole Quran. Arabic
        // also changes the digits and the decimal mark.
        EXPECT_EQ(installed->subtitle(), arabic
                                             ? u"Author one (ت ٣١٠هـ)\u2028على الجهاز · ٣٫٠ ميجا · القرآن كاملًا"_s
                                             : u"Author one (d. 310 AH)\u2028On device · 3.0 MB · The whole Quran"_s);
        test::keepPicture(*window, u"tafsir-downloads-centre-"_s + (arabic ? u"ar"_s : u"en"_s));

        auto* active = new downloads_centre::ActiveScreen(*h.container);
        auto activeWindow = test::screenWindow(active, {.arabic = arabic, .size = {900, 700}});
        test::settleIndex();
        // Only the downloading pack counts as busy; the failed and the idle one stay out.
        EXPECT_EQ(rowKeysIn(active), QStringList{u"tafsir-item-lib-running"_s});
    }
}

}  // namespace
}  // namespace norvex
