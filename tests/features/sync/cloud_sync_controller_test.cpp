/*
 * Tests the cloud sync controller where there is no cloud store to sync with. The fixture keeps
 * one database, one preference store and a manual clock, and make() builds a container that
 * creates the controller on them. The tests check the state read at the start, the refusal to
 * switch on, and that changes to data or settings schedule nothing while sync is off.
 */
#include "features/sync/services/cloud_sync_controller.h"

#include "../../core/settings/settings_test_support.h"
#include "core/db/user/user_database.h"
#include "core/prefs/preference_store.h"
#include "core/settings/settings_controller.h"
#include "core/theme/theme_registry.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace norvex {
namespace {

class CloudSyncControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        user = std::make_shared<UserDatabase>(UserDatabase::connectionFor(dir.path()));
        prefs = std::make_shared<PreferenceStore>();
    }
    // Values that the controller should find at its start must be put in the preferences before it
    // is first read. The factory captures the fixture and uses its clock, so the container must
    // not outlive the test.
    std::unique_ptr<ProviderContainer> make() {
        return std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            overrideValue(sharedPreferencesProvider, prefs), overrideValue(userDatabaseProvider, user),
            overrideValue(themeRegistryProvider, testing::standardRegistry()),
            overrideFactory(cloudSyncProvider,
                            [this](Ref& ref) { return std::make_shared<CloudSyncController>(ref, clock); })});
    }
    // Declared first and so destroyed last, after the fixture has let go of the database inside
    // the directory.
    QTemporaryDir dir;
    std::shared_ptr<UserDatabase> user;
    std::shared_ptr<PreferenceStore> prefs;
    ManualClock clock{QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC)};
};

TEST_F(CloudSyncControllerTest, StartsSwitchedOffWithTheStoredLastSyncInMilliseconds) {
    // The 123 ms at the end would be lost if the value were handled in whole seconds.
    const qint64 ms = 1'767'225'600'123;  // 2026-01-01T00:00:00.123Z
    (void)prefs->setInt(sync_keys::lastSync, ms);
    auto c = make();
    const CloudSyncState& s = c->read(cloudSyncProvider).state();
    EXPECT_FALSE(s.enabled);
    EXPECT_FALSE(s.unavailable.has_value());
    EXPECT_EQ(s.phase, SyncPhase::idle);
    ASSERT_TRUE(s.last.has_value());
    EXPECT_EQ(s.last->toMSecsSinceEpoch(), ms);
    EXPECT_EQ(s.last->timeSpec(), Qt::LocalTime);
}

TEST_F(CloudSyncControllerTest, CannotBeSwitchedOnWithoutACloudStore) {
    auto c = make();
    CloudSyncController& sync = c->read(cloudSyncProvider);
    int changes = 0;
    QObject::connect(&sync, &CloudSyncController::changed, [&] { ++changes; });
    QFuture<bool> on = sync.enable();
    // Checked before result(), which would otherwise block the test on an unfinished future.
    ASSERT_TRUE(on.isFinished());
    EXPECT_FALSE(on.result());
    EXPECT_FALSE(sync.state().enabled);
    // A refused attempt leaves the state alone and must not announce a change; marking the cloud
    // unavailable below is the first one.
    EXPECT_EQ(changes, 0);
    (void)sync.markUnavailable();
    EXPECT_EQ(sync.state().unavailable, CloudUnavailable::unsupported);
    EXPECT_EQ(changes, 1);
    sync.disable().waitForFinished();
    // Switching off writes an explicit false even though sync was never on, so the key is present
    // and not just missing.
    EXPECT_EQ(prefs->getBool(sync_keys::enabled), std::optional<bool>(false));
    EXPECT_TRUE(sync.syncNow().isFinished());  // a run with no store ends at once
}

TEST_F(CloudSyncControllerTest, ChangesWhileSwitchedOffStartNoTimer) {
    auto c = make();
    CloudSyncController& sync = c->read(cloudSyncProvider);
    user->tableUpdates()->notify({QStringLiteral("bookmark_sets"), QStringLiteral("khatma")});
    (void)c->read(settingsProvider).setMode(ModeSetting::night);
    // Gives queued work from the table update and the mode change a chance to run, so that a late
    // timer start would be noticed below.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    EXPECT_FALSE(sync.debouncePending());
    EXPECT_EQ(clock.activeTimerCount(), 0);
}

}  // namespace
}  // namespace norvex
