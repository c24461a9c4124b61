/*
 * Paints the cards, tiles, grouped blocks and sheet headers of the kit, taking colours and
 * ornaments from the look in force at each widget. A card at rest is drawn through a kept picture,
 * a hovered or pressed one directly with a tint, and the focus ring goes on top either way. A tile
 * is a card whose content is a child widget that lets the mouse through, so the card stays the one
 * button. Corner ornaments come from a short list shared by the cards. Groups and sheet headers
 * place their parts by fixed offsets, which must agree with the margins and size hints computed
 * beside them.
 */
#include "core/ui/kit/look_cards.h"

#include "core/ui/contrast.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_icon.h"
#include "core/ui/kit/look_ornaments.h"
#include "core/ui/painters/arch_painters.h"
#include "core/ui/painters/girih_painter.h"
#include "core/ui/painters/ornament_paths.h"
#include "core/ui/painters/paint_in_box.h"
#include "core/ui/painters/soft_shadow.h"
#include "core/ui/painters/star_painter.h"
#include "core/ui/painters/tazhib_painter.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QVBoxLayout>

#include <algorithm>
#include <list>
#include <utility>

namespace norvex {

namespace {

// The card's corner ornament, faded toward its rim.
QImage drawOrnament(const UiLook& l, QSizeF s) {
    // Two image pixels per logical unit: a size of 96 gives an image of 192 by 192, and the ratio
    // set next lets the painter go on working in logical units.
    QImage img((s * 2).toSize(), QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(2);
    img.fill(Qt::transparent);
    QPainter ip(&img);
    ip.setRenderHint(QPainter::Antialiasing);
    switch (l.style) {
        case InterfaceStyle::layli:
            StarPainter{Qt::transparent, withOpacity(l.gold, 0.35)}.paint(ip, s);
            break;
        case InterfaceStyle::handasi:
            GirihPainter{withOpacity(l.accent, l.dark ? 0.22 : 0.16), 26, 1}.paint(ip, s);
            break;
        case InterfaceStyle::makhtuta:
            StarPainter{withOpacity(l.gold, 0.08), withOpacity(l.gold, 0.35)}.paint(ip, s);
            break;
    }
    // Opaque out to 0.45 of the radius, then fading to nothing at the rim: for a size of 96 the
    // radius is 48 and the fade starts 21.6 from the centre.
    QRadialGradient mask(QPointF(s.width() / 2, s.height() / 2), s.width() / 2);
    mask.setColorAt(0.45, QColor(255, 255, 255, 255));
    mask.setColorAt(1.0, QColor(255, 255, 255, 0));
    // Keeps what is already drawn, scaled by the alpha of the mask, so the mask's white never
    // shows. It has to follow the ornament.
    ip.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    ip.fillRect(QRectF(QPointF(0, 0), s), mask);
    return img;
}

// The corner ornaments drawn so far, most recently used last: every card of a screen shows one
// of a few, and a lattice of strokes redrawn for each card on each frame cost home hundreds of
// milliseconds a frame.
struct OrnamentKey {
    // The key must hold everything drawOrnament reads from the look. A colour it starts to use
    // without being added here would bring back an image drawn for another look.
    InterfaceStyle style;
    QRgb gold, accent;
    bool dark;
    QSizeF size;
    bool operator==(const OrnamentKey&) const = default;
};

// The reference points into the kept list, and a later call may drop that entry, so it is to be
// used before the next ornament is asked for.
const QImage& ornamentImage(const UiLook& l, QSizeF size) {
    static std::list<std::pair<OrnamentKey, QImage>> kept;
    constexpr std::size_t kKept = 12;
    const OrnamentKey key{l.style, l.gold.rgba(), l.accent.rgba(), l.dark, size};
    const auto found = std::find_if(kept.begin(), kept.end(), [&](const auto& e) { return e.first == key; });
    if (found != kept.end()) {
        // Moves the entry to the back without copying its image, which keeps the least recently
        // used one at the front, where the loop below removes it.
        kept.splice(kept.end(), kept, found);
        return kept.back().second;
    }
    while (kept.size() >= kKept) kept.pop_front();
    // At most 11 entries are left at this point, so the list never grows past 12.
    kept.emplace_back(key, drawOrnament(l, size));
    return kept.back().second;
}

void paintOrnament(QPainter& p, const UiLook& l, const QRectF& square) {
    p.drawImage(square.topLeft(), ornamentImage(l, square.size()));
}

}  // namespace

// ---- card

LookCard::LookCard(LookCardOptions options, QWidget* parent) : QAbstractButton(parent), options_(std::move(options)) {
    setAccessibleName(options_.label);
    setAccessibleDescription(options_.hint);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
}

void LookCard::setContent(QWidget* content) {
    content_ = content;
    content->setParent(this);
    // Presses pass through to the card, so a click anywhere on the content works the button.
    // Without this the content would take the events first.
    content->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Covers the whole widget, the shadow room included, which is why the content needs margins of
    // its own. resizeEvent repeats this on each change of size.
    content->setGeometry(rect());
}

QSize LookCard::sizeHint() const {
    return content_ ? content_->sizeHint() : QSize(240, 120);
}

bool LookCard::drawsInnerFrame() const {
    return options_.innerFrame && lookOf(this).style != InterfaceStyle::handasi;
}

// The option merely allows the band and the look decides. A tile asks for it each time, yet shows
// it under makhtuta alone.
bool LookCard::drawsBottomBand() const {
    return options_.bottomBand && lookOf(this).style == InterfaceStyle::makhtuta;
}

void LookCard::resizeEvent(QResizeEvent*) {
    if (content_) content_->setGeometry(rect());
}

void LookCard::keyPressEvent(QKeyEvent* e) {
    // Space is left to the base class, which shows the button down while the key is held and
    // clicks on release. The other activation keys click at once.
    if (isActivationKey(e) && e->key() != Qt::Key_Space) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

namespace {
// The card's surface inside the widget, leaving room for the shadows.
QRectF cardBox(const QRect& widget) {
    // A widget of 240 by 120 holds a card of 228 by 104. The most room is at the bottom, because
    // the shadows are offset downward. TileContent repeats these four numbers in its own margins,
    // so change them together.
    return QRectF(widget).adjusted(6, 4, -6, -12);
}
}  // namespace

void LookCard::paintEvent(QPaintEvent*) {
    const UiLook l = lookOf(this);
    const bool rtl = isRtl(this);
    QPainter p(this);
    if (isDown() || underMouse()) {
        // A pressed or hovered card is tinted under its edge: drawn whole while that lasts.
        paintCard(p, l, rtl, withOpacity(l.ink, isDown() ? 0.08 : 0.04));
    } else {
        // The blurred shadows are most of a card's paint and change only with the size, the
        // look and the direction.
        picture_.draw(
            p, *this, l, [&](QPainter& ip) { paintCard(ip, l, rtl, std::nullopt); }, rtl ? 1 : 0);
    }
    // The ring is kept out of the picture, so a change of focus does not call for the shadows to
    // be drawn again.
    if (hasFocus()) {
        const QRectF card = cardBox(rect());
        const double r = l.radius;
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(withOpacity(l.ink, 0.5), 2));
        p.setBrush(Qt::NoBrush);
        // The radius grows with the box, which keeps the ring's corners concentric with the
        // card's. The line runs 2 outside the card and its pen adds 1 more, so it reaches 3 out,
        // within the 4 of room at the top.
        p.drawRoundedRect(card.adjusted(-2, -2, 2, 2), r + 2, r + 2);
    }
}

// Works from back to front: shadows, surface, ornament, frame, band, tint, edge. The parts from
// the ornament to the tint are painted under a clip to the card's shape.
void LookCard::paintCard(QPainter& p, const UiLook& l, bool rtl, const std::optional<QColor>& tint) const {
    const double r = l.radius;
    const QRectF card = cardBox(rect());
    p.setRenderHint(QPainter::Antialiasing);
    // A shadow cannot leave the widget: one reaching past its edge was cut there and showed as a
    // flat grey strip around the card. Each shadow is shrunk, offset and blur alike, until it
    // ends inside the room left around the card.
    const auto shadow = [&](const QColor& colour, QPointF offset, double blur) {
        const QRectF room = rect();
        // The blur is taken to reach half its value beyond the box on each side, before the offset
        // moves it.
        const double spread = blur / 2;
        double fit = 1;
        const auto limit = [&](double available, double needed) {
            // A side the shadow does not reach has a need of zero or less and sets no limit. It
            // also keeps the division away from zero.
            if (needed > 0) fit = std::min(fit, std::max(0.0, available) / needed);
        };
        limit(card.top() - room.top(), spread - offset.y());
        limit(room.bottom() - card.bottom(), spread + offset.y());
        limit(card.left() - room.left(), spread - offset.x());
        limit(room.right() - card.right(), spread + offset.x());
        // One factor serves the offset and the blur, so the tightest side decides. For an offset
        // of 10 and a blur of 24 the sides need 12 and have 6, giving 0.5, while the bottom needs
        // 22 and has 12, giving 0.55. The shadow is drawn with an offset of 5 and a blur of 12.
        paintRoundedBoxShadow(p, card, r, colour, offset * fit, blur * fit);
    };
    if (l.dark) {
        shadow(QColor(0, 0, 0, 0x4D), QPointF(0, 1), 2);
        shadow(QColor(0, 0, 0, 0x66), QPointF(0, 6), 16);
    } else {
        // withOpacity takes a fraction, so the byte alphas below are divided by 255: 0x1A is about
        // 0.10 and 0x29 about 0.16.
        const QColor ink = rgb(0x282012);
        shadow(withOpacity(ink, 0x1A / 255.0), QPointF(0, 2), 6);
        shadow(withOpacity(ink, 0x29 / 255.0), QPointF(0, 10), 24);
    }
    QPainterPath shape;
    shape.addRoundedRect(card, r, r);
    p.fillPath(shape, l.paper);
    p.save();
    // The ornament reaches past the corner and the band is a plain rectangle, so both rely on this
    // clip to end at the rounded shape.
    p.setClipPath(shape);
    // The ornament at the top end corner, pushed outward by 0.27 of its size.
    const double o = options_.ornamentSize;
    // With an ornament of 96 the push is 25.92. Left to right, it starts 70.08 before the card's
    // right edge. Right to left, it starts 25.92 outside the left edge, which is the mirror image.
    const double ox = rtl ? card.left() - 0.27 * o : card.right() - o + 0.27 * o;
    paintOrnament(p, l, QRectF(ox, card.top() - 0.27 * o, o, o));
    if (drawsInnerFrame()) {
        const bool layli = l.style == InterfaceStyle::layli;
        // The frame lies inside the card, so under layli its radius is 4 less than the card's to
        // follow the corners, with a floor of 2 for looks of small radius.
        const double fr = layli ? std::max(2.0, r - 4) : 2;
        p.setPen(QPen(withOpacity(l.gold, layli ? 0.22 : 0.5), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(card.adjusted(5.5, 5.5, -5.5, -5.5), fr, fr);
    }
    if (drawsBottomBand())
        paintIn(p, TazhibPainter{l.gold, l.accent2}, QRectF(card.left(), card.bottom() - 6, card.width(), 6));
    if (tint) p.fillPath(shape, *tint);
    p.restore();
    // The edge.
    QColor edge;
    double ew = 1;
    switch (l.style) {
        case InterfaceStyle::layli:
            edge = withOpacity(l.gold, 0.45);
            break;
        case InterfaceStyle::handasi:
            edge = l.dark ? l.border : withOpacity(l.ink, 0.06);
            break;
        case InterfaceStyle::makhtuta:
            edge = l.gold;
            ew = 1.4;
            break;
    }
    p.setPen(QPen(edge, ew));
    p.setBrush(Qt::NoBrush);
    // Inset by half the pen, so the outer side of the stroke falls on the card's edge: 0.7 for the
    // 1.4 pen of makhtuta.
    p.drawRoundedRect(card.adjusted(ew / 2, ew / 2, -ew / 2, -ew / 2), r, r);
}

// ---- tile

namespace {

// The emblem and words of a tile, painted over the card's own surface. The emblem hangs from the
// top, while the text is placed from the bottom up: first the subtitle box, then the title above
// it. Titles in a row of equal tiles therefore share a line however long the subtitles are.
class TileContent : public QWidget {
public:
    TileContent(const LookTileOptions& o, LookTile* tile) : QWidget(tile), o_(o), tile_(tile) {}

protected:
    void paintEvent(QPaintEvent*) override {
        const Theme& t = ThemeScope::of(this);
        const UiLook l = UiLook::of(t);
        const bool rtl = isRtl(this);
        // The first number of each pair is the room cardBox leaves, the second the padding inside
        // the card. A tile of 220 by 170 leaves an area of 180 by 128.
        const QRectF area = QRectF(rect()).adjusted(6 + 14, 4 + 14, -6 - 14, -12 - 12);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QSizeF e = emblemBox(l, 46);
        paintEmblem(p, QRectF(QPointF(rtl ? area.right() - e.width() : area.left(), area.top()), e), l, o_.icon);
        const double sub = o_.large ? 14 : 12;
        const double subBox = tile_->subtitleBoxHeight();
        TextStyle ts = lookTextStyle(this, o_.large ? 22 : 18, o_.large ? 20 : 16);
        QFont tf = t.font(ts);
        const double titleH = QFontMetricsF(tf).lineSpacing();
        const QRectF subRect(area.left(), area.bottom() - subBox, area.width(), subBox);
        const QRectF titleRect(area.left(), subRect.top() - 2 - titleH, area.width(), titleH);
        drawKitText(p, titleRect, o_.title, tf, l.ink, rtl, Qt::AlignBottom | Qt::AlignLeading);
        TextStyle ss = t.text.bodyMedium.withSize(sub);
        drawKitText(p, subRect, o_.subtitle, t.font(ss), l.muted, rtl, Qt::AlignTop | Qt::AlignLeading,
                    o_.subtitleLines > 1);
    }

private:
    LookTileOptions o_;
    // Borrowed: the tile is this widget's parent and owns it.
    LookTile* tile_;
};

}  // namespace

// The base is built before the member, so the label is joined from options while its strings are
// still there; only then are they moved into options_. From there on the member has to be used, as
// the body does.
LookTile::LookTile(LookTileOptions options, QWidget* parent)
    : LookCard({options.title + QStringLiteral("\u060C ") + options.subtitle, {}, 96, false, true}, parent),
      options_(std::move(options)) {
    setContent(new TileContent(options_, this));
}

double LookTile::subtitleBoxHeight() const {
    const double sub = options_.large ? 14 : 12;
    // A size of 12 over two lines gives 12 * 1.35 * 2 = 32.4, and the large size of 14 gives 37.8.
    return sub * 1.35 * options_.subtitleLines;
}

// ---- group

LookGroup::LookGroup(const QString& icon, const QString& title, QWidget* parent)
    : QWidget(parent), icon_(icon), title_(title) {
    column_ = new QVBoxLayout(this);
    // The header is painted, not laid out, so the top margin holds its place. At the bottom, 4 is
    // padding inside the block and 16 is the gap below it that paintEvent leaves unpainted.
    column_->setContentsMargins(0, headerHeight(), 0, 4 + 16);
    // This one free row between children is where paintEvent draws the dividers.
    column_->setSpacing(1);
    auto* header = new QWidget(this);
    setAccessibleRole(header, QAccessible::Heading);
    header->setAccessibleName(title);
    // Carries the heading role and name for assistive technology. The visible title is painted by
    // paintEvent, so a single pixel outside the column is enough.
    header->setGeometry(0, 0, 1, 1);
}

int LookGroup::headerHeight() const {
    switch (lookOf(this).style) {
        case InterfaceStyle::layli:
            // Space above, the 32 of the emblem row, space below. The first two numbers reappear
            // as offsets in paintEvent, so a change here needs the same change there.
            return 16 + 32 + 8;
        case InterfaceStyle::handasi:
            return 14 + 32 + 6;
        case InterfaceStyle::makhtuta:
            break;
    }
    return 46;
}

void LookGroup::addChild(QWidget* child) {
    child->setParent(this);
    column_->addWidget(child);
    // Held in the order of the column, since the dividers are placed from one entry to the next.
    children_.append(child);
}

void LookGroup::paintEvent(QPaintEvent*) {
    const Theme& t = ThemeScope::of(this);
    const UiLook l = UiLook::of(t);
    const bool rtl = isRtl(this);
    const bool arabic = isArabic(this);
    const QRectF block = QRectF(rect()).adjusted(0, 0, 0, -16);
    QPainterPath shape;
    shape.addRoundedRect(block.adjusted(0.5, 0.5, -0.5, -0.5), l.radius, l.radius);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(shape, l.paper);
    p.save();
    p.setClipPath(shape);
    const double hh = headerHeight();
    // Places a box by its distance from the leading side. A start of 16 and a width of 26 begin at
    // left + 16, or at right - 42 when the direction is right to left.
    auto rowRect = [&](double start, double w, double top, double h) {
        return rtl ? QRectF(block.right() - start - w, top, w, h) : QRectF(block.left() + start, top, w, h);
    };
    if (l.style == InterfaceStyle::layli) {
        paintIn(p, ArchBorder{l.gold, 0.5, 3}, rowRect(16, 26, 16, 32));
        TextStyle s = arabic ? t.text.titleLarge.withSize(21).withWeight(400).withFamily(QStringLiteral("VorelRuqaa"))
                             : t.text.titleLarge.withSize(17).withWeight(700);
        // The 68 is the start of the title, 16 + 26 + 10 = 52, plus 16 kept free at the far end.
        // The 74 in the next branch is built the same way from an emblem of 32.
        drawKitText(p, rowRect(16 + 26 + 10, block.width() - 68, 16, 32), title_, t.font(s), l.goldText, rtl);
    } else if (l.style == InterfaceStyle::handasi) {
        const QRectF sq = rowRect(16, 32, 14, 32);
        p.setPen(Qt::NoPen);
        p.setBrush(l.control);
        p.drawRoundedRect(sq, 9, 9);
        paintIcon(p, QRectF(sq.center() - QPointF(9, 9), QSizeF(18, 18)), icon_, l.onControl);
        TextStyle s = t.text.titleMedium.withSize(16).withWeight(700);
        if (arabic && l.titleFont) s.family = *l.titleFont;
        drawKitText(p, rowRect(16 + 32 + 10, block.width() - 74, 14, 32), title_, t.font(s), l.ink, rtl);
    } else {
        p.fillRect(QRectF(block.left(), block.top(), block.width(), hh), l.band);
        p.setPen(QPen(l.gold, 1.2));
        // Raised by half of the 1.2 pen, so the line's lower side meets the bottom of the band.
        p.drawLine(QPointF(block.left(), hh - 0.6), QPointF(block.right(), hh - 0.6));
        paintIn(p, StarPainter{l.band, l.gold}, rowRect(12, 26, (hh - 26) / 2, 26));
        TextStyle s = arabic ? t.text.titleLarge.withSize(19).withWeight(400).withFamily(QStringLiteral("VorelRuqaa"))
                             : t.text.titleLarge.withSize(16).withWeight(700);
        const QFont f = t.font(s);
        // The title gets a little slack over its measured width, but no more than half the block,
        // so a long one leaves space for the ornament after it.
        const double tw = std::min(QFontMetricsF(f).horizontalAdvance(title_) + 4, block.width() / 2);
        drawKitText(p, rowRect(12 + 26 + 10, tw, 0, hh), title_, f, l.onBand, rtl);
        const double bandStart = 12 + 26 + 10 + tw + 12;
        const double bandW = block.width() - bandStart - 12;
        // In a block 300 wide with a title box of 100, the ornament starts at 48 + 100 + 12 = 160
        // and is 300 - 160 - 12 = 128 wide. In a narrow block nothing may be left, and it is then
        // skipped.
        if (bandW > 0) paintIn(p, TazhibPainter{l.gold, l.accent2}, rowRect(bandStart, bandW, (hh - 8) / 2, 8));
    }
    // Dividers between children, indented 16.
    p.setPen(Qt::NoPen);
    for (qsizetype i = 0; i + 1 < children_.size(); ++i) {
        const QRect g = children_[i]->geometry();
        // QRect::bottom() is the last row inside the child, so one more is the free row. A child
        // at 56 with a height of 48 has its bottom at 103, the divider fills row 104 and the next
        // child starts at 105.
        p.fillRect(QRectF(block.left() + 16, g.bottom() + 1, block.width() - 32, 1), l.border);
    }
    // The outline is stroked along the very path used as the clip, which would cut away its outer
    // half if it were still set.
    p.restore();
    const bool m = l.style == InterfaceStyle::makhtuta;
    p.setPen(QPen(m ? l.gold : l.border, m ? 1.4 : 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
}

// ---- sheet header

LookSheetHeader::LookSheetHeader(const QString& title, const QString& icon, QWidget* parent)
    : QWidget(parent), title_(title), icon_(icon) {
    setAccessibleRole(this, QAccessible::Heading);
    setAccessibleName(title);
}

double LookSheetHeader::titleSize() const {
    const UiLook l = lookOf(this);
    return (l.style == InterfaceStyle::handasi ? 20 : 24) + (l.elderly ? 4 : 0);
}

QSize LookSheetHeader::sizeHint() const {
    const UiLook l = lookOf(this);
    const double emblem = l.style == InterfaceStyle::layli ? 42 : l.style == InterfaceStyle::handasi ? 40 : 10;
    // Adds up what paintEvent stacks: emblem, a gap of 10, and a title line of 1.4 times its size.
    // For layli at size 24 that is 42 + 10 + 33.6, rounded up to 86. The emblem heights must match
    // the y values set there, or the title is cut.
    return QSize(240, int(std::ceil(emblem + 10 + titleSize() * 1.4)));
}

void LookSheetHeader::paintEvent(QPaintEvent*) {
    const Theme& t = ThemeScope::of(this);
    const UiLook l = UiLook::of(t);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double cx = width() / 2.0;
    double y = 0;
    if (l.style == InterfaceStyle::layli) {
        const QRectF box(cx - 17, 0, 34, 42);
        paintIn(p, ArchBorder{l.gold, 0.5, 3}, box);
        if (!icon_.isEmpty()) paintIcon(p, QRectF(cx - 9, 12, 18, 18), icon_, l.goldText);
        y = 42;
    } else if (l.style == InterfaceStyle::handasi) {
        const QRectF box(cx - 20, 0, 40, 40);
        paintIn(p, StarPainter{withOpacity(l.control, 0.12), l.control}, box);
        if (!icon_.isEmpty()) paintIcon(p, QRectF(cx - 10, 10, 20, 20), icon_, l.control);
        y = 40;
    } else {
        paintIn(p, TazhibPainter{l.gold, l.accent2}, QRectF(0, 0, width(), 10));
        y = 10;
    }
    y += 10;
    TextStyle s = t.text.titleLarge.withSize(titleSize()).withWeight(700);
    if (isArabic(this) && l.titleFont) {
        s.family = *l.titleFont;
        s.weight = 400;
    }
    drawKitText(p, QRectF(0, y, width(), titleSize() * 1.4), title_, t.font(s),
                l.style == InterfaceStyle::layli ? l.goldText : l.ink, isRtl(this), Qt::AlignCenter);
}

}  // namespace norvex
