#include "features/audio/presentation/player_sheet.h"

#include "features/audio/presentation/player_views_harness.h"

#include <gtest/gtest.h>

namespace norvex::audio_test {
namespace {

// A sheet can be destroyed without being closed: deleted while it stands, deleted on the turn
// it was opened, or taken down with its window. Each way it is forgotten (by the QObject that
// remains of it, never read as a sheet once it is not one), and the next press opens a new one.
TEST(PlayerSheet, ASheetDestroyedWithoutClosingIsForgotten) {
    enum class Way { deletedWhileOpen, deletedOnItsWay, withItsWindow };
    struct Case {
        const char* name;
        Way way;
    };
    const Case cases[] = {
        {"deleted while open", Way::deletedWhileOpen},
        {"deleted before it stands", Way::deletedOnItsWay},
        {"taken down with its window", Way::withItsWindow},
    };
    const QString key = QStringLiteral("player-sheet");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewHarness h;
        h.rec.play(1, {.from = 2, .to = 3});
        h.settle();
        (void)togglePlayerSheet(h.window.get(), h.container());
        if (c.way != Way::deletedOnItsWay) {
            h.settle();
            ASSERT_NE(openPlayerSheet(), nullptr);
        }
        BottomSheet* sheet = h.window->findChild<BottomSheet*>(key);
        ASSERT_NE(sheet, nullptr);
        if (c.way == Way::withItsWindow) {
            h.window = test::kitWindow({.size = {720, 1000}});
            h.window->show();
        } else {
            delete sheet;
        }
        EXPECT_EQ(openPlayerSheet(), nullptr);
        (void)togglePlayerSheet(h.window.get(), h.container());
        h.settle();
        EXPECT_EQ(h.openSheets(key), 1);
        EXPECT_EQ(openPlayerSheet(), h.sheet(key));
        (void)togglePlayerSheet(h.window.get(), h.container());
        h.settle();
        EXPECT_EQ(h.openSheets(key), 0);
    }
}

}  // namespace
}  // namespace norvex::audio_test
