/*
 * Runs the providers for books and commentaries from the catalogue document to installed, opened
 * packs, with a local HTTP server as the mirror. Packs reach the packs folder in two ways:
 * install() writes them there directly, and the download tests fetch them through the background
 * downloads. The tests then read providers from one container per test. That container caches what
 * it has built, so a change to the folder needs bump() and a change to the flags needs
 * featureFlagsProvider invalidated before the next read.
 */
#include "features/books/data/book_pack_providers.h"

#include "app_entry.h"
#include "core/downloads/background_downloads.h"
#include "core/downloads/file_downloader.h"
#include "core/net/qt_http_client.h"
#include "features/mushaf/packs/pack_archives.h"
#include "features/mushaf/packs/pack_mirror.h"
#include "features/mushaf/packs/pack_test_support.h"
#include "features/tafsir/data/tafsir_pack_providers.h"
#include "features/tafsir/data/text_pack_catalogue.h"
#include "fixtures/texts/text_pack_builder.h"
#include "support/await_future.h"
#include "support/http_test_server.h"
#include "support/recording_notifier.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <optional>
#include "norvex_test_paths.h"

namespace norvex {
namespace {

using testing::awaitFuture;
using testing::BookEntryRow;
using testing::BookLinkRow;
using testing::bookPack;
using testing::BookPackRows;
using testing::BookSourceRow;
using testing::HttpTestServer;
using testing::spinUntil;

const QString kAsbabId = QStringLiteral("test-asbab-author-one");
const QString kMunasabatId = QStringLiteral("test-munasabat-author-two");
const QString kTafsirId = QStringLiteral("test-tafsir-author-three");
const QString kLibraryId = QStringLiteral("tafsir-qp-4");

// The document supplies ids, titles and, for library packs, an optional author. Sizes and kinds
// are not part of it. A book names its catalogue entry by number, and numbers may be skipped, as 3
// is here.
TextPackCatalogue testCatalogue() {
    TextPackCatalogue catalogue;
    catalogue.library = {{kLibraryId, QStringLiteral("library title one"), QStringLiteral("author one")},
                         {QStringLiteral("tafsir-qp-2"), QStringLiteral("library title two"), std::nullopt}};
    catalogue.books = {{1, kAsbabId, QStringLiteral("book title one")},
                       {2, kMunasabatId, QStringLiteral("book title two")},
                       {4, kTafsirId, QStringLiteral("book title three")}};
    return catalogue;
}

// One book of `kind` whose entry 1 is linked to `link`.
BookPackRows oneBook(const QString& key, const QString& kind, const QString& entryKind, BookLinkRow link) {
    BookPackRows rows;
    rows.sources = {BookSourceRow{.id = 1, .key = key, .kind = kind}};
    rows.entries = {BookEntryRow{.id = 1, .kind = entryKind}};
    // Stored as given: the callers leave entryId unset and rely on its default to name entry 1.
    rows.links = {link};
    return rows;
}

// Sets up a server, a mirror that points at it and a test catalogue around the packs folder of the
// base fixture. Tests here either install packs by hand or work with none; the derived fixture
// adds real downloads.
class TextPackProvidersTest : public testing::PackRootFixture {
protected:
    void SetUp() override {
        server.setChunking(16 * 1024, 0);
        // The mirror is in place before the base SetUp, so that specs carry this server's
        // addresses. It takes the digests as they are now, so a derived fixture has to fill them
        // before it calls this method.
        mirror.emplace(PackMirror{.origin = server.origin(),
                                  .releasesBase = server.origin() + QStringLiteral("/releases"),
                                  .imageSourceOrigin = server.origin() + QStringLiteral("/outside"),
                                  .sha256ById = digests});
        PackRootFixture::SetUp();
    }
    void TearDown() override {
        // The container goes before the downloader, whose users live in it. The client and
        // notifier that the downloader was made with are members, so they outlast this method.
        container.reset();
        downloader.reset();
    }

