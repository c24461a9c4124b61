#pragma once

// A segmented choice: two to five joined segments of which exactly one is selected, in the
// theme's segmented-button values (filled with the control colour when selected). Segments run
// from the start side; the arrow keys move the selection, Tab leaves the group.

#include <QAbstractButton>
#include <QList>
#include <QWidget>

namespace norvex {

class SegmentedChoice : public QWidget {
    Q_OBJECT
public:
    SegmentedChoice(const QStringList& labels, int selected, QWidget* parent = nullptr);

    int selected() const { return selected_; }
    void setSelected(int index);
    // An icon before each segment's label, by icon name in segment order; an empty name for none.
    void setIcons(const QStringList& names);
    QList<QAbstractButton*> segments() const { return segments_; }

Q_SIGNALS:
    void selectionChanged(int index);

private:
    QList<QAbstractButton*> segments_;
    int selected_ = 0;
};

}  // namespace norvex
