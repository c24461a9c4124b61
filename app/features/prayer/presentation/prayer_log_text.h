#pragma once

// A plain, wrapping text of the prayer log's screens in a style of the theme in force.

#include "core/ui/kit/kit_label.h"

namespace norvex {

inline KitLabel* prayerLogText(const QString& text, std::function<TextStyle(const Theme&)> style, QWidget* parent) {
    auto* label = new KitLabel(text, std::move(style), parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

}  // namespace norvex
