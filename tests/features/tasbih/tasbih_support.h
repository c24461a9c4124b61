#pragma once

// A dhikr counter over a real user database in a temporary folder, in-memory preferences, a
// manual clock, recorded haptics and a platform that records its sounds and hands out the
// outside counts a test gives it.

#include "core/async/clock.h"
#include "core/async/future_utils.h"
#include "core/db/user/user_database.h"
#include "core/db/user/user_defaults.h"
#include "core/platform/haptics.h"
#include "core/prefs/preference_store.h"
#include "core/providers/provider_container.h"
#include "core/settings/settings_controller.h"
#include "features/tasbih/domain/dhikr.h"
#include "features/tasbih/platform/tasbih_platform.h"
#include "features/tasbih/tasbih_providers.h"
#include "support/await_future.h"

#include <QTemporaryDir>

#include <memory>

namespace norvex::testing {

struct RecordingHaptics : Haptics {
    mutable QStringList calls;
    void lightImpact() const override { calls.append(QStringLiteral("light")); }
    void mediumImpact() const override { calls.append(QStringLiteral("medium")); }
    void heavyImpact() const override { calls.append(QStringLiteral("heavy")); }
};

class RecordingPlatform : public TasbihPlatform {
public:
    QStringList sounds;  // "click" or the path played
    QList<QStringList> preloads;
    QList<int> pending;  // handed out by takePending, one per call
    int published = 0;

    QFuture<int> takePending() override { return readyFuture(pending.isEmpty() ? 0 : pending.takeFirst()); }
    QFuture<void> publish(const QString&, const QString&, const QString&, qint64, const QStringList&, const QString&,
                          qint64) override {
        ++published;
        return readyFuture();
    }
    QFuture<void> setVolumeKeys(bool) override { return readyFuture(); }
    void click() override { sounds.append(QStringLiteral("click")); }
    void play(const QString& path) override { sounds.append(path); }
    void preload(const QStringList& paths) override { preloads.append(paths); }
};

// A built-in document of two simple adhkar and one of stages 33, 33, 33, 1.
QByteArray sampleAdhkarDocument();

class TasbihWorld {
public:
    // With a `folder`, the preferences and the user database are the files a program keeps
    // there ("shared_preferences.json", "user.sqlite"), opened as a start opens them.
    explicit TasbihWorld(const QByteArray& adhkarDocument = sampleAdhkarDocument(),
                         QDateTime start = QDateTime(QDate(2026, 3, 30), QTime(12, 0), Qt::LocalTime),
                         const QString& folder = QString());
    ~TasbihWorld();

    ProviderContainer& container() { return *container_; }
    PreferenceStore& prefs() { return *prefs_; }
    ManualClock& clock() { return *clock_; }
    UserDatabase& db() { return *db_; }
    RecordingHaptics& haptics() { return *haptics_; }
    RecordingPlatform& platform() { return *platform_; }

    // Waits until the built-in adhkar and the user's list have arrived.
    void settle();
    // A fresh container over the same database and preferences: the program started again.
    void restart();
    qint64 scalar(const QString& sql, const sql::SqlValues& binds = {});
    void exec(const QString& sql);

private:
    void build();
    QByteArray document_;
    QTemporaryDir dir_;
    std::shared_ptr<ManualClock> clock_;
    std::shared_ptr<PreferenceStore> prefs_;
    std::shared_ptr<UserDatabase> db_;
    std::shared_ptr<RecordingHaptics> haptics_;
    std::shared_ptr<RecordingPlatform> platform_;
    std::unique_ptr<ProviderContainer> container_;
};

}  // namespace norvex::testing
