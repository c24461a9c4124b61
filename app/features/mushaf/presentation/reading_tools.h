#pragma once

// The reading tools: touch reading, listening from the top of the page, recitation mode, the
// tajweed colours (Hafs editions only) and focus mode. A compact row of small outlined toggles
// (tooltips, the kit's hover halo, which also carries the tajweed tool's long press) under the
// page, or a wrap of labelled buttons in the elderly look. Stateless: every press goes back
// through its action, after the container's `before` when one is given.

#include <QWidget>

#include <functional>
#include <optional>

namespace norvex {

class WrapBox;

struct ReadingToolsInputs {
    bool labelled = false;
    std::optional<bool> tajweedOn;  // absent: the edition is not of the Hafs narration
    bool focusOn = false;
    bool touchReadingOn = false;
    bool recitationOn = false;  // recitation mode, or a recitation test running
    bool listening = false;     // the player is active
    bool operator==(const ReadingToolsInputs&) const = default;
};

struct ReadingToolsActions {
    std::function<void()> touchReading;
    std::function<void()> listen;
    std::function<void()> recitation;
    std::function<void()> tajweed;
    std::function<void()> tajweedLegend;
    std::function<void()> focus;
    std::function<void()> before{};
};

class ReadingTools : public QWidget {
    Q_OBJECT
public:
    ReadingTools(ReadingToolsActions actions, const ReadingToolsInputs& inputs, QWidget* parent = nullptr);
    void setInputs(const ReadingToolsInputs& inputs);
    const ReadingToolsInputs& inputs() const { return inputs_; }
    // The tools in order, each named "tool-touch", "tool-listen", "tool-recite", "tool-tajweed" or
    // "tool-focus" (the compact ones are hover halos, the labelled ones buttons).
    QList<QWidget*> tools() const;
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return inputs_.labelled; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent*) override;
    void changeEvent(QEvent* event) override;

private:
    struct Tool;
    void build();
    void refresh();
    QList<Tool> toolList() const;

    ReadingToolsActions actions_;
    ReadingToolsInputs inputs_;
    QWidget* body_ = nullptr;
};

}  // namespace norvex
