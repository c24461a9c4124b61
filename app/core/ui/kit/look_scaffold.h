#pragma once

// The page frame of nearly every screen: the look's background, the content in a column of
// limited width, and the side rail on the start side when the window is wide enough. Also the
// window-size classes screens choose their layouts by, measured on the space beside the rail.

#include "core/ui/kit/rail.h"
#include "core/ui/ui_look.h"
#include "core/util/enum_names.h"

#include <QPointer>
#include <QWidget>

#include <limits>

namespace norvex {

class ProviderContainer;
class SidebarCollapsed;

enum class WindowClass { compact, medium, expanded, large };
constexpr auto enumNames(WindowClass) {
    return std::to_array<EnumName<WindowClass>>({{WindowClass::compact, "compact"},
                                                 {WindowClass::medium, "medium"},
                                                 {WindowClass::expanded, "expanded"},
                                                 {WindowClass::large, "large"}});
}
// "WindowClass.<name>".
QString windowClassText(WindowClass c);

WindowClass windowClassForWidth(double width);
// The class of the width the widget's screen content has: the space beside the rail inside a
// scaffold, else the window's width.
WindowClass windowClassOf(const QWidget* widget);
inline bool isWideLayout(const QWidget* widget) {
    return windowClassOf(widget) >= WindowClass::expanded;
}

// The decorative ground of the scaffold, by interface style.
class LookBackground : public QWidget {
    Q_OBJECT
public:
    explicit LookBackground(bool pattern, QWidget* parent = nullptr);
    bool pattern() const { return pattern_; }
    // Whether the look in force draws anything with this `pattern` (and where: the whole area,
    // or a band of 260 at the top).
    enum class Coverage { none, band, whole };
    static Coverage coverage(const UiLook& look, bool pattern);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool pattern_;
    QPixmap cache_;
    QString cacheKey_;
};

struct LookScaffoldOptions {
    double maxWidth = std::numeric_limits<double>::infinity();
    std::optional<RailItem> railItem{};  // else from the current location
    bool pattern = false;
    bool showRail = true;
};

class LookScaffold : public QWidget {
    Q_OBJECT
public:
    // `container` gives the rail's collapsed state (none: expanded at wide widths, no memory);
    // `location` the router's current location for the selected rail entry.
    LookScaffold(QWidget* body, LookScaffoldOptions options, ProviderContainer* container = nullptr,
                 QWidget* parent = nullptr);

    void setLocation(const QString& location);
    void setNavigator(RailNavigator navigator) { navigator_ = std::move(navigator); }
    void setBottomBar(QWidget* bar);

    // The rail, when shown.
    Rail* rail() const;
    QWidget* body() const { return body_; }
    // The area beside the rail that the body is placed in.
    QWidget* stack() const { return stack_; }

protected:
    void resizeEvent(QResizeEvent*) override;
    void paintEvent(QPaintEvent*) override;

private:
    void relayout();

    QWidget* body_;
    LookScaffoldOptions options_;
    ProviderContainer* container_;
    SidebarCollapsed* collapsed_ = nullptr;
    QWidget* stack_;
    LookBackground* background_;
    Rail* rail_ = nullptr;
    QWidget* bottomBar_ = nullptr;
    std::optional<QString> location_;
    RailNavigator navigator_;
};

// The top bar of a screen's content column, 56 high: back (or leading) button, the title
// centred between the slots, the actions at the end.
class LookTopBar : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString title{};
        QWidget* titleWidget = nullptr;
        QWidget* leading = nullptr;
        QList<QWidget*> actions{};
        bool showBack = true;
        // Whether the navigator can go back; the back button appears only then.
        std::function<bool()> canPop{};
    };
    explicit LookTopBar(Options options, QWidget* parent = nullptr);

    QWidget* startSlot() const { return start_; }
    QWidget* titleSlot() const { return title_; }
    QWidget* endSlot() const { return end_; }

Q_SIGNALS:
    // The back button asks the navigator to pop (which may refuse).
    void backRequested();

private:
    QWidget* start_;
    QWidget* title_;
    QWidget* end_;
};

}  // namespace norvex
