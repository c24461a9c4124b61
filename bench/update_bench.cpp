// The self-updater's download: a 200 MB installer served over TLS from a loopback server,
// streamed to disk and verified by SHA-256 (one whole check, from the feed to UpdateReady), and
// how far resident memory rises above where it was before the check.
//
//   norvex_bench --benchmark_filter=Update

#include "core/async/future_utils.h"
#include "core/json/json.h"
#include "core/net/qt_http_client.h"
#include "core/update/windows_updater.h"

#include <httplib.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <thread>

namespace norvex {
namespace {

// Not a whole number of chunks: 3,051 full ones make 199,950,336 bytes, so the last carries
// 49,664. The digest and the server both cut it short there.
constexpr qint64 kInstallerBytes = 200'000'000;
constexpr size_t kChunk = 64 * 1024;

// The installer's bytes: one 64 KiB pattern over and over, so the server never holds the file.
const std::string& patternChunk() {
    static const std::string chunk = [] {
        std::string bytes(kChunk, '\0');
        // 31 is odd, so i * 31 runs through all 256 byte values every 256 steps, and i / 251
        // slowly shifts the run. Index 251 gives (7781 + 1) % 256 = 102.
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char((i * 31 + i / 251) % 256);
        return bytes;
    }();
    return chunk;
}

QString installerDigest() {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (qint64 done = 0; done < kInstallerBytes; done += qint64(kChunk))
        hash.addData(
            QByteArrayView(patternChunk().data(), qsizetype(std::min<qint64>(qint64(kChunk), kInstallerBytes - done))));
    return QString::fromLatin1(hash.result().toHex());
}

class InstallerServer {
public:
    InstallerServer()
        : server_(NORVEX_SOURCE_DIR "/tests/fixtures/tls/server.pem",
                  NORVEX_SOURCE_DIR "/tests/fixtures/tls/server.key") {
        server_.Get("/win/latest.json", [this](const httplib::Request&, httplib::Response& res) {
            Json feed = Json::object();
            feed["version"] = "1.0.4";
            feed["url"] = QStringLiteral("https://127.0.0.1:%1/win/norvex-1.0.4.exe").arg(port_).toStdString();
            feed["sha256"] = digest_.toStdString();
            feed["size"] = kInstallerBytes;
            res.set_content(dumpJson(feed, false).toStdString(), "application/json; charset=utf-8");
        });
        server_.Get("/win/norvex-1.0.4.exe", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(size_t(kInstallerBytes), "application/octet-stream",
                                     [](size_t offset, size_t, httplib::DataSink& sink) {
                                         // The pattern is written from its start whatever the
                                         // offset, so the bytes match the digest only while
                                         // offsets are multiples of kChunk, as they are when each
                                         // call sends one full chunk.
                                         const size_t n = std::min(kChunk, size_t(kInstallerBytes) - offset);
                                         return sink.write(patternChunk().data(), n);
                                     });
        });
        // The port is known only once bound, and the feed's text and feed() both use it, so
        // binding comes before the listening thread starts.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~InstallerServer() {
        // Stopping makes the listening call return. Without it join would wait for ever, and
        // destroying a thread that is still joinable ends the process.
        server_.stop();
        thread_.join();
    }
    QUrl feed() const { return QUrl(QStringLiteral("https://127.0.0.1:%1/win/latest.json").arg(port_)); }

private:
    httplib::SSLServer server_;
    // Hashed while the members are initialised, so it is ready before the first request and stays
    // out of the timed loop.
    QString digest_ = installerDigest();
    int port_ = 0;
    std::thread thread_;
};

// The field is passed with its colon. From "VmRSS:  1234 kB" stoll skips the blanks and stops at
// the unit, giving 1234. A missing file or field gives 0.
qint64 statusKilobytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0) return std::stoll(line.substr(field.size()));
    return 0;
}

void Update_Download200MBVerified(benchmark::State& state) {
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.addCaCertificates(QSslCertificate::fromPath(NORVEX_SOURCE_DIR "/tests/fixtures/tls/ca.pem"));
    QSslConfiguration::setDefaultConfiguration(tls);
    InstallerServer server;
    qint64 growthKb = 0;
    for (auto _ : state) {
        // A new folder for each iteration, so no earlier download can be reused. Declared before
        // the updater, it is removed after the updater is gone.
        QTemporaryDir dir;
        WindowsUpdaterSetup setup;
        setup.client = std::make_shared<QtHttpClient>();
        setup.hosts = UpdateHosts{QStringLiteral("127.0.0.1"), QString()};
        setup.feedAddress = server.feed();
        setup.packageVersion = [] { return ProductVersion{QStringLiteral("1.0.3"), QStringLiteral("67")}; };
        setup.folder = dir.filePath(QStringLiteral("norvex-update"));
        WindowsUpdater updater(setup);
        const qint64 before = statusKilobytes("VmRSS:");
        // Writing 5 resets VmHWM to the present resident size; otherwise the peak of an earlier
        // iteration or benchmark would count. The temporary stream is flushed and closed at the
        // end of this statement, before the check starts.
        std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
        const QFuture<void> done = updater.check();
        while (!done.isFinished()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::usleep(100);
        }
        growthKb = std::max(growthKb, statusKilobytes("VmHWM:") - before);
        // A check that ends in any other state is reported as an error, so a quick failure can't
        // pass for a fast download.
        if (!updateStateAs<UpdateReady>(updater.state())) state.SkipWithError("the installer was not verified");
    }
    state.counters["rss_growth_MB"] = double(growthKb) / 1000.0;
    state.SetBytesProcessed(int64_t(state.iterations()) * kInstallerBytes);
}
BENCHMARK(Update_Download200MBVerified)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace norvex
