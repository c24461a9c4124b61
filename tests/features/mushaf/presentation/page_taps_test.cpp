/*
 * Drives the mushaf reader's verse, point, handle and mark handlers through a full reader harness
 * and checks what they change: screen state, stored bookmarks, player calls, snack bars and opened
 * sheets. Tests usually save settings or alter the screen state first, then ask the page for its
 * interaction again, because the handlers it carries depend on the current mode. Database writes
 * and pack loading finish asynchronously, so results are awaited or spun for before the checks.
 * Sheets and screens are observed through the debug lines they print. Two tests call plain
 * functions, the previous verse and the word hit test, with hand-made data and no reader.
 */
#include "features/mushaf/presentation/mushaf_screen_taps.h"

#include "core/async/ready_value.h"
#include "core/platform/recording_haptics.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/snack_bar.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/data/page_word_boxes.h"
#include "features/mushaf/data/verse_row_provider.h"
#include "features/mushaf/packs/pack_providers.h"
#include "features/mushaf/presentation/mushaf_screen_bookmarks.h"
#include "features/mushaf/presentation/mushaf_screen_pages.h"
#include "features/mushaf/presentation/reader_harness.h"
#include "features/sajdah/services/sajdah_card.h"
#include "fixtures/mushaf/riwaya_pack.h"

#include <QDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace norvex {
namespace {

using testing::awaitFuture;
using testing::ReaderHarness;
using testing::ReaderHarnessOptions;
using testing::spinFor;
using testing::spinUntil;

// The debug lines of the sheets and screens the taps open before those exist.
class StandInLog {
public:
    // Starts every test with an empty list, since the list is static and would otherwise carry
    // lines over from an earlier test. While the log lives, the handler keeps debug messages
    // beginning with "show" and passes nothing on to the previous handler.
    StandInLog() {
        lines().clear();
        previous_ = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type == QtDebugMsg && (text.startsWith(QStringLiteral("show")))) lines().append(text);
        });
    }
    ~StandInLog() { qInstallMessageHandler(previous_); }
    // Static because a Qt message handler is a plain function pointer: the lambda can capture
    // nothing and needs a place it can reach without an object.
    static QStringList& lines() {
        static QStringList all;
        return all;
    }

private:
    QtMessageHandler previous_ = nullptr;
};

// A reader harness with recorded haptics and shortcuts to the parts the tests touch. Each instance
// has its own harness, so a test can hold a Hafs reader and a narration reader side by side.
struct TapReader {
    explicit TapReader(ReaderHarnessOptions options = {.size = {820, 1180}}, std::vector<ProviderOverride> more = {})
        : h(options, withHaptics(std::move(more))) {}
    // Runs while h is being constructed, so it may use only members declared before h. The haptics
    // override goes after the ones a test passes in.
    std::vector<ProviderOverride> withHaptics(std::vector<ProviderOverride> more) {
        more.push_back(overrideValue(hapticsProvider, std::shared_ptr<Haptics>(haptics)));
        return more;
    }
    MushafScreenTaps& taps() { return h.screen->taps(); }
    const MushafScreenState& state() { return h.screen->state(); }
    // The short spin after the write gives the saved setting time to reach the screen before the
    // test taps.
    void save(const std::function<QFuture<void>(SettingsController&)>& write) {
        h.saveSettings(write);
        spinFor(20);
    }
    // Returns null while no bar is visible, which lets tests spin until one appears. Hidden bars
    // still in the window are passed over.
    SnackBar* bar() {
        for (SnackBar* b : h.window->findChildren<SnackBar*>())
            if (b->isVisible()) return b;
        return nullptr;
    }
    // Reads the rows from the user database itself, not from the provider, so the checks see what
    // was really stored.
    QList<BookmarkSetRow> rows() { return awaitFuture(h.user->select(h.user->bookmarkSets())); }
    // A narration pack from `pack`, in use.
    void useNarration(const testing::RiwayaPackFixture& pack, int page) {
        // The order matters: the pack's files and its installed mark must be on disk before the
        // bump makes the installs get read again, and only then is the edition chosen and the page
        // opened. The last wait ends when the narration's data has loaded; verse mapping and
        // counts checked straight afterwards depend on it.
        pack.writeTo(QDir(h.packs).filePath(QStringLiteral("warsh")));
        testing::markInstalled(h.packs, MushafEdition::warsh);
        h.container->read(packInstallsProvider).bump();
        h.useEdition(MushafEdition::warsh);
        h.open(QStringLiteral("/mushaf?page=%1").arg(page));
        ASSERT_TRUE(
            spinUntil([&] { return readyValue(h.container->read(riwayaDataProvider)).value_or(nullptr) != nullptr; }));
    }

