/*
 * Builds the small label, icon and dot widgets, which take their colours from the caller and hide
 * the purely visual ones from assistive technology.
 */
#include "features/tasmee/presentation/tasmee_sheet_parts.h"

#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_icon.h"
#include "core/ui/kit/kit_label.h"

#include <QPainter>

namespace norvex {

KitLabel* tasmeeTextLabel(const QString& text, QWidget* parent, std::function<TextStyle(const Theme&)> style) {
    auto* l = new KitLabel(text, std::move(style), parent);
    // Plain text keeps characters such as "<" visible instead of letting Qt read them as markup.
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    return l;
}

TasmeeIcon::TasmeeIcon(QString name, int size, std::function<QColor(const QWidget*)> colour, QWidget* parent)
    : QWidget(parent), name_(std::move(name)), colour_(std::move(colour)) {
    setFixedSize(size, size);
    setAccessibleHidden(this);
}

void TasmeeIcon::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The colour is asked for on each paint, so a changed look shows at the next repaint.
    paintIcon(p, QRectF(rect()), name_, colour_(this));
}

TasmeeDot::TasmeeDot(QColor colour, int size, QWidget* parent) : QWidget(parent), colour_(std::move(colour)) {
    setFixedSize(size, size);
    setAccessibleHidden(this);
}

void TasmeeDot::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour_);
    p.drawEllipse(QRectF(rect()));
}

QColor tasmeeFaded(QColor colour, double alpha) {
    // Scales the alpha the colour already has: 0.5 faded by 0.5 becomes 0.25, not 0.5.
    colour.setAlphaF(colour.alphaF() * alpha);
    return colour;
}

}  // namespace norvex
