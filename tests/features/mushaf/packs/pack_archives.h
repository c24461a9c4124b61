#pragma once

// Pack archives made for the installer tests: vector packs with their manifest, image packs
// with any page count, model packs, and the digest of a file.

#include "core/archive/test_archive_writer.h"
#include "core/json/json.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>

namespace norvex::testing {

inline QString sha256Hex(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

inline QString sha256OfPath(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return sha256Hex(file.readAll());
}

inline QString pageName(int page, const char* prefix = "", const char* suffix = ".svg.xz") {
    return QString::fromLatin1(prefix) + QStringLiteral("%1").arg(page, 3, 10, QChar(u'0')) +
           QString::fromLatin1(suffix);
}

inline QByteArray pageDrawing(int page) {
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 345 550\"><text>%1</text></svg>")
        .arg(page)
        .toUtf8();
}

// The page entries of a vector pack (xz-compressed drawings) and the manifest that lists them.
struct VectorPack {
    QList<ZipEntry> entries;
    Json manifest = Json{{"files", Json::array()}};

    void addPage(const QString& name, const QByteArray& drawing, bool listed = true) {
        const QByteArray packed = compressStream(drawing);
        entries.append({name, packed});
        if (listed) list(name, sha256Hex(packed));
    }
    void list(const QString& name, const QString& digest) {
        manifest["files"].push_back(Json{{"file", name.toStdString()}, {"xz_sha256", digest.toStdString()}});
    }
    QList<ZipEntry> withManifest() const {
        QList<ZipEntry> all = entries;
        all.append({QStringLiteral("manifest.json"), dumpJson(manifest)});
        return all;
    }
};

inline VectorPack vectorPack(int pages) {
    VectorPack pack;
    for (int page = 1; page <= pages; ++page) pack.addPage(pageName(page), pageDrawing(page));
    return pack;
}

}  // namespace norvex::testing
