#pragma once

// The pinned header of a group of a downloads list: a band holding the group's title that stays
// at the top of the list while the list scrolls through its group, and is pushed away by the
// next group's.

#include <QColor>
#include <QString>
#include <QWidget>

class QScrollArea;
class QVBoxLayout;

namespace norvex {

class MetaText;

namespace downloads_centre {

struct StickyHeaderSpec {
    QString groupKey{};
    QString title{};
    int height = 39;
    QColor background{};
    QColor text{};
    bool operator==(const StickyHeaderSpec&) const = default;
};

// Keyed "downloads-header-" + group key; read as a heading. Bold at 15, at most two lines.
class StickyHeader : public QWidget {
    Q_OBJECT
public:
    explicit StickyHeader(StickyHeaderSpec spec, QWidget* parent = nullptr);
    const StickyHeaderSpec& spec() const { return spec_; }
    // Redraws only when something it shows changed.
    void setSpec(const StickyHeaderSpec& spec);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void buildTitle();
    StickyHeaderSpec spec_;
    MetaText* title_ = nullptr;
};

// A group of a list: its header, pinned, over its views.
class PinnedGroup : public QWidget {
    Q_OBJECT
public:
    PinnedGroup(StickyHeaderSpec header, QWidget* parent = nullptr);
    StickyHeader* header() const { return header_; }
    void add(QWidget* view);
    // `top`: the top of the list's visible area in this group's frame.
    void pin(int top);

protected:
    void resizeEvent(QResizeEvent*) override;
    // The header's height follows the text scale of the theme it is shown in, which a list built
    // before it stood in its window could not know.
    void showEvent(QShowEvent*) override;

private:
    StickyHeader* header_;
    QVBoxLayout* views_;
    int top_ = 0;
};

// Keeps the headers of the groups that are direct children of the scroll area's content pinned.
void pinGroupHeaders(QScrollArea* scroll);

}  // namespace downloads_centre
}  // namespace norvex
