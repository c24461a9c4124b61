#include "features/mushaf/packs/pack_extraction.h"

#include "core/archive/archive_errors.h"
#include "core/archive/entry_names.h"
#include "core/archive/file_digest.h"
#include "core/archive/zip_reader.h"
#include "core/db/sql/sqlite_connection.h"
#include "core/errors/errors.h"
#include "core/json/json.h"
#include "core/util/disk_space.h"
#include "features/mushaf/packs/pack_install_texts.h"
#include "features/tafsir/data/pack_file.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>

#include <cerrno>

namespace norvex {

namespace {

const QString kManifest = QStringLiteral("manifest.json");

UserFacingError failure(const BilingualText& text, const QString& detail = QString()) {
    return UserFacingError(text.arabic() + detail, text.english() + detail);
}

void makeFolder(const QString& path) {
    errno = 0;
    if (QDir().mkpath(path)) return;
    const int savedErrno = errno;
    if (writeFailedForSpace(savedErrno, QFileDevice::NoError, QFileInfo(path).absolutePath(), 1))
        throw DiskFullError(QStringLiteral("Cannot create folder ") + path + QStringLiteral(": the disk is full"));
    throw NorvexError(QStringLiteral("Cannot create folder ") + path);
}

// The file of an outside name inside the pack folder; an unsafe name fails the install.
QString fileInPack(const QString& packDirectory, const QString& name) {
    std::optional<QString> path = confinedPath(packDirectory, name);
    if (!path) throw failure(pack_install_texts::unsafeName, name);
    return *path;
}

QString sha256Hex(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// What one extraction may still do, and which files it wrote with which content.
class Budget {
public:
    explicit Budget(const ExtractionLimits& limits) : limits_(limits) {}

    // Called for every entry header read.
    void countEntry() {
        if (++entries_ > limits_.maxEntries)
            throw ArchiveError(QStringLiteral("More than %1 entries in the pack").arg(limits_.maxEntries));
    }
    // The most the next file may hold.
    qint64 remaining() const { return limits_.maxTotalBytes - written_; }
    void spend(qint64 bytes) {
        if (bytes > remaining())
            throw ArchiveError(QStringLiteral("The pack holds more than %1 bytes").arg(limits_.maxTotalBytes));
        written_ += bytes;
    }
    // False when the file was written before with the same content (nothing to do again);
    // written before with other content, it fails.
    bool claim(const QString& target, const QString& digest, const QString& entryName) {
        const auto it = digests_.constFind(target);
        if (it == digests_.constEnd()) {
            digests_.insert(target, digest);
            return true;
        }
        if (*it != digest) throw ArchiveError(QStringLiteral("Two entries with other content for ") + entryName);
        return false;
    }

private:
    ExtractionLimits limits_;
    int entries_ = 0;
    qint64 written_ = 0;
    QHash<QString, QString> digests_;
};

// Writes the whole file, replacing one of the same name, and flushes it to disk.
void writeWhole(const QString& path, const QByteArray& bytes) {
    makeFolder(QFileInfo(path).absolutePath());
    writeWholeFile(path, bytes);
}

// The entry's content, within the entry limit and what the budget has left.
QByteArray readEntry(ZipReader& zip, Budget& budget) {
    QByteArray bytes = zip.readAll(qMin(kMaxEntryBytesInMemory, budget.remaining()));
    budget.spend(bytes.size());
    return bytes;
}

// Writes an entry's bytes as `target` unless that file was written already with them.
void writeEntry(Budget& budget, const QString& target, const QString& entryName, const QByteArray& bytes) {
    if (budget.claim(target, sha256Hex(bytes), entryName)) writeWhole(target, bytes);
}

// The bytes of the entry named "manifest.json", or none. A second one with other content fails.
std::optional<QByteArray> findManifest(const QString& archivePath, const ExtractionLimits& limits) {
    Budget budget(limits);
    std::optional<QByteArray> manifest;
    ZipReader zip(archivePath);
    while (zip.next()) {
        budget.countEntry();
        if (!zip.isFile() || zip.name() != kManifest) continue;
        const QByteArray bytes = readEntry(zip, budget);
        if (manifest && *manifest != bytes) throw ArchiveError(QStringLiteral("Two different manifest.json entries"));
        manifest = bytes;
    }
    return manifest;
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

void extractSvgXz(const QString& archivePath, const QString& packDirectory, const ExtractionLimits& limits) {
    std::optional<QByteArray> manifestBytes = findManifest(archivePath, limits);
    if (!manifestBytes) throw failure(pack_install_texts::missingManifest);
    const Json manifest = parseJson(*manifestBytes, QStringLiteral("manifest.json"));
    QHash<QString, QString> digests;
    for (const Json& file : manifestFiles(manifest))
        digests.insert(textMember(file, "file"), textMember(file, "xz_sha256"));

    makeFolder(packDirectory);
    Budget budget(limits);
    QSet<QString> verified;
    ZipReader zip(archivePath);
    while (zip.next()) {
        budget.countEntry();
        if (!zip.isFile()) continue;
        const QString name = zip.name();
        const QString target = fileInPack(packDirectory, name);
        const QByteArray bytes = readEntry(zip, budget);
        if (name != kManifest) {
            auto expected = digests.constFind(name);
            if (expected == digests.constEnd() || *expected != sha256Hex(bytes))
                throw failure(pack_install_texts::pageFileDamaged, name);
            verified.insert(name);
        }
        writeEntry(budget, target, name, bytes);
    }
    // Every file the manifest lists is part of the pack: one missing leaves it incomplete.
    for (auto it = digests.constBegin(); it != digests.constEnd(); ++it)
        if (!verified.contains(it.key())) throw failure(pack_install_texts::incompletePack);
}

void extractLumora(const QString& archivePath, const QString& packDirectory, const ExtractionLimits& limits) {
    static const QRegularExpression page(QStringLiteral("^width_1024/page([0-9]{3})\\.png$"));
    makeFolder(packDirectory);
    Budget budget(limits);
    QSet<QString> pages;
    bool glyphDatabase = false;
    ZipReader zip(archivePath);
    while (zip.next()) {
        budget.countEntry();
        if (!zip.isFile()) continue;
        const QString name = zip.name();
        if (const QRegularExpressionMatch match = page.match(name); match.hasMatch()) {
            const QString fileName = QStringLiteral("p") + match.captured(1) + QStringLiteral(".png");
            writeEntry(budget, fileInPack(packDirectory, fileName), name, readEntry(zip, budget));
            pages.insert(fileName);
        } else if (name == u"databases/ayahinfo_1024.db") {
            writeEntry(budget, fileInPack(packDirectory, QStringLiteral("ayahinfo.db")), name, readEntry(zip, budget));
            glyphDatabase = true;
        }
    }
    if (pages.size() != 604 || !glyphDatabase) throw failure(pack_install_texts::incompletePack);
}

void extractShamarly(const QString& archivePath, const QString& packDirectory, const ExtractionLimits& limits) {
    static const QRegularExpression page(QStringLiteral("^[0-9]{3}\\.png$"));
    makeFolder(packDirectory);
    Budget budget(limits);
    QSet<QString> pages;
    ZipReader zip(archivePath);
    while (zip.next()) {
        budget.countEntry();
        if (!zip.isFile() || !page.match(zip.name()).hasMatch()) continue;
        const QString name = zip.name();
        writeEntry(budget, fileInPack(packDirectory, name), name, readEntry(zip, budget));
        pages.insert(name);
    }
    if (pages.size() != 522) throw failure(pack_install_texts::incompletePack);
}

// Streams the entry `name` of the archive into `target`; false when the archive has no such
// file. A later entry of the same name must hold the same content.
bool streamEntry(const QString& archivePath, const QString& name, const QString& target, Budget& budget,
                 const ExtractionLimits& limits) {
    Budget entries(limits);  // entry headers are counted per pass over the archive
    bool found = false;
    QString digest;
    ZipReader zip(archivePath);
    while (zip.next()) {
        entries.countEntry();
        if (!zip.isFile() || zip.name() != name) continue;
        if (found) {
            const QByteArray again = zip.readAll(qMin(kMaxEntryBytesInMemory, budget.remaining()));
            if (sha256Hex(again) != digest)
                throw ArchiveError(QStringLiteral("Two entries with other content for ") + name);
            continue;
        }
        QSaveFile file(target);
        errno = 0;
        if (!file.open(QIODevice::WriteOnly)) throwWriteFailure(file, target, errno, 1);
        budget.spend(zip.copyTo(file, qMin(kMaxStreamedEntryBytes, budget.remaining()), kStreamBufferBytes));
        errno = 0;
        if (!file.commit()) throwWriteFailure(file, target, errno, 1);
        digest = sha256OfFile(target, kStreamBufferBytes);
        found = true;
    }
    return found;
}

void extractSemantic(const QString& archivePath, const QString& packDirectory, const ExtractionLimits& limits) {
    std::optional<QByteArray> manifestBytes = findManifest(archivePath, limits);
    if (!manifestBytes) throw failure(pack_install_texts::missingManifest);
    const Json manifest = parseJson(*manifestBytes, QStringLiteral("manifest.json"));
    const Json& files = manifestFiles(manifest);
    makeFolder(packDirectory);
    Budget budget(limits);
    for (const Json& file : files) {
        const QString name = textMember(file, "file");
        // Model files lie at the top of the pack folder; any name with a folder part or that is
        // not a plain file name is refused like a missing file.
        std::optional<QString> target = name.contains(u'/') || name.contains(QStringLiteral(".."))
                                            ? std::nullopt
                                            : confinedPath(packDirectory, name);
        if (!target || !streamEntry(archivePath, name, *target, budget, limits))
            throw failure(pack_install_texts::missingFile, name);
        const Json* expected = file.contains("sha256") ? &file["sha256"] : nullptr;
        if (!expected || !expected->is_string() || jsonString(*expected) != sha256OfFile(*target, kStreamBufferBytes))
            throw failure(pack_install_texts::fileDamaged, name);
    }
    budget.spend(manifestBytes->size());
    writeWhole(fileInPack(packDirectory, kManifest), *manifestBytes);
}

// A book or commentary pack counts as installed only when a reader would open it: a whole SQLite
// database, opened as the readers open it, with the tables of one of the two kinds. A published
// file that is not one fails as a damaged download (the detail goes to the log), and the caller
// removes what was written.
void requireTextPackDatabase(const QString& file) {
    try {
        const std::unique_ptr<sql::SqliteConnection> connection =
            sql::SqliteConnection::open(file, text_pack::packOpenOptions());
        QStringList missing;
        for (const QStringList* tables : {&text_pack::commentaryPackTables(), &text_pack::bookPackTables()}) {
            const std::optional<QString> table = text_pack::firstMissingTable(*connection, *tables);
            if (!table) return;
            missing.append(*table);
        }
        throw FormatError(QStringLiteral("no table ") + missing.join(QStringLiteral(" nor ")));
    } catch (const NorvexError& e) {
        qWarning().noquote() << "Text pack install failed:" << file << e.message();
        throw failure(pack_install_texts::damagedDownload);
    }
}

void copyBook(const QString& downloadedFile, const QString& packDirectory, const ExtractionLimits& limits) {
    makeFolder(packDirectory);
    QFile source(downloadedFile);
    if (!source.open(QIODevice::ReadOnly))
        throw NorvexError(QStringLiteral("Cannot read ") + downloadedFile + QStringLiteral(": ") +
                          source.errorString());
    Budget budget(limits);
    budget.spend(source.size());
    const QString target = fileInPack(packDirectory, QStringLiteral("book.db"));
    QSaveFile file(target);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) throwWriteFailure(file, target, errno, source.size());
    QByteArray buffer(kStreamBufferBytes, Qt::Uninitialized);
    for (;;) {
        const qint64 got = source.read(buffer.data(), buffer.size());
        if (got < 0)
            throw NorvexError(QStringLiteral("Cannot read ") + downloadedFile + QStringLiteral(": ") +
                              source.errorString());
        if (got == 0) break;
        errno = 0;
        if (file.write(buffer.constData(), got) != got) throwWriteFailure(file, target, errno, got);
    }
    errno = 0;
    if (!file.commit()) throwWriteFailure(file, target, errno, 1);
    requireTextPackDatabase(target);
}

}  // namespace

ExtractionLimits extractionLimitsFor(qint64 declaredBytes, qint64 downloadBytes) {
    const qint64 base = declaredBytes > 0 ? declaredBytes : qMax<qint64>(downloadBytes, 0);
    ExtractionLimits limits;
    if (base <= kMaxPackBytes / kPackSizeFactor) limits.maxTotalBytes = base * kPackSizeFactor;
    return limits;
}

void extractPack(const QString& downloadedFile, const QString& packDirectory, PackFormat format,
                 const ExtractionLimits& limits) {
    switch (format) {
        case PackFormat::svgXz:
            return extractSvgXz(downloadedFile, packDirectory, limits);
        case PackFormat::pngLumora:
            return extractLumora(downloadedFile, packDirectory, limits);
        case PackFormat::pngShamarly:
            return extractShamarly(downloadedFile, packDirectory, limits);
        case PackFormat::semantic:
            return extractSemantic(downloadedFile, packDirectory, limits);
        case PackFormat::book:
            return copyBook(downloadedFile, packDirectory, limits);
    }
}

}  // namespace norvex
