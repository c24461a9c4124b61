#pragma once

// The user database "user.sqlite": every personal table of the program (25, in registry order),
// its creation and upgrades, and the bookmark-set and reading-position operations. One object
// lives for the whole process and is reached through userDatabaseProvider.

#include "core/async/clock.h"
#include "core/db/sql/sql_database.h"
#include "core/db/user/bookmark_tables.h"
#include "core/db/user/habit_tables.h"
#include "core/db/user/hifz_tables.h"
#include "core/db/user/prayer_log_tables.h"
#include "core/db/user/qibla_tables.h"
#include "core/db/user/sync_tables.h"
#include "core/db/user/tasbih_tables.h"
#include "core/db/user/user_file.h"
#include "core/errors/errors.h"
#include "core/providers/provider_container.h"
#include "core/util/enum_names.h"

#include <array>
#include <memory>
#include <optional>

namespace norvex {

inline constexpr int kUserSchemaVersion = 12;
inline constexpr qint64 kFawasilLimit = 8;

// The four fixed marks, each kept at most once in bookmark_sets.
enum class MarkKind { reading, review, hifz, tadabbur };
constexpr auto enumNames(MarkKind) {
    return std::to_array<EnumName<MarkKind>>({{MarkKind::reading, "reading"},
                                              {MarkKind::review, "review"},
                                              {MarkKind::hifz, "hifz"},
                                              {MarkKind::tadabbur, "tadabbur"}});
}
qint64 markColor(MarkKind kind);      // ARGB
qint64 markSortOrder(MarkKind kind);  // index - 10
QString markKindText(MarkKind kind);  // "MarkKind.reading"

// A named bookmark cannot be added: 8 rows exist.
class FawasilLimitReached : public NorvexError {
public:
    explicit FawasilLimitReached(qint64 count);
    qint64 count() const { return count_; }
    QString toText() const;  // "FawasilLimitReached(8 of 8)"

private:
    qint64 count_;
};

class UserDatabase : public sql::SqlDatabase {
public:
    // Opens nothing: the connection opens on the first statement, which runs the version check.
    explicit UserDatabase(std::shared_ptr<sql::DatabaseConnection> connection,
                          std::shared_ptr<const Clock> clock = nullptr);
    ~UserDatabase() override;

    // A connection over "user.sqlite" in `folder` (the documents folder when empty), opened by
    // openUserFile (WAL; a damaged file is moved aside). Before the first file of the process is
    // opened, SQLite's temporary directory is set to the platform's temporary folder. A folder
    // that cannot be determined fails every statement. `opening`, when given, receives what the
    // open found.
    static std::shared_ptr<sql::DatabaseConnection> connectionFor(const QString& folder = QString(),
                                                                  std::shared_ptr<UserFileOpening> opening = nullptr);

    // The message for the user when the open moved a damaged file aside (`opening.damagedCopy`
    // set); it names where the old file was kept.
    static UserFacingError damagedFileNotice(const QString& keptAs);

    int schemaVersion() const override { return kUserSchemaVersion; }
    sql::MigrationStrategy migration() const override;

    // The CREATE statements of every table, in registry order.
    static QStringList allSchemaEntities();
    static QString backupPathFor(const QString& databasePath, qint64 fromVersion);

    const BookmarkSetsTable& bookmarkSets() const { return bookmarkSets_; }
    const ReadingPositionsTable& readingPositions() const { return readingPositions_; }
    const KhatmasTable& khatmas() const { return khatmas_; }
    const KhatmaLogsTable& khatmaLogs() const { return khatmaLogs_; }
    const ReadingSessionsTable& readingSessions() const { return readingSessions_; }
    const ListeningSessionsTable& listeningSessions() const { return listeningSessions_; }
    const ReflectionsTable& reflections() const { return reflections_; }
    const OutboxTable& outbox() const { return outbox_; }
    const SrsItemsTable& srsItems() const { return srsItems_; }
    const MemorizationsTable& memorizations() const { return memorizations_; }
    const KhatmaPausesTable& khatmaPauses() const { return khatmaPauses_; }
    const SessionAttributionsTable& sessionAttributions() const { return sessionAttributions_; }
    const KhatmaCoveragesTable& khatmaCoverages() const { return khatmaCoverages_; }
    const DailyStatsTable& dailyStats() const { return dailyStats_; }
    const RecitationSessionsTable& recitationSessions() const { return recitationSessions_; }
    const RecitationVersesTable& recitationVerses() const { return recitationVerses_; }
    const RecitationWordsTable& recitationWords() const { return recitationWords_; }
    const HifzGoalsTable& hifzGoals() const { return hifzGoals_; }
    const TasbihDhikrsTable& tasbihDhikrs() const { return tasbihDhikrs_; }
    const TasbihDaysTable& tasbihDays() const { return tasbihDays_; }
    const SyncJournalTable& syncJournal() const { return syncJournal_; }
    const PrayerLogsTable& prayerLogs() const { return prayerLogs_; }
    const QadaCountsTable& qadaCounts() const { return qadaCounts_; }
    const QiblaPlacesTable& qiblaPlaces() const { return qiblaPlaces_; }
    const QiblaSpotsTable& qiblaSpots() const { return qiblaSpots_; }

