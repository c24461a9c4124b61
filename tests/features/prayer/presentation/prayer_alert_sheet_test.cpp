// The prayer alert sheet and the prayer rows that open it: the own choice of a prayer, its
// sound, muezzin and length, the reminder and the time adjustment, "Apply to all prayers" and
// the ten-second trial.

#include "features/prayer/presentation/prayer_alert_sheet.h"

#include "core/router/router_providers.h"
#include "core/ui/kit/bottom_sheet.h"
#include "core/ui/kit/kit_label.h"
#include "features/prayer/data/alert_sound_choice.h"
#include "features/prayer/presentation/prayer_alert_sheet_choices.h"
#include "features/prayer/presentation/prayer_alert_sheet_row.h"
#include "prayer_settings_harness.h"

#include <QAccessible>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::PrayerSettingsWorld;

// Keys of the test voices, not shown names: the second appears to the user as "Second Voice" or
// "صوت ثان".
const QString kSheetFirstVoice = u"first_voice"_s;
const QString kSheetSecondVoice = u"second_voice"_s;

// Adds the sheet of one prayer to the shared settings world: opening it, pressing its buttons by
// object name and preparing the prayer's own choice. The general muezzin starts as the first
// voice, so a sheet that shows the second one got it from the own choice.
struct PrayerAlertSheetHarness : PrayerSettingsWorld {
    explicit PrayerAlertSheetHarness(Options o, PrayerKind kind = PrayerKind::asr)
        : PrayerSettingsWorld(o), kind(kind) {
        set([](const PrayerSettings& s) { return s.copyWith({.muezzin = u"first_voice"_s}); });
    }
    // Keeps the future that ends when the sheet closes, and gives null if no sheet came up. A test
    // that needs settings or download states in place from the start sets them before this call.
    PrayerAlertSheet* open() {
        closed = openPrayerAlertSheet(window.get(), container(), kind);
        settle();
        return sheet();
    }
    // Only a sheet that is visible within the window counts; one that is hidden but not yet
    // deleted can still be among the children.
    PrayerAlertSheet* sheet() const {
        for (PrayerAlertSheet* s : window->findChildren<PrayerAlertSheet*>())
            if (s->isVisibleTo(window.get())) return s;
        return nullptr;
    }
    // Settles after the click, so that the written setting and the rebuilt controls can be read at
    // once. Widgets found before a press may be gone after it, so tests look them up again.
    void press(const QString& key) {
        QAbstractButton* button = find(key);
        // A failed assertion here leaves only this helper; the test itself goes on, with the
        // failure recorded.
        ASSERT_NE(button, nullptr) << key.toStdString();
        button->click();
        settle();
    }
    // Writes the prayer's own choice straight into the settings, without the sheet. An empty value
    // takes the choice away, which means following the general settings.
    void setOwn(std::optional<PrayerAdhan> own) {
        set([&](const PrayerSettings& s) {
            PrayerAdhanMap custom = s.custom;
            // Removing first covers the empty case; the choices of the other prayers are left as
            // they are.
            custom.remove(kind);
            if (own) custom.insert(kind, *own);
            return s.copyWith({.custom = custom});
        });
    }
    PrayerKind kind;
    // Finished once the sheet has closed, whichever way it was closed.
    QFuture<void> closed;
};

