/*
 * Drives the backup and restore tiles as a user would: a harness clicks a tile, a fake file dialog
 * answers, and the test reads the snack bar, the files, the stores and the log. The harness gives
 * the tiles a temporary database, a preference store and an after-restore step that counts its
 * runs and can be told to fail. A test sets the dialog's answer before it runs the tile, because
 * the action reads it during the click. Several cases end without a message, so the effects are
 * checked as well as the text.
 */
#include "features/settings/presentation/backup_tiles.h"

#include "core/backup/backup.h"
#include "core/db/user/user_database.h"
#include "core/platform/platform_plugins.h"
#include "core/settings/settings_test_support.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/snack_bar.h"
#include "fixtures/db/backup_fixture.h"
#include "l10n/app_localizations.h"
#include "support/await_future.h"
#include "support/logged_lines.h"

#include <QFile>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace norvex::testing {
namespace {

// Answers the dialogs with the paths a test sets (none: the user cancels) and keeps what it was asked.
class FakeFileSelector final : public FileSelector {
public:
    // Both answers stay set until a test changes them, so repeated runs of a tile get the same
    // path.
    std::optional<QString> openAnswer;
    std::optional<QString> saveAnswer;
    QStringList asked;  // "open <filters>" / "save <suggested name> <filters>"

    QFuture<std::optional<QString>> openFile(const QString&, const QStringList& filters) override {
        // The request is recorded before the answer is given, so a cancelled dialog can be checked
        // too. The first argument is not recorded.
        asked << QStringLiteral("open ") + filters.join(u';');
        return QtFuture::makeReadyFuture(openAnswer);
    }
    QFuture<std::optional<QString>> saveFile(const QString&, const QString& suggestedName,
                                             const QStringList& filters) override {
        asked << QStringLiteral("save ") + suggestedName + u' ' + filters.join(u';');
        return QtFuture::makeReadyFuture(saveAnswer);
    }
};

// Member order matters, since destruction runs backwards: the window and its tiles go before the
// container they refer to, and the database goes before the folder that holds its files. The
// folder must also exist first because the database is opened from its path.
struct TileHarness {
    QTemporaryDir dir;
    std::shared_ptr<UserDatabase> db = std::make_shared<UserDatabase>(UserDatabase::connectionFor(dir.path()));
    std::shared_ptr<PreferenceStore> prefs = std::make_shared<PreferenceStore>();
    std::shared_ptr<FakeFileSelector> files = std::make_shared<FakeFileSelector>();
    int afterRestoreRuns = 0;
    bool afterRestoreFails = false;
    std::unique_ptr<ProviderContainer> container;
    QWidget window;

