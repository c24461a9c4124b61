/*
 * Drives the adhkar screen and its settings screen as real widgets over documents and preferences
 * made for each test. Harness supplies a provider container whose assets, haptics and reminder
 * scheduler are replaced, and pins the clock; open() then resolves a location through the route
 * table and waits for the chosen list to load. After a tap or click the tests spin the event loop
 * until the expected state or call appears. Checks read both the widgets and the providers behind
 * them, which shows that the two agree.
 */
#include "features/adhkar/presentation/adhkar_screen.h"

#include "core/platform/haptics.h"
#include "core/router/location.h"
#include "core/router/route_table.h"
#include "core/settings/settings_controller.h"
#include "core/settings/settings_test_support.h"
#include "core/theme/theme_registry.h"
#include "core/ui/kit/expandable_card.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_switch.h"
#include "core/ui/kit/kit_tab_bar.h"
#include "core/ui/kit/kit_test_support.h"
#include "core/ui/kit/progress_indicators.h"
#include "features/adhkar/data/adhkar_data.h"
#include "features/adhkar/data/adhkar_progress.h"
#include "features/adhkar/data/adhkar_settings_controller.h"
#include "features/adhkar/presentation/adhkar_card.h"
#include "features/adhkar/presentation/adhkar_list.h"
#include "features/adhkar/presentation/adhkar_settings_screen.h"
#include "features/khatma/services/reminder_scheduler.h"
#include "l10n/app_localizations.h"
#include "l10n/shared_formats.h"
#include "support/await_future.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace norvex::adhkar {
namespace {

using namespace Qt::Literals::StringLiterals;
using norvex::testing::awaitFuture;
using norvex::testing::spinUntil;

struct RecordingHaptics : Haptics {
    mutable QStringList calls;
    void selectionClick() const override { calls.append(u"selection"_s); }
    void mediumImpact() const override { calls.append(u"medium"_s); }
};

// Placeholder documents: morning has items 1 (three times) and 2 (once, without virtue or
// source); the evening document is whatever the test writes.
const QByteArray kDocument = R"([
    {"order": 1, "content": "text one", "count": 3, "count_description": "thrice", "fadl": "virtue one",
     "source": "source one", "type": 0},
    {"order": 2, "content": "text two", "count": 1, "count_description": "once", "type": 1}
])";

// Builds everything a screen needs from a temporary folder. One instance serves one language and
// one document; several screens may be opened on it in turn, sharing its preferences and recorded
// calls.
class Harness {
public:
    explicit Harness(bool arabic, const QByteArray& document = kDocument) {
        QDir(dir.path()).mkpath(u"assets/adhkar"_s);
        for (const char* name : {"ar.json", "en.json"}) {
            QFile file(dir.filePath(u"assets/adhkar/"_s + QLatin1String(name)));
            file.open(QIODevice::WriteOnly);
            file.write(document);
        }
        // The clock is a static shared by the whole process; the old one is kept here for the
        // destructor to put back.
        saved = AdhkarProgressController::now;
        AdhkarProgressController::now = [] { return QDateTime(QDate(2025, 3, 7), QTime(9, 0), Qt::LocalTime); };
        (void)prefs->setString(u"settings.language"_s, arabic ? u"ar"_s : u"en"_s);
        // The overrides hold shared pointers to the same objects as the members, so a test can
        // change scheduler or read haptics after the container is built.
        container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            overrideValue(sharedPreferencesProvider, prefs),
            overrideValue(themeRegistryProvider, norvex::testing::standardRegistry()),
            overrideValue(adhkarAssetsProvider, std::make_shared<const AssetBundle>(dir.path())),
            overrideValue(hapticsProvider, std::static_pointer_cast<Haptics>(haptics)),
            overrideValue(reminderSchedulerProvider, std::static_pointer_cast<ReminderScheduler>(scheduler))});
        window = test::kitWindow({.arabic = arabic, .size = {760, 900}});
        window->show();
    }
    ~Harness() {
        // The window goes first, while the container its screens refer to still lives. Events it
        // leaves queued then run under the pinned clock, before the old one returns.
        window.reset();
        QCoreApplication::processEvents();
        AdhkarProgressController::now = saved;
    }

    // Expects a location that the route table matches, since the result is used unchecked. The
    // window is passed as the screen's parent, so a screen left over after a failed ASSERT goes
    // with the window; otherwise the caller deletes it.
    AdhkarScreen* open(const QString& location) {
        const std::optional<QList<RouteMatch>> matches = matchRoute(Location::parse(location));
        auto* screen = new AdhkarScreen(AdhkarScreenArgs::of(matches->last()), *container, window.get());
        screen->resize(window->size());
        screen->show();
        // A failed load also ends loading, so this wait serves the broken document too.
        EXPECT_TRUE(spinUntil([screen] {
            const AdhkarList* list = screen->list(screen->selectedTab());
            return list && !list->loading();
        }));
        return screen;
    }

    QTemporaryDir dir;
    std::shared_ptr<PreferenceStore> prefs = std::make_shared<PreferenceStore>();
    std::shared_ptr<RecordingHaptics> haptics = std::make_shared<RecordingHaptics>();
    std::shared_ptr<NoReminders> scheduler = std::make_shared<NoReminders>();
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<QWidget> window;
    std::function<QDateTime()> saved;
};