TEST(PrayerAlertSheetTest, CustomGivesTheAdhanAloneAndFollowingTheGeneralSettingsRemovesIt) {
    for (const bool arabic : {false, true}) {
        PrayerAlertSheetHarness h({.arabic = arabic});
        h.open();
        ASSERT_NE(h.sheet(), nullptr);
        // While the prayer follows the general settings, the sound choices are not there at all,
        // rather than shown disabled.
        EXPECT_EQ(h.find(u"prayer-sound-choice-adhan"_s), nullptr);
        h.press(u"prayer-mode-custom"_s);
        // The whole map is compared: just this prayer has an entry, and its muezzin, length and
        // volume are left unset, so these still come from the general settings.
        EXPECT_EQ(h.state().custom, (PrayerAdhanMap{{PrayerKind::asr, PrayerAdhan{.sound = AlertSound::adhan}}}));
        auto* adhan = h.find<SoundChoice>(u"prayer-sound-choice-adhan"_s);
        ASSERT_NE(adhan, nullptr);
        EXPECT_TRUE(adhan->selected());
        // Pressing "Custom" again keeps the choice as it is.
        h.press(u"prayer-sound-choice-tone"_s);
        h.press(u"prayer-mode-custom"_s);
        // Had the second press written a fresh choice, the sound would be back at the adhan.
        EXPECT_EQ(h.state().custom.value(PrayerKind::asr).sound, AlertSound::tone);
        h.press(u"prayer-mode-general"_s);
        // Going back to the general settings deletes the entry instead of storing a copy of the
        // general values, so later changes to those reach this prayer again.
        EXPECT_TRUE(h.state().custom.isEmpty());
        EXPECT_NE(h.find(u"prayer-muezzin"_s), nullptr);
    }
}

TEST(PrayerAlertSheetTest, WhatTheOwnSoundShows) {
    // What should be on the sheet for one own sound. The muezzin and the length go together, since
    // both concern a recording only the adhan plays.
    struct Case {
        AlertSound sound;
        bool muezzinAndLength;
        bool trial;
    };
    for (const bool arabic : {false, true}) {
        for (const Case& c : {Case{AlertSound::tone, false, false}, Case{AlertSound::silent, false, false},
                              Case{AlertSound::adhan, true, true}}) {
            PrayerAlertSheetHarness h({.arabic = arabic});
            h.setOwn(PrayerAdhan{.sound = c.sound});
            h.open();
            const std::string what = toName(c.sound).toStdString();
            // Asked for as a plain widget because the strip of muezzins is a container; without a
            // type, find looks for a button.
            EXPECT_EQ(h.find<QWidget>(u"prayer-own-muezzin"_s) != nullptr, c.muezzinAndLength) << what;
            EXPECT_EQ(h.find(u"prayer-own-length-general"_s) != nullptr, c.muezzinAndLength) << what;
            EXPECT_EQ(h.find(u"prayer-own-try"_s) != nullptr, c.trial) << what;
            // An own choice hides the general muezzin's tile.
            EXPECT_EQ(h.find(u"prayer-muezzin"_s), nullptr) << what;
            for (const AlertSound other : {AlertSound::silent, AlertSound::tone, AlertSound::adhan}) {
                auto* choice = h.find<SoundChoice>(u"prayer-sound-choice-"_s + toName(other));
                ASSERT_NE(choice, nullptr);
                // Checks all three choices, so that exactly one is selected and it is the stored
                // one.
                EXPECT_EQ(choice->selected(), other == c.sound) << what;
            }
        }
    }
}

TEST(PrayerAlertSheetTest, TheOffsetStopsAtHalfAnHourEachWayAndShowsItsSign) {
    // An offset, how it reads in each language and which of the two buttons can still move it.
    struct Case {
        int offset;
        const char16_t* english;
        const char16_t* arabic;
        bool lessEnabled;
        bool moreEnabled;
    };
    // Both ends, a value one step inside and zero. The minus is the true minus sign, not a hyphen,
    // and zero carries no sign.
    const Case cases[] = {{-30, u"−30 min", u"−٣٠ د", false, true},
                          {-29, u"−29 min", u"−٢٩ د", true, true},
                          {0, u"0 min", u"٠ د", true, true},
                          {30, u"+30 min", u"+٣٠ د", true, false}};
    for (const bool arabic : {false, true}) {
        for (const Case& c : cases) {
            PrayerAlertSheetHarness h({.arabic = arabic});
            h.set([&](const PrayerSettings& s) {
                return s.copyWith({.offsets = PrayerMinutes{{PrayerKind::asr, c.offset}}});
            });
            h.open();
            auto* value = h.find<KitLabel>(u"prayer-offset-value"_s);
            ASSERT_NE(value, nullptr);
            EXPECT_EQ(value->text(), h.pick(c.english, c.arabic)) << c.offset;
            EXPECT_EQ(h.find(u"prayer-offset-less"_s)->isEnabled(), c.lessEnabled) << c.offset;
            EXPECT_EQ(h.find(u"prayer-offset-more"_s)->isEnabled(), c.moreEnabled) << c.offset;
            // Presses the button that is enabled, preferring the later one: −30 goes to −29, 0 to
            // 1, and 30, where later is off, back to 29.
            h.press(c.moreEnabled ? u"prayer-offset-more"_s : u"prayer-offset-less"_s);
            EXPECT_EQ(h.state().offsetFor(PrayerKind::asr), c.offset + (c.moreEnabled ? 1 : -1)) << c.offset;
        }
    }
}