    std::vector<ProviderOverride> overrides() override {
        downloader = makeDownloader(client, notifier);
        // Adds to the base fixture's overrides instead of replacing them, so the container keeps
        // those too.
        std::vector<ProviderOverride> all = PackRootFixture::overrides();
        all.push_back(overrideValue(fileDownloaderProvider, downloader));
        // The factory reads the flags map each time the provider is built. Changing the map has no
        // effect on a FeatureFlags already built until the provider is invalidated.
        all.push_back(overrideFactory(featureFlagsProvider, [this](Ref&) { return FeatureFlags(flags); }));
        return all;
    }

    // The pack as an install leaves it: "book.db" beside the marker.
    void install(const QString& id, const testing::PackFileBuilder& file) {
        const QString dir = QDir(packsDir).filePath(id);
        // A failed ASSERT in a helper leaves only the helper, so the test itself would go on and
        // fail at its next check.
        ASSERT_TRUE(QDir().mkpath(dir));
        file.write(QDir(dir).filePath(QStringLiteral("book.db")));
        QFile marker(QDir(dir).filePath(QStringLiteral(".installed")));
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
        marker.write("2025-03-01T09:15:02.417");
    }
    // Needed when a pack is added after the pack providers have been read. A test that installs
    // before its first read can do without it.
    void bump() { container->read(packInstallsProvider).bump(); }
    QList<qint64> entryIds(const BookEntriesKey& key) {
        QList<qint64> ids;
        for (const BookEntry& entry : awaitFuture(container->read(bookEntriesProvider(key)))) ids.append(entry.id);
        return ids;
    }
    // Looks the spec up through the container, so its address belongs to the test server. An
    // ASSERT can't be used in a function that returns a value, so an unknown id records a failure
    // and yields an empty spec.
    BookPackSpec bookSpec(const QString& id) {
        for (const BookPackSpec& spec : container->read(bookPackSpecsProvider))
            if (spec.id == id) return spec;
        ADD_FAILURE() << "no spec " << id.toStdString();
        return {};
    }

