/*
 * Draws the strip under the shown pages and words a hizb quarter in a long and a short form.
 * rebuild() makes the children whose words depend on the language, from the stored quarter number
 * and catchword, and place() then sets their geometry by hand, as the bar has no layout object.
 * Resizes, layout requests, direction changes and the indicator's showing or hiding lead to
 * place() alone; a language change goes through rebuild(). The children are held in QPointers, so
 * one deleted elsewhere reads as null and is passed over.
 */
#include "features/mushaf/presentation/widgets/frames/reading_bar.h"

#include "core/ui/fonts/font_families.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/meta_text.h"
#include "core/ui/text_style.h"
#include "features/mushaf/presentation/widgets/frames/frame_look.h"
#include "features/mushaf/presentation/widgets/frames/frame_parts.h"
#include "features/mushaf/presentation/widgets/frames/frame_texts.h"
#include "features/mushaf/presentation/widgets/image_page/catchword_texts.h"
#include "features/mushaf/presentation/widgets/image_page/catchword_view.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace norvex {

namespace {

// Guards the table lookups below: a quarter of 0 would give (0 - 1) % 4 = -1 and read before the
// start of the array.
bool knownQuarter(std::optional<qint64> quarter) {
    return quarter && *quarter >= 1 && *quarter <= kHizbQuarters;
}

TextStyle verseFaceStyle() {
    TextStyle s;
    s.size = QuarterLabel::kSize;
    s.height = QuarterLabel::kLineHeight;
    s.family = QString(fontfamily::uthmanicHafs);
    return s;
}

// A style without a height counts as 1.2 times its size. The verse face gives 15 * 1.4 = 21
// pixels.
double lineHeightOf(const TextStyle& style) {
    return std::ceil(style.size * style.height.value_or(1.2));
}

// The catchword written out, in the bar's catchword style.
class CatchwordText : public QWidget {
public:
    CatchwordText(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAccessibleRole(this, QAccessible::StaticText);
    }
    QSize sizeHint() const override {
        const TextStyle s = verseFaceStyle();
        // Rounded up, since a width cut to whole pixels could clip the edge of the last letter.
        return {int(std::ceil(QFontMetricsF(s.toFont()).horizontalAdvance(text_))), int(lineHeightOf(s))};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setFont(verseFaceStyle().toFont());
        p.setPen(frameTokensAt(this).muted);
        p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text_);
    }

private:
    QString text_;
};

}  // namespace

QString quarterWording(const AppLocalizations& l10n, qint64 quarter) {
    if (!knownQuarter(quarter)) return {};
    // Quarters count from 1 and four make a hizb. Quarter 10 gives hizb 9 / 4 + 1 = 3 and word
    // index 9 % 4 = 1, so "Quarter of hizb 3"; quarter 9 has index 0 and is named as the hizb
    // alone.
    const qint64 hizb = (quarter - 1) / 4 + 1;
    static constexpr const BilingualText* words[] = {&frame_texts::hizb, &frame_texts::quarterOfHizb,
                                                     &frame_texts::halfOfHizb, &frame_texts::threeQuartersOfHizb};
    return l10n.pick(*words[(quarter - 1) % 4]) + l10n.numbers()(hizb);
}

QString hizbQuarterText(const AppLocalizations& l10n, std::optional<qint64> quarter, std::optional<qint64> hizb) {
    // `hizb` counts only here: a known quarter works out its own hizb and the argument is ignored.
    if (!knownQuarter(quarter)) return hizb ? hizbLabel(l10n, *hizb) : QString();
    static const QString marks[] = {QString(), QStringLiteral("¼ "), QStringLiteral("½ "), QStringLiteral("¾ ")};
    return marks[(*quarter - 1) % 4] + hizbLabel(l10n, (*quarter - 1) / 4 + 1);
}

// ----- QuarterLabel ---------------------------------------------------------------------------

QuarterLabel::QuarterLabel(const QString& text, std::optional<QColor> colour, QWidget* parent)
    : QWidget(parent), text_(text), colour_(colour) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleRole(this, QAccessible::StaticText);
    setAccessibleName(text_);
}

QList<QuarterLabel::Run> QuarterLabel::runs() const {
    QList<Run> out;
    // The same split into digit runs as in layOutQuarter(), so the families listed here are those
    // the label is drawn in.
    for (const DigitRun& run : mushafDigitRuns(text_))
        out.append({text_.mid(run.start, run.length),
                    QString(run.digits ? fontfamily::velunarNaskh : fontfamily::uthmanicHafs)});
    return out;
}

