/*
 * Starts the program. appMain creates one ProgramStartup for the whole process and hands it to
 * runStartup, which calls its steps in a fixed order; each step leaves its result in a member that
 * later steps read. buildContainer puts those results into the provider container, and from then
 * on the steps work mostly through it. Slow work is chained as futures with containerScope_ as
 * context, so that it ends with the container. The handler connected to aboutToQuit takes
 * everything down again in a set order.
 */
#include "app.h"
#include "app_entry.h"

#include "core/assets/asset_bundle.h"
#include "core/async/background_pool.h"
#include "core/async/clock.h"
#include "core/async/then_on.h"
#include "core/async/when_finished.h"
#include "core/db/content/content_database.h"
#include "core/db/content/content_install.h"
#include "core/db/content/content_queries.h"
#include "core/db/user/user_database.h"
#include "core/downloads/background_downloads.h"
#include "core/flags/feature_flags.h"
#include "core/net/qt_http_client.h"
#include "core/platform/desktop_shortcut.h"
#include "core/platform/desktop_window.h"
#include "core/platform/platform_plugins.h"
#include "core/prefs/preference_notice.h"
#include "core/prefs/preference_store.h"
#include "core/router/app_link.h"
#include "core/router/router_providers.h"
#include "core/settings/settings_controller.h"
#include "core/theme/theme_registry.h"
#include "core/ui/fonts/bundled_fonts.h"
#include "core/ui/kit/notice_dialog.h"
#include "core/ui/kit/scroll_bar_style.h"
#include "core/update/windows_updater.h"
#include "features/audio/data/audio_providers.h"
#include "features/audio/services/audio_services.h"
#include "features/audio/services/word_timing_fill.h"
#include "features/home_widgets/services/home_widget_sync.h"
#include "features/home_widgets/services/verse_of_day.h"
#include "features/khatma/services/khatma_services.h"
#include "features/mushaf/packs/background_packs.h"
#include "features/mushaf/packs/pack_providers.h"
#include "features/prayer/data/adhan_catalog.h"
#include "features/prayer/services/prayer_runtime.h"
#include "features/settings/services/background_services.h"
#include "features/settings/services/desktop_background.h"
#include "features/settings/services/report_service.h"
#include "features/tafsir/services/tafsir_library.h"
#include "features/tasmee/services/model_download.h"
#include "l10n/app_locale.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPixmapCache>
#include <QPointer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <QWidget>

#include <filesystem>

namespace norvex {

// The order is part of the contract. Preferences are opened before the --tray check and the window
// need them, the stores and databases exist before buildContainer hands them over, and the steps
// after it may read the container. A step that is moved must still follow the ones that fill what
// it reads.
StartupOutcome runStartup(const QStringList& arguments, StartupSteps& steps) {
    steps.prepareUiBindings();
    steps.initialiseAudioEngine();
    steps.loadThemeRegistry();
    steps.loadFeatureFlags();
    steps.openPreferences();
    bool startHidden = false;
    // A start with --tray goes on only while launching at login is switched on; otherwise it ends
    // here, before a window or database is opened. With it on, the window starts hidden if closing
    // keeps the program in the background or minimizing goes to the tray. Without --tray the
    // window is never asked to start hidden.
    if (arguments.contains(QStringLiteral("--tray"))) {
        const DesktopBackground background = steps.readDesktopBackground();
        if (!background.launchAtLogin) return StartupOutcome::exitAtOnce;
        startHidden = background.closeAction == CloseAction::background || background.minimizeToTray;
    }
    steps.setUpWindow(startHidden);
    steps.openContentDatabase();
    steps.resolvePackRoot();
    steps.createTimingStores();
    steps.createReminderScheduler();
    steps.createUserDatabase();
    steps.buildContainer();
    steps.applyCrashReporting();
    steps.setDownloadNotificationTexts();
    steps.createDownloadHandlers();
    steps.startBackgroundDownloader();
    steps.cleanTafsirPacks();
    steps.flushProblemReports();
    steps.showRootView();
    steps.warmReciterHost();
    steps.loadTimingOverrides();
    steps.fillWordTimingPacks();
    steps.reconcilePacks();
    steps.startBackgroundServices();
    steps.startPrayerRuntime();
    steps.startDesktopBackgroundRuntime();
    steps.startUpdater();
    return StartupOutcome::running;
}

// Removes the folders directly under packsDir whose name begins with "tafsir-qp-" and is not a
// known id. Other names, files and links are left alone, so the prefix is what keeps packs of
// other kinds from being deleted.
void cleanTafsirPacks(const QString& packsDir, const QStringList& knownIds) {
    // An empty catalogue means it could not be read, not that no pack is wanted.
    if (knownIds.isEmpty()) return;
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path root = packsDir.toStdString();
    // symlink_status looks at the path itself, so a packs folder that is a link is not entered; a
    // missing folder ends here too.
    if (!fs::is_directory(fs::symlink_status(root, ec))) return;
    // The error_code forms keep file errors from throwing. A failed increment ends the loop, while
    // an entry whose status cannot be read is merely skipped, as the increment after it sets ec
    // anew.
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::file_status status = it->symlink_status(ec);
        if (ec || !fs::is_directory(status)) continue;  // files and links stay
        const QString name = QString::fromStdString(it->path().filename().string());
        if (!name.startsWith(QStringLiteral("tafsir-qp-")) || knownIds.contains(name)) continue;
        std::error_code removeError;
        fs::remove_all(it->path(), removeError);  // does not follow links inside; errors skip the folder
    }
}

