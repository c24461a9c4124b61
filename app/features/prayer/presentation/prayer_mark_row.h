#pragma once

// One row of the prayer log's lists, at least 56 high: an optional icon and a title at the start
// and, at the end, an optional label with its icon in a mode colour. A selected row wears the
// accent's tint and tells assistive technology it is selected.

#include <QAbstractButton>

namespace norvex {

// The mode colours of the end's label and icon, taken from the theme in force when painted.
enum class MarkTint { ink, muted, gold };

struct PrayerMarkRowSpec {
    QString leadingIcon{};
    QString title{};
    QString trailingText{};
    QString trailingIcon{};
    MarkTint trailingTint = MarkTint::ink;
    bool selected = false;
};

class PrayerMarkRow : public QAbstractButton {
    Q_OBJECT
public:
    explicit PrayerMarkRow(PrayerMarkRowSpec spec, QWidget* parent = nullptr);
    const PrayerMarkRowSpec& spec() const { return spec_; }
    // Shows another mark in place (the row keeps its focus and its pointer state).
    void setSpec(PrayerMarkRowSpec spec);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {120, 56}; }

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }

private:
    PrayerMarkRowSpec spec_;
};

}  // namespace norvex