    // Must stay declared above h: members are initialised in declaration order, and building h
    // hands this pointer to the provider override.
    std::shared_ptr<test::RecordingHaptics> haptics = std::make_shared<test::RecordingHaptics>();
    ReaderHarness h;
};

// ----- which tap is installed -------------------------------------------------------------------

TEST(PageTapsInstall, TheVerseTapFollowsTheModesInOrder) {
    // Rows run from the strongest mode to the weakest, and the upper ones also switch on weaker
    // modes to show who wins. With playing on, a tap jumps the recitation only if neither recite
    // mode nor the word pick is active; recite mode then falls through to touch reading, and the
    // word pick row, with touch reading off, ends at none.
    const struct {
        const char* name;
        bool multiSelect, selection, playing, reciteMode, wordPick, touchReading;
        VerseTapAction action;
    } cases[] = {
        {"multi-select before all", true, true, true, false, false, true, VerseTapAction::extendSelection},
        {"a selection clears, even while playing", false, true, true, false, false, true,
         VerseTapAction::clearSelection},
        {"playing jumps the recitation", false, false, true, false, false, true, VerseTapAction::listenAt},
        {"recite mode detaches the recitation", false, false, true, true, false, true, VerseTapAction::touchReading},
        {"the word pick detaches the recitation", false, false, true, false, true, false, VerseTapAction::none},
        {"touch reading", false, false, false, false, false, true, VerseTapAction::touchReading},
        {"nothing: the page's tap", false, false, false, false, false, false, VerseTapAction::none},
    };
    // One reader serves all rows, so every row sets all six flags again; a flag left out would
    // keep its value from the row before.
    TapReader r;
    r.h.open("/mushaf?page=3");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        r.save([&c](SettingsController& s) { return s.setTouchReading(c.touchReading); });
        r.h.player->setActive(c.playing);
        r.h.screen->update([&c](MushafScreenState& s) {
            s.multiSelect = c.multiSelect;
            s.selectionStart = s.selectionEnd = c.selection ? std::optional(VerseKey{2, 6}) : std::nullopt;
            s.reciteMode = c.reciteMode;
            s.wordPick = c.wordPick;
        });
        EXPECT_EQ(r.taps().verseTapAction(), c.action);
        // With no action the handler itself must be empty, not merely do nothing, so that the
        // page's own tap can take over.
        EXPECT_EQ(bool(r.h.screen->pages().interactionOf(3).onVerseTap), c.action != VerseTapAction::none);
    }
}

