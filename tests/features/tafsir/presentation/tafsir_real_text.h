#pragma once

// Texts the commentary tests lay out, read from the built content database (never typed), and
// the bundled fonts registered once, so the cards draw in the faces the program ships.

#include "core/assets/asset_bundle.h"
#include "core/db/content/content_queries.h"
#include "core/ui/fonts/bundled_fonts.h"
#include "fixtures/db/content_fixture.h"
#include "fixtures/db/real_content.h"

#include <QCoreApplication>
#include <QStringList>

#include <stdexcept>

namespace norvex::tafsir_test {

inline void registerFonts() {
    static const bool done = [] {
        registerBundledFonts(AssetBundle(QCoreApplication::applicationDirPath()));
        return true;
    }();
    (void)done;
}

inline const ContentDatabase& builtContent() {
    static const std::shared_ptr<ContentDatabase> db = testing::openBuiltContentDatabase();
    return *db;
}

// The text of edition `edition` for the verse.
inline CommentaryRow commentaryOf(qint64 edition, qint64 surah, qint64 ayah) {
    for (const CommentaryRow& row : testing::await(content::verseCommentaries(builtContent(), surah, ayah)))
        if (row.sourceId == edition) return row;
    throw std::runtime_error("no commentary row for the verse");
}

inline QList<CommentaryEditionRow> editions() {
    return testing::await(content::commentaryEditions(builtContent()));
}

inline CommentaryEditionRow editionOf(qint64 id) {
    for (const CommentaryEditionRow& e : editions())
        if (e.sourceId == id) return e;
    throw std::runtime_error("no such edition");
}

inline SourceRow sourceOf(qint64 id) {
    for (const SourceRow& s : testing::await(content::sources(builtContent())))
        if (s.id == id) return s;
    throw std::runtime_error("no such source");
}

inline AyahRow verseOf(qint64 surah, qint64 ayah) {
    const std::optional<AyahRow> row = testing::await(content::ayah(builtContent(), surah, ayah));
    if (!row) throw std::runtime_error("no such verse");
    return *row;
}

inline QStringList wordsOf(const QString& text) {
    return text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

}  // namespace norvex::tafsir_test
