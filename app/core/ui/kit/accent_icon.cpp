/*
 * Paints one named icon in a fixed square, working out its colour anew at each paint instead of
 * keeping a resolved one.
 */
#include "core/ui/kit/accent_icon.h"

#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_icon.h"

#include <QPainter>

namespace norvex {

AccentIcon::AccentIcon(QString name, int size, QWidget* parent) : AccentIcon(std::move(name), size, nullptr, parent) {}

AccentIcon::AccentIcon(QString name, int size, std::function<QColor(const Theme&)> colour, QWidget* parent)
    : QWidget(parent), name_(std::move(name)), colour_(std::move(colour)) {
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleHidden(this);
}

void AccentIcon::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // An empty `colour_`, as the shorter constructor leaves it by passing null, selects the accent
    // of the current look.
    paintIcon(p, QRectF(rect()), name_, colour_ ? colour_(ThemeScope::of(this)) : lookOf(this).accent);
}

}  // namespace norvex
