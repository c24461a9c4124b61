#pragma once

// The small decorative views of the kit, each drawn from the interface look in force: the
// wordmark, the star badge, the gilded band, the revelation mark, emblems and their halo, the
// hero arch and the surah-name glyph. Ornaments are hidden from assistive technology; views
// that carry meaning are labelled.

#include "core/ui/kit/look_picture.h"
#include "core/ui/painters/arch_painters.h"
#include "core/ui/ui_look.h"

#include <QImage>
#include <QWidget>

#include <optional>

namespace norvex {

// Text style of titles in the interface language: the look's title face at `arabicSize` in
// Arabic, else `otherSize` at `weight` in the default family; ink, line height 1.2.
TextStyle lookTextStyle(const QWidget* context, double arabicSize, double otherSize, int weight = 700);

// The arch's colours and drop shadow of a look.
struct ArchColours {
    QColor buttonFill, buttonInk, text, border;
    QColor gradientTop, gradientBottom;
    QColor subtext;
    bool operator==(const ArchColours&) const = default;
};
ArchColours archColours(const UiLook& look);
DropShadow archShadow(const UiLook& look);

// The program's name as a picture ("assets/brand/norvex_logo.svg" tinted), announced as a
// heading "Norvex" / "نورفكس". Without the picture the name is drawn in the title face.
class NorvexWordmark : public QWidget {
    Q_OBJECT
public:
    NorvexWordmark(const QColor& colour, double height, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor colour_;
    double height_;
    // The mark at the size last painted (null without the mark's file).
    QImage picture_;
};

class StarBadge : public QWidget {
    Q_OBJECT
public:
    StarBadge(const QString& label, const QColor& fill, const QColor& stroke, const QColor& textColour, double size,
              QWidget* parent = nullptr);
    // 0.32 of the size for labels of up to 2 characters, else 0.28.
    static double labelSize(const QString& label, double size);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString label_;
    QColor fill_, stroke_, text_;
};

class TazhibBand : public QWidget {
    Q_OBJECT
public:
    explicit TazhibBand(double height, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
};

class RevelationMark : public QWidget {
    Q_OBJECT
public:
    RevelationMark(bool meccan, double size, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool meccan_;
};

// The emblem of an icon by style: an arch (layli), a filled rounded square (handasi) or a star
// (makhtuta). Painted by `paintEmblem` so that halos and cards can draw it too.
void paintEmblem(QPainter& p, const QRectF& box, const UiLook& look, const QString& icon);
// The emblem's box and icon size for `size` in the look's style.
QSizeF emblemBox(const UiLook& look, double size);
double emblemIconSize(const UiLook& look, double size);
double emblemRadius(double size);

class LookEmblem : public QWidget {
    Q_OBJECT
public:
    LookEmblem(const QString& icon, double size, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString icon_;
    double size_;
    LookPicture picture_;
};

// A halo ring: a 1-wide stroke on the box inset by 0.5, dashed as 36 arcs of 5.5 degrees.
struct HaloRing {
    QColor colour;
    bool dashed = false;
    bool operator==(const HaloRing&) const = default;
    void paint(QPainter& painter, QSizeF size) const;
    bool shouldRepaint(const HaloRing& old) const { return colour != old.colour || dashed != old.dashed; }
};

class LookHalo : public QWidget {
    Q_OBJECT
public:
    LookHalo(const QString& icon, double emblemSize, QWidget* parent = nullptr, double size = 66);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString icon_;
    double emblemSize_, size_;
};

// The pointed arch of hero panels: shadow, gradient with sky or lattice, double outline.
class HeroArch : public QWidget {
    Q_OBJECT
public:
    explicit HeroArch(QWidget* parent = nullptr, double shoulder = 0.3, double borderWidth = 7);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void paintArch(QPainter& p, const UiLook& look) const;
    double shoulder_, borderWidth_;
    LookPicture picture_;
};

// Surah n as its glyph (U+F100 + n − 1) of the surah-name font, labelled for assistive
// technology.
class SurahNameText : public QWidget {
    Q_OBJECT
public:
    SurahNameText(int surah, const QString& label, double size, const QColor& colour, QWidget* parent = nullptr);
    static QString glyph(int surah);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int surah_;
    double size_;
    QColor colour_;
};

}  // namespace norvex
