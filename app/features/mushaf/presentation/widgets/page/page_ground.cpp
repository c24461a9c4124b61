/*
 * A page area paints one ground colour behind a single child that it keeps at its own size, and
 * code further down the widget tree looks that colour up through the parent chain. Separately, a
 * slot can carry a paper colour as a dynamic property, which a view finds only if it covers that
 * slot completely.
 */
#include "features/mushaf/presentation/widgets/page/page_ground.h"

#include "features/mushaf/presentation/widgets/tajweed/tajweed_swatch.h"

#include <QPainter>
#include <QResizeEvent>
#include <QVariant>

namespace norvex {

PageGround::PageGround(QColor colour, QWidget* parent) : QWidget(parent), colour_(colour) {}

void PageGround::setColour(const QColor& colour) {
    if (colour == colour_) return;
    colour_ = colour;
    update();
    // Descendants may paint with this colour themselves, so repainting the ground alone would
    // leave them in the old one.
    for (QWidget* w : findChildren<QWidget*>()) w->update();
    Q_EMIT colourChanged(colour_);
}

void PageGround::setChild(QWidget* child) {
    if (child_ == child) return;
    // Deferred deletion lets the old child finish an event it may be handling while it is
    // replaced.
    if (child_) child_->deleteLater();
    child_ = child;
    if (!child) return;
    child->setParent(this);
    child->setGeometry(rect());
    child->show();
}

const PageGround* PageGround::of(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (const auto* ground = qobject_cast<const PageGround*>(w)) return ground;
    return nullptr;
}

QColor PageGround::colourAt(const QWidget* widget) {
    if (const PageGround* ground = of(widget)) return ground->colour();
    return tajweedModeLookAt(widget).tokens.paper;
}

namespace {
constexpr char kPaperUnder[] = "norvexPaperUnder";
}  // namespace

void PageGround::setPaperUnder(QWidget* place, std::optional<QColor> paper) {
    if (!place) return;
    // Only an opaque paper can be laid by the page alone.
    const bool opaque = paper && paper->alpha() == 255;
    // An invalid QVariant removes the property, so the mark is withdrawn.
    place->setProperty(kPaperUnder, opaque ? QVariant(QColor(paper->rgb())) : QVariant());
    place->update();
}

std::optional<QColor> PageGround::paperUnder(const QWidget* view) {
    for (const QWidget* w = view; w; w = w->parentWidget()) {
        const QVariant paper = w->property(kPaperUnder);
        if (paper.isValid()) return paper.value<QColor>();
        const QWidget* parent = w->parentWidget();
        // The walk climbs only while the widget covers its whole parent: 300×400 at (0, 0) in a
        // 300×400 parent goes on, an inset of one pixel stops it.
        if (w->isWindow() || !parent || !w->geometry().contains(parent->rect())) break;
    }
    return std::nullopt;
}

void PageGround::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (child_) child_->setGeometry(rect());
}

void PageGround::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), colour_);
}

}  // namespace norvex
