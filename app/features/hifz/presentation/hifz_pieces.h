#pragma once

// The display pieces of strength and the section headings every memorisation screen shares:
// the strength square of a review unit, the legend chip (a strength swatch beside its label)
// and the two headings. Colours follow the theme mode in force: the light column of the
// strength palette only in the light mode, the mode's ink for the text over none.

#include "core/theme/mode_tokens.h"
#include "features/hifz/domain/strength.h"

#include <QString>
#include <QWidget>

namespace norvex {

class KitLabel;

// The mode and tokens of the theme at `widget`.
struct HifzColours {
    ThemeModeId mode = ThemeModeId::light;
    ModeTokens tokens;
    QColor fill(Strength s) const { return strengthColor(s, mode); }
    QColor text(Strength s) const { return strengthTextColor(s, mode, tokens.ink); }
    static HifzColours of(const QWidget* widget);
};

// A rounded box filled with the strength's colour and outlined in `border`, holding the strength
// bars centred; drawn by the unit square and the legend chip.
void paintStrengthBox(QPainter& painter, const QRectF& box, double radius, Strength strength, double barsSize,
                      const HifzColours& colours);

// The 40 by 40 square leading a review unit, with the bars at 16. Hidden from assistive
// technology: the subtitle names the strength.
class StrengthSquare : public QWidget {
    Q_OBJECT
public:
    explicit StrengthSquare(Strength strength, QWidget* parent = nullptr);
    Strength strength() const { return strength_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Strength strength_;
};

// The box of a chip and the label beside it.
struct ChipLook {
    double width = 26;
    double height = 20;
    double radius = 5;
    double gap = 6;
    double labelSize = 13;
};

// A label with a small box before it; the box is drawn by `paintBox`.
class MarkedLabel : public QWidget {
    Q_OBJECT
public:
    MarkedLabel(const QString& label, ChipLook look, QWidget* parent = nullptr);
    const QString& label() const { return label_; }
    QSize sizeHint() const override;

protected:
    virtual void paintBox(QPainter& painter, const QRectF& box, const HifzColours& colours) const = 0;
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;
    const ChipLook& look() const { return look_; }

private:
    QFont labelFont() const;
    QString label_;
    ChipLook look_;
};

// The legend chip of the Today tab: a 26 by 20 swatch of the strength (radius 5) with the bars at
// 11, a gap of 6 and the label at 13. The map's swatch is the same at radius 4, a gap of 4 and the
// label at 12.
class LegendChip : public MarkedLabel {
    Q_OBJECT
public:
    LegendChip(Strength strength, const QString& label, QWidget* parent = nullptr, ChipLook look = {});
    Strength strength() const { return strength_; }
    static ChipLook swatchLook() { return {.radius = 4, .gap = 4, .labelSize = 12}; }

protected:
    void paintBox(QPainter& painter, const QRectF& box, const HifzColours& colours) const override;

private:
    Strength strength_;
};

// A section heading: the medium title style, bold, in the gold text colour, a gap of 8 below,
// read as a heading. HifzHeading adds a gap of 4 above.
QWidget* sectionHeading(const QString& title, QWidget* parent = nullptr);
QWidget* hifzHeading(const QString& title, QWidget* parent = nullptr);

}  // namespace norvex
