#pragma once

// Where a pack lives on disk, whether it is installed, and how a downloaded archive becomes an
// installed pack. A small value made wherever it is needed; it owns nothing.

#include "features/mushaf/packs/page_pack_spec.h"

#include <QFuture>
#include <QString>

namespace norvex {

class AssetBundle;

struct PagePackInstaller {
    QString packsDir;
    PagePackSpec spec;

    bool operator==(const PagePackInstaller&) const = default;

    // The folder of the pack: its id inside the packs directory.
    QString directory() const;
    // The file ".installed" inside that folder.
    QString markerFile() const;
    // True for a pack that ships with the assets, else exactly when the marker exists.
    bool isInstalled() const;

    // Verifies the downloaded file against the spec's SHA-256, extracts it by the spec's format
    // in a worker, writes the marker and deletes the download. Must be called on a thread with
    // an event loop (the UI thread); the digest and the extraction run on worker threads.
    //
    // The pack is put together in a hidden folder beside the pack folder and takes its place
    // only when every file is extracted and verified, so a failure leaves nothing half
    // installed. The extraction is bounded by the spec's size (ExtractionLimits). Failures are
    // UserFacingErrors: the texts of pack_install_texts, a full disk or a damaged download for
    // what the archive or the disk did (the detail goes to the log). The download is deleted
    // after a success and after a digest mismatch; otherwise it stays for another try.
    QFuture<void> install(const QString& downloadedFile) const;
    // The work of `install` on the calling thread (a worker's body; tests).
    void installHere(const QString& downloadedFile) const;
};

// The install time written into a marker: local time, ISO 8601 without a zone, milliseconds
// always, microseconds only when they are not zero.
QString markerTimeText(qint64 microsecondsSinceEpoch);

// Removes what earlier versions downloaded for the pack that now ships with the assets; true
// when it removed anything. Nothing is removed while the shipped pages are missing.
bool removeShippedPackLeftovers(const AssetBundle& assets, const QString& packsDir);

}  // namespace norvex
