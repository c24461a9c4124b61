// The qibla page: the prompt and the city choice, the direction with the map, the map's height
// by the window's, and which settings changes build it again.

#include "features/prayer/presentation/qibla_screen.h"
#include "features/prayer/city_picker_support.h"

#include "core/async/future_utils.h"
#include "core/net/qt_http_client.h"
#include "core/settings/settings_controller.h"
#include "core/settings/settings_test_support.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/kit_test_support.h"
#include "features/prayer/data/cities.h"
#include "features/prayer/domain/prayer_settings.h"
#include "features/prayer/presentation/city_picker_results.h"
#include "features/prayer/presentation/city_picker_screen.h"
#include "features/prayer/presentation/qibla_map.h"
#include "features/prayer/presentation/qibla_map_tiles.h"
#include "support/await_future.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::awaitFuture;
using testing::spinFor;
using testing::spinUntil;

// Runs the real page in a window and reads it back by object name, in English and Arabic where
// texts matter. Each test builds a PageHarness, which puts the settings, two cities and a tile
// service that cannot be reached into one provider container, stores the place and then creates
// the page, so its first build already sees that place. Clicks, window resizes and settings
// updates then act on that page. The results arrive through the event loop, so tests spin it until
// a state appears, or for a fixed time when nothing should happen.
const PrayerPlace kLondonCity{"London", "لندن", "GB", 51.5074, -0.1278, "Europe/London"};
const PrayerPlace kJakartaCity{"Jakarta", "جاكرتا", "ID", -6.2146, 106.8451, "Asia/Jakarta"};

struct PageHarness {
    // An empty place gives the page that asks for a city, and a set place gives the one with the
    // map. The size is the window's, and the page is resized to it once.
    PageHarness(bool arabic, std::optional<PrayerPlace> place, QSize size = {1100, 820})
        : prefs(std::make_shared<PreferenceStore>()) {
        prefs->setString(u"settings.language"_s, arabic ? u"ar"_s : u"en"_s);
        // Nothing listens at this address, as no tile server is reachable here.
        QiblaTileService tiles{u"http://127.0.0.1:1"_s, std::make_shared<QtHttpClient>(),
                               std::make_shared<QiblaTileDiskCache>(cache.path())};
        container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            overrideValue(sharedPreferencesProvider, prefs),
            overrideValue(themeRegistryProvider, norvex::testing::standardRegistry()),
            overrideValue(qiblaTileServiceProvider, tiles),
            norvex::testing::cityListOf({kLondonCity, kJakartaCity}, {{"GB", "United Kingdom"}, {"ID", "Indonesia"}}),
        });
        // The optional is assigned as it is, so the same update stores a city or clears it. It is
        // awaited before the page exists, which keeps this change out of the build count.
        awaitFuture(settings().update([place](const PrayerSettings& s) {
            PrayerSettings next = s;
            next.place = place;
            return next;
        }));
        window = test::kitWindow({.arabic = arabic, .size = size});
        window->show();
        QApplication::setActiveWindow(window.get());
        // The window is the page's parent and deletes it, so the harness keeps a plain pointer
        // that is not valid once the window is gone.
        screen = new QiblaScreen(*container, window.get());
        screen->resize(window->size());
        screen->show();
        spinUntil([this] { return screen->isBuilt(); });
        spinFor(20);
    }
    // The window goes first, while the container that the page was given is still alive.
    ~PageHarness() {
        window.reset();
        QCoreApplication::processEvents();
        // Objects passed to deleteLater outside a running event loop are not deleted by
        // processEvents, so their deletion is sent by hand before the container goes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    PrayerSettingsController& settings() { return container->read(prayerSettingsProvider); }
    template <typename W = QWidget>
    W* find(const QString& key) {
        // A null result means that no such widget of this type exists in the page, which the tests
        // use to check that a part is not shown.
        return screen->findChild<W*>(key);
    }
    // A missing label gives an empty text, so the comparison in the test fails instead of a null
    // pointer being read.
    QString text(const QString& key) {
        auto* label = find<QLabel>(key);
        return label ? label->text() : QString();
    }
    QList<CityPickerRoute*> pickers() { return norvex::testing::openCityPickers(*window); }

    // Declared first and so destroyed last: the folder outlives the container and the tile cache
    // that points into it.
    QTemporaryDir cache;
    std::shared_ptr<PreferenceStore> prefs;
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<QWidget> window;
    QiblaScreen* screen = nullptr;
};

TEST(QiblaScreen, WithoutAPlaceThePageAsksForACity) {
    for (const bool arabic : {false, true}) {
        PageHarness h(arabic, std::nullopt);
        EXPECT_EQ(h.text(u"qibla-prompt"_s), arabic ? u"اختر مدينتك أولًا لمعرفة اتجاه القبلة."_s
                                                    : u"Choose your city first to find the Qibla direction."_s);
        auto* choose = h.find<KitButton>(u"qibla-choose-city"_s);
        ASSERT_NE(choose, nullptr);
        EXPECT_EQ(choose->text(), arabic ? u"اختر المدينة"_s : u"Choose a city"_s);
        EXPECT_GE(choose->height(), 48);
        // The button fills the column like the prompt, with one pixel to spare: beside a prompt of
        // 600 a width of 599 passes and 598 does not.
        EXPECT_GT(choose->width(), h.find<QLabel>(u"qibla-prompt"_s)->width() - 2);
        EXPECT_EQ(h.screen->map(), nullptr);
        EXPECT_EQ(h.find(u"qibla-map-row"_s), nullptr);
    }
}

