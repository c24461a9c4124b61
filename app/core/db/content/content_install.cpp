#include "core/db/content/content_install.h"

#include "core/db/sql/sqlite_connection.h"
#include "core/errors/errors.h"
#include "core/json/json.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QPromise>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThreadPool>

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

bool isCurrent(const QString& databasePath, const QString& stampPath, const QString& expected) {
    return QFileInfo::exists(databasePath) && QFileInfo::exists(stampPath) && readStamp(stampPath) == expected;
}

void removeIfExists(const QString& path) {
    if (QFileInfo::exists(path) && !QFile::remove(path))
        throw StateError(QStringLiteral("content.db: cannot remove %1").arg(path));
}

// Joins the parts into `tmpPath`, one part in memory at a time, hashing as it writes.
void copyParts(const AssetBundle& assets, const ContentManifest& manifest, const QString& tmpPath) {
    QFile tmp(tmpPath);
    if (!tmp.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw StateError(QStringLiteral("content.db: cannot write %1: %2").arg(tmpPath, tmp.errorString()));
    QCryptographicHash hash(QCryptographicHash::Sha256);
    try {
        for (const QString& part : manifest.parts) {
            const QByteArray bytes = assets.load(kContentPartsFolder + part);
            if (tmp.write(bytes) != bytes.size())
                throw StateError(QStringLiteral("content.db: cannot write %1: %2").arg(tmpPath, tmp.errorString()));
            hash.addData(bytes);
        }
        if (!tmp.flush())
            throw StateError(QStringLiteral("content.db: cannot write %1: %2").arg(tmpPath, tmp.errorString()));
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

// Runs `work` on the global pool; its exception reaches the future unchanged (QtConcurrent would
// wrap a non-Qt exception).
template <typename F>
auto inBackground(F work) -> QFuture<std::invoke_result_t<F&>> {
    using R = std::invoke_result_t<F&>;
    auto promise = std::make_shared<QPromise<R>>();
    promise->start();
    QFuture<R> future = promise->future();
    QThreadPool::globalInstance()->start([promise, work = std::move(work)]() mutable {
        try {
            promise->addResult(work());
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    });
    return future;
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

bool installContentDatabaseNow(const AssetBundle& assets, const QString& databasePath, bool force) {
    const QString stampPath = databasePath + QLatin1String(".stamp");
    const ContentManifest manifest = ContentManifest::parse(assets.load(kContentManifestKey));
    const QString expected = contentStamp(manifest);
    if (!force && isCurrent(databasePath, stampPath, expected)) return false;

    const QString folder = QFileInfo(databasePath).absolutePath();
    if (!QDir().mkpath(folder)) throw StateError(QStringLiteral("content.db: cannot create %1").arg(folder));

    QLockFile lock(databasePath + QLatin1String(".lock"));
    lock.setStaleLockTime(0);  // a lock is stale only when its process is gone
    if (!lock.tryLock(kInstallLockWaitMs))
        throw StateError(QStringLiteral("content.db: another start is installing the database"));
    // The start that held the lock may have installed this very build meanwhile.
    if (!force && isCurrent(databasePath, stampPath, expected)) return false;

    const QString tmpPath = databasePath + QLatin1String(".tmp");
    copyParts(assets, manifest, tmpPath);

    try {
        // Without the stamp an interruption from here on makes the next start copy again.
        removeIfExists(stampPath);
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

    QSaveFile stamp(stampPath);
    if (!stamp.open(QIODevice::WriteOnly) || stamp.write(expected.toUtf8()) != expected.toUtf8().size() ||
        !stamp.commit())
        throw StateError(QStringLiteral("content.db: cannot write the stamp %1").arg(stampPath));
    return true;
}

QFuture<bool> installContentDatabase(const AssetBundle& assets, const QString& databasePath) {
    const QString root = assets.rootDir();
    return inBackground([root, databasePath] { return installContentDatabaseNow(AssetBundle(root), databasePath); });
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

QString applicationSupportDir() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QFuture<std::shared_ptr<ContentDatabase>> openContentDatabase(const AssetBundle& assets, const QString& supportDir) {
    const QString root = assets.rootDir();
    const QString path = QDir(supportDir).filePath(kContentDatabaseName);
    return inBackground([root, path] {
        const AssetBundle bundle(root);
        installContentDatabaseNow(bundle, path);
        std::optional<qint64> version = storedUserVersion(path);
        if (version != kContentSchemaVersion) {
            // A damaged or foreign file under the right stamp: copy it from the assets once more.
            installContentDatabaseNow(bundle, path, true);
            version = storedUserVersion(path);
            if (version != kContentSchemaVersion)
                throw StateError(QStringLiteral("content.db: schema version %1, expected %2")
                                     .arg(version ? QString::number(*version) : QStringLiteral("unreadable"))
                                     .arg(kContentSchemaVersion));
        }
        return ContentDatabase::forFile(path);
    });
}

}  // namespace norvex
