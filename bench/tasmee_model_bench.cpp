// The speech model's large files: SHA-256 of a 200 MB file, and a 200 MB foreground download
// from a loopback server (throughput, and how far the process's peak memory rises: the body
// streams to disk, so it must stay flat, far below the file's size).
//
//   norvex_bench --benchmark_filter=Model

#include "features/tasmee/data/model_downloader.h"
#include "support/host_mapping_client.h"

#include "core/archive/file_digest.h"
#include "core/net/qt_http_client.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace norvex {
namespace {

constexpr qint64 kFileBytes = 200LL * 1024 * 1024;
constexpr qint64 kChunk = 256 * 1024;

// The process's peak resident memory so far, in kB (VmHWM).
qint64 peakResidentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// A 200 MB file of varied bytes, written in chunks, and its digest.
struct BigFile {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("model.bin"));
    QString sha256;

    BigFile() {
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        QCryptographicHash hash(QCryptographicHash::Sha256);
        QByteArray chunk(kChunk, '\0');
        for (qint64 written = 0; written < kFileBytes; written += kChunk) {
            for (qint64 i = 0; i < kChunk; ++i) chunk[i] = static_cast<char>((written + i) * 2654435761u >> 24);
            out.write(chunk);
            hash.addData(chunk);
        }
        sha256 = QString::fromLatin1(hash.result().toHex());
    }
};

BigFile& bigFile() {
    static BigFile file;
    return file;
}

// Serves one file to every GET, read from disk as the socket drains, so the server holds only
// a chunk at a time.
class StreamingServer {
public:
    explicit StreamingServer(QString path) : path_(std::move(path)) {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                auto* file = new QFile(path_, socket);
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, file] {
                    if (!socket->readAll().contains("\r\n\r\n") || file->isOpen()) return;
                    file->open(QIODevice::ReadOnly);
                    socket->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(file->size()) +
                                  "\r\nConnection: close\r\n\r\n");
                });
                QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [socket, file] {
                    if (!file->isOpen() || socket->bytesToWrite() > kChunk) return;
                    const QByteArray next = file->read(kChunk);
                    if (next.isEmpty()) {
                        socket->disconnectFromHost();
                        return;
                    }
                    socket->write(next);
                });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QString origin() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }

private:
    QString path_;
    QTcpServer server_;
};

void BM_ModelFileSha256(benchmark::State& state) {
    BigFile& file = bigFile();
    for (auto _ : state) benchmark::DoNotOptimize(sha256OfFile(file.path));
    state.SetBytesProcessed(state.iterations() * kFileBytes);
}
BENCHMARK(BM_ModelFileSha256)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ModelForegroundDownload(benchmark::State& state) {
    BigFile& file = bigFile();
    StreamingServer server(file.path);
    ModelManifest manifest;
    manifest.id = recitationModelId;
    manifest.version = QStringLiteral("1");
    manifest.license = QStringLiteral("bench");
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(defaultMirrorHosts().primary);
    url.setPath(QStringLiteral("/models/model.bin"));
    manifest.files.append(ModelFileSpec{QStringLiteral("model.bin"), url, file.sha256, kFileBytes});
    const qint64 peakBefore = peakResidentKb();
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir support;
        auto client = std::make_shared<testing::HostMappingClient>(std::make_shared<QtHttpClient>());
        client->map(defaultMirrorHosts().primary, QUrl(server.origin()));
        ModelDownloader downloader(ModelStore::inSupportDir(support.path()), client);
        state.ResumeTiming();
        QFuture<InstalledModel> done = downloader.download(manifest, std::make_shared<ModelDownloadCancel>(), {});
        while (!done.isFinished()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        done.waitForFinished();  // rethrows a failure
    }
    state.SetBytesProcessed(state.iterations() * kFileBytes);
    state.counters["peak_growth_MB"] = static_cast<double>(peakResidentKb() - peakBefore) / 1024.0;
}
BENCHMARK(BM_ModelForegroundDownload)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace norvex
