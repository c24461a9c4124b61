/*
 * Checks small page helpers: wrappers that hand their size on to a child, dropping the text focus
 * on a sideways swipe, and sharing text through a provider. The focus tests make their window
 * active first, since hasFocus() is false elsewhere. The sharing tests read the operation from a
 * ProviderContainer, once with the default sharing and once with a replacement.
 */
#include "core/ui/kit/page_wrappers.h"
#include "core/router/navigation_observers.h"
#include "core/ui/kit/overlay_layer.h"
#include "core/ui/kit/share_text.h"
#include "core/ui/kit/snack_bar.h"
#include "kit_test_support.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using test::kitWindow;

void drag(QWidget* w, QPoint from, QPoint to) {
    test::mousePress(w, from);
    // No button causes a move, so the first is NoButton, while the second names the left button as
    // held. Without that it would be a hover and not a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(w->mapToGlobal(to)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &move);
    test::mouseRelease(w, to);
}

TEST(PageWrappers, PassTheirChildThrough) {
    auto w = kitWindow();
    auto* page = new QWidget;
    auto* banner = new CellularDownloadsBanner(new MacMenu(page), w.get());
    banner->resize(300, 200);
    w->show();
    // The size passes through two wrappers, banner and then menu, and may need the event loop to
    // arrive, so the test waits for it.
    ASSERT_TRUE(test::waitFor([&] { return page->size() == QSize(300, 200); }));
    EXPECT_EQ(static_cast<MacMenu*>(banner->child())->child(), page);
}

TEST(DismissKeyboardOnSwipe, SidewaysDragTakesTheFocusFromATextField) {
    struct Case {
        const char* name;
        QPoint to;
        bool fieldKeepsFocus;
    };
    // Drags start at (100, 50). The first goes 40 across and 2 down and counts as a swipe; the
    // second goes 2 across and 90 down, the third 1 across, and neither does.
    for (const Case& c : {Case{"sideways", {140, 52}, false}, Case{"downwards", {102, 140}, true},
                          Case{"a tap-sized wobble", {101, 50}, true}}) {
        SCOPED_TRACE(c.name);
        auto w = kitWindow();
        auto* field = new QLineEdit(w.get());
        auto* tabs = new QWidget;
        auto* inner = new QPushButton(QStringLiteral("tab"), tabs);
        // The button fills `tabs`, so the drag lands on a grandchild of the swipe widget, which
        // must notice input that is not sent to itself.
        inner->setGeometry(0, 0, 300, 300);
        auto* swipe = new DismissKeyboardOnSwipe(tabs, w.get());
        swipe->setGeometry(0, 40, 300, 300);
        w->show();
        QApplication::setActiveWindow(w.get());
        field->setFocus();
        ASSERT_TRUE(field->hasFocus());
        drag(inner, {100, 50}, c.to);
        EXPECT_EQ(field->hasFocus(), c.fieldKeepsFocus);
    }
}

TEST(DismissKeyboard, OnlyTextFieldsLoseTheFocus) {
    auto w = kitWindow();
    auto* button = new QPushButton(QStringLiteral("b"), w.get());
    w->show();
    QApplication::setActiveWindow(w.get());
    button->setFocus();
    dismissKeyboard();
    EXPECT_TRUE(button->hasFocus());
}

TEST(ShareText, ClipboardSharingCopiesAndSaysSo) {
    auto w = kitWindow();
    w->show();
    QApplication::setActiveWindow(w.get());
    ProviderContainer container;
    const ShareTextOperation& share = container.read(shareTextProvider);
    // The operation is given the text alone, no widget, and its message is expected in the window
    // made active above.
    share(QStringLiteral("بسم الله")).waitForFinished();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("بسم الله"));
    const auto bars = w->findChildren<SnackBar*>();
    ASSERT_EQ(bars.size(), 1);
    EXPECT_EQ(bars.front()->message(), QStringLiteral("Copied to the clipboard"));
}

TEST(ShareText, GoesToTheOverriddenSharing) {
    struct Recording : TextSharing {
        QStringList texts;
        QFuture<void> shareText(const QString& text) override {
            texts.append(text);
            // Already finished, so waitForFinished returns at once.
            return QtFuture::makeReadyFuture();
        }
    };
    // Shared with the container, so the test can still read the recorded texts through its own
    // pointer.
    auto recording = std::make_shared<Recording>();
    ProviderContainer container({overrideValue(textSharingProvider, std::shared_ptr<TextSharing>(recording))});
    container.read(shareTextProvider)(QStringLiteral("text only")).waitForFinished();
    EXPECT_EQ(recording->texts, QStringList{QStringLiteral("text only")});
}

}  // namespace
}  // namespace norvex
