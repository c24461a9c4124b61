/*
 * Paints the index's rows straight with QPainter, apart from one child widget, the meta line that
 * SurahRowTile keeps under the name. Boxes are worked out in left-to-right coordinates and passed
 * through onReadingSide() last, so a mirrored row needs no second set of numbers. Look, language
 * and direction are read anew at each paint. SurahRowTile::paintEvent() runs build() first, which
 * makes or drops the meta line, and place() positions that line with the same arithmetic
 * paintEvent() uses for the name, so the two must change together.
 */
#include "features/mushaf/presentation/index/index_rows.h"

#include "core/ui/contrast.h"
#include "core/ui/fonts/font_families.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_icon.h"
#include "core/ui/kit/meta_text.h"
#include "core/ui/painters/arch_painters.h"
#include "core/ui/painters/dome_painter.h"
#include "core/ui/painters/kaaba_painter.h"
#include "core/ui/painters/star_painter.h"
#include "core/ui/painters/tazhib_painter.h"
#include "core/ui/theme.h"
#include "core/ui/ui_look.h"
#include "features/mushaf/presentation/index/index_paint.h"
#include "features/mushaf/presentation/index/index_texts.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <cmath>

namespace norvex {

namespace {

// The margin at both ends of a surah row: the badge and the name are measured from it on one side,
// the page cell on the other.
constexpr double kRowPadding = 12;

// The star is painted from its own origin, hence the translate between save and restore; the label
// is then drawn in the row's coordinates.
void paintBadge(QPainter& p, const QRectF& box, const QString& label, const QColor& fill, const QColor& stroke,
                const QColor& ink, const QWidget* w) {
    p.save();
    p.translate(box.topLeft());
    StarPainter{fill, stroke}.paint(p, box.size());
    p.restore();
    // Three characters get a smaller share of the star: in a 40 pixel badge "12" is set at 12.8,
    // rounded to 13 pixels, and "114" at 11.2, rounded to 11.
    const double size = (label.size() <= 2 ? 0.32 : 0.28) * box.width();
    drawKitText(p, box, label, styledFont(w, size, 600), ink, isRtl(w), Qt::AlignCenter, false, false);
}

// Up to `lines` lines of `text` in `box` from its top, the last one cut with an ellipsis.
double paintLines(QPainter& p, const QRectF& box, const QString& text, const QFont& font, const QColor& colour,
                  int lines, bool rtl) {
    // Breaks the text first and draws afterwards; the return value is the height the drawn lines
    // took.
    const QFontMetricsF fm(font);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setTextDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList out;
    layout.beginLayout();
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        // The width decides how much text the line takes, so it has to be set before textStart()
        // and textLength() are used.
        line.setLineWidth(box.width());
        // The last permitted line takes all the text that is left, not just what wrapped into it,
        // so the ellipsis shows only when the remainder is too wide. With `lines` 2 this is the
        // second pass.
        if (int(out.size()) == lines - 1) {
            out << fm.elidedText(text.mid(line.textStart()), Qt::ElideRight, box.width());
            break;
        }
        // Wrapping leaves the space at the break on the line; trimming keeps it from shifting the
        // text.
        out << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    double y = box.top();
    p.setFont(font);
    p.setPen(colour);
    for (const QString& l : out) {
        drawKitText(p, QRectF(box.left(), y, box.width(), fm.height()), l, font, colour, rtl,
                    Qt::AlignVCenter | Qt::AlignLeading, false, true);
        y += fm.height();
    }
    return y - box.top();
}

}  // namespace

// ---- juz divider

JuzDivider::JuzDivider(const QString& label, QWidget* parent) : QWidget(parent), label_(label) {
    setAccessibleRole(this, QAccessible::Heading);
    setAccessibleName(label);
}

double JuzDivider::labelSize(const UiLook& look) {
    return look.style == InterfaceStyle::makhtuta ? 16 : 13;
}

// makhtuta and layli centre the label, so their drawing is symmetric and needs no mirroring;
// handasi starts at the reading edge and mirrors each box.
void JuzDivider::paintEvent(QPaintEvent*) {
    const UiLook look = lookOf(this);
    const bool rtl = isRtl(this);
    const bool arabic = isArabic(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double cy = height() / 2.0;
    const double w = width();
    if (look.style == InterfaceStyle::makhtuta) {
        // The look's title font is used for Arabic labels only; otherwise styledFont() keeps the
        // theme's family.
        std::optional<QString> family = arabic ? look.titleFont : std::nullopt;
        const QFont font = styledFont(this, labelSize(look), 600, family);
        // The 28 gives 14 pixels of air at each side of the label inside the rounded box.
        const double tw = QFontMetricsF(font).horizontalAdvance(label_) + 28;
        const QRectF box((w - tw) / 2, cy - 15, tw, 30);
        // The box is centred, so one width serves both bands. With w 400 and tw 128 the box runs
        // from 136 to 264 and the bands from 8 to 128 and from 272 to 392. A label too wide for
        // the row gives bands of zero width instead of negative ones.
        const double bandW = std::max(0.0, box.left() - 16);
        for (double x : {8.0, box.right() + 8}) {
            p.save();
            p.translate(x, cy - 5);
            TazhibPainter{look.gold, look.accent2}.paint(p, QSizeF(bandW, 10));
            p.restore();
        }
        p.setPen(QPen(look.gold, 1));
        p.setBrush(look.paper);
        p.drawRoundedRect(box, 14, 14);
        drawKitText(p, box, label_, font, look.goldText, rtl, Qt::AlignCenter, false, false);
        return;
    }
    const QFont font = styledFont(this, 13, 600);
    const double tw = QFontMetricsF(font).horizontalAdvance(label_);
    const QColor line = withOpacity(look.gold, 0.4);
    if (look.style == InterfaceStyle::layli) {
        const double gap = 12;
        // Where the first line ends; the second starts at its mirror image. With w 400 and tw 100
        // the lines run from 16 to 138 and from 262 to 384.
        const double left = (w - tw) / 2 - gap;
        p.setPen(QPen(line, 1));
        p.drawLine(QPointF(16, cy), QPointF(left, cy));
        p.drawLine(QPointF(w - left, cy), QPointF(w - 16, cy));
        drawKitText(p, QRectF((w - tw) / 2 - 2, 0, tw + 4, height()), label_, font, look.goldText, rtl, Qt::AlignCenter,
                    false, false);
        return;
    }
    // handasi: star, label, one hairline to the end.
    const QRectF star = onReadingSide(QRectF(12, cy - 6, 12, 12), w, rtl);
    p.save();
    p.translate(star.topLeft());
    StarPainter{look.goldText, look.goldText}.paint(p, star.size());
    p.restore();
    const QRectF text = onReadingSide(QRectF(32, 0, tw + 2, height()), w, rtl);
    drawKitText(p, text, label_, font, look.goldText, rtl, Qt::AlignCenter, false, false);
    // A box of zero height that only carries the line's two ends through the mirroring. With w 400
    // and tw 56 it runs from 100 to 388, or from 12 to 300 when read right to left. A label that
    // leaves no room gives zero length.
    const QRectF rule = onReadingSide(QRectF(32 + tw + 12, cy, std::max(0.0, w - (32 + tw + 12) - 12), 0), w, rtl);
    p.setPen(QPen(line, 1));
    p.drawLine(QPointF(rule.left(), cy), QPointF(rule.right(), cy));
}

// ---- row frame

IndexRowButton::IndexRowButton(bool current, QWidget* parent) : QAbstractButton(parent), current_(current) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleRole(this, QAccessible::Button);
    // The current flag is set here and has no setter, so a row that becomes current or stops being
    // so has to be replaced by a new one.
    setAccessibleSelected(this, current);
}

// Enter and Return click on key down, through the same clicked signal a pointer raises; other keys
// go on to the base class, which handles Space.
void IndexRowButton::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

// ---- surah row

SurahRowTile::SurahRowTile(const SurahRow& surah, bool current, SurahRowTexts texts, QWidget* parent)
    : IndexRowButton(current, parent), surah_(surah), texts_(std::move(texts)) {}

double SurahRowTile::pageTextSize(const UiLook& look) {
    if (look.style == InterfaceStyle::makhtuta) return look.elderly ? 20 : 17;
    return look.style == InterfaceStyle::handasi ? 15 : 14;
}

bool SurahRowTile::countBesideName(const UiLook& look, bool arabic) {
    return arabic && look.style == InterfaceStyle::makhtuta;
}

// Static and free of the widget, so the spoken text depends only on its arguments. No space is
// added between a prefix and what follows it: the prefix text has to bring its own.
QString SurahRowTile::spokenLabel(const SurahRow& surah, bool arabic, const SurahRowTexts& texts) {
    const auto pick = [arabic](const BilingualText& t) { return arabic ? t.arabic() : t.english(); };
    const NumberFormatter numbers(arabic);
    return QStringList{pick(index_texts::surahPrefix) + (arabic ? surah.nameAr : surah.nameEn), numbers(surah.id),
                       texts.verseCount, pick(surah.isMeccan() ? index_texts::meccan : index_texts::medinan),
                       pick(index_texts::pageShort) + texts.page}
        .join(QStringLiteral("، "));
}

// The column kept for the page number at the far end of the row, still in left-to-right
// coordinates; callers mirror it. In handasi it grows with the number: text 24 wide stays at the
// minimum of 48, text 36 wide gives 56. The font measured here must match pageTextSize() for that
// look. The mark and the name are laid out from this cell's left edge.
QRectF SurahRowTile::pageCell() const {
    const UiLook look = lookOf(this);
    double w = 54;
    if (look.style == InterfaceStyle::layli) w = 44;
    if (look.style == InterfaceStyle::handasi)
        w = std::max(48.0, QFontMetricsF(styledFont(this, 15, 600)).horizontalAdvance(texts_.page) + 20);
    return QRectF(width() - kRowPadding - w, 0, w, height());
}

// The shape drawn inside pageCell(): a 44 by 56 arch box in layli, a box 32 high in handasi, the
// whole cell in makhtuta. Not mirrored yet.
QRectF SurahRowTile::pageBox() const {
    const UiLook look = lookOf(this);
    const QRectF cell = pageCell();
    const double cy = height() / 2.0;
    if (look.style == InterfaceStyle::layli) return QRectF(cell.left(), cy - 28, 44, 56);
    if (look.style == InterfaceStyle::handasi) return QRectF(cell.left(), cy - 16, cell.width(), 32);
    return cell;
}

// Makes the child line again only when the language or the style has changed, so calling it at the
// start of each paint costs little. Anything else the line depends on has to clear built_ first,
// as changeEvent() does.
void SurahRowTile::build() {
    const UiLook look = lookOf(this);
    const bool arabic = isArabic(this);
    if (built_ && builtArabic_ == arabic && builtStyle_ == int(look.style)) return;
    builtArabic_ = arabic;
    builtStyle_ = int(look.style);
    delete meta_;
    // Null tells place() and paintEvent() that there is no line under the name, which is the case
    // for Arabic in makhtuta, where the count is painted beside the name.
    meta_ = nullptr;
    if (!(arabic && look.style == InterfaceStyle::makhtuta)) {
        const QString pieces = texts_.verseCount + QStringLiteral(" · ") +
                               (arabic ? (surah_.isMeccan() ? index_texts::meccan : index_texts::medinan).arabic()
                                       : (surah_.isMeccan() ? index_texts::meccan : index_texts::medinan).english());
        MetaTextOptions options;
        options.maxLines = 1;
        // Under the name, on the reading side.
        options.alignment = isRtl(this) ? Qt::AlignRight | Qt::AlignAbsolute : Qt::AlignLeft | Qt::AlignAbsolute;
        // The 15 or 12 given to the line below is also what place() and paintEvent() work out its
        // height from; the three must agree.
        if (arabic) options.textScale = 1;
        auto* meta = new MetaText(pieces, look.muted, arabic ? (look.elderly ? 15 : 12) : 0, options, this);
        // Presses over the text go to the row itself, so the click and IndexWarmRow's watch on the
        // row work there too.
        meta->setAttribute(Qt::WA_TransparentForMouseEvents);
        meta_ = meta;
        // A child added to a parent that is already visible stays hidden until it is shown.
        meta_->show();
    }
    built_ = true;
    // The spoken text depends on the language, so it is set with the build and not in the
    // constructor.
    setAccessibleName(spokenLabel(surah_, arabic, texts_));
    place();
}

// Puts the meta line below the name paintEvent() draws. In layli at width 400 the page cell starts
// at 344, so the name column runs from 64 to 296.
void SurahRowTile::place() {
    if (!meta_) return;
    const UiLook look = lookOf(this);
    const bool rtl = isRtl(this);
    const bool arabic = isArabic(this);
    const double badge = look.style == InterfaceStyle::makhtuta ? 42 : 40;
    const double markSize = look.style == InterfaceStyle::makhtuta ? 30 : 28;
    const double nameLeft = kRowPadding + badge + 12;
    const double nameRight = pageCell().left() - 10 - markSize - 10;
    const double cy = height() / 2.0;
    QRectF meta;
    if (arabic) {
        const double nameH = arabicNameSize(look.elderly) * 1.6;
        const double metaH = (look.elderly ? 15 : 12) * 1.1 + 4;
        const double top = cy - (nameH + metaH) / 2;
        meta = QRectF(nameLeft, top + nameH, nameRight - nameLeft, metaH);
    } else {
        const double metaH = 20;
        // The top, 2 below the middle, is where paintEvent() ends the name's box.
        meta = QRectF(nameLeft, cy + 2, nameRight - nameLeft, metaH);
    }
    meta_->setGeometry(onReadingSide(meta, width(), rtl).toRect());
}

void SurahRowTile::resizeEvent(QResizeEvent*) {
    place();
}

// The line's alignment is fixed when it is made, and build() does not compare directions, so
// built_ is cleared to force a new line. A change of style needs nothing here: the next paint
// notices it.
void SurahRowTile::changeEvent(QEvent* e) {
    QAbstractButton::changeEvent(e);
    if (e->type() == QEvent::LayoutDirectionChange || e->type() == QEvent::LocaleChange) {
        built_ = false;
        build();
    }
}

void SurahRowTile::paintEvent(QPaintEvent*) {
    // Comes first because the name block below is centred differently depending on whether meta_
    // exists.
    build();
    const UiLook look = lookOf(this);
    const bool rtl = isRtl(this);
    const bool arabic = isArabic(this);
    const double w = width();
    const double cy = height() / 2.0;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);