TEST(PrayerAlertSheetTest, ApplyingAGeneralPrayerToAllRemovesTheOwnChoicesAndCopiesItsReminder) {
    for (const bool arabic : {false, true}) {
        PrayerAlertSheetHarness h({.arabic = arabic});
        h.set([](const PrayerSettings& s) {
            PrayerAdhanMap custom;
            // Every prayer but the sheet's own gets a tone, so there are four own choices for the
            // button to remove, while asr itself follows the general settings.
            for (const PrayerKind k : kFivePrayers) custom.insert(k, PrayerAdhan{.sound = AlertSound::tone});
            custom.remove(PrayerKind::asr);
            return s.copyWith({.offsets = PrayerMinutes{{PrayerKind::fajr, 4}},
                               .custom = custom,
                               .reminders = PrayerMinutes{{PrayerKind::asr, 15}, {PrayerKind::isha, 5}}});
        });
        h.open();
        h.press(u"prayer-apply-all"_s);
        EXPECT_TRUE(h.state().custom.isEmpty());
        // The fallback −1 tells a missing reminder from one stored as 0. Isha's 5 has to give way
        // to asr's 15, and the prayers without a reminder gain one.
        for (const PrayerKind k : kFivePrayers) EXPECT_EQ(h.state().reminders.value(k, -1), 15);
        EXPECT_EQ(h.state().offsetFor(PrayerKind::fajr), 4);  // offsets stay each prayer's own
        // The list is compared as a whole, so a message shown twice would fail too.
        EXPECT_EQ(h.snackMessages(u"prayer-applied-to-all"_s),
                  QStringList{h.pick(u"Applied to all prayers", u"طُبّق على كل الصلوات")});
    }
}

