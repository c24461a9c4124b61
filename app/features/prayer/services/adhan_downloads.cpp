#include "features/prayer/services/adhan_downloads.h"

#include "core/async/future_utils.h"
#include "core/downloads/download_task.h"

#include <QDir>

namespace norvex {

AdhanDownloads::AdhanDownloads(QString root) : root_(std::move(root)) {}

AdhanDownloads::~AdhanDownloads() = default;

QList<Muezzin> AdhanDownloads::muezzins() const {
    return {};
}

std::optional<Muezzin> AdhanDownloads::salawat() const {
    return std::nullopt;
}

AdhanState AdhanDownloads::stateOf(const QString&) const {
    return {};
}

QFuture<bool> AdhanDownloads::download(const QString&, const QString&, bool) {
    return readyFuture(false);
}

QFuture<void> AdhanDownloads::pause(const QString&) {
    return readyFuture();
}

QFuture<void> AdhanDownloads::resume(const QString&) {
    return readyFuture();
}

QFuture<void> AdhanDownloads::remove(const QString&) {
    return readyFuture();
}

QString AdhanDownloads::fileFor(const QString& id, const QString& name) const {
    // Both become parts of a path: only plain names stay inside the recordings' folder.
    if (root_.isEmpty() || !isSafeFileName(id) || !isSafeFileName(name)) return {};
    return QDir(QDir(root_).filePath(id)).filePath(name);
}

}  // namespace norvex
