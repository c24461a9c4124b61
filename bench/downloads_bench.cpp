// Speed of the background downloader with a long queue: 114 tasks (one per surah, the size of a
// recitation download) enqueued at once, fetched from a loopback server on this thread.
//
//   norvex_bench --benchmark_filter=Downloader

#include "core/downloads/file_downloader.h"
#include "core/net/qt_http_client.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace norvex {
namespace {

constexpr int kTasks = 114;

// A minimal HTTP server: every GET gets the same body, then the connection is closed.
class LoopbackServer {
public:
    explicit LoopbackServer(QByteArray body) : body_(std::move(body)) {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    request_[socket] += socket->readAll();
                    if (!request_[socket].contains("\r\n\r\n")) return;
                    request_.remove(socket);
                    socket->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body_.size()) +
                                  "\r\nConnection: close\r\n\r\n");
                    socket->write(body_);
                    socket->disconnectFromHost();
                });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QUrl url(int i) const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1/r/%2.mp3").arg(server_.serverPort()).arg(i));
    }

private:
    QTcpServer server_;
    QByteArray body_;
    QHash<QTcpSocket*, QByteArray> request_;
};

DownloadTask taskFor(const LoopbackServer& server, int i) {
    DownloadTask task;
    task.taskId = QStringLiteral("rec-7-%1").arg(i);
    task.url = server.url(i);
    task.filename = task.taskId + QStringLiteral(".mp3");
    task.directory = QStringLiteral("recitation-downloads");
    task.group = QStringLiteral("recitations");
    task.allowPause = true;
    task.retries = 3;
    task.displayName = task.taskId;
    return task;
}

// Enqueueing the whole queue (each enqueue writes the task store).
void BM_DownloaderEnqueue114(benchmark::State& state) {
    LoopbackServer server(QByteArray(1024, 'x'));
    QtHttpClient client;
    for (auto _ : state) {
        QTemporaryDir dir;
        FileDownloader downloader(client, dir.path(), dir.filePath("tasks.json"));
        downloader.configureHoldingQueue(3);
        for (int i = 1; i <= kTasks; ++i) benchmark::DoNotOptimize(downloader.enqueue(taskFor(server, i)));
    }
    state.SetItemsProcessed(state.iterations() * kTasks);
}
BENCHMARK(BM_DownloaderEnqueue114)->Unit(benchmark::kMillisecond);

// The whole queue fetched, 3 at a time, files of the given size.
void BM_DownloaderRun114(benchmark::State& state) {
    const auto size = static_cast<int>(state.range(0));
    LoopbackServer server(QByteArray(size, 'x'));
    QtHttpClient client;
    for (auto _ : state) {
        QTemporaryDir dir;
        FileDownloader downloader(client, dir.path(), dir.filePath("tasks.json"));
        downloader.configureHoldingQueue(3);
        int done = 0;
        QObject::connect(&downloader, &FileDownloader::updated, [&](const TaskUpdate& update) {
            if (update.kind == TaskUpdate::Kind::status && isFinalStatus(update.status)) ++done;
        });
        downloader.start();
        for (int i = 1; i <= kTasks; ++i) downloader.enqueue(taskFor(server, i));
        while (done < kTasks) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    state.SetItemsProcessed(state.iterations() * kTasks);
    state.SetBytesProcessed(state.iterations() * kTasks * size);
}
BENCHMARK(BM_DownloaderRun114)->Arg(16 * 1024)->Arg(1024 * 1024)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace norvex
