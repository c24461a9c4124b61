// The prayer settings screen: the alerts switch, the place, the method and its dialog, the
// volume, the Ramadan minutes, the muezzin's row, the preview, a write the store refuses, and the
// screen with the shipped (empty) adhan catalogue.

#include "features/prayer/presentation/prayer_settings_screen.h"

#include "core/router/router_providers.h"
#include "core/ui/kit/content_dialog.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/kit_slider.h"
#include "features/prayer/presentation/city_picker_results.h"
#include "features/prayer/presentation/city_picker_screen.h"
#include "features/prayer/presentation/settings/prayer_settings_list.h"
#include "features/prayer/presentation/settings/prayer_settings_rows.h"
#include "features/prayer/presentation/settings/prayer_volume_row.h"
#include "prayer_settings_harness.h"

#include <QMouseEvent>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::PrayerSettingsWorld;

// The id the tests install recordings for. The harness constructor stores the same id as a literal
// of its own, so the two must stay equal, or an installed recording would not belong to the chosen
// muezzin.
const QString kScreenFirstVoice = u"first_voice"_s;

// Puts the screen on top of the settings world. The settings are stored before the screen is
// created, so its first build already shows them, and writes refused during setup have no screen
// to report to.
struct PrayerSettingsScreenHarness : PrayerSettingsWorld {
    explicit PrayerSettingsScreenHarness(Options o,
                                         const std::function<PrayerSettings(const PrayerSettings&)>& prepare = {})
        : PrayerSettingsWorld(o) {
        set([&](const PrayerSettings& s) {
            // The muezzin is set first and `prepare` gets the result, so a test can change any
            // field, the muezzin included.
            const PrayerSettings placed = s.copyWith({.muezzin = u"first_voice"_s});
            return prepare ? prepare(placed) : placed;
        });
        // The window is the parent and owns the screen, so the base destructor's window.reset()
        // deletes it before the container it reads.
        screen = new PrayerSettingsScreen(container(), window.get());
        screen->resize(window->size());
        screen->show();
        settle();
    }
    // Clicks the button and runs the queued rebuilds and deletions, so a widget pointer taken
    // before a press may dangle after it; look the widget up again. A missing key fails the test
    // but returns from this helper alone, and the test body goes on.
    void press(const QString& key) {
        QAbstractButton* button = find(key);
        ASSERT_NE(button, nullptr) << key.toStdString();
        button->click();
        settle();
    }
    // A missing row and a row without a subtitle both give an empty string, so a wrong key shows
    // up as a text mismatch and not as a crash.
    QString subtitleOf(const QString& key) const {
        auto* row = find<PrayerListRow>(key);
        return row && row->subtitleLabel() ? row->subtitleLabel()->text() : QString();
    }
    QList<ModalRoute*> openModals() const {
        QList<ModalRoute*> open;
        // A closed route can still be a child of the window until its deletion runs, so being
        // found is not enough to count as open.
        for (ModalRoute* r : window->findChildren<ModalRoute*>())
            if (!r->isClosed()) open.append(r);
        return open;
    }
    PrayerSettingsScreen* screen = nullptr;
};

TEST(PrayerSettingsScreenTest, SwitchingAlertsOffStoresItAndOnWithoutAPlaceOpensThePicker) {
    for (const bool arabic : {false, true}) {
        // Starts switched on but with no place: the first press takes the path that turns alerts
        // off, the second the path that needs a city first.
        PrayerSettingsScreenHarness h({.arabic = arabic},
                                      [](const PrayerSettings& s) { return s.copyWith({.enabled = true}); });
        h.press(u"prayer-enabled"_s);
        EXPECT_FALSE(h.state().enabled);
        EXPECT_TRUE(h.openModals().isEmpty());
        h.press(u"prayer-enabled"_s);
        ASSERT_TRUE(testing::spinUntil([&] { return !h.window->findChildren<CityPickerRoute*>().isEmpty(); }));
        // While the picker is open the stored switch is still off: asking for alerts is not enough
        // until there is a place.
        EXPECT_FALSE(h.state().enabled);
        // Leaving the picker without a city leaves the switch off.
        h.window->findChildren<CityPickerRoute*>().at(0)->close();
        // The switch is looked up on each turn and tested for null before it is read, since a
        // rebuild may replace it while the loop spins.
        ASSERT_TRUE(testing::spinUntil(
            [&] { return h.find(u"prayer-enabled"_s) && !h.find(u"prayer-enabled"_s)->isChecked(); }));
        EXPECT_FALSE(h.state().enabled);
    }
}