    QDateTime now() const;

    // ----- bookmark sets and the reading position -----
    std::unique_ptr<sql::QueryWatch> watchBookmarkSets(QObject* context,
                                                       std::function<void(const QList<BookmarkSetRow>&)> onRows) const;
    QFuture<qint64> countBookmarkSets() const;
    // Fails with FawasilLimitReached when 8 rows exist.
    QFuture<qint64> addBookmarkSet(const QString& name, qint64 color, qint64 surah, qint64 ayah, qint64 page) const;
    QFuture<qint64> updateBookmarkSet(qint64 id, std::optional<QString> name, std::optional<qint64> color) const;
    QFuture<qint64> moveBookmarkSet(qint64 id, qint64 surah, qint64 ayah, qint64 page) const;
    QFuture<void> reorderBookmarkSets(const QList<qint64>& ids) const;
    QFuture<qint64> deleteBookmarkSet(qint64 id) const;
    // Deletes the rows of `ids` in one transaction and answers with the rows as they stood, in the
    // order of `ids` (ids without a row are skipped), for an undo; a failure deletes none.
    QFuture<QList<BookmarkSetRow>> deleteBookmarkSets(const QList<qint64>& ids) const;
    // A set's own look: its style and cloth by name in one update with the time of change; none
    // (or empty) is stored as NULL, which follows the global look.
    QFuture<qint64> setBookmarkSetLook(qint64 id, std::optional<QString> look, std::optional<QString> material) const;
    QFuture<void> setMark(MarkKind kind, const QString& name, qint64 surah, qint64 ayah, qint64 page) const;
    QFuture<void> saveReadingPosition(const QString& edition, const QString& view, qint64 surah, qint64 ayah,
                                      qint64 page) const;
    QFuture<std::optional<ReadingPositionRow>> readingPosition() const;
    // Puts deleted bookmark sets back whole (id, uuid, name, colour, place, order, kind, look and
    // cloth) with the time of change now, in one transaction; a row whose id is in use is
    // replaced. An undo counts nothing, so it may take the total past 8.
    QFuture<void> restoreBookmarkSets(const QList<BookmarkSetRow>& rows) const;

    // Worker-side forms, for callers already inside a transaction (they join it).
    static void reorderBookmarkSetsOn(sql::SqliteConnection& connection, const QList<qint64>& ids);

    // The upgrade of an older file (stored version `from`), one step after the other; run by the
    // migration inside its transaction. Public for the tests of single steps.
    static void onUpgrade(sql::SqliteConnection& connection, qint64 from, qint64 to);

private:
    std::shared_ptr<const Clock> clock_;
    BookmarkSetsTable bookmarkSets_{this};
    ReadingPositionsTable readingPositions_{this};
    KhatmasTable khatmas_{this};
    KhatmaLogsTable khatmaLogs_{this};
    ReadingSessionsTable readingSessions_{this};
    ListeningSessionsTable listeningSessions_{this};
    ReflectionsTable reflections_{this};
    OutboxTable outbox_{this};
    SrsItemsTable srsItems_{this};
    MemorizationsTable memorizations_{this};
    KhatmaPausesTable khatmaPauses_{this};
    SessionAttributionsTable sessionAttributions_{this};
    KhatmaCoveragesTable khatmaCoverages_{this};
    DailyStatsTable dailyStats_{this};
    RecitationSessionsTable recitationSessions_{this};
    RecitationVersesTable recitationVerses_{this};
    RecitationWordsTable recitationWords_{this};
    HifzGoalsTable hifzGoals_{this};
    TasbihDhikrsTable tasbihDhikrs_{this};
    TasbihDaysTable tasbihDays_{this};
    SyncJournalTable syncJournal_{this};
    PrayerLogsTable prayerLogs_{this};
    QadaCountsTable qadaCounts_{this};
    QiblaPlacesTable qiblaPlaces_{this};
    QiblaSpotsTable qiblaSpots_{this};
};

// Override-only: start-up puts the one database in place.
inline const Provider<UserDatabase> userDatabaseProvider{"userDatabaseProvider"};

}  // namespace norvex
