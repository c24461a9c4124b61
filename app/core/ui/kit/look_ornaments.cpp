/*
 * Draws the ornaments of the interface look, from the wordmark and emblems to the arch of the home
 * page, and supplies the colours and text style that go with them. The free functions turn a look
 * into sizes, colours or strokes and keep no state, so a tile and a LookEmblem get the same emblem
 * from the same code. The wordmark, the emblem and the arch keep a picture between paints; the
 * other widgets draw afresh on each paint event. An emblem's box is to come from emblemBox for the
 * same look, because paintEmblem works its scale back from the width.
 */
#include "core/ui/kit/look_ornaments.h"

#include "core/ui/contrast.h"
#include "core/ui/fonts/font_families.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_icon.h"
#include "core/ui/kit/kit_texts.h"
#include "core/ui/painters/dome_painter.h"
#include "core/ui/painters/girih_painter.h"
#include "core/ui/painters/kaaba_painter.h"
#include "core/ui/painters/ornament_paths.h"
#include "core/ui/painters/paint_in_box.h"
#include "core/ui/painters/painter_cache.h"
#include "core/ui/painters/sky_painter.h"
#include "core/ui/painters/soft_shadow.h"
#include "core/ui/painters/star_painter.h"
#include "core/ui/painters/tazhib_painter.h"
#include "l10n/app_localizations.h"

#include <QCoreApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QSvgRenderer>

namespace norvex {

// The weight applies only without the look's Arabic title font. With that font the style keeps its
// default weight and takes arabicSize instead of otherSize.
TextStyle lookTextStyle(const QWidget* context, double arabicSize, double otherSize, int weight) {
    const UiLook l = lookOf(context);
    TextStyle s;
    s.colour = l.ink;
    s.height = 1.2;
    if (isArabic(context) && l.titleFont) {
        s.family = *l.titleFont;
        s.size = arabicSize;
    } else {
        s.size = otherSize;
        s.weight = weight;
    }
    return s;
}

// Layli has its own colours, and the other two looks share the rest. In the dark either gradient
// ends in the paper colour. The button and text colours are chosen apart from the gradient, so a
// new background needs a look at both halves.
ArchColours archColours(const UiLook& l) {
    const bool layli = l.style == InterfaceStyle::layli;
    ArchColours c;
    if (layli && l.dark) {
        c.gradientTop = rgb(0x1B2D50);
        c.gradientBottom = l.paper;
    } else if (layli) {
        c.gradientTop = l.band;
        c.gradientBottom = mixColours(l.band, Qt::white, 0.12);
    } else if (l.dark) {
        c.gradientTop = rgb(0x17403E);
        c.gradientBottom = l.paper;
    } else {
        c.gradientTop = l.accent;
        c.gradientBottom = mixColours(l.accent, Qt::black, 0.25);
    }
    if (layli) {
        c.border = l.dark ? l.gold : l.onBand;
        c.buttonFill = l.dark ? l.gold : l.onBand;
        c.buttonInk = l.band;
        c.text = rgb(0xF3E2B4);
        c.subtext = rgb(0xD3D8E3);
    } else {
        c.border = l.dark ? l.accent : withOpacity(l.gold, 0.9);
        c.buttonFill = l.dark ? l.accent : rgb(0xFFFCF6);
        c.buttonInk = l.dark ? l.bg : l.accent;
        c.text = rgb(0xFFFCF6);
        c.subtext = rgb(0xDCEBE8);
    }
    return c;
}

DropShadow archShadow(const UiLook& l) {
    if (l.dark) return DropShadow{QColor(0, 0, 0, 0x8C), QPointF(0, 8), 20};
    return DropShadow{withOpacity(mixColours(l.accent, Qt::black, 0.3), 0.4), QPointF(0, 10), 26};
}

// ---- wordmark

NorvexWordmark::NorvexWordmark(const QColor& colour, double height, QWidget* parent)
    : QWidget(parent), colour_(colour), height_(height) {
    setAccessibleRole(this, QAccessible::Heading);
    setAccessibleName(AppLocalizations::of(*this).pick(kit_texts::wordmark));
    setFixedSize(sizeHint());
}

QSize NorvexWordmark::sizeHint() const {
    // The box is 2.6 times as wide as it is high, rounded up: a height of 24 gives 63 by 24.
    return QSize(int(std::ceil(height_ * 2.6)), int(std::ceil(height_)));
}

void NorvexWordmark::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The mark is read and drawn once per size: a frame copies the picture.
    const qreal ratio = devicePixelRatioF();
    // Besides the size, this catches a move to a screen of another pixel ratio. Without the logo
    // file the picture stays null, so each paint looks for the file again and then falls back to
    // text.
    if (picture_.isNull() || picture_.size() != size() * ratio || picture_.devicePixelRatio() != ratio) {
        picture_ = QImage();
        const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/assets/brand/norvex_logo.svg");
        if (QFile::exists(file)) {
            QSvgRenderer svg(file);
            QImage img(size() * ratio, QImage::Format_ARGB32_Premultiplied);
            img.setDevicePixelRatio(ratio);
            img.fill(Qt::transparent);
            {
                // The inner scope ends the painter before the image it draws on is moved into
                // picture_.
                QPainter ip(&img);
                QSizeF s = svg.defaultSize();
                // Fits the mark inside the widget without distortion, and the next line centres
                // it. A drawing of 200 by 50 in a box of 63 by 24 becomes 63 by 15.75, with 4.125
                // free above and below.
                s.scale(size(), Qt::KeepAspectRatio);
                svg.render(&ip, QRectF(QPointF((width() - s.width()) / 2, (height() - s.height()) / 2), s));
                // The fill keeps the alpha of what is already drawn, so the whole mark takes the
                // one colour whatever the file's own colours are. It must come after the render.
                ip.setCompositionMode(QPainter::CompositionMode_SourceIn);
                ip.fillRect(rect(), colour_);
            }
            picture_ = std::move(img);
        }
    }
    if (!picture_.isNull()) {
        p.drawImage(0, 0, picture_);
        return;
    }
    const Theme& t = ThemeScope::of(this);
    const bool arabic = isArabic(this);
    TextStyle s = t.text.titleLarge.withSize(height_ * (arabic ? 0.62 : 0.5)).withWeight(700);
    if (arabic) s.family = QString(fontfamily::vorelRuqaa);
    // Sized to its box: the text scale would push it out.
    drawKitText(p, rect(), accessibleName(), t.fontAtScale(s, 1), colour_, isRtl(this), Qt::AlignCenter);
}

