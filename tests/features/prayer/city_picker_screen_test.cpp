// The city picker page: its results in each state, the rows' subtitles, choosing, going back and
// "Find my location".

#include "features/prayer/presentation/city_picker_screen.h"

#include "core/async/future_utils.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_test_support.h"
#include "core/ui/kit/progress_indicators.h"
#include "core/ui/kit/snack_bar.h"
#include "core/ui/kit/text_field.h"
#include "features/prayer/data/cities.h"
#include "features/prayer/presentation/city_picker_results.h"
#include "support/await_future.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::spinUntil;

// Tests refer to these places by index: 0 Makkah, 1 Cairo, 3 Makati City, 4 Mekele. The last two
// have no Arabic name, and ET is missing from the country names, so Mekele exercises the fallback
// to the bare code.
CityList sampleCities() {
    return CityList({{"Makkah al Mukarramah", "مكة المكرمة", "SA", 21.42664, 39.82563, "Asia/Riyadh"},
                     {"Cairo", "القاهرة", "EG", 30.06263, 31.24967, "Africa/Cairo"},
                     {"Medina", "المدينة", "SA", 24.46861, 39.61417, "Asia/Riyadh"},
                     {"Makati City", "", "PH", 14.55027, 121.03269, "Asia/Manila"},
                     {"Mekele", "", "ET", 13.49667, 39.47528, "Africa/Addis_Ababa"}},
                    {{"SA", "Saudi Arabia"}, {"EG", "Egypt"}, {"PH", "Philippines"}});
}

// Chooses the future behind the city list: finished with the sample, left open, or failed.
enum class ListState { ready, loading, unreadable };

// Opens the picker in a window of its own, over a container whose city list and locator are
// replaced. The promises belong to the harness, so a test decides when reading or locating ends.
struct PickerHarness {
    explicit PickerHarness(bool arabic, ListState list = ListState::ready, QSize size = {720, 900})
        : container({overrideFactory(cityListProvider,
                                     [list, this](Ref&) {
                                         // This future stays open until a test adds a result to
                                         // pending, which holds the page in its loading state.
                                         if (list == ListState::loading)
                                             return std::make_shared<AppCityList>(pending.future());
                                         if (list == ListState::unreadable)
                                             return std::make_shared<AppCityList>(
                                                 failedFuture<CityList>(std::runtime_error("Unable to load asset")));
                                         return std::make_shared<AppCityList>(readyFuture(sampleCities()));
                                     }),
                     overrideValue(placeLocatorProvider, PlaceLocator([this] { return located.future(); }))}) {
        // Started here so that futures taken from the promises count as running.
        pending.start();
        located.start();
        window = test::kitWindow({.arabic = arabic, .size = size});
        window->show();
        // Typing goes to the focused field, and focus depends on the window being the active one.
        QApplication::setActiveWindow(window.get());
        // Sets route through the last argument and returns the future of the choice. screen() goes
        // through route, so it cannot be used before this call.
        result = openCityPicker(window.get(), container, &route);
        // In the loading case the state would not change while pending is open, so the condition
        // is true from the start and the wait ends at once.
        spinUntil([this, list] {
            return list == ListState::loading || screen()->results()->state() != CityPickerResults::State::loading;
        });
        testing::spinFor(20);
    }
    ~PickerHarness() {
        // Runs the events that closing the window left behind while the container and both
        // promises still exist.
        window.reset();
        QCoreApplication::processEvents();
    }
    CityPickerScreen* screen() const { return route->screen(); }
    void type(const QString& text) { test::typeText(screen()->searchField()->lineEdit(), text); }
    // The titles of the rows shown.
    QStringList titles() const {
        QStringList out;
        // Hidden rows are passed over, so the titles are those a reader would see. A row counts as
        // visible only when its window is shown too, which the constructor has seen to.
        for (CityRow* row : screen()->results()->rows())
            if (row->isVisible()) out.append(row->text());
        return out;
    }
    // The message shown in the results area (a hidden one is no message).
    QString message() const {
        auto* label = screen()->results()->findChild<QLabel*>();
        return label && label->isVisible() ? label->text() : QString();
    }
    void keep(const QString& name) {
        const QString dir = qEnvironmentVariable("NORVEX_SCREENSHOT_DIR");
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        window->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
    }

