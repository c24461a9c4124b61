#pragma once

// What memorisation reads from the content database: the verses of a unit, the passages similar
// to a verse and two whole-mushaf lists (the pages of every verse in each page numbering, and the
// juz of every verse).

#include "core/db/content/content_database.h"
#include "core/settings/settings_enums.h"
#include "features/hifz/domain/hifz_unit.h"
#include "features/hifz/domain/similar_passages.h"
#include "features/hifz/domain/verse_cells.h"

#include <QFuture>
#include <QList>

#include <optional>

namespace norvex {

class HifzRepository {
public:
    explicit HifzRepository(const ContentDatabase& database) : database_(&database) {}

    const ContentDatabase& database() const { return *database_; }

    // The one verse; a missing verse fails with StateError.
    QFuture<AyahRow> ayah(qint64 surah, qint64 ayah) const;
    // The unit's verses by id; none when it has none (every edition but the three Hafs
    // page numberings has no page units).
    QFuture<std::optional<HifzUnit>> unitAt(HifzUnitKind kind, qint64 number, MushafEdition edition) const;
    // The verses from one key to the other; a key that names no verse fails.
    QFuture<QList<AyahRow>> ayahsBetween(const QString& fromRef, const QString& toRef) const;
    QFuture<QList<AyahRow>> unitVerses(qint64 firstId, qint64 lastId) const;

    // The one verse at a position; a missing one fails with StateError.
    QFuture<AyahRow> ayahById(qint64 id) const;
    // The similar-passage pairs holding the verse at position `verse`, in table order.
    QFuture<QList<MutashabihRow>> similarRows(qint64 verse) const;
    // How many passages are similar to the verse, and the passages themselves; a verse that does
    // not exist fails.
    QFuture<qint64> similarCount(qint64 surah, qint64 ayah) const;
    QFuture<QList<SimilarGroup>> similarGroups(qint64 surah, qint64 ayah) const;

    QFuture<QList<VerseCell>> verseCells() const;
    QFuture<QList<VerseJuzEntry>> verseJuz() const;

private:
    const ContentDatabase* database_;
};

}  // namespace norvex
