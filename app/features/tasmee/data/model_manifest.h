#pragma once

// The speech model's manifest: the document that names a model, its version, licence, engine,
// credits and files (each with its address, SHA-256 and exact size). The same form is fetched
// from the mirror, cached and stored beside an installed model as "installed.json".

#include "core/json/json.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QUrl>

#include <optional>

namespace norvex {

// The model the program installs, looks for and updates.
inline const QString recitationModelId = QStringLiteral("nvidia-ar-fastconformer-ctc");
// Models of earlier releases; their folders go once the current model is installed.
inline const QSet<QString> legacyModelIds{QStringLiteral("tarteel-whisper-base-ar-quran")};

inline const QString kDefaultModelEngine = QStringLiteral("sherpa-onnx-whisper");

struct ModelFileSpec {
    QString name;  // also the file's name inside the version folder
    QUrl url;
    QString sha256;  // 64 lower-case hex digits
    qint64 bytes = 0;

    Json toJson() const;
    bool operator==(const ModelFileSpec&) const = default;
};

struct ModelCredit {
    QString ar;
    QString en;
    std::optional<QString> role;
    std::optional<QString> url;

    // `ar` for the language code "ar", otherwise `en`.
    const QString& name(const QString& languageCode) const { return languageCode == QLatin1String("ar") ? ar : en; }
    Json toJson() const;
    bool operator==(const ModelCredit&) const = default;
};

struct ModelManifest {
    QString id;
    QString version;
    QString license;
    QList<ModelFileSpec> files;
    QString engine = kDefaultModelEngine;
    std::optional<QString> attribution;
    QList<ModelCredit> credits;

    qint64 totalBytes() const;

    // Fails with FormatError; the checks run in a fixed order, so a document with several faults
    // always names the same one.
    static ModelManifest fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const ModelManifest&) const = default;
};

// The credits of a "credits" value: at most the first 20 elements are looked at, invalid ones
// are skipped; never fails.
QList<ModelCredit> readModelCredits(const Json& value);

// Negative, zero or positive as `a` is older than, equal to or newer than `b`: a strict weak
// order, so the newest of any set of versions is well defined.
int compareModelVersions(const QString& a, const QString& b);

}  // namespace norvex
