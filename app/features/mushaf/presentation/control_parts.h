#pragma once

// The small views the reader's bars are made of: an icon over its label (the top bar, the page
// tools dialog's navigation row, the large focus buttons), a tappable text (the focus top bar),
// the painted surface of a bar, and the colour tokens of the look in force.

#include "core/theme/mode_tokens.h"

#include <QAbstractButton>
#include <QFont>
#include <QWidget>

#include <functional>

namespace norvex {

class KitIconButton;

// The mode tokens of the theme at `widget` (the stock tokens when it carries none).
const ModeTokens& tokensAt(const QWidget* widget);
// Whether the theme at `widget` is the elderly one.
bool elderlyAt(const QWidget* widget);

// An icon above its label (at most two lines, cut with an ellipsis), in one colour; a button
// for assistive technology, named by the label.
class ControlCell : public QAbstractButton {
    Q_OBJECT
public:
    ControlCell(const QString& icon, const QString& label, QWidget* parent = nullptr);
    void setLabel(const QString& label);
    void setColourRole(QColor ModeTokens::*role) { role_ = role; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {40, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }

private:
    QString icon_;
    static constexpr double kIconSize = 24;
    QColor ModeTokens::*role_ = &ModeTokens::muted;
};

// A text that runs an action when tapped, in a given font and colour role, shrunk (never below
// 60 %) to fit its width; one accessible node, a button named by `spoken` when it has an action.
class TapText : public QWidget {
    Q_OBJECT
public:
    TapText(QWidget* parent = nullptr);
    void set(const QString& text, const QString& spoken, std::function<void()> onTap);
    void setTextFont(const QFont& font) {
        font_ = font;
        updateGeometry();
        update();
    }
    const QString& text() const { return text_; }
    // Centred unless told otherwise (logical: leading follows the direction).
    void setAlignment(Qt::Alignment align) { align_ = align; }
    // Words of the interface language ("¾ Hizb 5", "Juz 3") read in its direction inside a bar
    // that runs right to left in both languages; a list of numbers keeps the bar's order.
    void setReadsInLanguage(bool on) {
        readsInLanguage_ = on;
        update();
    }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString text_;
    QFont font_;
    Qt::Alignment align_ = Qt::AlignCenter;
    bool readsInLanguage_ = false;
    std::function<void()> onTap_;
};

// A tonal icon button that shows whether its mode is on (the icon and disc in `control`).
KitIconButton* tonalToggle(const QString& icon, const QString& label, QWidget* parent = nullptr);
void setToggleShown(KitIconButton* button, bool on);

// A bar's surface: the look's paper with a hairline in `border` on the side that faces the page.
class BarSurface : public QWidget {
public:
    enum class Edge { bottom, top, all };
    explicit BarSurface(Edge edge, QWidget* parent = nullptr) : QWidget(parent), edge_(edge) {}

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Edge edge_;
};

}  // namespace norvex