    HttpTestServer server;
    QtHttpClient client;
    testing::RecordingNotifier notifier;
    std::shared_ptr<FileDownloader> downloader;
    QHash<QString, QString> digests;
    // Optional because it can be built only in SetUp, when the digests are ready; the catalogue
    // below applies from construction. Both are destroyed before the server and client, as members
    // go in reverse order.
    std::optional<ScopedPackMirror> mirror;
    ScopedTextPackCatalogue catalogue{testCatalogue()};
    QHash<QString, bool> flags;
};

TEST_F(TextPackProvidersTest, CataloguesFollowTheDocumentAndJoinThePackSearch) {
    const QList<BookPackSpec> books = container->read(bookPackSpecsProvider);
    ASSERT_EQ(books.size(), 3);
    // The document gave just the entry number 2, the id and the title. The kind and the size come
    // from the built-in catalogue entry, and the address is made from the mirror and the id.
    EXPECT_EQ(books[1], (BookPackSpec{.id = kMunasabatId,
                                      .url = server.origin() + QStringLiteral("/mirror/test/books/") + kMunasabatId +
                                             QStringLiteral(".pack.db"),
                                      .size = 18100224,
                                      .kind = QStringLiteral("munasabat"),
                                      .title = QStringLiteral("book title two")}));
    const QList<TafsirTextPackSpec> library = container->read(tafsirLibrarySpecsProvider);
    ASSERT_EQ(library.size(), 2);
    // Catalogue order, not document order.
    EXPECT_EQ(library[0].id, QStringLiteral("tafsir-qp-4"));
    // The year, the verse count and the size are built-in facts about this id; the document can't
    // state them.
    EXPECT_EQ(library[0].deathYear, 310);
    EXPECT_EQ(library[0].coveredVerses, 6236);
    EXPECT_EQ(library[0].size, 74641408);
    EXPECT_EQ(library[0].author, QStringLiteral("author one"));
    EXPECT_EQ(library[0].url, server.origin() + QStringLiteral("/mirror/packs/tafsir/tafsir-qp-4.pack.db"));
    EXPECT_EQ(library[1].id, QStringLiteral("tafsir-qp-2"));
    // The English commentary is listed although the test document doesn't mention it. Its year and
    // verse count are absent, so code that shows them has to cope with null.
    const QList<TafsirTextPackSpec> english = container->read(englishTafsirSpecsProvider);
    ASSERT_EQ(english.size(), 1);
    EXPECT_EQ(english[0].size, 2150400);
    EXPECT_EQ(english[0].deathYear, std::nullopt);
    EXPECT_EQ(english[0].coveredVerses, std::nullopt);

    // One lookup by id must cover books, library packs and the English pack. These specs have the
    // book format and no fallback address.
    for (const QString& id : {kTafsirId, kLibraryId, kEnglishTafsirPackId}) {
        const std::optional<PagePackSpec> found = packSpecById(id);
        ASSERT_TRUE(found) << id.toStdString();
        EXPECT_EQ(found->format, PackFormat::book);
        EXPECT_TRUE(found->fallbackUrls.isEmpty());
    }
    // The general spec has to equal the converted book spec, or a download and a lookup by id
    // could disagree about the same pack.
    EXPECT_EQ(*packSpecById(kTafsirId), asPagePack(bookSpec(kTafsirId)));
    EXPECT_FALSE(packSpecById(QStringLiteral("tafsir-qp-329")));  // not named by the document

    // The shipped document names nothing yet: no library pack, no book.
    QFile shipped(QStringLiteral(NORVEX_SOURCE_DIR "/") + TextPackCatalogue::kAssetKey);
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const TextPackCatalogue builtIn = TextPackCatalogue::parse(shipped.readAll());
    EXPECT_TRUE(builtIn.library.isEmpty());
    EXPECT_TRUE(builtIn.books.isEmpty());
}

TEST(TextPackCatalogueTest, DocumentsWithUnknownIdsOrWrongTypesAreRefused) {
    // In order: an unknown library id, a missing title, an unknown entry number, a commentary id
    // on entry 1, an id with path characters, an entry number given as text, and a library that is
    // an object. The path case matters because an id becomes a folder name and part of an address.
    const QList<QByteArray> refused{
        R"({"library": [{"id": "tafsir-qp-1", "title": "t"}], "books": []})",
        R"({"library": [{"id": "tafsir-qp-4"}], "books": []})",
        R"({"library": [], "books": [{"entry": 9, "id": "test-tafsir-a", "title": "t"}]})",
        R"({"library": [], "books": [{"entry": 1, "id": "test-tafsir-a", "title": "t"}]})",
        R"({"library": [], "books": [{"entry": 4, "id": "test-tafsir-../x", "title": "t"}]})",
        R"({"library": [], "books": [{"entry": "4", "id": "test-tafsir-a", "title": "t"}]})",
        R"({"library": {}})",
    };
    // The document is printed on failure, as the loop alone wouldn't show which one was accepted.
    for (const QByteArray& json : refused) EXPECT_THROW(TextPackCatalogue::parse(json), NorvexError) << json.data();
    const TextPackCatalogue accepted = TextPackCatalogue::parse(
        R"({"library": [{"id": "tafsir-qp-4", "title": "t", "author": "a"}],
            "books": [{"entry": 4, "id": "test-tafsir-al-a", "title": "b"}]})");
    // value(0) gives a default entry if the list is empty, so a parser that dropped the entry
    // would fail the comparison instead of crashing the test.
    EXPECT_EQ(accepted.library.value(0).author, QStringLiteral("a"));
    EXPECT_EQ(accepted.books.value(0).id, QStringLiteral("test-tafsir-al-a"));
}

TEST_F(TextPackProvidersTest, NothingInstalledGivesEmptyListsWithoutOpeningAnything) {
    flags.insert(featureKey(Feature::munasabat), true);
    EXPECT_TRUE(awaitFuture(container->read(installedBookPacksProvider)).isEmpty());
    EXPECT_TRUE(awaitFuture(container->read(installedTafsirPacksProvider)).isEmpty());
    EXPECT_TRUE(awaitFuture(container->read(installedBookSourcesProvider(QStringLiteral("tafsir")))).isEmpty());
    EXPECT_TRUE(entryIds({.ayah = 1, .spec = BookSectionSpec::tafsir(), .surah = 2}).isEmpty());
    EXPECT_TRUE(awaitFuture(container->read(asbabProvider(VerseKey{2, 1}))).isEmpty());
    // A folder without its marker is not installed: its file is never opened.
    ASSERT_TRUE(QDir().mkpath(QDir(packsDir).filePath(kTafsirId)));
    QFile notADatabase(QDir(packsDir).filePath(kTafsirId + QStringLiteral("/book.db")));
    ASSERT_TRUE(notADatabase.open(QIODevice::WriteOnly));
    notADatabase.write("partial");
    notADatabase.close();
    // The provider was read above and has its empty list cached. Without this call the last check
    // would pass without looking at the new folder.
    bump();
    EXPECT_TRUE(awaitFuture(container->read(installedBookPacksProvider)).isEmpty());
}

TEST_F(TextPackProvidersTest, SectionsFollowTheirFlagsAndShowIntroductionsAtTheirFirstVerse) {
    install(kMunasabatId,
            bookPack(oneBook(QStringLiteral("book-two"), QStringLiteral("munasabat"), QStringLiteral("passage"),
                             BookLinkRow{.surah = 2, .ayahFrom = 1, .ayahTo = 5})));
    // The link covers verses 1 to 286, so a plain verse query would find this entry at verse 2 as
    // well. The provider has to narrow an introduction to verse 1, which the third and fourth
    // cases check.
    install(kTafsirId,
            bookPack(oneBook(QStringLiteral("book-three"), QStringLiteral("tafsir"), QStringLiteral("surah_intro"),
                             BookLinkRow{.surah = 2, .ayahFrom = 1, .ayahTo = 286})));
    struct Case {
        const char* name;
        bool munasabatOn;
        BookEntriesKey key;
        QList<qint64> ids;
    };
    const QList<Case> cases{
        {"absent flag is off", false, {.ayah = 3, .spec = BookSectionSpec::munasabat(), .surah = 2}, {}},
        {"flag on", true, {.ayah = 3, .spec = BookSectionSpec::munasabat(), .surah = 2}, {1}},
        {"tafsir has no flag; introduction at its first verse",
         false,
         {.ayah = 1, .spec = BookSectionSpec::tafsir(), .surah = 2},
         {1}},
        {"introduction not at a later verse", false, {.ayah = 2, .spec = BookSectionSpec::tafsir(), .surah = 2}, {}},
        {"another book key",
         true,
         {.ayah = 3, .source = QStringLiteral("book-x"), .spec = BookSectionSpec::munasabat(), .surah = 2},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // insert replaces the earlier value, so a case doesn't inherit the flag of the one before.
        // The invalidation must follow it, or the entries would be read under the old flags.
        flags.insert(featureKey(Feature::munasabat), c.munasabatOn);
        container->invalidate(featureFlagsProvider);
        EXPECT_EQ(entryIds(c.key), c.ids);
    }
    // Both books are installed and the last case left the munasabat flag on, so the single result
    // shows that the list is filtered by kind.
    const QList<BookSource> books =
        awaitFuture(container->read(installedBookSourcesProvider(QStringLiteral("tafsir"))));
    ASSERT_EQ(books.size(), 1);
    EXPECT_EQ(books[0].key, QStringLiteral("book-three"));
}

TEST_F(TextPackProvidersTest, AnotherInstallClosesAndReopensTheOpenPacks) {
    install(kTafsirId,
            bookPack(oneBook(QStringLiteral("book-three"), QStringLiteral("tafsir"), QStringLiteral("passage"),
                             BookLinkRow{.surah = 1, .ayahFrom = 1, .ayahTo = 7})));
    const QList<std::shared_ptr<BookPack>> before = awaitFuture(container->read(installedBookPacksProvider));
    ASSERT_EQ(before.size(), 1);
    install(kAsbabId,
            bookPack(oneBook(QStringLiteral("book-one"), QStringLiteral("asbab_nuzul"), QStringLiteral("passage"),
                             BookLinkRow{.surah = 1, .ayahFrom = 1, .ayahTo = 1})));
    bump();
    const QList<std::shared_ptr<BookPack>> after = awaitFuture(container->read(installedBookPacksProvider));
    ASSERT_EQ(after.size(), 2);
    // Entry 1 of the catalogue now precedes entry 4, so the same book has moved from index 0 to
    // index 1. Holding the old pack in before keeps its address from being reused, which makes the
    // pointer comparison reliable.
    EXPECT_NE(after[1].get(), before[0].get());
    EXPECT_EQ(after[0]->sources()[0].key, QStringLiteral("book-one"));  // catalogue order
    // The old pack is still held here, yet it has been closed: a shared pointer keeps the object
    // alive but not its database. Callers must read the provider again after an install.
    EXPECT_THROW(awaitFuture(before[0]->entriesFor({.surah = 1, .ayah = 1, .kind = QStringLiteral("tafsir")})),
                 StateError);
    EXPECT_EQ(awaitFuture(after[1]->entriesFor({.surah = 1, .ayah = 1, .kind = QStringLiteral("tafsir")})).size(), 1);
}

TEST_F(TextPackProvidersTest, CommentaryPacksThatFailToOpenAreLeftOutAndTheEnglishOneFollowsItsFlag) {
    using testing::tafsirIndex;
    using testing::tafsirPack;
    install(kLibraryId, tafsirPack(tafsirIndex(QStringLiteral("library title one")), {{1, 1}}));
    // This pack has an index but no table of verses, so it can't be opened as a commentary. It is
    // left out of the list, and the good pack beside it is still returned.
    testing::PackFileBuilder withoutVerse;
    withoutVerse.sql(QStringLiteral("CREATE TABLE pack_index (key, value)"));
    install(QStringLiteral("tafsir-qp-2"), withoutVerse);
    install(kEnglishTafsirPackId, tafsirPack(tafsirIndex(QStringLiteral("english title")), {{1, 1}}));

    const QList<InstalledTafsirPack> installed = awaitFuture(container->read(installedTafsirPacksProvider));
    ASSERT_EQ(installed.size(), 1);
    EXPECT_EQ(installed[0].spec.id, kLibraryId);
    EXPECT_EQ(installed[0].pack->title(), QStringLiteral("library title one"));
    // A pack that fails to open still counts as installed, as its marker is present. The outer
    // parentheses keep the comma inside the braces from splitting the macro's argument.
    EXPECT_TRUE(
        (PagePackInstaller{packsDir, asPagePack(container->read(tafsirLibrarySpecsProvider)[1])}.isInstalled()));

    // The English pack is on disk already, so null here comes from the flag being off. It isn't
    // part of the list above either.
    EXPECT_EQ(awaitFuture(container->read(englishTafsirPackProvider)), nullptr);
    flags.insert(featureKey(Feature::englishTafsir), true);
    container->invalidate(featureFlagsProvider);
    const std::shared_ptr<TafsirTextPack> english = awaitFuture(container->read(englishTafsirPackProvider));
    ASSERT_NE(english, nullptr);
    EXPECT_EQ(english->title(), QStringLiteral("english title"));
}

// Adds served pack files, their digests and running background downloads, so that a test can
// follow a pack from request to install.
class TextPackDownloadsTest : public TextPackProvidersTest {
protected:
    void SetUp() override {
        // The files and digests come before the base SetUp, which hands the digests to the mirror.
        // The file bytes are kept because tests compare against them or damage them.
        bookFile = bookPack(oneBook(QStringLiteral("book-three"), QStringLiteral("tafsir"), QStringLiteral("passage"),
                                    BookLinkRow{.surah = 1, .ayahFrom = 1, .ayahTo = 7}))
                       .bytes();
        server.setFile(kBookPath, bookFile);
        digests.insert(kTafsirId, testing::sha256Hex(bookFile));
        libraryFile = testing::tafsirPack(testing::tafsirIndex(), {{1, 1}}).bytes();
        server.setFile(QStringLiteral("/mirror/packs/tafsir/") + kLibraryId + QStringLiteral(".pack.db"), libraryFile);
        digests.insert(kLibraryId, testing::sha256Hex(libraryFile));
        // Served without a digest, unlike the two files above; the last download test relies on
        // this.
        server.setFile(kEnglishPath, libraryFile);
        TextPackProvidersTest::SetUp();
        // Read before start() so that this provider exists by the time the downloads begin to run.
        container->read(backgroundPacksProvider);
        awaitFuture(container->read(backgroundDownloadsProvider).start());
    }
    const QString kBookPath = QStringLiteral("/mirror/test/books/") + kTafsirId + QStringLiteral(".pack.db");
    const QString kEnglishPath =
        QStringLiteral("/mirror/test/books/") + kEnglishTafsirPackId + QStringLiteral(".pack.db");
    QByteArray bookFile;
    QByteArray libraryFile;
};

TEST_F(TextPackDownloadsTest, BookPackDownloadsInstallsAndOpens) {
    BookDownloads& downloads = container->read(bookDownloadsProvider);
    EXPECT_EQ(downloads.state().value(kTafsirId), PackProgress::idle());
    QList<PackPhase> phases;
    QObject::connect(&downloads, &PackDownloads::changed, &downloads, [&] {
        // Progress reports repeat a phase while bytes arrive, so a phase is recorded just when it
        // differs from the last one. That leaves a short list that can be compared exactly.
        const PackPhase phase = downloads.state().value(kTafsirId).phase;
        if (phases.isEmpty() || phases.last() != phase) phases.append(phase);
    });
    awaitFuture(downloads.download(bookSpec(kTafsirId)));
    // Awaiting download() doesn't wait for the install, so the test spins the event loop until the
    // phase gets there.
    ASSERT_TRUE(spinUntil([&] { return downloads.state().value(kTafsirId).phase == PackPhase::installed; }));
    EXPECT_EQ(phases, (QList<PackPhase>{PackPhase::downloading, PackPhase::verifying, PackPhase::installed}));
    EXPECT_EQ(server.lastRequest(kBookPath).path, kBookPath);
    const QList<std::shared_ptr<BookPack>> packs = awaitFuture(container->read(installedBookPacksProvider));
    ASSERT_EQ(packs.size(), 1);
    // Verse 4 lies inside the linked range from 1 to 7, so the downloaded file is readable and not
    // merely present.
    EXPECT_EQ(entryIds({.ayah = 4, .spec = BookSectionSpec::tafsir(), .surah = 1}), QList<qint64>{1});

    // Again, once installed: downloading, then installed at once, with no request.
    phases.clear();
    // Counted before the second download, so an equal count afterwards proves that nothing was
    // fetched. The verifying phase is missing from this run for the same reason.
    const int requests = server.requestCount(kBookPath);
    awaitFuture(downloads.download(bookSpec(kTafsirId)));
    EXPECT_EQ(phases, (QList<PackPhase>{PackPhase::downloading, PackPhase::installed}));
    EXPECT_EQ(server.requestCount(kBookPath), requests);
    // A later notifier asks the downloader at its build.
    container->invalidate(bookDownloadsProvider);
    // Read through the container again, since the downloads reference belongs to the notifier that
    // was just invalidated.
    EXPECT_EQ(container->read(bookDownloadsProvider).state().value(kTafsirId).phase, PackPhase::installed);
}

TEST_F(TextPackDownloadsTest, DamagedDownloadFailsWithTheInstallersText) {
    // The last byte is replaced and the length kept, so the content digest is what gives the
    // damage away.
    server.setFile(kBookPath, bookFile.left(bookFile.size() - 1) + "x");
    BookDownloads& downloads = container->read(bookDownloadsProvider);
    awaitFuture(downloads.download(bookSpec(kTafsirId)));
    ASSERT_TRUE(spinUntil([&] { return downloads.state().value(kTafsirId).phase == PackPhase::failed; }));
    EXPECT_EQ(downloads.state().value(kTafsirId).error, QStringLiteral("The download is damaged. Please try again."));
    EXPECT_TRUE(awaitFuture(container->read(installedBookPacksProvider)).isEmpty());
}

TEST_F(TextPackDownloadsTest, CancelledDownloadIsIdleWithNoBytes) {
    // Small chunks and a stall at half the file keep the download from finishing before it is
    // cancelled.
    server.setChunking(1024, 5);
    server.setStallAfter(kBookPath, bookFile.size() / 2);
    BookDownloads& downloads = container->read(bookDownloadsProvider);
    awaitFuture(downloads.download(bookSpec(kTafsirId)));
    // Some bytes must have arrived first; otherwise the zero checked after the cancel would prove
    // nothing.
    ASSERT_TRUE(spinUntil([&] { return downloads.state().value(kTafsirId).bytes > 0; }));
    container->read(backgroundDownloadsProvider).cancel({kTafsirId});
    ASSERT_TRUE(spinUntil([&] { return downloads.state().value(kTafsirId).phase == PackPhase::idle; }));
    EXPECT_EQ(downloads.state().value(kTafsirId).bytes, 0);
    // Lets the held response go, so the server isn't left waiting when the fixture is torn down.
    server.releaseStalls();
}

TEST_F(TextPackDownloadsTest, CommentaryDownloadsLabelTheirTasksAndFollowOnlyTheirCatalogue) {
    TafsirLibraryDownloads& library = container->read(tafsirLibraryDownloadsProvider);
    EnglishTafsirDownloads& english = container->read(englishTafsirDownloadsProvider);
    const TafsirTextPackSpec spec = container->read(tafsirLibrarySpecsProvider)[0];
    awaitFuture(library.download(spec, libraryDownloadLabel(spec)));
    ASSERT_TRUE(spinUntil([&] { return library.state().value(kLibraryId).phase == PackPhase::installed; }));
    // The two notifiers share the background downloads, so each has to ignore packs outside its
    // own catalogue. The reverse is checked at the end with the English pack.
    EXPECT_FALSE(english.state().contains(kLibraryId));
    EXPECT_EQ(awaitFuture(container->read(installedTafsirPacksProvider)).size(), 1);

    const TafsirTextPackSpec englishSpec = englishTafsirSpecs()[0];
    // The flag chooses Arabic or English for the words around the title, while the title stays as
    // the catalogue has it. The section and the offer word their labels differently for the same
    // pack.
    const QList<std::pair<QString, QString>> labels{
        {englishSectionDownloadLabel(englishSpec, false), QStringLiteral("Download ") + englishSpec.title},
        {englishSectionDownloadLabel(englishSpec, true), QStringLiteral("تنزيل ") + englishSpec.title},
        {englishOfferDownloadLabel(englishSpec, false),
         QStringLiteral("Download the English tafsir: ") + englishSpec.title},
        {englishOfferDownloadLabel(englishSpec, true), QStringLiteral("تنزيل التفسير الإنجليزي: ") + englishSpec.title},
        {bookDownloadLabel(bookSpec(kTafsirId), false), QStringLiteral("Book: book title three")},
        {bookDownloadLabel(bookSpec(kTafsirId), true), QStringLiteral("كتاب «book title three»")},
    };
    for (const auto& [label, expected] : labels) EXPECT_EQ(label, expected);

    // The English pack has no digest on the mirror: its download is refused as damaged.
    awaitFuture(english.download(englishSpec, englishSectionDownloadLabel(englishSpec, false)));
    // The total comes from the spec as soon as the download is queued; the file served here has a
    // different length.
    EXPECT_EQ(english.state().value(kEnglishTafsirPackId).total, 2150400);
    ASSERT_TRUE(spinUntil([&] { return english.state().value(kEnglishTafsirPackId).phase == PackPhase::failed; }));
    EXPECT_EQ(english.state().value(kEnglishTafsirPackId).error,
              QStringLiteral("The download is damaged. Please try again."));
    EXPECT_FALSE(library.state().contains(kEnglishTafsirPackId));
}

TEST_F(TextPackProvidersTest, StartUpRemovesOnlyRetiredLibraryFolders) {
    // One known library id, one library-style id that the catalogue lacks, and one book id. The
    // folders have no markers, so whether a pack is installed plays no part in the clean-up.
    for (const QString& id : {kLibraryId, QStringLiteral("tafsir-qp-99999"), kTafsirId})
        ASSERT_TRUE(QDir().mkpath(QDir(packsDir).filePath(id)));
    QStringList known;
    for (const TafsirTextPackSpec& spec : container->read(tafsirLibrarySpecsProvider)) known << spec.id;
    // The book's id isn't in the known list either, yet its folder survives: being unknown is not
    // enough, the name must also look like a library pack.
    cleanTafsirPacks(packsDir, known);
    EXPECT_TRUE(QDir(QDir(packsDir).filePath(kLibraryId)).exists());
    EXPECT_FALSE(QDir(QDir(packsDir).filePath(QStringLiteral("tafsir-qp-99999"))).exists());
    EXPECT_TRUE(QDir(QDir(packsDir).filePath(kTafsirId)).exists());
}

}  // namespace
}  // namespace norvex