TEST(PageTaps, ATapWithOneVerseSelectedClearsItAndDoesNotListenEvenWhilePlaying) {
    TapReader r;
    r.h.open("/mushaf?page=3");
    QList<std::pair<VerseKey, std::optional<QPointF>>> listened;
    // Replaces the listening hook, so a jump of the recitation is recorded here instead of being
    // carried out.
    r.taps().listenFromVerse = [&listened](const VerseKey& v, std::optional<int>, std::optional<QPointF> p) {
        listened.append({v, p});
    };
    r.h.player->setActive(true);
    r.h.screen->pages().interactionOf(3).onVerseLongPress({2, 7});
    ASSERT_EQ(r.state().selectionStart, (VerseKey{2, 7}));
    EXPECT_EQ(r.haptics->calls.size(), 1);
    // The player is active, yet this tap is spent on clearing the selection. It lands on 2:8, not
    // on the selected 2:7, so any verse clears it.
    r.h.screen->pages().interactionOf(3).onVerseTap({2, 8}, QPointF(10, 20));
    EXPECT_FALSE(r.state().hasSelection());
    EXPECT_TRUE(listened.isEmpty());
    // With the selection gone the tap reaches the attached recitation, with its point.
    r.h.screen->pages().interactionOf(3).onVerseTap({2, 8}, QPointF(10, 20));
    ASSERT_EQ(listened.size(), 1);
    EXPECT_EQ(listened[0].first, (VerseKey{2, 8}));
    EXPECT_EQ(listened[0].second, QPointF(10, 20));
    // The accessibility action starts the player when nothing is attached.
    r.h.player->setActive(false);
    r.h.screen->pages().interactionOf(3).onListen({2, 9});
    ASSERT_EQ(r.h.player->plays.size(), 1);
    EXPECT_EQ(r.h.player->plays[0].surah, 2);
    EXPECT_EQ(r.h.player->plays[0].request.from, 9);
}

TEST(PageTaps, TheMultiSelectionReachesFivePagesEitherWayAndNoFurther) {
    // The distance is counted in pages from the selection's start page: 7 to 12 is five and
    // extends, 6 to 12 is six and is refused. The same limit holds backwards, and a tap on the
    // start page itself is accepted.
    const struct {
        int start;
        int tapped;
        bool extends;
    } cases[] = {{7, 12, true}, {6, 12, false}, {12, 7, true}, {12, 6, false}, {9, 9, true}};
    TapReader r;
    r.h.open("/mushaf?page=3");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " -> " + std::to_string(c.tapped));
        r.h.screen->update([&c](MushafScreenState& s) {
            s.multiSelect = true;
            // Puts both ends back on one verse and page, so that each row measures from its own
            // start and not from where the last row left the end.
            s.selectionStart = s.selectionEnd = VerseKey{2, 1};
            s.selectionStartPage = s.selectionEndPage = c.start;
        });
        r.h.screen->pages().interactionOf(c.tapped).onVerseTap({3, 2}, QPointF());
        // A refused tap must leave both the end verse and its page alone; changing just one would
        // make the two disagree.
        EXPECT_EQ(r.state().selectionEnd, (c.extends ? VerseKey{3, 2} : VerseKey{2, 1}));
        EXPECT_EQ(r.state().selectionEndPage, c.extends ? c.tapped : c.start);
    }
}

TEST(PageTaps, EitherHandleMovesItsOwnEnd) {
    TapReader r;
    r.h.open("/mushaf?page=3");
    // Sets both ends to 2:7 on page 3; the drags below then move one end each.
    r.taps().selectVerse(3, {2, 7});
    // The flag names the handle, true for the start and false for the end. The page comes from the
    // interaction that reported the drag, so the start's page becomes 2 along with its verse.
    r.h.screen->pages().interactionOf(2).onHandleDrag(true, {2, 4});
    EXPECT_EQ(r.state().selectionStart, (VerseKey{2, 4}));
    EXPECT_EQ(r.state().selectionStartPage, 2);
    EXPECT_EQ(r.state().selectionEnd, (VerseKey{2, 7}));
    r.h.screen->pages().interactionOf(4).onHandleDrag(false, {2, 12});
    EXPECT_EQ(r.state().selectionEnd, (VerseKey{2, 12}));
    EXPECT_EQ(r.state().selectionEndPage, 4);
    EXPECT_EQ(r.state().selectionStart, (VerseKey{2, 4}));
}

// ----- the reading mark -------------------------------------------------------------------------