TEST(PrayerAlertSheetTest, TheOwnMuezzinsRecordingShowsItsStateAndADownloadButtonUnlessItIsComing) {
    // A download state, the line it gives and whether the sheet offers the button.
    struct Case {
        AdhanState state;
        const char16_t* english;
        const char16_t* arabic;
        bool button;
    };
    // A progress of 0.424 reads as 42, without decimals. A failed download offers the button
    // again, so that it can be retried; a running one does not, so that it is not started twice.
    const Case cases[] = {
        {{.phase = AdhanPhase::downloading, .progress = 0.424},
         u"Second Voice · Downloading… 42٪",
         u"صوت ثان · جاري التحميل… ٤٢٪",
         false},
        {{.phase = AdhanPhase::idle}, u"Second Voice · Not downloaded", u"صوت ثان · غير محمّل", true},
        {{.phase = AdhanPhase::failed}, u"Second Voice · Download failed", u"صوت ثان · تعذّر التحميل", true},
    };
    for (const bool arabic : {false, true}) {
        for (const Case& c : cases) {
            PrayerAlertSheetHarness h({.arabic = arabic});
            h.setOwn(PrayerAdhan{.sound = AlertSound::adhan, .muezzin = kSheetSecondVoice});
            // Set before the sheet opens, so it is the first state the sheet reads.
            h.downloads->setState(kSheetSecondVoice, c.state);
            h.open();
            auto* line = h.find<KitLabel>(u"prayer-own-state"_s);
            ASSERT_NE(line, nullptr);
            EXPECT_EQ(line->text(), h.pick(c.english, c.arabic));
            EXPECT_EQ(h.find(u"prayer-own-download"_s) != nullptr, c.button) << line->text().toStdString();
            // While the download runs there is nothing to press, so the rest of this round is left
            // out.
            if (!c.button) continue;
            h.press(u"prayer-own-download"_s);
            // One press starts one download, under the muezzin's key and with the name in the
            // interface language.
            EXPECT_EQ(h.downloads->started,
                      (QList<std::pair<QString, QString>>{{kSheetSecondVoice, h.pick(u"Second Voice", u"صوت ثان")}}));
        }
    }
    // Installed: no line, no button.
    PrayerAlertSheetHarness h({});
    h.setOwn(PrayerAdhan{.sound = AlertSound::adhan, .muezzin = kSheetSecondVoice});
    // An installed recording needs neither news nor action, so both parts are absent.
    h.downloads->setState(kSheetSecondVoice, {.phase = AdhanPhase::installed});
    h.open();
    EXPECT_EQ(h.find<KitLabel>(u"prayer-own-state"_s), nullptr);
    EXPECT_EQ(h.find(u"prayer-own-download"_s), nullptr);
}

TEST(PrayerAlertSheetTest, TheMuezzinAndLengthChoicesWriteTheOwnChoice) {
    PrayerAlertSheetHarness h({});
    // Starts with a length but no muezzin, so that the steps below show each choice changing its
    // own field alone. The stored choice goes from full, to the second voice with full, to the
    // second voice with short, to short, and at last to the adhan with nothing else.
    h.setOwn(PrayerAdhan{.sound = AlertSound::adhan, .length = AdhanLength::full});
    h.open();
    auto* general = h.find<MuezzinChoice>(u"prayer-own-muezzin-general"_s);
    ASSERT_NE(general, nullptr);
    EXPECT_TRUE(general->selected());
    h.press(u"prayer-own-muezzin-second_voice"_s);
    EXPECT_EQ(h.state().custom.value(PrayerKind::asr).muezzin, std::optional(kSheetSecondVoice));
    // Looked up anew after the press instead of reusing a pointer from before it.
    EXPECT_TRUE(h.find<MuezzinChoice>(u"prayer-own-muezzin-second_voice"_s)->selected());
    h.press(u"prayer-own-length-short"_s);
    h.press(u"prayer-own-muezzin-general"_s);
    // The general muezzin empties that field only; the short length chosen just before has to
    // survive.
    EXPECT_EQ(h.state().custom.value(PrayerKind::asr),
              (PrayerAdhan{.sound = AlertSound::adhan, .length = AdhanLength::short_}));
    h.press(u"prayer-own-length-general"_s);
    // Equal to a choice that names only the sound: "general" is stored as no length at all, not as
    // the length the general settings have now.
    EXPECT_EQ(h.state().custom.value(PrayerKind::asr), PrayerAdhan{.sound = AlertSound::adhan});
}