// The stamp has the form language|day. The verse is due when the stamp is missing or unreadable,
// was written for another language, or its day is in the future or too long past.
bool verseOfDayDue(const std::optional<QString>& stamp, const QString& localeName, const QDate& today) {
    if (!stamp) return true;
    const QStringList parts = stamp->split(u'|');
    if (parts.size() != 2 || parts[0] != localeName) return true;
    // The pattern checks the shape alone; a month of 13 passes it and is caught by isValid below.
    // Being static, it is compiled once.
    static const QRegularExpression dayKey(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    if (!dayKey.match(parts[1]).hasMatch()) return true;
    const QDate stamped = QDate::fromString(parts[1], QStringLiteral("yyyy-MM-dd"));
    if (!stamped.isValid()) return true;
    const qint64 days = stamped.daysTo(today);
    // A stamp from 23 days ago still holds, one from 24 days ago is due. A negative difference
    // means the stamped day lies ahead of today, as after the clock was set back.
    return days < 0 || days > 23;
}

QString preferencesFilePath() {
    return QDir(applicationSupportDir()).filePath(QStringLiteral("shared_preferences.json"));
}

namespace {

void logStartFailure(const char* prefix, const std::exception& e) {
    qDebug().noquote() << prefix << e.what();
}

// The real steps; everything made here lives as long as the process.
class ProgramStartup final : public StartupSteps {
public:
    // Without an assets root from the host, the assets are looked up beside the executable.
    explicit ProgramStartup(const HostContext& host)
        : host_(host), bundle_(host.assetsRoot.isEmpty() ? QCoreApplication::applicationDirPath() : host.assetsRoot) {}

    // Runs first because later steps take the window manager, screens, notifier, tray and link
    // source from plugins_, which is filled here.
    void prepareUiBindings() override {
        setCurrentPlatformPlugins(host_.plugins);
        plugins_ = currentPlatformPlugins();
        setHostMessenger(host_.messenger);
        installScrollBarStyle();
        // A missing font file only costs its face: text falls back to the next family.
        const FontRegistration fonts = registerBundledFonts(bundle_);
        if (!fonts.complete())
            qWarning().noquote() << "Fonts not loaded:"
                                 << (fonts.missingAssets + fonts.rejectedAssets).join(QStringLiteral(", "));
    }
    // The norvex:: prefix is needed here and in the steps below: inside the class the bare name
    // means the member itself, which would call itself or fail to compile.
    void initialiseAudioEngine() override { norvex::initialiseAudioEngine(); }
    // result() waits for the load to finish and throws again what it threw, so the next step finds
    // registry_ filled.
    void loadThemeRegistry() override { registry_ = norvex::loadThemeRegistry(bundle_).result(); }
    void loadFeatureFlags() override {
        flags_ = norvex::loadFeatureFlags(bundle_).result();
        // The adhan catalogue is an asset document too: read strictly, in force for the run.
        AdhanCatalog::setCurrent(AdhanCatalog::load(bundle_));
    }
    // Waited for, since the tray check, the window and the container all use prefs_ directly.
    void openPreferences() override { prefs_ = PreferenceStore::openAsync(preferencesFilePath()).result(); }
    DesktopBackground readDesktopBackground() override { return desktopBackgroundFromPrefs(*prefs_); }
    void setUpWindow(bool startHidden) override {
        window_ = DesktopWindow::setUp(*prefs_, startHidden, *plugins_.windowManager, *plugins_.screens);
    }
    void openContentDatabase() override { content_ = norvex::openContentDatabase(bundle_).result(); }
    // The timing stores, the notification schedule and the download task list are all placed under
    // this folder, so it is created before any of them.
    void resolvePackRoot() override {
        packRoot_ = applicationSupportDir();
        QDir().mkpath(packRoot_);
    }
    void createTimingStores() override {
        timing_ = std::make_shared<TimingUpdates>(QDir(packRoot_).filePath(QStringLiteral("timing")));
        wordTiming_ = std::make_shared<WordTimingPackFiles>(QDir(packRoot_).filePath(QStringLiteral("word-timing")));
    }
    // The scheduler takes over the notifications object; the member keeps the scheduler so that
    // buildContainer can offer it as the ReminderScheduler.
    void createReminderScheduler() override {
        auto notifications = std::make_shared<LocalNotifications>(
            plugins_.notifier, SystemClock::instance(),
            QDir(packRoot_).filePath(QStringLiteral("scheduled_notifications.json")));
        scheduler_ = std::make_shared<LocalReminderScheduler>(std::move(notifications), plugins_.localTimeZone);
    }
    void createUserDatabase() override {
        // Opens lazily, on its worker, at the first statement.
        user_ = std::make_shared<UserDatabase>(UserDatabase::connectionFor(QString(), userOpening_));
    }
    // The scope is created before the container because later steps use it as context for the work
    // they chain. The theme registry and feature flags are moved into the container, so registry_
    // and flags_ must not be read after this step; the shared pointers are copied and stay usable.
    void buildContainer() override {
        containerScope_ = std::make_unique<QObject>();
        container_ = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            overrideValue(themeRegistryProvider, std::move(*registry_)),
            overrideValue(featureFlagsProvider, std::move(*flags_)),
            overrideValue(sharedPreferencesProvider, prefs_),
            overrideValue(contentDatabaseProvider, content_),
            overrideValue(userDatabaseProvider, user_),
            overrideValue(packRootProvider, packRoot_),
            overrideValue(timingOverridesProvider, std::shared_ptr<const TimingOverrides>(timing_)),
            overrideValue(wordTimingPacksProvider, std::shared_ptr<const WordTimingPacks>(wordTiming_)),
            overrideFactory(fileDownloaderProvider,
                            [this](Ref& ref) {
                                // The factory captures this and uses packRoot_ and http_, which is
                                // sound because the startup object lives as long as the process.
                                const QDir root(packRoot_);
                                auto downloader = std::make_shared<FileDownloader>(
                                    http_, packRoot_, root.filePath(QStringLiteral("download_tasks.json")));
                                // Wi-Fi-only tasks wait for a link that allows them.
                                if (std::shared_ptr<Connectivity> net =
                                        ref.read(platformPluginsProvider).connectivity) {
                                    // The lambda holds its own shared pointer, so the connectivity
                                    // source lives as long as the rule that asks it. Where the
                                    // platform offers none, no rule is set.
                                    downloader->setWiFiAllowed([net] { return net->allowsWiFiOnly(); });
                                    QObject::connect(net.get(), &Connectivity::changed, downloader.get(),
                                                     &FileDownloader::networkChanged);
                                }
                                return downloader;
                            }),
            overrideValue(reminderSchedulerProvider, std::shared_ptr<ReminderScheduler>(scheduler_)),
            overrideFactory(homeWidgetSyncProvider,
                            [](Ref&) { return std::shared_ptr<HomeWidgetSync>(std::make_shared<NoHomeWidget>()); }),
        });
        // Values are disposed while the event loop still exists, newest first.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [this] {
            // Everything that listens to the container goes before it.
            delete root_;
            // Deleting a widget also takes it out of its parent, so the host's main window will
            // not delete it a second time.
            root_ = nullptr;
            background_.reset();
            prayer_.reset();
            crashListener_ = {};
            // Pending continuations are cut off first, then the container they read goes, and only
            // then is the user database closed, when the container's share of it is gone.
            containerScope_.reset();
            container_.reset();
            // Closing the last connection checkpoints the log into user.sqlite and removes it.
            if (user_) user_->close().waitForFinished();
        });
    }
    // The saved choice is applied and waited for, so it is in force before the next step. Later
    // changes of the setting arrive through the listener and are applied without waiting, to keep
    // the interface thread free.
    void applyCrashReporting() override {
        CrashReporting::apply(settings().crashReportsOptIn).waitForFinished();
        crashListener_ = container_->listenSelected(
            settingsProvider, [](const SettingsController& s) { return s.state().crashReportsOptIn; }, qApp,
            std::function<void(const bool&)>([](const bool& optIn) { (void)CrashReporting::apply(optIn); }));
    }
    // These are static members shared by the download classes. They are filled before the handlers
    // are created and the downloader starts, so that no notification can come before its text.
    void setDownloadNotificationTexts() override {
        const bool english = interfaceIsEnglish();
        BackgroundPacks::texts = english ? PackNotificationTexts::english() : PackNotificationTexts::arabic();
        BackgroundModelDownload::title = english ? QStringLiteral("Tasmee model") : QStringLiteral("نموذج التسميع");
        BackgroundRecitations::title =
            english ? QStringLiteral("Download recitations") : QStringLiteral("تحميل التلاوات");
    }
    // Read for the side effect alone: reading creates the handlers, so they exist by the time the
    // downloader starts in the next step.
    void createDownloadHandlers() override {
        container_->read(backgroundModelDownloadProvider);
        container_->read(backgroundRecitationsProvider);
        container_->read(adhanDownloadsProvider);
        container_->read(backgroundPacksProvider);
    }
    // The future is kept because fillWordTimingPacks waits for its end.
    void startBackgroundDownloader() override {
        ProviderContainer* c = container_.get();
        downloadsStarted_ = container_->read(backgroundDownloadsProvider).start() |
                            thenOn(containerScope_.get(), [c] { c->read(packInstallsProvider).bump(); });
    }
    void cleanTafsirPacks() override {
        try {
            // The ids are gathered first; should reading the specs throw, nothing has been deleted
            // yet.
            QStringList known;
            for (const TafsirTextPackSpec& pack : container_->read(tafsirLibrarySpecsProvider)) known << pack.id;
            norvex::cleanTafsirPacks(container_->read(packsDirProvider), known);
        } catch (const std::exception&) {
            // Errors are ignored: the folders are cleaned on a later start.
        }
    }
    // Started without waiting: the first save tidies the queue even when nothing can be delivered.
    void flushProblemReports() override { (void)container_->read(reportServiceProvider)->flushQueue(); }
    // The root view is added to a layout without margins, so it fills the host's window and
    // follows its size. It is made before the notices, which need it as their parent.
    void showRootView() override {
        root_ = new NorvexApp(*container_, host_.mainWindow);
        auto* layout = new QVBoxLayout(host_.mainWindow);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(root_);
        showStartNotices();

        // Delayed until the event loop runs. With root_ as context the call is dropped if the view
        // is deleted first.
        if (prefs_->isMemoryOnly()) QTimer::singleShot(0, root_, [root = root_] { showSettingsNotSaved(root); });
        tellWhenSavesFail(*prefs_, root_);
    }
    void warmReciterHost() override { (void)norvex::warmReciterHost(*container_); }
    // Three lookups in a row: the folder of each reciter, the version of each timing file, then
    // the check that needs both. The step returns at once and the chain goes on in the event loop.
    void loadTimingOverrides() override {
        const ContentDatabase& db = container_->read(contentDatabaseProvider);
        std::shared_ptr<TimingUpdates> timing = timing_;
        (void)(((content::reciters(db) | thenOn(containerScope_.get(),
                                                [timing, &db](const QList<ReciterRow>& rows) {
                                                    // The folders are handed over before the versions
                                                    // are asked for, so they are in place when check
                                                    // runs. Returning a future here is why unwrap
                                                    // follows: it makes the next step wait for the inner
                                                    // result.
                                                    QHash<qint64, QString> folders;
                                                    for (const ReciterRow& r : rows) folders.insert(r.id, r.folderUrl);
                                                    timing->setReciterFolders(folders);
                                                    return content::timingVersions(db);
                                                }))
                    .unwrap() |
                thenOn(containerScope_.get(),
                       [timing](const QMap<QString, qint64>& versions) {
                           QHash<QString, qint64> map;
                           for (auto it = versions.begin(); it != versions.end(); ++it)
                               map.insert(it.key(), it.value());
                           timing->setVersions(map);
                           return timing->check();
                       }))
                   .unwrap()
                   .onFailed([](const std::exception& e) {
                       // A failure is only logged. The 0 is there because the handler must return
                       // the same type as the chain.
                       logStartFailure("timing overrides failed: ", e);
                       return 0;
                   }));
    }
    void fillWordTimingPacks() override {
        // Plain pointers and shared copies are captured instead of this. The predicate picks the
        // reciters that have at least one downloaded surah.
        ProviderContainer* c = container_.get();
        std::shared_ptr<const WordTimingPacks> packs = wordTiming_;
        // Whether or not the start succeeded, the fill runs once it has ended.
        whenFinished(downloadsStarted_, containerScope_.get(), [c, packs](const QFuture<void>&) {
            (void)norvex::fillWordTimingPacks(
                packs, WordTimingCatalogue::current().reciterIds(),
                [c](qint64 reciterId) { return !c->read(audioFilesProvider).downloadedSurahs(reciterId).isEmpty(); },
                qApp);
        });
    }
    void reconcilePacks() override {
        // After the first frame, so the first screen is drawn before the disk is touched.
        QTimer::singleShot(0, qApp, [this] {
            try {
                dropSupersededHafsPack();
            } catch (const std::exception&) {
                // Swallowed: the next start tries again.
            }
        });
    }
    // Does the first refresh, sets up the later ones, then connects every way a link can reach the
    // program: notification taps, reminders, widgets and the system. linkServices_ is filled
    // before any of these, because the open function below reads it each time it is called.
    void startBackgroundServices() override {
        ProviderContainer* c = container_.get();
        (void)c->read(khatmaServiceProvider);
        (void)c->read(homeWidgetSyncProvider);
        refreshPlansAndWidgets();
        // The timer belongs to the application object, which deletes it. The interval is in
        // milliseconds: 10,800,000 is three hours.
        refreshTimer_ = new QTimer(qApp);
        refreshTimer_->setInterval(10'800'000);
        QObject::connect(refreshTimer_, &QTimer::timeout, qApp, [this] { refreshPlansAndWidgets(); });
        refreshTimer_->start();
        ReviewPrompt::markFirstSeen(*prefs_);
        QObject::connect(qApp, &QGuiApplication::applicationStateChanged, qApp, [this](Qt::ApplicationState s) {
            // Coming to the front refreshes at once, since the timer may still be hours from
            // firing. Hiding drops the cached pixmaps to free memory; they are drawn again when
            // needed.
            if (s == Qt::ApplicationActive) refreshPlansAndWidgets();
            if (s == Qt::ApplicationHidden) QPixmapCache::clear();
        });

        // A verse that is not found gives page 1, so the link still leads somewhere. The
        // continuation has no context object and touches only the row it is given.
        linkServices_.versePage = [c](int surah, int verse) {
            return content::ayah(c->read(contentDatabaseProvider), surah, verse)
                .then([](const std::optional<AyahRow>& row) { return row ? int(row->page) : 1; });
        };
        linkServices_.planRoute = [c](const QUrl& link) { return c->read(khatmaServiceProvider)->routeForLink(link); };
        linkServices_.groupKhatmaId = [](const QUrl& link) { return parseGroupKhatmaId(link); };
        linkServices_.groupKhatmaOn = [c] { return c->read(featureFlagsProvider).isOn(Feature::groupKhatma); };
        // The one way in for links of every origin; an empty optional is passed on as it is.
        const auto open = [this](const std::optional<QUrl>& link) {
            (void)openAppLink(*container_, linkServices_, link);
        };

        QObject* scope = containerScope_.get();
        c->read(backgroundDownloadsProvider).setOnNotificationTap([c, scope] {
            // Set at once, while opening the page waits for the router: a tap that launched the
            // program can arrive before the router is ready.
            c->read(launchTargetProvider).set(true);
            (void)(c->read(appRouterReadyProvider).future() | thenOn(scope, [c] {
                       (void)openOverHome(*c->read(appRouterProvider), QStringLiteral("/downloads"));
                   }));
        });
        ReminderScheduler& scheduler = *c->read(reminderSchedulerProvider);
        // The prayer runtime is created a step later, so a resync before then finds no instance
        // and handles only the Kahf reminder.
        scheduler.setResync([c] {
            (void)syncKahfReminder(*c->read(reminderSchedulerProvider), c->read(settingsProvider).state());
            // The prayer, remembrance and occasion reminders follow the local zone as well.
            if (PrayerRuntime* prayer = PrayerRuntime::instance()) prayer->schedule();
        });
        WindowManager* window = plugins_.windowManager.get();
        // The window is brought forward even when the payload is empty or no valid address; open
        // then gets an empty optional.
        scheduler.setOnOpen([open, window](const QString& payload) {
            bringWindowForward(*window);
            const QUrl url(payload, QUrl::StrictMode);
            open(url.isValid() && !payload.isEmpty() ? std::optional<QUrl>(url) : std::nullopt);
        });
        (void)(scheduler.launchPayload() | thenOn(containerScope_.get(), [open](const std::optional<QString>& payload) {
                   // Unlike a tap while the program runs, a start without a payload, or with one
                   // that is not a valid address, opens nothing.
                   if (!payload) return;
                   const QUrl url(*payload, QUrl::StrictMode);
                   if (url.isValid()) open(url);
               }));
        HomeWidgetSync& widgets = *c->read(homeWidgetSyncProvider);
        (void)(widgets.launchLink() |
               thenOn(containerScope_.get(), [open](const std::optional<QUrl>& link) { open(link); }));
        QObject::connect(&widgets, &HomeWidgetSync::linkClicked, qApp, [open](const QUrl& link) { open(link); });
        AppLinks& links = *plugins_.appLinks;
        // Dropping the widget links here keeps one tap from being opened twice.
        const auto fromOutside = [open](const QUrl& link) {
            // Widget links come through the widget sync.
            if (QUrlQuery(link).hasQueryItem(QStringLiteral("homeWidget"))) return;
            open(link);
        };
        // The link the program was started with is taken once here; later ones come through the
        // signal.
        if (const auto initial = links.initialLink()) fromOutside(*initial);
        QObject::connect(&links, &AppLinks::linkReceived, qApp, fromOutside);
    }
    // The callback waits for the router before it opens the prayer's page, as an alert may come
    // while the interface is still being built. The scope as context drops that wait at quit.
    void startPrayerRuntime() override {
        ProviderContainer* c = container_.get();
        QObject* scope = containerScope_.get();
        prayer_ = std::make_unique<PrayerRuntime>(*c, [c, scope](PrayerKind prayer, const QDateTime& at) {
            (void)(c->read(appRouterReadyProvider).future() | thenOn(scope, [c, prayer, at] {
                       (void)openOverHome(*c->read(appRouterProvider), adhanLocationFor(prayer, at));
                   }));
        });
        // Started only after prayer_ holds the object, so the quit handler can already reach it.
        prayer_->start();
    }
    void startDesktopBackgroundRuntime() override {
        background_ = std::make_unique<DesktopBackgroundRuntime>(*container_, *plugins_.windowManager, *plugins_.tray);
        background_->start();
    }
    void startUpdater() override { startSelfUpdater(); }

    // Null until buildContainer has run, and again after the quit handler has released the
    // container.
    ProviderContainer* container() const { return container_.get(); }

