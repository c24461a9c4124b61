#pragma once

// The buttons of the kit, custom-painted in the theme's button values: text, filled, outlined,
// and filled in the error colours for destructive actions; an icon button of 48 by 48 with the
// icon's label for assistive technology. Space and Enter activate a focused button.

#include <QAbstractButton>

namespace norvex {

enum class ButtonKind { text, filled, outlined, danger };

class KitButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit KitButton(ButtonKind kind, const QString& text, QWidget* parent = nullptr);

    ButtonKind kind() const { return kind_; }
    // An icon of the kit's set drawn before the label, in the label's colour; empty: none.
    void setIconName(const QString& icon);
    const QString& iconName() const { return icon_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }

private:
    ButtonKind kind_;
    QString icon_;
    bool keyboardFocus_ = false;
};

class KitIconButton : public QAbstractButton {
    Q_OBJECT
public:
    // `label` names the action for assistive technology and the tooltip.
    KitIconButton(const QString& icon, const QString& label, QWidget* parent = nullptr);

    void setIcon(const QString& icon);
    const QString& iconName() const { return icon_; }
    void setColour(std::optional<QColor> colour);
    // A filled tonal button: the icon on a disc of the scheme's secondary container.
    void setTonal(bool tonal);
    bool tonal() const { return tonal_; }
    // The icon's colour as painted now: the colour set, else the theme's in force here.
    QColor foreground() const;
    QSize sizeHint() const override { return {48, 48}; }

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }

private:
    QString icon_;
    std::optional<QColor> colour_;
    bool tonal_ = false;
    bool keyboardFocus_ = false;
};

// True for a plain Enter, Return or Space press (keypad Enter included), repeats too.
bool isActivationKey(const QKeyEvent* event);

// Focus that keyboard navigation (or the program) gave, which shows a focus ring; not focus from
// a click or from the window becoming active.
bool keyboardFocusReason(Qt::FocusReason reason);

}  // namespace norvex