TEST(PageTapsMarks, BothBookmarksOfAVerseGoAtOnceWithOneMessageAndUndoBringsThemBack) {
    TapReader r;
    r.save([](SettingsController& s) { return s.setFasilStyle(FasilStyle::ribbon); });
    r.h.open("/mushaf?page=3");
    awaitFuture(r.h.user->setMark(MarkKind::reading, QStringLiteral("Reading"), 2, 7, 3));
    awaitFuture(r.h.user->addBookmarkSet(QStringLiteral("Mine"), 0xFFB23A3A, 2, 7, 3));
    // Same page but another verse: this row must survive, which shows that marks are matched by
    // verse and not by page.
    awaitFuture(r.h.user->addBookmarkSet(QStringLiteral("Elsewhere"), 0xFFB23A3A, 2, 9, 3));
    // The writes reach the provider later than the database, so the toggle waits until the
    // provider lists all three rows.
    ASSERT_TRUE(spinUntil([&] { return r.h.container->read(bookmarkSetsProvider).state().size() == 3; }));
    const QList<BookmarkSetRow> before = r.rows();

    awaitFuture(r.taps().toggleMark(3, {2, 7}));
    ASSERT_TRUE(spinUntil([&] { return r.bar() != nullptr; }));
    EXPECT_EQ(r.bar()->message(), QStringLiteral("Mark removed"));
    const QList<BookmarkSetRow> left = r.rows();
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left[0].name, QStringLiteral("Elsewhere"));
    // Two rows went, but the user feels a single tick.
    EXPECT_EQ(r.haptics->calls.size(), 1);

    ASSERT_NE(r.bar()->actionButton(), nullptr);
    r.bar()->actionButton()->click();
    ASSERT_TRUE(spinUntil([&] { return r.rows().size() == 3; }));
    // Restored rows may come back in another order than before, so both lists are sorted by id
    // before they are compared one by one.
    auto byId = [](QList<BookmarkSetRow> rows) {
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
        return rows;
    };
    // Both with their ids and everything else, stamped at the undo.
    QList<BookmarkSetRow> back = byId(r.rows());
    const QList<BookmarkSetRow> expected = byId(before);
    ASSERT_EQ(back.size(), expected.size());
    for (qsizetype i = 0; i < back.size(); ++i) {
        // The update time is the one field allowed to differ, and only forwards. It is then
        // levelled so that the comparison of whole rows below catches a change in any other field.
        EXPECT_GE(back[i].updatedAt, expected[i].updatedAt);
        back[i].updatedAt = expected[i].updatedAt;
    }
    EXPECT_EQ(back, expected);
}

TEST(PageTapsMarks, AVerseWithoutBookmarksGetsAnAutomaticReadingMark) {
    TapReader r;
    r.save([](SettingsController& s) { return s.setFasilStyle(FasilStyle::ribbon); });
    r.h.open("/mushaf?page=3");
    // The list is empty here, so its size cannot tell whether it has loaded; the loaded flag can.
    ASSERT_TRUE(spinUntil([&] { return r.h.container->read(bookmarkSetsProvider).loaded(); }));
    awaitFuture(r.taps().toggleMark(3, {2, 8}));
    const QList<BookmarkSetRow> rows = r.rows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].kind, std::optional(QStringLiteral("reading")));
    EXPECT_EQ(rows[0].ayah, 8);
}

