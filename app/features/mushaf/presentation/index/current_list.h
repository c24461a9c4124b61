#pragma once

// A vertical list whose entries have heights known in advance: it builds only the entries in
// view, and the first time it is shown it opens with its current entry third from the top.
// The column is at most 760 wide and centred; 16 of margin follow the last entry.
//
// Entries given keys keep their widgets across replacements: an entry whose key (and current
// flag) had a widget before gets that widget back, moved, instead of a new one, so narrowing a
// filter builds nothing for the rows still shown.

#include <QAbstractScrollArea>
#include <QHash>

#include <functional>
#include <optional>

namespace norvex {

class CurrentList : public QAbstractScrollArea {
    Q_OBJECT
public:
    using HeightOf = std::function<double(int index)>;
    using Builder = std::function<QWidget*(int index, bool current)>;
    using OffsetOf = std::function<double()>;
    // Equal keys build equal widgets (the current flag aside).
    using KeyOf = std::function<qint64(int index)>;

    static constexpr int kMaxWidth = 760;
    static constexpr int kBottomMargin = 16;

    explicit CurrentList(QWidget* parent = nullptr);

    // Replaces the entries; the scroll position stays (within the new length) once it was made:
    // the first time the list is shown holding entries. Entries with keys (`keyOf`) keep their
    // widgets; with `reuse`, widgets kept from the last keyed entries are used again for entries of
    // the same key and current flag (what the keys stand for is unchanged). Otherwise every widget
    // is built anew.
    void setEntries(int count, std::optional<int> current, HeightOf heightOf, Builder builder, KeyOf keyOf = {},
                    bool reuse = false);

    // The widest the centred column grows (kMaxWidth unless set).
    void setMaxColumnWidth(int width);
    // Where the list opens the first time it is shown, instead of the current entry third from
    // the top.
    void setInitialOffset(OffsetOf offset) { initialOffset_ = std::move(offset); }

    int count() const { return count_; }
    std::optional<int> current() const { return current_; }
    // The entry widgets built now, by index.
    const QHash<int, QWidget*>& built() const { return built_; }
    int offset() const;
    double contentHeight() const;
    // The top of entry `index` in the content.
    double entryTop(int index) const { return tops_.value(index, 0); }

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* e) override;

private:
    void updateRange();
    void layoutEntries();
    void clearBuilt();
    void dropKept();
    void positionInitially();
    QWidget* widgetFor(int index);

    int count_ = 0;
    std::optional<int> current_;
    HeightOf heightOf_;
    Builder builder_;
    QList<double> tops_;  // count + 1 prefix sums
    QHash<int, QWidget*> built_;
    KeyOf keyOf_;
    // Every widget built for a keyed entry, shown or not, by key and current flag.
    QHash<std::pair<qint64, bool>, QWidget*> kept_;
    bool positioned_ = false;
    int maxWidth_ = kMaxWidth;
    OffsetOf initialOffset_;
};

}  // namespace norvex
