#pragma once

// The four-bar mark of a memorisation strength, drawn in one colour: bar i filled when the
// strength reaches it, else a faint outline. Hidden from assistive technology: the text beside
// it carries the meaning. Also the page count each edition's maps show.

#include "core/settings/settings_enums.h"
#include "features/hifz/domain/strength.h"

#include <QColor>
#include <QPainter>
#include <QWidget>

namespace norvex {

// 522 in shamarly, 604 in every other edition.
qint64 pageCountOf(MushafEdition edition);

// Paints the bars in a box `size` high (and as wide as four bars) with its top left at `origin`.
void paintStrengthBars(QPainter& painter, QPointF origin, Strength strength, const QColor& colour, double size);
// The width of the four bars at `size`.
double strengthBarsWidth(double size);

class StrengthBars : public QWidget {
    Q_OBJECT
public:
    StrengthBars(Strength strength, QColor colour, double size, QWidget* parent = nullptr);
    Strength strength() const { return strength_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Strength strength_;
    QColor colour_;
    double size_;
};

}  // namespace norvex
