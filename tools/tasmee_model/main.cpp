// Fetches the speech model's manifest and files the way the program does, in the foreground
// (ModelDownloader) or through the background downloader, and shows what a store holds:
//   norvex_model_tool info
//   norvex_model_tool fetch --store DIR [--background] [--host-map HOST=ORIGIN]...
//   norvex_model_tool show --store DIR
// --host-map sends requests for one of the maker's hosts to another origin (a loopback server).

#include "core/downloads/background_downloads.h"
#include "core/downloads/file_downloader.h"
#include "core/net/qt_http_client.h"
#include "features/tasmee/data/model_downloader.h"
#include "features/tasmee/services/model_download.h"
#include "support/await_future.h"
#include "support/host_mapping_client.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

using namespace norvex;

namespace {

void print(const QString& line) {
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
}

// Ends the process with code 2 on the spot. Being [[noreturn]], it lets callers go on as if the
// checked condition held, and main needs no return after its handlers.
[[noreturn]] void fail(const QString& message) {
    std::fputs(("norvex_model_tool: " + message + '\n').toUtf8().constData(), stderr);
    std::exit(2);
}

// The limit is one day: 24 * 3600 * 1000 = 86,400,000 ms, which fits a 32-bit int.
template <typename T>
T wait(QFuture<T> future) {
    // A model download may take long; the tool waits as long as it runs.
    return testing::awaitFuture(std::move(future), 24 * 3600 * 1000);
}

// Builds the one client that the manifest and the files are both fetched through, so a mapping
// applies to either. A malformed mapping ends the tool before any request is made.
std::shared_ptr<HttpClient> mappedClient(const QStringList& maps) {
    auto client = std::make_shared<testing::HostMappingClient>(std::make_shared<QtHttpClient>());
    for (const QString& map : maps) {
        const qsizetype equals = map.indexOf(u'=');
        const QUrl origin(map.mid(equals + 1));
        // indexOf gives -1 without "=" and 0 for an empty HOST, and both are refused. ORIGIN needs
        // a scheme: a bare "localhost" parses as a path and leaves host() empty.
        if (equals <= 0 || !origin.isValid() || origin.host().isEmpty())
            fail(QStringLiteral("--host-map wants HOST=ORIGIN, not \"%1\"").arg(map));
        client->map(map.left(equals), origin);
    }
    return client;
}

// Keeps the task file beside the store, not in it: for a store at /data/models the base is /data
// and the file /data/download_tasks.json. The downloader takes the client by reference, so the
// shared pointer held here has to last until the download is over.
InstalledModel fetchInBackground(const QString& storeDir, const ModelManifest& manifest,
                                 std::shared_ptr<HttpClient> client) {
    BackgroundModelDownload::title = QStringLiteral("Tasmee model");
    const QString base = QFileInfo(storeDir).absolutePath();
    auto downloader =
        std::make_shared<FileDownloader>(*client, base, QDir(base).filePath(QStringLiteral("download_tasks.json")));
    BackgroundDownloads downloads(downloader);
    BackgroundModelDownload handler(downloads, QFileInfo(storeDir).absoluteFilePath());
    // The downloads are started and waited for before the handler is given anything to fetch.
    wait(downloads.start());
    return wait(handler.download(manifest));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("info, fetch or show"));
    const QCommandLineOption storeOption(QStringLiteral("store"), QStringLiteral("the model store folder"),
                                         QStringLiteral("DIR"));
    const QCommandLineOption backgroundOption(QStringLiteral("background"),
                                              QStringLiteral("download through the background downloader"));
    const QCommandLineOption mapOption(QStringLiteral("host-map"), QStringLiteral("send HOST's requests to ORIGIN"),
                                       QStringLiteral("HOST=ORIGIN"));
    parser.addOptions({storeOption, backgroundOption, mapOption});
    parser.addHelpOption();
    parser.process(app);
    const QStringList positional = parser.positionalArguments();
    // Without a command this is an empty string, which ends in the "unknown command" message
    // below.
    const QString command = positional.value(0);

    // Comes before the --store check because it prints constants only and needs neither a store
    // nor the network.
    if (command == QLatin1String("info")) {
        print(QStringLiteral("manifest: ") + modelManifestUrl().toString());
        print(QStringLiteral("model: ") + recitationModelId);
        return 0;
    }
    if (command != QLatin1String("fetch") && command != QLatin1String("show"))
        fail(QStringLiteral("unknown command \"%1\"; one of: info, fetch, show").arg(command));
    if (!parser.isSet(storeOption)) fail(QStringLiteral("--store DIR is needed"));
    // Made absolute once, so that the paths derived from store.root() do not depend on the working
    // folder.
    const ModelStore store(QFileInfo(parser.value(storeOption)).absoluteFilePath());

    try {
        // An empty store prints "none" and still exits with 0.
        if (command == QLatin1String("show")) {
            const std::optional<InstalledModel> installed = wait(store.installed());
            print(installed
                      ? QStringLiteral("installed: %1 %2").arg(installed->manifest.id, installed->manifest.version)
                      : QStringLiteral("none"));
            return 0;
        }
        const std::shared_ptr<HttpClient> client = mappedClient(parser.values(mapOption));
        ModelDownloader downloader(store, client);
        // The manifest is fetched in the foreground in both modes; --background changes only how
        // the files it lists are downloaded.
        const ModelManifest manifest = wait(downloader.fetchManifest());
        const InstalledModel installed =
            parser.isSet(backgroundOption)
                ? fetchInBackground(store.root(), manifest, client)
                : wait(downloader.download(manifest, std::make_shared<ModelDownloadCancel>(), {}));
        downloader.close();
        // The size is asked for after the install has finished, so it takes in the files just
        // fetched.
        print(QStringLiteral("installed: %1 %2 %3")
                  .arg(installed.manifest.id, installed.manifest.version)
                  .arg(wait(store.sizeOnDisk())));
        return 0;
    } catch (const NorvexError& e) {
        // NorvexError is caught ahead of std::exception so that its own message() is used, with no
        // conversion from what().
        fail(e.message());
    } catch (const std::exception& e) {
        fail(QString::fromUtf8(e.what()));
    }
}
