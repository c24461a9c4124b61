/*
 * Shows short facts parted by separator dots as one wrapping paragraph, with a small star drawn at
 * the separators that stay inside a line. The text is split into pieces, rejoined with a
 * one-character slot per separator, and laid out with the slots widened to a star's room.
 * `linesFor` decides the line breaks and the elision; `heightForWidth` counts its lines, and
 * `paintedAt` lays each one out again to find the star centres. Both must use the same font,
 * width, direction and alignment, or their line numbers stop matching. `paintEvent` keeps the
 * result until one of its keys changes.
 */
#include "core/ui/kit/meta_text.h"

#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/painters/ornament_paths.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QStyle>
#include <QTextLayout>

#include <memory>

namespace norvex {

// Built on the first call and shared afterwards. The pattern takes in the spaces around the dot,
// so replacing or splitting leaves no stray spaces beside it.
const QRegularExpression& metaSeparatorPattern() {
    static const QRegularExpression re(QStringLiteral("\\s*[\u00B7\u2022\u2219\u22C5\u30FB]\\s*"));
    return re;
}

QString withDashSeparators(const QString& text) {
    QString out = text;
    return out.replace(metaSeparatorPattern(), QStringLiteral(" \u2013 "));
}

// One character in U+0600 to U+06FF anywhere in the text selects the Arabic comma for all its
// separators; otherwise "a · b" becomes "a, b".
QString joinMetaSeparator(const QString& text) {
    const bool arabic = std::any_of(text.begin(), text.end(), [](QChar c) { return c >= u'\u0600' && c <= u'\u06FF'; });
    QString out = text;
    return out.replace(metaSeparatorPattern(), arabic ? QStringLiteral("\u060C ") : QStringLiteral(", "));
}

// Empty pieces are kept: text without a separator gives one piece, and a leading separator gives
// an empty first piece.
QStringList metaPieces(const QString& text) {
    return text.split(metaSeparatorPattern());
}

Qt::LayoutDirection languageDirection(const QWidget* widget) {
    return isArabic(widget) ? Qt::RightToLeft : Qt::LeftToRight;
}

namespace {

// The separators become one breakable en space each, widened by letter spacing to the star's box
// (0.55 of the font size plus 0.35 on either side), so the paragraph wraps and runs in either
// direction like plain text and the stars are drawn where those spaces land.
constexpr QChar kStarSlot = u'\u2002';

struct MetaParagraph {
    QString text;            // the pieces joined by star slots
    QList<qsizetype> slots;  // positions of the star slots in `text`
};

// Pieces "ab", "cd" and "e" give a text of 7 characters with slots at 2 and 5. Positions are
// recorded here rather than searched for later, so an en space within a piece is not taken for a
// star.
MetaParagraph paragraphOf(const QStringList& pieces) {
    MetaParagraph out;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0) {
            out.slots.append(out.text.size());
            out.text.append(kStarSlot);
        }
        out.text.append(pieces[i]);
    }
    return out;
}

// A font set in points reports a pixel size of -1, hence the fallback to its point size.
double fontSizeOf(const QFont& f) {
    return f.pixelSize() > 0 ? f.pixelSize() : f.pointSizeF();
}

// A laid-out block of `text` (slots at `slots` widened for the stars) at `width`.
std::unique_ptr<QTextLayout> layOutMeta(const QString& text, const QList<qsizetype>& slots, const QFont& f,
                                        double width, bool rtl, Qt::Alignment alignment) {
    auto layout = std::make_unique<QTextLayout>(text, f);
    // The text layout reads Qt::AlignLeading as the left edge whatever its direction: resolve the
    // reading-side alignments to the side they name in this direction.
    QTextOption option(QStyle::visualAlignment(rtl ? Qt::RightToLeft : Qt::LeftToRight, alignment));
    option.setWrapMode(QTextOption::WordWrap);
    option.setTextDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    layout->setTextOption(option);
    const double fs = fontSizeOf(f);
    // Letter spacing is added to the character's own advance, so that advance is subtracted first:
    // at size 20 the slot must be 25 wide, and an en space of 10 gets 15 more.
    const double extra = 1.25 * fs - QFontMetricsF(f).horizontalAdvance(kStarSlot);
    QList<QTextLayout::FormatRange> ranges;
    for (qsizetype at : slots) {
        QTextCharFormat format;
        format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
        format.setFontLetterSpacing(extra);
        ranges.append({int(at), 1, format});
    }
    layout->setFormats(ranges);
    layout->beginLayout();
    double y = 0;
    // Each line needs its width before the next is created, because the next starts where this one
    // broke; an invalid line means the text is used up.
    for (;;) {
        QTextLine line = layout->createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout->endLayout();
    return layout;
}

// The positions of `slots` that fall inside [from, to) of the paragraph, shifted to start at 0.
QList<qsizetype> slotsIn(const QList<qsizetype>& slots, qsizetype from, qsizetype to) {
    // With slots 2 and 5, the range [3, 7) gives 2.
    QList<qsizetype> out;
    for (qsizetype at : slots)
        if (at >= from && at < to) out.append(at - from);
    return out;
}

}  // namespace

