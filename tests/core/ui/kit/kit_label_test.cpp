#include "core/ui/kit/kit_label.h"

#include "kit_test_support.h"

#include <QApplication>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace norvex {
namespace {

// A screen is built before the router places it in the window, and a part of it shown at once
// (a stack's current page) is polished there, under no theme: its labels must take the window's
// theme when the screen is shown in it.
TEST(KitLabelTheme, ALabelShownBeforeItsScreenIsPlacedTakesTheWindowsThemeWhenShownThere) {
    auto screen = std::make_unique<QWidget>();
    auto* page = new QWidget(screen.get());
    auto* label = new KitLabel(QStringLiteral("text"), [](const Theme& t) {
        TextStyle s = t.text.bodyMedium;
        s.colour = t.scheme.primary;
        return s;
    });
    (new QVBoxLayout(page))->addWidget(label);
    label->show();  // polished now, under the stock theme
    const QFont stockFont = label->font();

    auto window = test::kitWindow({.arabic = true});
    const Theme& theme = ThemeScope::of(window.get());
    ASSERT_NE(theme.font(theme.text.bodyMedium).family(), stockFont.family()) << "the test needs two families";
    auto* layout = new QVBoxLayout(window.get());
    layout->addWidget(screen.release());
    window->show();
    QApplication::processEvents();

    EXPECT_EQ(label->font().family(), theme.font(theme.text.bodyMedium).family());
    EXPECT_EQ(label->palette().color(QPalette::WindowText), theme.scheme.primary);
}

}  // namespace
}  // namespace norvex