    explicit TileHarness(bool arabic) {
        PlatformPlugins plugins;
        plugins.fileSelector = files;
        container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            overrideValue(userDatabaseProvider, db), overrideValue(sharedPreferencesProvider, prefs),
            overrideValue(themeRegistryProvider, standardRegistry()),
            overrideValue(platformPluginsProvider, plugins.completed()),
            overrideValue(afterRestoreStepProvider, AfterRestoreStep([this] {
                              // The step captures this harness and reads the failure flag when it
                              // runs, so a test may set the flag after construction. The counter
                              // rises first, so a failing run is counted as well.
                              ++afterRestoreRuns;
                              if (afterRestoreFails)
                                  return QtFuture::makeExceptionalFuture(
                                      std::make_exception_ptr(std::runtime_error("plans unreadable")));
                              return QtFuture::makeReadyFuture();
                          }))});
        // The window's locale picks the language of the tiles, so it is set before a tile is
        // created.
        window.setLocale(arabic ? QLocale(QLocale::Arabic) : QLocale(QLocale::English));
        window.resize(700, 400);
        new QVBoxLayout(&window);
    }
    template <typename Tile>
    Tile* tile() {
        // The window owns the tile as its parent; the returned pointer is valid as long as the
        // harness lives.
        auto* t = new Tile(*container, &window);
        window.layout()->addWidget(t);
        window.show();
        return t;
    }
    // Clicks the tile and waits for its action to end; the message shown, or none.
    std::optional<QString> run(BackupTile* tile) {
        // Bars left from an earlier run are deleted first; otherwise a run that shows nothing
        // would return the old message.
        for (SnackBar* old : window.findChildren<SnackBar*>()) delete old;
        tile->click();
        // lastAction is read after the click, which starts the action to wait for. The short spin
        // then lets events still queued at that point be handled before the bars are looked up.
        awaitFuture(tile->lastAction());
        spinFor(5);
        const auto bars = window.findChildren<SnackBar*>();
        if (bars.isEmpty()) return std::nullopt;
        return bars.last()->message();
    }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // GoogleTest's ASSERT macros need a function returning void, and a failure leaves this helper
    // but not the calling test. The file is closed when the helper returns, so a tile can read it
    // at once.
    void writeFile(const char* name, const QByteArray& bytes) const {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

// Only labels below the given widget are collected, so two tiles in one window do not mix. Callers
// take index 0 as the title and index 1 as the subtitle.
QStringList labelTexts(const QWidget* widget) {
    QStringList texts;
    for (const KitLabel* label : widget->findChildren<KitLabel*>()) texts << label->text();
    return texts;
}

TEST(BackupTiles, ShowTheirTitlesAndSubtitlesInBothLanguages) {
    for (const bool arabic : {false, true}) {
        TileHarness h(arabic);
        const QStringList save = labelTexts(h.tile<BackupSaveTile>());
        const QStringList restore = labelTexts(h.tile<BackupRestoreTile>());
        // ASSERT stops the test here, because the checks below index both lists.
        ASSERT_EQ(save.size(), 2);
        ASSERT_EQ(restore.size(), 2);
        EXPECT_EQ(save[0], arabic ? QStringLiteral("حفظ نسخة احتياطية") : QStringLiteral("Save a backup"));
        EXPECT_EQ(restore[0], arabic ? QStringLiteral("استعادة من نسخة") : QStringLiteral("Restore from a backup"));
        EXPECT_TRUE(save[1].startsWith(arabic ? QStringLiteral("ملف واحد فيه") : QStringLiteral("One file with")));
        EXPECT_TRUE(
            restore[1].startsWith(arabic ? QStringLiteral("يدمج النسخة") : QStringLiteral("Merges the backup")));
    }
}

TEST(BackupTiles, SavingWritesTheDocumentWhereTheUserChoseReadableByTheOwnerAlone) {
    TileHarness h(false);
    fillEveryBackupTable(*h.db);
    (void)h.prefs->setString(QStringLiteral("settings.edition"), QStringLiteral("warsh"));
    auto* save = h.tile<BackupSaveTile>();

    // Cancelling the dialog shows nothing and writes nothing.
    EXPECT_EQ(h.run(save), std::nullopt);
    EXPECT_EQ(h.files->asked, QStringList{QStringLiteral("save ") + backupFileName(QDate::currentDate()) +
                                          QStringLiteral(" Norvex backup (*.json)")});

    h.files->saveAnswer = h.path("chosen.json");
    // A successful save is as silent as a cancelled one, so the file has to be opened to tell them
    // apart.
    EXPECT_EQ(h.run(save), std::nullopt);
    QFile file(h.path("chosen.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const Json doc = Json::parse(file.readAll().toStdString());
    EXPECT_EQ(doc["tables"]["khatma"].size(), 2u);
    EXPECT_EQ(doc["settings"]["settings.edition"], "warsh");
    // Qt may report the current user's rights under the User flags as well as the Owner flags.
    // Those are masked out, so the comparison fails if group or others have any right.
    EXPECT_EQ(file.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // A place that cannot be written says so.
    h.files->saveAnswer = h.path("missing-folder/chosen.json");
    // Opening a file for writing does not create its parent folder, so this path fails.
    EXPECT_EQ(h.run(save), QStringLiteral("That did not work"));
}

TEST(BackupTiles, FileNamesCarryTheLocalDay) {
    EXPECT_EQ(backupFileName(QDate(2026, 3, 1)), QStringLiteral("norvex-backup-2026-03-01.json"));
    // The year is padded to four digits, so 999 becomes 0999 and names sort by date.
    EXPECT_EQ(backupFileName(QDate(999, 12, 31)), QStringLiteral("norvex-backup-0999-12-31.json"));
}

TEST(BackupTiles, RestoringReportsTheCountsInTheInterfacesDigits) {
    for (const bool arabic : {false, true}) {
        TileHarness h(arabic);
        // The source database has a folder of its own, so the harness's database starts empty and
        // every restored row counts as new.
        auto source = std::make_shared<UserDatabase>(UserDatabase::connectionFor(h.path("source")));
        fillEveryBackupTable(*source);
        auto sourcePrefs = backupFixturePrefs();
        h.writeFile("backup.json", awaitFuture(Backup(*source, sourcePrefs.get()).exportDocument()).toUtf8());
        auto* restore = h.tile<BackupRestoreTile>();

        // Cancelling reads nothing and says nothing.
        EXPECT_EQ(h.run(restore), std::nullopt);
        EXPECT_EQ(h.files->asked, QStringList{QStringLiteral("open Norvex backup (*.json)")});
        EXPECT_EQ(h.afterRestoreRuns, 0);

        h.files->openAnswer = h.path("backup.json");
        // The digits follow the interface language: 37 and 0 appear as ٣٧ and ٠ in Arabic.
        EXPECT_EQ(h.run(restore), arabic ? QStringLiteral("تمت الاستعادة: ٣٧ جديد، ٠ محدَّث")
                                         : QStringLiteral("Restored: 37 new, 0 updated"));
        EXPECT_EQ(h.afterRestoreRuns, 1);
        EXPECT_EQ(h.prefs->getString(QStringLiteral("settings.edition")), QStringLiteral("warsh"));
        // The settings record was read again from the restored store.
        EXPECT_EQ(h.container->read(settingsProvider).state().edition, MushafEdition::warsh);
    }
}

TEST(BackupTiles, SettingsAreReloadedOnlyWhenSomeCameBack) {
    TileHarness h(false);
    (void)h.prefs->setString(QStringLiteral("settings.edition"), QStringLiteral("madina1405"));
    (void)h.container->read(settingsProvider);
    (void)h.prefs->setString(QStringLiteral("settings.edition"), QStringLiteral("warsh"));  // behind its back
    // The document carries one settings key but none that the settings record uses, and no rows.
    h.writeFile("none.json", R"({"app": "norvex", "format": 1, "tables": {}, "settings": {"other": 1}})");
    h.files->openAnswer = h.path("none.json");
    auto* restore = h.tile<BackupRestoreTile>();
    EXPECT_EQ(h.run(restore), QStringLiteral("Restored: 0 new, 0 updated"));
    // The store already says warsh, so a reload would have picked it up; the old edition shows
    // that the record was left as it was.
    EXPECT_EQ(h.container->read(settingsProvider).state().edition, MushafEdition::madina1405);
    EXPECT_EQ(h.afterRestoreRuns, 1);  // the reading plans are refreshed all the same
}

TEST(BackupTiles, EveryFailureEndsInOneMessageAndLeavesThePlansAlone) {
    // Text that decodes but is no valid backup gets the specific message. The byte 0xE9 followed
    // by a quote is not valid UTF-8, so that file fails while being read and gets the general one,
    // as does a file that does not exist.
    const struct {
        const char* name;
        QByteArray bytes;
        const char* english;
        const char* arabic;
    } cases[] = {
        {"other.json", R"({"app": "other", "format": 1, "tables": {}})", "This file is not a Norvex backup",
         "هذا الملف ليس نسخة احتياطية من نورفكس"},
        {"newer.json", R"({"app": "norvex", "format": 2, "tables": {}})", "This file is not a Norvex backup",
         "هذا الملف ليس نسخة احتياطية من نورفكس"},
        {"text.json", "not json at all", "This file is not a Norvex backup", "هذا الملف ليس نسخة احتياطية من نورفكس"},
        {"latin1.json", QByteArray(R"({"app": "norvex", "format": 1, "tables": {}, "x": ")") + char(0xe9) + "\"}",
         "That did not work", "تعذرت العملية"},
        {"absent.json", QByteArray(), "That did not work", "تعذرت العملية"},
    };
    for (const bool arabic : {false, true}) {
        TileHarness h(arabic);
        // One tile runs all the cases in turn, so a failure must leave it able to start again.
        auto* restore = h.tile<BackupRestoreTile>();
        for (const auto& c : cases) {
            // A default-built QByteArray is null, which marks the case whose file must not be
            // created; an empty but non-null array would be written.
            if (!c.bytes.isNull()) h.writeFile(c.name, c.bytes);
            h.files->openAnswer = h.path(c.name);
            EXPECT_EQ(h.run(restore), QString::fromUtf8(arabic ? c.arabic : c.english)) << c.name;
        }
        // Checked after the whole table, so a refresh in any one case would show.
        EXPECT_EQ(h.afterRestoreRuns, 0);
    }
}

TEST(BackupTiles, AFileOverTheLimitIsRefusedBeforeItIsRead) {
    TileHarness h(false);
    QFile file(h.path("huge.json"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One byte over the limit is the smallest size that must be refused.
    ASSERT_TRUE(file.resize(kMaxBackupBytes + 1));  // sparse: no disk space taken
    file.close();
    EXPECT_THROW((void)readBackupFile(h.path("huge.json")), NorvexError);
    h.files->openAnswer = h.path("huge.json");
    // The general message also shows that the content was not parsed: a file of zero bytes is not
    // JSON and would have ended in the "not a Norvex backup" message.
    EXPECT_EQ(h.run(h.tile<BackupRestoreTile>()), QStringLiteral("That did not work"));
}

TEST(BackupTiles, AFailingPlanRefreshIsLoggedAndTheRestoreStillReported) {
    TileHarness h(false);
    h.afterRestoreFails = true;
    h.writeFile("empty.json", R"({"app": "norvex", "format": 1, "tables": {}})");
    h.files->openAnswer = h.path("empty.json");
    // Created before the run so that it can catch the line written while the restore finishes.
    LoggedLines log;
    // The merge is already done when the refresh fails, so the user still gets the counts and the
    // error goes to the log alone.
    EXPECT_EQ(h.run(h.tile<BackupRestoreTile>()), QStringLiteral("Restored: 0 new, 0 updated"));
    EXPECT_TRUE(log.taken().contains(QStringLiteral("after restore: plans unreadable")))
        << log.taken().join(u'\n').toStdString();
}

}  // namespace
}  // namespace norvex::testing