TEST(PrayerSettingsScreenTest, ThePlaceRowStoresTheChosenCity) {
    for (const bool arabic : {false, true}) {
        PrayerSettingsScreenHarness h({.arabic = arabic});
        auto* row = h.find<PrayerListRow>(u"prayer-settings-place"_s);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->titleLabel()->text(), h.pick(u"Choose a city", u"اختر المدينة"));
        row->click();
        // Waits for two things in turn, the route and then its rows. The emptiness test comes
        // first so that at(0) is not reached on an empty list.
        ASSERT_TRUE(testing::spinUntil([&] {
            const auto pickers = h.window->findChildren<CityPickerRoute*>();
            return !pickers.isEmpty() && !pickers.at(0)->screen()->results()->rows().isEmpty();
        }));
        // The city list holds Cairo alone, so the first row is the city expected below.
        h.window->findChildren<CityPickerRoute*>().at(0)->screen()->results()->rows().at(0)->click();
        ASSERT_TRUE(testing::spinUntil([&] { return h.state().place == std::optional(testing::kSettingsCairo); }));
        h.settle();
        // Looked up afresh, as storing the place may have rebuilt the list and deleted `row`.
        EXPECT_EQ(h.find<PrayerListRow>(u"prayer-settings-place"_s)->titleLabel()->text(),
                  h.pick(u"Cairo", u"القاهرة"));
    }
}

TEST(PrayerSettingsScreenTest, TheMethodRowAndItsDialog) {
    for (const bool arabic : {false, true}) {
        PrayerSettingsScreenHarness h(
            {.arabic = arabic}, [](const PrayerSettings& s) { return s.copyWith({.place = testing::kSettingsCairo}); });
        const QString egyptian = calcMethodLabel(AppLocalizations::of(*h.window), CalcMethod::egyptian);
        // With no method chosen, the row names the one that follows from the place: Cairo's
        // country code EG gives the Egyptian method, shown in brackets after the words for "by
        // country".
        const QString automatic = h.pick(u"By country (", u"تلقائي حسب البلد (") + egyptian + u")"_s;
        EXPECT_EQ(h.subtitleOf(u"prayer-settings-method"_s), automatic);

        h.press(u"prayer-settings-method"_s);
        ASSERT_NE(h.find(u"prayer-method-karachi"_s), nullptr);
        h.press(u"prayer-method-karachi"_s);
        // The method is optional in the settings: a value is an explicit choice, and nullopt
        // leaves it to the country.
        EXPECT_EQ(h.state().method, std::optional(CalcMethod::karachi));
        EXPECT_EQ(h.subtitleOf(u"prayer-settings-method"_s),
                  calcMethodLabel(AppLocalizations::of(*h.window), CalcMethod::karachi));

        // The first option is the automatic method, not the method its label names.
        h.press(u"prayer-settings-method"_s);
        QList<QAbstractButton*> options;
        for (QAbstractButton* b : h.find<ContentDialog>(u"prayer-method-dialog"_s)->findChildren<QAbstractButton*>())
            if (b->objectName().startsWith(u"prayer-method-"_s)) options.append(b);
        // The automatic option is counted too, so a method added to or taken from the dialog
        // changes this number. The assertion also guards options[0] below.
        ASSERT_EQ(options.size(), 12);
        EXPECT_EQ(options[0]->text(), automatic);
        options[0]->click();
        h.settle();
        // Had the option stored the method its label names, this would hold egyptian, and the
        // choice would no longer follow the place.
        EXPECT_EQ(h.state().method, std::nullopt);
        EXPECT_EQ(h.subtitleOf(u"prayer-settings-method"_s), automatic);
    }
}

TEST(PrayerSettingsScreenTest, TheVolumeReadsInTheInterfaceDigitsWithTheArabicPercentSign) {
    for (const bool arabic : {false, true}) {
        PrayerSettingsScreenHarness h({.arabic = arabic},
                                      [](const PrayerSettings& s) { return s.copyWith({.adhanVolume = 0.7}); });
        auto* label = h.find<KitLabel>(u"prayer-volume-label"_s);
        ASSERT_NE(label, nullptr);
        // 0.7 reads as 70 in the digits of the language, while the sign is the Arabic percent sign
        // in both.
        EXPECT_EQ(label->text(), arabic ? u"٧٠٪"_s : u"70٪"_s);
        EXPECT_EQ(h.find<KitSlider>(u"prayer-volume"_s)->accessibleName(),
                  h.pick(u"Adhan volume 70٪", u"مستوى صوت الأذان ٧٠٪"));
    }
}