TEST(PrayerAlertSheetTest, ReminderChipsReadTheInterfaceDigits) {
    for (const bool arabic : {false, true}) {
        PrayerAlertSheetHarness h({.arabic = arabic});
        h.set([](const PrayerSettings& s) { return s.copyWith({.reminders = PrayerMinutes{{PrayerKind::asr, 10}}}); });
        h.open();
        const QStringList english{u"None"_s, u"5 min"_s, u"10 min"_s, u"15 min"_s, u"30 min"_s};
        const QStringList arabicLabels{u"بدون"_s, u"٥ د"_s, u"١٠ د"_s, u"١٥ د"_s, u"٣٠ د"_s};
        // In the same order as the two label lists, because one index reads all three.
        const int minutes[] = {0, 5, 10, 15, 30};
        for (int i = 0; i < 5; ++i) {
            // The object name keeps Western digits in both languages; only the label changes its
            // digits.
            QAbstractButton* chip = h.find(u"prayer-reminder-"_s + QString::number(minutes[i]));
            ASSERT_NE(chip, nullptr);
            EXPECT_EQ(chip->text(), (arabic ? arabicLabels : english).at(i));
            // Just the stored ten minutes is checked, which also shows that the chips exclude each
            // other.
            EXPECT_EQ(chip->isChecked(), minutes[i] == 10);
        }
        h.press(u"prayer-reminder-30"_s);
        EXPECT_EQ(h.state().reminders.value(PrayerKind::asr), 30);
    }
}

TEST(PrayerAlertSheetTest, TryClosesTheSheetAndPlaysAfterTenSecondsEvenWhenTheWindowIsGone) {
    // The second round destroys the window during the wait, to show that the trial does not hang
    // on the sheet or the window that started it.
    for (const bool keepWindow : {true, false}) {
        PrayerAlertSheetHarness h({.arabic = true});
        // The general muezzin's recording has to be on the device, since the prayer has no own
        // choice here and the trial plays what it would really sound.
        h.world.install(kSheetFirstVoice);
        h.world.runtime().start();
        h.open();
        h.press(u"prayer-own-try"_s);
        // The sheet closes through the event loop, so the future is awaited before the message is
        // read.
        ASSERT_TRUE(testing::spinUntil([&] { return h.closed.isFinished(); }));
        EXPECT_EQ(h.snackMessages(u"prayer-test-started"_s),
                  QStringList{u"يبدأ الأذان بعد ١٠ ثوانٍ. اقفل الشاشة لترى شاشة الأذان كما ستظهر وقت الصلاة."_s});
        if (!keepWindow) {
            // The window goes while the delay is still running; settling lets anything tied to it
            // finish before the clock moves.
            h.window.reset();
            h.settle();
        }
        // Stops one millisecond short of the delay, where nothing may have played; the single
        // millisecond after it then pins the start to the exact moment.
        h.world.clock.advance(kAdhanTestDelayMs - 1);
        EXPECT_TRUE(h.world.native->played.isEmpty());
        h.world.clock.advance(1);
        ASSERT_EQ(h.world.native->played.size(), 1);
        // No length was chosen, so the full recording is the one source played.
        EXPECT_EQ(h.world.native->played[0].sources,
                  QStringList{h.world.downloads->fileFor(kSheetFirstVoice, u"full.m4a"_s)});
        // The address carries the prayer and a mark for the trial, and it is reached even in the
        // round without a window.
        EXPECT_EQ(h.container().read(appRouterProvider)->location(), u"/prayer/adhan?p=asr&test=1"_s);
    }
}

// The harness still stores the first voice as the general muezzin, so this also covers a stored
// key that the empty catalogue does not have.
TEST(PrayerAlertSheetTest, WithAnEmptyCatalogueTheOwnMuezzinsAreTheGeneralChoiceAlone) {
    for (const bool arabic : {false, true}) {
        PrayerAlertSheetHarness h({.arabic = arabic, .emptyCatalogue = true});
        h.setOwn(PrayerAdhan{.sound = AlertSound::adhan});
        h.open();
        auto* strip = h.find<QWidget>(u"prayer-own-muezzin"_s);
        ASSERT_NE(strip, nullptr);
        const QList<MuezzinChoice*> choices = strip->findChildren<MuezzinChoice*>();
        // The general choice does not come from the catalogue, so it stays when the catalogue has
        // nothing.
        ASSERT_EQ(choices.size(), 1);
        EXPECT_EQ(choices[0]->objectName(), u"prayer-own-muezzin-general"_s);
        EXPECT_EQ(choices[0]->text(), h.pick(u"Same as general", u"نفس العام"));
        EXPECT_EQ(h.find(u"prayer-own-download"_s), nullptr);
        // Following the general settings, the tile says there is nothing to download.
        h.press(u"prayer-mode-general"_s);
        auto* tile = h.find<PrayerListRow>(u"prayer-muezzin"_s);
        ASSERT_NE(tile, nullptr);
        // The tile gives the reason for the empty list instead of naming the stored muezzin.
        EXPECT_EQ(tile->subtitleLabel()->text(), h.pick(u"No recordings available", u"لا تسجيلات متاحة"));
    }
}

