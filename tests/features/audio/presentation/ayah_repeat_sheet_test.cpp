/*
 * Drives the verse repeat sheet the way a listener does: open it for a surah and a range, choose
 * verses in the two pickers, press chips, then start or close. SheetHarness adds the opening,
 * choosing and pressing to the shared view harness, and settles after each so that the checks see
 * the finished view. The choices reach the player and the stored settings together, at the start
 * press; until then they belong to the sheet alone. The timing rows behind the harness decide
 * which verses can be picked, and without such rows the sheet shows a message in place of its
 * controls.
 */
#include "features/audio/presentation/ayah_repeat_sheet.h"
#include "core/ui/kit/anchored_menu.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_dropdown.h"
#include "features/audio/presentation/audio_texts.h"
#include "features/audio/presentation/player_views_harness.h"

#include <gtest/gtest.h>

#include <QVBoxLayout>

namespace norvex::audio_test {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// Reciter 1 with timings for verses 3 to 6 of surah 1 (and a row of verse 0), all of surah 2.
HarnessOptions partlyTimed() {
    // The row of verse 0 has a real duration, so a filter on duration would let it through; the
    // pickers have to leave it out by its number.
    QList<AyahTimingRow> rows{{1, 1, 0, 0, 9000}};
    // Verse k starts at k × 10000 and ends 8000 later, so verse 3 runs from 30000 to 38000 and
    // verse 6 from 60000 to 68000. Verses 1, 2 and 7 get no row, which is what the picker cases
    // below rely on.
    for (qint64 k = 3; k <= 6; ++k) rows.append({1, 1, k, k * 10000, k * 10000 + 8000});
    rows.append(verseTimings(1, 2, 5));
    return HarnessOptions{.reciterOneTimings = rows};
}

struct SheetHarness : ViewHarness {
    explicit SheetHarness(bool arabic = false, HarnessOptions options = {}) : ViewHarness(arabic, std::move(options)) {}

