#pragma once

// The scrolling column of the search results. Entries are built only when they come into view:
// until then each takes the height it was estimated at, and once built the height its widget
// asks for at the column's width. A change of height above the view moves the scroll position
// by as much, so what is being read stays in place.

#include <QAbstractScrollArea>
#include <QHash>
#include <QList>

#include <functional>

namespace norvex {

class ResultList : public QAbstractScrollArea {
    Q_OBJECT
public:
    struct Entry {
        // Builds the entry's widget as a child of `parent`, so that it is styled where it is shown.
        std::function<QWidget*(QWidget* parent)> build;
        int estimate = 48;
        // The widget outlives a replacement of the entries (the caller builds it once and
        // hands it out again); the list keeps it hidden meanwhile.
        bool kept = false;
    };

    static constexpr int kMargin = 16;
    static constexpr int kSpacing = 8;

    explicit ResultList(QWidget* parent = nullptr);

    // Replaces every entry; widgets built for the old ones go, the view returns to the top.
    void setEntries(QList<Entry> entries);
    int count() const { return int(entries_.size()); }
    // The widgets built so far, by entry index.
    const QHash<int, QWidget*>& built() const { return built_; }
    // Brings entry `index` into view (building it).
    void ensureVisible(int index);
    double contentHeight() const;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* e) override;

private:
    void layoutEntries();
    int columnWidth() const;
    int measure(QWidget* widget, int width) const;

    QList<Entry> entries_;
    QList<int> heights_;
    QList<bool> measured_;
    QHash<int, QWidget*> built_;
    int measuredWidth_ = -1;
    bool laying_ = false;
};

}  // namespace norvex
