/*
 * Opens the reader at a series of locations, hides its screen and checks which snapshot key it
 * hands over. A recording subclass takes the store's place through a provider override, so what
 * hide() sets off lands in a list and not in files. The rows share one harness, so the list is
 * emptied once a screen is open and changed, just before it is hidden.
 */
#include "features/mushaf/presentation/continue_snapshot.h"
#include "features/mushaf/presentation/reader_harness.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::ReaderHarness;

// Records what the reader hands over when it leaves the screen.
struct RecordingSnapshots : ContinueSnapshots {
    RecordingSnapshots() : ContinueSnapshots([] { return QString(); }) {}
    QList<SnapshotKey> taken;
    // A null or zero-sized boundary is left out, so a call that could give no picture does not
    // count as one taken.
    void capture(const SnapshotKey& key, QWidget* boundary, double) override {
        if (boundary && !boundary->size().isEmpty()) taken.append(key);
    }
};

TEST(ContinueSnapshotsCapture, TheReaderPicturesItsPageOnlyWhenReadingPlainly) {
    auto recording = std::make_shared<RecordingSnapshots>();
    ReaderHarness h({}, {overrideValue(continueSnapshotsProvider, std::shared_ptr<ContinueSnapshots>(recording))});
    struct Case {
        const char* location;
        MushafScreen::Update change;
        std::optional<int> page;  // the page pictured, or none
    };
    const std::vector<Case> cases{
        {"/mushaf?page=3", {}, 3},
        {"/mushaf?page=-4", {}, std::nullopt},  // the opening page 0
        {"/mushaf?page=3", [](MushafScreenState& s) { s.autoScroll = true; }, std::nullopt},
        {"/mushaf?page=3", [](MushafScreenState& s) { s.reciteMode = true; }, std::nullopt},
        {"/mushaf?page=4&hifz=quarter&from=2:1&memorize=1", {}, std::nullopt},
        {"/mushaf?page=2&from=2:1&to=2:5&memorize=1", {}, std::nullopt},
        {"/mushaf?page=4&hifz=quarter", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        MushafScreen* screen = h.open(c.location);
        if (c.change) screen->update(c.change);
        recording->taken.clear();
        screen->hide();
        if (!c.page) {
            EXPECT_TRUE(recording->taken.isEmpty()) << c.location;
            continue;
        }
        ASSERT_EQ(recording->taken.size(), 1) << c.location;
        const SnapshotKey& key = recording->taken.first();
        const QSize win = screen->window()->size();
        EXPECT_EQ(key.page, *c.page);
        EXPECT_EQ(key.edition, "madina1441");
        // The key carries the size of the whole window, and its orientation follows from that
        // size; a square window would count as portrait.
        EXPECT_EQ(QSize(key.width, key.height), win);
        EXPECT_EQ(key.landscape, win.width() > win.height());
        EXPECT_FALSE(key.look.isEmpty());
    }
}

}  // namespace
}  // namespace norvex
