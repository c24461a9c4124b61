/*
 * Tests how the list of tafsir downloads is put together, first as a plain function over
 * hand-filled sources and then through its provider, with a harness that supplies a catalogue, a
 * server and the download notifiers. Each row joins a catalogue entry with a progress value taken
 * from the marker on disk, the pack's notifier or the idle default, in that order. Where a test
 * installs a pack through the harness, it calls bump() before reading the rows, so that the new
 * marker is taken up. Later tests start real downloads against a stalling server, or open
 * installed packs to count their verses.
 */
#include "features/tafsir/data/tafsir_download_items.h"

#include "../tafsir_downloads_harness.h"
#include "features/mushaf/packs/page_pack_installer.h"
#include "features/tafsir/data/tafsir_pack_providers.h"
#include "features/tafsir/services/tafsir_library.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using namespace Qt::Literals::StringLiterals;
using tafsir_test::TafsirDownloadsHarness;
using testing::awaitFuture;
using testing::spinUntil;

// A missing year makes the pack undated, and a missing verse count means the catalogue has none.
// The default of 6000 lets most cases leave the count out.
TafsirTextPackSpec librarySpec(const QString& id, std::optional<int> year, std::optional<int> verses = 6000) {
    return TafsirTextPackSpec{.id = id,
                              .url = u"https://mirror.test/"_s + id,
                              .sha256 = QString(64, u'a'),
                              .size = 1000,
                              .title = u"title "_s + id,
                              .author = u"author "_s + id,
                              .deathYear = year,
                              .coveredVerses = verses};
}

// Sets no author, year or verse count, which is why the rows of book packs are expected to lack
// all three.
BookPackSpec bookSpec(const QString& id, const QString& kind) {
    return BookPackSpec{.id = id, .url = u"https://mirror.test/"_s + id, .size = 2000, .kind = kind, .title = id};
}

QStringList idsOf(const QList<TafsirDownloadItem>& items) {
    QStringList ids;
    for (const TafsirDownloadItem& item : items) ids << item.id;
    return ids;
}

// The marker is an empty file named .installed inside the pack's own folder, so its presence alone
// is what counts. A failed ASSERT here leaves only this helper; the calling test carries on.
void writeMarker(const QString& packsDir, const QString& id) {
    ASSERT_TRUE(QDir().mkpath(QDir(packsDir).filePath(id)));
    QFile marker(QDir(packsDir).filePath(id + u"/.installed"_s));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
}

