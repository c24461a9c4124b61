#pragma once

// Row-level access to plan data for the screens, beside the plan book: the completed plans of
// the plan screen, the reflection journal, listening time and the sessions the reports count.
// Writes follow the plan store's rule: one transaction each, the row's outbox entry inside it.
// Watched queries give their result at once and again after every change of their table.

#include "core/db/user/user_database.h"

#include <QFuture>
#include <QList>

#include <functional>
#include <memory>
#include <optional>

namespace norvex {

inline const QString kReflectionEntity = QStringLiteral("reflection");
inline const QString kListeningSessionEntity = QStringLiteral("listening_session");

// "%" + text with "\", "%" and "_" escaped by "\" + "%": a plain substring for LIKE ... ESCAPE '\'.
QString likeSubstringPattern(const QString& text);

class KhatmaRepository {
public:
    explicit KhatmaRepository(const UserDatabase& database) : db_(&database) {}
    // Live plans with a completion time, latest completion first.
    std::unique_ptr<sql::QueryWatch> watchCompleted(QObject* context,
                                                    std::function<void(const QList<KhatmaRow>&)> onRows) const;
    // The newest live plan not completed.
    QFuture<std::optional<KhatmaRow>> active() const;

private:
    const UserDatabase* db_;
};

class ActivityRepository {
public:
    explicit ActivityRepository(const UserDatabase& database) : db_(&database) {}

    // Live reflections, newest first, holding `query` (trimmed; empty lists them all).
    std::unique_ptr<sql::QueryWatch> watchReflections(const QString& query, QObject* context,
                                                      std::function<void(const QList<ReflectionRow>&)> onRows) const;
    std::unique_ptr<sql::QueryWatch> watchReflectionsOn(qint64 surah, qint64 ayah, QObject* context,
                                                        std::function<void(const QList<ReflectionRow>&)> onRows) const;
    QFuture<ReflectionRow> addReflection(qint64 surah, qint64 ayah, const QString& text) const;
    QFuture<void> editReflection(const QString& uuid, const QString& text) const;
    QFuture<void> deleteReflection(const QString& uuid) const;

    QFuture<void> addListening(const QDateTime& startedAt, qint64 seconds, qint64 reciterId) const;
    std::unique_ptr<sql::QueryWatch> watchListeningSince(
        const QDateTime& since, QObject* context, std::function<void(const QList<ListeningSessionRow>&)> onRows) const;
    // Sessions of the reader only (not listening, not marked by hand).
    std::unique_ptr<sql::QueryWatch> watchReadingSince(
        const QDateTime& since, QObject* context, std::function<void(const QList<ReadingSessionRow>&)> onRows) const;

private:
    const UserDatabase* db_;
};

}  // namespace norvex
