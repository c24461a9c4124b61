#include "features/mushaf/presentation/widgets/tajweed/tajweed_swatch.h"

#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_icon.h"
#include "core/ui/norvex_tokens.h"

#include <QPainter>

namespace norvex {

TajweedModeLook tajweedModeLookAt(const QWidget* widget) {
    const Theme& theme = ThemeScope::of(widget);
    if (theme.tokens) return {theme.tokens->tokens, isDark(theme.tokens->mode)};
    // A subtree without the style's tokens (a bare test window): the tokens the look implies.
    const UiLook look = lookOf(widget);
    return {fromLook(look, ModeTokens{}), look.dark};
}

TajweedSwatch::TajweedSwatch(std::optional<QColor> colour, QWidget* parent) : QWidget(parent), colour_(colour) {
    setFixedSize(sizeHint());
    // The colour is told by the row's text; the circle itself takes no input and has no name.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TajweedSwatch::setColour(std::optional<QColor> colour) {
    if (colour == colour_) return;
    colour_ = colour;
    update();
}

void TajweedSwatch::paintEvent(QPaintEvent*) {
    const ModeTokens tokens = tajweedModeLookAt(this).tokens;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF circle = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(tokens.border, 1));
    p.setBrush(colour_.value_or(tokens.paper));
    p.drawEllipse(circle);
    if (!colour_) {
        const double icon = kDiameter * 0.6;
        paintIcon(p, QRectF(circle.center() - QPointF(icon / 2, icon / 2), QSizeF(icon, icon)), QStringLiteral("block"),
                  tokens.muted);
    }
}

}  // namespace norvex
