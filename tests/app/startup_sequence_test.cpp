/*
 * Checks the order and the early exits of start-up, the removal of old pack folders and the rule
 * for when a verse of the day is due. The start-up tests hand runStartup a RecordingSteps, which
 * does no real work but notes each call by name, and then compare the notes with the expected
 * order. The folder tests run cleanTafsirPacks on a real temporary directory with links in it, and
 * the last test feeds verseOfDayDue one stamp after another against a fixed day.
 */
#include "app_entry.h"
#include "features/settings/services/desktop_background.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>

namespace norvex {
namespace {

// Records the order of the steps; can fail one of them.
class RecordingSteps final : public StartupSteps {
public:
    QStringList done;
    // Name of the step that throws; it must match the name given to step exactly. While it is
    // empty no step fails, since no step has an empty name.
    QString failAt;
    // Handed back by readDesktopBackground, so a test sets it before calling runStartup.
    DesktopBackground background;
    bool hidden = false;

    // The name is noted before the throw, so a failing step is the last entry in done.
    void step(const char* name) {
        done << QString::fromLatin1(name);
        if (failAt == QLatin1String(name)) throw FormatError(QStringLiteral("broken ") + failAt);
    }
    void prepareUiBindings() override { step("prepareUiBindings"); }
    void initialiseAudioEngine() override { step("initialiseAudioEngine"); }
    void loadThemeRegistry() override { step("loadThemeRegistry"); }
    void loadFeatureFlags() override { step("loadFeatureFlags"); }
    void openPreferences() override { step("openPreferences"); }
    DesktopBackground readDesktopBackground() override {
        step("readDesktopBackground");
        return background;
    }
    void setUpWindow(bool startHidden) override {
        // Kept before the step is noted, so the value is there even when setUpWindow is the step
        // told to fail.
        hidden = startHidden;
        step("setUpWindow");
    }
    void openContentDatabase() override { step("openContentDatabase"); }
    void resolvePackRoot() override { step("resolvePackRoot"); }
    void createTimingStores() override { step("createTimingStores"); }
    void createReminderScheduler() override { step("createReminderScheduler"); }
    void createUserDatabase() override { step("createUserDatabase"); }
    void buildContainer() override { step("buildContainer"); }
    void applyCrashReporting() override { step("applyCrashReporting"); }
    void setDownloadNotificationTexts() override { step("setDownloadNotificationTexts"); }
    void createDownloadHandlers() override { step("createDownloadHandlers"); }
    void startBackgroundDownloader() override { step("startBackgroundDownloader"); }
    void cleanTafsirPacks() override { step("cleanTafsirPacks"); }
    void flushProblemReports() override { step("flushProblemReports"); }
    void showRootView() override { step("showRootView"); }
    void warmReciterHost() override { step("warmReciterHost"); }
    void loadTimingOverrides() override { step("loadTimingOverrides"); }
    void fillWordTimingPacks() override { step("fillWordTimingPacks"); }
    void reconcilePacks() override { step("reconcilePacks"); }
    void startBackgroundServices() override { step("startBackgroundServices"); }
    void startPrayerRuntime() override { step("startPrayerRuntime"); }
    void startDesktopBackgroundRuntime() override { step("startDesktopBackgroundRuntime"); }
    void startUpdater() override { step("startUpdater"); }
};

// The full order for a start without arguments. readDesktopBackground is absent because only a
// start with --tray asks for it. The list is compared whole, so a step added, dropped or moved in
// runStartup has to be changed here too.
const QStringList kAllSteps{"prepareUiBindings",
                            "initialiseAudioEngine",
                            "loadThemeRegistry",
                            "loadFeatureFlags",
                            "openPreferences",
                            "setUpWindow",
                            "openContentDatabase",
                            "resolvePackRoot",
                            "createTimingStores",
                            "createReminderScheduler",
                            "createUserDatabase",
                            "buildContainer",
                            "applyCrashReporting",
                            "setDownloadNotificationTexts",
                            "createDownloadHandlers",
                            "startBackgroundDownloader",
                            "cleanTafsirPacks",
                            "flushProblemReports",
                            "showRootView",
                            "warmReciterHost",
                            "loadTimingOverrides",
                            "fillWordTimingPacks",
                            "reconcilePacks",
                            "startBackgroundServices",
                            "startPrayerRuntime",
                            "startDesktopBackgroundRuntime",
                            "startUpdater"};

TEST(StartupSequence, RunsEveryStepInOrder) {
    RecordingSteps steps;
    EXPECT_EQ(runStartup({}, steps), StartupOutcome::running);
    EXPECT_EQ(steps.done, kAllSteps);
    // False is also the initial value; it means something here because the comparison above has
    // shown that setUpWindow ran.
    EXPECT_FALSE(steps.hidden);
}

TEST(StartupSequence, AFailureBeforeTheRootViewStopsStartUp) {
    RecordingSteps steps;
    steps.failAt = QStringLiteral("openContentDatabase");
    // The error must come out of runStartup unchanged, not be turned into an outcome.
    EXPECT_THROW(runStartup({}, steps), FormatError);
    EXPECT_EQ(steps.done.last(), QStringLiteral("openContentDatabase"));
    EXPECT_FALSE(steps.done.contains("showRootView"));
}

// One start with --tray: the settings it reads and what must follow from them.
struct TrayCase {
    const char* name;
    DesktopBackground background;
    std::optional<bool> startHidden;  // none: exits at once
};

class TrayStart : public ::testing::TestWithParam<TrayCase> {};

TEST_P(TrayStart, DecidesBeforeTheWindowIsSetUp) {
    RecordingSteps steps;
    steps.background = GetParam().background;
    const StartupOutcome outcome = runStartup({QStringLiteral("--tray")}, steps);
    // An empty startHidden stands for the early exit: reading the settings must be the last step,
    // so no window has been set up.
    if (!GetParam().startHidden) {
        EXPECT_EQ(outcome, StartupOutcome::exitAtOnce);
        EXPECT_EQ(steps.done.last(), QStringLiteral("readDesktopBackground"));
        return;
    }
    EXPECT_EQ(outcome, StartupOutcome::running);
    EXPECT_EQ(steps.hidden, *GetParam().startHidden);
    // The two steps must be neighbours. If the read were missing, indexOf would give -1 and the
    // sum 0, which matches only if setUpWindow came first of all.
    EXPECT_EQ(steps.done.indexOf("readDesktopBackground") + 1, steps.done.indexOf("setUpWindow"));
}

// With the second value false the start exits, although the action is background and the third
// value is true. With it true, either the background action or a true third value hides the
// window, the latter even when the action is quit; ask with a false third value shows it. The
// names become part of the test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrayStart,
    ::testing::Values(TrayCase{"loginOffExits", {CloseAction::background, false, true}, std::nullopt},
                      TrayCase{"askNoMinimiseShows", {CloseAction::ask, true, false}, false},
                      TrayCase{"backgroundHides", {CloseAction::background, true, false}, true},
                      TrayCase{"minimiseToTrayHides", {CloseAction::quit, true, true}, true}),
    [](const auto& tpi) { return std::string(tpi.param.name); });

// The argument is matched whole and by case: neither a longer form nor capitals trigger the read
// of the settings.
TEST(StartupSequence, OnlyTheExactTrayArgumentCounts) {
    RecordingSteps steps;
    EXPECT_EQ(runStartup({QStringLiteral("--tray=1"), QStringLiteral("--TRAY")}, steps), StartupOutcome::running);
    EXPECT_FALSE(steps.done.contains("readDesktopBackground"));
}

// Each test gets a fresh directory holding a known pack, an unknown one, a folder with another
// prefix, a plain file with the pack prefix, and links to a folder that must survive. A failed
// ASSERT in SetUp keeps the test body from running.
class CleanTafsirPacks : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        for (const char* name : {"tafsir-qp-known", "tafsir-qp-old", "pages-hafs-1441-v1", "outside"})
            QDir(dir.path()).mkpath(QString::fromLatin1(name));
        QFile keep(QDir(dir.path()).filePath("outside/keep.txt"));
        ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
        keep.write("x");
        keep.close();
        QFile file(QDir(dir.path()).filePath("tafsir-qp-file"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        // A link that looks like a pack and points outside: the link may go, its target never.
        std::filesystem::create_directory_symlink((dir.path() + "/outside").toStdString(),
                                                  (dir.path() + "/tafsir-qp-link").toStdString());
        // A pack folder holding a link to the outside folder.
        std::filesystem::create_directory_symlink((dir.path() + "/outside").toStdString(),
                                                  (dir.path() + "/tafsir-qp-old/inner").toStdString());
    }
    // QFileInfo::exists follows links, so for a link it reports on the target.
    bool exists(const char* name) const { return QFileInfo::exists(QDir(dir.path()).filePath(name)); }
    QTemporaryDir dir;
};

TEST_F(CleanTafsirPacks, DeletesUnknownPackFoldersOnlyAndNeverFollowsLinks) {
    cleanTafsirPacks(dir.path(), {QStringLiteral("tafsir-qp-known")});
    EXPECT_TRUE(exists("tafsir-qp-known"));
    EXPECT_FALSE(exists("tafsir-qp-old"));
    EXPECT_TRUE(exists("pages-hafs-1441-v1"));
    EXPECT_TRUE(exists("tafsir-qp-file"));
    // Asks about the link itself, which exists would not do. The link has to stay, not only its
    // target.
    EXPECT_TRUE(QFileInfo(QDir(dir.path()).filePath("tafsir-qp-link")).isSymLink());
    // Deleting tafsir-qp-old meets its inner link to this folder; the file survives only if the
    // link is removed without being entered.
    EXPECT_TRUE(exists("outside/keep.txt"));
}

// With no known names every pack would count as unknown, so an empty list must mean that nothing
// is deleted.
TEST_F(CleanTafsirPacks, AnEmptyCatalogueDeletesNothing) {
    cleanTafsirPacks(dir.path(), {});
    EXPECT_TRUE(exists("tafsir-qp-old"));
    cleanTafsirPacks(dir.path() + "/missing", {QStringLiteral("x")});  // no folder: nothing happens
}

// A stamp is a language and a date joined by a bar. The verse is due again unless the stamp has
// exactly those two parts, the same language, and a date from 0 to 23 days back.
TEST(VerseOfDayDue, StampRules) {
    const QDate today(2026, 3, 10);
    EXPECT_TRUE(verseOfDayDue(std::nullopt, "ar", today));
    EXPECT_TRUE(verseOfDayDue(QStringLiteral("ar"), "ar", today));
    EXPECT_TRUE(verseOfDayDue(QStringLiteral("en|2026-03-10"), "ar", today));
    // The month lacks its leading zero, so the stamp counts as unreadable and the verse is due,
    // though the day is today.
    EXPECT_TRUE(verseOfDayDue(QStringLiteral("ar|2026-3-10"), "ar", today));
    // A date after today does not hold the verse back, as could happen once a clock is set back.
    EXPECT_TRUE(verseOfDayDue(QStringLiteral("ar|2026-03-11"), "ar", today));
    EXPECT_TRUE(verseOfDayDue(QStringLiteral("ar|2026-02-14"), "ar", today));  // 24 days
    // One day later than the stamp above: 13 days to the end of February and 10 in March make 23,
    // still inside the limit.
    EXPECT_FALSE(verseOfDayDue(QStringLiteral("ar|2026-02-15"), "ar", today));
    EXPECT_FALSE(verseOfDayDue(QStringLiteral("ar|2026-03-10"), "ar", today));
    EXPECT_TRUE(verseOfDayDue(QStringLiteral("ar|2026-03-10|x"), "ar", today));
}

}  // namespace
}  // namespace norvex