    // Ground.
    const bool hover = underMouse();
    // The current row keeps its own ground under the pointer: hover is looked at only for the
    // others.
    switch (look.style) {
        case InterfaceStyle::layli:
            if (isCurrent())
                p.fillRect(rect(), withOpacity(look.accent, 0.12));
            else if (hover)
                p.fillRect(rect(), withOpacity(look.accent, 0.05));
            p.setPen(QPen(withOpacity(look.border, 0.6), 1));
            // A 1 pixel pen covers half a pixel to each side, so the half offset fills exactly the
            // last pixel row and antialiasing does not smear it.
            p.drawLine(QPointF(8, height() - 0.5), QPointF(w - 8, height() - 0.5));
            break;
        case InterfaceStyle::handasi: {
            // The outline of a current card is 2 wide and reaches 1 pixel beyond the path; the
            // inset of 1 at the sides keeps it inside the widget.
            const QRectF card = QRectF(rect()).adjusted(1, 4, -1, -4);
            p.setPen(QPen(isCurrent() ? look.accent : look.border, isCurrent() ? 2 : 1));
            p.setBrush(isCurrent() ? mixColours(look.paper, look.accent, 0.10)
                       : hover     ? mixColours(look.paper, look.accent, 0.04)
                                   : look.paper);
            p.drawRoundedRect(card, 14, 14);
            break;
        }
        case InterfaceStyle::makhtuta:
            if (isCurrent())
                p.fillRect(rect(), withOpacity(look.gold, 0.18));
            else if (hover)
                p.fillRect(rect(), withOpacity(look.gold, 0.06));
            p.setPen(QPen(withOpacity(look.gold, 0.35), 1));
            p.drawLine(QPointF(8, height() - 0.5), QPointF(w - 8, height() - 0.5));
            break;
    }
    // Drawn over the ground and before the contents, so the ring never covers text.
    if (hasFocus()) {
        p.setPen(QPen(look.accent, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(2, 5, -2, -5), 12, 12);
    }

    // Badge.
    const double badge = look.style == InterfaceStyle::makhtuta ? 42 : 40;
    // layli keeps the transparent fill and shows only the star's outline.
    QColor fill = Qt::transparent;
    if (look.style == InterfaceStyle::handasi) fill = withOpacity(look.accent, 0.14);
    if (look.style == InterfaceStyle::makhtuta) fill = look.dark ? look.paper : QColor::fromRgba(0xFFF1E1C2);
    const NumberFormatter numbers(arabic);
    paintBadge(p, onReadingSide(QRectF(kRowPadding, cy - badge / 2, badge, badge), w, rtl), numbers(surah_.id), fill,
               look.gold, look.ink, this);

    // Page.
    const QRectF page = onReadingSide(pageBox(), w, rtl);
    const QFont pageFont = styledFont(this, pageTextSize(look), 600);
    if (look.style == InterfaceStyle::layli) {
        // The arch is made at the origin for the page's size and then moved into place.
        const QPainterPath arch = ArchClipper{0.5}.clip(page.size()).translated(page.topLeft());
        p.fillPath(arch, withOpacity(look.gold, 0.14));
        p.setPen(QPen(withOpacity(look.gold, 0.7), 1));
        p.setBrush(Qt::NoBrush);
        p.drawPath(arch);
        // Taking 10 off the top moves the centre of the 56 high box from 28 to 33, which sets the
        // number lower in the arch.
        drawKitText(p, page.adjusted(0, 10, 0, 0), texts_.page, pageFont, look.goldText, rtl, Qt::AlignCenter, false,
                    false);
    } else if (look.style == InterfaceStyle::handasi) {
        p.setPen(Qt::NoPen);
        p.setBrush(withOpacity(look.accent, 0.10));
        p.drawRoundedRect(page, 16, 16);
        drawKitText(p, page, texts_.page, pageFont, look.accent2, rtl, Qt::AlignCenter, false, false);
    } else {
        p.setPen(QPen(withOpacity(look.gold, 0.45), 1));
        // The line stands on the side of the cell that faces the name. The cell is already
        // mirrored, so that is its right edge when read right to left.
        const double edge = rtl ? page.right() : page.left();
        p.drawLine(QPointF(edge, cy - 20), QPointF(edge, cy + 20));
        drawKitText(p, page, texts_.page, pageFont, look.goldText, rtl, Qt::AlignCenter, false, false);
    }

    // Revelation mark.
    const double markSize = look.style == InterfaceStyle::makhtuta ? 30 : 28;
    const QRectF mark =
        onReadingSide(QRectF(pageCell().left() - 10 - markSize, cy - markSize / 2, markSize, markSize), w, rtl);
    p.save();
    p.translate(mark.topLeft());
    const std::optional<QColor> outline = look.dark ? std::optional(withOpacity(look.gold, 0.6)) : std::nullopt;
    if (surah_.isMeccan())
        KaabaPainter{outline}.paint(p, mark.size());
    else
        DomePainter{outline}.paint(p, mark.size());
    p.restore();

    // Name block.
    const double nameLeft = kRowPadding + badge + 12;
    // The same limit as in place(), before the count takes its share.
    double nameRight = pageCell().left() - 10 - markSize - 10;
    if (countBesideName(look, arabic)) {
        const QFont countFont = styledFont(this, look.elderly ? 16 : 13, 400);
        const double cw = QFontMetricsF(countFont).horizontalAdvance(texts_.verseCount) + 4;
        const QRectF count = onReadingSide(QRectF(nameRight - cw, 0, cw, height()), w, rtl);
        drawKitText(p, count, texts_.verseCount, countFont, look.muted, rtl, Qt::AlignCenter, false, false);
        // The count takes its room from the name: text 40 wide gives cw 44, so the name ends 52
        // earlier.
        nameRight -= cw + 8;
    }
    const double nameWidth = std::max(0.0, nameRight - nameLeft);
    if (arabic) {
        const double size = arabicNameSize(look.elderly);
        const double lineHeight = look.style == InterfaceStyle::makhtuta ? 1.8 : 1.6;
        const double nameH = size * lineHeight;
        // Without a meta line the name is centred alone.
        const double metaH = meta_ ? (look.elderly ? 15 : 12) * 1.1 + 4 : 0;
        const double top = cy - (nameH + metaH) / 2;
        QFont f{QString(fontfamily::qcf4Qbsml)};
        f.setPixelSize(int(size));
        // The font has one glyph for each surah, in order: id 1 is U+F100 and id 114 is U+F171.
        const QString glyph = QString(QChar(char16_t(0xF100 + surah_.id - 1)));
        // The block shrinks to fit its width.
        const double natural = QFontMetricsF(f).horizontalAdvance(glyph);
        // Scales the size by available over natural width: 23 pixels with 150 of 200 available
        // gives 17. It never goes below 8, and a column with no width leaves the size alone, so
        // nothing is scaled to zero.
        if (natural > nameWidth && nameWidth > 0) f.setPixelSize(std::max(8, int(size * nameWidth / natural)));
        const QRectF box = onReadingSide(QRectF(nameLeft, top, nameWidth, nameH), w, rtl);
        drawKitText(p, box, glyph, f, look.ink, true, Qt::AlignVCenter | Qt::AlignLeading, false, false);
    } else {
        const QFont nameFont = styledFont(this, 16, 600);
        const QFontMetricsF fm(nameFont);
        // A name too wide for one line gets a box of two. The box's bottom stays at cy + 2, so a
        // second line grows upwards and the meta line keeps its place: at a line height of 20 the
        // top moves from cy - 18 to cy - 38.
        const bool twoLines = fm.horizontalAdvance(surah_.nameEn) > nameWidth;
        const double nameH = fm.height() * (twoLines ? 2 : 1);
        const QRectF box = onReadingSide(QRectF(nameLeft, cy + 2 - nameH, nameWidth, nameH), w, rtl);
        paintLines(p, box, surah_.nameEn, nameFont, look.ink, 2, rtl);
    }
}

// ---- start-list row

IndexStartRow::IndexStartRow(bool current, StartRowTexts texts, QWidget* parent)
    : IndexRowButton(current, parent), texts_(std::move(texts)) {
    // The badge is left out, as it holds the number the title already says.
    setAccessibleName(QStringList{texts_.title, texts_.subtitle, texts_.trailing}.join(QStringLiteral("، ")));
}

// The trailing text is measured first and keeps its full width; title and subtitle wrap or are cut
// in what remains.
void IndexStartRow::paintEvent(QPaintEvent*) {
    const UiLook look = lookOf(this);
    const bool rtl = isRtl(this);
    const double w = width();
    const double cy = height() / 2.0;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double radius = look.style == InterfaceStyle::makhtuta ? 4 : 14;
    const QRectF card = QRectF(rect()).adjusted(1, 4, -1, -4);
    p.setPen(QPen(isCurrent() ? look.accent : look.border, isCurrent() ? 2 : 1));
    p.setBrush(isCurrent()    ? mixColours(look.paper, look.accent, 0.12)
               : underMouse() ? mixColours(look.paper, look.accent, 0.04)
                              : look.paper);
    p.drawRoundedRect(card, radius, radius);
    if (hasFocus()) {
        p.setPen(QPen(look.accent, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(card.adjusted(3, 3, -3, -3), radius, radius);
    }
    const double badge = 40;
    const QColor fill = look.style == InterfaceStyle::handasi ? look.control : withOpacity(look.gold, 0.16);
    const QColor ink = look.style == InterfaceStyle::handasi ? look.onControl : look.ink;
    paintBadge(p, onReadingSide(QRectF(14, cy - badge / 2, badge, badge), w, rtl), texts_.badge, fill, look.gold, ink,
               this);
    const QFont trailingFont = styledFont(this, 14, 600);
    const double tw = QFontMetricsF(trailingFont).horizontalAdvance(texts_.trailing) + 4;
    const QRectF trailing = onReadingSide(QRectF(w - 16 - tw, 0, tw, height()), w, rtl);
    drawKitText(p, trailing, texts_.trailing, trailingFont, look.goldText, rtl, Qt::AlignCenter, false, false);
    const double left = 14 + badge + 14;
    // With w 400 and tw 44 the text starts at 68 and gets 400 - 16 - 44 - 12 - 68 = 260.
    const double textWidth = std::max(0.0, w - 16 - tw - 12 - left);
    const QFont titleFont = styledFont(this, 16, isCurrent() ? 800 : 600);
    const QFont subtitleFont = styledFont(this, 13, 400);
    const QFontMetricsF tf(titleFont), sf(subtitleFont);
    const int titleLines = tf.horizontalAdvance(texts_.title) > textWidth ? 2 : 1;
    const int subtitleLines = sf.horizontalAdvance(texts_.subtitle) > textWidth ? 2 : 1;
    // Uses the real number of lines so that the block stays centred: a title line of 20 and two
    // subtitle lines of 16 make 54 with the gap of 2, starting at 11 in a row 76 high.
    const double blockH = tf.height() * titleLines + sf.height() * subtitleLines + 2;
    const double top = cy - blockH / 2;
    const QRectF titleBox = onReadingSide(QRectF(left, top, textWidth, tf.height() * titleLines), w, rtl);
    paintLines(p, titleBox, texts_.title, titleFont, look.ink, 2, rtl);
    const QRectF subBox =
        onReadingSide(QRectF(left, top + tf.height() * titleLines + 2, textWidth, sf.height() * subtitleLines), w, rtl);
    paintLines(p, subBox, texts_.subtitle, subtitleFont, look.muted, 2, rtl);
}

// ---- search results

IndexResultRow::IndexResultRow(const QString& icon, const QString& text, QWidget* parent)
    : QAbstractButton(parent), icon_(icon) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(48);
    setRowText(text);
}

// The text lives in the base class and paintEvent() reads it from there; the accessible name is a
// separate copy and has to be set along with it.
void IndexResultRow::setRowText(const QString& text) {
    setText(text);
    setAccessibleName(text);
    update();
}

void IndexResultRow::paintEvent(QPaintEvent*) {
    const UiLook look = lookOf(this);
    const bool rtl = isRtl(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).adjusted(1, 2, -1, -2);
    p.setPen(QPen(hasFocus() ? look.accent : look.border, hasFocus() ? 2 : 1));
    // isDown() gives a touch press the same tint as hover.
    p.setBrush(underMouse() || isDown() ? mixColours(look.paper, look.accent, 0.08) : look.paper);
    // The look's radius is held between 4 and 12: 0 becomes 4 and 20 becomes 12.
    p.drawRoundedRect(card, std::min(12.0, std::max(4.0, look.radius)), std::min(12.0, std::max(4.0, look.radius)));
    // An arrow points the way the line reads.
    const QString icon = icon_ == u"arrow_forward" && rtl ? QStringLiteral("arrow_back") : icon_;
    const QRectF iconBox = onReadingSide(QRectF(14, card.center().y() - 12, 24, 24), width(), rtl);
    paintIcon(p, iconBox, icon, look.accent);
    // The text starts 12 after the icon's end at 38 and stops 14 before the row's end, which
    // together make the 64.
    const QRectF textBox = onReadingSide(QRectF(50, 0, std::max(0, width() - 64), height()), width(), rtl);
    drawKitText(p, textBox, text(), styledFont(this, 15, 600), look.ink, rtl, Qt::AlignVCenter | Qt::AlignLeading,
                false, true);
}

}  // namespace norvex
