#include "core/ui/kit/routed_page.h"

#include "kit_test_support.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using test::kitWindow;

// A page whose content is one label in the page's language; it counts what the page asks of it.
class CountingPage : public RoutedPage {
public:
    explicit CountingPage(ProviderContainer& container, QWidget* parent) : RoutedPage(container, parent) {}

    QPointer<QLabel> label;
    QPointer<QWidget> keptFrom;  // the content in force when `keepViews` was called
    int kept = 0;

protected:
    QWidget* build() override {
        auto* content = new QWidget(this);
        label =
            new QLabel(locale().language() == QLocale::Arabic ? QStringLiteral("ar") : QStringLiteral("en"), content);
        return content;
    }
    void keepViews() override {
        ++kept;
        keptFrom = content();
    }
};

TEST(RoutedPage, BuildsOnFirstShowAndAgainAfterTheEventThatAsked) {
    ProviderContainer container;
    auto window = kitWindow();
    auto* page = new CountingPage(container, window.get());
    EXPECT_FALSE(page->isBuilt());
    // Before the first show a language change builds nothing: the show does.
    window->setLocale(QLocale(QLocale::Arabic));
    QApplication::processEvents();
    EXPECT_EQ(page->builds(), 0);

    window->show();
    ASSERT_TRUE(page->isBuilt());
    EXPECT_EQ(page->builds(), 1);
    EXPECT_EQ(page->label->text(), QStringLiteral("ar"));

    // A change is answered after its event, once however many arrive, and the old content goes.
    QPointer<QWidget> first = page->label->parentWidget();
    window->setLocale(QLocale(QLocale::English));
    window->setLayoutDirection(Qt::LeftToRight);
    window->setLayoutDirection(Qt::RightToLeft);
    page->requestRebuild();
    EXPECT_EQ(page->builds(), 1);
    ASSERT_TRUE(test::waitFor([&] { return page->builds() == 2; }));
    QApplication::processEvents();
    EXPECT_EQ(page->builds(), 2);
    EXPECT_EQ(page->kept, 1);
    EXPECT_TRUE(page->keptFrom.isNull());  // it was the old content, now gone
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(page->label->text(), QStringLiteral("en"));
}

TEST(RoutedPage, AHiddenPageBuildsAgainWhenShownAndNotBefore) {
    ProviderContainer container;
    auto window = kitWindow();
    auto* page = new CountingPage(container, window.get());
    window->show();
    ASSERT_EQ(page->builds(), 1);
    page->hide();
    window->setLocale(QLocale(QLocale::Arabic));
    page->requestRebuild();
    QApplication::processEvents();
    EXPECT_EQ(page->builds(), 1);
    page->show();
    EXPECT_EQ(page->builds(), 2);
    EXPECT_EQ(page->label->text(), QStringLiteral("ar"));
    // Shown again with nothing changed: nothing to build.
    page->hide();
    page->show();
    QApplication::processEvents();
    EXPECT_EQ(page->builds(), 2);
}

}  // namespace
}  // namespace norvex
