/*
 * Serves drawn map tiles from a thread of its own and lets a test change, at any moment, how they
 * are answered. Server and test share one State: the handler records a request and copies the
 * settings under the mutex, then lets the mutex go before it draws or sends, so a slow answer does
 * not block the test's calls. Stalled handlers sleep on the condition variable until
 * releaseStalls() or the destructor wakes them. The constructor returns only once the server is
 * running, and the destructor joins the thread before State can go.
 */
#include "features/prayer/qibla_tile_server.h"

#include <httplib.h>

#include <QBuffer>
#include <QPainter>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace norvex::testing {

struct QiblaTileServer::State {
    httplib::Server server;
    std::thread thread;
    // Written once, before the server thread starts, so origin() reads it without the mutex.
    int port = 0;
    mutable std::mutex mutex;
    std::condition_variable released;
    // Stays set once released: a stall asked for later is answered at once.
    bool stallsReleased = false;
    bool stopping = false;
    TileAnswer answer = TileAnswer::png;
    QString onlyPath;
    QByteArray cacheControl;
    QList<TileRequest> received;
};

QImage QiblaTileServer::tileImage(int z, int x, int y) {
    // Colours from the numbers, so that pixels tell tiles apart without reading text.
    QImage image(256, 256, QImage::Format_RGB32);
    // For tile 3/2/1 (z, x, y) the hue is (94 + 89 + 39) % 360 = 222.
    image.fill(QColor::fromHsv((x * 47 + y * 89 + z * 13) % 360, 60, 235));
    QPainter p(&image);
    p.setPen(QPen(QColor(90, 90, 90), 2));
    p.drawRect(1, 1, 253, 253);
    QFont font;
    font.setPixelSize(28);
    p.setFont(font);
    p.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("%1/%2/%3").arg(z).arg(x).arg(y));
    return image;
}

QiblaTileServer::QiblaTileServer() : state_(std::make_shared<State>()) {
    // The handler captures a plain pointer: a shared one, kept inside the State's own server,
    // would keep the State alive for ever.
    State* state = state_.get();
    state->server.Get(R"(/(\d+)/(\d+)/(\d+)\.png)", [state](const httplib::Request& req, httplib::Response& res) {
        const QString path = QString::fromStdString(req.path);
        TileAnswer answer;
        QByteArray cacheControl;
        {
            std::lock_guard lock(state->mutex);
            state->received.append({path, QByteArray::fromStdString(req.get_header_value("User-Agent"))});
            answer = state->onlyPath.isEmpty() || state->onlyPath == path ? state->answer : TileAnswer::png;
            cacheControl = state->cacheControl;
        }
        switch (answer) {
            case TileAnswer::notFound:
                res.status = 404;
                res.set_content("no such tile", "text/plain");
                return;
            case TileAnswer::serverError:
                res.status = 500;
                res.set_content("broken", "text/plain");
                return;
            case TileAnswer::notPng:
                // Status 200 and an image type on bytes that are no image, so only decoding can
                // tell.
                res.set_content("<html>not a tile</html>", "image/png");
                return;
            case TileAnswer::stall: {
                std::unique_lock lock(state->mutex);
                // The wait gives up the mutex while it sleeps, so other requests are still
                // recorded and answered. Afterwards the normal tile is drawn and sent.
                state->released.wait(lock, [state] { return state->stallsReleased || state->stopping; });
                break;
            }
            case TileAnswer::png:
            case TileAnswer::tooLarge:
                break;
        }
        QImage image;
        {
            // QPainter's text on server threads, one at a time.
            static std::mutex drawing;
            std::lock_guard lock(drawing);
            image = tileImage(std::stoi(req.matches[1]), std::stoi(req.matches[2]), std::stoi(req.matches[3]));
        }
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        // A whole PNG with a tail past the limit: it would decode, but it is too long to take.
        if (answer == TileAnswer::tooLarge) png.append(QByteArray(1024 * 1024, '\0'));
        if (!cacheControl.isEmpty()) res.set_header("Cache-Control", cacheControl.toStdString());
        res.set_content(png.toStdString(), "image/png");
    });
    state->server.set_keep_alive_timeout(2);
    // Binding here and not in the thread means the port is known before anyone asks for origin().
    state->port = state->server.bind_to_any_port("127.0.0.1");
    if (state->port <= 0) throw std::runtime_error("the tile server could not bind a port");
    state->thread = std::thread([state] { state->server.listen_after_bind(); });
    while (!state->server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

QiblaTileServer::~QiblaTileServer() {
    {
        std::lock_guard lock(state_->mutex);
        // Set before stop(): a handler still asleep in a stall would keep the join below from
        // ending.
        state_->stopping = true;
    }
    state_->released.notify_all();
    state_->server.stop();
    if (state_->thread.joinable()) state_->thread.join();
}

QString QiblaTileServer::origin() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(state_->port);
}

void QiblaTileServer::setAnswer(TileAnswer answer, const QString& onlyPath) {
    std::lock_guard lock(state_->mutex);
    state_->answer = answer;
    state_->onlyPath = onlyPath;
}

void QiblaTileServer::setCacheControl(const QByteArray& value) {
    std::lock_guard lock(state_->mutex);
    state_->cacheControl = value;
}

int QiblaTileServer::requestCount() const {
    std::lock_guard lock(state_->mutex);
    return int(state_->received.size());
}

QList<TileRequest> QiblaTileServer::requests() const {
    std::lock_guard lock(state_->mutex);
    return state_->received;
}

void QiblaTileServer::releaseStalls() {
    {
        std::lock_guard lock(state_->mutex);
        state_->stallsReleased = true;
    }
    state_->released.notify_all();
}

}  // namespace norvex::testing