TEST(QiblaScreen, ChoosingACityShowsTheDirectionAtOnceAndLeavingThePickerKeepsThePrompt) {
    for (const bool arabic : {false, true}) {
        PageHarness h(arabic, std::nullopt);
        // Leaving without a city changes nothing.
        h.find<KitButton>(u"qibla-choose-city"_s)->click();
        ASSERT_TRUE(spinUntil([&] { return h.pickers().size() == 1; }));
        h.pickers().at(0)->screen()->findChild<QAbstractButton*>(u"top-bar-back"_s)->click();
        ASSERT_TRUE(spinUntil([&] { return h.pickers().isEmpty(); }));
        // The extra time lets a late settings write or rebuild show itself before the checks that
        // nothing has changed.
        spinFor(30);
        EXPECT_EQ(h.settings().state().place, std::nullopt);
        EXPECT_NE(h.find(u"qibla-choose-city"_s), nullptr);

        h.find<KitButton>(u"qibla-choose-city"_s)->click();
        ASSERT_TRUE(spinUntil([&] { return h.pickers().size() == 1; }));
        CityPickerScreen* picker = h.pickers().at(0)->screen();
        // The rows are filled in after the picker opens, so the first one may be taken only when
        // the list is no longer empty.
        ASSERT_TRUE(spinUntil([&] { return !picker->results()->rows().isEmpty(); }));
        picker->results()->rows().at(0)->click();
        ASSERT_TRUE(spinUntil([&] { return h.find(u"qibla-map-row"_s) != nullptr; }));
        EXPECT_EQ(h.settings().state().place, std::optional(kLondonCity));
        EXPECT_EQ(h.text(u"qibla-from"_s), arabic ? u"من لندن"_s : u"From London"_s);
        // Both languages show the same rounded figures, and the Arabic text writes them in
        // Arabic-Indic digits.
        EXPECT_EQ(h.text(u"qibla-degrees"_s), arabic ? u"الزاوية من الشمال: ١١٩°"_s : u"Bearing from north: 119°"_s);
        EXPECT_EQ(h.text(u"qibla-distance"_s), arabic ? u"المسافة: ٤٧٩٤ كم"_s : u"Distance: 4794 km"_s);
        EXPECT_NE(h.find(u"qibla-desktop-note"_s), nullptr);
        ASSERT_NE(h.screen->map(), nullptr);
        EXPECT_EQ(h.find(u"qibla-choose-city"_s), nullptr);
    }
}

TEST(QiblaScreen, TheMapIsSixTenthsOfTheWindowWithinItsBounds) {
    struct Case {
        int windowHeight;
        int mapHeight;
    };
    // Six tenths of 400 is 240, which is raised to 280; of 700 it is 420, kept as it is; of 1200
    // it is 720, cut to 520.
    for (const Case c : {Case{400, 280}, Case{700, 420}, Case{1200, 520}}) {
        PageHarness h(false, kJakartaCity, {1280, c.windowHeight});
        ASSERT_NE(h.screen->map(), nullptr);
        EXPECT_EQ(h.screen->map()->view()->height(), c.mapHeight) << c.windowHeight;
    }
    // The window's height changing later resizes the map too.
    PageHarness h(true, kJakartaCity, {1280, 400});
    // The page itself is not touched here, so the new height has to come from the window: 0.6 ×
    // 820 = 492, between the two bounds.
    h.window->resize(1280, 820);
    ASSERT_TRUE(spinUntil([&] { return h.screen->map()->view()->height() == 492; }));
}

TEST(QiblaScreen, OnlyAChangeOfPlaceBuildsThePageAgainAndTheMapStays) {
    PageHarness h(false, kLondonCity);
    const int builds = h.screen->builds();
    QiblaMap* map = h.screen->map();
    ASSERT_NE(map, nullptr);
    // The failure is awaited before any settings change, so finding it again at the end shows that
    // the map kept its state through the rebuild.
    ASSERT_TRUE(spinUntil([&] { return map->tilesFailed(); }));
    awaitFuture(h.settings().update([](const PrayerSettings& s) { return s.copyWith({.asr = AsrRule::hanafi}); }));
    // A rebuild would come later through the event loop, so the count is compared after a pause
    // and not right after the update.
    spinFor(50);
    EXPECT_EQ(h.screen->builds(), builds);
    awaitFuture(h.settings().update([](const PrayerSettings& s) { return s.copyWith({.place = kJakartaCity}); }));
    ASSERT_TRUE(spinUntil([&] { return h.screen->builds() == builds + 1; }));
    spinFor(20);
    EXPECT_EQ(h.text(u"qibla-from"_s), u"From Jakarta"_s);
    // The same map, still without tiles, now fitted to the new path.
    EXPECT_EQ(h.screen->map(), map);
    EXPECT_TRUE(map->tilesFailed());
    EXPECT_TRUE(map->isVisible());
}

TEST(QiblaScreen, TheContentIsAtMostTheWidthOfTheMap) {
    PageHarness h(false, kLondonCity, {1900, 900});
    ASSERT_NE(h.screen->map(), nullptr);
    // The window is far wider than the content's limit. The lower bound makes sure that the map
    // uses the room up to that limit and does not merely stay small.
    EXPECT_LE(h.screen->map()->width(), 1080);
    EXPECT_GT(h.screen->map()->width(), 900);
}

}  // namespace
}  // namespace norvex
