#include "app.h"
#include "core/assets/asset_bundle.h"
#include "core/db/user/user_database.h"
#include "core/router/placeholder_screen.h"
#include "core/router/router_providers.h"
#include "core/settings/settings_controller.h"
#include "core/theme/theme_registry.h"
#include "core/ui/fonts/bundled_fonts.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/look_scaffold.h"
#include "features/adhkar/presentation/adhkar_screen.h"
#include "features/audio/services/recitation_controller.h"
#include "features/home/presentation/home_screen.h"
#include "features/home_widgets/services/widget_look_sync.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/splash/splash_screen.h"
#include "features/sync/services/cloud_sync_controller.h"
#include "features/tasbih/services/tasbih_today.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGraphicsOpacityEffect>
#include <QPointer>
#include <QPromise>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include "norvex_test_paths.h"

namespace norvex {
namespace {

// The program's own assets beside the test executable when the build copied them, else the
// source tree's.
AssetBundle assets() {
    const QString built = QCoreApplication::applicationDirPath();
    if (QFileInfo::exists(built + "/assets/themes/index.json")) return AssetBundle(built);
    return AssetBundle(QStringLiteral(NORVEX_SOURCE_DIR));
}

class RootViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        static const bool fonts = [] {
            registerBundledFonts(assets());
            return true;
        }();
        (void)fonts;
    }
    std::unique_ptr<ProviderContainer> make(LanguageSetting language, ModeSetting mode, bool onboardingDone) {
        auto prefs = std::make_shared<PreferenceStore>();
        if (!user_) user_ = std::make_shared<UserDatabase>(UserDatabase::connectionFor(dir_.path()));
        auto c = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            overrideValue(themeRegistryProvider, loadThemeRegistry(assets()).result()),
            overrideValue(sharedPreferencesProvider, prefs), overrideValue(userDatabaseProvider, user_),
            // The global player's stand-ins: a player never active, no content behind its bar.
            overrideFactory(
                recitationProvider,
                [](Ref&) { return std::make_shared<RecitationController>(std::make_shared<RecitationState>()); }),
            overrideFactory(surahsProvider,
                            [](Ref&) {
                                // One result, the empty list (a ready list future holds one result per row).
                                QPromise<QList<SurahRow>> none;
                                none.start();
                                none.addResult(QList<SurahRow>());
                                none.finish();
                                return none.future();
                            }),
            overrideFactory(playingReciterProvider,
                            [](Ref&) { return QtFuture::makeReadyFuture(std::optional<ReciterRow>()); })});
        SettingsController& s = c->read(settingsProvider);
        (void)s.setLanguage(language);
        (void)s.setMode(mode);
        if (onboardingDone) (void)s.completeOnboarding();
        return c;
    }
    QTemporaryDir dir_;
    std::shared_ptr<UserDatabase> user_;
    static void settle() {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }
    // Saved where NORVEX_SCREENSHOT_DIR points, for a look at them.
    static void keep(QWidget& w, const QString& name) {
        const QString dir = qEnvironmentVariable("NORVEX_SCREENSHOT_DIR");
        if (dir.isEmpty()) return;
        // Past the page's fade-in.
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 500) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QDir().mkpath(dir);
        w.grab().save(QDir(dir).filePath(name + ".png"));
    }
};

TEST_F(RootViewTest, LanguageGivesDirectionTitleAndLocale) {
    for (const LanguageSetting language : {LanguageSetting::ar, LanguageSetting::en}) {
        auto c = make(language, ModeSetting::light, true);
        QWidget window;
        NorvexApp root(*c, &window);
        const bool en = language == LanguageSetting::en;
        EXPECT_EQ(root.layoutDirection(), en ? Qt::LeftToRight : Qt::RightToLeft);
        EXPECT_EQ(window.windowTitle(), en ? QStringLiteral("Norvex") : QStringLiteral("نورفكس"));
        EXPECT_EQ(root.QWidget::locale().language(), en ? QLocale::English : QLocale::Arabic);
    }
}

TEST_F(RootViewTest, RebuildsOnlyForItsSelectionOfTheSettings) {
    auto c = make(LanguageSetting::ar, ModeSetting::light, true);
    NorvexApp root(*c);
    const int before = root.rebuilds();
    (void)c->read(settingsProvider).setRepeat(3);
    (void)c->read(settingsProvider).setVersePause(800);
    EXPECT_EQ(root.rebuilds(), before);
    (void)c->read(settingsProvider).setMode(ModeSetting::night);
    EXPECT_EQ(root.rebuilds(), before + 1);
}

TEST_F(RootViewTest, KeepsSyncAliveAndAsksForWidgetPicturesAfterEachBuild) {
    auto c = make(LanguageSetting::en, ModeSetting::light, true);
    NorvexApp root(*c);
    settle();
    // The controller exists (listened to) and cannot be switched on here.
    EXPECT_FALSE(c->read(cloudSyncProvider).state().enabled);
    const int before = c->read(widgetLookSyncProvider)->requests();
    EXPECT_GE(before, 1);
    (void)c->read(settingsProvider).setMode(ModeSetting::night);
    settle();
    EXPECT_GT(c->read(widgetLookSyncProvider)->requests(), before);
}

