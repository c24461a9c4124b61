/*
 * Checks how the reader's pages follow a recitation and how listening from a chosen verse is
 * answered. A test sets the reader's situation in FollowerHarness, moves the fake player with
 * recite(), and the follower looks up the verse's page in a small content database and asks the
 * screen to turn. The screen is a set of callbacks that record turns instead of making them.
 * Because the lookup is asynchronous, the event loop must run before the recorded turns are read.
 */
#include "features/mushaf/presentation/recitation_follower.h"

#include "core/settings/settings_controller.h"
#include "core/settings/settings_test_support.h"
#include "core/theme/theme_registry.h"
#include "core/ui/kit/kit_test_support.h"
#include "core/ui/kit/snack_bar.h"
#include "features/audio/services/recitation_controller.h"
#include "fixtures/db/content_fixture.h"
#include "fixtures/mushaf/mushaf_container.h"
#include "support/await_future.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace norvex::testing {
namespace {

// A player whose state the test sets and whose jumps it answers.
class JumpPlayer : public RecitationController {
public:
    JumpPlayer() : RecitationController(std::make_shared<RecitationState>()) {}
    // Compared as a whole, so an unexpected word in a jump fails a test just as a wrong verse
    // does.
    struct Jump {
        qint64 surah = 0;
        qint64 ayah = 0;
        std::optional<qint64> word;
        bool operator==(const Jump&) const = default;
    };
    QList<Jump> jumps;
    // Given to each later jump; change it before the call that should fail.
    VerseJump answer = VerseJump::jumped;
    QFuture<VerseJump> jumpTo(qint64 surah, qint64 ayah, std::optional<qint64> word) override {
        jumps.append({surah, ayah, word});
        // The future is already finished, so the player itself adds no delay to listenFrom.
        return QtFuture::makeReadyFuture(answer);
    }
    // Changes are merged into the current state, and fields that aren't named keep their values. A
    // player set to loading or foreign stays so when recite() moves it afterwards.
    void show(const RecitationState::Changes& changes) { setState(state()->copyWith(changes)); }
};

// Surah 1: verse n on page n of every edition (page n + 10 in the 1405 one), except that verse 4
// runs over the Shamarly pages 4 and 5 (its first word on 4, the others on 5).
std::shared_ptr<ContentDatabase> followerContent(const QString& path) {
    ContentFixture f(path);
    f.add(fixtureSurah(1, 7));
    QList<AyahRow> rows;
    for (qint64 n = 1; n <= 7; ++n) {
        AyahRow row = fixtureAyah(n, 1, n, n);
        // Verse 3 is on page 13 here and on page 3 in the 1441 edition, so a follower that read
        // the wrong column would turn to the wrong index.
        row.page1405 = n + 10;
        if (n == 4) row.pageShamarlyEnd = 5;
        // Verses 5 to 7 move to Shamarly pages 6 to 8, which leaves page 5 to the end of verse 4.
        if (n > 4) row.pageShamarly = row.pageShamarlyEnd = n + 1;
        rows.append(row);
    }
    f.add(rows);
    // The verse row only says that verse 4 covers pages 4 and 5. These boxes are what tells on
    // which of the two a word stands.
    f.add(QList<ShamarlyWordBoxRow>{{.surah = 1, .ayah = 4, .word = 1, .page = 4, .level = 2},
                                    {.surah = 1, .ayah = 4, .word = 2, .page = 5, .level = 2},
                                    {.surah = 1, .ayah = 4, .word = 3, .page = 5, .level = 2}});
    return f.open();
}

struct FollowerHarness {
    // The directory, preferences and player are built by their member initializers before this
    // body runs. The container is given the same player object that the test holds, so show()
    // reaches the follower through the provider.
    FollowerHarness() {
        container = mushafContainer(
            followerContent(dir.filePath(QStringLiteral("content.db"))), dir.filePath(QStringLiteral("packs")),
            {overrideValue(sharedPreferencesProvider, prefs), overrideValue(themeRegistryProvider, standardRegistry()),
             overrideFactory(recitationProvider,
                             [p = player](Ref&) { return std::shared_ptr<RecitationController>(p); })});
        window = test::kitWindow();
        window->show();
        // The callbacks read the harness fields when they are called, so a test can change page,
        // blocked or shown after the follower exists. Index is page minus one: page 3 is recorded
        // as a turn to index 2.
        FollowerScreen screen{
            .shown = [this] { return shown; },
            .edition = [this] { return container->read(editionProvider); },
            .page = [this] { return page; },
            .pageShown = [this](int p) { return p == page; },
            .blocked = [this] { return blocked; },
            .riwaya = [] { return static_cast<const RiwayaData*>(nullptr); },
            .elderly = [this] { return elderly; },
            .indexOf = [](int p) { return std::optional<int>(p - 1); },
            .animateTo =
                [this](int index, int ms) {
                    // The turn is only noted and page keeps its value. A test that wants the
                    // reader to have arrived somewhere must set page itself.
                    turns.append({index, ms, true});
                },
            .jumpTo =
                [this](int index) {
                    // Jumps are noted with 0 ms and animated false, so they can't be mistaken for
                    // an animated turn.
                    turns.append({index, 0, false});
                },
            .touchVerse = [this] { return touchVerse; },
            .messenger = [this] { return window.get(); },
        };
        follower = std::make_unique<RecitationFollower>(*container, std::move(screen));
        // Replaced so that the result doesn't depend on whether the test window really has the
        // focus.
        follower->applicationState = [this] { return appState; };
    }
    ~FollowerHarness() {
        // The follower goes first because it uses the container and, through its callbacks, the
        // window. The directory is declared first among the members and so is removed last, after
        // the container has been released.
        follower.reset();
        window.reset();
        container.reset();
    }
    void edition(MushafEdition e) { container->read(testEditionProvider).set(e); }
    // The player moves to (ayah, word) of surah 1 and the follower's reads settle.
    void recite(qint64 ayah, std::optional<qint64> word = std::nullopt) {
        // ayah and word are passed as functions so that "set to nothing" differs from "not
        // changed": recite(3) after recite(3, 1) clears the word.
        player->show({.active = true,
                      .surah = 1,
                      .ayah = [ayah] { return std::optional(ayah); },
                      .word = [word] { return word; }});
        // Leaves time for the database read; without it the turns would be checked before the
        // follower had decided.
        spinFor(40);
    }
    struct Turn {
        int index = 0;
        int ms = 0;
        bool animated = false;
        bool operator==(const Turn&) const = default;
    };

