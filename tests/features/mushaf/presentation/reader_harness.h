#pragma once

// The reading screen over fixture data: a small content database (surah 1 on page 1, surah 2
// five verses a page on pages 2 to 9, surah 3 on pages 10 and 11), a temporary user database,
// an in-memory settings store, the madina1441 pack marked installed, and recording stand-ins
// for the tracker, the player, the plan service and the display.

#include "core/db/user/user_database.h"
#include "core/platform/platform_plugins.h"
#include "core/prefs/preference_store.h"
#include "core/router/route_table.h"
#include "core/settings/settings_controller.h"
#include "core/settings/settings_test_support.h"
#include "core/theme/theme_registry.h"
#include "core/ui/kit/kit_test_support.h"
#include "features/audio/services/recitation_controller.h"
#include "features/khatma/recording_khatma.h"
#include "features/khatma/services/khatma_services.h"
#include "features/khatma/services/reading_tracker.h"
#include "features/mushaf/presentation/mushaf_screen.h"
#include "fixtures/db/content_fixture.h"
#include "fixtures/mushaf/mushaf_container.h"
#include "support/await_future.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace norvex::testing {

struct TrackerLog {
    struct Shown {
        int page = 0;
        QString edition;
        std::optional<int> second;
        bool operator==(const Shown&) const = default;
    };
    QList<Shown> shown;
    int cleared = 0;
    int touches = 0;
    int ends = 0;
    QList<bool> frozen;
    std::optional<int> pageFloor() const { return tracker ? tracker->pageFloor : std::nullopt; }
    ReadingTracker* tracker = nullptr;
};

class RecordingTracker : public ReadingTracker {
public:
    RecordingTracker(std::shared_ptr<TrackerLog> log, Duration perUnit, OnPage onPage, OnSession onSession,
                     Options options)
        : ReadingTracker(perUnit, std::move(onPage), std::move(onSession), std::move(options)), log_(std::move(log)) {
        log_->tracker = this;
    }
    ~RecordingTracker() override { log_->tracker = nullptr; }
    void showPage(int page, const QString& edition, std::optional<int> second) override {
        log_->shown.append({page, edition, second});
    }
    void clearPage() override { ++log_->cleared; }
    void touch() override { ++log_->touches; }
    void freeze(bool covered) override { log_->frozen.append(covered); }
    void end() override { ++log_->ends; }
    // The tracker hooks as the real tracker calls them.
    void credit(const PageCredit& c) { onPage_(c); }
    void session(const TrackedSession& s) { onSession_(s); }
    double weight(int page, const QString& edition) { return pageWeight_(page, edition); }

private:
    std::shared_ptr<TrackerLog> log_;
};

class RecordingPlayer : public RecitationController {
public:
    RecordingPlayer() : RecitationController(std::make_shared<RecitationState>()) {}
    struct Play {
        qint64 surah = 0;
        PlayRequest request;
        bool operator==(const Play&) const = default;
    };
    QList<Play> plays;
    int toggles = 0;
    QFuture<void> play(qint64 surah, const PlayRequest& request) override {
        plays.append({surah, request});
        setActive(true);
        return QtFuture::makeReadyFuture();
    }
    // A reciter is installed unless a test takes it away.
    std::optional<ReciterRow> reciter = [] {
        ReciterRow row;
        row.id = 1;
        return row;
    }();
    QFuture<std::optional<ReciterRow>> currentReciter() override { return QtFuture::makeReadyFuture(reciter); }
    QFuture<void> toggle() override {
        ++toggles;
        return QtFuture::makeReadyFuture();
    }
    void setActive(bool active) { setState(state()->copyWith({.active = active})); }
    void show(const RecitationState::Changes& changes) { setState(state()->copyWith(changes)); }
};

class FakeKeepAwake : public DisplayKeepAwake {
public:
    int keeps = 0;
    int releases = 0;
    void keep(const QString&) override { ++keeps; }
    void release() override { ++releases; }
};

struct ReaderHarnessOptions {
    bool arabic = false;
    QSize size{1280, 820};
    // The edition chosen in the settings; none: the edition in use (so no banner shows).
    std::optional<MushafEdition> chosen{};
};

class ReaderHarness {
public:
    explicit ReaderHarness(const ReaderHarnessOptions& options = {}, std::vector<ProviderOverride> more = {});
    ~ReaderHarness();

    // A screen for `location` ("/mushaf?page=3"), shown in the window, once its pager exists.
    MushafScreen* open(const QString& location);
    // The screen given a new location of the same identity.
    void reopen(const QString& location);
    void closeScreen();
    void useEdition(MushafEdition edition);
    void installRiwaya(MushafEdition edition);
    void saveSettings(const std::function<QFuture<void>(SettingsController&)>& write);

    std::optional<ReadingPositionRow> position();
    // Waits until the stored position is `page` (false when it never is).
    bool positionBecomes(int page);
    void spin(int ms) { spinFor(ms); }

    QTemporaryDir dir;
    QString packs;
    std::shared_ptr<ContentDatabase> content;
    std::shared_ptr<UserDatabase> user;
    std::shared_ptr<PreferenceStore> prefs = std::make_shared<PreferenceStore>();
    std::shared_ptr<TrackerLog> trackerLog = std::make_shared<TrackerLog>();
    std::shared_ptr<RecordingPlayer> player = std::make_shared<RecordingPlayer>();
    std::shared_ptr<RecordingKhatma> khatma = std::make_shared<RecordingKhatma>();
    std::shared_ptr<FakeKeepAwake> awake = std::make_shared<FakeKeepAwake>();
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<QWidget> window;
    MushafScreen* screen = nullptr;
};

// The verses of the fixture.
void addReaderContent(ContentFixture& fixture);

}  // namespace norvex::testing
