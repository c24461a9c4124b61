#pragma once

// A list row with a radio mark: a title, an optional subtitle and the mark on the start side.
// Tiles that share a parent act as one group (auto-exclusive); the arrow keys move between
// them, Space and Enter select.

#include <QAbstractButton>
#include <QPointF>

class QPainter;

namespace norvex {

struct Theme;

// The radio mark of the kit around `centre`: a ring, with the dot when `checked`, in the theme's
// radio colours. Rows of their own (content made of widgets) draw the same mark.
void paintRadioMark(QPainter& p, const Theme& t, QPointF centre, bool checked);

class RadioTile : public QAbstractButton {
    Q_OBJECT
public:
    RadioTile(const QString& title, const QString& subtitle = {}, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    const QString& subtitle() const { return subtitle_; }
    // Draws the title in this family (a font choice shown as its own preview); empty: the theme's.
    void setTitleFamily(const QString& family);
    // The font the title is drawn in.
    QFont titleFont() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }

private:
    QString subtitle_;
    QString titleFamily_;
};

}  // namespace norvex
