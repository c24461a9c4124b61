/*
 * Builds and paints the home page's cards: the continue card, today's progress ring, the
 * thirty-bar journey ladder, the tile grids, the large action rows and the what's-new rows.
 * Constructors lay out child widgets and give the card its accessible name, while `silence` quiets
 * decorative children and lets mouse events through to the card below. Paint code reads the look
 * again through `lookOf` or `ThemeScope`, and works out its geometry from the current size and
 * reading direction. Costly results (wrapped text, shadows, measured legends) are kept and rebuilt
 * when their keys change. Size hints and paint code repeat the same hard-coded paddings, so the
 * two have to be changed together.
 */
#include "features/home/presentation/home_sections.h"

#include "core/ui/contrast.h"
#include "core/ui/fonts/font_families.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_icon.h"
#include "core/ui/kit/look_cards.h"
#include "core/ui/kit/look_ornaments.h"
#include "core/ui/kit/look_picture.h"
#include "core/ui/kit/meta_text.h"
#include "core/ui/number_formats.h"
#include "core/ui/painters/arch_painters.h"
#include "core/ui/painters/paint_in_box.h"
#include "core/ui/painters/ring_painter.h"
#include "core/ui/painters/soft_shadow.h"
#include "core/ui/painters/star_painter.h"
#include "core/ui/theme.h"
#include "features/home/presentation/home_texts.h"
#include "l10n/app_localizations.h"
#include "l10n/shared_formats.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace norvex::home {

