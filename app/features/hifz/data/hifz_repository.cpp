/*
 * Answers the memorisation questions put to the content database, each as a future. The helpers at
 * the top work on an open connection, so a method that needs several reads, such as similarGroups,
 * chains them inside one run on the database instead of chaining futures. Verses are addressed
 * either by surah and number or by id, and ranges are always ranges of ids, so a method given a
 * surah and number looks up the id first. A helper that throws makes the future of the calling
 * method fail.
 */
#include "features/hifz/data/hifz_repository.h"

#include "core/db/content/content_queries.h"
#include "core/db/sql/live_query.h"
#include "core/errors/errors.h"
#include "core/quran/verse_key_text.h"

namespace norvex {
namespace {

// The statement is built on first use and shared; callers append their own WHERE clause to a copy.
const QString& ayahSelect() {
    static const QString sql = selectAllSql<ayahTableDecl>();
    return sql;
}

// For callers that cannot go on without the verse: no row is an error here, not an empty result.
AyahRow requireAyah(sql::SqliteConnection& connection, qint64 surah, qint64 ayah) {
    const auto rows = selectRows<ayahTableDecl>(
        connection, ayahSelect() + QStringLiteral(" WHERE \"surah\" = ? AND \"number\" = ?"), {surah, ayah});
    if (rows.isEmpty()) throw StateError(QStringLiteral("no verse %1").arg(joinRef(surah, ayah)));
    return rows.first();
}

// Both ends are included, and a range whose first id is above its last gives an empty list, not an
// error.
QList<AyahRow> versesBetweenOn(sql::SqliteConnection& connection, qint64 firstId, qint64 lastId) {
    return selectRows<ayahTableDecl>(
        connection, ayahSelect() + QStringLiteral(" WHERE \"id\" BETWEEN ? AND ? ORDER BY \"id\""), {firstId, lastId});
}

AyahRow requireAyahById(sql::SqliteConnection& connection, qint64 id) {
    const auto rows = selectRows<ayahTableDecl>(connection, ayahSelect() + QStringLiteral(" WHERE \"id\" = ?"), {id});
    if (rows.isEmpty()) throw StateError(QStringLiteral("no verse at %1").arg(id));
    return rows.first();
}

// A pair matches when the verse lies in either of its two ranges, ends included: for verse 10, a
// source range of 8 to 12 matches, and so does a similar range of 10 to 10. The numbered parameter
// ?1 lets one bound value serve all four comparisons, and a pair that holds the verse on both
// sides still comes back once.
QList<MutashabihRow> similarRowsOn(sql::SqliteConnection& connection, qint64 verse) {
    static const QString sql =
        selectAllSql<mutashabihTableDecl>() +
        QStringLiteral(
            " WHERE (\"src_from\" <= ?1 AND \"src_to\" >= ?1) OR (\"mut_from\" <= ?1 AND \"mut_to\" >= ?1)"
            " ORDER BY rowid");
    return selectRows<mutashabihTableDecl>(connection, sql, {verse});
}

// Loads the verses of a range and, when asked, the verse right after it.
SimilarPassage passageOn(sql::SqliteConnection& connection, PassageRange range, bool withNext) {
    SimilarPassage passage{versesBetweenOn(connection, range.first, range.last)};
    // The last verse of the mushaf has no next one. Without this bound requireAyahById would throw
    // and fail the whole group, so `next` is left unset instead.
    if (withNext && range.last < kLastVersePosition) passage.next = requireAyahById(connection, range.last + 1);
    return passage;
}

}  // namespace

QFuture<AyahRow> HifzRepository::ayahById(qint64 id) const {
    // The task captures the id and not `this`, as do the other reads here, so a repository may be
    // destroyed while its read is running. The database it points to must still be there.
    return database_->run([id](sql::SqliteConnection& connection) { return requireAyahById(connection, id); });
}

QFuture<QList<MutashabihRow>> HifzRepository::similarRows(qint64 verse) const {
    return database_->run([verse](sql::SqliteConnection& connection) { return similarRowsOn(connection, verse); });
}

QFuture<qint64> HifzRepository::similarCount(qint64 surah, qint64 ayah) const {
    return database_->run([surah, ayah](sql::SqliteConnection& connection) {
        // The pairs are stored by position, so the surah and number are turned into an id first;
        // this is also where a missing verse fails. Only the pairs are read, not the text of the
        // passages.
        const qint64 verse = requireAyah(connection, surah, ayah).id;
        return similarCountOf(similarRowsOn(connection, verse), verse);
    });
}

QFuture<QList<SimilarGroup>> HifzRepository::similarGroups(qint64 surah, qint64 ayah) const {
    return database_->run([surah, ayah](sql::SqliteConnection& connection) {
        const qint64 verse = requireAyah(connection, surah, ayah).id;
        QList<SimilarGroup> groups;
        // Each entry pairs one range around the verse itself with the ranges similar to it, and
        // every range becomes a loaded passage in the same order.
        for (const SimilarRanges& ranges : similarRangesOf(similarRowsOn(connection, verse), verse)) {
            SimilarGroup group{passageOn(connection, ranges.own, ranges.ownWithNext), {}};
            for (const auto& [range, withNext] : ranges.others)
                group.others.append(passageOn(connection, range, withNext));
            groups.append(std::move(group));
        }
        return groups;
    });
}

QFuture<AyahRow> HifzRepository::ayah(qint64 surah, qint64 ayah) const {
    return database_->run(
        [surah, ayah](sql::SqliteConnection& connection) { return requireAyah(connection, surah, ayah); });
}

// Reads all the unit's verses but keeps just the first and the last, which mark its ends.
QFuture<std::optional<HifzUnit>> HifzRepository::unitAt(HifzUnitKind kind, qint64 number, MushafEdition edition) const {
    QFuture<QList<AyahRow>> rows;
    switch (kind) {
        case HifzUnitKind::surah:
            rows = content::surahVerses(*database_, number);
            break;
        case HifzUnitKind::quarter:
            rows = content::hizbQuarterVerses(*database_, number);
            break;
        case HifzUnitKind::page:
            rows = content::hafsVersesOnPage(*database_, toName(edition), number);
            break;
    }
    return rows.then(QtFuture::Launch::Sync, [kind](const QList<AyahRow>& verses) -> std::optional<HifzUnit> {
        if (verses.isEmpty()) return std::nullopt;
        return HifzUnit{kind, verses.first(), verses.last()};
    });
}

QFuture<QList<AyahRow>> HifzRepository::ayahsBetween(const QString& fromRef, const QString& toRef) const {
    const auto parsedFrom = parseVerseKey(fromRef);
    const auto parsedTo = parseVerseKey(toRef);
    if (!parsedFrom || !parsedTo) {
        // When both keys are malformed the first is the one reported. The error travels in the
        // future, so callers have one place to handle failures.
        const QString bad = parsedFrom ? toRef : fromRef;
        return QtFuture::makeExceptionalFuture<QList<AyahRow>>(
            std::make_exception_ptr(FormatError(QStringLiteral("not a verse key: \"%1\"").arg(bad))));
    }
    const VerseKey from = *parsedFrom;
    const VerseKey to = *parsedTo;
    return database_->run([from, to](sql::SqliteConnection& connection) {
        // Both ends must exist before the range is read. Ends given in reverse order are not
        // swapped and yield an empty list.
        const AyahRow first = requireAyah(connection, from.surah, from.ayah);
        const AyahRow last = requireAyah(connection, to.surah, to.ayah);
        return versesBetweenOn(connection, first.id, last.id);
    });
}

QFuture<QList<AyahRow>> HifzRepository::unitVerses(qint64 firstId, qint64 lastId) const {
    return database_->run(
        [firstId, lastId](sql::SqliteConnection& connection) { return versesBetweenOn(connection, firstId, lastId); });
}

QFuture<QList<VerseCell>> HifzRepository::verseCells() const {
    return database_->run([](sql::SqliteConnection& connection) {
        QList<VerseCell> cells;
        connection.forEachRow(
            QStringLiteral(
                "SELECT surah, number, page, page_1405, page_shamarly, page_shamarly_end FROM ayah ORDER BY id"),
            {}, [&](sql::SqliteStatement& row) {
                // Columns are read by their place in the SELECT, so the two must change together.
                // Surah is used twice: in the key and as a field.
                cells.append(VerseCell{joinRef(row.columnInt64(0), row.columnInt64(1)), row.columnInt64(0),
                                       row.columnInt64(2), row.columnInt64(3), row.columnInt64(4), row.columnInt64(5)});
            });
        return cells;
    });
}

QFuture<QList<VerseJuzEntry>> HifzRepository::verseJuz() const {
    return database_->run([](sql::SqliteConnection& connection) {
        QList<VerseJuzEntry> entries;
        connection.forEachRow(QStringLiteral("SELECT id, surah, number, juz FROM ayah ORDER BY id"), {},
                              [&](sql::SqliteStatement& row) {
                                  // The key comes from columns 1 and 2, while column 0, the id,
                                  // goes in as the verse's position.
                                  entries.append(VerseJuzEntry{joinRef(row.columnInt64(1), row.columnInt64(2)),
                                                               row.columnInt64(0), row.columnInt64(3)});
                              });
        return entries;
    });
}

}  // namespace norvex