// ---- star badge

StarBadge::StarBadge(const QString& label, const QColor& fill, const QColor& stroke, const QColor& textColour,
                     double size, QWidget* parent)
    : QWidget(parent), label_(label), fill_(fill), stroke_(stroke), text_(textColour) {
    setFixedSize(int(std::ceil(size)), int(std::ceil(size)));
    setAccessibleRole(this, QAccessible::StaticText);
    setAccessibleName(label);
}

double StarBadge::labelSize(const QString& label, double size) {
    // Longer labels get smaller text to stay within the star: at a size of 40, "12" is set at 12.8
    // and "114" at 11.2.
    return (label.size() <= 2 ? 0.32 : 0.28) * size;
}

void StarBadge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    StarPainter{fill_, stroke_}.paint(p, size());
    if (label_.isEmpty()) return;
    const Theme& t = ThemeScope::of(this);
    TextStyle s = t.text.labelLarge.withSize(labelSize(label_, width())).withWeight(600);
    // Sized to the star, never by the text scale.
    drawKitText(p, rect(), label_, t.fontAtScale(s, 1), text_, isRtl(this), Qt::AlignCenter, false, false);
}

// ---- tazhib band

TazhibBand::TazhibBand(double height, QWidget* parent) : QWidget(parent) {
    setFixedHeight(int(std::ceil(height)));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TazhibBand::paintEvent(QPaintEvent*) {
    const UiLook l = lookOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    TazhibPainter{l.gold, l.accent2}.paint(p, size());
}

// ---- revelation mark

RevelationMark::RevelationMark(bool meccan, double size, QWidget* parent) : QWidget(parent), meccan_(meccan) {
    setFixedSize(int(std::ceil(size)), int(std::ceil(size)));
}

void RevelationMark::paintEvent(QPaintEvent*) {
    const UiLook l = lookOf(this);
    // An outline is passed under dark looks only; light ones give the painters none.
    const std::optional<QColor> outline = l.dark ? std::optional(withOpacity(l.gold, 0.6)) : std::nullopt;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (meccan_)
        KaabaPainter{outline}.paint(p, size());
    else
        DomePainter{outline}.paint(p, size());
}

// ---- emblem

QSizeF emblemBox(const UiLook& l, double size) {
    const double k = size / 46;
    switch (l.style) {
        case InterfaceStyle::layli:
            return {40 * k, 50 * k};
        case InterfaceStyle::handasi:
            return {46 * k, 46 * k};
        case InterfaceStyle::makhtuta:
            break;
    }
    return {48 * k, 48 * k};
}

double emblemIconSize(const UiLook& l, double size) {
    const double k = size / 46;
    return (l.style == InterfaceStyle::handasi ? 24 : 22) * k;
}

double emblemRadius(double size) {
    return 13 * size / 46;
}

void paintEmblem(QPainter& p, const QRectF& box, const UiLook& l, const QString& icon) {
    // Recovers the scale from the box. A layli box 80 wide gives 80 / 40 = 2, hence an icon of 44.
    // A box of other proportions would leave the icon and the frame out of step.
    const double k = box.width() / emblemBox(l, 46).width();
    const double iconSize = emblemIconSize(l, 46 * k);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    switch (l.style) {
        case InterfaceStyle::layli:
            paintIn(p, ArchBorder{l.gold, 0.5, 2}, box);
            // Set from the top rather than centred: at scale 1 the icon spans 12 to 34 in a box 50
            // high, 2 above the middle, toward the point of the arch.
            paintIcon(p, QRectF(box.center().x() - iconSize / 2, box.top() + 12 * k, iconSize, iconSize), icon,
                      l.goldText);
            break;
        case InterfaceStyle::handasi: {
            const double r = emblemRadius(46 * k);
            paintRoundedBoxShadow(p, box, r, withOpacity(l.control, l.dark ? 0.35 : 0.28), QPointF(0, 3), 8);
            p.setPen(Qt::NoPen);
            p.setBrush(l.control);
            p.drawRoundedRect(box, r, r);
            paintIcon(p, QRectF(box.center() - QPointF(iconSize / 2, iconSize / 2), QSizeF(iconSize, iconSize)), icon,
                      l.onControl);
            break;
        }
        case InterfaceStyle::makhtuta:
            paintIn(p, StarPainter{l.band, l.gold}, box);
            paintIcon(p, QRectF(box.center() - QPointF(iconSize / 2, iconSize / 2), QSizeF(iconSize, iconSize)), icon,
                      l.onBand);
            break;
    }
    p.restore();
}

LookEmblem::LookEmblem(const QString& icon, double size, QWidget* parent) : QWidget(parent), icon_(icon), size_(size) {
    // Follows the hint instead of a fixed number, because the box has another shape under each
    // look.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize LookEmblem::sizeHint() const {
    const QSizeF s = emblemBox(lookOf(this), size_);
    return QSize(int(std::ceil(s.width())), int(std::ceil(s.height())));
}

void LookEmblem::paintEvent(QPaintEvent*) {
    const UiLook l = lookOf(this);
    const QSizeF s = emblemBox(l, size_);
    QPainter p(this);
    // The shadow, the star or the arch and the icon read from its file change with the look only.
    picture_.draw(p, *this, l, [&](QPainter& ip) {
        // The hint is rounded up, so the emblem is centred in what may be a slightly larger
        // widget: a size of 30 under layli measures about 26.1 by 32.6 in a widget of 27 by 33.
        paintEmblem(ip, QRectF(QPointF((width() - s.width()) / 2, (height() - s.height()) / 2), s), l, icon_);
    });
}

// ---- halo

void HaloRing::paint(QPainter& p, QSizeF size) const {
    // Inset by half the pen, so the ring stays whole inside its box.
    const QRectF box = QRectF(QPointF(0, 0), size).adjusted(0.5, 0.5, -0.5, -0.5);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour, 1));
    p.setBrush(Qt::NoBrush);
    if (!dashed) {
        p.drawEllipse(box);
    } else {
        // 36 arcs of 5.5 degrees every 10 degrees; Qt's angles are in sixteenths.
        for (int i = 0; i < 36; ++i) p.drawArc(box, -i * 10 * 16, int(-5.5 * 16));
    }
    p.restore();
}

