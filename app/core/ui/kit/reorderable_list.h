#pragma once

// A reorderable list of the kit: rows of a title on the look's surface with a drag handle on the
// end side. A row is moved by dragging it, by Alt+Up and Alt+Down (Ctrl works too) while it has
// the focus, or by the "Move up" / "Move down" actions it offers assistive technology; the focus
// stays on the moved row and `moved(from, to)` is emitted once the order changed. Up and Down
// move the focus between rows.

#include <QAbstractButton>
#include <QList>
#include <QWidget>

namespace norvex {

class ReorderableList;

class ReorderableRow : public QAbstractButton {
    Q_OBJECT
public:
    ReorderableRow(const QString& key, const QString& title, ReorderableList* list);
    const QString& key() const { return key_; }
    QSize sizeHint() const override { return {240, 56}; }

    // Runs a named action of assistive technology ("Move up" / "Move down" in the language of the
    // interface).
    Q_INVOKABLE void runAccessibleAction(const QString& name);

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QString key_;
    ReorderableList* list_;
    bool dragging_ = false;
};

struct ReorderableItem {
    QString key{};
    QString title{};
};

class ReorderableList : public QWidget {
    Q_OBJECT
public:
    // `label` names the list for assistive technology.
    ReorderableList(const QString& label, const QList<ReorderableItem>& items, QWidget* parent = nullptr);

    // The keys in their current order.
    QStringList order() const;
    QList<ReorderableRow*> rows() const { return rows_; }
    // Moves the row at `from` to `to` (both clamped into the list); false when nothing moved.
    bool move(int from, int to);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
    void moved(int from, int to);

protected:
    void resizeEvent(QResizeEvent*) override;
    void paintEvent(QPaintEvent*) override;

private:
    friend class ReorderableRow;
    void place();
    int rowAt(int y) const;
    QList<ReorderableRow*> rows_;
};

}  // namespace norvex