    // The promises are declared before the container, so they outlive it on destruction. One that
    // a test leaves unfinished is cancelled by its own destructor.
    QPromise<CityList> pending;
    QPromise<std::optional<PrayerPlace>> located;
    ProviderContainer container;
    std::unique_ptr<QWidget> window;
    CityPickerRoute* route = nullptr;
    QFuture<std::optional<PrayerPlace>> result;
};

TEST(CityListPicker, TheSubtitleRule) {
    const CityList list = sampleCities();
    struct Case {
        int place;
        bool arabic;
        const char* subtitle;
    };
    // In Arabic, a place with an Arabic name shows its Latin name before the country, since the
    // title does not carry it. Makati City has no Arabic name, so the country stands alone, and
    // Mekele shows ET for want of a country name.
    for (const Case& c : {Case{0, true, "Makkah al Mukarramah · Saudi Arabia"}, Case{0, false, "Saudi Arabia"},
                          Case{3, true, "Philippines"}, Case{4, true, "ET"}, Case{4, false, "ET"}}) {
        EXPECT_EQ(cityRowSubtitle(list.places().at(c.place), list, c.arabic), QString::fromUtf8(c.subtitle))
            << c.place << " " << c.arabic;
    }
}

TEST(CityListPicker, ShowsTheResultsOfTheQueryInEachLanguage) {
    for (const bool arabic : {false, true}) {
        const QString lang = arabic ? QStringLiteral("ar") : QStringLiteral("en");
        PickerHarness h(arabic);
        EXPECT_EQ(h.screen()->results()->state(), CityPickerResults::State::rows);
        // With nothing typed the five sample cities are listed in their file order, Makkah first.
        EXPECT_EQ(h.titles().size(), 5);
        EXPECT_EQ(h.titles().value(0), arabic ? QStringLiteral("مكة المكرمة") : QStringLiteral("Makkah al Mukarramah"));
        EXPECT_EQ(h.screen()->results()->rows().value(0)->subtitle(),
                  arabic ? QStringLiteral("Makkah al Mukarramah · Saudi Arabia") : QStringLiteral("Saudi Arabia"));
        for (CityRow* row : h.screen()->results()->rows()) EXPECT_GE(row->height(), 56);
        EXPECT_GE(h.screen()->locateButton()->height(), 52);
        EXPECT_EQ(h.screen()->locateButton()->text(),
                  arabic ? QStringLiteral("حدّد موقعي") : QStringLiteral("Find my location"));
        EXPECT_LE(h.screen()->width(), 760);
        h.keep(QStringLiteral("city-picker-empty-") + lang);

        // The Arabic letters find Makkah in the English interface too: the search looks at both
        // names, while the title follows the interface language.
        h.type(QStringLiteral("مك"));
        testing::spinFor(20);
        EXPECT_EQ(h.titles(), arabic ? QStringList{"مكة المكرمة"} : QStringList{"Makkah al Mukarramah"});
        h.keep(QStringLiteral("city-picker-mk-") + lang);

        // Cleared so that nothing of the Arabic query is left in the field when the Latin one is
        // typed.
        h.screen()->searchField()->lineEdit()->clear();
        h.type(QStringLiteral("ma"));
        // Makkah and Makati City begin with these letters; Medina and Mekele do not contain them.
        // In Arabic, Makati City keeps its Latin title because it has no other name.
        EXPECT_EQ(h.titles(), arabic ? QStringList({"مكة المكرمة", "Makati City"})
                                     : QStringList({"Makkah al Mukarramah", "Makati City"}));

        h.type(QStringLiteral("qq"));
        testing::spinFor(20);
        EXPECT_EQ(h.screen()->results()->state(), CityPickerResults::State::empty);
        EXPECT_EQ(h.message(),
                  arabic ? QStringLiteral("لا توجد مدينة بهذا الاسم") : QStringLiteral("No city by that name"));
        h.keep(QStringLiteral("city-picker-none-") + lang);
    }
}