LookHalo::LookHalo(const QString& icon, double emblemSize, QWidget* parent, double size)
    : QWidget(parent), icon_(icon), emblemSize_(emblemSize), size_(size) {
    setFixedSize(int(std::ceil(size)), int(std::ceil(size)));
}

void LookHalo::paintEvent(QPaintEvent*) {
    const UiLook l = lookOf(this);
    const QColor c = l.style == InterfaceStyle::handasi ? l.accent : l.gold;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(0, 0, size_, size_);
    HaloRing{withOpacity(c, l.dark ? 0.4 : 0.3), l.style == InterfaceStyle::makhtuta}.paint(p, box.size());
    QRadialGradient g(box.center(), size_ / 2);
    g.setColorAt(0, withOpacity(c, l.dark ? 0.2 : 0.13));
    // The glow is gone at 0.7 of the radius, which leaves a clear band before the ring: with a
    // size of 120 it ends 42 from the centre, and the ring lies near 60.
    g.setColorAt(0.7, withOpacity(c, 0));
    g.setColorAt(1, withOpacity(c, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(box);
    const QSizeF e = emblemBox(l, emblemSize_);
    // Painted last, so the emblem stands over the glow.
    paintEmblem(p, QRectF(box.center() - QPointF(e.width() / 2, e.height() / 2), e), l, icon_);
}

// ---- hero arch

HeroArch::HeroArch(QWidget* parent, double shoulder, double borderWidth)
    : QWidget(parent), shoulder_(shoulder), borderWidth_(borderWidth) {
    // In Qt this also shuts out mouse events for children, so a button shown over the arch has to
    // be a sibling and not a child.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void HeroArch::paintEvent(QPaintEvent*) {
    const UiLook l = lookOf(this);
    QPainter p(this);
    // The blurred shadow and the lattice are the dearest paint of the home page and change
    // only with the size and the look.
    picture_.draw(p, *this, l, [&](QPainter& ip) { paintArch(ip, l); });
}

void HeroArch::paintArch(QPainter& p, const UiLook& l) const {
    const ArchColours c = archColours(l);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn before the clip is set, as the clip would remove the part that falls outside the arch.
    // Shadow, clip and border are given the same shoulder, so that their outlines agree.
    ArchShadow{archShadow(l), shoulder_}.paint(p, size());
    p.save();
    p.setClipPath(ArchClipper{shoulder_}.clip(size()));
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, c.gradientTop);
    g.setColorAt(1, c.gradientBottom);
    p.fillRect(rect(), g);
    if (l.style == InterfaceStyle::layli)
        SkyPainter{rgb(0xE6C47A)}.paint(p, size());
    else
        GirihPainter{withOpacity(Qt::white, 0.1), 46, 1}.paint(p, size());
    p.restore();
    // Drawn once the clip is lifted, so the clip cannot trim the stroke.
    ArchBorder{c.border, shoulder_, borderWidth_}.paint(p, size());
}

// ---- surah name

SurahNameText::SurahNameText(int surah, const QString& label, double size, const QColor& colour, QWidget* parent)
    : QWidget(parent), surah_(surah), size_(size), colour_(colour) {
    setAccessibleRole(this, QAccessible::StaticText);
    setAccessibleName(label);
}

QString SurahNameText::glyph(int surah) {
    // Each name is one glyph in the private use area of its font, counted from surah 1 at 0xF100,
    // so 114 is at 0xF171. In another font the character means nothing, which is why the
    // accessible name comes from the label. The number is not checked here and must start from 1.
    return QString(QChar(char16_t(0xF100 + surah - 1)));
}

QSize SurahNameText::sizeHint() const {
    QFont f{QString(fontfamily::qcf4Qbsml)};
    f.setPixelSize(int(size_));
    // Never smaller than a square of the given size, even if the glyph measures less. The font and
    // the pixel size must stay the same as in paintEvent, or the hint no longer fits what is
    // drawn.
    return QFontMetrics(f).size(Qt::TextSingleLine, glyph(surah_)).expandedTo(QSize(int(size_), int(size_)));
}

void SurahNameText::paintEvent(QPaintEvent*) {
    QFont f{QString(fontfamily::qcf4Qbsml)};
    f.setPixelSize(int(size_));
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The direction is fixed to right to left, whatever the interface uses.
    drawKitText(p, rect(), glyph(surah_), f, colour_, true, Qt::AlignCenter, false, false);
}

}  // namespace norvex
