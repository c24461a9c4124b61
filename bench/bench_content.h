#pragma once

// The verse index of the content database the build makes (or NORVEX_CONTENT_DB), loaded once;
// null when the file is missing, so a benchmark can skip with a message.

#include "core/db/content/content_database.h"
#include "features/khatma/domain/quran_index_loader.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace norvex {

inline QString benchContentDatabasePath() {
    const QString fromEnvironment = qEnvironmentVariable("NORVEX_CONTENT_DB");
    if (!fromEnvironment.isEmpty()) return fromEnvironment;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../tools/content_builder/content.db");
}

inline const QuranIndex* benchQuranIndex() {
    static const QuranIndex* index = []() -> const QuranIndex* {
        if (!QFileInfo::exists(benchContentDatabasePath())) return nullptr;
        auto db = ContentDatabase::forFile(benchContentDatabasePath());
        auto* loaded = new QuranIndex(loadQuranIndex(*db).result());
        db->close().waitForFinished();
        return loaded;
    }();
    return index;
}

}  // namespace norvex
