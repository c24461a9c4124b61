/*
 * Splits a database file into numbered parts and describes them in a JSON manifest. One pass over
 * the input feeds the hash, the byte count and the part files. The manifest is written last, so
 * its presence means that the parts before it were written in full.
 */
#include "content_builder/content_assets.h"

#include "core/errors/errors.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace norvex::content_builder {

namespace {

// Index 7 gives "content.db.007". The clean-up pattern in writeContentAssets expects these three
// digits, so the two must change together.
QString partName(int index) {
    return QStringLiteral("content.db.%1").arg(index, 3, 10, QLatin1Char('0'));
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // A short write or a failed commit leaves the file at `path` unreplaced.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw StateError(QStringLiteral("%1: cannot be written (%2)").arg(path, file.errorString()));
}

}  // namespace

Json manifestJson(const ContentManifest& manifest) {
    Json parts = Json::array();
    for (const QString& p : manifest.parts) parts.push_back(p.toStdString());
    return Json{{"sha256", manifest.sha256.toStdString()}, {"parts", parts}, {"bytes", manifest.bytes}};
}

ContentManifest writeContentAssets(const QString& databaseFile, const QString& outputDir, qint64 partBytes) {
    // A read of zero bytes returns nothing, which the loop below would take for the end of the
    // file.
    if (partBytes <= 0) throw StateError(QStringLiteral("part size must be positive"));
    QDir dir(outputDir);
    if (!dir.mkpath(QStringLiteral("."))) throw StateError(QStringLiteral("%1: cannot be created").arg(outputDir));
    const QString manifestPath = dir.filePath(QStringLiteral("manifest.json"));
    if (QFile::exists(manifestPath) && !QFile::remove(manifestPath))
        throw StateError(QStringLiteral("%1: cannot be removed").arg(manifestPath));
    for (const QString& old : dir.entryList({QStringLiteral("content.db.[0-9][0-9][0-9]")}, QDir::Files))
        if (!dir.remove(old)) throw StateError(QStringLiteral("%1: cannot be removed").arg(dir.filePath(old)));

    QFile input(databaseFile);
    if (!input.open(QIODevice::ReadOnly))
        throw StateError(QStringLiteral("%1: cannot be read (%2)").arg(databaseFile, input.errorString()));
    QCryptographicHash hash(QCryptographicHash::Sha256);
    ContentManifest manifest;
    while (true) {
        // The last part may be shorter: 10 MiB in parts of 4 MiB gives 4, 4 and 2.
        const QByteArray chunk = input.read(partBytes);
        if (chunk.isEmpty()) break;
        hash.addData(chunk);
        manifest.bytes += chunk.size();
        const QString name = partName(int(manifest.parts.size()) + 1);
        writeFile(dir.filePath(name), chunk);
        manifest.parts.append(name);
    }
    // An empty read means either the end or an error, so the error is checked here, before a
    // manifest can name a truncated set.
    if (input.error() != QFileDevice::NoError)
        throw StateError(QStringLiteral("%1: cannot be read (%2)").arg(databaseFile, input.errorString()));
    if (manifest.parts.isEmpty()) throw StateError(QStringLiteral("%1 is empty").arg(databaseFile));
    // The digest covers the joined bytes, not the single parts.
    manifest.sha256 = QString::fromLatin1(hash.result().toHex());
    writeFile(manifestPath, dumpJson(manifestJson(manifest)) + '\n');
    return manifest;
}

}  // namespace norvex::content_builder
