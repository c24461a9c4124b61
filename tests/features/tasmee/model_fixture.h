#pragma once

// A generated speech model for tests: files of random bytes and a manifest of their real sizes
// and SHA-256, with https addresses on the maker's primary host.

#include "core/net/fallback_client.h"
#include "features/tasmee/data/model_manifest.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QList>
#include <QRandomGenerator>

#include "support/test_files.h"

namespace norvex::testing {

struct GeneratedModel {
    ModelManifest manifest;
    QList<QByteArray> contents;

    // The path a file is served under on the test servers.
    static QString pathOf(const QString& id, const QString& version, const QString& name) {
        return "/models/" + id + "/" + version + "/" + name;
    }
    QString pathOf(qsizetype index) const { return pathOf(manifest.id, manifest.version, manifest.files[index].name); }

    static GeneratedModel make(const QString& id, const QString& version, const QList<qint64>& sizes) {
        GeneratedModel model;
        model.manifest.id = id;
        model.manifest.version = version;
        model.manifest.license = "test licence";
        model.manifest.engine = "sherpa-onnx-nemo-ctc";
        for (qsizetype i = 0; i < sizes.size(); ++i) {
            QByteArray bytes(sizes[i], '\0');
            for (qint64 b = 0; b < sizes[i]; ++b)
                bytes[b] = static_cast<char>(QRandomGenerator::global()->bounded(256));
            const QString name = QString("part%1.bin").arg(i);
            QUrl url;
            url.setScheme("https");
            url.setHost(defaultMirrorHosts().primary);
            url.setPath(pathOf(id, version, name));
            model.manifest.files.append(ModelFileSpec{
                name, url, QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()),
                sizes[i]});
            model.contents.append(bytes);
        }
        return model;
    }

    void writeInto(const QString& folder) const {
        for (qsizetype i = 0; i < contents.size(); ++i)
            writeFileBytes(QDir(folder).filePath(manifest.files[i].name), contents[i]);
    }
};

}  // namespace norvex::testing
