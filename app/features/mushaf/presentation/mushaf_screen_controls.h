#pragma once

// The reader's top and bottom bars. The top bar: Index, Listen, Home, Search and Settings, each an
// icon over its label, all alike (the reader is not home: no item stands out as the place where
// the reader is), with the slot of the reading-plan indicator under it.
// The bottom bar: the reading modes and go to page (a row, or a wrap of labelled buttons in the
// elderly look), the page label in a chip and the page slider, which runs right to left in both
// languages. Both are stateless views: the screen hands them their inputs at every rebuild and
// hears every press through an action.

#include "core/ui/kit/kit_slider.h"
#include "features/mushaf/presentation/control_parts.h"

#include <functional>

namespace norvex {

class KitButton;
class KitIconButton;

struct TopControlsActions {
    std::function<void()> index;
    std::function<void()> listen;
    std::function<void()> home;
    std::function<void()> search;
    std::function<void()> settings;
};

class TopControls : public BarSurface {
    Q_OBJECT
public:
    explicit TopControls(TopControlsActions actions, QWidget* parent = nullptr);
    // The texts of the language in force.
    void refresh();
    const QList<ControlCell*>& items() const { return items_; }
    // Where the reading-plan indicator stands, under the items.
    QWidget* planIndicatorSlot() const { return planSlot_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    QList<ControlCell*> items_;
    QWidget* planSlot_ = nullptr;
};

// The page slider: 1 at the right end whatever the language, one stop per page, spoken as
// "Page " and the page in Western digits.
class PageSlider : public KitSlider {
    Q_OBJECT
public:
    explicit PageSlider(QWidget* parent = nullptr);
    QString spokenValue() const;
};

struct BottomControlsInputs {
    bool elderly = false;
    bool reciteMode = false;
    bool playerActive = false;
    bool touchReading = false;
    bool memorizing = false;
    int page = 1;
    int totalPages = 604;
    QString pageLabel{};
    bool operator==(const BottomControlsInputs&) const = default;
};

struct BottomControlsActions {
    std::function<void()> touchReading;
    std::function<void()> memorize;
    std::function<void(int)> sliderChange;
    std::function<void(int)> sliderEnd;
    std::function<void()> recite;
    std::function<void()> listen;
    std::function<void()> goToPage;
    std::function<void()> autoScroll;
    std::function<void()> continuous;
    std::function<void()> oneVerse;
};

class BottomControls : public BarSurface {
    Q_OBJECT
public:
    BottomControls(BottomControlsActions actions, const BottomControlsInputs& inputs, QWidget* parent = nullptr);
    void setInputs(const BottomControlsInputs& inputs);
    const BottomControlsInputs& inputs() const { return inputs_; }
    PageSlider* slider() const { return slider_; }
    // The mode buttons in their order, named "bar-recite", "bar-memorize", "bar-listen",
    // "bar-go", "bar-verse", "bar-continuous", "bar-scroll" and, elderly, "bar-touch".
    QList<QAbstractButton*> buttons() const;
    QString pageLabelText() const;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void build();
    void refresh();
    void place();

    BottomControlsActions actions_;
    BottomControlsInputs inputs_;
    QWidget* modes_ = nullptr;
    QWidget* chip_ = nullptr;
    PageSlider* slider_ = nullptr;
};

}  // namespace norvex
