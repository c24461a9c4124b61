/*
 * Streams a reply's body into a file as it arrives, and thins out progress reports. The download
 * function creates a sink object parented to the context. Its signals feed take, which writes and
 * counts, until end or fail settles the promise, closes the file and schedules the sink's
 * deletion. The gate is independent of the sink and remembers only the last admitted fraction and
 * time.
 */
#include "core/update/installer_download.h"

#include "core/errors/errors.h"

#include <QFile>
#include <QPromise>

#include <cmath>

namespace norvex {

bool ProgressGate::admit(double fraction, std::chrono::microseconds now) {
    // Percentages are compared as floors: after 0.125 (12), 0.129 is refused and 0.131 (13) may
    // pass. A refused call changes nothing, so the interval still counts from the last admitted
    // one.
    if (std::floor(fraction * 100) < std::floor(last_ * 100) + 1 || now - lastAt_ < kInterval) return false;
    last_ = fraction;
    lastAt_ = now;
    return true;
}

namespace {

class BodyToFile final : public QObject {
public:
    BodyToFile(std::shared_ptr<HttpReply> reply, const QString& path, QObject* context,
               std::function<void(qint64)> onChunk)
        : QObject(context), reply_(std::move(reply)), file_(path), onChunk_(std::move(onChunk)) {
        promise_.start();
    }

    QFuture<void> run() {
        QFuture<void> done = promise_.future();
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            fail(NorvexError(QStringLiteral("cannot write ") + file_.fileName() + QStringLiteral(": ") +
                             file_.errorString()));
            return done;
        }
        connect(reply_.get(), &HttpReply::readyRead, this, [this] { take(); });
        connect(reply_.get(), &HttpReply::finished, this, [this] { end(); });
        // What came before this took the reply is read now.
        take();
        // Covers a reply that had finished before the signals were connected.
        if (!settled_ && reply_->isFinished()) end();
        return done;
    }

private:
    void take() {
        if (settled_) return;
        const QByteArray bytes = reply_->read();
        if (bytes.isEmpty()) return;
        if (file_.write(bytes) != bytes.size()) {
            // The text is built before fail closes the file, since closing can reset the error.
            const QString error =
                QStringLiteral("cannot write ") + file_.fileName() + QStringLiteral(": ") + file_.errorString();
            reply_->abort();
            fail(NorvexError(error));
            return;
        }
        received_ += bytes.size();
        if (onChunk_) onChunk_(received_);
    }

    void end() {
        // Picks up what is still unread; that write may itself fail and settle the promise, hence
        // the check after it.
        take();
        if (settled_) return;
        settled_ = true;
        // Closing flushes buffered bytes, so the file error is looked at only afterwards.
        file_.close();
        if (const auto failure = reply_->failure())
            promise_.setException(std::make_exception_ptr(*failure));
        else if (file_.error() != QFileDevice::NoError)
            promise_.setException(
                std::make_exception_ptr(NorvexError(QStringLiteral("cannot write ") + file_.fileName())));
        promise_.finish();
        release();
    }

    void fail(const NorvexError& error) {
        if (settled_) return;
        settled_ = true;
        file_.close();
        promise_.setException(std::make_exception_ptr(error));
        promise_.finish();
        release();
    }

    void release() {
        reply_->disconnect(this);
        // Deletion is deferred because run still reads members after take or end returns.
        deleteLater();
    }

    std::shared_ptr<HttpReply> reply_;
    QFile file_;
    std::function<void(qint64)> onChunk_;
    QPromise<void> promise_;
    qint64 received_ = 0;
    bool settled_ = false;
};

}  // namespace

QFuture<void> streamBodyToFile(std::shared_ptr<HttpReply> reply, const QString& path, QObject* context,
                               std::function<void(qint64 received)> onChunk) {
    auto* sink = new BodyToFile(std::move(reply), path, context, std::move(onChunk));
    return sink->run();
}

}  // namespace norvex
