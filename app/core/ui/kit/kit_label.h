#pragma once

// A text of the kit: a label whose font and colour come from a text style of the theme in force
// and follow theme changes; right to left with the widget.

#include "core/ui/text_style.h"

#include <QLabel>

#include <functional>

namespace norvex {

struct Theme;

class KitLabel : public QLabel {
    Q_OBJECT
public:
    // `style` picks the style from the theme in force each time the label is polished.
    KitLabel(const QString& text, std::function<TextStyle(const Theme&)> style, QWidget* parent = nullptr);

    // Marks the label as a heading for assistive technology.
    void setHeading(bool heading);

protected:
    bool event(QEvent* e) override;

private:
    void applyStyle();
    std::function<TextStyle(const Theme&)> style_;
};

}  // namespace norvex
