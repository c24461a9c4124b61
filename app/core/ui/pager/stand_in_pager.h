#pragma once

// A pager for tests and tools: items side by side (the next one to the left when right to
// left), stacked in ascending index order, the item shown and one on each side kept built, moved
// only by setting its fractional page. It is its own PagerPosition; it has a position once it
// has an area. It shows two-page spreads where its spread test says so (the item's widget is
// then a pair of facing pages, `facingPages`).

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
    StandInPager* pager() const { return pager_; }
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
    using IsSpread = std::function<bool(int index)>;

    StandInPager(int itemCount, ItemFactory factory, QWidget* parent = nullptr, IsSpread isSpread = {});

    // The pager that owns `position`, if it is a stand-in pager's.
    static StandInPager* of(PagerPosition* position);
    // Whether the item at `index` is a two-page spread: false outside the items.
    bool isSpread(int index) const;
    // That test as a callback for the items; it answers false once the pager is gone.
    IsSpread spreadTest();
    // Two facing pages as one item: `right` on the right half and `left` on the left one,
    // whatever the layout direction (the pages keep it for their own texts).
    static QWidget* facingPages(QWidget* right, QWidget* left);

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
    IsSpread isSpread_;
    double page_ = 0;
    bool scrolling_ = false;
    QMap<int, QPointer<QWidget>> items_;
    StandInPagerPosition position_;
};

}  // namespace norvex
