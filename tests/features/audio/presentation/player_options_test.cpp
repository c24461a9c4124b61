/*
 * Checks the list of player options on the settings screen and in the bottom sheet: which sections
 * appear, what a choice changes, and how the sheet opens and closes. A test sets the playback,
 * edition or provider data on the harness, builds the list and waits for it to be ready, then
 * finds sections by object name. Choices are made by clicking the controls and are read back from
 * the recitation state, the settings and the player. A change can rebuild sections, so groups are
 * looked up again by name instead of being kept.
 */
#include "features/audio/presentation/player_options.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/kit_switch.h"
#include "core/ui/kit/radio_tile.h"
#include "features/audio/data/reciter_providers.h"
#include "features/audio/presentation/audio_texts.h"
#include "features/audio/presentation/ayah_repeat_sheet.h"
#include "features/audio/presentation/option_parts.h"
#include "features/audio/presentation/player_sheet.h"
#include "features/audio/presentation/player_views_harness.h"
#include "l10n/app_localizations.h"

#include <gtest/gtest.h>

#include <QVBoxLayout>

namespace norvex::audio_test {
namespace {

using std::chrono::minutes;

struct OptionsHarness : ViewHarness {
    explicit OptionsHarness(bool arabic = false, HarnessOptions options = {})
        : ViewHarness(arabic, std::move(options)) {}