private:
    // Reads the container, so it may be used only by steps that come after buildContainer. The
    // reference points into the controller's state; use it at once and do not keep it.
    const AppSettings& settings() const { return container_->read(settingsProvider).state(); }
    bool interfaceIsEnglish() const {
        return resolveLanguageSetting(settings().language, systemPreferredLocales()) == AppLocale::en;
    }

    // What the opening of the databases dealt with by itself and the user is told once.
    void showStartNotices() {
        // A QPointer turns null when the view is deleted, so an answer that comes late from the
        // database worker shows no dialog on a view that is gone.
        const QPointer<QWidget> root(root_);
        if (content_ && content_->startNotice())
            (void)showNoticeDialog(root_, {.ar = u"تأجّل تحديث المحتوى", .en = u"Content update postponed"},
                                   *content_->startNotice(), QStringLiteral("content-update-notice"));
        // The first statement opens the file on its worker; the note is read after it.
        (void)((user_->run([opening = userOpening_](sql::SqliteConnection&) { return opening->damagedCopy; }) |
                thenOn(containerScope_.get(), [root](const QString& keptAs) {
                    // An empty name means no damaged copy was kept, and nothing is shown.
                    if (root && !keptAs.isEmpty())
                        (void)showNoticeDialog(root, {.ar = u"ملف جديد لبياناتك", .en = u"A new file for your data"},
                                               UserDatabase::damagedFileNotice(keptAs),
                                               QStringLiteral("user-data-notice"));
                })).onFailed([](const std::exception& e) { logStartFailure("user.sqlite: ", e); }));
    }

    // Deletes the leftovers of a page pack that now comes with the program: the unpacked folder,
    // the bundled archive and a partial download. They go only after a page of the bundled set has
    // been loaded, so the pages are not removed without a replacement.
    void dropSupersededHafsPack() {
        const QDir packs(container_->read(packsDirProvider));
        const QStringList names{QStringLiteral("pages-hafs-1441-v1"), QStringLiteral("bundled-pages-hafs-1441-v1.zip"),
                                QStringLiteral("pages-hafs-1441-v1.zip.part")};
        QStringList present;
        for (const QString& n : names)
            if (QFileInfo::exists(packs.filePath(n))) present << n;
        // The usual case after the first clean-up: without leftovers the asset is not loaded at
        // all.
        if (present.isEmpty()) return;
        // Throws when the asset is missing: the caller swallows it.
        if (bundle_.load(QStringLiteral("assets/pages/hafs-1441/001.svg.xz")).isEmpty()) return;
        for (const QString& n : present) {
            // The error_code form reports instead of throwing, so one item that cannot be removed
            // does not keep the others.
            std::error_code ec;
            std::filesystem::remove_all(packs.filePath(n).toStdString(), ec);
        }
        // Comes after the removal, so whoever looks at the packs again finds the folder as it now
        // is.
        container_->read(packInstallsProvider).bump();
    }

    // Confirms the portions marked done in the widgets, refreshes the reading plan, then syncs the
    // weekly and Kahf reminders and the verse of the day, one after another. It only builds the
    // chain and returns; the steps run later on this thread.
    void refreshPlansAndWidgets() {
        ProviderContainer* c = container_.get();
        // One refresh at a time: a request while one runs is folded into one more run after it.
        if (refreshing_) {
            // However many requests come during a run, they set the same flag and lead to one
            // further run.
            refreshAgain_ = true;
            return;
        }
        refreshing_ = true;
        const auto khatma = c->read(khatmaServiceProvider);
        // A finished future as the start lets the loop below add its steps in the same way for no
        // portion, one or many.
        QFuture<void> work = QtFuture::makeReadyFuture();
        try {
            // Each confirmation after the one before, then the refresh: chained, never waited for
            // here (their steps run on this thread, so a wait would never end).
            int portions = 0;
            // Taking the actions hands them over to this run. With two portions marked done the
            // chain is confirm, confirm, refresh.
            for (const WidgetAction a : c->read(homeWidgetSyncProvider)->takePendingActions())
                if (a == WidgetAction::portionDone) ++portions;
            for (int i = 0; i < portions; ++i)
                work = (work | thenOn(containerScope_.get(), [khatma] { return khatma->confirmWird(); })).unwrap();
            work = (work | thenOn(containerScope_.get(), [khatma] { return khatma->refresh(); })).unwrap();
        } catch (const std::exception& e) {
            // Catches what is thrown while the chain is being built; failures inside its steps are
            // carried by the future and logged further down. The reminder steps follow in either
            // case.
            logStartFailure("widget actions/khatma refresh failed: ", e);
        }
        // Each step runs after the one before, whether it failed or not (a failure is logged).
        const auto after = [this](const QFuture<void>& before, auto step, const char* failed) {
            // onFailed turns a failure into a normally finished future. Without it the next step
            // would be skipped, and so would the last one, which clears refreshing_.
            return (before | thenOn(containerScope_.get(), std::move(step)))
                .unwrap()
                .onFailed([failed](const std::exception& e) { logStartFailure(failed, e); });
        };
        // Logs a failed confirmation or refresh, and gives the reminder steps a future that has
        // not failed to start from.
        const QFuture<void> widgetsDone = work.onFailed(
            [](const std::exception& e) { logStartFailure("widget actions/khatma refresh failed: ", e); });
        const QFuture<void> weeklyDone = after(
            widgetsDone,
            [c] { return syncWeeklyReminder(*c->read(reminderSchedulerProvider), c->read(settingsProvider).state()); },
            "weekly reminder sync failed: ");
        const QFuture<void> kahfDone = after(
            weeklyDone,
            [c] { return syncKahfReminder(*c->read(reminderSchedulerProvider), c->read(settingsProvider).state()); },
            "Kahf reminder sync failed: ");
        const QFuture<void> verseDone = after(
            kahfDone,
            [c, scope = containerScope_.get()] {
                // Today comes from the user database's clock, so the stamp is compared with the
                // same day that is passed on to pushVerseOfDay.
                const Day today = Day::fromDateTime(c->read(userDatabaseProvider).now());
                const std::optional<QString> stamp =
                    c->read(sharedPreferencesProvider).getString(kVerseOfDayWrittenKey);
                // The short name must match the first part of the stamp, or the verse would count
                // as due on each refresh.
                const QString lang = resolveLanguageSetting(c->read(settingsProvider).state().language,
                                                            systemPreferredLocales()) == AppLocale::en
                                         ? QStringLiteral("en")
                                         : QStringLiteral("ar");
                // Not due gives a finished future, so both ways out have the same type and the
                // chain goes on.
                if (!verseOfDayDue(stamp, lang, today.date())) return QtFuture::makeReadyFuture();
                return pushVerseOfDay(*c, today, scope);
            },
            "verse of the day scheduling failed: ");
        (void)(verseDone | thenOn(containerScope_.get(), [this] {
                   // Cleared before the repeat, or the new call would find a run in progress and
                   // only set the flag again. std::exchange reads and clears the request in one
                   // step, so it is served once.
                   refreshing_ = false;
                   if (std::exchange(refreshAgain_, false)) refreshPlansAndWidgets();
               }));
    }

    HostContext host_;
    AssetBundle bundle_;
    PlatformPlugins plugins_;
    // Optional because each is filled by its load step; buildContainer moves the contents out.
    std::optional<ThemeRegistry> registry_;
    std::optional<FeatureFlags> flags_;
    std::shared_ptr<PreferenceStore> prefs_;
    std::unique_ptr<DesktopWindow> window_;
    std::shared_ptr<ContentDatabase> content_;
    QString packRoot_;
    std::shared_ptr<TimingUpdates> timing_;
    std::shared_ptr<WordTimingPackFiles> wordTiming_;
    // Ends when the downloader's start and the step chained to it have ended, with or without an
    // error.
    QFuture<void> downloadsStarted_;
    QtHttpClient http_;
    std::shared_ptr<LocalReminderScheduler> scheduler_;
    // Shared by the user database's connection and showStartNotices: what the opening notes down
    // here is read back on the same worker by a later statement.
    std::shared_ptr<UserFileOpening> userOpening_ = std::make_shared<UserFileOpening>();
    std::shared_ptr<UserDatabase> user_;
    std::unique_ptr<ProviderContainer> container_;
    // The context of every continuation that reads the container: deleted just before it, so a
    // step still queued at quit is cancelled instead of reading a container that is gone.
    std::unique_ptr<QObject> containerScope_;
    Subscription crashListener_;
    // A child of the host's main window, deleted early by the quit handler because it reads the
    // container.
    NorvexApp* root_ = nullptr;
    AppLinkServices linkServices_;
    QTimer* refreshTimer_ = nullptr;
    // Both flags are used on the interface thread alone, where the refresh steps run, so they need
    // no lock.
    bool refreshing_ = false;
    bool refreshAgain_ = false;
    // Holds a reference to the container, as background_ does, so both are reset before it at
    // quit.
    std::unique_ptr<PrayerRuntime> prayer_;
    std::unique_ptr<DesktopBackgroundRuntime> background_;
};

}  // namespace

namespace {
// Lives for the whole process, as the container it builds.
ProgramStartup* startup = nullptr;
}  // namespace

// The object is never deleted; the quit handler releases what must go in order. The early exit
// comes before that handler is connected, at a point where no container, database or view exists
// yet.
void appMain(const HostContext& host) {
    runBackgroundWorkLow();
    startup = new ProgramStartup(host);
    if (runStartup(host.arguments, *startup) == StartupOutcome::exitAtOnce) std::exit(0);
}

// Null before appMain has run, until the container is built, and after quitting has released it,
// so callers must check.
ProviderContainer* runningContainer() {
    return startup ? startup->container() : nullptr;
}

}  // namespace norvex
