#pragma once

// Where the adhan recordings lie on the maker's mirror and how the small files beside them (the
// digest list "SHA256SUMS" and the portraits) are fetched: straight from the mirror host, with no
// second host, each within a size cap and a deadline for the whole transfer.

#include "core/errors/errors.h"

#include <QByteArray>
#include <QFuture>
#include <QHash>
#include <QString>
#include <QStringView>
#include <QUrl>

namespace norvex {

inline constexpr qint64 kAdhanDigestListMaxBytes = 1024 * 1024;
inline constexpr qint64 kAdhanPortraitMaxBytes = 2 * 1024 * 1024;
inline constexpr int kAdhanFetchDeadlineMs = 20000;

// The pack root: the mirror in force followed by "/mirror/packs/adhan/v1".
QString adhanPackRoot();
// The address of `path` below the pack root ("SHA256SUMS", "<folder>/<file>").
QUrl adhanMirrorUrl(const QString& path);

// The digest list: one "<64 hex digits> [*]<folder>/<file>" per line, each line trimmed; lines of
// another form are skipped, digests kept in lower case, and a path named twice takes the later
// line.
QHash<QString, QString> parseAdhanDigestList(QStringView text);

// Whether `text` is 64 hexadecimal digits (either case).
bool isSha256Hex(QStringView text);

// An answer other than 200: the message is the status as decimal text; the address is kept.
class AdhanHttpError : public NorvexError {
public:
    AdhanHttpError(int status, QUrl url)
        : NorvexError(QString::number(status)), status_(status), url_(std::move(url)) {}
    int status() const { return status_; }
    const QUrl& url() const { return url_; }

private:
    int status_;
    QUrl url_;
};

// One GET with a client of its own, closed afterwards. Status 200 gives the body; another status
// fails with AdhanHttpError, a body past `maxBytes` or a transfer still going at `deadlineMs` fails
// with NorvexError. Runs on the calling thread's event loop.
QFuture<QByteArray> fetchAdhanBytes(const QUrl& url, qint64 maxBytes, int deadlineMs = kAdhanFetchDeadlineMs);

}  // namespace norvex
