#include "core/db/content/content_install.h"

#include "core/async/future_utils.h"
#include "core/db/sql/sql_errors.h"
#include "core/db/sql/sqlite_connection.h"
#include "core/errors/errors.h"
#include "core/json/json.h"
#include "core/ui/number_formatter.h"
#include "core/util/file_sync.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStorageInfo>

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>

namespace norvex {
namespace {

// How long a second start waits for another one's install before it gives up.
constexpr int kInstallLockWaitMs = 120 * 1000;

QString readStamp(const QString& stampPath) {
    QFile file(stampPath);
    if (!file.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(file.readAll());
}

// The installed copy is this build's and has its full length (a cut-off file fails here without
// being read).
bool isCurrent(const QString& databasePath, const QString& stampPath, const ContentManifest& manifest) {
    const QFileInfo database(databasePath);
    return database.isFile() && database.size() == manifest.bytes &&
           readStamp(stampPath) == contentStampFileText(manifest);
}

// Beside the stamp: the stamp text under which the copy passed "PRAGMA quick_check". A full
// check reads the whole 35 MB file, so it runs once per installed copy, and again after the
// engine reported the file damaged while serving it.
QString checkedPath(const QString& databasePath) {
    return databasePath + QLatin1String(".checked");
}

bool checkedUnderItsStamp(const QString& databasePath) {
    const QString stamp = readStamp(databasePath + QLatin1String(".stamp"));
    return !stamp.isEmpty() && readStamp(checkedPath(databasePath)) == stamp;
}

void recordChecked(const QString& databasePath) {
    const QByteArray stamp = readStamp(databasePath + QLatin1String(".stamp")).toUtf8();
    QSaveFile marker(checkedPath(databasePath));
    // Not recorded: the next start checks again, which costs time and nothing else.
    if (marker.open(QIODevice::WriteOnly) && marker.write(stamp) == stamp.size()) marker.commit();
}

void removeIfExists(const QString& path) {
    if (QFileInfo::exists(path) && !QFile::remove(path))
        throw StateError(QStringLiteral("content.db: cannot remove %1").arg(path));
}

qint64 freeBytes(const QString& folder) {
    QStorageInfo storage(folder);
    storage.refresh();
    return storage.isValid() && storage.isReady() ? storage.bytesAvailable() : -1;
}

// QLockFile takes a lock whose process is gone; `.rmlock` is its own lock for removing a stale
// one, left behind when a start is killed in between. It goes the same way, and only when its
// process is gone too.
void removeStaleRemovalLock(const QString& lockPath) {
    const QString removal = lockPath + QLatin1String(".rmlock");
    if (!QFileInfo::exists(removal)) return;
    QLockFile stale(removal);
    stale.setStaleLockTime(0);
    if (stale.tryLock(0)) stale.unlock();
}

// Before anything is written: the copy needs `bytes` of free space; a partial copy of an earlier
// attempt is truncated, so its space counts as free.
void requireSpace(const QString& folder, const QString& tmpPath, qint64 bytes) {
    const qint64 available = freeBytes(folder);
    if (available < 0) return;  // unknown: the write itself will tell
    const qint64 reclaimable = QFileInfo(tmpPath).isFile() ? QFileInfo(tmpPath).size() : 0;
    if (available + reclaimable < bytes) {
        QFile::remove(tmpPath);
        throw ContentSpaceShortfall(bytes, available + reclaimable);
    }
}

[[noreturn]] void failWrite(QFile& tmp, const QString& tmpPath, qint64 bytes) {
    const bool diskFull = tmp.error() == QFileDevice::ResourceError;
    const QString detail = tmp.errorString();
    tmp.close();
    QFile::remove(tmpPath);
    if (diskFull) throw ContentSpaceShortfall(bytes, std::max<qint64>(0, freeBytes(QFileInfo(tmpPath).absolutePath())));
    throw StateError(QStringLiteral("content.db: cannot write %1: %2").arg(tmpPath, detail));
}

// Joins the parts into `tmpPath`, one part in memory at a time, hashing as it writes, and syncs
// the copy to the disk before it is checked and renamed.
void copyParts(const AssetBundle& assets, const ContentManifest& manifest, const QString& tmpPath) {
    QFile tmp(tmpPath);
    if (!tmp.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw StateError(QStringLiteral("content.db: cannot write %1: %2").arg(tmpPath, tmp.errorString()));
    QCryptographicHash hash(QCryptographicHash::Sha256);
    try {
        for (const QString& part : manifest.parts) {
            const QByteArray bytes = assets.load(kContentPartsFolder + part);
            if (tmp.write(bytes) != bytes.size()) failWrite(tmp, tmpPath, manifest.bytes);
            hash.addData(bytes);
        }
        if (!tmp.flush() || !syncFileToDisk(tmp)) failWrite(tmp, tmpPath, manifest.bytes);
    } catch (...) {
        tmp.close();
        QFile::remove(tmpPath);
        throw;
    }
    const qint64 length = tmp.size();
    tmp.close();
    if (length != manifest.bytes) {
        QFile::remove(tmpPath);
        throw FormatError(QStringLiteral("content.db: incomplete copy"));
    }
    if (QString::fromLatin1(hash.result().toHex()) != manifest.sha256.toLower()) {
        QFile::remove(tmpPath);
        throw FormatError(QStringLiteral("content.db: damaged copy"));
    }
}

qint64 wholeMegabytes(qint64 bytes) {
    return (std::max<qint64>(0, bytes) + 999'999) / 1'000'000;
}

}  // namespace

ContentManifest ContentManifest::parse(const QByteArray& json) {
    const Json document = parseJson(json, kContentManifestKey);
    requireType(document, Json::value_t::object, kContentManifestKey);
    ContentManifest manifest;
    manifest.sha256 = requireString(document, "sha256", kContentManifestKey);
    const Json& parts = requireMember(document, "parts", kContentManifestKey);
    requireType(parts, Json::value_t::array, kContentManifestKey + QLatin1String(": parts"));
    for (const Json& part : parts) {
        requireType(part, Json::value_t::string, kContentManifestKey + QLatin1String(": parts"));
        manifest.parts.append(jsonString(part));
    }
    manifest.bytes = requireInteger(document, "bytes", kContentManifestKey);
    return manifest;
}

QString contentStamp(const ContentManifest& manifest) {
    return QLatin1Char('s') + manifest.sha256;
}

QString contentStampFileText(const ContentManifest& manifest) {
    return contentStamp(manifest) + QLatin1Char('\n') + QString::number(manifest.bytes);
}

namespace {
// Both texts hold "%1" (megabytes needed) and "%2" (megabytes free), in the digits of their language.
UserFacingError spaceMessage(const QString& arabic, const QString& english, qint64 needed, qint64 available) {
    const NumberFormatter arabicDigits(true);
    return UserFacingError(
        arabic.arg(arabicDigits(wholeMegabytes(needed)), arabicDigits(wholeMegabytes(available))),
        english.arg(QString::number(wholeMegabytes(needed)), QString::number(wholeMegabytes(available))));
}
}  // namespace

ContentSpaceShortfall::ContentSpaceShortfall(qint64 needed, qint64 available)
    : UserFacingError(spaceMessage(
          QStringLiteral("لا توجد مساحة كافية على القرص لتثبيت نصوص المصحف: يلزم %1 ميجا والمتاح %2 ميجا. أفرغ بعض "
                         "المساحة ثم شغّل البرنامج مرة أخرى."),
          QStringLiteral("There is not enough free disk space to install the Quran content: %1 MB are needed and %2 "
                         "MB are free. Free some space, then start the program again."),
          needed, available)),
      needed_(needed),
      available_(available) {}

UserFacingError ContentSpaceShortfall::updateDeferred() const {
    return spaceMessage(
        QStringLiteral("لا توجد مساحة كافية على القرص لتحديث نصوص المصحف: يلزم %1 ميجا والمتاح %2 ميجا. تبقى النسخة "
                       "السابقة مستعملة، ويُعاد التحديث عند التشغيل القادم."),
        QStringLiteral("There is not enough free disk space to update the Quran content: %1 MB are needed and %2 MB "
                       "are free. The previous copy stays in use, and the update is tried again at the next start."),
        needed_, available_);
}

bool installContentDatabaseNow(const AssetBundle& assets, const QString& databasePath, bool force) {
    const QString stampPath = databasePath + QLatin1String(".stamp");
    const QString lockPath = databasePath + QLatin1String(".lock");
    const QString tmpPath = databasePath + QLatin1String(".tmp");
    const ContentManifest manifest = ContentManifest::parse(assets.load(kContentManifestKey));
    const bool leftovers = QFileInfo::exists(lockPath) || QFileInfo::exists(tmpPath) ||
                           QFileInfo::exists(lockPath + QLatin1String(".rmlock"));
    if (!force && isCurrent(databasePath, stampPath, manifest)) {
        if (leftovers) {
            // A killed install's files; never wait here for a live one, whose files are its own.
            QLockFile lock(lockPath);
            lock.setStaleLockTime(0);
            if (lock.tryLock(0)) {
                removeStaleRemovalLock(lockPath);
                QFile::remove(tmpPath);
            }
        }
        return false;
    }

    const QString folder = QFileInfo(databasePath).absolutePath();
    if (!QDir().mkpath(folder)) throw StateError(QStringLiteral("content.db: cannot create %1").arg(folder));

    QLockFile lock(lockPath);
    lock.setStaleLockTime(0);  // a lock is stale only when its process is gone
    if (!lock.tryLock(kInstallLockWaitMs))
        throw StateError(QStringLiteral("content.db: another start is installing the database"));
    removeStaleRemovalLock(lockPath);
    // The start that held the lock may have installed this very build meanwhile.
    if (!force && isCurrent(databasePath, stampPath, manifest)) {
        QFile::remove(tmpPath);
        return false;
    }

    requireSpace(folder, tmpPath, manifest.bytes);
    copyParts(assets, manifest, tmpPath);

    try {
        // Without the stamp an interruption from here on makes the next start copy again.
        removeIfExists(stampPath);
        removeIfExists(checkedPath(databasePath));
        // A log left by an earlier copy would be replayed into the new file.
        removeIfExists(databasePath + QLatin1String("-wal"));
        removeIfExists(databasePath + QLatin1String("-shm"));
        std::error_code error;
        std::filesystem::rename(std::filesystem::path(tmpPath.toStdU16String()),
                                std::filesystem::path(databasePath.toStdU16String()), error);
        if (error)
            throw StateError(QStringLiteral("content.db: cannot move the copy into place: %1")
                                 .arg(QString::fromStdString(error.message())));
    } catch (...) {
        QFile::remove(tmpPath);
        throw;
    }
    // The new name must be on the disk before the stamp says the copy is current.
    syncFolderOf(databasePath);

    // QSaveFile syncs its temporary file before renaming it over the stamp.
    const QByteArray stampBytes = contentStampFileText(manifest).toUtf8();
    QSaveFile stamp(stampPath);
    if (!stamp.open(QIODevice::WriteOnly) || stamp.write(stampBytes) != stampBytes.size() || !stamp.commit())
        throw StateError(QStringLiteral("content.db: cannot write the stamp %1").arg(stampPath));
    syncFolderOf(stampPath);
    return true;
}

QFuture<bool> installContentDatabase(const AssetBundle& assets, const QString& databasePath) {
    const QString root = assets.rootDir();
    return runAsync(nullptr,
                    [root, databasePath] { return installContentDatabaseNow(AssetBundle(root), databasePath); });
}

std::optional<qint64> storedUserVersion(const QString& databasePath) {
    if (!QFileInfo(databasePath).isFile()) return std::nullopt;
    try {
        auto connection = sql::SqliteConnection::open(databasePath, {sql::OpenMode::readOnly, true});
        return connection->userVersion();
    } catch (const sql::SqliteError&) {
        return std::nullopt;
    }
}

bool passesQuickCheck(const QString& databasePath) {
    if (!QFileInfo(databasePath).isFile()) return false;
    try {
        auto connection = sql::SqliteConnection::open(databasePath, {sql::OpenMode::readOnly, true});
        QString result;
        connection->forEachRow(QStringLiteral("PRAGMA quick_check(1)"), {},
                               [&](sql::SqliteStatement& row) { result = row.columnText(0); });
        return result == QLatin1String("ok");
    } catch (const sql::SqliteError& error) {
        qWarning().noquote() << "content.db: check failed:" << error.message();
        return false;
    }
}

QString applicationSupportDir() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QFuture<std::shared_ptr<ContentDatabase>> openContentDatabase(const AssetBundle& assets, const QString& supportDir) {
    const QString root = assets.rootDir();
    const QString path = QDir(supportDir).filePath(kContentDatabaseName);
    return runAsync(nullptr, [root, path] {
        const AssetBundle bundle(root);
        const auto sound = [&path] {
            if (storedUserVersion(path) != kContentSchemaVersion) return false;
            if (checkedUnderItsStamp(path)) return true;
            if (!passesQuickCheck(path)) return false;
            recordChecked(path);
            return true;
        };
        std::optional<UserFacingError> notice;
        try {
            installContentDatabaseNow(bundle, path);
        } catch (const ContentSpaceShortfall& shortfall) {
            // An update that does not fit: the installed copy, with its old stamp, serves until
            // a start finds the space.
            if (!sound()) throw;
            qWarning().noquote() << "content.db: update deferred:" << shortfall.english();
            notice = shortfall.updateDeferred();
        }
        if (!sound()) {
            // A damaged or foreign file under the right stamp: copy it from the assets once more.
            installContentDatabaseNow(bundle, path, true);
            const std::optional<qint64> version = storedUserVersion(path);
            if (version != kContentSchemaVersion)
                throw StateError(QStringLiteral("content.db: schema version %1, expected %2")
                                     .arg(version ? QString::number(*version) : QStringLiteral("unreadable"))
                                     .arg(kContentSchemaVersion));
            if (!passesQuickCheck(path)) throw FormatError(QStringLiteral("content.db: damaged copy"));
            recordChecked(path);
        }
        auto database = ContentDatabase::forFile(path);
        database->setStartNotice(std::move(notice));
        database->connection()->observeFailures([path](const std::exception_ptr& error) {
            try {
                std::rethrow_exception(error);
            } catch (const sql::SqliteError& failure) {
                if (failure.code() != SQLITE_CORRUPT && failure.code() != SQLITE_NOTADB) return;
                if (QFile::remove(checkedPath(path)))
                    qWarning().noquote() << "content.db: damaged while in use; the next start checks it and copies it "
                                            "again:"
                                         << failure.message();
            } catch (...) {
            }
        });
        return database;
    });
}

}  // namespace norvex
