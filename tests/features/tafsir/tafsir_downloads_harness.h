/*
 * Sets up a working download environment in one constructor. It puts a test catalogue and mirror
 * in force, has a loopback server answer for each catalogued pack, wires a real FileDownloader
 * into a ProviderContainer and waits for background downloads to start. Tests read rows through
 * items(), item() and ids(), put packs on disk with install() and signal the change with bump().
 * Server paths and digests both come from the catalogue in force, so it must be set first.
 * Teardown releases stalled replies, then drops the container, then the downloader.
 */
#pragma once

// A provider container for the commentary downloads tests and the benchmark: a catalogue
// document in force that names dated and undated library packs (two of one year), a book of
// each of the four kinds and the English pack; the real background downloader over a loopback
// server that serves a generated pack under every address, with the digests of a test mirror;
// in-memory preferences in a chosen language. Every title and author is a neutral placeholder.
// Free of the test framework.

#include "core/downloads/background_downloads.h"
#include "core/downloads/file_downloader.h"
#include "core/net/qt_http_client.h"
#include "core/settings/settings_controller.h"
#include "core/settings/settings_test_support.h"
#include "core/theme/theme_registry.h"
#include "features/mushaf/packs/background_packs.h"
#include "features/mushaf/packs/pack_archives.h"
#include "features/mushaf/packs/pack_mirror.h"
#include "features/mushaf/packs/pack_providers.h"
#include "features/tafsir/data/tafsir_download_items.h"
#include "features/tafsir/data/text_pack_catalogue.h"
#include "fixtures/texts/text_pack_builder.h"
#include "support/await_future.h"
#include "support/http_test_server.h"
#include "support/recording_notifier.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <vector>

namespace norvex::tafsir_test {

// The trailing numbers are the death years the rows are ordered by. The two ids of 741 form a tie,
// which the year alone cannot settle.
inline const QString kUndated = QStringLiteral("tafsir-jami-wajiz-v1");  // no death year
inline const QString kEarly = QStringLiteral("tafsir-qp-27755");         // 150
inline const QString kSameYearFirst = QStringLiteral("tafsir-qp-345");   // 741
inline const QString kSameYearSecond = QStringLiteral("tafsir-qp-507");  // 741
inline const QString kLater = QStringLiteral("tafsir-qp-27762");         // 745
inline const QString kLatest = QStringLiteral("tafsir-qp-343");          // 1250
inline const QString kAsbab = QStringLiteral("test-asbab-fixture-one");
inline const QString kMunasabat = QStringLiteral("test-munasabat-fixture-two");
inline const QString kWujuh = QStringLiteral("test-wujuh-fixture-three");
inline const QString kBookTafsir = QStringLiteral("test-tafsir-fixture-four");

// Placeholders in the language of the pictures: "pack one", "author one" and so on.
inline QString placeholder(bool arabic, const char* english, const char* arabicText) {
    // Both literals are narrow strings of UTF-8 bytes, so the Arabic text needs fromUtf8 to become
    // proper characters.
    return arabic ? QString::fromUtf8(arabicText) : QString::fromUtf8(english);
}

// The ids are the same in both languages and only titles and authors change. Library pack four has
// no author, which gives tests a row with that field missing.
inline TextPackCatalogue fixtureCatalogue(bool arabic = false) {
    const auto p = [arabic](const char* en, const char* ar) { return placeholder(arabic, en, ar); };
    TextPackCatalogue catalogue;
    // Listed out of catalogue order: the rows follow the death years, not the document.
    catalogue.library = {
        {kLatest, p("Library pack six", "حزمة المكتبة السادسة"), p("Author six", "المؤلف السادس")},
        {kUndated, p("Library pack one", "حزمة المكتبة الأولى"), p("Author one", "المؤلف الأول")},
        {kEarly, p("Library pack two", "حزمة المكتبة الثانية"), p("Author two", "المؤلف الثاني")},
        {kSameYearFirst, p("Library pack three", "حزمة المكتبة الثالثة"), p("Author three", "المؤلف الثالث")},
        {kSameYearSecond, p("Library pack four", "حزمة المكتبة الرابعة"), std::nullopt},
        {kLater, p("Library pack five", "حزمة المكتبة الخامسة"), p("Author five", "المؤلف الخامس")},
    };
    catalogue.books = {{1, kAsbab, p("Book pack one", "كتاب الحزمة الأول")},
                       {2, kMunasabat, p("Book pack two", "كتاب الحزمة الثاني")},
                       {3, kWujuh, p("Book pack three", "كتاب الحزمة الثالث")},
                       {4, kBookTafsir, p("Book pack four", "كتاب الحزمة الرابع")}};
    return catalogue;
}

// Names the path on the loopback server, without its origin: "tafsir-qp-343" gives
// "/mirror/packs/tafsir/tafsir-qp-343.pack.db". It has to match the path the downloader asks for,
// or the server has no file there.
inline QString libraryPath(const QString& id) {
    return QStringLiteral("/mirror/packs/tafsir/") + id + QStringLiteral(".pack.db");
}
inline QString bookPath(const QString& id) {
    return QStringLiteral("/mirror/test/books/") + id + QStringLiteral(".pack.db");
}

class TafsirDownloadsHarness {
public:
    struct Options {
        QString language = QStringLiteral("en");  // the language setting: "ar", "en" or "system"
        // Independent of language, so titles in one language can be shown under the setting of the
        // other.
        bool arabicTitles = false;
        // Leaves the English pack's digest unpublished, as the shipped mirror does.
        bool englishDigest = true;
        std::vector<ProviderOverride> more{};
    };

