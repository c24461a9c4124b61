/*
 * Draws the shared sheet body and opens and closes it as a modal bottom sheet. The frame's
 * constructor puts the caller's widgets in a column on a painted surface, which draws the
 * background, outline and drag handle beneath them. openTasmeeSheet turns the kit's own handle off
 * for that reason, and closeTasmeeSheet finds the sheet again by walking up the parents, so
 * content needs no pointer to it.
 */
#include "features/tasmee/presentation/tasmee_sheet_frame.h"

#include "core/ui/kit/bottom_sheet.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/look_ornaments.h"
#include "core/ui/kit/look_theme_scope.h"
#include "core/ui/theme.h"
#include "core/ui/ui_look.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace norvex {

namespace {

class SheetSurface final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        const UiLook look = lookOf(this);
        // A look radius of 12 gives 22 here; makhtuta ignores the look's radius.
        const double radius = look.style == InterfaceStyle::makhtuta ? 8 : look.radius + 10;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The inset of 0.6 is half the 1.2 pen, so the outline is not cut at the widget's edges.
        // The bottom is not inset.
        const QRectF r = QRectF(rect()).adjusted(0.6, 0.6, -0.6, 0);
        QPainterPath path;
        path.moveTo(r.left(), r.bottom());
        path.lineTo(r.left(), r.top() + radius);
        // Qt counts angles anticlockwise from three o'clock: 180 is the left side, and -90 sweeps
        // clockwise to the top.
        path.arcTo(QRectF(r.left(), r.top(), 2 * radius, 2 * radius), 180, -90);
        path.lineTo(r.right() - radius, r.top());
        path.arcTo(QRectF(r.right() - 2 * radius, r.top(), 2 * radius, 2 * radius), 90, -90);
        path.lineTo(r.right(), r.bottom());
        path.closeSubpath();
        p.fillPath(path, look.paper);
        if (look.style != InterfaceStyle::handasi) {
            p.setPen(QPen(look.border, 1.2));
            p.drawPath(path);
        }
        // The drag handle, 40 × 4, centred at the top.
        p.setPen(Qt::NoPen);
        QColor handle = look.muted;
        handle.setAlphaF(0.45);
        p.setBrush(handle);
        p.drawRoundedRect(QRectF(width() / 2.0 - 20, 10, 40, 4), 2, 2);
    }
};

}  // namespace

TasmeeSheetFrame::TasmeeSheetFrame(const QList<QWidget*>& children, int maxWidth, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tasmee-sheet-frame"));
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    surface_ = new SheetSurface(this);
    surface_->setMaximumWidth(maxWidth);
    outer->addStretch();
    // The surface takes the width first and the two stretches share what its maximum leaves: 800
    // wide with a maximum of 560 gives 120 on each side.
    outer->addWidget(surface_, 100);
    outer->addStretch();

    auto* v = new QVBoxLayout(surface_);
    // The handle ends at y = 14, so a top margin of 24 keeps the content clear of it.
    v->setContentsMargins(0, 24, 0, 0);
    v->setSpacing(0);
    if (lookOf(parent ? parent : this).style == InterfaceStyle::makhtuta) {
        auto* band = new TazhibBand(8, surface_);
        setAccessibleHidden(band);
        v->addWidget(band);
    }
    auto* column = new QVBoxLayout;
    column->setContentsMargins(20, 12, 20, 20);
    column->setSpacing(12);
    for (QWidget* child : children) column->addWidget(child);
    v->addLayout(column);
}

void TasmeeSheetFrame::paintEvent(QPaintEvent*) {}

QWidget* tasmeeSectionLabel(const QString& text, QWidget* parent) {
    auto* label = new KitLabel(
        text,
        [parent](const Theme& t) { return t.text.titleSmall.withWeight(700).withColour(lookOf(parent).goldText); },
        parent);
    label->setHeading(true);
    label->setWordWrap(true);
    label->setContentsMargins(0, 4, 0, 4);
    return label;
}

QFuture<QVariant> openTasmeeSheet(QWidget* context, QWidget* content, const QString& key) {
    BottomSheetSpec spec;
    spec.key = key;
    spec.showDragHandle = false;
    spec.maxHeightFraction = 0.92;
    return showBottomSheet(context, new LookTheme(content), spec);
}

void closeTasmeeSheet(QWidget* inside, const QVariant& value) {
    // The search starts at `inside` itself and stops at the nearest sheet, so a sheet around that
    // one stays open.
    for (QWidget* w = inside; w; w = w->parentWidget())
        if (auto* sheet = qobject_cast<BottomSheet*>(w)) {
            sheet->close(value);
            return;
        }
}

}  // namespace norvex
