/*
 * Runs a modal from opening to its one result. open() remembers the focus, joins the overlay layer
 * and starts the entrance, whose progress feeds both the panel's geometry and the barrier's
 * opacity. close() undoes this and completes the promise, and the destructor completes it for a
 * route that never got there. Subclasses supply the panel and must hand it over with setPanel()
 * before open(), which places and focuses it.
 */
#include "core/ui/kit/modal_route.h"

#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/overlay_layer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QVariantAnimation>

namespace norvex {

ModalRoute::ModalRoute(QWidget* context) : QWidget(context->window()) {
    setFocusPolicy(Qt::StrongFocus);
    setLayoutDirection(context->layoutDirection());
    setLocale(context->locale());
    // Dressed like the place it was opened from (a look scaffold's theme, not the window's).
    ThemeScope::install(this, ThemeScope::of(context));
    promise_.start();
    hide();
}

// A route destroyed while open, say along with its window, still finishes its future with an
// invalid value, as a dismissal does, so nobody waits forever. The closed signal is not emitted on
// this path.
ModalRoute::~ModalRoute() {
    if (!closed_) {
        closed_ = true;
        promise_.addResult(QVariant());
        promise_.finish();
    }
}

void ModalRoute::setPanel(QWidget* panel) {
    panel_ = panel;
    panel_->setParent(this);
}

void ModalRoute::open(QWidget* initialFocus) {
    // Read before the focus moves into the panel further down; afterwards the old widget could no
    // longer be found.
    previousFocus_ = QApplication::focusWidget();
    OverlayLayer::of(parentWidget())->add(this);
    if (!reduceMotion(this)) {
        animation_ = new QVariantAnimation(this);
        animation_->setDuration(200);
        animation_->setStartValue(0.0);
        animation_->setEndValue(1.0);
        animation_->setEasingCurve(QEasingCurve::OutCubic);
        connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            entrance_ = v.toDouble();
            if (panel_) panel_->setGeometry(panelGeometry(size()));
            entranceChanged();
            update();
        });
        // entrance_ rests at 1, so it drops to 0 only when an animation will raise it again; with
        // reduced motion the first paint is already the final one.
        entrance_ = 0;
        animation_->start();
    }
    if (panel_) panel_->setGeometry(panelGeometry(size()));
    QWidget* target = initialFocus ? initialFocus : panel_;
    if (target)
        target->setFocus(Qt::OtherFocusReason);
    else
        setFocus(Qt::OtherFocusReason);
    QAccessibleEvent event(panel_ ? panel_ : this, QAccessible::DialogStart);
    QAccessible::updateAccessibility(&event);
}

void ModalRoute::close(const QVariant& value) {
    if (closed_) return;
    // Set before anything else, so a second close() made from a focus change or a slot of the
    // signal returns at once and the promise gets a single result.
    closed_ = true;
    if (animation_) animation_->stop();
    hide();
    if (previousFocus_) previousFocus_->setFocus(Qt::OtherFocusReason);
    promise_.addResult(value);
    promise_.finish();
    Q_EMIT closed(value);
    // Deferred because close() often runs inside this widget's own key or mouse handler, which
    // still has to return.
    deleteLater();
}

void ModalRoute::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), withAlpha(barrierColour()));
}

QColor ModalRoute::withAlpha(QColor c) const {
    c.setAlphaF(float(c.alphaF() * entrance_));
    return c;
}

void ModalRoute::mousePressEvent(QMouseEvent* e) {
    if (dismissible_ && (!panel_ || !panel_->geometry().contains(e->position().toPoint()))) close();
    e->accept();
}

void ModalRoute::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    e->accept();  // keys never reach the content below
}

void ModalRoute::resizeEvent(QResizeEvent*) {
    if (panel_) panel_->setGeometry(panelGeometry(size()));
}

bool ModalRoute::focusNextPrevChild(bool next) {
    QList<QWidget*> chain;
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if (isAncestorOf(w) && w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            chain.append(w);
    // True even with nothing to focus: false would let Tab leave the modal.
    if (chain.isEmpty()) return true;
    const qsizetype at = chain.indexOf(QApplication::focusWidget());
    const qsizetype n = chain.size();
    // With 3 widgets, going back from index 0 gives (0 + 3 - 1) % 3 = 2, the last. Focus outside
    // the chain gives -1 and starts at the first.
    const qsizetype to = at < 0 ? 0 : (next ? (at + 1) % n : (at + n - 1) % n);
    chain[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

}  // namespace norvex