    // The list in the window, its data read.
    PlayerOptions* list(bool inSheet) {
        // The window owns the holder and the holder owns the list, so both go with the harness.
        // The layout stretches the list to the window's size.
        auto* holder = new QWidget(window.get());
        auto* fill = new QVBoxLayout(holder);
        auto* options = new PlayerOptions(container(), inSheet, holder);
        fill->addWidget(options);
        holder->resize(window->size());
        holder->show();
        // An EXPECT is used because ASSERT needs a function that returns void. If the data never
        // arrives the failure is recorded and the test still goes on with the list.
        EXPECT_TRUE(testing::spinUntil([options] { return options->ready(); }));
        settle();
        return options;
    }
    // Plays surah 1 (timed) or 3 (untimed) and waits until the list follows.
    void playing(qint64 surah, PlayRequest request = {}) {
        rec.play(surah, std::move(request));
        settle();
    }
};

// Looks for the widget anywhere below root and tells only whether it exists. A section that does
// not apply must therefore be absent and not merely hidden.
bool has(const QWidget* root, const char* key) {
    return root->findChild<QWidget*>(QString::fromLatin1(key)) != nullptr;
}

TEST(PlayerOptions, SectionsFollowPlaybackTimingAndThePassage) {
    struct Case {
        const char* name;
        bool inSheet;
        std::optional<qint64> surah;  // none: nothing plays
        PlayRequest request;
        bool note, shortcuts, repetition, verseRepeat, playToEndEnabled, sleep;
    };
    // Two things decide the sections: where the list stands and what plays. The settings screen
    // has no shortcuts and no sleep timer even while surah 1 plays. In the sheet, untimed surah 3
    // swaps the repetition groups for the note on missing timing. Only the passage from verse 2 to
    // 4 adds the repeat of each verse and enables playing on to the end.
    const Case cases[] = {
        {"settings screen while nothing plays", false, std::nullopt, {}, false, false, true, false, false, false},
        {"settings screen while a surah plays", false, 1, {}, false, false, true, false, false, false},
        {"sheet while nothing plays", true, std::nullopt, {}, false, false, true, false, false, false},
        {"sheet over an untimed surah", true, 3, {}, true, false, false, false, false, true},
        {"sheet over a timed surah", true, 1, {}, false, true, true, false, false, true},
        {"sheet over a passage", true, 1, {.from = 2, .to = 4}, false, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OptionsHarness h;
        // Playback starts before the list is built, so these rows check the first build; following
        // a later change is checked by the clip test below.
        if (c.surah) h.playing(*c.surah, c.request);
        PlayerOptions* options = h.list(c.inSheet);
        EXPECT_EQ(ViewHarness::texts(options).contains(audio_texts::noVerseTiming.english()), c.note);
        EXPECT_EQ(has(options, "player-repeat-verse"), c.shortcuts);
        EXPECT_EQ(has(options, "player-choose-verses"), c.shortcuts);
        EXPECT_EQ(has(options, "player-repeat"), c.repetition);
        EXPECT_EQ(has(options, "player-silence"), c.repetition);
        EXPECT_EQ(has(options, "player-verse-repeat"), c.verseRepeat);
        // The enabled state is compared where the button is found: it is off over the whole of
        // surah 1 and on over a passage, which has an end to play beyond.
        if (auto* onward = options->findChild<KitButton*>(QStringLiteral("player-play-to-end"))) {
            EXPECT_EQ(onward->isEnabled(), c.playToEndEnabled);
        }
        EXPECT_EQ(has(options, "player-sleep"), c.sleep);
        // Speed and player style do not depend on playback, so they are expected in every row.
        EXPECT_TRUE(has(options, "player-speed"));
        EXPECT_TRUE(has(options, "player-style"));
    }
}

TEST(PlayerOptions, AStandaloneClipReducesTheList) {
    OptionsHarness h;
    h.playing(1);
    // The clip is laid over surah 1, which is already playing, so the shorter list is due to the
    // clip alone and not to a lack of playback.
    h.player().show({.clip = [] { return std::optional<RecitationClip>(RecitationClip{.standalone = true}); }});
    PlayerOptions* options = h.list(true);
    EXPECT_TRUE(has(options, "player-options-tafsir"));
    QStringList groups;
    // Collecting the names of all the choice groups and comparing the whole list catches a group
    // too many or out of order, which single lookups would miss.
    for (WrapBox* w : options->findChildren<WrapBox*>()) groups.append(w->objectName());
    EXPECT_EQ(groups, QStringList({"player-speed", "player-sleep", "player-style"}));
    // The choice "End of surah" is missing here, as a standalone clip is not part of a running
    // surah; it returns at the end of this test.
    EXPECT_EQ(ViewHarness::labels(ViewHarness::group(options, QStringLiteral("player-sleep"))),
              QStringList({"Off", "15 min", "30 min", "60 min"}));
    EXPECT_FALSE(has(options, "player-download"));
    ViewHarness::keep(*h.window, QStringLiteral("options-reduced-en"));

    // A clip inserted after a verse keeps the whole list.
    h.player().show({.clip = [] { return std::optional<RecitationClip>(RecitationClip{.standalone = false}); }});
    // The list is not created again: the same widget must notice the change of clip and put its
    // sections back.
    h.settle();
    EXPECT_FALSE(has(options, "player-options-tafsir"));
    EXPECT_EQ(ViewHarness::labels(ViewHarness::group(options, QStringLiteral("player-sleep"))).last(),
              QStringLiteral("End of surah"));
}

TEST(PlayerOptions, TheReciterSectionFollowsTheEditionsReading) {
    struct Case {
        const char* name;
        bool arabic;
        std::optional<MushafEdition> edition;
        bool warsh;
        QString heading;
        QList<qint64> own, others;
        QString otherLine;
    };
    // In the harness, reciters 1, 3 and 4 read Hafs and reciter 2 reads Warsh. The edition decides
    // which of them can be chosen; the others stay listed but disabled, with their own reading as
    // the subtitle. A row without an edition keeps the harness's default, which behaves as Hafs.
    // Taking out the Warsh reciter leaves nothing for the second group.
    const Case cases[] = {
        {"hafs", false, std::nullopt, true, "Reciter", {1, 3, 4}, {2}, "Riwaya of Warsh from Nafi"},
        {"warsh",
         false,
         MushafEdition::warsh,
         true,
         "Recitations in Warsh from Nafi",
         {2},
         {1, 3, 4},
         "Riwaya of Hafs from Asim"},
        {"warsh in Arabic",
         true,
         MushafEdition::warsh,
         true,
         "تلاوات رواية ورش عن نافع",
         {2},
         {1, 3, 4},
         "رواية حفص عن عاصم"},
        {"no reciter of another reading", false, std::nullopt, false, "Reciter", {1, 3, 4}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HarnessOptions o;
        o.warshReciter = c.warsh;
        OptionsHarness h(c.arabic, std::move(o));
        // The edition has to be set before the list is built, because the expectations below read
        // the list as it first stands.
        if (c.edition) h.rec.setEdition(*c.edition);
        PlayerOptions* options = h.list(true);
        const QStringList texts = ViewHarness::texts(options);
        // The reciter section comes first in the list, so its heading is the first text found.
        EXPECT_EQ(texts.first(), c.heading);
        const BilingualText& other = audio_texts::otherReadingsReciters;
        // The heading and the note of the second group must come and go together with its rows, so
        // that an empty group leaves no heading behind.
        EXPECT_EQ(texts.contains(c.arabic ? other.arabic() : other.english()), !c.others.isEmpty());
        EXPECT_EQ(texts.contains(c.arabic ? audio_texts::otherReadingsNote.arabic()
                                          : audio_texts::otherReadingsNote.english()),
                  !c.others.isEmpty());
        for (const qint64 id : c.own) {
            QWidget* row = options->findChild<QWidget*>(QStringLiteral("player-reciter-%1").arg(id));
            // The assertion stops the test before a missing row is dereferenced, and prints the id
            // of the reciter.
            ASSERT_NE(row, nullptr) << id;
            EXPECT_TRUE(row->isEnabled());
        }
        for (const qint64 id : c.others) {
            QWidget* row = options->findChild<QWidget*>(QStringLiteral("player-reciter-%1").arg(id));
            ASSERT_NE(row, nullptr) << id;
            EXPECT_FALSE(row->isEnabled());
            EXPECT_EQ(row->findChild<RadioTile*>()->subtitle(), c.otherLine);
        }
        // Setting the edition also moves the current reciter: reciter 1 is checked for Hafs, and
        // reciter 2 for Warsh without anyone having chosen it.
        RadioTile* first = options->findChild<QWidget*>(QStringLiteral("player-reciter-%1").arg(c.own.first()))
                               ->findChild<RadioTile*>();
        EXPECT_TRUE(first->isChecked());
        // Qt keeps and frees the interface itself, so it is not deleted here. A screen reader
        // should meet a radio button with the same name and checked state as the tile on screen.
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(first);
        EXPECT_EQ(a->role(), QAccessible::RadioButton);
        EXPECT_EQ(a->text(QAccessible::Name), first->text());
        EXPECT_TRUE(a->state().checked);
        if (c.edition && c.arabic) ViewHarness::keep(*h.window, QStringLiteral("options-warsh-ar"));
    }
}

// A reading without a reciter to choose says so under its heading, in the interface language.
TEST(PlayerOptions, TheReciterSectionSaysWhenNoReciterIsInstalled) {
    struct Case {
        const char* name;
        bool arabic;
        bool anyReciter;  // false: this build has none at all
        std::optional<MushafEdition> edition;
        std::optional<QString> note;
    };
    // Two different texts are possible. With no reciters at all the note speaks of reciters in
    // general; with Hafs reciters present but none for Warsh it speaks of the riwaya. An empty
    // note means that the label must not exist.
    const Case cases[] = {
        {"reciters of the reading", false, true, std::nullopt, std::nullopt},
        {"none at all", false, false, std::nullopt, QStringLiteral("No reciter is installed yet.")},
        {"none at all, Arabic", true, false, std::nullopt, QStringLiteral("لا يوجد قارئ مثبّت بعد.")},
        {"none of this reading", false, true, MushafEdition::warsh,
         QStringLiteral("No reciter of this riwaya is installed.")},
        {"none of this reading, Arabic", true, true, MushafEdition::warsh,
         QStringLiteral("لا يوجد قارئ مثبّت لهذه الرواية.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HarnessOptions o;
        // The Warsh reciter is left out in every row, so the Warsh rows have reciters but none of
        // their reading.
        o.warshReciter = false;
        // The provider is overridden with a future that is already finished and holds an empty
        // list, so the list becomes ready with no reciters instead of waiting for data.
        if (!c.anyReciter)
            o.more.push_back(overrideValue(allRecitersProvider, QtFuture::makeReadyFuture(QList<ReciterRow>{})));
        OptionsHarness h(c.arabic, std::move(o));
        if (c.edition) h.rec.setEdition(*c.edition);
        PlayerOptions* options = h.list(false);
        auto* note = options->findChild<KitLabel*>(QStringLiteral("player-no-reciter"));
        // The two sides are tied together by an assertion because the text below is read through
        // the pointer whenever a note is expected.
        ASSERT_EQ(note != nullptr, c.note.has_value());
        if (c.note) {
            EXPECT_EQ(note->text(), *c.note);
        }
        if (!c.anyReciter && c.arabic) ViewHarness::keep(*h.window, QStringLiteral("options-no-reciter-ar"));
    }
}

TEST(PlayerOptions, ChoicesReachThePlayerAndTheSettings) {
    OptionsHarness h;
    h.playing(1);
    PlayerOptions* options = h.list(true);
    // The group and chip are looked up on each press, since the press before may have rebuilt the
    // list. A failed ASSERT leaves only this lambda, so the test runs on to the later presses.
    const auto press = [&](const char* group, const QString& label) {
        ChoiceChip* c = ViewHarness::chip(ViewHarness::group(options, QString::fromLatin1(group)), label);
        ASSERT_NE(c, nullptr) << label.toStdString();
        c->click();
        h.settle();
    };
    press("player-repeat", QStringLiteral("×5"));
    press("player-silence", QStringLiteral("10 s"));
    press("player-speed", QStringLiteral("×1.25"));
    press("player-verse-pause", QStringLiteral("1 second"));
    press("player-tap", QStringLiteral("From the word tapped"));
    press("player-style", QStringLiteral("Single button"));
    // A choice has to land in two places: the recitation that is playing now and the settings that
    // outlast it.
    EXPECT_EQ(h.rec.state().repeat, 5);
    EXPECT_EQ(h.rec.state().silence, std::chrono::seconds(10));
    const AppSettings& s = h.rec.settings().state();
    EXPECT_EQ(s.repeat, 5);
    // The units differ: the state holds the silence as a duration, the settings as whole seconds,
    // so "10 s" is 10 here, while the pause between verses is kept in milliseconds and "1 second"
    // is 1000 below.
    EXPECT_EQ(s.repeatSilence, 10);
    EXPECT_DOUBLE_EQ(s.playbackSpeed, 1.25);
    // The speed must reach the audio output as well; a stored value alone would leave the sound
    // unchanged.
    EXPECT_DOUBLE_EQ(h.rec.audio->speed, 1.25);
    EXPECT_EQ(s.versePause, 1000);
    EXPECT_TRUE(s.tapJumpFromWord);
    EXPECT_EQ(s.playerStyle, PlayerStyle::button);
    // The list shows the new values.
    EXPECT_EQ(ViewHarness::selected(ViewHarness::group(options, QStringLiteral("player-repeat"))), "×5");
    EXPECT_EQ(ViewHarness::selected(ViewHarness::group(options, QStringLiteral("player-style"))), "Single button");

    options->findChild<KitSwitch*>(QStringLiteral("player-sajdah"))->click();
    h.settle();
    EXPECT_TRUE(h.rec.settings().state().sajdahTimer);
    press("player-sajdah-length", QStringLiteral("45 s"));
    EXPECT_EQ(h.rec.settings().state().sajdahSeconds, 45);
    // Following is on by default, so a single click turns it off.
    options->findChild<KitSwitch*>(QStringLiteral("player-follow"))->click();
    h.settle();
    EXPECT_FALSE(h.rec.settings().state().followRecitation);

    options->findChild<QWidget*>(QStringLiteral("player-reciter-4"))->findChild<RadioTile*>()->click();
    // The first play came from the setup, so the second one shows that choosing reciter 4 restarts
    // playback with the new voice. It does not come at once, hence the wait, and the assertion
    // keeps the checks below from reading the old request.
    ASSERT_TRUE(testing::spinUntil([&h] { return h.player().plays.size() == 2; }));
    EXPECT_EQ(h.rec.settings().state().reciterId, 4);
    EXPECT_EQ(h.player().plays.last().request.reciter->id, 4);
}

// On a timeline in minutes: 15 is chosen at 0 and again at 10, so the timer should end at 25. At
// 20 it must still run, although the first choice would have ended it at 15, and at 26 it must be
// gone.
TEST(PlayerOptions, TheSelectedSleepChipStartsTheTimerAgain) {
    OptionsHarness h;
    h.playing(1);
    PlayerOptions* options = h.list(true);
    WrapBox* sleep = ViewHarness::group(options, QStringLiteral("player-sleep"));
    EXPECT_EQ(ViewHarness::selected(sleep), QStringLiteral("Off"));
    ViewHarness::chip(sleep, QStringLiteral("15 min"))->click();
    h.settle();
    // The group is fetched again because the change of timer may have replaced the one found
    // before the click.
    sleep = ViewHarness::group(options, QStringLiteral("player-sleep"));
    EXPECT_EQ(ViewHarness::selected(sleep), QStringLiteral("15 min"));
    // The clock of the harness counts in milliseconds and moves only when told to, so the test
    // covers 26 minutes without waiting.
    h.rec.clock.advance(10 * 60 * 1000);
    ViewHarness::chip(sleep, QStringLiteral("15 min"))->click();  // already selected
    h.settle();
    h.rec.clock.advance(10 * 60 * 1000);  // 20 minutes after the first choice
    h.settle();
    EXPECT_TRUE(h.rec.state().sleep.has_value());
    h.rec.clock.advance(6 * 60 * 1000);
    h.settle();
    EXPECT_FALSE(h.rec.state().sleep.has_value());

    sleep = ViewHarness::group(options, QStringLiteral("player-sleep"));
    ViewHarness::chip(sleep, QStringLiteral("End of surah"))->click();
    h.settle();
    // This choice is a timer of another kind, without a length, so the clock is not moved for it.
    EXPECT_EQ(h.rec.state().sleep, std::optional<SleepTimer>(SleepAtSurahEnd{}));
    EXPECT_EQ(ViewHarness::selected(ViewHarness::group(options, QStringLiteral("player-sleep"))),
              QStringLiteral("End of surah"));
}

TEST(PlayerOptions, TheTranslationSwitchShowsOnlyForHafsWithAnIndex) {
    // The source has no known credit, so the text under the switch falls back to the key itself,
    // which the last check of the loop looks for.
    const VerseAudioIndex index{.id = QStringLiteral("tr"),
                                .kind = QStringLiteral("translation_audio"),
                                .source = QStringLiteral("unknown-source")};
    struct Case {
        const char* name;
        std::optional<VerseAudioIndex> index;
        std::optional<MushafEdition> edition;
        bool shown;
    };
    const Case cases[] = {
        {"hafs with an index", index, std::nullopt, true},
        {"hafs without one", std::nullopt, std::nullopt, false},
        {"warsh with an index", index, MushafEdition::warsh, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Translation audio is turned on in every row, so a missing switch can only be due to the
        // index or the edition, and a switch that is shown starts checked.
        OptionsHarness h(false, HarnessOptions{.translationIndex = c.index, .translationAudio = true});
        if (c.edition) h.rec.setEdition(*c.edition);
        PlayerOptions* options = h.list(false);
        auto* toggle = options->findChild<KitSwitch*>(QStringLiteral("player-translation"));
        EXPECT_EQ(toggle != nullptr, c.shown);
        // The rows without a switch end here, before the null pointer is used.
        if (!toggle) continue;
        EXPECT_TRUE(toggle->isChecked());
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(toggle);
        EXPECT_EQ(a->text(QAccessible::Name), audio_texts::translationAudio.english());
        EXPECT_TRUE(a->state().checkable);
        EXPECT_TRUE(a->state().checked);
        // The credit of the index's source follows the note on its own line.
        EXPECT_TRUE(ViewHarness::texts(options).contains(audio_texts::translationAudioNote.english() +
                                                         QStringLiteral("\nunknown-source")));
    }
}

TEST(PlayerOptions, TheCreditLineNamesTheCurrentReciterSource) {
    // The title carries tags on purpose: they must appear as typed, which the check for plain text
    // below confirms. In a rich text label they would vanish and turn the word bold.
    SourceRow site;
    site.id = 7;
    site.key = QStringLiteral("recitations");
    site.title = QStringLiteral("<b>Example</b> Audio");
    struct Case {
        const char* name;
        qint64 sourceId;
        std::optional<MushafEdition> edition;
        std::optional<QString> line;
    };
    // The line needs a current reciter and a source row with the id that this reciter names. Id 8
    // matches no row, and the harness has no reciter for Qalun, so in both cases the label is left
    // out instead of showing an empty credit.
    const Case cases[] = {
        {"a reciter with a source row", 7, std::nullopt,
         QStringLiteral("Recitations and verse timings: <b>Example</b> Audio")},
        {"a source id without a row", 8, std::nullopt, std::nullopt},
        {"no current reciter", 7, MushafEdition::qalun, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HarnessOptions o;
        o.reciterOneSource = c.sourceId;
        o.sources = {site};
        OptionsHarness h(false, std::move(o));
        if (c.edition) h.rec.setEdition(*c.edition);
        PlayerOptions* options = h.list(false);
        auto* credit = options->findChild<QLabel*>(QStringLiteral("player-credit"));
        // Turning the label into an optional lets one comparison cover a wrong text, a missing
        // label and a label that should not be there.
        EXPECT_EQ(credit ? std::optional<QString>(credit->text()) : std::nullopt, c.line);
        if (credit) {
            EXPECT_EQ(credit->textFormat(), Qt::PlainText);
        }
    }
}

TEST(PlayerOptions, LabelsInBothLanguages) {
    // These widgets are not shown; they only carry a locale from which the localizations are
    // looked up.
    QWidget en;
    en.setLocale(QLocale(QLocale::English));
    QWidget ar;
    ar.setLocale(QLocale(QLocale::Arabic));
    const AppLocalizations& e = AppLocalizations::of(en);
    const AppLocalizations& a = AppLocalizations::of(ar);
    struct Case {
        QString english, arabic, gotEnglish, gotArabic;
    };
    // Speeds drop trailing zeros, so 1.5 gives "×1.5" and 1 gives "×1". Arabic takes its own
    // digits and decimal sign. Zero has a meaning of its own in each kind of label: a count of 0
    // runs until stopped, and 0 seconds is no silence.
    const Case cases[] = {
        {"×0.75", "×٠٫٧٥", speedLabel(e, 0.75), speedLabel(a, 0.75)},
        {"×1", "×١", speedLabel(e, 1), speedLabel(a, 1)},
        {"×1.25", "×١٫٢٥", speedLabel(e, 1.25), speedLabel(a, 1.25)},
        {"×1.5", "×١٫٥", speedLabel(e, 1.5), speedLabel(a, 1.5)},
        {"×2", "×٢", speedLabel(e, 2), speedLabel(a, 2)},
        {"×10", "×١٠", countLabel(e, 10), countLabel(a, 10)},
        {"Until stopped", "بلا توقف", countLabel(e, 0), countLabel(a, 0)},
        {"20 s", "٢٠ ث", secondsLabel(e, 20), secondsLabel(a, 20)},
        {"None", "بلا", secondsLabel(e, 0), secondsLabel(a, 0)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.gotEnglish, c.english);
        EXPECT_EQ(c.gotArabic, c.arabic);
    }

    // The sleep and repeat chips of the Arabic list.
    OptionsHarness h(true);
    h.playing(1);
    PlayerOptions* options = h.list(true);
    EXPECT_EQ(ViewHarness::labels(ViewHarness::group(options, QStringLiteral("player-sleep"))),
              QStringList({"إيقاف", "١٥ د", "٣٠ د", "٦٠ د", "نهاية السورة"}));
    EXPECT_EQ(ViewHarness::labels(ViewHarness::group(options, QStringLiteral("player-repeat"))),
              QStringList({"×١", "×٢", "×٣", "×٥", "×١٠", "بلا توقف"}));
    EXPECT_EQ(options->layoutDirection(), Qt::RightToLeft);
}

TEST(PlayerOptions, TheSheetOpensOnceAndTheNextToggleClosesIt) {
    for (const bool arabic : {false, true}) {
        OptionsHarness h(arabic);
        h.playing(1, {.from = 2, .to = 3});
        (void)togglePlayerSheet(h.window.get(), h.container());
        (void)togglePlayerSheet(h.window.get(), h.container());  // before the sheet stands: nothing
        // The second toggle came before the first sheet had settled. It must neither open a second
        // sheet nor close the one on its way.
        EXPECT_EQ(h.openSheets(QStringLiteral("player-sheet")), 1);
        BottomSheet* sheet = h.sheet(QStringLiteral("player-sheet"));
        ASSERT_NE(sheet, nullptr);
        auto* options = sheet->findChild<PlayerOptions*>();
        ASSERT_TRUE(testing::spinUntil([options] { return options->ready(); }));
        h.settle();
        EXPECT_TRUE(options->inSheet());
        // The sheet may take up to 80 percent of the window's height; the extra pixel allows for
        // rounding.
        EXPECT_LE(sheet->findChild<QWidget*>()->height(), int(h.window->height() * 0.8) + 1);
        // Drawn in the player's colours.
        const Theme& t = ThemeScope::of(options);
        // The tokens are optional, so their presence is asserted before they are read. The surface
        // and text colours of the list must be those of the player and not of the app around it.
        ASSERT_TRUE(t.tokens.has_value());
        EXPECT_EQ(t.scheme.surface, t.tokens->tokens.player);
        EXPECT_EQ(t.scheme.onSurface, t.tokens->tokens.playerFg);
        ViewHarness::keep(*h.window, QStringLiteral("player-sheet-%1").arg(arabic ? "ar" : "en"));

        (void)togglePlayerSheet(h.window.get(), h.container());
        h.settle();
        EXPECT_EQ(h.openSheets(QStringLiteral("player-sheet")), 0);
        (void)togglePlayerSheet(h.window.get(), h.container());
        h.settle();
        EXPECT_EQ(h.openSheets(QStringLiteral("player-sheet")), 1);
        // Closing the sheet directly bypasses the toggle. If the toggle kept a flag of its own
        // instead of following the sheet, the next call would try to close a sheet that is already
        // gone.
        h.sheet(QStringLiteral("player-sheet"))->close();  // closed another way: the next toggle opens
        h.settle();
        (void)togglePlayerSheet(h.window.get(), h.container());
        h.settle();
        EXPECT_EQ(h.openSheets(QStringLiteral("player-sheet")), 1);
        h.sheet(QStringLiteral("player-sheet"))->close();
        h.settle();
    }
}

TEST(PlayerOptions, ChooseVersesOpensTheRepeatSheetOnThePassage) {
    OptionsHarness h;
    h.playing(1, {.from = 3, .to = 5});
    (void)togglePlayerSheet(h.window.get(), h.container());
    h.settle();
    BottomSheet* sheet = h.sheet(QStringLiteral("player-sheet"));
    ASSERT_NE(sheet, nullptr);
    auto* options = sheet->findChild<PlayerOptions*>();
    ASSERT_TRUE(testing::spinUntil([options] { return options->ready(); }));
    h.settle();
    options->findChild<KitButton*>(QStringLiteral("player-choose-verses"))->click();
    h.settle();
    BottomSheet* repeat = h.sheet(QStringLiteral("ayah-repeat"));
    ASSERT_NE(repeat, nullptr);
    auto* s = repeat->findChild<AyahRepeatSheet*>();
    // The repeat sheet loads its data after it opens, so the two ends of the passage are read only
    // once it reports that it is loaded.
    ASSERT_TRUE(testing::spinUntil([s] { return s->status() == AyahRepeatSheet::Status::loaded; }));
    // The verses of the passage that is playing, 3 to 5, are carried over as the starting choice.
    EXPECT_EQ(s->from(), 3);
    EXPECT_EQ(s->to(), 5);
    // Only the repeat sheet is closed. The player sheet below it stays open, which keeps the
    // options pointer valid for the next click.
    repeat->close();
    h.settle();

    // The download button leaves the player sheet, so the sheet must be closed afterwards and the
    // options pointer must not be used again.
    options->findChild<KitButton*>(QStringLiteral("player-download"))->click();
    h.settle();
    EXPECT_EQ(h.openSheets(QStringLiteral("player-sheet")), 0);
}

}  // namespace
}  // namespace norvex::audio_test