namespace {
// The text laid out on one line, its digit runs in the Naskh face.
void layOutQuarter(QTextLayout& layout, const QString& text, Qt::LayoutDirection direction) {
    TextStyle digits = verseFaceStyle();
    digits.family = QString(fontfamily::velunarNaskh);
    // Only the digit runs need a format; the rest of the text falls back to the layout's own font,
    // set below.
    QList<QTextLayout::FormatRange> formats;
    for (const DigitRun& run : mushafDigitRuns(text)) {
        if (!run.digits) continue;
        QTextCharFormat format;
        format.setFont(digits.toFont());
        formats.append({int(run.start), int(run.length), format});
    }
    layout.setText(text);
    layout.setFont(verseFaceStyle().toFont());
    QTextOption option;
    option.setTextDirection(direction);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.setFormats(formats);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // Far wider than a label needs, so the line is never squeezed. Callers must therefore measure
    // with naturalTextWidth(), not with the line's width.
    if (line.isValid()) line.setLineWidth(1e6);
    layout.endLayout();
}
}  // namespace

QSize QuarterLabel::sizeHint() const {
    QTextLayout layout;
    // Measured with the same layout that paintEvent() draws, so the hint and the drawing agree.
    layOutQuarter(layout, text_, languageDirection(this));
    const double width = layout.lineCount() ? layout.lineAt(0).naturalTextWidth() : 0;
    return {int(std::ceil(width)), int(lineHeightOf(verseFaceStyle()))};
}

void QuarterLabel::paintEvent(QPaintEvent*) {
    QTextLayout layout;
    layOutQuarter(layout, text_, languageDirection(this));
    if (!layout.lineCount()) return;
    const QTextLine line = layout.lineAt(0);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(colour_.value_or(frameTokensAt(this).muted));
    // A right-to-left line stands at the far end of its million-pixel width, so its left offset
    // has to be taken off again. For a text 60 wide in a label of 100, the left is 999940 and x is
    // 20 - 999940, which puts the first visible pixel at 20.
    const double x = (width() - line.naturalTextWidth()) / 2 - line.naturalTextRect().left();
    const double y = (height() - line.height()) / 2;
    line.draw(&p, QPointF(x, y));
}

// ----- ReadingBar -----------------------------------------------------------------------------

ReadingBar::ReadingBar(ProviderContainer& container, int page, std::optional<qint64> quarter,
                       std::optional<QString> catchword, bool showCatchwordView, QWidget* tools, QWidget* parent)
    : QWidget(parent),
      container_(container),
      page_(page),
      quarterNumber_(knownQuarter(quarter) ? quarter : std::nullopt),
      catchword_(std::move(catchword)),
      showCatchwordView_(showCatchwordView),
      tools_(tools) {
    setObjectName(QStringLiteral("reading-bar"));
    // Must come before rebuild(), whose place() sets the tools' geometry in the bar's coordinates.
    if (tools_) tools_->setParent(this);
    rebuild();
    // Fixed once, after the tools are in. The height in sizeHint() depends on kHeight and the
    // tools alone, so a later indicator or a new language does not change it.
    setFixedHeight(sizeHint().height());
}

QSize ReadingBar::sizeHint() const {
    // The row's parts add up, while the tools lie beneath them and only set a minimum. A quarter
    // of 90 and a catchword of 40 give 24 + 90 + 40 = 154; tools 200 wide raise that to 200.
    int width = 2 * kInset;
    if (quarter_) width += quarter_->sizeHint().width();
    if (catchwordView_) width += catchwordView_->sizeHint().width();
    if (catchwordText_) width += catchwordText_->sizeHint().width();
    if (indicator_ && !indicator_->isHidden())
        width += kIndicatorGap + indicator_->sizeHint().expandedTo(indicator_->minimumSize()).width();
    int height = kHeight;
    // The compact tools stand taller than the strip's text; the bar grows to hold them.
    if (tools_) {
        width = std::max(width, tools_->sizeHint().width());
        height = std::max(height, tools_->sizeHint().height());
    }
    return {width, height};
}

void ReadingBar::setIndicator(QWidget* indicator) {
    // The old indicator lives until the event loop deletes it, but its events no longer match
    // indicator_ in eventFilter(). Passing null just removes it.
    if (indicator_) indicator_->deleteLater();
    indicator_ = indicator;
    if (indicator_) {
        indicator_->setParent(this);
        indicator_->setObjectName(QStringLiteral("reading-bar-indicator"));
        indicator_->installEventFilter(this);
        indicator_->show();
    }
    place();
}

void ReadingBar::setRowSpan(std::optional<std::pair<int, int>> span) {
    if (span == rowSpan_) return;
    rowSpan_ = span;
    place();
}

