#pragma once

// What both model download paths share: the progress of a whole model, the cancel token a
// caller hands in, and the failures a download ends with.

#include "core/downloads/download_failure_texts.h"
#include "core/errors/errors.h"

#include <QList>
#include <QString>

#include <functional>

namespace norvex {

struct ModelDownloadProgress {
    qint64 received = 0;  // bytes of the whole model so far
    qint64 total = 0;     // the manifest's total
    bool operator==(const ModelDownloadProgress&) const = default;
};

using ModelProgressCallback = std::function<void(const ModelDownloadProgress&)>;

// Made by the caller and passed to a download. The foreground download polls `cancelled`; the
// background one listens. Used on the UI thread.
class ModelDownloadCancel {
public:
    bool cancelled() const { return cancelled_; }
    void addListener(std::function<void()> listener) { listeners_.append(std::move(listener)); }
    // Sets the flag, then calls every listener once, in order; a second call does nothing.
    void cancel() {
        if (cancelled_) return;
        cancelled_ = true;
        const QList<std::function<void()>> listeners = std::move(listeners_);
        for (const auto& listener : listeners) listener();
    }

private:
    bool cancelled_ = false;
    QList<std::function<void()>> listeners_;
};

// Any failure of fetching the manifest or a model file. Its kind picks what the user is told.
class ModelDownloadException : public DownloadError {
public:
    using DownloadError::DownloadError;
    QString toString() const { return QStringLiteral("ModelDownloadException: ") + message(); }
};

// A downloaded file whose size or SHA-256 differs from the manifest.
class ModelChecksumMismatch : public ModelDownloadException {
public:
    explicit ModelChecksumMismatch(const QString& fileName)
        : ModelDownloadException(QStringLiteral("Downloaded file does not match its checksum: ") + fileName,
                                 DownloadFailureKind::damaged) {}
};

// The download was cancelled; screens end quietly on it.
class ModelDownloadCancelled : public ModelDownloadException {
public:
    ModelDownloadCancelled() : ModelDownloadException(QStringLiteral("Download cancelled")) {}
};

}  // namespace norvex