TEST(TafsirDownloadItems, RowsComeInTheirOrderWithTheirFields) {
    QTemporaryDir root;
    TafsirDownloadSources sources;
    sources.packsDir = root.path();
    // Undated packs first in catalogue order, then by year, equal years in catalogue order.
    sources.library = {librarySpec(u"a745"_s, 745), librarySpec(u"b-undated"_s, std::nullopt),
                       librarySpec(u"c150"_s, 150), librarySpec(u"d745"_s, 745),
                       librarySpec(u"e-undated"_s, std::nullopt, std::nullopt)};
    // The kinds are mixed on purpose. Both tafsir books must move up behind the library packs, and
    // the sciences must come out as asbab, munasabat, wujuh although wujuh is given before
    // munasabat.
    sources.books = {bookSpec(u"asbab"_s, u"asbab_nuzul"_s), bookSpec(u"tafsir-1"_s, u"tafsir"_s),
                     bookSpec(u"wujuh"_s, u"wujuh_nazair"_s), bookSpec(u"munasabat"_s, u"munasabat"_s),
                     bookSpec(u"tafsir-2"_s, u"tafsir"_s)};
    sources.english = englishTafsirSpecs();
    // The marker wins over what a notifier holds; the notifier wins over idle.
    writeMarker(root.path(), u"c150"_s);
    // c150 has both a marker and a running download, so its row must say installed; d745 has no
    // marker, so its failure shows.
    sources.libraryProgress.insert(u"c150"_s, PackProgress::downloading(5, 1000));
    sources.libraryProgress.insert(u"d745"_s, PackProgress::failed(u"no route"_s));
    sources.bookProgress.insert(u"wujuh"_s, PackProgress::downloading(10, 2000));
    // A count of an installed pack stands in only where the catalogue has none.
    writeMarker(root.path(), u"e-undated"_s);
    // e-undated has no catalogue count and takes the 12, while a745 keeps its 6000 and the 3 is
    // ignored.
    sources.verseCounts = {{u"e-undated"_s, 12}, {u"a745"_s, 3}};

    const QList<TafsirDownloadItem> items = tafsirDownloadItemsOf(sources);
    // From a745, b, c150, d745, e the library rows become b and e (undated), c150, then a745
    // before d745, as the sort must keep equal years in their given order.
    EXPECT_EQ(idsOf(items), (QStringList{u"b-undated"_s, u"e-undated"_s, u"c150"_s, u"a745"_s, u"d745"_s, u"tafsir-1"_s,
                                         u"tafsir-2"_s, u"asbab"_s, u"munasabat"_s, u"wujuh"_s, kEnglishTafsirPackId}));
    struct Expected {
        TafsirDownloadGroup group;
        // Only library packs carry a choice key, formed as "pack:" plus the id; book packs and the
        // English pack have none.
        std::optional<QString> choiceKey;
        std::optional<int> year;
        std::optional<qint64> verses;
        PackPhase phase;
        bool hasAuthor;
    };
    using G = TafsirDownloadGroup;
    const QList<Expected> expected{
        {G::tafsir, u"pack:b-undated"_s, std::nullopt, 6000, PackPhase::idle, true},
        {G::tafsir, u"pack:e-undated"_s, std::nullopt, 12, PackPhase::installed, true},
        {G::tafsir, u"pack:c150"_s, 150, 6000, PackPhase::installed, true},
        {G::tafsir, u"pack:a745"_s, 745, 6000, PackPhase::idle, true},
        {G::tafsir, u"pack:d745"_s, 745, 6000, PackPhase::failed, true},
        {G::tafsir, std::nullopt, std::nullopt, std::nullopt, PackPhase::idle, false},
        {G::tafsir, std::nullopt, std::nullopt, std::nullopt, PackPhase::idle, false},
        {G::sciences, std::nullopt, std::nullopt, std::nullopt, PackPhase::idle, false},
        {G::sciences, std::nullopt, std::nullopt, std::nullopt, PackPhase::idle, false},
        {G::sciences, std::nullopt, std::nullopt, std::nullopt, PackPhase::downloading, false},
        {G::translations, std::nullopt, std::nullopt, std::nullopt, PackPhase::idle, false},
    };
    // Has to stop the test on a mismatch, since the loop uses one index for both lists.
    ASSERT_EQ(items.size(), expected.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        const TafsirDownloadItem& item = items[i];
        const Expected& e = expected[i];
        SCOPED_TRACE(item.id.toStdString());
        EXPECT_EQ(item.group, e.group);
        EXPECT_EQ(item.choiceKey, e.choiceKey);
        EXPECT_EQ(item.deathYear, e.year);
        // Grouping by century needs a year, so undated packs and books are left out of it.
        EXPECT_EQ(item.byCentury, e.year.has_value());
        EXPECT_EQ(item.coveredVerses, e.verses);
        EXPECT_EQ(item.progress.phase, e.phase);
        EXPECT_EQ(item.author.has_value(), e.hasAuthor);
        // The same folder under packsDir in which writeMarker puts the marker, so installing and
        // detecting a pack agree on the place.
        EXPECT_EQ(item.directory, QDir(root.path()).filePath(item.id));
        EXPECT_EQ(item.size, item.spec.size);
        EXPECT_EQ(item.spec.format, PackFormat::book);
        EXPECT_TRUE(item.spec.fallbackUrls.isEmpty());
        EXPECT_FALSE(item.download);  // no container: nothing to start
    }
    // Row 9 is wujuh. The table compares phases only, so the byte counts are checked here.
    EXPECT_EQ(items[9].progress, PackProgress::downloading(10, 2000));
    EXPECT_EQ(items.last().size, 2150400);
}

TEST(TafsirDownloadItemsProvider, FollowsTheCatalogueMarkersAndNotifiers) {
    TafsirDownloadsHarness h;
    using namespace tafsir_test;
    EXPECT_EQ(h.ids(), (QStringList{kUndated, kEarly, kSameYearFirst, kSameYearSecond, kLater, kLatest, kBookTafsir,
                                    kAsbab, kMunasabat, kWujuh, kEnglishTafsirPackId}));
    int told = 0;
    // The subscription is kept in a named variable so that listening lasts for the whole test.
    // Counts are compared with "at least" because one change may cause more than one notification.
    Subscription following = h.container->listen(tafsirDownloadItemsProvider, nullptr, [&] { ++told; });
    h.install(kEarly);
    h.bump();
    EXPECT_EQ(h.item(kEarly)->progress.phase, PackPhase::installed);
    EXPECT_EQ(h.item(kEarly)->title, u"Library pack two"_s);
    EXPECT_EQ(h.item(kEarly)->author, u"Author two"_s);
    EXPECT_GE(told, 1);

    // What the downloader publishes reaches the row through the pack's notifier.
    told = 0;
    const std::shared_ptr<BackgroundPacks> packs = h.container->read(backgroundPacksProvider);
    // Emitting the signal directly stands in for the downloader, so no transfer is needed. The
    // three ids are a library pack, a book pack and the English pack, which shows that rows of all
    // three sorts follow their notifiers.
    Q_EMIT packs->progress(kLater, PackProgress::downloading(300, 900));
    Q_EMIT packs->progress(kWujuh, PackProgress::failed(u"no route"_s));
    Q_EMIT packs->progress(kEnglishTafsirPackId, PackProgress::verifying());
    // Nothing runs the event loop between the emits and this check, so each change has to reach
    // the listener during the emit itself.
    EXPECT_GE(told, 3);
    EXPECT_EQ(h.item(kLater)->progress, PackProgress::downloading(300, 900));
    EXPECT_EQ(h.item(kWujuh)->progress.phase, PackPhase::failed);
    EXPECT_EQ(h.item(kEnglishTafsirPackId)->progress.phase, PackPhase::verifying);
    // A marker beats a stale "downloading" of the notifier.
    h.install(kLater);
    // The notifier still holds 300 of 900 from above and is not reset, so only the marker can turn
    // this row to installed.
    h.bump();
    EXPECT_EQ(h.item(kLater)->progress.phase, PackPhase::installed);
}

