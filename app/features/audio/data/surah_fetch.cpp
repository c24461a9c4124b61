/*
 * Downloads one file over HTTP into a partial file and renames it to its final name when complete.
 * start() looks for earlier work and tryUrl() asks one address at a time; onReply() reads the
 * status to decide between appending, starting over, moving on and finishing. onData() and
 * onBodyEnd() then write and check the body. Every ending goes through succeed() or failWith(),
 * which release the reply and the file through finish() before the future completes.
 */
#include "features/audio/data/surah_fetch.h"

#include "core/async/then_on.h"
#include "core/net/content_range.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace norvex {

namespace {

QString httpFailure(int status) {
    return QStringLiteral("HTTP %1").arg(status);
}

}  // namespace

SurahFetch::SurahFetch(QString target, std::shared_ptr<HttpClient> client, bool ownsClient, QList<QUrl> urls,
                       QObject* parent)
    : QObject(parent),
      target_(std::move(target)),
      part_(target_ + QStringLiteral(".part")),
      client_(std::move(client)),
      ownsClient_(ownsClient),
      urls_(std::move(urls)) {}

SurahFetch::~SurahFetch() {
    // Disconnected before the abort, so no signal of the reply reaches a half-destroyed object.
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
    }
    if (ownsClient_ && client_) client_->close();
}

QFuture<void> SurahFetch::start() {
    promise_.start();
    QFuture<void> future = promise_.future();
    // A file already in place completes the fetch without a request; its content is not checked.
    if (QFileInfo(target_).isFile()) {
        succeed();
        return future;
    }
    QDir().mkpath(QFileInfo(target_).absolutePath());
    const QFileInfo part(part_);
    // The size of the partial file is the offset to resume from: 1000 bytes on disk lead to
    // "bytes=1000-".
    offset_ = part.isFile() ? part.size() : 0;
    tryUrl(0);
    return future;
}

void SurahFetch::tryUrl(int index) {
    if (ended_) return;
    if (index >= urls_.size()) {
        // The reason given is that of the last address that failed; "No source" remains for an
        // empty list.
        failWith(std::make_exception_ptr(AudioDownloadError(lastFailure_.value_or(QStringLiteral("No source")))));
        return;
    }
    HttpRequest request;
    request.url = urls_[index];
    request.readsAsItArrives = true;
    // Byte offsets must be those of the file itself, not of a compressed transfer.
    request.setHeader("Accept-Encoding", "identity");
    if (offset_ > 0) request.setHeader("Range", "bytes=" + QByteArray::number(offset_) + "-");
    client_->send(request) | thenOn(this, [this, index](std::shared_ptr<HttpReply> reply) {
        onReply(index, reply);
    }) | onFailedOn(this, [this, index](const HttpError& error) {
        // The fetch may have ended while the request was open; its promise must not be finished
        // twice.
        if (ended_) return;
        // A closed client ends the fetch; every other transport failure moves on.
        if (error.kind() == HttpFailureKind::canceled) {
            failWith(std::make_exception_ptr(error));
            return;
        }
        lastFailure_ = error.message();
        tryUrl(index + 1);
    }) | onFailedOn(this, [this](const std::exception&) {
        if (!ended_) failWith(std::current_exception());
    });
}

