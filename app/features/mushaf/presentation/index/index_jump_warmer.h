#pragma once

// Jump warming: a press on an index row starts preparing the row's page after the press has
// been drawn, so the reading screen finds it ready. Only the newest press counts: a later
// press, a user scroll or the screen's end overtakes a run still waiting for its slot; a run
// already preparing completes.

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace norvex {

class IndexJumpWarmer : public QObject {
    Q_OBJECT
public:
    using Prepare = std::function<QFuture<void>(qint64 page)>;
    using Idle = std::function<QFuture<void>()>;
    IndexJumpWarmer(Prepare prepare, Idle idle, QObject* parent = nullptr);

    // Asks for `page`; nothing when it is the last page asked for.
    void request(qint64 page);
    // Gives up what was asked and has not started; the same page may be asked for again.
    void cancel();

    std::optional<qint64> lastRequested() const { return last_; }
    qint64 generation() const { return generation_; }

private:
    void run(qint64 generation, qint64 page);

    Prepare prepare_;
    Idle idle_;
    std::optional<qint64> last_;
    qint64 generation_ = 0;
};

// Waits until the current frame has been drawn, then one more turn of the event loop.
QFuture<void> idleSlot(QObject* context);

// Carries a warmer for the rows below it and cancels it when the user starts scrolling
// anything below (the wheel, a scroll bar pressed, a touch drag). Scrolls set by the program
// cancel nothing. Events are only watched, never consumed.
class IndexWarmScope : public QWidget {
    Q_OBJECT
public:
    IndexWarmScope(IndexJumpWarmer* warmer, QWidget* child, QWidget* parent = nullptr);
    ~IndexWarmScope() override;

    IndexJumpWarmer* warmer() const { return warmer_; }
    // The nearest scope above `widget` (itself included), or none.
    static IndexWarmScope* of(const QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<IndexJumpWarmer> warmer_;
};

// Makes `row` warm `page` when a pointer goes down on it (the press still reaches the row);
// a cancelled touch cancels. Outside any scope the row stays a plain row. Owned by the row.
class IndexWarmRow : public QObject {
    Q_OBJECT
public:
    IndexWarmRow(QWidget* row, qint64 page);
    qint64 page() const { return page_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    qint64 page_;
};

}  // namespace norvex
