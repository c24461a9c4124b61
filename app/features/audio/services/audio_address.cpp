#include "features/audio/services/audio_address.h"

#include <QFileInfo>

namespace norvex {

namespace {

QString absoluteLocalPath(const QString& path) {
    // Made absolute, so "-" (standard input to the engine) is only ever a file of that name.
    return QFileInfo(path).absoluteFilePath();
}

}  // namespace

std::optional<QString> engineAddressFor(const QUrl& url) {
    if (!url.isValid() || url.isEmpty()) return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme.isEmpty()) {
        const QString path = url.path();
        if (path.isEmpty()) return std::nullopt;
        return absoluteLocalPath(path);
    }
    if (scheme == u"file") {
        const QString path = url.toLocalFile();
        if (path.isEmpty()) return std::nullopt;
        return absoluteLocalPath(path);
    }
    if (scheme == u"http" || scheme == u"https") {
        if (url.host().isEmpty()) return std::nullopt;
        return url.toString(QUrl::FullyEncoded);
    }
    return std::nullopt;
}

}  // namespace norvex
