#include "core/ui/kit/scroll_bar_style.h"

#include "core/ui/kit/kit_context.h"

#include <QApplication>
#include <QPainter>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionSlider>

#include <algorithm>
#include <climits>
#include <cmath>

namespace norvex {

namespace {

// The theme's bar at `widget`, or null where the theme leaves bars to the platform.
const ScrollbarStyle* themedBar(const QWidget* widget) {
    if (widget == nullptr) return nullptr;
    const ScrollbarStyle& bar = ThemeScope::of(widget).scrollbar;
    return bar.thickness && bar.thumb ? &bar : nullptr;
}

double restThickness(const ScrollbarStyle& bar) {
    return *bar.thickness;
}

double engagedThickness(const ScrollbarStyle& bar) {
    return std::max(bar.hoveredThickness.value_or(*bar.thickness), *bar.thickness);
}

QStyle* baseFor(QStyle* base) {
    if (base != nullptr) return base;
    QStyle* current = QApplication::style();
    // Null: QProxyStyle falls back to the platform's default style.
    return current != nullptr ? QStyleFactory::create(current->name()) : nullptr;
}

}  // namespace

ScrollBarStyle::ScrollBarStyle(QStyle* base) : QProxyStyle(baseFor(base)) {}

int ScrollBarStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    // The room for the widest state, so hovering never moves the content beside the bar.
    if (metric == PM_ScrollBarExtent)
        if (const ScrollbarStyle* bar = themedBar(widget)) return int(std::ceil(engagedThickness(*bar)));
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QRect ScrollBarStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                                     const QWidget* widget) const {
    const auto* sb = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || sb == nullptr || themedBar(widget) == nullptr)
        return QProxyStyle::subControlRect(control, option, sub, widget);

    // No arrow buttons: the groove is the whole bar and the thumb travels all of it.
    const QRect r = sb->rect;
    const bool horizontal = sb->orientation == Qt::Horizontal;
    const int length = horizontal ? r.width() : r.height();
    int thumb = length;
    if (sb->maximum != sb->minimum) {
        const qint64 range = qint64(sb->maximum) - sb->minimum;
        thumb = int(qint64(sb->pageStep) * length / (range + sb->pageStep));
        const int least = proxy()->pixelMetric(PM_ScrollBarSliderMin, sb, widget);
        if (thumb < least || range > INT_MAX / 2) thumb = least;
        thumb = std::min(thumb, length);
    }
    const int start =
        sliderPositionFromValue(sb->minimum, sb->maximum, sb->sliderPosition, length - thumb, sb->upsideDown);
    auto span = [&](int from, int extent) {
        return horizontal ? QRect(r.left() + from, r.top(), extent, r.height())
                          : QRect(r.left(), r.top() + from, r.width(), extent);
    };
    QRect part;
    switch (sub) {
        case SC_ScrollBarGroove:
            part = r;
            break;
        case SC_ScrollBarSlider:
            part = span(start, thumb);
            break;
        case SC_ScrollBarSubPage:
            part = span(0, start);
            break;
        case SC_ScrollBarAddPage:
            part = span(start + thumb, length - start - thumb);
            break;
        default:  // the arrow buttons and the first/last controls take no room
            return {};
    }
    return visualRect(sb->direction, r, part);
}

QStyle::SubControl ScrollBarStyle::hitTestComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                                         const QPoint& at, const QWidget* widget) const {
    if (control != CC_ScrollBar || themedBar(widget) == nullptr)
        return QProxyStyle::hitTestComplexControl(control, option, at, widget);
    for (const SubControl sub : {SC_ScrollBarSlider, SC_ScrollBarSubPage, SC_ScrollBarAddPage})
        if (subControlRect(control, option, sub, widget).contains(at)) return sub;
    return subControlRect(control, option, SC_ScrollBarGroove, widget).contains(at) ? SC_ScrollBarGroove : SC_None;
}

void ScrollBarStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                        const QWidget* widget) const {
    const auto* sb = qstyleoption_cast<const QStyleOptionSlider*>(option);
    const ScrollbarStyle* bar = control == CC_ScrollBar && sb != nullptr ? themedBar(widget) : nullptr;
    if (bar == nullptr) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const bool dragged = (sb->state & State_Sunken) && (sb->activeSubControls & SC_ScrollBarSlider);
    const bool engaged = dragged || (sb->state & State_MouseOver);
    const bool horizontal = sb->orientation == Qt::Horizontal;
    const double thickness = engaged ? engagedThickness(*bar) : restThickness(*bar);

    // The bar grows from the edge away from the content: the bottom of a horizontal bar, the
    // outer side of a vertical one (its left when the scroll area mirrors it right to left).
    const QRectF whole(sb->rect);
    QRectF strip;
    if (horizontal)
        strip = QRectF(whole.left(), whole.bottom() - thickness, whole.width(), thickness);
    else if (sb->direction == Qt::RightToLeft)
        strip = QRectF(whole.left(), whole.top(), thickness, whole.height());
    else
        strip = QRectF(whole.right() - thickness, whole.top(), thickness, whole.height());

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    if (engaged || !bar->trackVisibleOnHover.value_or(false)) {
        if (bar->track) painter->fillRect(strip, *bar->track);
        if (bar->trackEdge && bar->trackEdge->alpha() > 0) {
            // A hairline on the side facing the content.
            QRectF edge = strip;
            if (horizontal)
                edge.setHeight(1);
            else if (sb->direction == Qt::RightToLeft)
                edge.setLeft(strip.right() - 1);
            else
                edge.setWidth(1);
            painter->fillRect(edge, *bar->trackEdge);
        }
    }
    if (sb->maximum != sb->minimum) {
        const QRectF slider(subControlRect(CC_ScrollBar, sb, SC_ScrollBarSlider, widget));
        const QRectF thumb = horizontal ? QRectF(slider.left(), strip.top(), slider.width(), thickness)
                                        : QRectF(strip.left(), slider.top(), thickness, slider.height());
        const QColor rest = *bar->thumb;
        const QColor colour = dragged   ? bar->thumbDragged.value_or(rest)
                              : engaged ? bar->thumbHovered.value_or(rest)
                                        : rest;
        // Round ends no larger than the bar is thick.
        const double radius = std::min({bar->thumbRadius.value_or(0.0), thumb.width() / 2, thumb.height() / 2});
        painter->setClipRect(strip);
        painter->setBrush(colour);
        painter->drawRoundedRect(thumb, radius, radius);
    }
    painter->restore();
}

void ScrollBarStyle::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    // Hovering repaints the whole bar, so it can thicken and show its track.
    if (qobject_cast<QScrollBar*>(widget) == nullptr) return;
    widget->setAttribute(Qt::WA_Hover);
    widget->installEventFilter(this);
}

void ScrollBarStyle::unpolish(QWidget* widget) {
    if (qobject_cast<QScrollBar*>(widget) != nullptr) widget->removeEventFilter(this);
    QProxyStyle::unpolish(widget);
}

bool ScrollBarStyle::eventFilter(QObject* watched, QEvent* event) {
    // A thumb let go of away from the bar repaints only itself; the whole bar thins again.
    if (event->type() == QEvent::MouseButtonRelease) static_cast<QWidget*>(watched)->update();
    return QProxyStyle::eventFilter(watched, event);
}

void installScrollBarStyle() {
    if (qobject_cast<ScrollBarStyle*>(QApplication::style()) == nullptr) QApplication::setStyle(new ScrollBarStyle);
}

}  // namespace norvex