void ReadingBar::rebuild() {
    // deleteLater() keeps an old child alive for a while, so its QPointer would not be null yet.
    // The pointers are cleared by hand so that place() below sees new children only.
    if (quarter_) quarter_->deleteLater();
    if (catchwordView_) catchwordView_->deleteLater();
    if (catchwordText_) catchwordText_->deleteLater();
    quarter_ = nullptr;
    catchwordView_ = nullptr;
    catchwordText_ = nullptr;
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    if (quarterNumber_) {
        quarter_ = new QuarterLabel(quarterWording(l10n, *quarterNumber_), std::nullopt, this);
        quarter_->setObjectName(QStringLiteral("reading-bar-quarter"));
        // A child added to a parent that is already visible stays hidden until it is shown.
        quarter_->show();
    }
    // The view takes precedence over the written word and is handed the catchword too. With
    // neither, that end of the row stays empty.
    if (showCatchwordView_) {
        TextStyle style = verseFaceStyle();
        style.colour = frameTokensAt(this).muted;
        catchwordView_ = new CatchwordView(container_, page_, catchword_, style, this);
        catchwordView_->setVisible(true);  // its own show() picks what it shows
    } else if (catchword_) {
        catchwordText_ = new CatchwordText(*catchword_, this);
        catchwordText_->setAccessibleName(l10n.pick(catchword_texts::firstWordIs) + *catchword_);
        catchwordText_->show();
    }
    place();
}

void ReadingBar::place() {
    if (tools_) {
        // The tools are centred on the whole bar, whatever the row span, and lowered so that the
        // row's labels stay above them.
        const QSize s = tools_->sizeHint().expandedTo(tools_->minimumSize()).boundedTo(size());
        tools_->setGeometry(QRect(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s));
        tools_->lower();
    }
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // The row's ends: the bar's, or the shown pages' where they are set and lie within it.
    int rowLeft = 0, rowRight = width();
    // An empty or reversed span is ignored and one that sticks out is cut. In a bar 800 wide, a
    // span of 100 to 900 becomes 100 to 800, so the edges are 112 and 788 and `inner` is 676.
    if (rowSpan_ && rowSpan_->first < rowSpan_->second) {
        rowLeft = std::clamp(rowSpan_->first, 0, width());
        rowRight = std::clamp(rowSpan_->second, rowLeft, width());
    }
    const int leftEdge = rowLeft + kInset;
    const int rightEdge = rowRight - kInset;
    const int inner = std::max(0, rightEdge - leftEdge);
    // The quarter at the start of the row, the catchword at its end.
    const auto at = [&](QWidget* w, bool start) {
        const QSize s = w->sizeHint().expandedTo(w->minimumSize()).boundedTo(QSize(inner, height()));
        // The start is the left in a left-to-right bar and the right in a right-to-left one; the
        // end is the opposite side.
        const bool left = start != rtl;
        const int x = left ? leftEdge : rightEdge - s.width();
        w->setGeometry(x, (height() - s.height()) / 2, s.width(), s.height());
        w->raise();
    };
    // Goes first, because the indicator's offset below reads the width the quarter has just been
    // given.
    if (quarter_) at(quarter_, true);
    if (indicator_) {
        // After the quarter, on its side of the row.
        const int before = quarter_ ? quarter_->width() + kIndicatorGap : 0;
        const QSize s = indicator_->sizeHint()
                            .expandedTo(indicator_->minimumSize())
                            .boundedTo(QSize(std::max(0, inner - before), height()));
        // Right to left, with the right edge at 788, a quarter of 90 and an indicator of 60:
        // `before` is 98 and x is 788 - 98 - 60 = 630.
        const int x = rtl ? rightEdge - before - s.width() : leftEdge + before;
        indicator_->setGeometry(x, (height() - s.height()) / 2, s.width(), s.height());
        indicator_->raise();
    }
    if (catchwordView_) at(catchwordView_, false);
    if (catchwordText_) at(catchwordText_, false);
}

void ReadingBar::resizeEvent(QResizeEvent*) {
    place();
}

bool ReadingBar::eventFilter(QObject* watched, QEvent* e) {
    // The indicator shows and hides itself as the portion comes and goes.
    if (watched == indicator_ &&
        (e->type() == QEvent::Show || e->type() == QEvent::Hide || e->type() == QEvent::LayoutRequest))
        place();
    // The event is only observed, never consumed, so the indicator still handles it itself.
    return QWidget::eventFilter(watched, e);
}

bool ReadingBar::event(QEvent* e) {
    // The catchword view grows once its picture arrives.
    if (e->type() == QEvent::LayoutRequest) place();
    return QWidget::event(e);
}

void ReadingBar::changeEvent(QEvent* e) {
    // The words were picked when the children were made, so a new language needs new children. A
    // new direction only moves them.
    if (e->type() == QEvent::LocaleChange || e->type() == QEvent::LanguageChange) rebuild();
    if (e->type() == QEvent::LayoutDirectionChange) place();
    QWidget::changeEvent(e);
}

}  // namespace norvex