TEST(PrayerSettingsScreenTest, DraggingTheVolumeStoresEveryStepAndTheRuntimeReplansOnce) {
    // Starts at zero so that the drag to the right has room to raise the volume at each stored
    // step.
    PrayerSettingsScreenHarness h({}, [](const PrayerSettings& s) { return s.copyWith({.adhanVolume = 0.0}); });
    h.world.runtime().start();
    // Lets the plan made on starting run out its debounce, so that the count taken next holds
    // nothing but earlier replans.
    h.world.clock.advance(PrayerRuntime::kDebounceMs);
    const int replans = h.world.replans;
    const int builds = h.screen->list()->builds();
    auto* slider = h.find<KitSlider>(u"prayer-volume"_s);
    ASSERT_NE(slider, nullptr);
    QList<double> stored;
    QObject::connect(&h.settings(), &PrayerSettingsController::changed, slider,
                     [&] { stored.append(h.state().adhanVolume); });
    // Sends a left-button event at a fraction of the slider's width, halfway down. On release no
    // button is held any more, hence NoButton as the state.
    const auto send = [&](QEvent::Type type, double fraction) {
        const QPointF at(slider->width() * fraction, slider->height() / 2.0);
        QMouseEvent e(type, at, slider->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(slider, &e);
    };
    send(QEvent::MouseButtonPress, 0.02);
    // Moves to 0.1, 0.2 and so on up to 0.6. The bound of 0.62 keeps the last step in despite the
    // rounding that adding 0.1 builds up, and still leaves 0.7 out.
    for (double f = 0.1; f <= 0.62; f += 0.1) send(QEvent::MouseMove, f);
    send(QEvent::MouseButtonRelease, 0.6);
    h.settle();
    ASSERT_GE(stored.size(), 4);
    // Strictly rising values show that no volume was stored twice in a row and that none came late
    // and undid a newer one.
    for (qsizetype i = 1; i < stored.size(); ++i) EXPECT_GT(stored[i], stored[i - 1]);
    // Allows a tenth either way, with a little for rounding, because the slider's own geometry and
    // steps decide where 0.6 of its width lands.
    EXPECT_NEAR(h.state().adhanVolume, 0.6, 0.101);
    // The drag went on in the same slider: nothing was rebuilt under it.
    EXPECT_EQ(h.find<KitSlider>(u"prayer-volume"_s), slider);
    EXPECT_EQ(h.screen->list()->builds(), builds);
    // The clock is manual, so no time passed during the drag. One millisecond short of the
    // debounce nothing has been replanned; the next one brings a single replan for the whole drag.
    h.world.clock.advance(PrayerRuntime::kDebounceMs - 1);
    EXPECT_EQ(h.world.replans, replans);
    h.world.clock.advance(1);
    EXPECT_EQ(h.world.replans, replans + 1);
}

TEST(PrayerSettingsScreenTest, RamadanMinuteChipsShowOnlyWhileOnAndAStrayValueSelectsNone) {
    for (const bool arabic : {false, true}) {
        PrayerSettingsScreenHarness h({.arabic = arabic}, [](const PrayerSettings& s) {
            // Seven minutes is not among the offered 5, 10, 15, 20 and 30, so no chip may appear
            // checked, not even the nearest.
            return s.copyWith({.suhoorAlert = false, .iftarAlert = true, .iftarMinutes = 7});
        });
        EXPECT_EQ(h.find(u"prayer-suhoor-5"_s), nullptr);
        const int minutes[] = {5, 10, 15, 20, 30};
        for (const int n : minutes) {
            QAbstractButton* chip = h.find(u"prayer-iftar-"_s + QString::number(n));
            ASSERT_NE(chip, nullptr) << n;
            EXPECT_FALSE(chip->isChecked()) << n;
            EXPECT_EQ(chip->text(), (arabic ? NumberFormatter(true)(n) + u" د"_s : QString::number(n) + u" min"_s));
        }
        h.press(u"prayer-iftar-20"_s);
        EXPECT_EQ(h.state().iftarMinutes, 20);
        EXPECT_TRUE(h.find(u"prayer-iftar-20"_s)->isChecked());
        h.press(u"prayer-suhoor"_s);
        EXPECT_TRUE(h.state().suhoorAlert);
        EXPECT_NE(h.find(u"prayer-suhoor-10"_s), nullptr);
    }
}

TEST(PrayerSettingsScreenTest, TheMuezzinRowTurnsDownloadedWhenTheRecordingArrives) {
    for (const bool arabic : {false, true}) {
        PrayerSettingsScreenHarness h({.arabic = arabic});
        EXPECT_EQ(h.subtitleOf(u"prayer-settings-muezzin"_s),
                  h.pick(u"First Voice · Not downloaded", u"صوت أول · غير محمّل"));
        // No state is set by hand, so SettableAdhanDownloads falls back to AdhanDownloads::stateOf
        // for this id. The row has to change without a new setting or a new screen.
        h.world.install(kScreenFirstVoice);
        h.settle();
        EXPECT_EQ(h.subtitleOf(u"prayer-settings-muezzin"_s), h.pick(u"First Voice · Downloaded", u"صوت أول · محمّل"));
        h.press(u"prayer-settings-muezzin"_s);
        EXPECT_EQ(h.container().read(appRouterProvider)->location(), u"/prayer/library"_s);
    }
}

TEST(PrayerSettingsScreenTest, PreviewWithoutARecordingSaysWhereToGetIt) {
    for (const bool arabic : {false, true}) {
        PrayerSettingsScreenHarness h({.arabic = arabic});
        // Without a running runtime the button does nothing.
        h.press(u"prayer-volume-preview"_s);
        EXPECT_TRUE(h.snackMessages(u"prayer-no-recording"_s).isEmpty());
        h.world.runtime().start();
        h.press(u"prayer-volume-preview"_s);
        // Comparing the whole list also proves that the message is shown once.
        EXPECT_EQ(h.snackMessages(u"prayer-no-recording"_s),
                  QStringList{h.pick(u"The chosen muezzin's recording isn't on this device yet. Download it from "
                                     u"the adhan library first.",
                                     u"صوت المؤذن المختار غير محمّل على الجهاز. حمّله من مكتبة الأذان أولًا.")});
        EXPECT_TRUE(h.world.native->played.isEmpty());
        // With the recording it plays the short general adhan, and the button then stops it.
        h.world.install(kScreenFirstVoice);
        h.press(u"prayer-volume-preview"_s);
        ASSERT_EQ(h.world.native->played.size(), 1);
        // The preview plays short.m4a, unlike the test adhan, which plays full.m4a.
        EXPECT_EQ(h.world.native->played[0].sources,
                  QStringList{h.world.downloads->fileFor(kScreenFirstVoice, u"short.m4a"_s)});
        h.settle();
        EXPECT_EQ(h.find(u"prayer-volume-preview"_s)->toolTip(), h.pick(u"Stop the adhan", u"إيقاف الأذان"));
        // While it plays, the test button's place is taken by a stop button; the last check finds
        // the test button back.
        EXPECT_NE(h.find(u"prayer-stop-adhan"_s), nullptr);
        h.press(u"prayer-volume-preview"_s);
        EXPECT_FALSE(h.world.native->playing());
        EXPECT_NE(h.find(u"prayer-test-adhan"_s), nullptr);
    }
}

TEST(PrayerSettingsScreenTest, AWriteTheStoreRefusesIsToldAndTheNewStateStays) {
    for (const bool arabic : {false, true}) {
        PrayerSettingsScreenHarness h({.arabic = arabic, .failingSaves = true});
        h.press(u"prayer-shuruq"_s);
        // The refusal arrives through the asynchronous save, after the click has returned, so the
        // message is waited for.
        ASSERT_TRUE(testing::spinUntil([&] { return !h.snackMessages(u"prayer-setting-not-saved"_s).isEmpty(); }));
        EXPECT_EQ(h.snackMessages(u"prayer-setting-not-saved"_s),
                  QStringList{h.pick(u"The setting could not be saved.", u"تعذّر حفظ الإعداد.")});
        // The refused write is not rolled back: both the settings and the switch keep the new
        // value.
        EXPECT_TRUE(h.state().shuruqAlert);
        EXPECT_TRUE(h.find(u"prayer-shuruq"_s)->isChecked());
    }
}

TEST(PrayerSettingsScreenTest, TheTestRunsOnAfterTheScreenIsLeft) {
    PrayerSettingsScreenHarness h({}, [](const PrayerSettings& s) {
        // Maghrib gets a tone of its own so that a test adhan which wrongly used a prayer's custom
        // sound would be caught below.
        return s.copyWith({.place = testing::kSettingsCairo,
                           .custom = PrayerAdhanMap{{PrayerKind::maghrib, {.sound = AlertSound::tone}}}});
    });
    h.world.install(kScreenFirstVoice);
    h.world.runtime().start();
    h.press(u"prayer-test-adhan"_s);
    EXPECT_EQ(h.snackMessages(u"prayer-test-started"_s),
              QStringList{u"The adhan starts in 10 seconds. Lock the screen to see the adhan screen as it will "
                          u"appear at prayer time."_s});
    delete h.screen;
    // Deleting the screen also takes it out of the window's children, so the window will not
    // delete it again; the null keeps the harness from holding a dangling pointer.
    h.screen = nullptr;
    // The pending test has to outlive the screen that started it: the adhan comes from the
    // runtime's clock with the screen already gone.
    h.world.clock.advance(kAdhanTestDelayMs);
    // The general adhan, though maghrib has a tone of its own.
    ASSERT_EQ(h.world.native->played.size(), 1);
    EXPECT_EQ(h.world.native->played[0].sources,
              QStringList{h.world.downloads->fileFor(kScreenFirstVoice, u"full.m4a"_s)});
    EXPECT_TRUE(h.container().read(appRouterProvider)->location().startsWith(u"/prayer/adhan?p="_s));
}

TEST(PrayerSettingsScreenTest, WithTheEmptyCatalogueTheMuezzinRowSaysSoAndTheDuaIsNotOffered) {
    for (const bool arabic : {false, true}) {
        PrayerSettingsScreenHarness h({.arabic = arabic, .emptyCatalogue = true});
        // The harness still stores first_voice here, an id the empty catalogue does not hold, so
        // the row must cope with a chosen muezzin it cannot find.
        EXPECT_EQ(h.subtitleOf(u"prayer-settings-muezzin"_s), h.pick(u"No recordings available", u"لا تسجيلات متاحة"));
        EXPECT_EQ(h.find(u"prayer-dua"_s), nullptr);
        h.press(u"prayer-settings-muezzin"_s);
        EXPECT_EQ(h.container().read(appRouterProvider)->location(), u"/prayer/library"_s);
    }
}

TEST(PrayerSettingsScreenTest, TheDuaSwitchFetchesItsRecording) {
    for (const bool arabic : {false, true}) {
        PrayerSettingsScreenHarness h({.arabic = arabic});
        auto* dua = h.find(u"prayer-dua"_s);
        ASSERT_NE(dua, nullptr);
        dua->click();
        h.settle();
        EXPECT_TRUE(h.state().duaAfter);
        // The fake records the request and downloads nothing. One entry means that one switch asks
        // for the recording once, with a label in the interface language.
        EXPECT_EQ(
            h.downloads->started,
            (QList<std::pair<QString, QString>>{{u"extras"_s, h.pick(u"Dua after the adhan", u"الدعاء بعد الأذان")}}));
    }
}

TEST(PrayerSettingsScreenTest, EveryRowOfTheListIsThereInOrder) {
    PrayerSettingsScreenHarness h({});
    const QStringList keys{u"prayer-enabled"_s,
                           u"prayer-settings-place"_s,
                           u"prayer-settings-method"_s,
                           u"prayer-asr"_s,
                           u"prayer-hijri"_s,
                           u"prayer-settings-muezzin"_s,
                           u"prayer-length-full"_s,
                           u"prayer-length-short"_s,
                           u"prayer-volume"_s,
                           u"prayer-dua"_s,
                           u"prayer-test-adhan"_s,
                           u"prayer-adhan-row-fajr"_s,
                           u"prayer-adhan-row-dhuhr"_s,
                           u"prayer-adhan-row-asr"_s,
                           u"prayer-adhan-row-maghrib"_s,
                           u"prayer-adhan-row-isha"_s,
                           u"prayer-shuruq"_s,
                           u"prayer-duha"_s,
                           u"prayer-suhoor"_s,
                           u"prayer-iftar"_s,
                           u"prayer-desktop-slot"_s};
    // Starts below zero so that a first row at the very top passes.
    int previous = -1;
    for (const QString& key : keys) {
        // Looked up as a plain QWidget because the keys name widgets of several types, the volume
        // slider among them. Rows scrolled out of view still count as visible to the window.
        auto* w = h.find<QWidget>(key);
        ASSERT_NE(w, nullptr) << key.toStdString();
        const int y = w->mapTo(h.screen->list(), QPoint()).y();
        // Equal heights are allowed, so choices that sit side by side on one line pass.
        EXPECT_GE(y, previous) << key.toStdString();
        previous = y;
    }
    // The key ends in a hyphen and then -2, hence the double hyphen, while the tooltip shows a
    // true minus sign.
    EXPECT_EQ(h.find<QAbstractButton>(u"prayer-hijri--2"_s)->toolTip(), u"−2 days"_s);
    EXPECT_EQ(h.find<QAbstractButton>(u"prayer-hijri-0"_s)->text(), u"0"_s);
}

}  // namespace
}  // namespace norvex
