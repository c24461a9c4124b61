#pragma once

// The tab bar of the kit, shaped by the interface style of the look in force (makhtuta, handasi,
// layli): tabs laid out in reading order (right to left in Arabic), the arrow keys moving the
// selection, and each tab one accessible page tab whose selected state assistive technology
// reads. Filled, the tabs share out the room so the bar spans its width; start-aligned, they keep
// their own widths from the start side and the bar scrolls sideways (wheel, arrow keys, and the
// selected tab kept in view) when they do not fit.

#include <QStringList>
#include <QWidget>

namespace norvex {

class KitTabBar : public QWidget {
    Q_OBJECT
public:
    enum class Layout { fill, start };
    KitTabBar(QStringList labels, int selected, QWidget* parent = nullptr, Layout layout = Layout::fill);

    int selected() const { return selected_; }
    void setSelected(int index);
    const QStringList& labels() const { return labels_; }
    Layout tabLayout() const { return layout_; }
    // The box of tab `index` in this widget as shown now (for taps in tests).
    QRect tabRect(int index) const;
    // How far the start-aligned tabs are scrolled toward their end (0 when they fit).
    int scrollOffset() const { return offset_; }
    QSize sizeHint() const override;

Q_SIGNALS:
    void tapped(int index);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void resizeEvent(QResizeEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    // The tabs in reading order from the start edge, before scrolling and mirroring.
    QList<QRect> layoutTabs() const;
    int contentWidth() const;
    void scrollBy(int pixels);
    void keepSelectedInView();
    void placeAccessibleTabs();

    QStringList labels_;
    int selected_;
    Layout layout_;
    int offset_ = 0;
    QList<QWidget*> accessibleTabs_;
};

}  // namespace norvex
