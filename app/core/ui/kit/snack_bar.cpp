/*
 * Shows a timed message in the window's overlay layer. `showSnackBar` dismisses the bar already
 * there, builds the new one with the caller's direction and locale, and hands the layer a function
 * that places it. The timer, the action button and a replacing bar all end a bar through
 * `dismiss`, which hides it at once and leaves deletion to the event loop.
 */
#include "core/ui/kit/snack_bar.h"

#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/overlay_layer.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>

namespace norvex {

namespace {
constexpr int kPad = 16;

TextStyle contentStyle(const Theme& t) {
    return t.snackBar.content.value_or(t.text.bodyMedium);
}
}  // namespace

SnackBar::SnackBar(QWidget* host, const SnackBarSpec& spec) : QWidget(host), spec_(spec) {
    setObjectName(spec.key.isEmpty() ? QStringLiteral("snack-bar") : spec.key);
    setAccessibleRole(this, QAccessible::AlertMessage);
    setAccessibleName(spec.message);
    if (!spec.actionLabel.isEmpty()) {
        action_ = new KitButton(ButtonKind::text, spec.actionLabel, this);
        action_->setObjectName(QStringLiteral("snack-bar-action"));
        connect(action_, &QAbstractButton::clicked, this, [this] {
            // Copied first: dismissing deletes this bar, and the action may show another.
            const auto run = spec_.onAction;
            dismiss();
            if (run) run();
        });
    }
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &SnackBar::dismiss);
    timer_.start(spec.durationMs);
}

// Runs inside the bar's own timer or button signal, so deletion must be deferred. Stopping the
// timer first prevents a second `dismissed` before the deletion takes place.
void SnackBar::dismiss() {
    timer_.stop();
    hide();
    Q_EMIT dismissed();
    deleteLater();
}

QSize SnackBar::sizeHint() const {
    const Theme& t = ThemeScope::of(this);
    const double text = QFontMetricsF(t.font(contentStyle(t))).horizontalAdvance(spec_.message);
    const int action = action_ ? action_->sizeHint().width() + 8 : 0;
    // A 200 px message with a 60 px action asks for 200 + 32 + 68 + 8 = 308 px.
    return QSize(int(text) + 2 * kPad + action + 8, 52);
}

// `paintEvent` ends the message 8 px short of the button's geometry, so the button has to be
// placed here first.
void SnackBar::resizeEvent(QResizeEvent*) {
    if (!action_) return;
    const QSize s = action_->sizeHint();
    const int x = isRtl(this) ? 4 : width() - s.width() - 4;
    action_->setGeometry(x, (height() - s.height()) / 2, s.width(), s.height());
}

void SnackBar::paintEvent(QPaintEvent*) {
    const Theme& t = ThemeScope::of(this);
    const SnackBarStyle& s = t.snackBar;
    const double r = s.radius.value_or(4);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(s.background.value_or(t.scheme.inverseSurface));
    if (s.edge)
        p.setPen(QPen(s.edge->colour, s.edge->width));
    else
        p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), r, r);
    const TextStyle cs = contentStyle(t);
    QRectF text = QRectF(rect()).adjusted(kPad, 0, -kPad, 0);
    if (action_) {
        if (isRtl(this))
            text.setLeft(action_->geometry().right() + 8);
        else
            text.setRight(action_->geometry().left() - 8);
    }
    drawKitText(p, text, spec_.message, t.font(cs), cs.colour.value_or(t.scheme.onInverseSurface), isRtl(this));
}

SnackBar* showSnackBar(QWidget* context, const SnackBarSpec& spec) {
    OverlayLayer* layer = OverlayLayer::of(context);
    for (QWidget* e : layer->entries())
        if (auto* old = qobject_cast<SnackBar*>(e)) old->dismiss();
    auto* bar = new SnackBar(layer->host(), spec);
    // The bar is a child of the layer's host, so without these two lines it would follow the
    // host's direction and locale instead of the caller's.
    bar->setLayoutDirection(context->layoutDirection());
    bar->setLocale(context->locale());
    if (bar->actionButton()) {
        // The action button inherits the window's colours otherwise: give it the bar's.
        const Theme& t = ThemeScope::of(bar);
        // Changed on a copy, so the new button colour reaches this bar alone.
        Theme own = t;
        own.textButton.foreground = t.snackBar.action.value_or(t.scheme.inversePrimary);
        ThemeScope::install(bar, own);
    }
    layer->add(bar, [bar](QSize host) {
        const QSize hint = bar->sizeHint();
        // The host's limit wins over the 288 px minimum: a 300 px host gives 276 px, while an 800
        // px host with a 240 px hint gives 288 px starting at x = 256.
        const int w = std::min(std::max(hint.width(), 288), std::min(host.width() - 24, 640));
        return QRect((host.width() - w) / 2, host.height() - hint.height() - 24, w, hint.height());
    });
    QAccessibleEvent event(bar, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
    return bar;
}

}  // namespace norvex
