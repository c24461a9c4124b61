#pragma once

// Fetching one surah file into its place, resuming from the ".part" file beside it. The body is
// written to the ".part" file as it arrives (never held whole in memory) and moved to the final
// name once its length is right. The addresses are asked in order: an error status or a request
// that cannot be sent moves on to the next one; a body that breaks off ends the fetch and keeps
// the partial file for the next attempt.
//
// Resuming: a 206 that does not start at the partial length drops the partial and asks the same
// address from zero once; a 416 whose total equals the partial length means the partial is the
// whole file; any other 416 drops the partial and moves on.

#include "core/errors/errors.h"
#include "core/net/http_client.h"

#include <QFile>
#include <QFuture>
#include <QList>
#include <QObject>
#include <QPromise>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

namespace norvex {

// "HTTP <status>", "No source", "Incomplete download", or a file that cannot be written.
class AudioDownloadError : public NorvexError {
public:
    using NorvexError::NorvexError;
};

class SurahFetch final : public QObject {
    Q_OBJECT
public:
    // With `ownsClient` the client is closed when the fetch object goes, whatever happened.
    SurahFetch(QString target, std::shared_ptr<HttpClient> client, bool ownsClient, QList<QUrl> urls,
               QObject* parent = nullptr);
    ~SurahFetch() override;

    // Completes when the file is in place; fails with the reason otherwise. Call once.
    QFuture<void> start();

private:
    void tryUrl(int index);
    void onReply(int index, const std::shared_ptr<HttpReply>& reply);
    void onData();
    void onBodyEnd();
    void failWith(std::exception_ptr error);
    void succeed();
    void moveIntoPlace();
    void finish();

    QString target_;
    QString part_;
    std::shared_ptr<HttpClient> client_;
    bool ownsClient_;
    QList<QUrl> urls_;
    QPromise<void> promise_;
    qint64 offset_ = 0;
    bool restartedFromZero_ = false;
    std::optional<QString> lastFailure_;
    std::shared_ptr<HttpReply> reply_;
    std::unique_ptr<QFile> file_;
    int status_ = 0;
    qint64 expectedLength_ = -1;  // of the whole file once written, -1 when the answer does not say
    bool ended_ = false;
};

}  // namespace norvex
