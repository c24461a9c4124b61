#include "features/mushaf/packs/page_pack_installer.h"

#include "core/archive/archive_errors.h"
#include "core/archive/file_digest.h"
#include "core/assets/asset_bundle.h"
#include "core/async/future_utils.h"
#include "core/errors/errors.h"
#include "core/util/disk_space.h"
#include "core/util/file_sync.h"
#include "features/mushaf/packs/install_folders.h"
#include "features/mushaf/packs/pack_extraction.h"
#include "features/mushaf/packs/pack_install_texts.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <chrono>

namespace norvex {

namespace {

void writeMarker(const QString& path) {
    const qint64 now =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    writeWholeFile(path, markerTimeText(now).toUtf8());
}

void removeMarker(const QString& path) {
    if (QFileInfo::exists(path) && !QFile::remove(path)) throw NorvexError(QStringLiteral("Cannot remove ") + path);
}

void moveInto(const QString& from, const QString& to) {
    if (!QDir().rename(from, to))
        throw NorvexError(QStringLiteral("Cannot move ") + from + QStringLiteral(" to ") + to);
}

// The message a failure of extraction shows. Failures the installer names itself keep their
// text; a full disk, an archive that cannot be read (broken, truncated, beyond the limits, a
// manifest that is not what it must be) and a pack that cannot be written get texts a user
// can act on, with the detail for the log.
UserFacingError userFacing(const std::exception_ptr& error) {
    const auto logged = [](const NorvexError& e, const BilingualText& text) {
        qWarning().noquote() << "Pack install failed:" << e.message();
        return UserFacingError(text.arabic(), text.english());
    };
    try {
        std::rethrow_exception(error);
    } catch (const UserFacingError& e) {
        return e;
    } catch (const DiskFullError& e) {
        return logged(e, pack_install_texts::diskFull);
    } catch (const ArchiveError& e) {
        return logged(e, pack_install_texts::damagedDownload);
    } catch (const TypeError& e) {
        return logged(e, pack_install_texts::damagedDownload);
    } catch (const FormatError& e) {
        return logged(e, pack_install_texts::damagedDownload);
    } catch (const NorvexError& e) {
        return logged(e, pack_install_texts::packNotSaved);
    } catch (const std::exception& e) {
        qWarning().noquote() << "Pack install failed:" << e.what();
        return UserFacingError(pack_install_texts::packNotSaved.arabic(), pack_install_texts::packNotSaved.english());
    }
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
    return runAsync(nullptr, [installer = *this, downloadedFile] { installer.installHere(downloadedFile); });
}

void PagePackInstaller::installHere(const QString& downloadedFile) const {
    if (sha256OfFile(downloadedFile) != spec.sha256) {
        QFile::remove(downloadedFile);
        throw UserFacingError(pack_install_texts::damagedDownload.arabic(),
                              pack_install_texts::damagedDownload.english());
    }
    const QString folder = directory();
    const QString staging = stagingFolder(packsDir, spec.id);
    const QString replaced = replacedFolder(packsDir, spec.id);
    // From here on this pack's working folders are its own: what killed installs of the other
    // packs left goes now, theirs are kept while they run.
    const RunningInstall running(packsDir, spec.id);
    // A pack being written over must not count as installed until it is whole again.
    removeMarker(markerFile());
    // What an earlier install of this pack killed halfway left behind.
    removeAll(staging);
    removeAll(replaced);
    try {
        // Nothing reaches the pack folder until every file is extracted and verified: a failure
        // removes the staging folder and leaves the pack folder as it was.
        extractPack(downloadedFile, staging, spec.format,
                    extractionLimitsFor(spec.size, QFileInfo(downloadedFile).size()));
        writeMarker(QDir(staging).filePath(QStringLiteral(".installed")));
        if (QFileInfo::exists(folder)) moveInto(folder, replaced);
        moveInto(staging, folder);
        (void)syncFolderOf(folder);  // the parent holds the renamed entries
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        removeAll(staging);
        // The folder that was to be replaced goes back where it was.
        if (!QFileInfo::exists(folder) && QFileInfo::exists(replaced)) QDir().rename(replaced, folder);
        throw userFacing(error);
    }
    removeAll(replaced);
    QFile::remove(downloadedFile);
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
    for (const QString& path : present) removeAll(path);
    return true;
}

}  // namespace norvex
