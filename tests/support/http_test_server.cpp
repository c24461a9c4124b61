/*
 * Runs an httplib server on a background thread and answers from tables that the test thread
 * fills. A request is logged, then matched by path against one-off answers, responders and files,
 * in that order; a file goes on to serveFile, which works out the range and streams the body with
 * the misbehaviour set for that path. Both sides share one State, whose mutex guards the tables,
 * the log, the pacing and the two stall flags. Shutdown has to wake stalled bodies before it joins
 * the thread.
 */
#include "support/http_test_server.h"

#include <httplib.h>

#include "norvex_test_paths.h"

#include <QFile>
#include <QHash>
#include <QSslCertificate>
#include <QSslConfiguration>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace norvex::testing {

namespace {

struct FileEntry {
    QByteArray bytes;
    QByteArray contentType;
};

struct OneOff {
    int status = 0;
    // Counts down with each answer given. At 0 the entry stays in the table but is passed over.
    int remaining = 0;  // -1 = for good
    QByteArray body;
};

// How the answers for one file path go wrong. For the two byte limits -1 means off, because 0 is a
// real setting: stall or drop before the first body byte.
struct Misbehaviour {
    bool ignoreRange = false;
    qint64 rangeShift = 0;
    qint64 stallAfter = -1;
    qint64 dropAfter = -1;
    bool chunked = false;
};

struct ByteRange {
    qint64 first = 0;
    // Inclusive, as in the header: "bytes=0-9" is ten bytes.
    qint64 last = -1;  // -1 = to the end
};

// "bytes=a-" or "bytes=a-b"; anything else (suffix ranges, several ranges) reads as no range.
std::optional<ByteRange> parseRange(const std::string& header) {
    const QByteArray text = QByteArray::fromStdString(header).trimmed();
    if (!text.startsWith("bytes=") || text.contains(',')) return std::nullopt;
    const QByteArray spec = text.mid(6);
    const int dash = spec.indexOf('-');
    // Turns away both a missing dash (-1) and a suffix range such as "-500" (0), which has no
    // first byte to read.
    if (dash <= 0) return std::nullopt;
    bool ok = false;
    ByteRange range;
    range.first = spec.left(dash).toLongLong(&ok);
    if (!ok || range.first < 0) return std::nullopt;
    const QByteArray lastText = spec.mid(dash + 1);
    if (!lastText.isEmpty()) {
        range.last = lastText.toLongLong(&ok);
        // A backward range such as "bytes=5-3" counts as no range, so the whole file is sent with
        // 200.
        if (!ok || range.last < range.first) return std::nullopt;
    }
    return range;
}

}  // namespace

// The server, its port and the TLS flag are set up in the constructor before requests are served,
// so they are read without the mutex. What follows the mutex is touched by both the test thread
// and the server's threads and needs the lock.
struct HttpTestServer::State {
    std::unique_ptr<httplib::Server> server;
    bool tls = false;
    std::thread thread;
    int port = 0;

    mutable std::mutex mutex;
    std::condition_variable stallReleased;
    bool stallsReleased = false;
    bool stopping = false;

    QHash<QString, FileEntry> files;
    QHash<QString, OneOff> oneOffs;
    QHash<QString, std::function<CannedResponse(const ReceivedRequest&)>> responders;
    QHash<QString, Misbehaviour> misbehaviour;
    qint64 chunkBytes = 64 * 1024;
    int chunkDelayMs = 0;
    QList<ReceivedRequest> received;

    void handle(const httplib::Request& req, httplib::Response& res);
    void serveFile(const httplib::Request& req, httplib::Response& res, const ReceivedRequest& request,
                   const FileEntry& file, const Misbehaviour& how);
};