QAccessibleInterface* accessibleOf(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget);
}

TEST(AdhkarScreen, OpensOnTheTabTheRouteNames) {
    const QList<std::pair<QString, AdhkarTime>> cases{
        {u"/adhkar?tab=evening"_s, AdhkarTime::evening},
        {u"/adhkar"_s, AdhkarTime::morning},
        {u"/adhkar?tab=morning"_s, AdhkarTime::morning},
        {u"/adhkar?tab=night"_s, AdhkarTime::morning},
    };
    for (const bool arabic : {false, true}) {
        Harness h(arabic);
        for (const auto& [location, tab] : cases) {
            AdhkarScreen* screen = h.open(location);
            EXPECT_EQ(screen->selectedTab(), tab) << location.toStdString();
            EXPECT_EQ(screen->tabs()->selected(), int(tab)) << location.toStdString();
            EXPECT_EQ(screen->tabs()->labels(),
                      arabic ? QStringList({u"الصباح"_s, u"المساء"_s}) : QStringList({u"Morning"_s, u"Evening"_s}));
            delete screen;
        }
    }
}

TEST(AdhkarScreen, CountsTapsUntilCompleteWithTheirHaptics) {
    for (const bool arabic : {false, true}) {
        Harness h(arabic);
        AdhkarScreen* screen = h.open(u"/adhkar"_s);
        AdhkarList* list = screen->list(AdhkarTime::morning);
        ASSERT_EQ(list->cards().size(), 2);
        AdhkarCard* card = list->card(1);
        EXPECT_EQ(list->progressLine()->text(), arabic ? u"أتممت ٠ من ٢"_s : u"0 of 2 done"_s);
        // Item 1 asks for 3: taps one and two give the selection click and the third, which
        // completes it, the medium impact. Waiting for each call keeps a tap from being sent
        // before the last one has been handled.
        for (int i = 0; i < 3; ++i) {
            QTest::mouseClick(card->tapArea(), Qt::LeftButton);
            ASSERT_TRUE(spinUntil([&] { return h.haptics->calls.size() == i + 1; }));
        }
        EXPECT_EQ(h.haptics->calls, QStringList({u"selection"_s, u"selection"_s, u"medium"_s}));
        EXPECT_TRUE(card->complete());
        EXPECT_TRUE(card->pill()->complete());
        EXPECT_EQ(card->pill()->text(), arabic ? u"٣ / ٣"_s : u"3 / 3"_s);
        // Complete: neither the button nor its accessible form can be pressed.
        EXPECT_FALSE(card->tapArea()->isEnabled());
        EXPECT_TRUE(accessibleOf(card->tapArea())->state().disabled);
        EXPECT_EQ(accessibleOf(card->tapArea())->text(QAccessible::Name),
                  arabic ? u"text one. thrice. ٣ / ٣"_s : u"text one. thrice. 3 / 3"_s);
        QTest::mouseClick(card->tapArea(), Qt::LeftButton);
        // Nothing happening cannot be waited for, so the loop runs a little to let a wrong fourth
        // call arrive.
        norvex::testing::spinFor(20);
        EXPECT_EQ(h.haptics->calls.size(), 3);
        EXPECT_EQ(h.container->read(adhkarProgressProvider).countOf(AdhkarTime::morning, 1), 3);
        EXPECT_EQ(list->progressLine()->text(), arabic ? u"أتممت ١ من ٢"_s : u"1 of 2 done"_s);
        // One of the two items is complete, hence 1 / 2 = 0.5; the bar measures finished items,
        // not the three taps.
        EXPECT_DOUBLE_EQ(list->progressBar()->value(), 0.5);
        // Only an item with a virtue or a source has the section.
        ASSERT_NE(card->details(), nullptr);
        EXPECT_EQ(card->details()->header()->objectName(), u"adhkar-details-1"_s);
        EXPECT_EQ(list->card(2)->details(), nullptr);
        delete screen;
    }
}

