/*
 * Prepares the page of an index row while it is being pressed, so the work can begin before the
 * jump. A row's event filter finds the scope around it and asks that scope's warmer for its page;
 * the scope's own filter cancels when the user starts to scroll. The warmer waits for an idle
 * moment and then prepares only the newest request, using a generation number to recognise the
 * outdated ones. Neither filter consumes an event, and a failed preparation is only logged.
 */
#include "features/mushaf/presentation/index/index_jump_warmer.h"

#include "core/async/then_on.h"
#include "core/ui/frame_scheduler.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDebug>
#include <QEvent>
#include <QPromise>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

namespace norvex {

IndexJumpWarmer::IndexJumpWarmer(Prepare prepare, Idle idle, QObject* parent)
    : QObject(parent), prepare_(std::move(prepare)), idle_(std::move(idle)) {}

// A repeat of the last page is ignored until another page is asked for or cancel runs. Raising the
// generation outdates earlier requests: if page 5 and then page 9 are asked for before the idle
// moment, only 9 is prepared.
void IndexJumpWarmer::request(qint64 page) {
    if (last_ == page) return;
    last_ = page;
    run(++generation_, page);
}

// Forgetting the last page lets the same row be requested again after a scroll. The new generation
// stops a run still waiting for idle, but not a preparation that has already begun.
void IndexJumpWarmer::cancel() {
    last_.reset();
    ++generation_;
}

void IndexJumpWarmer::run(qint64 generation, qint64 page) {
    // The continuations die with the warmer, so a screen that went away prepares nothing.
    idle_() | thenOn(this, [this, generation, page] {
        if (generation_ != generation) return;
        QFuture<void> preparing;
        // Preparing can fail in two ways, by throwing during the call or later through the future,
        // so the failure is handled both here and on the continuation below.
        try {
            preparing = prepare_(page);
        } catch (const std::exception& e) {
            qDebug().noquote() << QStringLiteral("IndexJumpWarmer: page %1 not prepared (%2)")
                                      .arg(page)
                                      .arg(QString::fromUtf8(e.what()));
            return;
        }
        preparing | thenOn(this, [] {}) | onFailedOn(this, [page](const std::exception& e) {
            qDebug().noquote() << QStringLiteral("IndexJumpWarmer: page %1 not prepared (%2)")
                                      .arg(page)
                                      .arg(QString::fromUtf8(e.what()));
        });
    });
}

// Finishes after the next frame plus one zero-length timer, which gives the event loop a turn
// after the drawing. The promise is shared because the callbacks holding it must be copyable.
QFuture<void> idleSlot(QObject* context) {
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> future = promise->future();
    FrameScheduler::current().afterNextFrame(
        context, [context, promise] { QTimer::singleShot(0, context, [promise] { promise->finish(); }); });
    return future;
}

IndexWarmScope::IndexWarmScope(IndexJumpWarmer* warmer, QWidget* child, QWidget* parent)
    : QWidget(parent), warmer_(warmer) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child) layout->addWidget(child);
    // Scroll starts are noticed wherever they happen below; the filter only looks.
    qApp->installEventFilter(this);
}

IndexWarmScope::~IndexWarmScope() {
    qApp->removeEventFilter(this);
}

// The search begins with the widget itself and the nearest scope wins; null in gives null out.
IndexWarmScope* IndexWarmScope::of(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (auto* scope = qobject_cast<IndexWarmScope*>(const_cast<QWidget*>(w))) return scope;
    return nullptr;
}

bool IndexWarmScope::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // This filter sees the events of the whole application, so the cheap test of the type comes
    // first.
    if (type != QEvent::Wheel && type != QEvent::MouseButtonPress && type != QEvent::TouchUpdate) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !warmer_ || (widget != this && !isAncestorOf(widget))) return false;
    // A mouse press counts only on a scroll bar. Elsewhere it may be the very press by which a row
    // requests its page.
    const bool userScroll = type == QEvent::Wheel ||
                            (type == QEvent::MouseButtonPress && qobject_cast<QScrollBar*>(widget)) ||
                            type == QEvent::TouchUpdate;
    if (userScroll) warmer_->cancel();
    return false;
}

IndexWarmRow::IndexWarmRow(QWidget* row, qint64 page) : QObject(row), page_(page) {
    row->installEventFilter(this);
}

bool IndexWarmRow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::TouchBegin && type != QEvent::TouchCancel) return false;
    // Looked up at each event, so a row can be created before it is placed inside a scope; without
    // one, nothing is prepared.
    IndexWarmScope* scope = IndexWarmScope::of(qobject_cast<QWidget*>(watched));
    if (!scope || !scope->warmer()) return false;
    if (type == QEvent::TouchCancel)
        scope->warmer()->cancel();
    else
        scope->warmer()->request(page_);
    return false;
}

}  // namespace norvex
