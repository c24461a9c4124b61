/*
 * Puts a shown window on top of a provider container whose preferences, theme registry, database,
 * haptics and bookmark screens are overridden. The harness holds shared pointers to the same
 * objects that it hands to the container, so a test can act on a sheet and then read what was
 * stored or recorded. Database calls return futures, and the helpers keep the event loop turning
 * until these finish.
 */
#pragma once

// A reader's window and container for the bookmark sheets: a user database in a temporary
// folder, in-memory preferences, a recording haptics object and bookmark screens that record
// what the sheets open of them (the delete with undo is the real one).

#include "core/db/user/user_database.h"
#include "core/platform/recording_haptics.h"
#include "core/settings/settings_controller.h"
#include "core/settings/settings_test_support.h"
#include "core/ui/kit/alert_dialog.h"
#include "core/ui/kit/bottom_sheet.h"
#include "core/ui/kit/content_dialog.h"
#include "core/ui/kit/kit_test_support.h"
#include "core/ui/kit/snack_bar.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/presentation/fawasil_screens.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>

namespace norvex::test {

class RecordingFawasilScreens : public FawasilScreens {
public:
    struct Manage {
        VerseKey verse;
        qint64 page = 0;
    };
    void showFawasilManageSheet(QWidget*, ProviderContainer&, VerseKey verse, qint64 page) const override {
        manage.append({verse, page});
    }
    void showFasilStyleEditor(QWidget*, ProviderContainer&, const BookmarkSetRow& row) const override {
        styleEditor.append(row);
    }
    // Mutable because the overrides that fill these lists are const.
    mutable QList<Manage> manage;
    mutable QList<BookmarkSetRow> styleEditor;
};

inline bool waitUntil(const std::function<bool()>& condition, int ms = 10000) {
    // A condition that already holds returns at once, without any event being processed.
    QDeadlineTimer deadline(ms);
    while (!condition() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // Asked once more, so a condition met by the last round of events still counts after the
    // deadline.
    return condition();
}

template <typename T>
T await(QFuture<T> future) {
    // Waits by processing events rather than blocking in result(), so work that is delivered
    // through this thread's event loop can still run.
    waitUntil([&] { return future.isFinished(); });
    if constexpr (!std::is_void_v<T>) return future.result();
}

struct FasilHarness {
    explicit FasilHarness(bool arabic = false, ThemeModeId mode = ThemeModeId::light, bool elderly = false)
        : user(std::make_shared<UserDatabase>(UserDatabase::connectionFor(dir.path()))),
          container({overrideValue(sharedPreferencesProvider, prefs),
                     overrideValue(themeRegistryProvider, norvex::testing::standardRegistry()),
                     overrideValue(userDatabaseProvider, user),
                     overrideValue(hapticsProvider, std::shared_ptr<Haptics>(haptics)),
                     overrideValue(fawasilScreensProvider, std::shared_ptr<FawasilScreens>(screens))}) {
        window = kitWindow({.arabic = arabic, .mode = mode, .elderly = elderly, .size = {720, 900}});
        window->show();
        QApplication::setActiveWindow(window.get());
    }
    ~FasilHarness() {
        window.reset();  // sheets and snack bars go before the container they read
        // Events still queued once the window has gone are delivered here, while the container and
        // the database exist.
        QCoreApplication::processEvents();
    }

    SettingsController& settings() { return container.read(settingsProvider); }
    QList<BookmarkSetRow> rows() {
        QList<BookmarkSetRow> all = await(user->select(user->bookmarkSets()));
        // Sorted by id, so tests can index the rows whatever order the query gives.
        std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
        return all;
    }
    // Waits for the provider to show `count` sets.
    bool providerHas(qsizetype count) {
        auto& sets = container.read(bookmarkSetsProvider);
        // Checks loaded() first, so a list that has not arrived yet is not taken for zero sets.
        return waitUntil([&] { return sets.loaded() && sets.state().size() == count; });
    }
    qint64 add(const QString& name, quint32 colour = 0xFFB23A3A, qint64 page = 1) {
        return await(user->addBookmarkSet(name, colour, 1, 1, page));
    }

    template <typename T>
    T* open(const QString& key) {
        // A closed route can still be a child of the window, so it is passed over; null means none
        // is open under that key.
        for (T* route : window->findChildren<T*>(key))
            if (!route->isClosed()) return route;
        return nullptr;
    }
    BottomSheet* sheet(const QString& key) { return open<BottomSheet>(key); }
    ContentDialog* nameDialog() { return open<ContentDialog>(QStringLiteral("fasil-name-dialog")); }
    AlertDialog* deleteDialog() { return open<AlertDialog>(QStringLiteral("fasil-delete-dialog")); }
    // The message of the snack bar shown last, empty when none is shown.
    QString message() {
        QString text;
        for (SnackBar* bar : window->findChildren<SnackBar*>())
            if (bar->isVisible()) text = bar->message();
        return text;
    }
    void keep(QWidget& what, const QString& name) {
        const QString folder = qEnvironmentVariable("NORVEX_SCREENSHOT_DIR");
        // Without the variable nothing is drawn or written, so calls can stay in the tests.
        if (folder.isEmpty()) return;
        // Several rounds, since handling one event can post others, such as layout and paint
        // requests.
        for (int i = 0; i < 6; ++i) QCoreApplication::processEvents();
        QDir().mkpath(folder);
        what.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
    }

    // The order of these members matters. They are initialised from top to bottom, so the folder
    // gives the database its path, and all the overriding objects exist before the container takes
    // them. Destruction runs the other way, so the folder is removed last.
    QTemporaryDir dir;
    std::shared_ptr<UserDatabase> user;
    std::shared_ptr<PreferenceStore> prefs = std::make_shared<PreferenceStore>();
    std::shared_ptr<RecordingHaptics> haptics = std::make_shared<RecordingHaptics>();
    std::shared_ptr<RecordingFawasilScreens> screens = std::make_shared<RecordingFawasilScreens>();
    ProviderContainer container;
    std::unique_ptr<QWidget> window;
};

}  // namespace norvex::test