void HttpTestServer::State::handle(const httplib::Request& req, httplib::Response& res) {
    ReceivedRequest request;
    request.method = QByteArray::fromStdString(req.method);
    request.path = QString::fromStdString(req.path);
    // The parsed path comes without its query, so the query is cut from the raw target.
    const std::string::size_type q = req.target.find('?');
    if (q != std::string::npos) request.query = QString::fromStdString(req.target.substr(q + 1));
    for (const auto& [name, value] : req.headers)
        request.headers.insert(QByteArray::fromStdString(name).toLower(), QByteArray::fromStdString(value));
    request.body = QByteArray::fromStdString(req.body);

    std::optional<CannedResponse> canned;
    std::function<CannedResponse(const ReceivedRequest&)> responder;
    std::optional<FileEntry> file;
    // What the answer needs is copied out under the lock and used after it is released. A
    // responder may therefore block for long, or call this server's own methods, which take the
    // same non-recursive mutex and would otherwise deadlock.
    Misbehaviour how;
    {
        std::lock_guard lock(mutex);
        // Logged before an answer is chosen, so requests that end in a 404 or a one-off status are
        // counted too.
        received.append(request);
        auto one = oneOffs.find(request.path);
        // With failNext(path, 503, 2) two requests get the 503, and the third falls through to the
        // responder or file. A count of -1 is never lowered, so it lasts.
        if (one != oneOffs.end() && one->remaining != 0) {
            canned = CannedResponse{one->status, one->body, "text/plain", {}};
            if (one->remaining > 0) --one->remaining;
        } else if (responders.contains(request.path)) {
            responder = responders.value(request.path);
        } else if (files.contains(request.path)) {
            file = files.value(request.path);
            how = misbehaviour.value(request.path);
        }
    }
    if (!canned && responder) canned = responder(request);
    if (canned) {
        res.status = canned->status;
        for (auto it = canned->headers.cbegin(); it != canned->headers.cend(); ++it)
            res.set_header(it.key().toStdString(), it.value().toStdString());
        res.set_content(canned->body.toStdString(), canned->contentType.toStdString());
        return;
    }
    if (!file) {
        res.status = 404;
        res.set_content("not found", "text/plain");
        return;
    }
    serveFile(req, res, request, *file, how);
}

void HttpTestServer::State::serveFile(const httplib::Request& req, httplib::Response& res,
                                      const ReceivedRequest& request, const FileEntry& file, const Misbehaviour& how) {
    const qint64 size = file.bytes.size();
    qint64 first = 0;
    qint64 last = size - 1;
    res.status = 200;
    if (req.has_header("Range") && !how.ignoreRange) {
        if (const auto range = parseRange(req.get_header_value("Range"))) {
            // Also catches every range on an empty file, since a first byte of 0 is already at its
            // size. Below this point size is at least 1, which keeps the upper bound of the clamp
            // from falling under 0.
            if (range->first >= size) {
                res.status = 416;
                res.set_header("Content-Range", "bytes */" + std::to_string(size));
                res.set_content("", "text/plain");
                return;
            }
            // The header reports the shifted start, so it agrees with the bytes sent but not with
            // the request. For 100 bytes, "bytes=10-" and a shift of 5, the answer is "bytes
            // 15-99/100" with 85 bytes.
            first = std::clamp<qint64>(range->first + how.rangeShift, 0, size - 1);
            // An end past the file is cut back: "bytes=90-200" of 100 bytes ends at 99.
            if (range->last >= 0) last = std::min(range->last, size - 1);
            res.status = 206;
            res.set_header("Content-Range",
                           "bytes " + std::to_string(first) + "-" + std::to_string(last) + "/" + std::to_string(size));
        }
    }
    res.set_header("Accept-Ranges", "bytes");
    // A shift can carry the start past the end (10-12 shifted by 5 starts at 15); the floor of 0
    // keeps the cast to size_t below from wrapping to a huge length.
    const qint64 length = std::max<qint64>(0, last - first + 1);
    if (request.method == "HEAD") {
        res.set_header("Content-Length", std::to_string(length));
        return;
    }
    // The providers run after this method has returned. Their captured copy keeps the data alive
    // even if the test replaces or removes the file meanwhile.
    const QByteArray bytes = file.bytes;
    // This branch takes no notice of the stall, the drop or the pacing from setChunking; its
    // pieces are a fixed 64 KiB.
    if (how.chunked) {
        // Without a length: the body is sent in chunks and ends with the last one.
        res.set_chunked_content_provider(
            file.contentType.toStdString(), [bytes, first, length](size_t offset, httplib::DataSink& sink) {
                const auto sent = static_cast<qint64>(offset);
                if (sent >= length) {
                    sink.done();
                    return true;
                }
                const qint64 end = std::min(length, sent + 64 * 1024);
                return sink.write(bytes.constData() + first + sent, static_cast<size_t>(end - sent));
            });
        return;
    }
    // The library calls the provider again and again with the number of body bytes already sent,
    // and each call writes one piece. Capturing this relies on stop() joining the server thread
    // before the State goes away.
    res.set_content_provider(static_cast<size_t>(length), file.contentType.toStdString(),
                             [this, bytes, first, length, how](size_t offset, size_t, httplib::DataSink& sink) {
                                 qint64 chunk;
                                 int delay;
                                 {
                                     // Read anew for each piece, so setChunking also affects a
                                     // body already under way. The lock is not held while sleeping
                                     // or writing.
                                     std::lock_guard lock(mutex);
                                     chunk = chunkBytes;
                                     delay = chunkDelayMs;
                                 }
                                 const auto sent = static_cast<qint64>(offset);
                                 qint64 end = std::min(length, sent + chunk);
                                 // Both limits count from the start of this body, not of the file.
                                 // With a limit of 100 and 64-byte pieces, the calls send 0-64 and
                                 // 64-100, and the third one gives up. The drop is tested first,
                                 // so it wins over a stall at the same byte.
                                 if (how.dropAfter >= 0) {
                                     if (sent >= how.dropAfter) return false;  // closes the connection mid-body
                                     end = std::min(end, how.dropAfter);
                                 }
                                 if (how.stallAfter >= 0) {
                                     if (sent >= how.stallAfter) {
                                         std::unique_lock lock(mutex);
                                         // The predicate covers a release that came before the
                                         // wait began as well as spurious wake-ups. Waiting gives
                                         // up the mutex, so other requests and the test's setters
                                         // carry on.
                                         stallReleased.wait(lock, [this] { return stallsReleased || stopping; });
                                         if (stopping) return false;
                                     } else {
                                         end = std::min(end, how.stallAfter);
                                     }
                                 }
                                 if (delay > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delay));
                                 {
                                     // Checked again after the delay, so a slow body ends at its
                                     // next piece once stop() is called.
                                     std::lock_guard lock(mutex);
                                     if (stopping) return false;
                                 }
                                 // The sent count is relative to the range, so first turns it into
                                 // a position in the file.
                                 return sink.write(bytes.constData() + first + sent, static_cast<size_t>(end - sent));
                             });
}

