#pragma once

// A loopback HTTP server for tests. It listens on 127.0.0.1 on a port the OS picks, serves files
// held in memory (with byte ranges: 206 and 416), and can misbehave on demand: a status for the
// next requests, a stall after some bytes, a connection dropped mid-body, a 206 that starts at
// the wrong offset, Range ignored. It counts requests and keeps what each one carried.
//
// The server runs on its own threads; every method here is safe to call from the test thread
// while requests are being served.
//
// In its TLS mode it speaks HTTPS with the committed certificate for 127.0.0.1
// (tests/fixtures/tls, made by its script); only a client handed `tlsAuthority()` trusts it.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QSslConfiguration;

namespace norvex::testing {

struct ReceivedRequest {
    QByteArray method;
    QString path;                          // without the query
    QString query;                         // without the "?"
    QMap<QByteArray, QByteArray> headers;  // names in lower case; a repeated header keeps its last value
    QByteArray body;

    QByteArray header(const QByteArray& name) const { return headers.value(name.toLower()); }
    bool hasHeader(const QByteArray& name) const { return headers.contains(name.toLower()); }
};

// A whole answer given by a responder or a one-off status.
struct CannedResponse {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/octet-stream";
    QMap<QByteArray, QByteArray> headers;
};

enum class TestTransport { plain, tls };

class HttpTestServer {
public:
    explicit HttpTestServer(TestTransport transport = TestTransport::plain);
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    int port() const;
    QString origin() const;                       // "http://127.0.0.1:<port>" ("https://" in TLS mode)
    QUrl url(const QString& pathAndQuery) const;  // origin + "/path?query"

    // Files answer GET (and HEAD) with 200, or 206 for "Range: bytes=a-" / "bytes=a-b", or 416
    // with "Content-Range: bytes */size" when the range starts at or past the end.
    void setFile(const QString& path, const QByteArray& bytes,
                 const QByteArray& contentType = "application/octet-stream");
    void removeFile(const QString& path);

    // The next `times` requests of `path` (any method) get this status and body; -1 = for good.
    void failNext(const QString& path, int status, int times = 1, const QByteArray& body = {});
    // Every request of `path` (any method) is answered by `responder`.
    void setResponder(const QString& path, std::function<CannedResponse(const ReceivedRequest&)> responder);

    // Misbehaviour of file answers.
    void setIgnoreRange(const QString& path, bool ignore);        // 200 with the whole file
    void setRangeOffsetShift(const QString& path, qint64 shift);  // a 206 from the asked offset + shift
    void setStallAfter(const QString& path, qint64 bytes);        // body stops after `bytes` until released
    void releaseStalls();                                         // stalled answers go on; later ones too
    void setDropAfter(const QString& path, qint64 bytes);         // connection closed after `bytes`
    void setChunkedTransfer(const QString& path, bool chunked);   // no Content-Length: chunked encoding
    void clearMisbehaviour(const QString& path);
    // Bodies are written in chunks of `bytes`, waiting `delayMs` before each one (all files).
    void setChunking(qint64 bytes, int delayMs);

    int requestCount(const QString& path) const;
    int totalRequestCount() const;
    QList<ReceivedRequest> requests(const QString& path) const;
    ReceivedRequest lastRequest(const QString& path) const;  // a default one when none came
    void resetRequests();

    // An address on 127.0.0.1 where nothing listens (a connection to it is refused).
    static QUrl refusedUrl(const QString& pathAndQuery);

    // The TLS fixtures: the authority that signed the server's certificate, and a configuration
    // that trusts it on top of the system's authorities (for a test's own client).
    static QString tlsAuthorityPath();
    static QSslConfiguration trustingTlsConfiguration();

    void stop();

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace norvex::testing