    // The sheet as a caller opens it; waits for its verse list.
    AyahRepeatSheet* open(qint64 surah, qint64 from, std::optional<qint64> to,
                          std::optional<qint64> reciterId = std::nullopt) {
        (void)showAyahRepeatSheet(window.get(), container(), from, surah, to, reciterId);
        // The sheet is looked up in the window, because what the opening call returns is dropped.
        AyahRepeatSheet* s = current();
        EXPECT_NE(s, nullptr);
        // Any status but loading ends the wait, so a sheet that ends in a message is returned just
        // like one with pickers. The check above is an EXPECT because gtest's ASSERT macros cannot
        // be used in a function that returns a value; a null sheet is therefore passed on to the
        // caller.
        if (s) testing::spinUntil([s] { return s->status() != AyahRepeatSheet::Status::loading; });
        settle();
        return s;
    }
    // Finds the bottom sheet by its key and then the repeat sheet inside it. Null means that no
    // such sheet is open, which the last test uses to wait for the closing.
    AyahRepeatSheet* current() {
        BottomSheet* sheet = this->sheet(QStringLiteral("ayah-repeat"));
        return sheet ? sheet->findChild<AyahRepeatSheet*>() : nullptr;
    }
    static KitDropdown* picker(AyahRepeatSheet* s, const char* key) {
        return s->findChild<KitDropdown*>(QString::fromLatin1(key));
    }
    // Chooses `label` in a picker's menu, as a click on the entry does.
    void choose(KitDropdown* picker, const QString& label) {
        // The menu has to be opened first, as its entries are read from the open menu.
        picker->openMenu();
        ASSERT_NE(picker->menu(), nullptr);
        // Menu entries stand in the same order as the picker's choices, so the position of the
        // label in one list finds the button in the other. With the choices 3, 4, 5, 6 the label
        // "5" has index 2 and the third entry is clicked. An unknown label gives -1 and fails the
        // check below before it can be used as an index.
        const qsizetype index = picker->choices().indexOf(label);
        ASSERT_GE(index, 0) << label.toStdString();
        picker->menu()->items()[index]->click();
        settle();
    }
    void press(AyahRepeatSheet* s, const char* group, const QString& label) {
        // The parameter named group hides the harness method of that name, so the call has to be
        // qualified.
        ChoiceChip* c = chip(ViewHarness::group(s, QString::fromLatin1(group)), label);
        ASSERT_NE(c, nullptr) << label.toStdString();
        c->click();
        settle();
    }
};

TEST(AyahRepeatSheet, OpensOnTheStoredChoicesThatAreOffered) {
    struct Case {
        qint64 verseRepeat, repeat, silence;
        const char *verseChip, *passageChip, *pauseChip;
    };
    // Counts are offered as 1, 3, 5, 10 and until stopped, pauses as 0 to 5 seconds. A stored
    // count outside that list is not rounded to its neighbour: a verse count of 2 opens as ×3, and
    // a passage count of 7 opens as ×1 although 5 is nearer. A silence of 9 shows as 5 s and one
    // of -4 as None, the nearer ends of the range. A count of 0 stands for until stopped.
    const Case cases[] = {
        {2, 7, 9, "×3", "×1", "5 s"},
        {0, 0, 0, "Until stopped", "Until stopped", "None"},
        {10, 5, 3, "×10", "×5", "3 s"},
        {1, 1, -4, "×1", "×1", "None"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.verseChip);
        SheetHarness h;
        (void)h.rec.settings().setVerseRepeat(c.verseRepeat);
        (void)h.rec.settings().setRepeat(c.repeat);
        (void)h.rec.settings().setRepeatSilence(c.silence);
        // Three verses are opened, because the passage chips read below do not exist for a single
        // verse.
        AyahRepeatSheet* s = h.open(1, 2, 4);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(ViewHarness::selected(ViewHarness::group(s, QStringLiteral("repeat-verse-count"))),
                  QString::fromUtf8(c.verseChip));
        EXPECT_EQ(ViewHarness::selected(ViewHarness::group(s, QStringLiteral("repeat-passage-count"))),
                  QString::fromUtf8(c.passageChip));
        EXPECT_EQ(ViewHarness::selected(ViewHarness::group(s, QStringLiteral("repeat-pause"))),
                  QString::fromUtf8(c.pauseChip));
    }
}

TEST(AyahRepeatSheet, PickersKeepToTimedVersesAndTheToAfterTheFrom) {
    struct Case {
        qint64 from;
        std::optional<qint64> to;
        qint64 shownFrom, shownTo;
    };
    // Verses 3 to 6 are timed; verse 0's row is not a verse.
    const Case cases[] = {
        {1, 2, 3, 3},             // neither timed: the first timed verse for both
        {4, 7, 4, 4},             // a to without timing becomes the from
        {5, std::nullopt, 5, 5},  // no to: the from alone
        {3, 6, 3, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        SheetHarness h(false, partlyTimed());
        AyahRepeatSheet* s = h.open(1, c.from, c.to);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->from(), c.shownFrom);
        EXPECT_EQ(s->to(), c.shownTo);
        // The from list is the same in each case, whatever range was asked for: it depends on the
        // timings, not on the opening verses.
        EXPECT_EQ(SheetHarness::picker(s, "repeat-from")->choices(), QStringList({"3", "4", "5", "6"}));
        EXPECT_EQ(SheetHarness::picker(s, "repeat-from")->currentText(), QString::number(c.shownFrom));
        EXPECT_EQ(SheetHarness::picker(s, "repeat-to")->currentText(), QString::number(c.shownTo));
    }

    // The second half changes an open sheet, where the pickers have to stay consistent with each
    // other after each choice.
    SheetHarness h(false, partlyTimed());
    AyahRepeatSheet* s = h.open(1, 3, 4);
    // The new from of 5 lies past the to of 4. The to is raised to 5, and its list loses 3 and 4,
    // so a range that runs backwards cannot be picked here.
    h.choose(SheetHarness::picker(s, "repeat-from"), QStringLiteral("5"));
    EXPECT_EQ(s->from(), 5);
    EXPECT_EQ(s->to(), 5);  // moved along with the from
    EXPECT_EQ(SheetHarness::picker(s, "repeat-to")->choices(), QStringList({"5", "6"}));
    h.choose(SheetHarness::picker(s, "repeat-to"), QStringLiteral("6"));
    EXPECT_EQ(s->to(), 6);
    // Going back to 4 leaves 4 to 6, which is still in order, so nothing has to move.
    h.choose(SheetHarness::picker(s, "repeat-from"), QStringLiteral("4"));
    EXPECT_EQ(s->from(), 4);
    EXPECT_EQ(s->to(), 6);  // an earlier from keeps the to
}

TEST(AyahRepeatSheet, ThePassageChipsShowOnlyForSeveralVerses) {
    SheetHarness h;
    AyahRepeatSheet* s = h.open(1, 4, 4);
    // For one verse both the chips and their heading are absent, not merely disabled.
    EXPECT_EQ(ViewHarness::group(s, QStringLiteral("repeat-passage-count")), nullptr);
    EXPECT_FALSE(ViewHarness::texts(s).contains(QStringLiteral("Repeat the whole passage")));
    h.choose(SheetHarness::picker(s, "repeat-to"), QStringLiteral("6"));
    // The group is looked up anew after the choice: it was not there before the range grew to 4 to
    // 6. The assert guards the reads of its labels that follow.
    ASSERT_NE(ViewHarness::group(s, QStringLiteral("repeat-passage-count")), nullptr);
    EXPECT_EQ(ViewHarness::labels(ViewHarness::group(s, QStringLiteral("repeat-passage-count"))),
              QStringList({"×1", "×3", "×5", "×10", "Until stopped"}));
    EXPECT_EQ(ViewHarness::labels(ViewHarness::group(s, QStringLiteral("repeat-pause"))),
              QStringList({"None", "1 s", "2 s", "3 s", "4 s", "5 s"}));
}

TEST(AyahRepeatSheet, StartStoresTheThreeValuesAndPlaysInOrder) {
    struct Case {
        const char* name;
        qint64 from;
        std::optional<qint64> to;
        const char *verseChip, *passageChip, *pauseChip;  // none: left as opened
        PlayRequest request;
        qint64 storedVerse, storedPassage, storedSilence;
    };
    // For a single verse the chosen count travels as the passage count: ×5 becomes repeat 5 with
    // verseRepeat 1. The settings still keep 5 as the verse count, and the passage count stays at
    // the 5 that the loop stores beforehand. The reversed case opens with 6 and 2 and must reach
    // the player as 2 to 6.
    const Case cases[] = {
        {"one verse plays the verse count as a one-verse passage",
         4,
         4,
         "×5",
         nullptr,
         "2 s",
         {.from = 4, .to = 4, .repeat = 5, .verseRepeat = 1, .silence = milliseconds(2000)},
         5,
         5,
         2},
        {"a passage plays both counts",
         3,
         5,
         "×3",
         "×10",
         "1 s",
         {.from = 3, .to = 5, .repeat = 10, .verseRepeat = 3, .silence = milliseconds(1000)},
         3,
         10,
         1},
        {"a reversed range plays ascending",
         6,
         2,
         "×1",
         "×1",
         "None",
         {.from = 2, .to = 6, .repeat = 1, .verseRepeat = 1, .silence = milliseconds(0)},
         1,
         1,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SheetHarness h;
        (void)h.rec.settings().setRepeat(5);  // stored again even where its chips are hidden
        AyahRepeatSheet* s = h.open(1, c.from, c.to);
        ASSERT_NE(s, nullptr);
        // A null chip means that this group is left alone. The one-verse case needs that for the
        // passage count, whose chips are not shown.
        if (c.verseChip) h.press(s, "repeat-verse-count", QString::fromUtf8(c.verseChip));
        if (c.passageChip) h.press(s, "repeat-passage-count", QString::fromUtf8(c.passageChip));
        if (c.pauseChip) h.press(s, "repeat-pause", QString::fromUtf8(c.pauseChip));
        // The first click may close the sheet and delete its button. A QPointer turns null when
        // that happens, so the second click is skipped instead of reaching a deleted object.
        QPointer<KitButton> start = s->startButton();
        ASSERT_NE(start, nullptr);
        start->click();
        if (start) start->click();  // a second press while the first start runs
        ASSERT_TRUE(testing::spinUntil([&h] { return !h.player().plays.isEmpty(); }));
        // The wait above ends at the first play. Settling once more gives a second play, had the
        // double press caused one, the time to arrive before the plays are counted.
        h.settle();
        EXPECT_EQ(h.openSheets(QStringLiteral("ayah-repeat")), 0);
        ASSERT_EQ(h.player().plays.size(), 1);
        EXPECT_EQ(h.player().plays[0].surah, 1);
        EXPECT_EQ(h.player().plays[0].request, c.request);
        // These checks read the preferences, not the settings state, so they prove that the values
        // were written.
        EXPECT_EQ(h.rec.prefs->getInt(QStringLiteral("settings.verseRepeat")), c.storedVerse);
        EXPECT_EQ(h.rec.prefs->getInt(QStringLiteral("settings.repeat")), c.storedPassage);
        EXPECT_EQ(h.rec.prefs->getInt(QStringLiteral("settings.repeatSilence")), c.storedSilence);
    }
}

TEST(AyahRepeatSheet, ClosingWithoutStartingChangesNothing) {
    SheetHarness h;
    AyahRepeatSheet* s = h.open(1, 2, 3);
    // Nothing may have been stored yet, in which case this is empty. Comparing before with after
    // covers that as well as a stored number.
    const std::optional<qint64> before = h.rec.prefs->getInt(QStringLiteral("settings.verseRepeat"));
    h.press(s, "repeat-verse-count", QStringLiteral("×10"));
    h.sheet(QStringLiteral("ayah-repeat"))->close();
    h.settle();
    EXPECT_TRUE(h.player().plays.isEmpty());
    EXPECT_EQ(h.rec.prefs->getInt(QStringLiteral("settings.verseRepeat")), before);
    // The state still reads 1 although ×10 was pressed, so the chip did not reach the settings in
    // memory either.
    EXPECT_EQ(h.rec.settings().state().verseRepeat, 1);
}

TEST(AyahRepeatSheet, WithoutTimingsOrAReadableListNothingCanStart) {
    struct Case {
        const char* name;
        std::optional<MushafEdition> edition;
        qint64 surah;
        std::optional<qint64> reciter;
        bool failing;
        BilingualText text;
    };
    // The first three cases read the list without an error but end with no verses, and share one
    // text. The last one fails while reading and has to say something else, so that an error is
    // not taken for missing timings.
    const Case cases[] = {
        {"a surah without timings", std::nullopt, 3, std::nullopt, false, audio_texts::noVerseTiming},
        {"a reciter without timings", std::nullopt, 1, 3, false, audio_texts::noVerseTiming},
        {"a reading without reciters", MushafEdition::qalun, 1, std::nullopt, false, audio_texts::noVerseTiming},
        {"a failed read", std::nullopt, 1, std::nullopt, true, audio_texts::couldNotPlay},
    };
    for (const bool arabic : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            HarnessOptions options;
            if (c.failing)
                options.more.push_back(overrideFamily(repeatableVersesProvider, [](Ref&, const RepeatVersesKey&) {
                    // The failure comes back inside the future, as one from a real read would, and
                    // is not thrown at the caller. It ignores the key, so any surah and reciter
                    // fail alike.
                    return QtFuture::makeExceptionalFuture<QList<qint64>>(
                        std::make_exception_ptr(std::runtime_error("database gone")));
                }));
            // The options are moved into the harness, so the override has to be added before this
            // line.
            SheetHarness h(arabic, std::move(options));
            // The edition is set before the sheet opens, so that the first list it asks for is
            // already that of the reading under test.
            if (c.edition) h.rec.setEdition(*c.edition);
            AyahRepeatSheet* s = h.open(c.surah, 1, std::nullopt, c.reciter);
            ASSERT_NE(s, nullptr);
            EXPECT_TRUE(ViewHarness::texts(s).contains(arabic ? c.text.arabic() : c.text.english()));
            // With neither a start button nor a picker in the sheet there is nothing left to
            // press.
            EXPECT_EQ(s->startButton(), nullptr);
            EXPECT_EQ(s->findChild<KitDropdown*>(), nullptr);
            // One picture per message and language is enough, so of the three cases that share a
            // text only surah 3 is kept. The Arabic one is named repeat-sheet-no-timing-ar.
            if (c.surah == 3 || c.failing)
                ViewHarness::keep(
                    *h.window,
                    QStringLiteral("repeat-sheet-%1-%2").arg(c.failing ? "failed" : "no-timing", arabic ? "ar" : "en"));
        }
    }
}

TEST(AyahRepeatSheet, ReadsInTheInterfaceLanguageAndReportsItsControls) {
    for (const bool arabic : {false, true}) {
        SheetHarness h(arabic);
        AyahRepeatSheet* s = h.open(1, 2, 5);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->layoutDirection(), arabic ? Qt::RightToLeft : Qt::LeftToRight);
        // The choices are texts in the digits of the interface language, so a lookup by label has
        // to use those digits too.
        EXPECT_EQ(SheetHarness::picker(s, "repeat-from")->choices().first(), arabic ? QStringLiteral("١") : "1");
        EXPECT_EQ(ViewHarness::labels(ViewHarness::group(s, QStringLiteral("repeat-verse-count"))),
                  arabic ? QStringList({"×١", "×٣", "×٥", "×١٠", "بلا توقف"})
                         : QStringList({"×1", "×3", "×5", "×10", "Until stopped"}));
        EXPECT_EQ(ViewHarness::selected(ViewHarness::group(s, QStringLiteral("repeat-pause"))),
                  arabic ? QStringLiteral("بلا") : QStringLiteral("None"));
        const QList<KitLabel*> headings = s->findChildren<KitLabel*>();
        int marked = 0;
        // Headings are counted by the role they report to assistive technology, not by their look.
        // The range 2 to 5 matters here: a single verse has no passage group and would give one
        // heading fewer.
        for (KitLabel* label : headings) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(label);
            if (a && a->role() == QAccessible::Heading) ++marked;
        }
        EXPECT_EQ(marked, 4);  // the title and the three groups
        ChoiceChip* chosen = ViewHarness::chip(ViewHarness::group(s, QStringLiteral("repeat-pause")),
                                               arabic ? QStringLiteral("بلا") : QStringLiteral("None"));
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(chosen);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(QAccessible::Name), chosen->text());
        // The chosen chip has to report that it can be checked and that it is, since a screen
        // reader cannot see the highlight.
        EXPECT_TRUE(a->state().checkable);
        EXPECT_TRUE(a->state().checked);
        ViewHarness::keep(*h.window, QStringLiteral("repeat-sheet-controls-%1").arg(arabic ? "ar" : "en"));
    }
}

TEST(AyahRepeatSheet, TheVerseListIsDroppedWithTheLastSheet) {
    SheetHarness h;
    AyahRepeatSheet* s = h.open(1, 2, 3);
    ASSERT_NE(s, nullptr);
    // The same key as the sheet's own: it was opened without a reciter, for surah 1. Another key
    // would name another list and prove nothing.
    const RepeatVersesKey key{std::nullopt, 1};
    // Shows that the list is held while the sheet is open, which gives the final check its
    // meaning.
    EXPECT_TRUE(h.container().exists(repeatableVersesProvider(key)));
    h.sheet(QStringLiteral("ayah-repeat"))->close();
    testing::spinUntil([&h] { return h.current() == nullptr; });
    // Objects passed to deleteLater go away only when their DeferredDelete event is delivered.
    // Sending those events now makes sure the sheet is really gone before the provider is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    h.settle();
    EXPECT_FALSE(h.container().exists(repeatableVersesProvider(key)));
}

}  // namespace
}  // namespace norvex::audio_test
