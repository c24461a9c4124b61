/*
 * Checks how overlay entries stack in a window, and which theme a scaffold and a dialog take from
 * the place they belong to. ThemeScope::of is asked on a widget inside the window, so the answers
 * show what that widget really inherits.
 */
#include "core/ui/kit/alert_dialog.h"
#include "core/ui/kit/look_scaffold.h"
#include "core/ui/kit/overlay_layer.h"
#include "core/ui/kit/snack_bar.h"
#include "kit_test_support.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using test::kitWindow;

// Added as sheet, player, dialog, but listed as player, sheet, dialog: the level decides first,
// and entries of one level keep the order they were added in.
TEST(OverlayLayer, PersistentEntriesStayBeneathModalOnes) {
    auto w = kitWindow();
    w->show();
    OverlayLayer* layer = OverlayLayer::of(w.get());
    auto* sheet = new QWidget;
    layer->add(sheet);
    auto* player = new QWidget;
    // The function turns the layer's size into the entry's rectangle. In the 800 by 600 window
    // that is 64 high, starting at 536.
    layer->add(
        player, [](QSize s) { return QRect(0, s.height() - 64, s.width(), 64); }, OverlayLevel::persistent);
    auto* dialog = new QWidget;
    layer->add(dialog);
    EXPECT_EQ(layer->entries(), (QList<QWidget*>{player, sheet, dialog}));
    // Stacking in the window follows: the player bar is below both modal entries.
    const QObjectList children = w->children();
    // Qt keeps sibling widgets in this list in stacking order, the topmost last.
    EXPECT_LT(children.indexOf(player), children.indexOf(sheet));
    EXPECT_LT(children.indexOf(sheet), children.indexOf(dialog));
    EXPECT_EQ(player->geometry(), QRect(0, w->height() - 64, w->width(), 64));
}

TEST(LookScaffold, FollowsAThemeChangeAroundIt) {
    auto w = kitWindow({.style = InterfaceStyle::handasi, .mode = ThemeModeId::light});
    auto* s = new LookScaffold(new QLabel(QStringLiteral("b")), {}, nullptr, w.get());
    // Held as a copy, because the theme it is read from is replaced by the next call.
    const QColor before = ThemeScope::of(s).scheme.surface;
    ThemeScope::install(
        w.get(), appTheme(false, InterfaceStyle::handasi, ThemeModeId::night, test::sampleStyle(), UiFont::plex));
    const QColor after = ThemeScope::of(s).scheme.surface;
    EXPECT_NE(before, after);
    EXPECT_EQ(after, UiLook::of(ThemeScope::of(w.get())).paper);
}

TEST(AlertDialog, WearsTheThemeOfThePlaceItWasOpenedFrom) {
    auto w = kitWindow({.style = InterfaceStyle::makhtuta});
    auto* body = new QLabel(QStringLiteral("b"));
    auto* s = new LookScaffold(body, {}, nullptr, w.get());
    s->resize(w->size());
    w->show();
    AlertDialog* dialog = nullptr;
    // The dialog is opened from `body`, inside the scaffold, so it must match the theme in force
    // there.
    showAlertDialog(body, AlertDialogSpec{.title = QStringLiteral("t"), .message = QStringLiteral("m")}, &dialog);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(ThemeScope::of(dialog).scheme.surface, ThemeScope::of(body).scheme.surface);
    EXPECT_EQ(ThemeScope::of(dialog).scheme.primary, lookOf(w.get()).control);
    dialog->close();
}

}  // namespace
}  // namespace norvex
