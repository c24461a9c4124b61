#pragma once

// The rows the prayer settings screen and the prayer alert sheet are made of: section headings
// announced as headings, muted notes, a tappable list row (an icon or a portrait, a title over
// a second line, an arrow), a switch row, and a wrap of exclusive choice chips.

#include <QAbstractButton>
#include <QList>
#include <QString>
#include <QWidget>

class QPainter;

#include <functional>

namespace norvex {

class KitLabel;
class KitSwitch;
class WrapBox;

// A section heading: bold, in the look's ink, marked as a heading for assistive technology.
KitLabel* prayerHeading(const QString& text, QWidget* parent);
// A label over a control: medium weight, in the look's ink.
KitLabel* prayerLabel(const QString& text, QWidget* parent);
// A wrapping note in small muted text.
KitLabel* prayerNote(const QString& text, QWidget* parent);

// A custom-painted button of these pages: one button for assistive technology, named by its label
// and telling whether it is selected; focusable, pressed by Enter and Space, repainted as the
// pointer comes and goes.
class PrayerButton : public QAbstractButton {
    Q_OBJECT
public:
    PrayerButton(const QString& label, bool selected, QWidget* parent = nullptr);
    bool selected() const { return selected_; }

protected:
    // The tint of a hovered, pressed or focused button over `box`.
    void paintStateTint(QPainter& p, const QRectF& box, double radius) const;
    void keyPressEvent(QKeyEvent* e) override;
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }

private:
    bool selected_;
};

struct PrayerListRowSpec {
    QString title{};
    QString subtitle{};
    QString leadingIcon{};       // none when empty
    QWidget* leading = nullptr;  // a widget in the icon's place (a portrait); the row takes it
    bool arrow = true;
    // What assistive technology reads; empty: the title, then the subtitle after a comma.
    QString spokenName{};
    int minimumHeight = 56;
};

// A row that acts as one button: its texts and icons do not take the pointer.
class PrayerListRow : public PrayerButton {
    Q_OBJECT
public:
    explicit PrayerListRow(const PrayerListRowSpec& spec, QWidget* parent = nullptr);
    KitLabel* titleLabel() const { return title_; }
    KitLabel* subtitleLabel() const { return subtitle_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    KitLabel* title_ = nullptr;
    KitLabel* subtitle_ = nullptr;
};

// A title (with an optional second line) and a switch named `key`; `toggled` gets each change.
class PrayerSwitchRow : public QWidget {
    Q_OBJECT
public:
    PrayerSwitchRow(const QString& key, const QString& title, const QString& subtitle, bool on,
                    std::function<void(bool)> toggled, QWidget* parent = nullptr);
    KitSwitch* toggle() const { return switch_; }

private:
    KitSwitch* switch_ = nullptr;
};

struct PrayerChip {
    QString key{};
    QString label{};
    bool selected = false;
    std::function<void()> choose{};
};

// Choice chips 8 apart, wrapping; each named by its key and reported as a checkable button.
WrapBox* prayerChips(const QList<PrayerChip>& chips, QWidget* parent);

}  // namespace norvex