TEST(AdhkarScreen, ResetClearsOnlyTheVisibleTab) {
    Harness h(false);
    (void)h.prefs->setString(kAdhkarProgressKey, uR"({"date":"2025-03-07","morning":{"2":1},"evening":{"1":2}})"_s);
    // The stored date is the day the harness pins, and the evening entry puts item 1 at 2 of its
    // 3.
    AdhkarScreen* screen = h.open(u"/adhkar?tab=evening"_s);
    EXPECT_EQ(screen->list(AdhkarTime::evening)->card(1)->said(), 2);
    screen->resetButton()->click();
    ASSERT_TRUE(spinUntil([&] { return screen->list(AdhkarTime::evening)->card(1)->said() == 0; }));
    // Morning item 2 was stored as 1; its survival shows that the reset is bound to the selected
    // tab.
    EXPECT_EQ(h.container->read(adhkarProgressProvider).countOf(AdhkarTime::morning, 2), 1);
    delete screen;
}

TEST(AdhkarScreen, EmptyAndFailedListsSayWhatTheyHold) {
    for (const bool arabic : {false, true}) {
        Harness empty(arabic, "[]");
        AdhkarScreen* screen = empty.open(u"/adhkar"_s);
        AdhkarList* list = screen->list(AdhkarTime::morning);
        EXPECT_TRUE(list->cards().isEmpty());
        EXPECT_EQ(list->progressLine()->text(), arabic ? u"أتممت ٠ من ٠"_s : u"0 of 0 done"_s);
        // With no items the share would be 0 / 0; the bar has to show 0 and not NaN.
        EXPECT_DOUBLE_EQ(list->progressBar()->value(), 0.0);
        delete screen;

        // Both harnesses live until the end of the turn. This one saves the clock already pinned
        // by empty, and destruction in reverse order puts that back first and the original last.
        Harness broken(arabic, R"([{"order": "one"}])");
        screen = broken.open(u"/adhkar"_s);
        list = screen->list(AdhkarTime::morning);
        ASSERT_TRUE(list->failure());
        // The failure names the field that could not be read, here order given as text, and the
        // label shows that message unaltered.
        EXPECT_TRUE(list->failure()->contains(u"order"_s));
        auto* shown = list->findChild<QLabel*>(u"adhkar-failure"_s);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->text(), *list->failure());
        delete screen;
    }
}

TEST(AdhkarScreen, AnOpenedLongVirtueWrapsWithinTheCard) {
    QByteArray document = R"([{"order": 1, "content": "text one", "fadl": ")";
    for (int i = 0; i < 80; ++i) document += "virtue one ";
    document += R"(", "source": "source one"}])";
    for (const bool arabic : {false, true}) {
        Harness h(arabic, document);
        // Has to come before open(), which takes the screen's size from the window.
        h.window->resize(420, 820);
        AdhkarScreen* screen = h.open(u"/adhkar"_s);
        AdhkarCard* card = screen->list(AdhkarTime::morning)->card(1);
        ASSERT_NE(card->details(), nullptr);
        QTest::mouseClick(card->details()->header(), Qt::LeftButton);
        ASSERT_TRUE(card->details()->isExpanded());
        // Leaves time for the opened section to be laid out before widths are read.
        norvex::testing::spinFor(50);
        auto* scroll = screen->findChild<QScrollArea*>(u"adhkar-scroll-morning"_s);
        ASSERT_NE(scroll, nullptr);
        // A label that does not wrap would push the content past the viewport; checked in both
        // directions of writing.
        EXPECT_LE(scroll->widget()->width(), scroll->viewport()->width());
        EXPECT_LE(card->geometry().right(), scroll->viewport()->width());
        delete screen;
    }
}