void SurahFetch::onReply(int index, const std::shared_ptr<HttpReply>& reply) {
    if (ended_) {
        reply->abort();
        return;
    }
    status_ = reply->status();
    const qint64 length = reply->contentLength();
    bool append = false;
    // Reset for each reply, so a length from an earlier address cannot judge this body.
    expectedLength_ = -1;
    if (status_ == 206) {
        const auto range = parseContentRange(reply->header("Content-Range"));
        // Appending is right only if the answer starts exactly at the end of the partial file; any
        // other start would leave a gap or repeat bytes.
        if (!range || range->first != offset_) {
            reply->abort();
            // The flag is never cleared, so one restart is allowed per fetch, not per address.
            // This keeps a server that answers wrongly from being asked forever.
            if (offset_ > 0 && !restartedFromZero_) {
                // The server did not resume where the partial file ends: start this file over.
                restartedFromZero_ = true;
                QFile::remove(part_);
                offset_ = 0;
                tryUrl(index);
            } else {
                lastFailure_ = httpFailure(status_);
                tryUrl(index + 1);
            }
            return;
        }
        append = offset_ > 0;
        // The length of a 206 covers only the part sent: 1000 bytes on disk and 4000 to come make
        // 5000. The total in the range header serves when no length is given.
        if (length >= 0)
            expectedLength_ = offset_ + length;
        else if (range->total >= 0)
            expectedLength_ = range->total;
    } else if (status_ == 200) {
        // A 200 carries the file from its first byte, so the partial file is truncated below, not
        // appended to.
        offset_ = 0;
        expectedLength_ = length;
    } else if (status_ == 416 && offset_ > 0) {
        const auto range = parseContentRange(reply->header("Content-Range"));
        reply->abort();
        // With 5000 bytes on disk, a 416 that states a total of 5000 means the download had only
        // missed its rename.
        if (range && range->total == offset_) {
            // Nothing is left to send: the partial file is the whole file.
            moveIntoPlace();
            return;
        }
        // The partial file does not fit what this server has, so the next address is asked from
        // zero.
        QFile::remove(part_);
        offset_ = 0;
        lastFailure_ = httpFailure(status_);
        tryUrl(index + 1);
        return;
    } else {
        reply->abort();
        lastFailure_ = httpFailure(status_);
        tryUrl(index + 1);
        return;
    }
    file_ = std::make_unique<QFile>(part_);
    if (!file_->open(append ? QIODevice::Append : (QIODevice::WriteOnly | QIODevice::Truncate))) {
        reply->abort();
        failWith(std::make_exception_ptr(AudioDownloadError(QStringLiteral("Cannot write ") + part_)));
        return;
    }
    reply_ = reply;
    connect(reply.get(), &HttpReply::readyRead, this, &SurahFetch::onData);
    connect(reply.get(), &HttpReply::finished, this, &SurahFetch::onBodyEnd);
    onData();
    // The reply may have finished before its signals were connected. onData() may also have ended
    // the fetch on a write error, hence the checks.
    if (!ended_ && reply_ && reply_->isFinished()) onBodyEnd();
}

void SurahFetch::onData() {
    if (ended_ || !reply_ || !file_) return;
    const QByteArray bytes = reply_->read();
    if (bytes.isEmpty()) return;
    if (file_->write(bytes) != bytes.size())
        failWith(std::make_exception_ptr(AudioDownloadError(QStringLiteral("Cannot write ") + part_)));
}

void SurahFetch::onBodyEnd() {
    if (ended_ || !reply_) return;
    // Takes the bytes that came with the end of the body; a failed write in there ends the fetch.
    onData();
    if (ended_) return;
    // Copied out before the reply is let go just below.
    const std::optional<HttpError> failure = reply_->failure();
    reply_->disconnect(this);
    reply_.reset();
    // Buffered writes can still fail here, for example on a full disk, so the result is kept and
    // checked before the rename.
    const bool flushed = file_->flush();
    file_->close();
    file_.reset();
    if (failure) {
        // The partial file stays on disk, and a later fetch resumes from its size.
        failWith(std::make_exception_ptr(*failure));
        return;
    }
    if (!flushed) {
        failWith(std::make_exception_ptr(AudioDownloadError(QStringLiteral("Cannot write ") + part_)));
        return;
    }
    // Measured on the closed file, so resumed bytes count too. An unknown length (-1) skips the
    // check.
    if (expectedLength_ >= 0 && QFileInfo(part_).size() != expectedLength_) {
        failWith(std::make_exception_ptr(AudioDownloadError(QStringLiteral("Incomplete download"))));
        return;
    }
    moveIntoPlace();
}

void SurahFetch::moveIntoPlace() {
    std::error_code error;
    // std::filesystem::rename replaces a file left at the destination (QFile::rename does not).
    std::filesystem::rename(std::filesystem::path(part_.toStdString()), std::filesystem::path(target_.toStdString()),
                            error);
    if (error) {
        failWith(std::make_exception_ptr(AudioDownloadError(QStringLiteral("Cannot move the download into place: ") +
                                                            QString::fromStdString(error.message()))));
        return;
    }
    succeed();
}

void SurahFetch::succeed() {
    if (ended_) return;
    finish();
    promise_.finish();
}

void SurahFetch::failWith(std::exception_ptr error) {
    if (ended_) return;
    finish();
    promise_.setException(error);
    promise_.finish();
}

void SurahFetch::finish() {
    ended_ = true;
    if (reply_) {
        // Emptying reply_ first means that nothing reached during the abort finds a reply to read
        // from.
        const auto reply = std::move(reply_);
        reply->disconnect(this);
        reply->abort();
    }
    if (file_) {
        file_->close();
        file_.reset();
    }
    // An own client is closed by the destructor, never here: this may run inside one of its
    // replies' signals.
}

}  // namespace norvex
