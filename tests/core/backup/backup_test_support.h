#pragma once

// What the backup tests share: fresh user databases in a temporary folder and raw reads of them.

#include "core/backup/backup.h"
#include "core/db/user/user_database.h"
#include "core/json/json.h"
#include "core/prefs/preference_store.h"
#include "support/await_future.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace norvex::testing {

class BackupTest : public ::testing::Test {
protected:
    // A new, empty user database (its own file in the test's folder).
    std::shared_ptr<UserDatabase> freshDatabase() {
        auto folder = std::make_shared<QTemporaryDir>(dir_.filePath(QString::number(++databases_)));
        folders_.push_back(folder);
        return std::make_shared<UserDatabase>(UserDatabase::connectionFor(folder->path()));
    }
    static sql::ResultRows rows(const UserDatabase& db, const QString& sql, const sql::SqlValues& binds = {}) {
        return awaitFuture(db.customSelect(sql, binds));
    }
    static qint64 scalar(const UserDatabase& db, const QString& sql, const sql::SqlValues& binds = {}) {
        return rows(db, sql, binds).first().values().at(0).integer();
    }
    static void execute(const UserDatabase& db, const QString& sql) { awaitFuture(db.customStatement(sql)); }
    static QString exportOf(const UserDatabase& db, PreferenceStore* prefs) {
        return awaitFuture(Backup(db, prefs).exportDocument());
    }
    static BackupResult restoreInto(const UserDatabase& db, PreferenceStore* prefs, const QString& text) {
        return awaitFuture(Backup(db, prefs).restore(text));
    }
    // A document of the current format around `tables` (and `settings` when given).
    static QString document(const Json& tables, const std::optional<Json>& settings = std::nullopt) {
        Json doc = {{"app", "norvex"}, {"format", 1}, {"schema", 12}, {"createdAt", "2026-01-01T00:00:00.000Z"}};
        doc["tables"] = tables;
        if (settings) doc["settings"] = *settings;
        return QString::fromUtf8(dumpJson(doc));
    }

    QTemporaryDir dir_;

private:
    int databases_ = 0;
    std::vector<std::shared_ptr<QTemporaryDir>> folders_;
};

}  // namespace norvex::testing
