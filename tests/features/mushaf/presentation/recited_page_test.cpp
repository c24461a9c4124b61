/*
 * Checks how a page marks the verse and word being recited. recitedInteraction is tested alone
 * first, as a plain function that lays the recited place over the page's own interaction.
 * RecitedPage is then run in a harness, where it watches the player and the page's word positions
 * and builds its child again through a callback when the result changes. The number of builds is
 * checked as well as the content, since needless rebuilding is what the widget has to avoid.
 */
#include "features/mushaf/presentation/recited_page.h"

#include "core/errors/errors.h"
#include "features/audio/presentation/player_views_harness.h"
#include "features/mushaf/data/page_word_boxes.h"

#include <gtest/gtest.h>

namespace norvex::audio_test {
namespace {

// Page 1 has the words of verse 1:2 (word 2 in two rectangles); page 2 has no word positions.
HarnessOptions boxesOptions() {
    HarnessOptions options;
    options.more.push_back(overrideFamily(pageWordBoxesProvider, [](Ref&, qint64 page) -> QFuture<WordBoxes> {
        // Page 2 fails instead of returning an empty set, so the widget's error path is the one
        // tested.
        if (page == 2)
            return QtFuture::makeExceptionalFuture<WordBoxes>(
                std::make_exception_ptr(StateError(QStringLiteral("no boxes"))));
        WordBoxes boxes;
        boxes.set({1, 2, 1}, {QRectF(100, 10, 20, 10)});
        // Two rectangles on different lines, so joining them gives a result that differs from
        // either one.
        boxes.set({1, 2, 2}, {QRectF(60, 10, 20, 10), QRectF(200, 30, 10, 10)});
        boxes.set({1, 3, 1}, {QRectF(20, 10, 20, 10)});
        return QtFuture::makeReadyFuture(boxes);
    }));
    return options;
}

TEST(RecitedPage, TheRecitedVerseAndWordOnThePage) {
    WordBoxes boxes;
    boxes.set({1, 2, 1}, {QRectF(100, 10, 20, 10)});
    boxes.set({1, 2, 2}, {QRectF(60, 10, 20, 10), QRectF(200, 30, 10, 10)});
    PageInteraction own;
    // Values that no recited place produces. Finding 1:5 or the 1 by 1 rectangle in a result shows
    // that the page's own interaction was kept.
    own.selected = {VerseKey{1, 5}};
    own.followRect = QRectF(1, 1, 1, 1);
    struct Case {
        const char* name;
        RecitedPlace place;
        bool withBoxes;
        bool noUserSelection;
        QSet<VerseKey> selected;
        std::optional<QRectF> word, focus;
    };
    // The focus is the word's rectangle if there is one, else the verse's, else the page's own.
    // Word 2 spans x 60 to 80 and 200 to 210, y 10 to 20 and 30 to 40, which joins to (60, 10,
    // 150, 30). Word 1 lies inside that area, so the whole verse gives the same rectangle.
    const Case cases[] = {
        {"stopped: the page's own", {false, 1, 2, 1}, true, true, {{1, 5}}, std::nullopt, QRectF(1, 1, 1, 1)},
        {"a word: its rectangles joined",
         {true, 1, 2, 2},
         true,
         true,
         {{1, 2}},
         QRectF(60, 10, 150, 30),
         QRectF(60, 10, 150, 30)},
        {"a verse without a word: the verse's rectangles",
         {true, 1, 2, std::nullopt},
         true,
         true,
         {{1, 2}},
         std::nullopt,
         QRectF(60, 10, 150, 30)},
        {"the user's selection stays",
         {true, 1, 2, 1},
         true,
         false,
         {{1, 5}},
         QRectF(100, 10, 20, 10),
         QRectF(100, 10, 20, 10)},
        {"no word positions: the verse selected, no word",
         {true, 1, 2, 1},
         false,
         true,
         {{1, 2}},
         std::nullopt,
         QRectF(1, 1, 1, 1)},
        {"a word without an entry", {true, 1, 2, 9}, true, true, {{1, 2}}, std::nullopt, QRectF(60, 10, 150, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A null pointer stands for positions that haven't arrived or couldn't be read. The verse
        // can still be selected, as that needs no rectangles.
        const PageInteraction made =
            recitedInteraction(own, c.place, c.withBoxes ? &boxes : nullptr, c.noUserSelection);
        EXPECT_EQ(made.selected, c.selected);
        EXPECT_EQ(made.wordRect, c.word);
        EXPECT_EQ(made.followRect, c.focus);
    }
}

TEST(RecitedPage, RebuildsOnlyWhenTheRecitedPlaceChanges) {
    ViewHarness h(false, boxesOptions());
    QList<PageInteraction> built;
    // The window is the page's parent and deletes it.
    auto* page = new RecitedPage(
        h.container(), 1, {}, true,
        [&built](const PageInteraction& i, QWidget*) {
            built.append(i);
            return new QWidget;
        },
        h.window.get());
    page->show();
    h.settle();
    EXPECT_EQ(page->builds(), 1);
    EXPECT_TRUE(page->built().selected.isEmpty());

    h.player().show({.active = true,
                     .surah = 1,
                     .ayah = [] { return std::optional<qint64>(2); },
                     .word = [] { return std::optional<qint64>(1); }});
    h.settle();  // the positions arrive
    EXPECT_EQ(page->built().selected, (QSet<VerseKey>{{1, 2}}));
    EXPECT_EQ(page->built().wordRect, QRectF(100, 10, 20, 10));
    // Taken as a baseline because the place and the positions may arrive separately; only the
    // builds after this point are counted.
    const int builds = page->builds();
    // Playing, repetitions and the like: the page stays as it is.
    h.player().show({.playing = true, .repeatDone = 2});
    h.settle();
    EXPECT_EQ(page->builds(), builds);
    // The merged state keeps surah 1 and ayah 2, so the word alone has changed and exactly one
    // build is expected.
    h.player().show({.word = [] { return std::optional<qint64>(2); }});
    h.settle();
    EXPECT_EQ(page->builds(), builds + 1);
    EXPECT_EQ(page->built().wordRect, QRectF(60, 10, 150, 30));
    h.player().show({.active = false});
    h.settle();
    // One for the word and one for stopping. The page then falls back to its own interaction,
    // which is empty here.
    EXPECT_EQ(page->builds(), builds + 2);
    EXPECT_TRUE(page->built().selected.isEmpty());
    EXPECT_EQ(page->built().wordRect, std::nullopt);
}

TEST(RecitedPage, APageWithoutWordPositionsKeepsTheVerseSelected) {
    ViewHarness h(false, boxesOptions());
    // The player is already active before the page exists, so the page has to take in the current
    // state and not just wait for changes.
    h.player().show({.active = true,
                     .surah = 1,
                     .ayah = [] { return std::optional<qint64>(2); },
                     .word = [] { return std::optional<qint64>(1); }});
    auto* page = new RecitedPage(
        h.container(), 2, {}, true, [](const PageInteraction&, QWidget*) { return new QWidget; }, h.window.get());
    h.settle();
    EXPECT_EQ(page->built().selected, (QSet<VerseKey>{{1, 2}}));
    EXPECT_EQ(page->built().wordRect, std::nullopt);
    // There are no rectangles to follow, and the page's own interaction has none to fall back on.
    EXPECT_EQ(page->built().followRect, std::nullopt);
}

}  // namespace
}  // namespace norvex::audio_test
