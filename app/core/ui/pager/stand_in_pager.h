#pragma once

// A pager for tests and tools: items side by side (the next one to the left when right to
// left), stacked in ascending index order, the item shown and one on each side kept built, moved
// only by setting its fractional page. It is its own PagerPosition; it has a position once it
// has an area.

#include "core/ui/pager/pager_position.h"

#include <QMap>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace norvex {

class StandInPager;

class StandInPagerPosition final : public PagerPosition {
    Q_OBJECT
public:
    explicit StandInPagerPosition(StandInPager* pager);
    bool hasPosition() const override;
    std::optional<double> page() const override;
    bool isScrolling() const override;

private:
    StandInPager* pager_;
};

class StandInPager : public QWidget {
    Q_OBJECT
public:
    // The factory gets the pager's position to hand to what follows it.
    using ItemFactory = std::function<QWidget*(int index, PagerPosition* position)>;

    StandInPager(int itemCount, ItemFactory factory, QWidget* parent = nullptr);

    PagerPosition* position() { return &position_; }
    double page() const { return page_; }
    bool scrolling() const { return scrolling_; }
    int itemCount() const { return itemCount_; }
    void setPage(double page);
    void setScrolling(bool scrolling);
    QWidget* itemAt(int index) const { return items_.value(index); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void sync();
    void place();

    int itemCount_;
    ItemFactory factory_;
    double page_ = 0;
    bool scrolling_ = false;
    QMap<int, QPointer<QWidget>> items_;
    StandInPagerPosition position_;
};

}  // namespace norvex