TEST(PrayerAlertSheetRowTest, TheSubtitleIsTheLabelOfTheOwnChoice) {
    // An own choice, or none, with the subtitle and the icon its row should have.
    struct Case {
        std::optional<PrayerAdhan> own;
        const char16_t* english;
        const char16_t* arabic;
        QString icon;
    };
    // The parts are joined in a fixed order: muezzin, length, volume, so 0.5 ends as 50٪. With
    // none of them set the sound itself is named. The tone leaves its stored muezzin out, since no
    // voice is heard.
    const Case cases[] = {
        {std::nullopt, u"General", u"حسب العام", u"mosque"_s},
        {PrayerAdhan{.sound = AlertSound::adhan}, u"Adhan", u"أذان", u"mosque"_s},
        {PrayerAdhan{.sound = AlertSound::tone, .muezzin = kSheetSecondVoice}, u"Gentle tone", u"نغمة هادئة",
         u"music_note"_s},
        {PrayerAdhan{.sound = AlertSound::silent}, u"Silent notification", u"إشعار صامت", u"notifications_none"_s},
        {PrayerAdhan{
             .sound = AlertSound::adhan, .muezzin = kSheetSecondVoice, .length = AdhanLength::short_, .volume = 0.5},
         u"Second Voice · Up to «Hayya ala as-salah» · 50٪", u"صوت ثان • حتى «حي على الصلاة» • ٥٠٪", u"mosque"_s},
        // A muezzin the catalogue no longer has is not named after another one.
        {PrayerAdhan{.sound = AlertSound::adhan, .muezzin = u"gone_voice"_s, .length = AdhanLength::full},
         u"The full adhan", u"الأذان كاملًا", u"mosque"_s},
    };
    for (const bool arabic : {false, true}) {
        for (const Case& c : cases) {
            // The harness gets the row's prayer, so that the own choice is written under fajr and
            // not under the default asr.
            PrayerAlertSheetHarness h({.arabic = arabic}, PrayerKind::fajr);
            h.setOwn(c.own);
            int opened = 0;
            // The row is built directly, outside any screen, and its tap only counts. The window
            // is its parent and deletes it.
            auto* row = new PrayerAdhanRow(
                PrayerKind::fajr, AppLocalizations::of(*h.window), h.state(), [&opened] { ++opened; }, h.window.get());
            row->show();
            const QString subtitle = h.pick(c.english, c.arabic);
            EXPECT_EQ(row->objectName(), u"prayer-adhan-row-fajr"_s);
            ASSERT_NE(row->subtitleLabel(), nullptr);
            EXPECT_EQ(row->subtitleLabel()->text(), subtitle);
            // Name and state are read out together, for example "Fajr: General".
            EXPECT_EQ(row->accessibleName(), h.pick(u"Fajr", u"الفجر") + u": "_s + subtitle);
            // Without an own choice the row takes the icon of the adhan.
            EXPECT_EQ(alertSoundIcon(c.own ? c.own->sound : AlertSound::adhan), c.icon);
            // Keeps the row tall enough to tap comfortably, even with a short subtitle.
            EXPECT_GE(row->minimumHeight(), 56);
            row->click();
            EXPECT_EQ(opened, 1);
        }
    }
}

}  // namespace
}  // namespace norvex
