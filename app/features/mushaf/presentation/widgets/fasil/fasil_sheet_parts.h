#pragma once

// The pieces the bookmark sheets are made of: a tappable row (an icon and a text, 56 high) and
// the round colour swatch of the mark sheet.

#include <QAbstractButton>
#include <QColor>

#include <functional>
#include <optional>

namespace norvex {

struct Theme;

class FasilSheetRow : public QAbstractButton {
    Q_OBJECT
public:
    // Colours are read from the theme at paint time; absent ones are the look's ink and muted.
    using Colour = std::function<QColor(const Theme&)>;

    FasilSheetRow(const QString& icon, const QString& text, Colour iconColour = {}, Colour textColour = {},
                  QWidget* parent = nullptr);

    const QString& iconName() const { return icon_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }

private:
    QString icon_;
    Colour iconColour_;
    Colour textColour_;
};

// One colour of the mark sheet: a circle 0.62 of the cell across, centred in the cell, ringed
// 2.5 wide in the mode's ink when it is the bookmark's colour, else 1 wide in 0x33000000.
class FasilSwatch : public QAbstractButton {
    Q_OBJECT
public:
    FasilSwatch(quint32 colour, bool current, int cell, const QString& name, QWidget* parent = nullptr);

    quint32 colour() const { return colour_; }
    bool isCurrent() const { return current_; }
    double ringWidth() const { return current_ ? 2.5 : 1; }
    QSize sizeHint() const override { return {cell_, cell_}; }

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }

private:
    quint32 colour_;
    bool current_;
    int cell_;
};

}  // namespace norvex