    QTemporaryDir dir;
    std::shared_ptr<PreferenceStore> prefs = std::make_shared<PreferenceStore>();
    std::shared_ptr<JumpPlayer> player = std::make_shared<JumpPlayer>();
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<QWidget> window;
    std::unique_ptr<RecitationFollower> follower;
    bool shown = true;
    bool blocked = false;
    bool elderly = false;
    int page = 1;
    std::optional<VerseKey> touchVerse;
    Qt::ApplicationState appState = Qt::ApplicationActive;
    QList<Turn> turns;
};

using Turn = FollowerHarness::Turn;

TEST(RecitationFollower, TurnsToTheRecitedVersePageByEdition) {
    struct Case {
        const char* name;
        MushafEdition edition;
        bool elderly;
        Qt::ApplicationState state;
        QList<Turn> turns;
    };
    // Each row recites verse 3 from page 1. Page 3 gives index 2, page 13 of the 1405 edition
    // gives index 12, the elderly look doubles 350 ms to 700, and an inactive application gets a
    // jump with no animation.
    const Case cases[] = {
        {"1441: the verse's page, animated", MushafEdition::madina1441, false, Qt::ApplicationActive, {{2, 350, true}}},
        {"1405: its own page numbers", MushafEdition::madina1405, false, Qt::ApplicationActive, {{12, 350, true}}},
        {"elderly look: slower", MushafEdition::madina1441, true, Qt::ApplicationActive, {{2, 700, true}}},
        {"in the background: a jump", MushafEdition::madina1441, false, Qt::ApplicationInactive, {{2, 0, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FollowerHarness h;
        h.edition(c.edition);
        h.elderly = c.elderly;
        h.appState = c.state;
        h.recite(3);
        EXPECT_EQ(h.turns, c.turns);
    }
}

TEST(RecitationFollower, NothingTurnsWhenFollowingIsOffOrTheReaderIsBusy) {
    struct Case {
        const char* name;
        std::function<void(FollowerHarness&)> setUp;
    };
    const Case cases[] = {
        {"following off",
         [](FollowerHarness& h) { awaitFuture(h.container->read(settingsProvider).setFollowRecitation(false)); }},
        {"auto-scroll, a selection or multi-select", [](FollowerHarness& h) { h.blocked = true; }},
        {"the verse's page is shown", [](FollowerHarness& h) { h.page = 3; }},
        {"the screen is gone", [](FollowerHarness& h) { h.shown = false; }},
        {"the player is loading", [](FollowerHarness& h) { h.player->show({.loading = true}); }},
        {"another narration's reciter", [](FollowerHarness& h) { h.player->show({.foreign = true}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FollowerHarness h;
        c.setUp(h);
        // From page 1 this would turn the page in an ordinary harness, so an empty list is due to
        // what the row set up.
        h.recite(3);
        EXPECT_TRUE(h.turns.isEmpty());
    }
}

TEST(RecitationFollower, AWordChangeAloneTurnsNothingOutsideShamarly) {
    FollowerHarness h;
    h.recite(3, 1);
    // Drops the turn made on reaching verse 3, so that only the word change is judged.
    h.turns.clear();
    h.page = 1;  // the reader went elsewhere meanwhile
    // Same verse, next word. If this made the follower turn, readers who leaf elsewhere would be
    // pulled back at every word.
    h.recite(3, 2);
    EXPECT_TRUE(h.turns.isEmpty());
}

TEST(RecitationFollower, AShamarlyVerseOverTwoPagesFollowsItsWords) {
    struct Case {
        const char* name;
        int readerPage;
        std::optional<qint64> word;
        QList<Turn> turns;
    };
    // Verse 4 covers indexes 3 and 4. Without a word, either of its pages will do, so a reader on
    // page 5 stays. With a word its own page counts: word 1 pulls the reader back from page 5 to
    // index 3, and word 3 leads from page 1 straight to index 4.
    const Case cases[] = {
        {"on its second page, no word: stays", 5, std::nullopt, {}},
        {"on its second page, a word of the second page: stays", 5, 2, {}},
        {"on its second page, the word on the first page: back", 5, 1, {{3, 350, true}}},
        {"elsewhere, no word: its first page", 1, std::nullopt, {{3, 350, true}}},
        {"elsewhere, a word of the second page: that page", 1, 3, {{4, 350, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FollowerHarness h;
        h.edition(MushafEdition::shamarly);
        h.page = c.readerPage;
        h.recite(4, c.word);
        EXPECT_EQ(h.turns, c.turns);
    }
}

TEST(RecitationFollower, AVerseRowThatCannotBeReadTurnsNothing) {
    FollowerHarness h;
    // The database has verses 1 to 7 only, so the lookup for 99 finds no row and has to end
    // without a turn.
    h.player->show({.active = true, .surah = 1, .ayah = [] { return std::optional<qint64>(99); }});
    spinFor(40);
    EXPECT_TRUE(h.turns.isEmpty());
}

TEST(RecitationFollower, ListeningFromAVerseJumpsAndSaysWhenItCannot) {
    FollowerHarness h;
    h.player->show({.active = true, .surah = 1});
    // Touch reading on: the verse it marked goes first.
    h.touchVerse = VerseKey{1, 6};
    awaitFuture(h.follower->listenFrom({1, 2}, 2, QPointF(10, 10)));
    ASSERT_EQ(h.player->jumps.size(), 1);
    // The jump goes to 1:6 although 1:2 was asked for, and it carries no word.
    EXPECT_EQ(h.player->jumps[0], (JumpPlayer::Jump{1, 6, std::nullopt}));
    EXPECT_EQ(h.window->findChild<SnackBar*>(QStringLiteral("cannot-jump")), nullptr);

    // touchVerse still holds 1:6, but with the setting off it no longer counts, so the next jump
    // goes to the verse asked for.
    awaitFuture(h.container->read(settingsProvider).setTouchReading(false));
    h.player->answer = VerseJump::noTiming;
    awaitFuture(h.follower->listenFrom({1, 2}, 2, std::nullopt));
    EXPECT_EQ(h.player->jumps.last(), (JumpPlayer::Jump{1, 2, std::nullopt}));
    SnackBar* bar = h.window->findChild<SnackBar*>(QStringLiteral("cannot-jump"));
    // Stops here if the message is missing, since the next line would use a null pointer.
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->message(), QStringLiteral("This recitation can't jump to a verse"));

    // Gone meanwhile: nothing shows.
    delete bar;
    // The player still answers noTiming, so only the closed screen keeps the message away. The old
    // bar was deleted first, or the search below would find that one.
    h.shown = false;
    awaitFuture(h.follower->listenFrom({1, 3}, 3, std::nullopt));
    EXPECT_EQ(h.window->findChild<SnackBar*>(QStringLiteral("cannot-jump")), nullptr);
}

TEST(RecitationFollower, TheWordUnderThePointWithTheEditionsTolerance) {
    // Words run from right to left: word 1 covers x 100 to 120 and word 2 covers 70 to 90. Verse
    // 1:3 has its own word further left, at 40 to 60.
    WordBoxes boxes;
    boxes.set({1, 2, 1}, {QRectF(100, 10, 20, 10)});
    boxes.set({1, 2, 2}, {QRectF(70, 10, 20, 10)});
    boxes.set({1, 3, 1}, {QRectF(40, 10, 20, 10)});
    struct Case {
        const char* name;
        QPointF point;
        double tolerance;
        std::optional<qint64> word;
    };
    // x = 98.5 is 1.5 left of word 1, within a tolerance of 2. (50, 15) is inside the word of 1:3,
    // but 20 away from the nearest word of 1:2, so nothing is found. (95, 30) is 10 below the
    // boxes, which end at y = 20.
    const Case cases[] = {
        {"inside a word", {105, 15}, 2, 1},
        {"just outside, within the tolerance", {98.5, 15}, 2, 1},
        {"between two words: the nearer centre", {95, 15}, 6, 1},
        {"another verse's word is not searched", {50, 15}, 6, std::nullopt},
        {"outside the tolerance", {95, 30}, 2, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(wordOfVerseAt(boxes, {1, 2}, c.point, c.tolerance), c.word);
    }
    // The Shamarly edition accepts points three times as far from a word.
    EXPECT_EQ(wordPickTolerance(MushafEdition::madina1441), 2);
    EXPECT_EQ(wordPickTolerance(MushafEdition::shamarly), 6);
}

}  // namespace
}  // namespace norvex::testing