TEST(PageTapsMarks, AFailedDeletionLeavesEveryRowAndSaysSo) {
    // Arabic, because the failure message is checked in its Arabic wording.
    TapReader r({.arabic = true, .size = {820, 1180}});
    r.h.open("/mushaf?page=3");
    const qint64 first = awaitFuture(r.h.user->addBookmarkSet(QStringLiteral("One"), 0xFFB23A3A, 2, 7, 3));
    const qint64 second = awaitFuture(r.h.user->addBookmarkSet(QStringLiteral("Two"), 0xFF2F5E9E, 2, 7, 3));
    // The trigger sits on the higher id, so a deletion running in id order has already removed the
    // first row when it fails.
    ASSERT_LT(first, second);
    // The second deletion fails: the first, already made, must not stay made.
    awaitFuture(r.h.user->customStatement(
        QStringLiteral("CREATE TRIGGER fail_delete BEFORE DELETE ON bookmark_sets WHEN old.id = %1 BEGIN "
                       "SELECT RAISE(ABORT, 'disk I/O error'); END")
            .arg(second)));
    ASSERT_TRUE(spinUntil([&] { return r.h.container->read(bookmarkSetsProvider).state().size() == 2; }));
    awaitFuture(r.taps().toggleMark(3, {2, 7}));
    ASSERT_TRUE(spinUntil([&] { return r.bar() != nullptr; }));
    EXPECT_EQ(r.bar()->message(), QStringLiteral("تعذّرت إزالة الفاصل"));
    EXPECT_EQ(r.rows().size(), 2);
}

// ----- touch reading ----------------------------------------------------------------------------

TEST(PageTapsTouchReading, ThePreviousVerse) {
    // Knows the length of surah 1 only. So 2:1 steps back to 1:7, while 3:1 has no answer because
    // the length of surah 2 is unknown, and 1:1 has nothing before it.
    const auto count = [](qint64 surah) -> std::optional<qint64> {
        if (surah == 1) return 7;
        return std::nullopt;
    };
    EXPECT_EQ(previousVerse({2, 5}, count), (VerseKey{2, 4}));
    EXPECT_EQ(previousVerse({2, 1}, count), (VerseKey{1, 7}));
    EXPECT_EQ(previousVerse({3, 1}, count), std::nullopt);
    EXPECT_EQ(previousVerse({1, 1}, count), std::nullopt);
}

TEST(PageTapsTouchReading, TheCardOnlyAfterAProstrationVerseAndOnceWhileItIsUp) {
    SajdahPositions positions;
    // A tap on a verse means the one before it has been read, so with 2:9 as the sole prostration
    // verse the card belongs to a tap on 2:10. A tap on 2:1 looks back into surah 1 and finds
    // none.
    positions.verses = {{2, 9}};
    TapReader r({.size = {820, 1180}},
                {overrideValue(sajdahPositionsProvider,
                               std::make_shared<QFuture<SajdahPositions>>(QtFuture::makeReadyFuture(positions)))});
    r.save([](SettingsController& s) { return s.setTouchReading(true); });
    r.h.open("/mushaf?page=3");
    SajdahCardController& card = r.h.container->read(sajdahCardProvider);
    // The steps build on each other within one reader. The last repeats the tap with the card
    // still up, and the unchanged serial shows that no second card replaced the first.
    const struct {
        const char* name;
        bool timer;
        VerseKey tapped;
        qint64 serial;  // of the card up afterwards; 0: none
    } steps[] = {
        {"the timer off", false, {2, 10}, 0},
        {"after a verse that is none", true, {2, 1}, 0},
        {"after the prostration verse", true, {2, 10}, 1},
        {"the same again while it is up", true, {2, 10}, 1},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        r.save([&step](SettingsController& s) { return s.setSajdahTimer(step.timer); });
        r.h.screen->pages().interactionOf(3).onVerseTap(step.tapped, QPointF());
        // The touched verse moves on in every step, whether or not a card comes up.
        EXPECT_EQ(r.state().touchVerse, step.tapped);
        EXPECT_EQ(card.state() ? card.state()->serial : 0, step.serial);
    }
    ASSERT_TRUE(card.state());
    EXPECT_EQ(card.state()->origin, SajdahFrom::reading);
    EXPECT_EQ(std::pair(card.state()->surah, card.state()->ayah), std::pair(qint64(2), qint64(9)));
    card.close();
}

// ----- the word pick ----------------------------------------------------------------------------