TEST_F(RootViewTest, ShowsTheRoutersPagesWithPlaceholdersAndKeepsIdentity) {
    auto c = make(LanguageSetting::en, ModeSetting::light, true);
    NorvexApp root(*c);
    root.resize(1280, 820);
    AppRouter& router = *c->read(appRouterProvider);
    EXPECT_NE(root.currentPage()->findChild<SplashScreen*>(), nullptr);  // inside the look
    // A new location of the same path keeps the page and hands it the new arguments.
    router.go("/adhkar?tab=morning");
    settle();
    QWidget* shown = root.currentPage();
    ASSERT_NE(shown, nullptr);
    auto* adhkar = qobject_cast<adhkar::AdhkarScreen*>(shown);
    if (!adhkar) adhkar = shown->findChild<adhkar::AdhkarScreen*>();  // inside its look
    ASSERT_NE(adhkar, nullptr);
    EXPECT_EQ(adhkar->selectedTab(), AdhkarTime::morning);
    router.go("/adhkar?tab=evening");
    settle();
    EXPECT_EQ(root.currentPage(), shown);
    EXPECT_EQ(adhkar->selectedTab(), AdhkarTime::evening);
    // A route without a screen of its own yet.
    (void)router.push("/tasbih");
    settle();
    EXPECT_NE(root.currentPage(), shown);
    auto* page = qobject_cast<PlaceholderScreen*>(root.currentPage());
    if (!page) page = root.currentPage()->findChild<PlaceholderScreen*>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->match().screen, QStringLiteral("TasbihScreen"));
    router.pop();
    settle();
    EXPECT_EQ(root.currentPage(), shown);
}

TEST_F(RootViewTest, HomeWithTheRailInBothLanguagesAndModes) {
    for (const LanguageSetting language : {LanguageSetting::ar, LanguageSetting::en})
        for (const ModeSetting mode : {ModeSetting::light, ModeSetting::night}) {
            auto c = make(language, mode, true);
            QWidget window;
            window.resize(1280, 820);
            NorvexApp root(*c, &window);
            root.resize(1280, 820);
            c->read(appRouterProvider)->go("/");
            window.show();
            settle();
            QWidget* page = root.currentPage();
            ASSERT_NE(page, nullptr);
            QPointer<HomeScreen> home = qobject_cast<HomeScreen*>(page);
            if (!home) home = page->findChild<HomeScreen*>();  // inside its look
            ASSERT_NE(home, nullptr);
            // The home builds a new scaffold whenever a value it shows arrives and deletes the
            // one before, so only its current scaffold is read. A loaded machine delivers the
            // user database's answers while this test waits; a change of today's count stands
            // for them here, so every run sees the page built once more.
            const int builds = home->builds();
            c->read(tasbihTodayProvider).add(1);
            const auto rail = [&]() -> Rail* {
                return home && home->builds() > builds && home->scaffold() ? home->scaffold()->rail() : nullptr;
            };
            // The rail comes with the scaffold's first layout at its width, which a loaded
            // machine may deliver after a few turns of the event loop.
            QElapsedTimer laidOut;
            laidOut.start();
            while (!rail() && laidOut.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            ASSERT_NE(rail(), nullptr);
            EXPECT_EQ(lookOf(&root).dark, mode == ModeSetting::night);
            EXPECT_EQ(lookOf(home->scaffold()).dark, mode == ModeSetting::night);
            keep(root, QStringLiteral("home-%1-%2").arg(toName(language), toName(mode)));
        }
}

TEST_F(RootViewTest, SplashPictureInBothLanguagesAndModes) {
    for (const LanguageSetting language : {LanguageSetting::ar, LanguageSetting::en})
        for (const ModeSetting mode : {ModeSetting::light, ModeSetting::night}) {
            auto c = make(language, mode, false);
            (void)c->read(settingsProvider).setForceReduceMotion(true);  // the final picture at once
            QWidget window;
            window.resize(1280, 820);
            NorvexApp root(*c, &window);
            root.resize(1280, 820);
            window.show();
            settle();
            auto* splash = root.currentPage()->findChild<SplashScreen*>();
            ASSERT_NE(splash, nullptr);
            EXPECT_TRUE(splash->shown());
            EXPECT_EQ(splash->progress(), 1);
            keep(root, QStringLiteral("splash-%1-%2").arg(toName(language), toName(mode)));
        }
}

// The first step fades in where the splash stood: what shows through it while it is faint is the
// look's ground in every mode, never the toolkit's grey.
TEST_F(RootViewTest, APageFadingInShowsTheLooksGroundThroughIt) {
    for (const ModeSetting mode : {ModeSetting::light, ModeSetting::night, ModeSetting::black}) {
        SCOPED_TRACE(toName(mode).toStdString());
        auto c = make(LanguageSetting::ar, mode, false);
        QWidget window;
        window.resize(1280, 820);
        NorvexApp root(*c, &window);
        root.resize(1280, 820);
        window.show();
        settle();
        ASSERT_NE(root.currentPage()->findChild<SplashScreen*>(), nullptr);
        c->read(appRouterProvider)->go(QStringLiteral("/tasbih/log"));
        QCoreApplication::processEvents();
        auto* effect = qobject_cast<QGraphicsOpacityEffect*>(root.currentPage()->graphicsEffect());
        ASSERT_NE(effect, nullptr);  // fading in
        // Its first moment, however far the animation got on a slow machine.
        effect->setOpacity(0);
        const QImage picture = root.grab().toImage();
        EXPECT_EQ(picture.pixelColor(picture.width() / 2, picture.height() - 40).rgb(), lookOf(&root).bg.rgb());
    }
}

}  // namespace
}  // namespace norvex