TEST(CityListPicker, AListStillReadingSpinsAndAnUnreadableOneSaysSo) {
    for (const bool arabic : {false, true}) {
        PickerHarness loading(arabic, ListState::loading);
        EXPECT_EQ(loading.screen()->results()->state(), CityPickerResults::State::loading);
        EXPECT_NE(loading.screen()->results()->findChild<ProgressRing*>(), nullptr);
        // The list arrives while the page is open, and the page must move from the ring to its
        // rows without being opened again.
        loading.pending.addResult(sampleCities());
        loading.pending.finish();
        ASSERT_TRUE(spinUntil([&] { return loading.screen()->results()->state() == CityPickerResults::State::rows; }));

        PickerHarness h(arabic, ListState::unreadable);
        EXPECT_EQ(h.screen()->results()->state(), CityPickerResults::State::unreadable);
        EXPECT_EQ(h.message(), arabic ? QStringLiteral("تعذّرت قراءة قائمة المدن.")
                                      : QStringLiteral("The city list could not be read."));
        EXPECT_EQ(h.screen()->results()->findChild<ProgressRing*>(), nullptr);
        // The field stays usable and the state with it.
        h.type(QStringLiteral("ca"));
        EXPECT_EQ(h.screen()->results()->state(), CityPickerResults::State::unreadable);
        EXPECT_TRUE(h.screen()->locateButton()->isEnabled());
        h.keep(QStringLiteral("city-picker-unreadable-") + (arabic ? QStringLiteral("ar") : QStringLiteral("en")));
    }
}

TEST(CityListPicker, ARowGivesItsPlaceAndBackGivesNone) {
    for (const bool arabic : {false, true}) {
        PickerHarness chooses(arabic);
        // Leaves one row, Cairo, which is index 1 of the sample and so the place expected from the
        // future below.
        chooses.type(QStringLiteral("cai"));
        ASSERT_EQ(chooses.screen()->results()->rows().size(), 1);
        test::mouseClick(chooses.screen()->results()->rows().at(0));
        ASSERT_TRUE(spinUntil([&] { return chooses.result.isFinished(); }));
        EXPECT_EQ(chooses.result.result(), std::optional(sampleCities().places().at(1)));
        EXPECT_TRUE(chooses.route->isClosed());

        PickerHarness leaves(arabic);
        auto* back = leaves.screen()->findChild<QAbstractButton*>(QStringLiteral("top-bar-back"));
        ASSERT_NE(back, nullptr);
        back->click();
        // Going back finishes the future with no value instead of leaving it open, so a caller
        // that waits for the choice can carry on.
        ASSERT_TRUE(spinUntil([&] { return leaves.result.isFinished(); }));
        EXPECT_EQ(leaves.result.result(), std::nullopt);
    }
}

TEST(CityListPicker, FindMyLocationShowsTheRingThenTheMessageAndThePageStays) {
    for (const bool arabic : {false, true}) {
        PickerHarness h(arabic);
        KitButton* locate = h.screen()->locateButton();
        EXPECT_EQ(locate->objectName(), QStringLiteral("prayer-locate"));
        // The locator's promise is still open, so the page stays in its locating state until the
        // result is added below. The ring and the disabled button are checked in that interval.
        locate->click();
        EXPECT_TRUE(h.screen()->locating());
        EXPECT_FALSE(locate->isEnabled());
        auto* ring = locate->findChild<ProgressRing*>();
        ASSERT_NE(ring, nullptr);
        EXPECT_TRUE(ring->isVisible());
        locate->click();  // disabled: no second request
        // An empty result stands for a location that could not be found. Adding it is not enough:
        // finish() is what completes the future.
        h.located.addResult(std::nullopt);
        h.located.finish();
        ASSERT_TRUE(spinUntil([&] { return !h.screen()->locating(); }));
        EXPECT_TRUE(locate->isEnabled());
        EXPECT_FALSE(ring->isVisible());
        SnackBar* bar = nullptr;
        // Polled because the message may appear after locating() has already turned false.
        ASSERT_TRUE(spinUntil([&] {
            bar = h.window->findChild<SnackBar*>(QStringLiteral("prayer-locate-failed"));
            return bar != nullptr;
        }));
        EXPECT_EQ(bar->message(),
                  arabic ? QStringLiteral("تعذّر تحديد الموقع. اختر مدينتك من القائمة.")
                         : QStringLiteral("Could not find your location. Choose your city from the list."));
        // A failed search for the location is not an answer. The page and its future stay open, so
        // a city can still be chosen from the list.
        EXPECT_FALSE(h.route->isClosed());
        EXPECT_FALSE(h.result.isFinished());
    }
    // The desktop's own locator answers none.
    const QFuture<std::optional<PrayerPlace>> own = locatePlace();
    ASSERT_TRUE(spinUntil([&] { return own.isFinished(); }));
    EXPECT_EQ(own.result(), std::nullopt);
}

}  // namespace
}  // namespace norvex
