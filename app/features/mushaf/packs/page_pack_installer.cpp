#include "features/mushaf/packs/page_pack_installer.h"

#include "core/archive/file_digest.h"
#include "core/assets/asset_bundle.h"
#include "core/async/future_utils.h"
#include "core/errors/errors.h"
#include "features/mushaf/packs/pack_extraction.h"
#include "features/mushaf/packs/pack_install_texts.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <chrono>

namespace norvex {

namespace {

void writeMarker(const QString& path) {
    const qint64 now =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    const QByteArray text = markerTimeText(now).toUtf8();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        throw NorvexError(QStringLiteral("Cannot write ") + path + QStringLiteral(": ") + file.errorString());
}

void removeMarker(const QString& path) {
    if (QFileInfo::exists(path) && !QFile::remove(path)) throw NorvexError(QStringLiteral("Cannot remove ") + path);
}

}  // namespace

QString PagePackInstaller::directory() const {
    return QDir::toNativeSeparators(QDir(packsDir).filePath(spec.id));
}

QString PagePackInstaller::markerFile() const {
    return QDir::toNativeSeparators(QDir(directory()).filePath(QStringLiteral(".installed")));
}

bool PagePackInstaller::isInstalled() const {
    return spec.assetPrefix.has_value() || QFileInfo::exists(markerFile());
}

QFuture<void> PagePackInstaller::install(const QString& downloadedFile) const {
    const QString expected = spec.sha256;
    const QString folder = directory();
    const QString marker = markerFile();
    const PackFormat format = spec.format;
    return runAsync(nullptr, [downloadedFile, expected, folder, marker, format] {
        if (sha256OfFile(downloadedFile) != expected) {
            QFile::remove(downloadedFile);
            throw UserFacingError(pack_install_texts::damagedDownload.arabic(),
                                  pack_install_texts::damagedDownload.english());
        }
        // A pack being written over must not count as installed until it is whole again.
        removeMarker(marker);
        extractPack(downloadedFile, folder, format);
        writeMarker(marker);
        QFile::remove(downloadedFile);
    });
}

QString markerTimeText(qint64 microsecondsSinceEpoch) {
    const qint64 millis = microsecondsSinceEpoch / 1000 - (microsecondsSinceEpoch % 1000 < 0 ? 1 : 0);
    const qint64 micros = microsecondsSinceEpoch - millis * 1000;
    QString text =
        QDateTime::fromMSecsSinceEpoch(millis, Qt::LocalTime).toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
    if (micros != 0) text += QStringLiteral("%1").arg(micros, 3, 10, QChar(u'0'));
    return text;
}

bool removeShippedPackLeftovers(const AssetBundle& assets, const QString& packsDir) {
    const QDir dir(packsDir);
    QStringList present;
    for (const char* name : {"pages-hafs-1441-v1", "bundled-pages-hafs-1441-v1.zip", "pages-hafs-1441-v1.zip.part"}) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        if (QFileInfo::exists(path)) present.append(path);
    }
    if (present.isEmpty()) return false;
    QByteArray firstPage;
    try {
        firstPage = assets.load(QStringLiteral("assets/pages/hafs-1441/001.svg.xz"));
    } catch (const NorvexError&) {
        return false;
    }
    if (firstPage.isEmpty()) return false;
    for (const QString& path : present) {
        if (QFileInfo(path).isDir())
            QDir(path).removeRecursively();
        else
            QFile::remove(path);
    }
    return true;
}

}  // namespace norvex
