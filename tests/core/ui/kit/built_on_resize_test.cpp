#include "core/ui/kit/built_on_resize.h"

#include <QImage>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace norvex::testing {
namespace {

// Lays itself out by its size as the home screen does: its content is made in the resize event.
class WidthBuilt : public QWidget {
public:
    using QWidget::QWidget;
    QWidget* built = nullptr;

protected:
    void resizeEvent(QResizeEvent*) override {
        delete built;
        built = new QWidget(this);
        built->setAutoFillBackground(true);
        QPalette palette = built->palette();
        palette.setColor(QPalette::Window, Qt::red);
        built->setPalette(palette);
        built->setGeometry(rect());
        built->show();
        adoptParentUpdates(built);
    }
};

QColor centreOf(QWidget& window) {
    QImage image(window.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    window.render(&image);
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// Qt sends a pending resize with the receiver's updates off whenever the widget is shown,
// rendered or grabbed first; what the event builds must paint afterwards all the same.
TEST(BuiltOnResize, ContentMadeInAPendingResizePaintsAfterwards) {
    struct Case {
        const char* name;
        std::function<void(QWidget&)> firstUse;
    };
    const Case cases[] = {
        {"rendered", [](QWidget& w) { (void)centreOf(w); }},
        {"grabbed", [](QWidget& w) { (void)w.grab(); }},
        {"shown",
         [](QWidget& w) {
             w.show();
             QTest::qWait(10);
         }},
    };
    for (const Case& c : cases) {
        QWidget window;
        window.resize(120, 120);
        auto* page = new QWidget(&window);
        page->setGeometry(0, 0, 120, 120);
        auto* body = new WidthBuilt(page);
        body->setGeometry(10, 10, 100, 100);
        c.firstUse(window);
        ASSERT_NE(body->built, nullptr) << c.name;
        EXPECT_TRUE(body->built->updatesEnabled()) << c.name;
        EXPECT_EQ(centreOf(window), QColor(Qt::red)) << c.name;
    }
}

// Updates turned off on purpose above the widget stay off for the new content until they are
// turned on there, and then reach it.
TEST(BuiltOnResize, UpdatesTurnedOffAboveStayOffUntilTurnedOnThere) {
    QWidget window;
    window.resize(120, 120);
    auto* page = new QWidget(&window);
    page->setGeometry(0, 0, 120, 120);
    auto* body = new WidthBuilt(page);
    window.show();
    QTest::qWait(10);
    page->setUpdatesEnabled(false);
    body->resize(90, 90);
    ASSERT_NE(body->built, nullptr);
    EXPECT_FALSE(body->built->updatesEnabled());
    page->setUpdatesEnabled(true);
    EXPECT_TRUE(body->built->updatesEnabled());
}

}  // namespace
}  // namespace norvex::testing