// Adds the settings screen to the same environment; settings() reads the controller's current
// state, so it can be polled while the loop spins.
class SettingsHarness : public Harness {
public:
    explicit SettingsHarness(bool arabic) : Harness(arabic) {}
    AdhkarSettingsScreen* openSettings() {
        auto* screen = new AdhkarSettingsScreen(*container, window.get());
        screen->resize(window->size());
        screen->show();
        QCoreApplication::processEvents();
        return screen;
    }
    const AdhkarSettings& settings() { return container->read(adhkarSettingsProvider).state(); }
};

TEST(AdhkarSettingsScreen, SwitchesAReminderOnOnlyWithPermission) {
    for (const bool arabic : {false, true}) {
        SettingsHarness h(arabic);
        AdhkarSettingsScreen* screen = h.openSettings();
        AdhkarReminderCard* morning = screen->card(AdhkarTime::morning);
        ASSERT_NE(morning, nullptr);
        EXPECT_EQ(morning->toggle()->objectName(), u"adhkar-morning"_s);
        // The time row is not shown while the reminder is off.
        EXPECT_FALSE(morning->timeRow()->isVisible());

        // Permission is refused first: the switch has to fall back to off and the setting has to
        // stay off.
        h.scheduler->granted = false;
        QTest::mouseClick(morning->toggle(), Qt::LeftButton);
        norvex::testing::spinFor(30);
        EXPECT_FALSE(h.settings().morningOn);
        EXPECT_FALSE(morning->toggle()->isChecked());
        EXPECT_FALSE(morning->timeRow()->isVisible());

        h.scheduler->granted = true;
        QTest::mouseClick(morning->toggle(), Qt::LeftButton);
        ASSERT_TRUE(spinUntil([&] { return h.settings().morningOn; }));
        EXPECT_TRUE(morning->toggle()->isChecked());
        EXPECT_TRUE(morning->timeRow()->isVisible());
        EXPECT_EQ(morning->timeRow()->objectName(), u"adhkar-morning-time"_s);
        // The default of 360 minutes is 6 times 60, shown as 6:00 in the language's own digits and
        // half-day word.
        EXPECT_EQ(morning->timeRow()->text(), arabic ? u"الوقت: ٦:٠٠ ص"_s : u"Time: 6:00 AM"_s);
        EXPECT_FALSE(h.settings().eveningOn);

        QTest::mouseClick(morning->toggle(), Qt::LeftButton);
        ASSERT_TRUE(spinUntil([&] { return !h.settings().morningOn; }));
        EXPECT_FALSE(morning->timeRow()->isVisible());
        delete screen;
    }
}

TEST(AdhkarSettingsScreen, WritesReminderTimesOnTheLocalesClock) {
    struct Case {
        bool arabic;
        QLocale locale;
        QTime time;
        QString expected;
    };
    // Two choices are independent: the app language decides the digits and the AM or PM word, the
    // QLocale decides between a 12 and a 24 hour clock and whether the hour is padded. Arabic text
    // with a German locale gives 17:30 in Arabic digits without a half-day word, and the United
    // Kingdom pads 6:05 to 06:05.
    const QList<Case> cases{
        {false, QLocale(QLocale::English, QLocale::UnitedStates), QTime(17, 5), u"5:05 PM"_s},
        {true, QLocale(QLocale::Arabic, QLocale::SaudiArabia), QTime(6, 0), u"٦:٠٠ ص"_s},
        {false, QLocale(QLocale::English, QLocale::UnitedKingdom), QTime(6, 5), u"06:05"_s},
        {true, QLocale(QLocale::German), QTime(17, 30), u"١٧:٣٠"_s},
    };
    for (const Case& c : cases) {
        const AppLocalizations& l10n = lookupAppLocalizations(c.arabic ? AppLocale::ar : AppLocale::en);
        EXPECT_EQ(reminderTimeText(l10n, c.time, c.locale), c.expected) << c.locale.name().toStdString();
    }
}

}  // namespace
}  // namespace norvex::adhkar