TEST(TafsirDownloadItemsProvider, TheEnglishLabelFollowsTheLanguageSetting) {
    const QString title = englishTafsirSpecs()[0].title;
    struct Case {
        const char* language;
        QString label;
    };
    // "system" is expected to give the Arabic label under this harness, the same as "ar".
    const Case cases[] = {{"en", u"Download "_s + title}, {"ar", u"تنزيل "_s + title}, {"system", u"تنزيل "_s + title}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        TafsirDownloadsHarness h({.language = QString::fromLatin1(c.language)});
        // The server stalls early in the file, so the download cannot finish and its record and
        // downloading phase stay in place to be checked.
        h.server.setStallAfter(tafsir_test::bookPath(kEnglishTafsirPackId), 10);
        const std::optional<TafsirDownloadItem> english = h.item(kEnglishTafsirPackId);
        ASSERT_TRUE(english && english->download);
        // This future completes although the server has stalled, so it stands for the start of the
        // download and not its end. The record may appear later still, hence the wait below.
        awaitFuture(english->download());
        BackgroundDownloads& downloads = h.container->read(backgroundDownloadsProvider);
        ASSERT_TRUE(spinUntil([&] { return downloads.records().contains(kEnglishTafsirPackId); }));
        EXPECT_EQ(downloads.records().value(kEnglishTafsirPackId).task.displayName, c.label);
        EXPECT_EQ(h.item(kEnglishTafsirPackId)->progress.phase, PackPhase::downloading);
        // A library pack is labelled with its title, a book pack as a book.
        h.server.setStallAfter(tafsir_test::libraryPath(tafsir_test::kEarly), 10);
        h.server.setStallAfter(tafsir_test::bookPath(tafsir_test::kAsbab), 10);
        awaitFuture(h.item(tafsir_test::kEarly)->download());
        awaitFuture(h.item(tafsir_test::kAsbab)->download());
        ASSERT_TRUE(spinUntil([&] { return downloads.records().contains(tafsir_test::kAsbab); }));
        EXPECT_EQ(downloads.records().value(tafsir_test::kEarly).task.displayName, u"Library pack two"_s);
        // Comparing through string_view compares the characters; two plain char pointers would
        // compare addresses.
        EXPECT_EQ(downloads.records().value(tafsir_test::kAsbab).task.displayName,
                  c.language == std::string_view("en") ? u"Book: Book pack one"_s : u"كتاب «Book pack one»"_s);
    }
}

TEST(TafsirDownloadItemsProvider, ACountTheCatalogueLacksComesFromTheInstalledPackOnce) {
    using namespace tafsir_test;
    // The library as the catalogue gives it, with no count for two of its packs.
    QList<TafsirTextPackSpec> library;
    {
        // The fixture catalogue is in force only inside this block, so the specs are copied out
        // before it ends.
        ScopedTextPackCatalogue catalogue(fixtureCatalogue());
        library = tafsirLibrarySpecs();
    }
    // Iterates by reference, as the counts must be removed from the list itself before it is
    // handed to the provider.
    for (TafsirTextPackSpec& spec : library)
        if (spec.id == kEarly || spec.id == kLater) spec.coveredVerses.reset();
    TafsirDownloadsHarness h({.more = {overrideValue(tafsirLibrarySpecsProvider, library)}});
    // The pack holds three verse rows, so its count must come out as 3, however far apart the
    // verses are.
    h.install(kEarly, testing::tafsirPack(testing::tafsirIndex(), {{1, 1}, {1, 2}, {2, 255}}).bytes());
    // A pack that does not open is installed all the same, without a count.
    h.install(kLater, QByteArray("not a database"));
    int told = 0;
    Subscription following = h.container->listen(tafsirDownloadItemsProvider, nullptr, [&] { ++told; });
    h.bump();
    // The count is known only after the pack has been opened, which happens asynchronously, so the
    // row is read again until it has one.
    ASSERT_TRUE(spinUntil([&] { return h.item(kEarly)->coveredVerses.has_value(); }));
    EXPECT_EQ(h.item(kEarly)->coveredVerses, 3);
    EXPECT_EQ(h.item(kLater)->progress.phase, PackPhase::installed);
    EXPECT_EQ(h.item(kLater)->coveredVerses, std::nullopt);
    EXPECT_EQ(h.item(kUndated)->coveredVerses, 6236);  // the catalogue's
    EXPECT_GE(told, 2);                                // the bump, then the counts' arrival
    // Only the pack that opened is listed. The unreadable one is left out without making the whole
    // list fail, even though its row says installed.
    const QList<InstalledTafsirPack> opened = awaitFuture(h.container->read(installedTafsirPacksProvider));
    ASSERT_EQ(opened.size(), 1);
}

}  // namespace
}  // namespace norvex
