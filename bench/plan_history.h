#pragma once

// A plan history on a real user.sqlite in the system temp folder (removed with it) for the plan
// benchmarks.

#include "core/db/user/user_database.h"
#include "features/khatma/data/khatmah_store.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace norvex {

// A user database with `plans` plans sharing `sessions` sessions of 20 verses each, and
// `creditsPerSession` credits per session spread over the plans; every plan reminded at
// `reminder` when given, the database's time from `clock` when given.
struct PlanHistory {
    // In the system temp folder, never the working directory; removed with the history.
    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/khatma-bench-XXXXXX")};
    std::shared_ptr<UserDatabase> db;
    QList<Khatmah> plans;

    PlanHistory(const QuranIndex& index, int planCount, int sessions, int creditsPerSession, CountingMode counting,
                std::optional<int> reminder = std::nullopt, std::shared_ptr<const Clock> clock = nullptr) {
        db = std::make_shared<UserDatabase>(UserDatabase::connectionFor(dir.path()), std::move(clock));
        const QDateTime start(QDate(2024, 1, 1), QTime(8, 0), Qt::LocalTime);
        db->transaction([&](sql::SqliteConnection& c) {
              using namespace khatmah_store;
              for (int p = 0; p < planCount; ++p) {
                  Khatmah plan;
                  plan.uuid = QStringLiteral("plan-%1").arg(p);
                  plan.edition = QStringLiteral("madina1441");
                  plan.startDate = Day{2024, 1, 1};
                  plan.targetDate = Day{2024, 12, 31};
                  plan.counting = counting;
                  plan.reminderTime = reminder;
                  plan.createdAt = start.addSecs(-3600);
                  plans.append(createOn(c, plan, start));
              }
              for (int s = 0; s < sessions; ++s) {
                  const QDateTime at = start.addSecs(qint64(s) * 1800);
                  const int from = 1 + (s * 20) % 6200;
                  const IntervalSet verses = IntervalSet::range(from, from + 19);
                  const QString uuid = QStringLiteral("session-%1").arg(s);
                  saveSessionOn(
                      c, SessionRecord{.uuid = uuid, .startedAt = at, .endedAt = at.addSecs(600), .ranges = verses},
                      start);
                  for (int k = 0; k < creditsPerSession; ++k)
                      saveCreditOn(c,
                                   Credit{.sessionUuid = uuid,
                                          .khatmaUuid = plans[(s + k) % planCount].uuid,
                                          .ranges = verses,
                                          .newWeight = verses.weight(index.weightFunction()),
                                          .decidedBy = DecidedBy::automatic,
                                          .undone = false,
                                          .day = Day::fromDateTime(at),
                                          .at = at},
                                   start);
              }
          }).waitForFinished();
    }
    ~PlanHistory() { db->close().waitForFinished(); }
};

}  // namespace norvex
