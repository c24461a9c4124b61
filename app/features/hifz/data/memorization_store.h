#pragma once

// The memorisation store: the review state of each memorisation unit (srs_item) and the
// strength of each memorised verse (memorization) in the user database. Both are synchronised
// tables: row uuids are derived from what the row describes, and every write puts the row's
// outbox entry in the same transaction. Rows are never removed, only marked deleted.

#include "core/db/user/user_database.h"
#include "features/hifz/domain/fsrs.h"
#include "features/hifz/domain/hifz_unit.h"
#include "features/hifz/domain/mastery.h"
#include "features/hifz/domain/strength.h"

#include <QFuture>
#include <QHash>
#include <QList>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace norvex {

class HifzRepository;

inline const QString kSrsItemEntity = QStringLiteral("srs_item");
inline const QString kMemorizationEntity = QStringLiteral("memorization");

// Verse key -> strength index, in the order written (a key listed again later wins).
using VerseStrengthWrites = QList<std::pair<QString, qint64>>;
// Verse marks of the page.
using VerseMarks = QHash<SurahAyah, VerseResult>;

// Review units not deleted, by due day then id; re-emitted after every change of the table.
std::unique_ptr<sql::QueryWatch> watchSrsItems(const UserDatabase& db, QObject* context,
                                               std::function<void(const QList<SrsItemRow>&)> onRows);
QFuture<QList<SrsItemRow>> srsItems(const UserDatabase& db);
QFuture<std::optional<SrsItemRow>> findSrsItem(const UserDatabase& db, const QString& unit, const QString& fromRef,
                                               const QString& toRef);
QFuture<void> saveSrsReview(const UserDatabase& db, const QDateTime& due, const QString& fromRef, bool lapse,
                            const QDateTime& now, const QString& toRef, double difficulty, double stability,
                            const QString& unit);
QFuture<void> removeSrsItem(const UserDatabase& db, qint64 id);

QFuture<VerseStrengthMap> readVerseStrengths(const UserDatabase& db, const QStringList& keys);
std::unique_ptr<sql::QueryWatch> watchVerseStrengths(const UserDatabase& db, QObject* context,
                                                     std::function<void(const VerseStrengthMap&)> onValue);
QFuture<VerseStrengthMap> verseStrengths(const UserDatabase& db);
QFuture<void> writeVerseStrengths(const UserDatabase& db, const VerseStrengthWrites& strengths);

// Marks of verses on the page: each becomes strengthAfterMark of the stored strength.
QFuture<void> applyVerseResults(const UserDatabase& db, const VerseMarks& marks);

// The manual grade of a unit: the review is committed first, then every verse of the unit gets
// the unit's strength (weak where the marks say missed). Answers with the review.
QFuture<Review> reviewUnit(const UserDatabase& db, const QString& fromRef, Grade grade, HifzUnitKind unit,
                           const HifzRepository& repository, const VerseMarks& marks, const QString& toRef);

// Worker-side forms, for callers already on the database's worker; each write runs in its own
// transaction or joins the caller's.
namespace memorization_store {
QList<SrsItemRow> srsItemsOn(sql::SqliteConnection& connection);
std::optional<SrsItemRow> srsItemByUuidOn(sql::SqliteConnection& connection, const QString& uuid);
void saveSrsReviewOn(sql::SqliteConnection& connection, const QDateTime& due, const QString& fromRef, bool lapse,
                     const QDateTime& now, const QString& toRef, double difficulty, double stability,
                     const QString& unit);
VerseStrengthMap readVerseStrengthsOn(sql::SqliteConnection& connection, const QStringList& keys);
VerseStrengthMap verseStrengthsOn(sql::SqliteConnection& connection);
void writeVerseStrengthsOn(sql::SqliteConnection& connection, const VerseStrengthWrites& strengths,
                           const QDateTime& now);
}  // namespace memorization_store

}  // namespace norvex
