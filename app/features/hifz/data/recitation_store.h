#pragma once

// The recitation store: every finished recitation as one recitation_session row with its verse
// and word rows, and the queries the memorisation screens, goals and the weekly report read
// back. Sessions get random uuids and no outbox entries; deleting a session only marks it, and
// the queries that join the session skip its rows from then on.

#include "core/db/user/user_database.h"
#include "features/hifz/domain/mastery.h"
#include "features/hifz/domain/recitation_record.h"
#include "features/khatma/domain/pause_period.h"

#include <QFuture>
#include <QList>

#include <functional>
#include <memory>
#include <optional>

namespace norvex {

struct MasteredEvent {
    qint64 verse = 0;
    QDateTime at;
    bool operator==(const MasteredEvent&) const = default;
};

struct VerseRowSince {
    QDateTime at;
    qint64 verse = 0;
    QString session;
    bool operator==(const VerseRowSince&) const = default;
};

struct SessionSince {
    QDateTime startedAt;
    QString uuid;
    bool operator==(const SessionSince&) const = default;
};

// One transaction: the session, its verses (a verse given twice keeps the later result) and its
// slips (a word marked twice keeps the first). None, and nothing written, without verses.
QFuture<std::optional<QString>> saveRecitationRecord(const UserDatabase& db, const RecitationRecord& record);
QFuture<void> deleteRecitationSession(const UserDatabase& db, const QString& uuid);

// Sessions not deleted, newest end first.
std::unique_ptr<sql::QueryWatch> watchRecitationSessions(
    const UserDatabase& db, QObject* context, std::function<void(const QList<RecitationSessionRow>&)> onRows);
QFuture<QList<RecitationSessionRow>> recitationSessions(const UserDatabase& db);
// The session whether deleted or not.
QFuture<std::optional<RecitationSessionRow>> findRecitationSession(const UserDatabase& db, const QString& uuid);
QFuture<QList<RecitationVerseRow>> recitationVerseRows(const UserDatabase& db, const QString& uuid);
QFuture<QList<RecitationWordRow>> recitationWordRows(const UserDatabase& db, const QString& uuid);

// Each verse's latest scored result in sessions not deleted.
std::unique_ptr<sql::QueryWatch> watchVerseLatest(const UserDatabase& db, QObject* context,
                                                  std::function<void(const VerseLatestMap&)> onValue);
QFuture<VerseLatestMap> verseLatest(const UserDatabase& db);
// Every recitation of a verse to mastery in sessions not deleted, oldest first.
std::unique_ptr<sql::QueryWatch> watchMasteredEvents(const UserDatabase& db, QObject* context,
                                                     std::function<void(const QList<MasteredEvent>&)> onValue);
// Verse rows from `since` on, deleted sessions included.
std::unique_ptr<sql::QueryWatch> watchVerseRowsSince(const UserDatabase& db, const QDateTime& since, QObject* context,
                                                     std::function<void(const QList<VerseRowSince>&)> onValue);
// Sessions not deleted that started from `since` on.
std::unique_ptr<sql::QueryWatch> watchSessionsSince(const UserDatabase& db, const QDateTime& since, QObject* context,
                                                    std::function<void(const QList<SessionSince>&)> onValue);
// Goals not deleted, highest id first.
std::unique_ptr<sql::QueryWatch> watchHifzGoalRows(const UserDatabase& db, QObject* context,
                                                   std::function<void(const QList<HifzGoalRow>&)> onRows);

// The pauses of a goal from their stored JSON ([["2025-03-01","2025-03-05"],["2025-04-01",null]]);
// anything malformed gives no pauses at all.
QList<PausePeriod> decodeGoalPauses(const QString& text);

// Worker-side forms.
namespace recitation_store {
std::optional<QString> saveRecitationRecordOn(sql::SqliteConnection& connection, const RecitationRecord& record);
VerseLatestMap verseLatestOn(sql::SqliteConnection& connection);
}  // namespace recitation_store

}  // namespace norvex