namespace {
QString tlsFixture(const char* name) {
    return QStringLiteral(NORVEX_FIXTURES_DIR "/tls/") + QLatin1String(name);
}
}  // namespace

// The order matters: handlers are registered before the port is bound, and the port is known
// before the thread starts. A failure throws while there is still no thread to join.
HttpTestServer::HttpTestServer(TestTransport transport) : state_(std::make_shared<State>()) {
    State* state = state_.get();
    state->tls = transport == TestTransport::tls;
    if (state->tls) {
        // The encoded names are kept in variables because the library takes bare char pointers,
        // which must stay valid during the call.
        const QByteArray certificate = QFile::encodeName(tlsFixture("server.pem"));
        const QByteArray key = QFile::encodeName(tlsFixture("server.key"));
        auto server = std::make_unique<httplib::SSLServer>(certificate.constData(), key.constData());
        if (!server->is_valid()) throw std::runtime_error("the TLS test server could not load its certificate");
        state->server = std::move(server);
    } else {
        state->server = std::make_unique<httplib::Server>();
    }
    // The library answers a Range header by itself (and wrongly for a 200); this server decides
    // ranges on its own, so the parsed ranges are dropped before routing.
    state->server->set_pre_routing_handler([](const httplib::Request& req, httplib::Response&) {
        const_cast<httplib::Request&>(req).ranges.clear();
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // Captures a plain pointer: the State owns the server, which owns this handler, so a shared
    // pointer here would form a cycle and never be freed. HEAD requests arrive through the Get
    // route.
    const auto handler = [state](const httplib::Request& req, httplib::Response& res) { state->handle(req, res); };
    state->server->Get(".*", handler);
    state->server->Post(".*", handler);
    state->server->Put(".*", handler);
    state->server->Patch(".*", handler);
    state->server->Delete(".*", handler);
    state->server->Options(".*", handler);
    state->server->set_keep_alive_timeout(2);
    state->port = state->server->bind_to_any_port("127.0.0.1");
    if (state->port <= 0) throw std::runtime_error("the test server could not bind a port");
    // Listening blocks, so it has its own thread. The constructor then waits until the server
    // runs; otherwise a stop() straight afterwards could come before listening had begun and leave
    // the join waiting.
    state->thread = std::thread([state] { state->server->listen_after_bind(); });
    while (!state->server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

HttpTestServer::~HttpTestServer() {
    stop();
}

// The flag is raised and the waiters are woken first, because a body left in its stall would keep
// the server thread from finishing and the join would hang. A responder that blocks is not woken
// here; the test must let it go. The destructor calls this again after an explicit stop, when
// there is no thread left to join.
void HttpTestServer::stop() {
    {
        std::lock_guard lock(state_->mutex);
        state_->stopping = true;
    }
    state_->stallReleased.notify_all();
    state_->server->stop();
    if (state_->thread.joinable()) state_->thread.join();
}

int HttpTestServer::port() const {
    return state_->port;
}

QString HttpTestServer::origin() const {
    return (state_->tls ? QStringLiteral("https://127.0.0.1:%1") : QStringLiteral("http://127.0.0.1:%1"))
        .arg(state_->port);
}

QString HttpTestServer::tlsAuthorityPath() {
    return tlsFixture("ca.pem");
}

QSslConfiguration HttpTestServer::trustingTlsConfiguration() {
    // A copy, so the process-wide default configuration stays as it is.
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.addCaCertificates(QSslCertificate::fromPath(tlsAuthorityPath(), QSsl::Pem));
    return configuration;
}

QUrl HttpTestServer::url(const QString& pathAndQuery) const {
    return QUrl(origin() + pathAndQuery);
}

void HttpTestServer::setFile(const QString& path, const QByteArray& bytes, const QByteArray& contentType) {
    std::lock_guard lock(state_->mutex);
    state_->files.insert(path, FileEntry{bytes, contentType});
}

void HttpTestServer::removeFile(const QString& path) {
    std::lock_guard lock(state_->mutex);
    state_->files.remove(path);
}

void HttpTestServer::failNext(const QString& path, int status, int times, const QByteArray& body) {
    std::lock_guard lock(state_->mutex);
    // Replaces an earlier one-off for the path, along with whatever count it had left.
    state_->oneOffs.insert(path, OneOff{status, times, body});
}

void HttpTestServer::setResponder(const QString& path,
                                  std::function<CannedResponse(const ReceivedRequest&)> responder) {
    std::lock_guard lock(state_->mutex);
    // Hides a file at the same path, while a one-off set with failNext still goes first.
    state_->responders.insert(path, std::move(responder));
}

void HttpTestServer::setIgnoreRange(const QString& path, bool ignore) {
    std::lock_guard lock(state_->mutex);
    // Indexing creates an entry with everything off when the path has none, and leaves its other
    // settings alone. The file itself may be set later, as it lives in another table.
    state_->misbehaviour[path].ignoreRange = ignore;
}

void HttpTestServer::setRangeOffsetShift(const QString& path, qint64 shift) {
    std::lock_guard lock(state_->mutex);
    state_->misbehaviour[path].rangeShift = shift;
}

void HttpTestServer::setStallAfter(const QString& path, qint64 bytes) {
    std::lock_guard lock(state_->mutex);
    state_->misbehaviour[path].stallAfter = bytes;
    // The release flag is shared by all paths and stays raised after releaseStalls(), so a new
    // stall has to lower it or it would not hold.
    state_->stallsReleased = false;
}

void HttpTestServer::releaseStalls() {
    {
        std::lock_guard lock(state_->mutex);
        // Changed under the lock, so a body cannot test the flag, miss the notification and then
        // sleep on.
        state_->stallsReleased = true;
    }
    state_->stallReleased.notify_all();
}

void HttpTestServer::setDropAfter(const QString& path, qint64 bytes) {
    std::lock_guard lock(state_->mutex);
    state_->misbehaviour[path].dropAfter = bytes;
}

void HttpTestServer::setChunkedTransfer(const QString& path, bool chunked) {
    std::lock_guard lock(state_->mutex);
    state_->misbehaviour[path].chunked = chunked;
}

// Drops a pending failNext as well, but leaves the file and any responder. An answer already being
// sent keeps the settings it copied at its start.
void HttpTestServer::clearMisbehaviour(const QString& path) {
    std::lock_guard lock(state_->mutex);
    state_->misbehaviour.remove(path);
    state_->oneOffs.remove(path);
}

void HttpTestServer::setChunking(qint64 bytes, int delayMs) {
    std::lock_guard lock(state_->mutex);
    // At least one byte, since an empty piece would never move the body forward.
    state_->chunkBytes = std::max<qint64>(1, bytes);
    state_->chunkDelayMs = std::max(0, delayMs);
}

int HttpTestServer::requestCount(const QString& path) const {
    std::lock_guard lock(state_->mutex);
    return static_cast<int>(std::count_if(state_->received.cbegin(), state_->received.cend(),
                                          [&](const auto& r) { return r.path == path; }));
}

int HttpTestServer::totalRequestCount() const {
    std::lock_guard lock(state_->mutex);
    return static_cast<int>(state_->received.size());
}

QList<ReceivedRequest> HttpTestServer::requests(const QString& path) const {
    std::lock_guard lock(state_->mutex);
    QList<ReceivedRequest> out;
    for (const auto& r : state_->received)
        if (r.path == path) out.append(r);
    return out;
}

ReceivedRequest HttpTestServer::lastRequest(const QString& path) const {
    // requests() takes the lock itself, so it must not be held here.
    const auto all = requests(path);
    return all.isEmpty() ? ReceivedRequest{} : all.last();
}

void HttpTestServer::resetRequests() {
    std::lock_guard lock(state_->mutex);
    state_->received.clear();
}

QUrl HttpTestServer::refusedUrl(const QString& pathAndQuery) {
    // Bind a port without listening and close it again: a connection there is refused (the OS
    // does not hand the same port out again at once).
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the OS choose; getsockname then reads back which port it gave.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    // Evaluated left to right, so bind and getsockname are reached only with a valid descriptor. A
    // failure after the socket was opened closes it before throwing.
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (fd >= 0) ::close(fd);
        throw std::runtime_error("no free port for a refused address");
    }
    const int port = ntohs(address.sin_port);
    ::close(fd);
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port) + pathAndQuery);
}

}  // namespace norvex::testing
