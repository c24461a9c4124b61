#pragma once

// The database as the program's assets carry it: consecutive parts and a manifest naming the
// build ("sha256"), the parts in joining order ("parts") and the joined length ("bytes"), the
// same record the program reads when it installs the database.

#include "core/db/content/content_install.h"
#include "core/json/json.h"

#include <QString>
#include <QStringList>

namespace norvex::content_builder {

// Parts stay small enough that installing holds little in memory at a time.
inline constexpr qint64 kContentPartBytes = 4 * 1024 * 1024;

Json manifestJson(const ContentManifest& manifest);

// Cuts `databaseFile` into parts "content.db.001", "content.db.002", ... in `outputDir`, then
// writes "manifest.json" there. The manifest and the parts of an earlier build go first, so the
// folder holds exactly one build and a failed run leaves no manifest naming a half-written set.
// Fails with a StateError on any file error.
ContentManifest writeContentAssets(const QString& databaseFile, const QString& outputDir,
                                   qint64 partBytes = kContentPartBytes);

}  // namespace norvex::content_builder