MetaText::MetaText(const QString& text, const QColor& colour, double fontSize, QWidget* parent)
    : MetaText(text, colour, fontSize, MetaTextOptions{}, parent) {}

MetaText::MetaText(const QString& text, const QColor& colour, double fontSize, const MetaTextOptions& options,
                   QWidget* parent)
    : QWidget(parent), text_(text), colour_(colour), size_(fontSize), options_(options) {
    setAccessibleRole(this, QAccessible::StaticText);
    // A given label wins; otherwise the separators are announced as commas, since the stars exist
    // only as painting.
    setAccessibleName(options_.semanticsLabel.isEmpty() ? joinMetaSeparator(text) : options_.semanticsLabel);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Built from the theme in force on each call; a size, weight or text scale of zero or less leaves
// the theme's own value.
QFont MetaText::font() const {
    const Theme& t = ThemeScope::of(this);
    TextStyle s = t.text.bodyMedium;
    if (size_ > 0) s.size = size_;
    if (options_.fontWeight > 0) s = s.withWeight(options_.fontWeight);
    return options_.textScale > 0 ? t.fontAtScale(s, options_.textScale) : t.font(s);
}

bool MetaText::rightToLeft() const {
    if (options_.textDirection == MetaTextDirection::language) return languageDirection(this) == Qt::RightToLeft;
    return isRtl(this);
}

MetaText::Lines MetaText::linesFor(double width) const {
    const MetaParagraph para = paragraphOf(metaPieces(text_));
    const QFont f = font();
    const bool rtl = rightToLeft();
    const auto layout = layOutMeta(para.text, para.slots, f, width, rtl, options_.alignment);
    Lines out;
    const int count = layout->lineCount();
    // A `maxLines` of zero or less means no limit.
    const int shown = options_.maxLines > 0 ? std::min(count, options_.maxLines) : count;
    for (int i = 0; i < shown; ++i) {
        const QTextLine line = layout->lineAt(i);
        out.texts.append(para.text.mid(line.textStart(), line.textLength()).trimmed());
    }
    if (shown < count && shown > 0) {
        // Cut the rest at the longest start that still fits on one line with an ellipsis.
        const qsizetype from = layout->lineAt(shown - 1).textStart();
        const QString rest = para.text.mid(from);
        // Binary search over the characters kept: `lo` is the longest length known to fit, or 0,
        // and `hi` the longest still possible. If nothing fits, the ellipsis stands alone.
        qsizetype lo = 0, hi = rest.size();
        while (lo < hi) {
            // Rounded up so that the search ends: with `lo` 3 and `hi` 4, rounding down would try
            // 3 again forever.
            const qsizetype mid = (lo + hi + 1) / 2;
            const QString candidate = rest.left(mid).trimmed() + QChar(0x2026);
            const auto probe =
                layOutMeta(candidate, slotsIn(para.slots, from, from + mid), f, width, rtl, options_.alignment);
            if (probe->lineCount() <= 1)
                lo = mid;
            else
                hi = mid - 1;
        }
        out.texts.last() = rest.left(lo).trimmed() + QChar(0x2026);
        out.elided = true;
    }
    // Done last, because the slot positions used above hold only while a separator is a single
    // character.
    for (QString& line : out.texts) line.replace(kStarSlot, QStringLiteral(" \u00B7 "));
    return out;
}

QSize MetaText::sizeHint() const {
    const MetaParagraph para = paragraphOf(metaPieces(text_));
    const QFont f = font();
    // The width is large enough to keep ordinary text on one line, so the hint is the unwrapped
    // width; narrower widths get their height from `heightForWidth`.
    const auto layout = layOutMeta(para.text, para.slots, f, 1e6, rightToLeft(), options_.alignment);
    const double w = layout->lineCount() > 0 ? layout->lineAt(0).naturalTextWidth() : 0;
    return QSize(int(std::ceil(w)) + 2, int(std::ceil(QFontMetricsF(f).height())));
}

int MetaText::heightForWidth(int width) const {
    // At least one line is counted, so the height never falls to zero lines. The product is
    // rounded up once: three lines of 19.2 give 58.
    const int lines = int(std::max<qsizetype>(1, linesFor(width).texts.size()));
    return int(std::ceil(QFontMetricsF(font()).height() * lines));
}

// The layouts and star centres for one font, width and direction. Colours are left out and read at
// each paint, so a change of colour needs no new layout.
struct MetaText::Painted {
    QFont font;
    int width = 0;
    bool rtl = false;
    double star = 0;
    struct Line {
        std::unique_ptr<QTextLayout> layout;  // the line laid out on its own
        double y = 0;
        QList<QPointF> stars;  // centres
    };
    std::vector<Line> lines;
};

// Defined here, after `Painted`, because destroying one needs its complete type.
MetaText::~MetaText() = default;

std::unique_ptr<MetaText::Painted> MetaText::paintedAt(const QFont& f, int width, bool rtl) const {
    auto painted = std::make_unique<Painted>();
    painted->font = f;
    painted->width = width;
    painted->rtl = rtl;
    painted->star = 0.55 * fontSizeOf(f);
    const MetaParagraph para = paragraphOf(metaPieces(text_));
    const Lines lines = linesFor(width);
    double y = 0;
    // Each shown line is laid out on its own, so an elided last line keeps its stars too.
    const auto whole = layOutMeta(para.text, para.slots, f, width, rtl, options_.alignment);
    for (qsizetype i = 0; i < lines.texts.size(); ++i) {
        const QTextLine source = whole->lineAt(int(i));
        const qsizetype from = source.textStart();
        const bool last = i == lines.texts.size() - 1;
        // An elided last line first takes the whole rest of the paragraph, which is then replaced
        // by the shortened text.
        QString text = para.text.mid(from, last && lines.elided ? -1 : source.textLength());
        if (last && lines.elided) {
            QString shown = lines.texts[i];
            // Turns the three-character separator back into one slot, so that positions in this
            // text line up with those of the paragraph again.
            shown.replace(QStringLiteral(" \u00B7 "), QString(kStarSlot));
            text = shown;
        }
        const QList<qsizetype> slots = slotsIn(para.slots, from, from + text.size());
        auto one = layOutMeta(text, slots, f, width, rtl, options_.alignment);
        if (one->lineCount() == 0) continue;
        const QTextLine line = one->lineAt(0);
        Painted::Line drawn{nullptr, y, {}};
        for (qsizetype at : slots) {
            if (at == text.size() - 1) continue;  // a slot the line ends with draws no star
            const double x1 = line.cursorToX(int(at));
            const double x2 = line.cursorToX(int(at + 1));
            // The midpoint holds in both directions: edges at 40 and 65 give 52.5, whichever comes
            // first. The centre already includes the line's `y`, while the layout itself starts at
            // 0 and is moved down when drawn.
            drawn.stars.append(QPointF((x1 + x2) / 2, y + line.height() / 2));
        }
        y += line.height();
        drawn.layout = std::move(one);
        painted->lines.push_back(std::move(drawn));
    }
    return painted;
}

void MetaText::paintEvent(QPaintEvent*) {
    const QFont f = font();
    const bool rtl = rightToLeft();
    // A theme change that alters the font is caught by the font comparison, a resize by the width.
    if (!painted_ || painted_->width != width() || painted_->rtl != rtl || painted_->font != f)
        painted_ = paintedAt(f, width(), rtl);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // An invalid colour stands for the look's muted ink; the stars take the look's gold either
    // way.
    p.setPen(colour_.isValid() ? colour_ : lookOf(this).muted);
    const QColor gold = lookOf(this).goldText;
    for (const Painted::Line& line : painted_->lines) {
        line.layout->lineAt(0).draw(&p, QPointF(0, line.y));
        for (const QPointF& centre : line.stars) p.fillPath(starPath(centre, painted_->star / 2), gold);
    }
}

}  // namespace norvex
