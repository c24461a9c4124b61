#pragma once

// The views of focus mode: the thin top bar that names where the reader is (always right to
// left, in the mushaf's Naskh face), the tools panel under the page, and the page tools dialog
// with its navigation row, page tools and footer. All stateless: the screen hands them their
// inputs and hears every press through an action.

#include "core/ui/kit/modal_route.h"
#include "features/mushaf/data/frame_info.h"

#include <QAbstractButton>
#include <QWidget>

#include <functional>
#include <optional>

namespace norvex {

class ControlCell;
class HoverHalo;
class FrameStar;
class TapText;

struct FocusAction {
    QString key;  // object name
    QString icon;
    QString label;
    std::function<void()> action;
};

struct FocusTopBarInputs {
    QList<int> pages{};                        // the shown pages
    QList<std::optional<FrameInfo>> frames{};  // one per shown page; none for a cover or while loading
    QList<FocusAction> actions{};              // in order
    bool cover = false;                        // a cover is shown: no page number
    bool elderly = false;
};

// The focus top bar ("focus-bar").
class FocusTopBar : public QWidget {
    Q_OBJECT
public:
    FocusTopBar(std::function<void()> openIndex, std::function<void()> goToPage, QWidget* parent = nullptr);
    void setInputs(const FocusTopBarInputs& inputs);
    TapText* surahNames() const { return surahs_; }
    TapText* pageNumbers() const { return pages_; }
    TapText* juz() const { return juz_; }
    // The quarter (or hizb) text after the star; empty when none shows.
    QString quarterText() const;
    // The slot of the compact reading-plan indicator.
    QWidget* planIndicatorSlot() const { return planSlot_; }
    // The focus buttons shown (small in the standard look, large in the elderly one).
    QList<QWidget*> actionButtons() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void rebuildActions(const FocusTopBarInputs& inputs);
    QFont barFont(bool bold) const;

    std::function<void()> openIndex_;
    std::function<void()> goToPage_;
    TapText* surahs_ = nullptr;
    TapText* pages_ = nullptr;
    TapText* juz_ = nullptr;
    QWidget* quarter_ = nullptr;  // the star and the quarter text
    FrameStar* star_ = nullptr;
    TapText* quarterLabel_ = nullptr;
    QWidget* planSlot_ = nullptr;
    QWidget* small_ = nullptr;  // the small buttons, in the row
    QWidget* large_ = nullptr;  // the large buttons, in the second row (elderly)
    QList<QString> actionKeys_;
    bool elderly_ = false;
};

// The tools panel under the page in focus mode ("focus-tools"): the reading bar of the shown
// pages and, in the elderly look, the labelled reading tools.
class FocusToolsPanel : public QWidget {
    Q_OBJECT
public:
    explicit FocusToolsPanel(QWidget* parent = nullptr);
    // Either may be null; the panel takes both.
    void setContent(QWidget* readingBar, QWidget* tools);
    QWidget* readingBar() const { return bar_; }
    QWidget* tools() const { return tools_; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override { return {400, heightForWidth(400)}; }

protected:
    void resizeEvent(QResizeEvent*) override;
    void paintEvent(QPaintEvent*) override;

private:
    QWidget* bar_ = nullptr;
    QWidget* tools_ = nullptr;
};

struct FocusMenuContent {
    QList<FocusAction> navigation;  // six
    QList<FocusAction> pageTools;   // four
    int page = 1;
    std::function<void()> goToPage;
    QWidget* verseActions = nullptr;  // the embedded verse actions, when a verse is given
    QWidget* readingBar = nullptr;    // absent until the page's frame information is loaded
    QWidget* tools = nullptr;         // the reading tools
};

// The page tools dialog's content ("focus-menu").
class FocusMenu : public QWidget {
    Q_OBJECT
public:
    explicit FocusMenu(QWidget* parent = nullptr);
    // Replaces the content (the widgets given are taken over).
    void setContent(FocusMenuContent content);
    QList<QAbstractButton*> navigationButtons() const;
    QList<QAbstractButton*> pageToolButtons() const;
    QAbstractButton* pageChip() const;
    QWidget* verseActionsSlot() const { return verseSlot_; }

private:
    QWidget* body_ = nullptr;
    QWidget* verseSlot_ = nullptr;
};

// The modal dialog around a `FocusMenu`: at most 520 wide and 0.9 of the window's height,
// dressed by the interface look.
class FocusMenuDialog : public ModalRoute {
    Q_OBJECT
public:
    FocusMenuDialog(QWidget* context, FocusMenu* menu);
    FocusMenu* menu() const { return menu_; }

protected:
    QRect panelGeometry(QSize size) const override;
    QColor barrierColour() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FocusMenu* menu_;
};

}  // namespace norvex
