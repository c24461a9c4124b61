/*
 * Builds addresses below the adhan pack root, reads the digest list, and fetches small files into
 * memory under a size cap and a deadline. Each fetch is an object that owns its client and deletes
 * itself once its promise is settled. The deadline, a failed request, an oversized body and the
 * normal end all compete to settle it; the first wins and settled_ silences the rest.
 */
#include "features/prayer/data/adhan_catalog_mirror.h"

#include "core/async/when_finished.h"
#include "core/net/qt_http_client.h"
#include "features/mushaf/packs/pack_mirror.h"
#include "features/tasmee/data/reply_stream.h"

#include <QPromise>
#include <QTimer>

#include <memory>

namespace norvex {

namespace {

bool isAsciiSpace(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

bool isHexDigit(QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// One transfer: the client, the answer, the bytes so far and the deadline live together and go
// together once the promise is settled.
class AdhanFetch : public QObject {
public:
    AdhanFetch(QUrl url, qint64 maxBytes) : url_(std::move(url)), maxBytes_(maxBytes) {}

    // Call once, on an object made with new, since settling ends in deleteLater. The timer and
    // that deletion need a running event loop on this thread.
    QFuture<QByteArray> start(int deadlineMs) {
        promise_.start();
        QFuture<QByteArray> future = promise_.future();
        // The client's own time-out only measures silence; this one ends a slow trickle too.
        deadline_.setSingleShot(true);
        connect(&deadline_, &QTimer::timeout, this, [this] {
            fail(std::make_exception_ptr(
                NorvexError(QStringLiteral("No whole answer in time from ") + url_.toString())));
        });
        deadline_.start(deadlineMs);
        HttpRequest request;
        request.url = url_;
        // Lets the body be counted as it arrives, so an oversized one can be cut off early.
        request.readsAsItArrives = true;
        request.timeoutMs = deadlineMs;
        whenFinished(client_.send(request), this, [this](QFuture<std::shared_ptr<HttpReply>> sent) {
            try {
                // result() rethrows a failed request, and answer throws for a bad status or
                // length; both end in fail here.
                answer(sent.result());
            } catch (...) {
                fail(std::current_exception());
            }
        });
        return future;
    }

private:
    void answer(std::shared_ptr<HttpReply> reply) {
        // The deadline may have struck while the request was under way; the late answer is then
        // left unread.
        if (settled_) return;
        reply_ = std::move(reply);
        if (reply_->status() != 200) throw AdhanHttpError(reply_->status(), url_);
        // An early refusal by the announced length. That header can be missing or wrong, so the
        // count below is still needed.
        if (reply_->contentLength() > maxBytes_) throw tooLarge();
        whenFinished(streamReply(reply_, this,
                                 [this](const QByteArray& chunk) {
                                     // Checked before appending, so the body never grows past the
                                     // cap: with a cap of 1000 and 900 bytes held, a chunk of 100
                                     // fits and one of 101 fails.
                                     if (body_.size() + chunk.size() > maxBytes_) throw tooLarge();
                                     body_.append(chunk);
                                 }),
                     this, [this](QFuture<void> done) {
                         try {
                             // Rethrows whatever ended the stream early, so a partial body is not
                             // reported as a success.
                             done.waitForFinished();
                             succeed();
                         } catch (...) {
                             fail(std::current_exception());
                         }
                     });
    }

    NorvexError tooLarge() const {
        return NorvexError(QStringLiteral("More than %1 bytes from ").arg(maxBytes_) + url_.toString());
    }

    void succeed() {
        if (settled_) return;
        promise_.addResult(body_);
        settle();
    }
    void fail(std::exception_ptr error) {
        if (settled_) return;
        promise_.setException(error);
        settle();
    }
    void settle() {
        // Set first, because aborting the reply or closing the client can bring further callbacks,
        // which must find the fetch already settled.
        settled_ = true;
        promise_.finish();
        deadline_.stop();
        if (reply_ && !reply_->isFinished()) reply_->abort();
        client_.close();
        // Deferred because settle runs inside callbacks of this object's own timer and transfers;
        // deleting at once would pull them away in mid-call.
        deleteLater();
    }

    QUrl url_;
    qint64 maxBytes_;
    QtHttpClient client_;
    QPromise<QByteArray> promise_;
    std::shared_ptr<HttpReply> reply_;
    QByteArray body_;
    QTimer deadline_;
    bool settled_ = false;
};

}  // namespace

QString adhanPackRoot() {
    // The origin is read at each call, so addresses built after a change of mirror use the new
    // one.
    return PackMirror::current().origin + QStringLiteral("/mirror/packs/adhan/v1");
}

QUrl adhanMirrorUrl(const QString& path) {
    return QUrl(adhanPackRoot() + u'/' + path);
}

bool isSha256Hex(QStringView text) {
    if (text.size() != 64) return false;
    for (const QChar c : text)
        if (!isHexDigit(c)) return false;
    return true;
}

QHash<QString, QString> parseAdhanDigestList(QStringView text) {
    // By hand rather than through a regular expression: the list may reach a megabyte, read at
    // every first download of a run. Same language: 64 hex digits, white space, an optional "*",
    // then the path.
    QHash<QString, QString> digests;
    for (QStringView line : text.tokenize(u'\n')) {
        // Also drops the carriage return of a list with Windows line ends.
        line = line.trimmed();
        // 66 is 64 digits, one space and at least one character of path. The length test must come
        // first, as it makes first(64) and line[64] valid.
        if (line.size() < 66 || !isSha256Hex(line.first(64)) || !isAsciiSpace(line[64])) continue;
        qsizetype at = 65;
        while (at < line.size() && isAsciiSpace(line[at])) ++at;
        // The star is skipped only when something follows it. In "<64 digits> *a/full.m4a" it
        // stands at index 65 and the path starts at 66.
        if (at < line.size() - 1 && line[at] == u'*') ++at;
        const QStringView path = line.sliced(at).trimmed();
        if (path.isEmpty()) continue;
        // The views point into the caller's text; toString copies them, so the result may outlive
        // it. Lower case lets digests be compared as plain strings.
        digests.insert(path.toString(), line.first(64).toString().toLower());
    }
    return digests;
}

QFuture<QByteArray> fetchAdhanBytes(const QUrl& url, qint64 maxBytes, int deadlineMs) {
    // The object frees itself when settled, so the caller holds only the future.
    return (new AdhanFetch(url, maxBytes))->start(deadlineMs);
}

}  // namespace norvex