namespace {

// The lines `text` takes at `width` in `font`, the last allowed one elided when cut.
QStringList wrapLines(const QString& text, const QFont& font, double width, int maxLines) {
    QStringList lines;
    // Empty text or a width of zero or less gives an empty list, so a caller that needs some
    // height has to count at least one line itself.
    if (text.isEmpty() || width <= 0) return lines;
    QTextLayout layout(text, font);
    QTextOption option;
    // Words are never broken (an Arabic word cut in two reads as two words); a word wider than
    // the line ends in an ellipsis instead.
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    while (true) {
        // The layout hands out lines until the text runs out, which shows as an invalid line. The
        // width has to be set right after a line is created, because it decides how much text the
        // line takes and so where the next one starts.
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        // The last allowed line takes the whole rest of the text rather than the part the layout
        // would give it, so the ellipsis appears exactly when something is left out. With maxLines
        // 2 this happens once one line is stored; with maxLines 0 there is no limit and the branch
        // is skipped.
        if (maxLines > 0 && lines.size() == maxLines - 1) {
            const QString rest = text.mid(line.textStart()).trimmed();
            lines << QFontMetricsF(font).elidedText(rest, Qt::ElideRight, width);
            break;
        }
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    const QFontMetricsF metrics(font);
    // Word wrapping leaves a single overlong word sticking out past the width, so such lines are
    // shortened here, after the layout is done.
    for (QString& l : lines)
        if (metrics.horizontalAdvance(l) > width) l = metrics.elidedText(l, Qt::ElideRight, width);
    return lines;
}

// Draws lines from the top of `box`, each `lineHeight` high.
void drawLines(QPainter& p, const QRectF& box, const QStringList& lines, const QFont& font, const QColor& colour,
               double lineHeight, bool rtl, Qt::Alignment alignment) {
    // Only the horizontal part of the alignment is kept; the text is centred vertically in its own
    // slot. Nothing stops at the bottom of the box, so the caller has to pass no more lines than
    // fit.
    for (int i = 0; i < lines.size(); ++i)
        drawKitText(p, QRectF(box.left(), box.top() + i * lineHeight, box.width(), lineHeight), lines[i], font, colour,
                    rtl, (alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter, false, false);
}

// Callers that only want a font from this pass black, since the colour plays no part in a QFont.
TextStyle baseStyle(const Theme& t, double size, int weight, const QColor& colour) {
    return t.text.bodyMedium.withSize(size).withWeight(weight).withColour(colour);
}

// Whether a look draws outlines around surfaces (dark and elderly looks).
bool outlined(const UiLook& l) {
    // The elderly look counts as outlined even when it is light.
    return l.dark || l.elderly;
}

// Hides a decorative child from assistive technology (its card speaks for it).
void silence(QWidget* w) {
    // Has to run after the child's constructor: LinesText, for one, sets its own role and name
    // there, and a later call is what clears them. Letting mouse events through matters as much as
    // the silence, since the child would otherwise swallow presses meant for the card.
    setAccessibleRole(w, QAccessible::NoRole);
    w->setAccessibleName(QString());
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// A widget that paints with a function of itself.
class PaintBox : public QWidget {
public:
    // The function also receives the widget, so it can look up the theme and reading direction at
    // the moment of painting instead of fixing them at construction. It is called without a check,
    // so it must not be empty.
    PaintBox(QSize size, std::function<void(QPainter&, const QWidget*)> paint, QWidget* parent = nullptr)
        : QWidget(parent), paint_(std::move(paint)) {
        setFixedSize(size);
        silence(this);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        paint_(p, this);
    }

private:
    std::function<void(QPainter&, const QWidget*)> paint_;
};

// The surah name as its glyph in the surah-name face.
class SurahGlyph : public QWidget {
public:
    // The height is fixed from the nominal size, for example 38 at a line height of 1.5 gives 57
    // pixels, and it stays so when the glyph is drawn smaller. The minimum width is just one font
    // size, which lets a layout squeeze the widget below the width of its name.
    SurahGlyph(int surah, double size, double lineHeight, QColor colour, Qt::Alignment alignment, QWidget* parent)
        : QWidget(parent), surah_(surah), size_(size), colour_(colour), alignment_(alignment) {
        silence(this);
        setFixedHeight(int(std::ceil(size * lineHeight)));
        setMinimumWidth(int(size));
    }
    QSize sizeHint() const override {
        // Two spare pixels keep the rounded width from falling short of the measured advance,
        // which would make `paintEvent` shrink a name that has room.
        return {int(std::ceil(QFontMetricsF(font()).horizontalAdvance(SurahNameText::glyph(surah_)))) + 2, height()};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // A long name on a narrow card is drawn smaller rather than cut.
        QFont f = font();
        const double advance = QFontMetricsF(f).horizontalAdvance(SurahNameText::glyph(surah_));
        // Scales by the ratio of room to advance and rounds down, so the result errs on the narrow
        // side: size 40 with an advance of 160 in a width of 100 gives 25 pixels. Below 8 pixels
        // it stops shrinking.
        if (advance > width() && advance > 0) f.setPixelSize(std::max(8, int(std::floor(size_ * width() / advance))));
        drawKitText(p, rect(), SurahNameText::glyph(surah_), f, colour_, isRtl(this),
                    (alignment_ & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter, false, false);
    }

private:
    // Hides QWidget::font() within this class, so the size hint and the painting measure the same
    // face at the same pixel size.
    QFont font() const {
        QFont f{QString(fontfamily::qcf4Qbsml)};
        f.setPixelSize(int(std::round(size_)));
        return f;
    }
    int surah_;
    double size_;
    QColor colour_;
    Qt::Alignment alignment_;
};

// A tile's card with its content laid out inside the card's shadow margins.
LookCard* tileCard(const FeatureTile& tile, const QString& hint, double ornament, QLayout* content) {
    auto* card = new LookCard({.label = tile.label, .hint = hint, .ornamentSize = ornament, .innerFrame = true});
    // The layout arrives without a parent. Setting it on the body also makes the body the parent
    // of the widgets already added to it, which is why the tile builders can create them with no
    // parent.
    auto* body = new QWidget;
    body->setLayout(content);
    card->setContent(body);
    // The callback is copied into the connection because the tile is only borrowed for this call,
    // while the card lives on. An empty callback makes the tap do nothing.
    QObject::connect(card, &QAbstractButton::clicked, card, [onTap = tile.onTap] {
        if (onTap) onTap();
    });
    return card;
}

// Returns the same pointer, so the option can be set inside an addWidget call.
LinesText* fitted(LinesText* text) {
    text->setShrinkToFit(true);
    return text;
}

// Inside a LookCard: its shadow margins plus the inner padding.
QMargins cardPadding(int inner) {
    // The order is left, top, right, bottom, and the bottom is largest to clear the shadow that
    // falls below the card. An inner padding of 22 gives 28, 26, 28 and 34.
    return {6 + inner, 4 + inner, 6 + inner, 12 + inner};
}

std::function<TextStyle(const Theme&)> tileTitle(const QWidget* context, double arabicSize, double otherSize,
                                                 int weight = 700) {
    // The style is resolved once through the context widget, and the returned function gives it
    // back whatever theme it is passed. A context is needed because the new label has no parent
    // yet through which to find a look.
    const TextStyle style = lookTextStyle(context, arabicSize, otherSize, weight);
    return [style](const Theme&) { return style; };
}

std::function<TextStyle(const Theme&)> mutedText(double size, std::optional<double> height = std::nullopt) {
    // Unlike `tileTitle`, this reads the muted colour from the theme it is handed, so the text
    // follows that theme. With no height given, the line height comes from the font itself.
    return [size, height](const Theme& t) {
        TextStyle s = baseStyle(t, size, 400, UiLook::of(t).muted);
        s.height = height;
        return s;
    };
}

}  // namespace

// ---- text

LinesText::LinesText(const QString& text, std::function<TextStyle(const Theme&)> style, int maxLines,
                     Qt::Alignment alignment, QWidget* parent, QAccessible::Role role)
    : QWidget(parent), text_(text), style_(std::move(style)), maxLines_(maxLines), alignment_(alignment) {
    // The accessible name is the full text, so a screen reader gets the words that the drawn lines
    // may have cut. Callers whose card already speaks the text call `silence` afterwards.
    setAccessibleRole(this, role);
    setAccessibleName(text);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Without this flag a layout would not ask `heightForWidth`, and wrapped lines would be given
    // the height of the size hint instead.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Finds how far to shrink the font, between 0.5 and 1, so that the widest single word fits one
// line. Only words matter, because longer text can wrap but a word is not broken. The base font
// must be sized in points, since a font sized in pixels reports no usable point size to scale.
double LinesText::fitFactor(const QFont& base, double width) const {
    if (!shrink_ || width <= 0) return 1.0;
    const QFontMetricsF metrics(base);
    QString widestWord;
    double widest = 0;
    for (const QString& word : text_.split(u' ', Qt::SkipEmptyParts)) {
        const double advance = metrics.horizontalAdvance(word);
        if (advance > widest) {
            widest = advance;
            widestWord = word;
        }
    }
    // Also the way out for empty text, where the widest advance stays 0.
    if (widest <= width) return 1.0;
    // Advances do not scale exactly with the size (hinting, rounding to whole pixels), so the
    // scaled word is measured again and the size stepped down until it really fits.
    double factor = std::max(0.5, width / widest);
    // With a widest word of 200 in a width of 150 the first try is 0.75; if the word still
    // measures too wide the next is 0.7275, and so on for at most eight steps. A word too wide
    // even at 0.5 is left for `wrapLines` to end in an ellipsis.
    for (int step = 0; step < 8 && factor > 0.5; ++step) {
        QFont scaled = base;
        scaled.setPointSizeF(base.pointSizeF() * factor);
        if (QFontMetricsF(scaled).horizontalAdvance(widestWord) <= width) break;
        factor = std::max(0.5, factor * 0.97);
    }
    return factor;
}

// Layout and painting ask for the same few widths again and again, so the wrapped result is kept
// for several widths at once. The returned reference points into that store, and a later call with
// another width may overwrite it, so use it before asking for a new shape.
const LinesText::Shape& LinesText::shapeAt(double width) const {
    const Theme& t = ThemeScope::of(this);
    const TextStyle style = style_(t);
    const QFont& base = font_.of(t, style);
    // A kept shape counts only if width, style height and base font all match. The colour is left
    // out on purpose, because it does not move the lines and `paintEvent` reads it afresh.
    for (const Shape& s : shapes_)
        if (s.width == width && s.height == style.height && s.base == base) return s;
    Shape& s = shapes_[nextShape_];
    // The slots are reused in turn, so the one filled longest ago is replaced, even if it was
    // asked for recently.
    nextShape_ = (nextShape_ + 1) % shapes_.size();
    const double factor = fitFactor(base, width);
    s.base = base;
    s.height = style.height;
    s.width = width;
    s.font = base;
    if (factor < 1) s.font.setPointSizeF(base.pointSizeF() * factor);
    // A style height is a multiple of the text size, so it is scaled by both the text scale and
    // the shrink factor: 14 at height 1.5 gives 21 pixels, and 15.75 when the font shrinks to
    // 0.75. Otherwise the height is taken from the already shrunken font.
    s.lineHeight = style.height ? *style.height * style.size * t.textScale * factor : naturalLineHeight(text_, s.font);
    s.lines = wrapLines(text_, s.font, width, maxLines_);
    return s;
}

QStringList LinesText::linesAt(double width) const {
    return shapeAt(width).lines;
}

int LinesText::heightForWidth(int width) const {
    // Empty text still takes the height of one line, so a row does not collapse when its text is
    // missing.
    return int(std::ceil(std::max<qsizetype>(1, linesAt(width).size()) * lineHeight(width)));
}

QSize LinesText::sizeHint() const {
    // The wish is one unbroken line, up to 600 pixels; longer text asks for 600 and for the height
    // it wraps to at that width. The two spare pixels guard against rounding that would wrap the
    // last word.
    const double w = std::ceil(QFontMetricsF(font()).horizontalAdvance(text_)) + 2;
    return {int(std::min(w, 600.0)), heightForWidth(int(std::min(w, 600.0)))};
}

bool LinesText::event(QEvent* e) {
    // Made before it hangs in the page, it measured itself in another theme: measure again.
    if (e->type() == QEvent::ParentChange || e->type() == QEvent::Polish || e->type() == QEvent::Show) updateGeometry();
    return QWidget::event(e);
}

QSize LinesText::minimumSizeHint() const {
    // A small width lets layouts squeeze the text and make it wrap or shrink, rather than having a
    // long title set the width of the page.
    return {20, int(std::ceil(lineHeight()))};
}

void LinesText::paintEvent(QPaintEvent*) {
    const Theme& t = ThemeScope::of(this);
    const TextStyle style = style_(t);
    // Nothing below asks for another shape, so the reference holds until the lines are drawn. A
    // style without a colour falls back to the theme's colour for text on a surface.
    const Shape& shape = shapeAt(width());
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    drawLines(p, rect(), shape.lines, shape.font, style.colour.value_or(t.scheme.onSurface), shape.lineHeight,
              isRtl(this), alignment_);
}

// ---- depth

Depth::Depth(double radius, QWidget* child, QWidget* parent) : QWidget(parent), child_(child), radius_(radius) {
    auto* layout = new QVBoxLayout(this);
    // The child is inset by the shadow margins, and this widget paints the shadow into that border
    // around it.
    layout->setContentsMargins(shadowMargins());
    layout->addWidget(child);
    // A card that takes no room (a feature still to come) leaves no empty shadow behind.
    if (child->maximumHeight() == 0) hide();
}

namespace {
// The straight edge of the nine-patch on each side, stretched to the frame's length.
constexpr double kPatchEdge = 4;
}  // namespace

QMargins Depth::shadowMargins() {
    // The bottom has the most room and the top the least because the shadows in `ninePatch` are
    // moved downward. `paintFrame` and `paintEvent` derive their corner sizes from these same
    // margins.
    return {12, 6, 12, 18};
}

// Renders the shadow once for a small box; `paintFrame` then stretches it to the real size. The
// key holds what changes the picture: dark or light, the radius and the pixel ratio. The widget's
// size is not in it, so resizing does not render the blur again.
const QPixmap& Depth::ninePatch() {
    const UiLook l = lookOf(this);
    const double dpr = devicePixelRatioF();
    const QString key = QStringLiteral("%1/%2/%3").arg(l.dark).arg(radius_).arg(dpr);
    if (key == patchKey_ && !patch_.isNull()) return patch_;
    // A box of twice the radius and a few pixels of straight edge to stretch, with room for the
    // widest shadow all round.
    const QMargins m = shadowMargins();
    // A radius of 20 gives a box side of 50, and with the margins a patch of 74 by 74 logical
    // pixels.
    const double side = 2 * radius_ + 2 + 2 * kPatchEdge;
    const QSizeF size(m.left() + side + m.right(), m.top() + side + m.bottom());
    QPixmap pix((size * dpr).toSize());
    // Set before painting, so that the drawing below can use logical coordinates at any pixel
    // ratio.
    pix.setDevicePixelRatio(dpr);
    pix.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is copied into the member; a pixmap
        // still being painted should not be shared.
        QPainter p(&pix);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box(m.left(), m.top(), side, side);
        // Both looks stack a tight shadow near the edge and a wide one further down. The dark look
        // uses black at higher opacity, since a faint brownish tint would hardly show on a dark
        // page.
        if (l.dark) {
            paintRoundedBoxShadow(p, box, radius_, QColor(0, 0, 0, 0x4D), QPointF(0, 1), 2);
            paintRoundedBoxShadow(p, box, radius_, QColor(0, 0, 0, 0x59), QPointF(0, 5), 12);
        } else {
            const QColor ink = rgb(0x282012);
            paintRoundedBoxShadow(p, box, radius_, withOpacity(ink, 0.09), QPointF(0, 1), 3);
            paintRoundedBoxShadow(p, box, radius_, withOpacity(ink, 0.13), QPointF(0, 6), 14);
        }
    }
    patch_ = pix;
    patchKey_ = key;
    ++shadowRenders_;
    return patch_;
}

void Depth::paintFrame(QPainter& p, const QPixmap& pix) const {
    const QMargins m = shadowMargins();
    // A corner covers the margin, the radius and one pixel, plus half of the straight edge. For a
    // radius of 20 that is 35 wide on both sides, 29 high at the top and 41 at the bottom, which
    // leaves a strip of 4 in the middle of the 74-pixel patch to be stretched.
    const double cornerW = m.left() + radius_ + 1 + kPatchEdge / 2, cornerH = m.top() + radius_ + 1 + kPatchEdge / 2;
    const double cornerW2 = m.right() + radius_ + 1 + kPatchEdge / 2,
                 cornerH2 = m.bottom() + radius_ + 1 + kPatchEdge / 2;
    const QSizeF src = pix.deviceIndependentSize();
    const double dpr = pix.devicePixelRatio();
    const QRectF dst = rect();
    const double xs[4] = {0, cornerW, src.width() - cornerW2, src.width()};
    const double ys[4] = {0, cornerH, src.height() - cornerH2, src.height()};
    const double xd[4] = {dst.left(), dst.left() + cornerW, dst.right() + 1 - cornerW2, dst.right() + 1};
    const double yd[4] = {dst.top(), dst.top() + cornerH, dst.bottom() + 1 - cornerH2, dst.bottom() + 1};
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            if (r == 1 && c == 1) continue;  // under the child's own surface
            // The source rectangle counts the pixmap's real pixels, hence the factor, while the
            // target is in logical pixels.
            const QRectF s(xs[c] * dpr, ys[r] * dpr, (xs[c + 1] - xs[c]) * dpr, (ys[r + 1] - ys[r]) * dpr);
            const QRectF d(xd[c], yd[r], xd[c + 1] - xd[c], yd[r + 1] - yd[r]);
            // An empty source would draw the whole picture.
            if (d.width() > 0 && d.height() > 0 && s.width() > 0 && s.height() > 0) p.drawPixmap(d, pix, s);
        }
}

void Depth::paintEvent(QPaintEvent*) {
    // Has to come first: it may render a new patch and change `patchKey_`, which the test on the
    // kept frame compares against.
    const QPixmap& pix = ninePatch();
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = size() * ratio;
    // Stretching the patch's edges along the frame samples every pixel of them smoothly, the
    // most of a home frame's work: the stretched frame is kept until the size or the patch
    // changes. Drawn over transparency, each of its pixels holds what the stretch blends, so
    // copying it gives the pixels drawing it gives.
    if (frameKey_ != patchKey_ || frame_.size() != pixels || frame_.devicePixelRatio() != ratio) {
        // A premultiplied format holds the translucent shadow as the painter blends it, so no
        // conversion is needed when it is copied to the screen.
        QImage frame(pixels, QImage::Format_ARGB32_Premultiplied);
        frame.setDevicePixelRatio(ratio);
        frame.fill(Qt::transparent);
        {
            QPainter fp(&frame);
            paintFrame(fp, pix);
        }
        frame_ = std::move(frame);
        frameKey_ = patchKey_;
    }
    // The middle, under the child, was left transparent: only the four bands around it are
    // copied, in device pixels.
    const QMargins m = shadowMargins();
    const QRect all(QPoint(0, 0), pixels);
    // The start is rounded up and the end down, so a pixel partly covered by a corner belongs to
    // the bands and not to the skipped middle. The second point is inclusive, hence the -1. At
    // ratio 1, radius 20 and a size of 200 by 100, the middle runs from 35 to 164 across and from
    // 29 to 58 down.
    const QRect middle =
        QRect(QPoint(int(std::ceil((m.left() + radius_ + 1 + kPatchEdge / 2) * ratio)),
                     int(std::ceil((m.top() + radius_ + 1 + kPatchEdge / 2) * ratio))),
              QPoint(int(std::floor(pixels.width() - (m.right() + radius_ + 1 + kPatchEdge / 2) * ratio)) - 1,
                     int(std::floor(pixels.height() - (m.bottom() + radius_ + 1 + kPatchEdge / 2) * ratio)) - 1))
            .intersected(all);
    QPainter p(this);
    // The part is given in device pixels, as the image's source needs, and divided by the ratio
    // for the target. Empty bands are skipped.
    const auto copy = [&](const QRect& part) {
        if (!part.isEmpty())
            p.drawImage(QRectF(QPointF(part.topLeft()) / ratio, QSizeF(part.size()) / ratio), frame_, part);
    };
    // A frame too small to hold the corners has no middle to leave out, so the whole picture is
    // copied.
    if (middle.isEmpty()) {
        copy(all);
        return;
    }
    // Top and bottom run the full width, and the side bands fill just the rows between them. The
    // bands must not overlap, or the translucent shadow would be blended twice and show darker
    // there.
    copy(QRect(0, 0, all.width(), middle.top()));
    copy(QRect(0, middle.bottom() + 1, all.width(), all.height() - middle.bottom() - 1));
    copy(QRect(0, middle.top(), middle.left(), middle.height()));
    copy(QRect(middle.right() + 1, middle.top(), all.width() - middle.right() - 1, middle.height()));
}

// ---- buttons

PaintedButton::PaintedButton(QWidget* parent) : QAbstractButton(parent) {
    // Not a button's fixed height: a card with a layout takes the height its width needs, so
    // its texts wrap where the column is narrow.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // Makes Qt repaint when the pointer enters or leaves, which the paint code relies on when it
    // tests `underMouse()`.
    setAttribute(Qt::WA_Hover);
}

// An activation key clicks at once and the event ends here. Passing it on as well would let the
// base class press the button for the space bar and click a second time on release.
void PaintedButton::keyPressEvent(QKeyEvent* e) {
    if (isActivationKey(e)) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

ContinueButton::ContinueButton(const QString& text, bool onHero, SectionScale scale, QWidget* parent)
    : PaintedButton(parent), onHero_(onHero), scale_(scale) {
    setObjectName(QStringLiteral("home-continue-button"));
    setText(text);
    setAccessibleName(text);
}

// Hides QWidget::font() so that the size hint and the painting measure the same text font.
QFont ContinueButton::font() const {
    const Theme& t = ThemeScope::of(this);
    return t.font(baseStyle(t, 15 * scale_.s, 600, Qt::black));
}

QSize ContinueButton::sizeHint() const {
    const double s = scale_.s;
    const double h = (lookOf(this).elderly ? 56 : 48) * s;
    // Along the reading direction: padding, book icon, gap, words, gap, arrow badge, padding, and
    // 8 spare pixels. At scale 1 this is 109 plus the words, so words of 100 ask for 209. The
    // figures repeat those in `paintEvent`.
    const double w =
        18 * s + 20 * s + 10 * s + QFontMetricsF(font()).horizontalAdvance(text()) + 14 * s + 30 * s + 9 * s + 8;
    // The extra 6 are the pixel above the pill and the 5 below it where the shadow falls, so the
    // pill itself keeps the full 48 or 56.
    return {int(std::ceil(w)), int(std::ceil(h + 6))};
}

QSize ContinueButton::minimumSizeHint() const {
    const double s = scale_.s;
    // The 40 covers the words and their gaps together, letting the button get narrower than its
    // text; `paintEvent` then shrinks the words.
    return {int(std::ceil(18 * s + 20 * s + 40 + 30 * s + 9 * s)), sizeHint().height()};
}

// The pill is not part of the kept key, so it has to follow from the widget's size alone, as it
// does in `paintEvent`. A call with a different pill at the same size would get the old shadow
// back.
void ContinueButton::paintShadow(QPainter& p, const QRectF& pill, const QColor& colour) {
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = size() * ratio;
    if (shadowColour_ != colour || shadowRings_[0].size() != pixels || shadowRings_[0].devicePixelRatio() != ratio) {
        // The rings of a soft shadow of blur 8 moved down by 3, as paintRoundedBoxShadow draws
        // them, widest first.
        const int steps = int(shadowRings_.size());
        const double blur = 8, r = pill.height() / 2;
        const QRectF box = pill.translated(0, 3);
        for (int i = steps; i >= 1; --i) {
            QImage ring(pixels, QImage::Format_ARGB32_Premultiplied);
            ring.setDevicePixelRatio(ratio);
            ring.fill(Qt::transparent);
            QPainter rp(&ring);
            rp.setRenderHint(QPainter::Antialiasing);
            rp.setPen(Qt::NoPen);
            // Each ring carries a small share of the opacity. Where rings overlap, near the pill,
            // the shares add up, and outward fewer rings cover a pixel, which makes the soft edge.
            rp.setBrush(withOpacity(colour, colour.alphaF() / (2 * steps)));
            // The widest ring reaches 4 pixels beyond the box, half of the blur, and the later
            // ones step evenly inward.
            const double grow = blur * i / steps / 2;
            rp.drawRoundedRect(box.adjusted(-grow, -grow, grow, grow), r + grow, r + grow);
            // The painter has to let go of the image before it is moved into the store.
            rp.end();
            shadowRings_[std::size_t(steps - i)] = std::move(ring);
        }
        shadowColour_ = colour;
    }
    // The rings are kept apart and blended over the background in turn, in the order they were
    // made, as drawing them directly would do.
    for (const QImage& ring : shadowRings_) p.drawImage(0, 0, ring);
}

void ContinueButton::paintEvent(QPaintEvent*) {
    const UiLook l = lookOf(this);
    const ArchColours arch = archColours(l);
    // On the arch the button takes the arch's own colours; in the framed card, which lies on
    // paper, it takes the look's usual control colours.
    const QColor fill = onHero_ ? arch.buttonFill : l.control;
    const QColor ink = onHero_ ? arch.buttonInk : l.onControl;
    const double s = scale_.s;
    const bool rtl = isRtl(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF pill = QRectF(rect()).adjusted(1, 1, -1, -5);
    const double r = pill.height() / 2;
    paintShadow(p, pill, QColor(0, 0, 0, l.dark ? 0x66 : 0x2E));
    QPainterPath shape;
    shape.addRoundedRect(pill, r, r);
    p.fillPath(shape, fill);
    // Pressed wins over hovered or focused, so at most one tint is laid over the fill.
    if (isDown())
        p.fillPath(shape, withOpacity(ink, 0.12));
    else if (underMouse() || hasFocus())
        p.fillPath(shape, withOpacity(ink, 0.06));
    if (hasFocus()) {
        p.setPen(QPen(withOpacity(ink, 0.6), 2));
        p.drawPath(shape);
    }
    // Start side: the book; end side: the badge with the arrow pointing along the reading.
    const double icon = 20 * s, badge = 30 * s;
    const double startPad = 18 * s, endPad = 9 * s;
    const double cy = pill.center().y();
    // Mirrored by hand, since layouts do not reach painted parts: the book is measured from the
    // right edge in right-to-left and the badge from the left.
    const QRectF iconBox(rtl ? pill.right() - startPad - icon : pill.left() + startPad, cy - icon / 2, icon, icon);
    paintIcon(p, iconBox, QStringLiteral("menu_book"), ink);
    const QRectF badgeBox(rtl ? pill.left() + endPad : pill.right() - endPad - badge, cy - badge / 2, badge, badge);
    p.setPen(Qt::NoPen);
    p.setBrush(withOpacity(ink, 0.14));
    p.drawEllipse(badgeBox);
    const double arrow = badge * 0.6;
    paintIcon(p, QRectF(badgeBox.center().x() - arrow / 2, badgeBox.center().y() - arrow / 2, arrow, arrow),
              rtl ? QStringLiteral("arrow_back") : QStringLiteral("arrow_forward"), ink);
    const double textStart = startPad + icon + 10 * s;
    const double textEnd = endPad + badge + 14 * s;
    // The words get what lies between icon and badge. Both directions have the same width and
    // differ in which side's padding comes first.
    const QRectF textBox =
        rtl ? QRectF(pill.left() + textEnd, pill.top(), pill.width() - textStart - textEnd, pill.height())
            : QRectF(pill.left() + textStart, pill.top(), pill.width() - textStart - textEnd, pill.height());
    // A narrow arch leaves the words less room than they take: they shrink a little (to three
    // quarters at most) before any is cut.
    QFont f = font();
    const double advance = QFontMetricsF(f).horizontalAdvance(text());
    // The 0.98 leaves some slack because a font's advance does not scale exactly with its size.
    // Words of 100 in a box of 90 get a factor of 0.882; in a box of 60 the result would be 0.588
    // and is held at 0.75.
    if (advance > textBox.width() && advance > 0 && f.pointSizeF() > 0)
        f.setPointSizeF(f.pointSizeF() * std::max(0.75, textBox.width() / advance * 0.98));
    drawKitText(p, textBox, text(), f, ink, rtl, Qt::AlignVCenter | Qt::AlignHCenter);
}

// ---- continue card

ContinueCard::ContinueCard(ContinueCardInputs inputs, SectionScale scale, QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)), scale_(scale) {
    setObjectName(QStringLiteral("home-continue"));
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    const UiLook l = lookOf(this);
    const double s = scale_.s;
    // This choice decides the whole build: the framed look draws its own paper frame in
    // `paintEvent`, the other looks put a HeroArch behind the content.
    framed_ = l.style == InterfaceStyle::makhtuta;
    stacked_ = continueStacks(inputs_.fill.has_value(), scale_.text);
    setAccessibleRole(this, QAccessible::Grouping);
    setAccessibleName(inputs_.meta ? label() + QStringLiteral(". ") + *inputs_.meta : label());

    button_ = new ContinueButton(l10n.pick(inputs_.start ? home_texts::startReading : home_texts::continueButton),
                                 !framed_, scale_, this);
    // Reads the callback from the stored inputs, because the constructor's parameter has already
    // been moved from.
    connect(button_, &QAbstractButton::clicked, this, [this] {
        if (inputs_.onTap) inputs_.onTap();
    });

    if (!framed_) {
        arch_ = new HeroArch(this);
        silence(arch_);
        // The button was created before the arch, and later siblings lie on top, so without this
        // the arch would cover the button.
        arch_->lower();
        // The look's minimum and the height to fill compete and the larger wins; a missing fill
        // counts as 0.
        setMinimumHeight(int(std::ceil(std::max((l.elderly ? 192 : 170) * s, inputs_.fill.value_or(0)))));
        auto* content = stacked_ ? static_cast<QBoxLayout*>(new QVBoxLayout(this)) : new QHBoxLayout(this);
        // Below the arch's point, inside its double outline.
        content->setContentsMargins(int(30 * s), int(46 * s), int(30 * s), int(26 * s));
        content->setSpacing(int(14 * s));
        if (stacked_) {
            // At the top without a height to fill, in the middle of it with one.
            if (inputs_.fill) content->addStretch(1);
            content->addWidget(titleBlock(true));
            content->addWidget(button_);
            content->addStretch(1);
        } else {
            content->addWidget(titleBlock(true), 1, Qt::AlignTop);
            content->addWidget(button_, 0, Qt::AlignTop);
        }
        // The arch variant is complete here; the rest of the constructor builds the framed one.
        return;
    }

    // The framed variant: an outer frame in paper, a panel outlined in the line colour.
    auto* outer = new QVBoxLayout(this);
    // Matches `paintEvent`: the frame is inset by 6, 4, 6 and 12, and the gold line lies 10
    // further in, giving 16, 14, 16 and 22. Changing one without the other would push the content
    // across the line.
    outer->setContentsMargins(16, 14, 16, 22);
    outer->setSpacing(0);
    auto* panel = new QWidget(this);
    // The 36 are the outer top and bottom margins, 14 and 22. A fill of 300 gives the panel at
    // least 254, so panel and margins come to 290. A very small fill is held at 0.
    if (inputs_.fill) panel->setMinimumHeight(int(std::max(0.0, *inputs_.fill - 10 - 36)));
    outer->addWidget(panel, 1);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(int(22 * s), int(14 * s), int(22 * s), int(18 * s));
    column->setSpacing(int(12 * s));
    auto* band = new TazhibBand(14, panel);
    silence(band);
    band->setFixedHeight(14);
    column->addWidget(band);
    // The pair of stretches around the title row centres it in a filled height, with the ornament
    // band staying on top and the button at the bottom.
    if (inputs_.fill) column->addStretch(1);
    auto* row = new QHBoxLayout;
    row->setSpacing(int(16 * s));
    row->addWidget(titleBlock(false), 1, Qt::AlignVCenter);
    if (inputs_.surahRow) {
        auto* badge = new StarBadge(l10n.numbers()(inputs_.surahRow->id), l.paper, l.gold, l.ink, 84, panel);
        silence(badge);
        badge->setFixedSize(84, 84);
        row->addWidget(badge, 0, Qt::AlignVCenter);
    }
    column->addLayout(row);
    if (inputs_.fill) column->addStretch(1);
    auto* buttonRow = new QHBoxLayout;
    // Pushes the button to the end side, which the layout mirrors in right-to-left.
    buttonRow->addStretch(1);
    button_->setMinimumWidth(button_->minimumSizeHint().width());
    button_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    buttonRow->addWidget(button_);
    column->addLayout(buttonRow);
}

QString ContinueCard::label() const {
    return AppLocalizations::of(*this).pick(inputs_.start ? home_texts::startReading : home_texts::continueReading);
}

// Shared by both variants: compact is the centred form with the arch's colours, the other is
// larger, aligned to the start and coloured for paper. The surah name and the meta line are both
// optional, and with neither the block is simply empty.
QWidget* ContinueCard::titleBlock(bool compact) {
    const UiLook l = lookOf(this);
    const ArchColours arch = archColours(l);
    const double s = scale_.s;
    const Qt::Alignment align = compact ? Qt::AlignHCenter : Qt::AlignLeading;
    auto* block = new QWidget(this);
    silence(block);
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    if (inputs_.surahRow) {
        const double size = compact ? 38 * s : (l.elderly ? 50 : 44) * s;
        // The text scale is applied here by hand because the glyph sets its font in pixels,
        // outside the theme's own text sizing.
        column->addWidget(new SurahGlyph(int(inputs_.surahRow->id), size * scale_.text, compact ? 1.5 : 1.7,
                                         compact ? arch.text : l.ink, align, block));
    }
    if (inputs_.meta) {
        const QColor colour = compact ? arch.subtext : l.muted;
        auto* meta =
            new MetaText(*inputs_.meta, colour, 14 * s, {.alignment = align | Qt::AlignVCenter, .maxLines = 2}, block);
        silence(meta);
        column->addWidget(meta);
    }
    return block;
}

void ContinueCard::resizeEvent(QResizeEvent*) {
    // The arch is a background and not part of the layout, so it has to be resized by hand. It is
    // null in the framed variant.
    if (arch_) arch_->setGeometry(rect());
}

void ContinueCard::paintEvent(QPaintEvent*) {
    if (!framed_) return;
    const UiLook l = lookOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The space left around the frame is where the shadows below are drawn, with the most at the
    // bottom because they are moved downward.
    const QRectF frame = QRectF(rect()).adjusted(6, 4, -6, -12);
    if (l.dark) {
        paintRoundedBoxShadow(p, frame, 4, QColor(0, 0, 0, 0x4D), QPointF(0, 1), 2);
        paintRoundedBoxShadow(p, frame, 4, QColor(0, 0, 0, 0x66), QPointF(0, 6), 16);
    } else {
        const QColor ink = rgb(0x282012);
        paintRoundedBoxShadow(p, frame, 4, withOpacity(ink, 0.10), QPointF(0, 2), 6);
        paintRoundedBoxShadow(p, frame, 4, withOpacity(ink, 0.16), QPointF(0, 10), 24);
    }
    QPainterPath outer;
    outer.addRoundedRect(frame, 4, 4);
    p.fillPath(outer, l.paper);
    p.setPen(QPen(l.gold, 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(frame.adjusted(10, 10, -10, -10), 2, 2);
}

// ---- ring

ProgressRing::ProgressRing(double progress, const QString& percent, double size, QWidget* parent)
    : QWidget(parent),
      value_(std::isfinite(progress) ? std::clamp(progress, 0.0, 1.0) : 0.0),
      percent_(percent),
      size_(size) {
    // A progress that is not a finite number has become 0 by now and others are held between 0 and
    // 1, so a division by zero upstream shows an empty ring.
    silence(this);
    setFixedSize(int(std::ceil(size)), int(std::ceil(size)));
}

void ProgressRing::paintEvent(QPaintEvent*) {
    const UiLook l = lookOf(this);
    const Theme& t = ThemeScope::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colour = l.style == InterfaceStyle::handasi ? l.accent2 : l.gold;
    Ring{.progress = value_, .thickness = 5, .colour = colour, .track = withOpacity(l.ink, 0.10)}.paint(p, size());
    // The percentage keeps its size whatever the text scale.
    const double sectionScale = size_ / 60;
    drawKitText(p, rect(), percent_, t.fontAtScale(baseStyle(t, 14 * sectionScale, 600, l.ink), 1), l.ink, isRtl(this),
                Qt::AlignCenter, false, false);
}

// ---- surface cards

void SurfaceButton::paintEvent(QPaintEvent*) {
    const UiLook l = lookOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Even a look with square corners gets a radius of 4 here.
    const double r = std::max(4.0, l.radius);
    QPainterPath shape;
    // Half a pixel of inset puts a one-pixel outline on whole pixels, so it is drawn sharp.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), r, r);
    p.fillPath(shape, l.paper);
    if (isDown())
        p.fillPath(shape, withOpacity(l.ink, 0.08));
    else if (underMouse())
        p.fillPath(shape, withOpacity(l.ink, 0.04));
    // Looks without outlines still get one while focused, so keyboard users can see where they
    // are; the focus line is also thicker and takes the ink colour.
    if (outlined(l) || hasFocus()) {
        p.setPen(QPen(hasFocus() ? withOpacity(l.ink, 0.6) : l.border, hasFocus() ? 2 : 1));
        p.drawPath(shape);
    }
}

TodayCard::TodayCard(const TodayValues& values, std::function<void()> onTap, SectionScale scale, QWidget* parent)
    : SurfaceButton(parent) {
    setObjectName(QStringLiteral("home-today"));
    // The card speaks title and subtitle as one sentence pair, which is why both texts are
    // silenced below; otherwise they would be read twice.
    setAccessibleName(values.title + QStringLiteral(". ") + values.subtitle);
    const double s = scale.s;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(int(16 * s), int(14 * s), int(14 * s), int(14 * s));
    row->setSpacing(int(14 * s));
    ring_ = new ProgressRing(values.progress, values.percent, 60 * s, this);
    row->addWidget(ring_, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(int(3 * s));
    auto* title = new LinesText(
        values.title, [s](const Theme& t) { return baseStyle(t, 16 * s, 600, UiLook::of(t).ink); }, 1);
    auto* subtitle = new LinesText(values.subtitle, mutedText(13 * s), 2);
    silence(title);
    silence(subtitle);
    // The stretches above and below keep the two texts together and centred beside the ring.
    texts->addStretch(1);
    texts->addWidget(title);
    texts->addWidget(subtitle);
    texts->addStretch(1);
    row->addLayout(texts, 1);
    const double chevron = 24 * s;
    // The chevron picks its direction and colour while painting, so it follows a change of either
    // without being rebuilt.
    row->addWidget(new PaintBox(QSize(int(chevron), int(chevron)),
                                [](QPainter& p, const QWidget* w) {
                                    paintIcon(
                                        p, QRectF(w->rect()),
                                        isRtl(w) ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"),
                                        lookOf(w).muted);
                                }),
                   0, Qt::AlignVCenter);
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap) onTap();
    });
}

// ---- journey

LadderBar::LadderBar(double memorized, double mastered, const QString& label, QWidget* parent)
    : QWidget(parent),
      memorized_(std::isfinite(memorized) ? std::clamp(memorized, 0.0, 1.0) : 0.0),
      mastered_(std::isfinite(mastered) ? std::clamp(mastered, 0.0, 1.0) : 0.0) {
    // Not silenced like the other children: a bar keeps its own spoken label, yet still lets
    // clicks pass to the card.
    setAccessibleRole(this, QAccessible::StaticText);
    setAccessibleName(label);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LadderBar::paintEvent(QPaintEvent*) {
    const UiLook l = lookOf(this);
    QPainter p(this);
    // Thirty clipped bars repainted with every frame of the journey card: kept once drawn.
    picture_.draw(p, *this, l, [&](QPainter& ip) { paintBar(ip, l); });
}

void LadderBar::paintBar(QPainter& p, const UiLook& l) const {
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF cell = rect();
    QPainterPath shape;
    shape.addRoundedRect(cell, 3, 3);
    p.fillPath(shape, withOpacity(l.ink, 0.08));
    // The fills below are plain rectangles, and the clip is what gives them the cell's rounded
    // corners.
    p.setClipPath(shape);
    const double h = cell.height();
    // Both fills rise from the bottom and the mastered one is drawn second, so it covers part of
    // the memorized one. In a cell of 22 with 0.5 memorized and 0.25 mastered, the accent fills 11
    // pixels and gold covers the lower 5.5. Swapping the two lines would hide the gold.
    p.fillRect(QRectF(cell.left(), cell.bottom() - h * memorized_, cell.width(), h * memorized_), l.accent);
    p.fillRect(QRectF(cell.left(), cell.bottom() - h * mastered_, cell.width(), h * mastered_), l.gold);
}

namespace {

// The header of the journey card: title and summary at the start, the share at the end.
class JourneyHeader : public QAbstractButton {
public:
    JourneyHeader(const QString& label, QWidget* parent) : QAbstractButton(parent) {
        setAccessibleName(label);
        setCursor(Qt::PointingHandCursor);
        // A button is fixed to its hint's height, which is one line of summary; the header
        // takes the height its width needs, so the summary wraps instead of being cut.
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

protected:
    // QAbstractButton leaves painting to its subclasses, so an override is required even though
    // the header shows nothing of its own: the card's surface and the child labels are what is
    // seen.
    void paintEvent(QPaintEvent*) override {}
};

// The legend under the ladder: two swatches with their words and the range, pushed apart; the
// range moves to a second line when the width is short.
class JourneyLegend : public QWidget {
public:
    JourneyLegend(double textSize, QWidget* parent) : QWidget(parent), size_(textSize) {
        silence(this);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    bool hasHeightForWidth() const override { return true; }
    // The legend is one or two lines high depending on whether the whole content fits;
    // `paintEvent` asks the same question to decide where the range goes.
    int heightForWidth(int width) const override { return int(std::ceil(lineHeight() * (fits(width) ? 1 : 2))); }
    QSize sizeHint() const override { return {int(totalWidth()), heightForWidth(int(totalWidth()))}; }

protected:
    void paintEvent(QPaintEvent*) override {
        const UiLook l = lookOf(this);
        const bool rtl = isRtl(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const Measures& m = measures();
        const QFont& f = m.font;
        const double lh = m.lineHeight;
        // The distance from the start side, whichever edge that is; `item` turns it into a left
        // coordinate and then moves it on.
        double x = 0;
        const auto item = [&](const QColor& swatch, const QString& text, double advance) {
            // Swatch 9, gap 6, the words and 2 spare pixels. Words of 60 make an item of 77; in a
            // right-to-left width of 300 it starts at 223, with its swatch at 291.
            const double w = 15 + advance + 2;
            const double left = rtl ? width() - x - w : x;
            const QRectF sw(rtl ? left + w - 9 : left, lh / 2 - 4.5, 9, 9);
            p.setPen(Qt::NoPen);
            p.setBrush(swatch);
            p.drawRoundedRect(sw, 2, 2);
            drawKitText(p, QRectF(rtl ? left : left + 15, 0, w - 15, lh), text, f, l.muted, rtl);
            x += w + 16;
        };
        const QStringList words = texts();
        item(l.accent, words[0], m.advances[0]);
        item(l.gold, words[1], m.advances[1]);
        const double rangeW = m.advances[2] + 2;
        // On one line the range is pushed to the far end; on its own second line it goes back to
        // the start side.
        const QRectF range = fits(width()) ? QRectF(rtl ? 0 : width() - rangeW, 0, rangeW, lh)
                                           : QRectF(rtl ? width() - rangeW : 0, lh, rangeW, lh);
        drawKitText(p, range, words[2], f, l.muted, rtl);
    }

private:
    // The font and what it measures, kept while the font stays: layout and paint ask for them
    // many times a frame.
    struct Measures {
        QFont font;
        double lineHeight = 0;
        double advances[3] = {0, 0, 0};
    };
    const Measures& measures() const {
        const Theme& t = ThemeScope::of(this);
        const QFont& f = font_.of(t, baseStyle(t, size_, 400, Qt::black));
        // Measured again only when the theme yields a different font. The advances are stored in
        // the order of `texts()`, and `paintEvent` and `totalWidth` rely on that order.
        if (!measures_ || measures_->font != f) {
            const QFontMetricsF metrics(f);
            const QStringList words = texts();
            measures_ = Measures{f,
                                 std::ceil(metrics.height() + 4),
                                 {metrics.horizontalAdvance(words[0]), metrics.horizontalAdvance(words[1]),
                                  metrics.horizontalAdvance(words[2])}};
        }
        return *measures_;
    }
    double lineHeight() const { return measures().lineHeight; }
    double totalWidth() const {
        const Measures& m = measures();
        // The two items with 16 between them, at least 24 before the range, and the range with its
        // spare pixels. Advances of 60, 50 and 80 need 266. The item widths have to match those in
        // `paintEvent`.
        return (15 + m.advances[0] + 2) + 16 + (15 + m.advances[1] + 2) + 24 + m.advances[2] + 2;
    }
    bool fits(int width) const { return totalWidth() <= width; }
    QStringList texts() const {
        // Looked up on first use and then kept, because measuring and painting ask for the words
        // repeatedly.
        if (texts_.isEmpty()) {
            const AppLocalizations& l10n = AppLocalizations::of(*this);
            texts_ = {l10n.pick(home_texts::memorized), l10n.pick(home_texts::mastered),
                      l10n.pick(home_texts::juzRange)};
        }
        return texts_;
    }
    double size_;
    mutable KeptFont font_;
    mutable std::optional<Measures> measures_;
    mutable QStringList texts_;
};

}  // namespace

JourneyCard::JourneyCard(const Journey& journey, const JuzLadder& ladder, std::function<void()> onTap,
                         SectionScale scale, QWidget* parent)
    : SurfaceButton(parent) {
    setObjectName(QStringLiteral("home-journey"));
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    const double s = scale.s;
    summary_ = journeySummary(journey, l10n);
    share_ = percentText(journeyPercent(journey), l10n);
    const QString title = l10n.pick(home_texts::hifzJourney);
    // The header gets the same spoken text below, since it is a button in its own right.
    setAccessibleName(title + QStringLiteral(". ") + summary_);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(int(18 * s), int(16 * s), int(18 * s), int(14 * s));
    column->setSpacing(int(12 * s));

    header_ = new JourneyHeader(title + QStringLiteral(". ") + summary_, this);
    auto* headerRow = new QHBoxLayout(header_);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->setSpacing(int(12 * s));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(int(3 * s));
    auto* titleText = new LinesText(
        title, [s](const Theme& t) { return baseStyle(t, 16 * s, 600, UiLook::of(t).ink); }, 1);
    auto* summaryText = new LinesText(summary_, mutedText(13 * s), 3);
    silence(titleText);
    silence(summaryText);
    texts->addWidget(titleText);
    texts->addWidget(summaryText);
    headerRow->addLayout(texts, 1);
    auto* shareText = new LinesText(
        share_,
        [s](const Theme& t) {
            const UiLook l = UiLook::of(t);
            return baseStyle(t, 26 * s, 800, l.style == InterfaceStyle::handasi ? l.accent : l.goldText);
        },
        1, Qt::AlignTrailing);
    silence(shareText);
    // The share keeps its own width, so the title and summary beside it take the rest and wrap
    // there.
    shareText->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    headerRow->addWidget(shareText, 0, Qt::AlignVCenter);
    column->addWidget(header_);
    // The header lies over the card and takes the presses that land on it. Passing them on as a
    // click of the card keeps the callback in one place.
    connect(header_, &QAbstractButton::clicked, this, [this] { click(); });

    auto* ladderBox = new QWidget(this);
    // The attribute covers the bars inside as well, so a press on the ladder reaches the card.
    ladderBox->setAttribute(Qt::WA_TransparentForMouseEvents);
    ladderBox->setFixedHeight(int(std::round(22 * s)));
    auto* bars = new QHBoxLayout(ladderBox);
    bars->setContentsMargins(0, 0, 0, 0);
    bars->setSpacing(3);
    for (int j = 0; j < 30; ++j) {
        // A ladder with fewer than thirty values is filled up with zeros, so thirty bars are drawn
        // whatever arrives.
        const double memorized = j < ladder.memorized.size() ? ladder.memorized[j] : 0.0;
        const double mastered = j < ladder.mastered.size() ? ladder.mastered[j] : 0.0;
        bars->addWidget(new LadderBar(memorized, mastered, ladderLabel(j + 1, memorized, mastered, l10n), ladderBox),
                        1);
    }
    column->addWidget(ladderBox);
    column->addWidget(new JourneyLegend(12 * s, this));
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap) onTap();
    });
}

QList<LadderBar*> JourneyCard::bars() const {
    // The bars are not direct children of the card but sit in the ladder box, so this relies on
    // the search going down through the tree.
    return findChildren<LadderBar*>();
}

// ---- big action

BigAction::BigAction(const QString& icon, const QString& label, const std::optional<QString>& note, bool primary,
                     std::function<void()> onTap, QWidget* parent)
    : PaintedButton(parent), icon_(icon), label_(label), note_(note), primary_(primary) {
    setAccessibleName(note_ ? label_ + QStringLiteral(". ") + *note_ : label_);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The row grows with its wrapped texts, and this flag makes the layout ask for the height at
    // the width it actually gives.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap) onTap();
    });
}

QFont BigAction::labelFont() const {
    const Theme& t = ThemeScope::of(this);
    return t.font(baseStyle(t, 24, 700, Qt::black));
}

QFont BigAction::noteFont() const {
    const Theme& t = ThemeScope::of(this);
    return t.font(baseStyle(t, 17, 400, Qt::black));
}

double BigAction::textWidth(int width) const {
    // Padding 20, ornament 60, gaps 18, chevron 30.
    return std::max(40.0, width - 20.0 - 60 - 18 - 18 - 30 - 20);
}

int BigAction::heightForWidth(int width) const {
    const double w = textWidth(width);
    // The label is held to two lines, while the note may take as many as it needs (0 means no
    // limit). `paintEvent` wraps with the same widths and limits, so the measured height is the
    // drawn one.
    double h = QFontMetricsF(labelFont()).height() * wrapLines(label_, labelFont(), w, 2).size();
    if (note_) h += 4 + 17 * 1.45 * wrapLines(*note_, noteFont(), w, 0).size();
    // A label of 30 without a note would need 66 with its 36 of padding and is raised to 96, which
    // leaves room for the 60-pixel ornament.
    return int(std::ceil(std::max(96.0, h + 36)));
}

QSize BigAction::sizeHint() const {
    return {560, heightForWidth(560)};
}

void BigAction::paintEvent(QPaintEvent*) {
    const UiLook l = lookOf(this);
    const bool rtl = isRtl(this);
    const QColor fill = primary_ ? l.control : l.paper;
    const QColor ink = primary_ ? l.onControl : l.ink;
    const QColor border = primary_ ? l.control : l.style == InterfaceStyle::handasi ? l.border : l.gold;
    const double radius = l.style == InterfaceStyle::makhtuta ? 6 : 20;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    p.fillPath(shape, fill);
    if (isDown())
        p.fillPath(shape, withOpacity(ink, 0.10));
    else if (underMouse())
        p.fillPath(shape, withOpacity(ink, 0.05));
    p.setPen(QPen(hasFocus() ? withOpacity(ink, 0.7) : border, hasFocus() ? 3 : 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);

    // The ornament with its icon at the start.
    const double cy = box.center().y();
    // Ornament and chevron swap sides in right-to-left; both are centred on the row's height.
    const QRectF orn(rtl ? box.right() - 20 - 60 : box.left() + 20, cy - 30, 60, 60);
    const QColor ornColour = primary_ ? l.onControl : l.gold;
    if (l.style == InterfaceStyle::layli) {
        p.save();
        // The ornament painters are handed a size and no position, so the origin is moved to the
        // ornament's corner and restored afterwards.
        p.translate(orn.topLeft());
        ArchBorder{withOpacity(ornColour, 0.9), 0.3, 0}.paint(p, orn.size());
        p.restore();
        // Inside the arch the icon sits lower than the middle, its centre 37 pixels down instead
        // of 30, to stay clear of the point.
        paintIcon(p, QRectF(orn.center().x() - 15, orn.top() + 22, 30, 30), icon_, ink);
    } else {
        p.save();
        p.translate(orn.topLeft());
        StarPainter{withOpacity(ornColour, primary_ ? 0.18 : 0.12), withOpacity(ornColour, 0.8)}.paint(p, orn.size());
        p.restore();
        paintIcon(p, QRectF(orn.center().x() - 15, orn.center().y() - 15, 30, 30), icon_, ink);
    }
    // The chevron at the end.
    const QRectF chevron(rtl ? box.left() + 20 : box.right() - 20 - 30, cy - 15, 30, 30);
    paintIcon(p, chevron, rtl ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"),
              primary_ ? l.onControl : l.muted);
    // Label over note.
    const double w = textWidth(width());
    const QFont lf = labelFont(), nf = noteFont();
    const QStringList labelLines = wrapLines(label_, lf, w, 2);
    const QStringList noteLines = note_ ? wrapLines(*note_, nf, w, 0) : QStringList();
    const double labelH = QFontMetricsF(lf).height() * labelLines.size();
    const double noteLh = 17 * 1.45;
    const double total = labelH + (note_ ? 4 + noteLh * noteLines.size() : 0);
    // The text starts after whatever stands on the left: the chevron in right-to-left, 68 pixels
    // in, or the ornament otherwise, 98 pixels in.
    const double x = rtl ? box.left() + 20 + 30 + 18 : box.left() + 20 + 60 + 18;
    // Label, gap and note are centred as one block, so a row without a note has its label in the
    // middle.
    double y = cy - total / 2;
    drawLines(p, QRectF(x, y, w, labelH), labelLines, lf, ink, QFontMetricsF(lf).height(), rtl, Qt::AlignLeading);
    y += labelH + 4;
    if (note_)
        drawLines(p, QRectF(x, y, w, noteLh * noteLines.size()), noteLines, nf,
                  primary_ ? withOpacity(l.onControl, 0.85) : l.muted, noteLh, rtl, Qt::AlignLeading);
}

// ---- bento

namespace {

LookCard* bentoBig(const FeatureTile& tile, const QString& subtitle, QWidget* context) {
    auto* column = new QVBoxLayout;
    column->setContentsMargins(cardPadding(22));
    column->setSpacing(6);
    column->addWidget(new LookEmblem(tile.icon, 68), 0, Qt::AlignLeading);
    // The stretch pushes the emblem to the top and the texts to the bottom of the card.
    column->addStretch(1);
    // The title may shrink so that a long word fits the column instead of ending in an ellipsis;
    // the subtitle keeps its size.
    column->addWidget(fitted(new LinesText(tile.label, tileTitle(context, 40, 32), 2)));
    column->addWidget(new LinesText(subtitle, mutedText(15), 2));
    return tileCard(tile, subtitle, 240, column);
}

LookCard* bentoWide(const FeatureTile& tile, const QString& subtitle, QWidget* context) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(cardPadding(18));
    row->setSpacing(16);
    row->addWidget(new LookEmblem(tile.icon, 52), 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addStretch(1);
    texts->addWidget(fitted(new LinesText(tile.label, tileTitle(context, 27, 22), 2)));
    texts->addWidget(new LinesText(subtitle, mutedText(13.5), 2));
    texts->addStretch(1);
    row->addLayout(texts, 1);
    return tileCard(tile, subtitle, 96, row);
}

LookCard* bentoSmall(const FeatureTile& tile, QWidget* context) {
    auto* column = new QVBoxLayout;
    column->setContentsMargins(cardPadding(9));
    column->setSpacing(6);
    column->addWidget(new LookEmblem(tile.icon, 42), 0, Qt::AlignLeading);
    column->addStretch(1);
    // The narrow cards allow the label four lines and show no subtitle; the tile's note goes to
    // the card as its hint instead.
    column->addWidget(fitted(new LinesText(tile.label, tileTitle(context, 20, 17, 600), 4)));
    return tileCard(tile, tile.note, 96, column);
}

}  // namespace

HomeBento::HomeBento(QList<FeatureTile> tiles, std::optional<double> height, const QString& bigSubtitle,
                     const QString& wideSubtitle, double textScale, QWidget* parent)
    : QWidget(parent), unit_(bentoUnit(height, textScale)) {
    setObjectName(QStringLiteral("home-sections"));
    // The grid has twelve places, so further tiles are dropped. The first tile gets the big card,
    // the second the wide one and the rest the small form.
    for (int i = 0; i < tiles.size() && i < 12; ++i) {
        LookCard* card = i == 0   ? bentoBig(tiles[i], bigSubtitle, this)
                         : i == 1 ? bentoWide(tiles[i], wideSubtitle, this)
                                  : bentoSmall(tiles[i], this);
        // The cards are built without a parent, so this is where the grid takes ownership of them.
        // It also explains why the builders receive the grid as context for their text styles.
        card->setParent(this);
        cards_ << card;
    }
    setFixedHeight(int(std::round(bentoHeight(unit_))));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize HomeBento::sizeHint() const {
    return {640, int(std::round(bentoHeight(unit_)))};
}

void HomeBento::resizeEvent(QResizeEvent*) {
    place();
}

void HomeBento::place() {
    // The code below addresses cards 0 to 11 directly, so with fewer it leaves them where they are
    // rather than reading past the list.
    if (cards_.size() < 12) return;
    const bool rtl = isRtl(this);
    const double w = width(), c = unit_, gap = 12;
    // Logical rectangles (x from the start side), mirrored for right to left.
    const auto put = [&](int i, double x, double y, double cw, double ch) {
        // A card at x 506 with width 494 in a grid of 1000 lands at left 0 in right-to-left.
        const double left = rtl ? w - x - cw : x;
        cards_[i]->setGeometry(QRectF(left, y, cw, ch).toAlignedRect());
    };
    const double half = (w - gap) / 2;
    // The big card spans two rows and the gap between them. With a unit of 150 that is 312, so
    // `upper` comes out at 150 again, the height of an ordinary row.
    const double top = 2 * c + 12;
    put(0, 0, 0, half, top);
    const double sideX = half + gap;
    const double upper = (top - gap) / 2;
    put(1, sideX, 0, half, upper);
    // Equals the `cell` width used further down, so the columns line up through the whole grid: a
    // width of 1000 gives 494 for a half and 241 for both of these.
    const double small = (half - gap) / 2;
    put(2, sideX, upper + gap, small, upper);
    put(3, sideX + small + gap, upper + gap, small, upper);
    const double cell = (w - 3 * gap) / 4;
    // Fills the third and fourth rows together, cards 4 to 7 above cards 8 to 11; with a unit of
    // 150 they start at 324 and 486.
    for (int k = 0; k < 4; ++k) {
        put(4 + k, k * (cell + gap), top + gap, cell, c);
        put(8 + k, k * (cell + gap), top + gap + c + gap, cell, c);
    }
}

// ---- medallions

namespace {

LookCard* medallion(const FeatureTile& tile, QWidget* context) {
    auto* column = new QVBoxLayout;
    column->setContentsMargins(cardPadding(10));
    column->setSpacing(8);
    // Together with the stretch at the end this centres halo and label, so cards in a row that has
    // grown for a long label stay balanced.
    column->addStretch(1);
    auto* halo = new LookHalo(tile.icon, 42, nullptr, 66);
    halo->setFixedSize(66, 66);
    column->addWidget(halo, 0, Qt::AlignHCenter);
    column->addWidget(fitted(new LinesText(tile.label, tileTitle(context, 17, 14.5, 600), 4, Qt::AlignHCenter)));
    column->addStretch(1);
    return tileCard(tile, tile.note, 96, column);
}

}  // namespace

HomeMedallions::HomeMedallions(QList<FeatureTile> tiles, double textScale, QWidget* parent)
    : QWidget(parent), textScale_(textScale) {
    setObjectName(QStringLiteral("home-sections"));
    for (const FeatureTile& tile : tiles) {
        LookCard* card = medallion(tile, this);
        card->setParent(this);
        cards_ << card;
    }
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Works out row heights for a given width without moving anything, so that `heightForWidth` and
// `resizeEvent` reach the same result. The column count has to be at least 1, since it divides the
// width and steps the loop.
QList<int> HomeMedallions::rowHeights(int width) const {
    const int n = columnsAt(width);
    // Columns are 10 pixels apart: three of them in a width of 360 are 113.3 wide.
    const double cellW = (width - (n - 1) * 10.0) / n;
    QList<int> rows;
    for (int i = 0; i < cards_.size(); i += n) {
        // A row is at least this high and grows to its tallest card, so the cards of one row share
        // a height.
        int h = 124;
        for (int k = i; k < std::min<int>(i + n, cards_.size()); ++k) {
            // Takes the card's first direct child as its body and measures that layout, whose
            // margins already contain the card's shadow room. Adding another child widget to the
            // card ahead of the body would upset this.
            QWidget* body = cards_[k]->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
            if (body && body->layout()) h = std::max(h, body->layout()->totalHeightForWidth(int(cellW)));
        }
        rows << h;
    }
    return rows;
}

int HomeMedallions::heightForWidth(int width) const {
    const QList<int> rows = rowHeights(width);
    int h = 0;
    for (int r : rows) h += r;
    // Gaps lie between rows only: three rows of 124 need 392. Without cards the height is 0
    // instead of a negative gap.
    return h + std::max<int>(0, int(rows.size()) - 1) * 10;
}

QSize HomeMedallions::sizeHint() const {
    return {360, heightForWidth(360)};
}

void HomeMedallions::resizeEvent(QResizeEvent*) {
    const int n = columnsAt(width());
    const double cellW = (width() - (n - 1) * 10.0) / n;
    const QList<int> rows = rowHeights(width());
    const bool rtl = isRtl(this);
    double y = 0;
    for (int i = 0; i < cards_.size(); ++i) {
        const int row = i / n, col = i % n;
        // The offset moves on at the first card of a new row, by the height of the row just
        // finished plus the gap. Rows of 124 and 150 put the second at 134 and the third at 294.
        // This depends on the cards being visited in order.
        if (col == 0 && row > 0) y += rows[row - 1] + 10;
        const double x = col * (cellW + 10);
        const double left = rtl ? width() - x - cellW : x;
        cards_[i]->setGeometry(QRectF(left, y, cellW, rows[row]).toAlignedRect());
    }
}

// ---- what's new rows

BuildHeader::BuildHeader(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {
    setAccessibleRole(this, QAccessible::Heading);
    setAccessibleName(text);
}

QFont BuildHeader::font() const {
    const Theme& t = ThemeScope::of(this);
    return t.font(baseStyle(t, 15, 700, Qt::black));
}

QSize BuildHeader::sizeHint() const {
    // The 16 is free space above and below the text, which is centred in the full height.
    return {300, int(std::ceil(QFontMetricsF(font()).height() + 16))};
}

void BuildHeader::paintEvent(QPaintEvent*) {
    const UiLook l = lookOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFont f = font();
    // A little more than the measured advance, so rounding does not cut the last letter.
    const double textW = QFontMetricsF(f).horizontalAdvance(text_) + 4;
    const double cx = width() / 2.0, cy = height() / 2.0;
    const double star = 9, gap = 8;
    const QRectF textBox(cx - textW / 2, 0, textW, height());
    drawKitText(p, textBox, text_, f, l.goldText, isRtl(this), Qt::AlignCenter, false, false);
    // Text, stars and lines are symmetric about the middle, so no mirroring is needed. In a width
    // of 300 with a text box of 100, the stars start at 83 and 208 and the lines run from 0 to 75
    // and from 225 to 300.
    const double leftStar = textBox.left() - gap - star, rightStar = textBox.right() + gap;
    for (const double x : {leftStar, rightStar}) {
        p.save();
        p.translate(x, cy - star / 2);
        StarPainter{withOpacity(l.gold, 0.5), l.gold}.paint(p, QSizeF(star, star));
        p.restore();
    }
    p.setPen(QPen(withOpacity(l.gold, 0.45), 1));
    p.drawLine(QPointF(0, cy), QPointF(leftStar - gap, cy));
    p.drawLine(QPointF(rightStar + star + gap, cy), QPointF(width(), cy));
}

WhatsNewCard::WhatsNewCard(const QString& icon, const QString& title, const QString& body, QWidget* parent)
    : QWidget(parent), icon_(icon) {
    setAccessibleRole(this, QAccessible::StaticText);
    // The row is spoken as one piece of static text, so the two labels inside are silenced.
    setAccessibleName(title + QStringLiteral(". ") + body);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 14, 16, 14);
    row->setSpacing(14);
    // The icon name is copied into the paint function because it runs long after the constructor's
    // argument is gone. The 20-pixel icon is placed in the middle of the 40-pixel star.
    auto* star = new PaintBox(QSize(40, 40), [icon](QPainter& p, const QWidget* w) {
        const UiLook l = lookOf(w);
        StarPainter{withOpacity(l.gold, 0.16), l.gold}.paint(p, QSizeF(w->size()));
        paintIcon(p, QRectF(10, 10, 20, 20), icon, l.style == InterfaceStyle::handasi ? l.accent : l.goldText);
    });
    row->addWidget(star, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto* titleText = new LinesText(title, [](const Theme& t) { return baseStyle(t, 16, 700, UiLook::of(t).ink); });
    // The line height of 1.5 gives the longer text 21 pixels a line at the normal text scale,
    // where the title uses its font's natural height.
    auto* bodyText = new LinesText(body, mutedText(14, 1.5));
    silence(titleText);
    silence(bodyText);
    texts->addWidget(titleText);
    texts->addWidget(bodyText);
    row->addLayout(texts, 1);
}

void WhatsNewCard::paintEvent(QPaintEvent*) {
    const UiLook l = lookOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double r = l.style == InterfaceStyle::makhtuta ? 4 : 14;
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), r, r);
    // The faint control tint is mixed with the paper colour before filling, so one fill is enough
    // and the tint does not depend on what lies behind the card.
    p.fillPath(shape, alphaBlend(withOpacity(l.control, 0.05), l.paper));
    p.setPen(QPen(l.border, 1));
    p.drawPath(shape);
}

}  // namespace norvex::home
