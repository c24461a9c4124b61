#include "features/mushaf/packs/pack_extraction.h"

#include "core/archive/archive_errors.h"
#include "core/archive/entry_names.h"
#include "core/archive/file_digest.h"
#include "core/archive/zip_reader.h"
#include "core/errors/errors.h"
#include "core/json/json.h"
#include "features/mushaf/packs/pack_install_texts.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>

namespace norvex {

namespace {

const QString kManifest = QStringLiteral("manifest.json");

UserFacingError failure(const BilingualText& text, const QString& detail = QString()) {
    return UserFacingError(text.arabic() + detail, text.english() + detail);
}

void makeFolder(const QString& path) {
    if (!QDir().mkpath(path)) throw NorvexError(QStringLiteral("Cannot create folder ") + path);
}

// The file of an outside name inside the pack folder; an unsafe name fails the install.
QString fileInPack(const QString& packDirectory, const QString& name) {
    std::optional<QString> path = confinedPath(packDirectory, name);
    if (!path) throw failure(pack_install_texts::unsafeName, name);
    return *path;
}

// Writes the whole file, replacing one of the same name, and flushes it to disk.
void writeWhole(const QString& path, const QByteArray& bytes) {
    makeFolder(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw NorvexError(QStringLiteral("Cannot write ") + path + QStringLiteral(": ") + file.errorString());
}

QString sha256Hex(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// The bytes of the first regular entry named "manifest.json", or none.
std::optional<QByteArray> findManifest(const QString& archivePath) {
    ZipReader zip(archivePath);
    while (zip.next()) {
        if (zip.isFile() && zip.name() == kManifest) return zip.readAll(kMaxEntryBytesInMemory);
    }
    return std::nullopt;
}

const Json& manifestFiles(const Json& manifest) {
    if (!manifest.is_object()) throw TypeError(QStringLiteral("manifest.json: expected an object"));
    const Json& files = requireMember(manifest, "files", QStringLiteral("manifest.json"));
    if (!files.is_array()) throw TypeError(QStringLiteral("manifest.json: \"files\" is not a list"));
    return files;
}

QString textMember(const Json& object, const char* key) {
    if (!object.is_object()) throw TypeError(QStringLiteral("manifest.json: a file entry is not an object"));
    return requireString(object, key, QStringLiteral("manifest.json"));
}

void extractSvgXz(const QString& archivePath, const QString& packDirectory) {
    std::optional<QByteArray> manifestBytes = findManifest(archivePath);
    if (!manifestBytes) throw failure(pack_install_texts::missingManifest);
    const Json manifest = parseJson(*manifestBytes, QStringLiteral("manifest.json"));
    QHash<QString, QString> digests;
    for (const Json& file : manifestFiles(manifest))
        digests.insert(textMember(file, "file"), textMember(file, "xz_sha256"));

    makeFolder(packDirectory);
    ZipReader zip(archivePath);
    while (zip.next()) {
        if (!zip.isFile()) continue;
        const QString name = zip.name();
        const QString target = fileInPack(packDirectory, name);
        const QByteArray bytes = zip.readAll(kMaxEntryBytesInMemory);
        if (name != kManifest) {
            auto expected = digests.constFind(name);
            if (expected == digests.constEnd() || *expected != sha256Hex(bytes))
                throw failure(pack_install_texts::pageFileDamaged, name);
        }
        writeWhole(target, bytes);
    }
}

void extractLumora(const QString& archivePath, const QString& packDirectory) {
    static const QRegularExpression page(QStringLiteral("^width_1024/page([0-9]{3})\\.png$"));
    makeFolder(packDirectory);
    QSet<QString> pages;
    bool glyphDatabase = false;
    ZipReader zip(archivePath);
    while (zip.next()) {
        if (!zip.isFile()) continue;
        const QString name = zip.name();
        if (const QRegularExpressionMatch match = page.match(name); match.hasMatch()) {
            const QString fileName = QStringLiteral("p") + match.captured(1) + QStringLiteral(".png");
            writeWhole(fileInPack(packDirectory, fileName), zip.readAll(kMaxEntryBytesInMemory));
            pages.insert(fileName);
        } else if (name == u"databases/ayahinfo_1024.db") {
            writeWhole(fileInPack(packDirectory, QStringLiteral("ayahinfo.db")), zip.readAll(kMaxEntryBytesInMemory));
            glyphDatabase = true;
        }
    }
    if (pages.size() != 604 || !glyphDatabase) throw failure(pack_install_texts::incompletePack);
}

void extractShamarly(const QString& archivePath, const QString& packDirectory) {
    static const QRegularExpression page(QStringLiteral("^[0-9]{3}\\.png$"));
    makeFolder(packDirectory);
    QSet<QString> pages;
    ZipReader zip(archivePath);
    while (zip.next()) {
        if (!zip.isFile() || !page.match(zip.name()).hasMatch()) continue;
        const QString name = zip.name();
        writeWhole(fileInPack(packDirectory, name), zip.readAll(kMaxEntryBytesInMemory));
        pages.insert(name);
    }
    if (pages.size() != 522) throw failure(pack_install_texts::incompletePack);
}

// Streams the entry `name` of the archive into `target`; false when the archive has no such file.
bool streamEntry(const QString& archivePath, const QString& name, const QString& target) {
    ZipReader zip(archivePath);
    while (zip.next()) {
        if (!zip.isFile() || zip.name() != name) continue;
        QSaveFile file(target);
        if (!file.open(QIODevice::WriteOnly))
            throw NorvexError(QStringLiteral("Cannot write ") + target + QStringLiteral(": ") + file.errorString());
        zip.copyTo(file, kMaxStreamedEntryBytes, kStreamBufferBytes);
        if (!file.commit())
            throw NorvexError(QStringLiteral("Cannot write ") + target + QStringLiteral(": ") + file.errorString());
        return true;
    }
    return false;
}

void extractSemantic(const QString& archivePath, const QString& packDirectory) {
    std::optional<QByteArray> manifestBytes = findManifest(archivePath);
    if (!manifestBytes) throw failure(pack_install_texts::missingManifest);
    const Json manifest = parseJson(*manifestBytes, QStringLiteral("manifest.json"));
    const Json& files = manifestFiles(manifest);
    makeFolder(packDirectory);
    for (const Json& file : files) {
        const QString name = textMember(file, "file");
        // Model files lie at the top of the pack folder; any name with a folder part or that is
        // not a plain file name is refused like a missing file.
        std::optional<QString> target = name.contains(u'/') || name.contains(QStringLiteral(".."))
                                            ? std::nullopt
                                            : confinedPath(packDirectory, name);
        if (!target || !streamEntry(archivePath, name, *target)) throw failure(pack_install_texts::missingFile, name);
        const Json* expected = file.contains("sha256") ? &file["sha256"] : nullptr;
        if (!expected || !expected->is_string() || jsonString(*expected) != sha256OfFile(*target, kStreamBufferBytes))
            throw failure(pack_install_texts::fileDamaged, name);
    }
    writeWhole(fileInPack(packDirectory, kManifest), *manifestBytes);
}

void copyBook(const QString& downloadedFile, const QString& packDirectory) {
    makeFolder(packDirectory);
    QFile source(downloadedFile);
    if (!source.open(QIODevice::ReadOnly))
        throw NorvexError(QStringLiteral("Cannot read ") + downloadedFile + QStringLiteral(": ") +
                          source.errorString());
    const QString target = fileInPack(packDirectory, QStringLiteral("book.db"));
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        throw NorvexError(QStringLiteral("Cannot write ") + target + QStringLiteral(": ") + file.errorString());
    QByteArray buffer(kStreamBufferBytes, Qt::Uninitialized);
    for (;;) {
        const qint64 got = source.read(buffer.data(), buffer.size());
        if (got < 0)
            throw NorvexError(QStringLiteral("Cannot read ") + downloadedFile + QStringLiteral(": ") +
                              source.errorString());
        if (got == 0) break;
        if (file.write(buffer.constData(), got) != got)
            throw NorvexError(QStringLiteral("Cannot write ") + target + QStringLiteral(": ") + file.errorString());
    }
    if (!file.commit())
        throw NorvexError(QStringLiteral("Cannot write ") + target + QStringLiteral(": ") + file.errorString());
}

}  // namespace

void extractPack(const QString& downloadedFile, const QString& packDirectory, PackFormat format) {
    switch (format) {
        case PackFormat::svgXz:
            return extractSvgXz(downloadedFile, packDirectory);
        case PackFormat::pngLumora:
            return extractLumora(downloadedFile, packDirectory);
        case PackFormat::pngShamarly:
            return extractShamarly(downloadedFile, packDirectory);
        case PackFormat::semantic:
            return extractSemantic(downloadedFile, packDirectory);
        case PackFormat::book:
            return copyBook(downloadedFile, packDirectory);
    }
}

}  // namespace norvex