    // Delegates instead of giving the other constructor a default argument: GCC and Clang reject
    // Options{} there, because the nested struct's member initialisers are not usable until the
    // class is complete.
    TafsirDownloadsHarness() : TafsirDownloadsHarness(Options{}) {}
    explicit TafsirDownloadsHarness(Options o) : options_(std::move(o)) {
        // Must come first, since both loops below walk TextPackCatalogue::current().
        catalogue_.emplace(fixtureCatalogue(options_.arabicTitles));
        // A commentary pack serves every address: the book packs' files are never opened here.
        packFile = testing::tafsirPack(testing::tafsirIndex(), {{1, 1}, {1, 2}}).bytes();
        QHash<QString, QString> digests;
        // One digest fits every id because every address serves the same bytes.
        const QString digest = testing::sha256Hex(packFile);
        for (const LibraryPackText& text : TextPackCatalogue::current().library) {
            server.setFile(libraryPath(text.id), packFile);
            digests.insert(text.id, digest);
        }
        for (const BookPackText& text : TextPackCatalogue::current().books) {
            server.setFile(bookPath(text.id), packFile);
            digests.insert(text.id, digest);
        }
        server.setFile(bookPath(kEnglishTafsirPackId), packFile);
        // The file is served either way. With englishDigest off, only the id's entry in sha256ById
        // is absent.
        if (options_.englishDigest) digests.insert(kEnglishTafsirPackId, digest);
        // All three bases sit on the loopback server, whose origin is known only at run time, so
        // addresses built from them stay on this machine.
        mirror_.emplace(PackMirror{.origin = server.origin(),
                                   .releasesBase = server.origin() + QStringLiteral("/releases"),
                                   .imageSourceOrigin = server.origin() + QStringLiteral("/outside"),
                                   .sha256ById = digests});
        // Derived from the same root that packRootProvider hands out, so install() writes where
        // the providers look.
        packsDir = packsDirOf(root.path());

        DownloaderOptions downloaderOptions;
        // A retry after 10 ms and a 5 second request limit keep a failing or stalled transfer from
        // holding a test for long.
        downloaderOptions.retryDelayMs = 10;
        downloaderOptions.progressIntervalMs = 0;
        downloaderOptions.requestTimeoutMs = 5000;
        // Lies under the temporary root, so the task list disappears with it.
        const QString support = QDir(root.path()).filePath(QStringLiteral("support"));
        downloader =
            std::make_shared<FileDownloader>(client, support, QDir(support).filePath(QStringLiteral("tasks.json")),
                                             SystemClock::instance(), downloaderOptions);
        downloader->setNotifier(&notifier);
        // Stored before the container exists, so the first read of the settings already finds the
        // language.
        prefs->setString(QStringLiteral("settings.language"), options_.language);
        std::vector<ProviderOverride> all{overrideValue(themeRegistryProvider, testing::standardRegistry()),
                                          overrideValue(sharedPreferencesProvider, prefs),
                                          overrideValue(packRootProvider, root.path()),
                                          overrideValue(fileDownloaderProvider, downloader)};
        // Extras follow the harness's own four overrides. They are moved out, so options_.more is
        // not usable afterwards.
        for (ProviderOverride& extra : options_.more) all.push_back(std::move(extra));
        container = std::make_unique<ProviderContainer>(std::move(all));
        (void)container->read(settingsProvider).completeOnboarding();
        (void)container->read(backgroundPacksProvider);
        // The background packs provider is read just before this for its effect alone, as its
        // value is dropped. Tests get the harness once start() has finished.
        testing::awaitFuture(container->read(backgroundDownloadsProvider).start());
    }
    // Stalled replies go first so that no transfer is left waiting on the server. The container
    // shares ownership of the downloader through its override, so it must go before
    // downloader.reset() can drop the last reference held here.
    ~TafsirDownloadsHarness() {
        server.releaseStalls();
        container.reset();
        downloader.reset();
    }
    TafsirDownloadsHarness(const TafsirDownloadsHarness&) = delete;
    TafsirDownloadsHarness& operator=(const TafsirDownloadsHarness&) = delete;