TEST(PageTapsWordPick, TolerancesPerEditionAndTheNearestCentre) {
    WordBoxes boxes;
    // Three words on one line, read from right to left, each 20 wide with gaps of 10: x 100 to
    // 120, 70 to 90 and 40 to 60.
    boxes.set({2, 6, 1}, {QRectF(100, 100, 20, 10)});
    boxes.set({2, 6, 2}, {QRectF(70, 100, 20, 10)});
    boxes.set({2, 7, 1}, {QRectF(40, 100, 20, 10)});
    // The point 121.5 lies 1.5 outside the first word, 124 lies 4 outside. At 93 the edges are 7
    // and 3 away and the centres 17 and 13, so the second word wins. At 64 the centre of 2:7 is
    // nearer, 14 against 16, yet a reported verse 2:6 takes the tap for its own word; 2:8 has no
    // boxes, so the search falls back to all words.
    const struct {
        MushafEdition edition;
        QPointF point;
        std::optional<VerseKey> verse;
        std::optional<WordKey> word;
    } cases[] = {
        {MushafEdition::madina1441, {121.5, 105}, std::nullopt, WordKey{2, 6, 1}},
        {MushafEdition::madina1441, {124, 105}, std::nullopt, std::nullopt},
        {MushafEdition::warsh, {124, 105}, std::nullopt, std::nullopt},
        {MushafEdition::madina1405, {124, 105}, std::nullopt, WordKey{2, 6, 1}},
        {MushafEdition::shamarly, {100, 95}, std::nullopt, WordKey{2, 6, 1}},
        // Between two words within both tolerances, the nearer centre wins.
        {MushafEdition::shamarly, {93, 105}, std::nullopt, WordKey{2, 6, 2}},
        // The verse the page reported is searched first.
        {MushafEdition::shamarly, {64, 105}, VerseKey{2, 6}, WordKey{2, 6, 2}},
        {MushafEdition::shamarly, {64, 105}, std::nullopt, WordKey{2, 7, 1}},
        {MushafEdition::shamarly, {64, 105}, VerseKey{2, 8}, WordKey{2, 7, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toName(c.edition).toStdString() + " x " + std::to_string(c.point.x()));
        EXPECT_EQ(wordAt(boxes, c.point, c.verse, wordPickTolerance(c.edition)), c.word);
    }
}

TEST(PageTapsWordPick, TheBlankMarginKeepsTheWordPickOnAndAVerseOpensItsStudy) {
    // Declared before the reader so that it is destroyed after it and still catches lines printed
    // while the reader closes.
    StandInLog log;
    TapReader r;
    r.h.open("/mushaf?page=3");
    r.h.screen->update([](MushafScreenState& s) { s.wordPick = true; });
    r.h.screen->pages().interactionOf(3).onPointTap(QPointF(-50, -50), std::nullopt);
    EXPECT_TRUE(r.state().wordPick);
    EXPECT_TRUE(StandInLog::lines().isEmpty());
    // The same point off the page, now with a verse: no word is found, so the study opens for the
    // whole verse and the pick ends.
    r.h.screen->pages().interactionOf(3).onPointTap(QPointF(-50, -50), VerseKey{2, 7});
    EXPECT_FALSE(r.state().wordPick);
    EXPECT_EQ(StandInLog::lines(), QStringList{QStringLiteral("showWordStudySheet: 2:7 word none")});
}

TEST(PageTapsWordPick, TheNarrationCheckAcceptsTheSameWordAndRefusesAVerseOfTwoHafsVerses) {
    StandInLog log;
    testing::RiwayaPackFixture pack;
    // Words for 3:2, which stands for Hafs 3:2 and 3:3.
    Json boxes = Json::array();
    // Seven boxes 90 wide, each 100 further left than the last. The first covers x 800 to 890 and
    // y 100 to 140, which holds the tap at (845, 120) below.
    for (int k = 0; k < 7; ++k) boxes.push_back(Json::array({4, 800 - 100 * k, 100, 890 - 100 * k, 140}));
    (*pack.words)["verses"].push_back(Json::array({3, 2, "text", 7, boxes}));
    // The Hafs row of 1:2 spelled as the narration's 1:1.
    AyahRow hafs;
    hafs.surah = 1;
    hafs.number = 2;
    hafs.displayText = QString::fromStdString(pack.riwaya["verses"][0][6].get<std::string>());
    TapReader r(
        {.size = {820, 1180}},
        {overrideFamily(verseRowProvider, [hafs](Ref&, const VerseKey&) { return QtFuture::makeReadyFuture(hafs); })});
    r.useNarration(pack, 1);
    // The boxes load asynchronously; a pick made before they are there would have no word to find.
    ASSERT_TRUE(spinUntil([&] { return readyValue(r.h.container->read(pageWordBoxesProvider(1))).has_value(); }));
    r.taps().pickWord(1, QPointF(845, 14), VerseKey{1, 1});
    ASSERT_TRUE(spinUntil([&] { return !StandInLog::lines().isEmpty(); }));
    EXPECT_EQ(StandInLog::lines(), QStringList{QStringLiteral("showWordStudySheet: 1:2 word 1")});

    ASSERT_TRUE(spinUntil([&] { return readyValue(r.h.container->read(pageWordBoxesProvider(4))).has_value(); }));
    // Switched on by hand so that the check below proves the refusal ends the pick too.
    r.h.screen->update([](MushafScreenState& s) { s.wordPick = true; });
    r.taps().pickWord(4, QPointF(845, 120), VerseKey{3, 2});
    ASSERT_TRUE(spinUntil([&] { return r.bar() != nullptr; }));
    EXPECT_TRUE(r.bar()->message().startsWith(QStringLiteral("No word study for this word here")));
    EXPECT_FALSE(r.state().wordPick);
    // Still the one line from the first pick: the refused word opened no sheet.
    EXPECT_EQ(StandInLog::lines().size(), 1);
}

// ----- commentary and sharing -------------------------------------------------------------------

TEST(PageTapsSharing, ASurahSharesEveryVerseByTheNarrationsCountWhenItIsLoaded) {
    StandInLog log;
    TapReader hafs;
    hafs.h.open("/mushaf?page=3");
    // Awaited before the second reader shares, which fixes the order of the two logged lines. The
    // differing totals, 40 and 285, show that the narration reader does not reuse the Hafs
    // reader's count.
    awaitFuture(hafs.taps().shareSurah(2));
    TapReader narration;
    narration.useNarration(testing::RiwayaPackFixture{}, 2);
    awaitFuture(narration.taps().shareSurah(2));
    EXPECT_EQ(StandInLog::lines(), (QStringList{QStringLiteral("showSharePreviewScreen: 40 verses from 2:1"),
                                                QStringLiteral("showSharePreviewScreen: 285 verses from 2:1")}));
}

TEST(PageTapsSharing, TheCommentaryOpensForTheHafsVerseWithTheNarrationsOwnNumber) {
    StandInLog log;
    TapReader hafs;
    hafs.h.open("/mushaf?page=3");
    hafs.h.screen->pages().interactionOf(3).onTafsir({2, 7});
    TapReader narration;
    narration.useNarration(testing::RiwayaPackFixture{}, 1);
    // The narration's 1:1 is Hafs 1:2, so the sheet gets the Hafs verse to look up and the
    // narration's own number 1 beside it. The Hafs reader passes neither a narration nor a second
    // number.
    narration.h.screen->pages().interactionOf(1).onTafsir({1, 1});
    EXPECT_EQ(StandInLog::lines(), (QStringList{QStringLiteral("showTafsirSheet: 2:7 riwaya none ayah none"),
                                                QStringLiteral("showTafsirSheet: 1:2 riwaya warsh ayah 1")}));
}

}  // namespace
}  // namespace norvex
