/*
 * Paints a title page as one vertical column of text. lines() decides which texts appear and in
 * what order, and paintEvent takes them one by one with a running index, so the two must agree on
 * that order and on when the calligrapher's line is present. Each text becomes a Paragraph that
 * wraps and measures itself on construction. The measured heights then centre the column before
 * anything is drawn.
 */
#include "features/mushaf/presentation/widgets/art/shamarly_cover.h"

#include "core/ui/fonts/bundled_fonts.h"
#include "core/ui/fonts/font_families.h"
#include "features/mushaf/presentation/widgets/art/cover_texts.h"

#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <memory>

namespace norvex {
namespace {

constexpr double kInset = 12;

QFont faceOf(QLatin1String family, double size, bool bold) {
    QFont font;
    font.setFamilies(resolveFontFamilies({QString(family)}));
    // Font sizes are whole pixels, so 40.4 becomes 40. The floor of 1 is there because Qt refuses
    // a pixel size of zero or less.
    font.setPixelSize(std::max(1, int(std::lround(size))));
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    return font;
}

// A centred right-to-left paragraph wrapped to `width`, each line `lineHeight` × its size high.
struct Paragraph {
    // QTextLayout can be neither copied nor moved. Holding it by pointer makes a Paragraph
    // movable, which replacing the title in paintEvent relies on.
    std::unique_ptr<QTextLayout> layout;
    QColor colour;
    double height = 0;
    double widest = 0;

    Paragraph(const QString& text, const QFont& font, const QColor& c, double width, double lineHeight, bool wrap)
        : layout(std::make_unique<QTextLayout>(text, font)), colour(c) {
        QTextOption option(Qt::AlignHCenter);
        option.setTextDirection(Qt::RightToLeft);
        option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::NoWrap);
        layout->setTextOption(option);
        const double step = font.pixelSize() * lineHeight;
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, height + (step - line.height()) / 2));
            widest = std::max(widest, line.naturalTextWidth());
            height += step;
        }
        layout->endLayout();
    }
};

}  // namespace

ShamarlyCover::ShamarlyCover(QColor ink, QColor secondary, QColor rule, std::optional<QString> calligrapher,
                             QWidget* parent)
    : QWidget(parent), ink_(ink), secondary_(secondary), rule_(rule), calligrapher_(std::move(calligrapher)) {
    // The texts are painted, not held in labels, so assistive tools need a name set here.
    setAccessibleName(cover_texts::shamarlyTitle.arabic());
}

QStringList ShamarlyCover::lines() const {
    QStringList texts{cover_texts::shamarlyTitle.arabic()};
    if (calligrapher_) texts.append(cover_texts::writtenBy.arabic() + QLatin1Char(' ') + *calligrapher_);
    texts << cover_texts::usageNotice.arabic() << cover_texts::secondIssue.arabic() << cover_texts::issueDate.arabic();
    return texts;
}

void ShamarlyCover::paintEvent(QPaintEvent*) {
    const double width = this->width() - 2 * kInset;
    if (width <= 0 || height() <= 0) return;
    const QStringList texts = lines();
    qsizetype next = 0;

    // The title at 54, scaled down (never up) to the width.
    Paragraph title(texts[next++], faceOf(fontfamily::vorelRuqaa, 54, true), ink_, 1e6, 1.4, false);
    if (title.widest > width) {
        title =
            Paragraph(texts[0], faceOf(fontfamily::vorelRuqaa, 54 * width / title.widest, true), ink_, 1e6, 1.4, false);
    }
    std::optional<Paragraph> byLine;
    // Tests the same member as lines(). If the two conditions differed, every later text would
    // land in the wrong paragraph.
    if (calligrapher_)
        byLine.emplace(texts[next++], faceOf(fontfamily::velunarNaskh, 17, false), ink_, width, 1.4, true);
    Paragraph notice(texts[next++], faceOf(fontfamily::velunarNaskh, 14, false), ink_, width, 1.7, true);
    Paragraph issue(texts[next++], faceOf(fontfamily::velunarNaskh, 13, true), secondary_, width, 1.4, true);
    Paragraph date(texts[next++], faceOf(fontfamily::velunarNaskh, 12, false), secondary_, width, 1.4, true);

    constexpr double kRule = 180, kRuleGap = 18;
    // The gaps here must match the steps added to y below, or the column is no longer centred.
    const double total = title.height + 6 + (byLine ? byLine->height : 0) + kRuleGap + kRule + kRuleGap +
                         notice.height + 18 + issue.height + date.height;
    // Negative when the column is taller than the widget, which then cuts it equally at top and
    // bottom.
    double y = (height() - total) / 2;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Moves y down by the paragraph's height, so the order of the calls is the order on the page.
    const auto draw = [&](const Paragraph& paragraph, double left, double boxWidth) {
        p.setPen(paragraph.colour);
        // An unbounded line is centred on its own width; place it over the middle of the box.
        const double offset = boxWidth >= 1e6 ? -(1e6 - width) / 2 : 0;
        paragraph.layout->draw(&p, QPointF(left + offset, y));
        y += paragraph.height;
    };
    draw(title, kInset, 1e6);
    y += 6;
    if (byLine) draw(*byLine, kInset, width);
    y += kRuleGap;
    p.fillRect(QRectF(std::floor(this->width() / 2.0), std::round(y), 1, kRule), rule_);  // whole pixels
    y += kRule + kRuleGap;
    draw(notice, kInset, width);
    y += 18;
    draw(issue, kInset, width);
    draw(date, kInset, width);
}

}  // namespace norvex