    // The pack as an install leaves it: "book.db" beside the marker.
    void install(const QString& id, const QByteArray& file = {}) {
        const QString dir = QDir(packsDir).filePath(id);
        QDir().mkpath(dir);
        QFile db(QDir(dir).filePath(QStringLiteral("book.db")));
        // An empty argument means the standard pack, so this method cannot be used to write an
        // empty book.db.
        if (db.open(QIODevice::WriteOnly)) db.write(file.isEmpty() ? packFile : file);
        QFile marker(QDir(dir).filePath(QStringLiteral(".installed")));
        if (marker.open(QIODevice::WriteOnly)) marker.write("2026-03-01T09:00:00.000");
    }
    // install() only touches the disk; call this afterwards to signal the change through
    // packInstallsProvider.
    void bump() { container->read(packInstallsProvider).bump(); }

    QList<TafsirDownloadItem> items() { return container->read(tafsirDownloadItemsProvider); }
    std::optional<TafsirDownloadItem> item(const QString& id) {
        for (const TafsirDownloadItem& row : items())
            if (row.id == id) return row;
        return std::nullopt;
    }
    // Keeps the order of the rows, so a test of sorting can compare the whole list.
    QStringList ids() {
        QStringList all;
        for (const TafsirDownloadItem& row : items()) all << row.id;
        return all;
    }

    testing::HttpTestServer server;
    QtHttpClient client;
    testing::RecordingNotifier notifier;
    std::shared_ptr<FileDownloader> downloader;
    QByteArray packFile;
    QTemporaryDir root;
    QString packsDir;
    std::shared_ptr<PreferenceStore> prefs = std::make_shared<PreferenceStore>();

private:
    Options options_;
    std::optional<ScopedTextPackCatalogue> catalogue_;
    std::optional<ScopedPackMirror> mirror_;

public:
    // Declared last, so it is destroyed before the scoped catalogue, the mirror and the temporary
    // root it works with.
    std::unique_ptr<ProviderContainer> container;
};

}  // namespace norvex::tafsir_test
