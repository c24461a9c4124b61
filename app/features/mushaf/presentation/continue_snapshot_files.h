#pragma once

// The two files of the continue-reading picture, "continue_page.png" and "continue_page.json",
// read and written on a worker. A write removes the key first, then puts the picture and last
// the key in place, each through a temporary file renamed over the old one, so a write cut off
// at any point leaves the old pair or a picture without a key, never a picture under a key
// that is not its own; a pair is read only when both files are there.

#include "features/mushaf/presentation/continue_snapshot.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

namespace norvex {

inline const QString kSnapshotPictureFile = QStringLiteral("continue_page.png");
inline const QString kSnapshotKeyFile = QStringLiteral("continue_page.json");

// The key file's text: the key's members in order, without spaces.
QByteArray snapshotKeyText(const SnapshotKey& key);

// Writes the pair into `folder` (made with its parents when missing); `betweenRenames` runs
// after the picture is in place and before the key is. Fails with StateError naming the file.
void writeSnapshotFiles(const QString& folder, const QByteArray& png, const QByteArray& keyText,
                        const std::function<void()>& betweenRenames = {});

// The saved key when both files exist and the key file holds a key; none otherwise. Fails with
// FormatError when the key file cannot be read as JSON.
std::optional<SnapshotKey> readSnapshotKey(const QString& folder);

// Whether a picture of `size` can have been taken under `key`: not empty and no larger than the
// key's window at the highest pixel ratio.
bool snapshotPictureFits(QSize size, const SnapshotKey& key);

// The saved picture, decoded only when the size in its header fits `key`; `beforeDecode` runs
// just before decoding. Fails with FormatError otherwise.
QImage readSnapshotPicture(const QString& folder, const SnapshotKey& key,
                           const std::function<void()>& beforeDecode = {});

}  // namespace norvex
