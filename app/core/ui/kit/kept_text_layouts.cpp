#include "core/ui/kit/kept_text_layouts.h"

#include <QCache>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QHashFunctions>
#include <QPaintEngine>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>
#include <QThread>

#include <cmath>

namespace norvex {
namespace {

// Everything the eliding, the shaping and the line breaking depend on. The font is the
// painter's, which carries what the widget's font resolves into it; the device's resolution is
// not part of a font's equality, so it is kept beside it. Eliding measures in the caller's own
// font. The box's height decides how many lines are laid.
struct Key {
    QString text;
    QFont font;
    int dpi = 0;
    qreal width = 0, height = 0;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    QTextOption::WrapMode wrap = QTextOption::NoWrap;
    bool elide = false;
    QFont elideFont;

    bool operator==(const Key& o) const {
        return width == o.width && height == o.height && dpi == o.dpi && direction == o.direction && wrap == o.wrap &&
               elide == o.elide && text == o.text && font == o.font && (!elide || elideFont == o.elideFont);
    }
};

size_t qHash(const Key& k, size_t seed = 0) {
    return qHashMulti(seed, k.text, k.width, k.height, k.dpi, int(k.direction), int(k.wrap), k.font.pointSizeF(),
                      k.font.pixelSize(), k.font.family());
}

struct Laid {
    QString shown;
    bool exact = true;  // false: drawn by drawText
    QTextLayout layout;
    qreal width = 0, height = 0;
    // Right-aligned right-to-left lines that end in spaces are moved by the width of those
    // spaces, which only Qt's own text engine can tell: such text is drawn by drawText.
    bool spacesEndAnRtlLine = false;
};

// On the interface thread only (layouts hold font engines of their thread). Never destroyed:
// the layouts' font engines must not outlive the application's font system at exit.
QCache<Key, Laid>& kept() {
    static auto* cache = new QCache<Key, Laid>(KeptTextLayouts::kMaxLayouts);
    return *cache;
}

bool plainText(const QString& text) {
    for (const QChar c : text)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar(0x9c) ||
            c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return false;
    return true;
}

QString shownOf(const QString& text, const QFont& font, const QRectF& box, bool elide) {
    return elide ? QFontMetricsF(font).elidedText(text, Qt::ElideRight, box.width()) : text;
}

std::unique_ptr<Laid> layOut(const Key& key, const QTextOption& option) {
    auto laid = std::make_unique<Laid>();
    laid->shown = shownOf(key.text, key.elideFont, QRectF(0, 0, key.width, key.height), key.elide);
    if (key.font.underline() || key.font.overline() || key.font.strikeOut() || !plainText(laid->shown)) {
        laid->exact = false;
        return laid;
    }
    QTextOption engineOption = option;
    engineOption.setAlignment(Qt::AlignLeft);  // placed by hand below, as drawText does
    QTextLayout& layout = laid->layout;
    layout.setText(laid->shown);
    layout.setFont(key.font);
    layout.setTextOption(engineOption);
    layout.setCacheEnabled(true);
    const bool wrap = key.wrap != QTextOption::NoWrap;
    const qreal lineWidth = wrap ? std::max<qreal>(0, key.width) : qreal(0x01000000);
    const qreal leading = QFontMetricsF(key.font).leading();
    qreal height = -leading, width = 0;
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(lineWidth);
        height += leading;
        height = std::ceil(height);  // lines on whole pixels
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent();
        width = std::max(width, line.naturalTextWidth());
        if (height >= key.height) break;
    }
    layout.endLayout();
    laid->width = width;
    laid->height = height;
    if (key.direction == Qt::RightToLeft) {
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            const int end = line.textStart() + line.textLength();
            if (line.textLength() > 0 && end <= laid->shown.size() && laid->shown.at(end - 1).isSpace())
                laid->spacesEndAnRtlLine = true;
        }
    }
    return laid;
}

}  // namespace

namespace KeptTextLayouts {

void draw(QPainter& p, const QRectF& box, const QString& text, const QFont& font, const QTextOption& option,
          bool elide) {
    const bool keepable = p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Raster && p.device() &&
                          QCoreApplication::instance() &&
                          QThread::currentThread() == QCoreApplication::instance()->thread();
    if (!keepable) {
        p.drawText(box, shownOf(text, font, box, elide), option);
        return;
    }
    Key key{text,
            p.font(),
            p.device()->logicalDpiY(),
            box.width(),
            box.height(),
            option.textDirection(),
            option.wrapMode(),
            elide,
            elide ? font : QFont()};
    Laid* laid = kept().object(key);
    if (!laid) {
        laid = layOut(key, option).release();
        kept().insert(key, laid);  // never refused: each layout costs 1
    }
    if (laid->shown.isEmpty()) return;  // drawText draws nothing either
    const Qt::Alignment align = option.alignment();
    const bool right = align & Qt::AlignRight, centre = align & Qt::AlignHCenter;
    if (!laid->exact || (right && laid->spacesEndAnRtlLine)) {
        p.drawText(box, laid->shown, option);
        return;
    }

    // The placement of qt_format_text: the block within the box, then each line on its own.
    qreal yoff = 0, xoff = 0;
    if (align & Qt::AlignBottom)
        yoff = box.height() - laid->height;
    else if (align & Qt::AlignVCenter)
        yoff = (box.height() - laid->height) / 2;
    if (right)
        xoff = box.width() - laid->width;
    else if (centre)
        xoff = (box.width() - laid->width) / 2;
    const QRectF bounds(box.x() + xoff, box.y() + yoff, laid->width, laid->height);
    const bool clip = !box.contains(bounds);
    if (clip) {
        p.save();
        p.setClipRect(box, Qt::IntersectClip);
    }
    for (int i = 0; i < laid->layout.lineCount(); ++i) {
        const QTextLine line = laid->layout.lineAt(i);
        const qreal advance = line.horizontalAdvance();
        xoff = right ? box.width() - advance : centre ? (box.width() - advance) / 2 : 0;
        line.draw(&p, QPointF(box.x() + xoff, box.y() + yoff));
    }
    if (clip) p.restore();
}

int count() {
    return int(kept().count());
}

void clear() {
    kept().clear();
}

}  // namespace KeptTextLayouts

}  // namespace norvex
