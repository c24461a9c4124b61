/*
 * Lays out the daily log as one group per day with a custom-painted row per dhikr, or as a hint
 * and a start button when the log is empty. The rows of a view share one TasbihLogRowMetrics,
 * which remembers fonts, line heights, count widths and wrapped titles, since layout and painting
 * ask for the same measurements repeatedly. Height and painting use the same helpers, so what
 * heightForWidth() reserves is what paintEvent() fills. The cached values depend on the fonts, so
 * a font change must clear them before anything is measured again.
 */
#include "features/tasbih/presentation/tasbih_log_screen_view.h"

#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/look_cards.h"
#include "features/tasbih/presentation/tasbih_log_screen_texts.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace norvex {

namespace {

constexpr double kSide = 16;      // the row's padding at both ends
constexpr double kVertical = 10;  // above and below the texts
constexpr double kCountGap = 16;  // between the texts and the count

KitLabel* mutedText(const QString& text) {
    auto* label = new KitLabel(text, [](const Theme& t) { return t.text.bodyMedium.withColour(UiLook::of(t).muted); });
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

}  // namespace

// The first widget to ask resolves the fonts for every row sharing this object; they stay until
// clear().
const TasbihLogRowMetrics::Fonts& TasbihLogRowMetrics::fonts(const QWidget& widget) {
    if (!fonts_) {
        const Theme& t = ThemeScope::of(&widget);
        fonts_ =
            Fonts{t.font(t.text.bodyLarge), t.font(t.text.bodyMedium),
                  t.font(t.text.titleLarge.withSize(20).withWeight(600).withFamily(QStringLiteral("NorvexDigits")))};
    }
    return *fonts_;
}

double TasbihLogRowMetrics::lineHeight(const QString& text, const QFont& font) {
    // Separate tables, because the same text can occur as title and subtitle with different
    // heights. The font itself is not part of the key.
    QHash<QString, double>& heights = fonts_ && font == fonts_->subtitle ? subtitleHeights_ : titleHeights_;
    const auto found = heights.constFind(text);
    if (found != heights.cend()) return *found;
    return *heights.insert(text, naturalLineHeight(text, font));
}

double TasbihLogRowMetrics::countWidth(const QString& count, const QFont& font) {
    const auto found = countWidths_.constFind(count);
    if (found != countWidths_.cend()) return *found;
    // Rounded up so that the count still fits once its width is cut to an int. The key is the text
    // alone, so callers must keep to one font.
    return *countWidths_.insert(count, std::ceil(QFontMetricsF(font).horizontalAdvance(count)));
}

QStringList TasbihLogRowMetrics::titleLines(const QString& title, const QFont& font, double width, bool rtl,
                                            int maxLines) {
    // The letter marks the direction and also separates the width from the title, so a title
    // starting with digits cannot run into the number.
    const QString key = QString::number(width) + (rtl ? u'r' : u'l') + title;
    const auto found = lines_.constFind(key);
    if (found != lines_.cend()) return *found;
    QTextLayout layout(title, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // A very narrow row can give a zero or negative width. The width must be set before the
        // line's text length is read below.
        line.setLineWidth(std::max(width, 1.0));
        // With maxLines = 2, the first line wraps normally and the second takes all the remaining
        // text, elided. simplified() turns line breaks into spaces, as the elided text has to stay
        // on one line.
        if (lines.size() == maxLines - 1) {
            // The last line allowed holds the rest of the text, cut to the width.
            const QString rest = title.mid(line.textStart()).simplified();
            lines << QFontMetricsF(font).elidedText(rest, Qt::ElideRight, width);
            break;
        }
        lines << title.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    // Rows are laid out at a few widths only; a page resized many times starts over.
    if (lines_.size() > 4096) lines_.clear();
    return *lines_.insert(key, lines);
}

void TasbihLogRowMetrics::clear() {
    fonts_.reset();
    titleHeights_.clear();
    subtitleHeights_.clear();
    countWidths_.clear();
    lines_.clear();
}

// A row given no shared metrics makes its own, so it also works outside a view.
TasbihLogRow::TasbihLogRow(TasbihLogRowTexts texts, QWidget* parent, std::shared_ptr<TasbihLogRowMetrics> metrics)
    : QWidget(parent),
      texts_(std::move(texts)),
      metrics_(metrics ? std::move(metrics) : std::make_shared<TasbihLogRowMetrics>()) {
    setAccessibleRole(this, QAccessible::StaticText);
    setAccessibleName(texts_.subtitle.isEmpty() ? texts_.title : texts_.title + QStringLiteral("، ") + texts_.subtitle);
    // This child paints nothing: it gives assistive technology a separate element for the count,
    // and its geometry tells paintEvent() where to draw the number.
    count_ = new QWidget(this);
    count_->setObjectName(QStringLiteral("tasbih-log-count"));
    setAccessibleRole(count_, QAccessible::StaticText);
    count_->setAccessibleName(texts_.countLabel);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Without this flag layouts would not ask heightForWidth(), and wrapped titles would not get
    // their extra height.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

double TasbihLogRow::countWidth() const {
    return metrics_->countWidth(texts_.count, fonts().count);
}

double TasbihLogRow::textWidth(double rowWidth) const {
    // For a 320 wide row with a 30 wide count: 320 - 32 - 16 - 30 = 242.
    return rowWidth - 2 * kSide - kCountGap - countWidth();
}

QStringList TasbihLogRow::linesAt(double width) const {
    return metrics_->titleLines(texts_.title, fonts().title, width, isRtl(this), kMaxTitleLines);
}

QStringList TasbihLogRow::titleLines() const {
    return linesAt(textWidth(width()));
}

int TasbihLogRow::heightForWidth(int width) const {
    const TasbihLogRowMetrics::Fonts& f = fonts();
    // At least one line is reserved, even if the title yields none.
    const qsizetype lines = std::max<qsizetype>(1, linesAt(textWidth(width)).size());
    double h = lines * metrics_->lineHeight(texts_.title, f.title);
    if (!texts_.subtitle.isEmpty()) h += 2 + metrics_->lineHeight(texts_.subtitle, f.subtitle);
    // A single 24 high title needs 24 + 20 = 44 and is raised to 56; with a 20 high subtitle it
    // needs 24 + 2 + 20 + 20 = 66, which exceeds the minimum of 64.
    return int(std::ceil(std::max(h + 2 * kVertical, texts_.subtitle.isEmpty() ? 56.0 : 64.0)));
}

QSize TasbihLogRow::sizeHint() const {
    return {320, heightForWidth(320)};
}

void TasbihLogRow::placeCount() {
    const int w = int(countWidth());
    // The count stands at the trailing end: at x = 274 in a 320 wide left-to-right row with a 30
    // wide count, and at 16 in a right-to-left one.
    const int x = isRtl(this) ? int(kSide) : width() - int(kSide) - w;
    count_->setGeometry(x, 0, w, height());
}

void TasbihLogRow::resizeEvent(QResizeEvent*) {
    placeCount();
}

void TasbihLogRow::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LayoutDirectionChange || e->type() == QEvent::FontChange) {
        // Clearing comes first because placeCount() measures the count again. A change of
        // direction needs no clearing, as wrapped titles are stored per direction.
        if (e->type() == QEvent::FontChange) metrics_->clear();
        placeCount();
        updateGeometry();
    }
    QWidget::changeEvent(e);
}

void TasbihLogRow::paintEvent(QPaintEvent*) {
    const UiLook look = lookOf(this);
    const TasbihLogRowMetrics::Fonts& f = fonts();
    const bool rtl = isRtl(this);
    QPainter p(this);
    const double textWidth = this->textWidth(width());
    // In right-to-left rows the count is on the left, so the text begins after it: 16 + 30 + 16 =
    // 62 for a 30 wide count.
    const double textStart = rtl ? kSide + countWidth() + kCountGap : kSide;
    const QStringList lines = linesAt(textWidth);
    const double lineHeight = metrics_->lineHeight(texts_.title, f.title);
    // Includes the 2 pixel gap above the subtitle, which is why the drawing below adds 2 to y and
    // takes 2 off the height. heightForWidth() counts the same gap.
    const double subtitleHeight = texts_.subtitle.isEmpty() ? 0 : 2 + metrics_->lineHeight(texts_.subtitle, f.subtitle);
    // Centres the whole text block, which matters when the minimum height leaves spare room.
    double y = (height() - (lines.size() * lineHeight + subtitleHeight)) / 2;
    for (const QString& line : lines) {
        drawKitText(p, QRectF(textStart, y, textWidth, lineHeight), line, f.title, look.ink, rtl);
        y += lineHeight;
    }
    if (!texts_.subtitle.isEmpty())
        drawKitText(p, QRectF(textStart, y + 2, textWidth, subtitleHeight - 2), texts_.subtitle, f.subtitle, look.muted,
                    rtl);
    drawKitText(p, QRectF(count_->geometry()), texts_.count, f.count, look.ink, rtl, Qt::AlignCenter);
}

TasbihLogView::TasbihLogView(TasbihLogViewInputs inputs, QWidget* parent) : QWidget(parent) {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 0, 16, 32);
    column->setSpacing(0);
    column->addWidget(mutedText(l10n.pick(tasbih_log_texts::introduction)));
    column->addSpacing(16);
    if (inputs.log.isEmpty()) {
        column->addSpacing(48);
        auto* nothing = mutedText(l10n.pick(tasbih_log_texts::nothingYet));
        nothing->setObjectName(QStringLiteral("tasbih-log-empty"));
        nothing->setAlignment(Qt::AlignCenter);
        column->addWidget(nothing);
        column->addSpacing(16);
        start_ = new KitButton(ButtonKind::filled, l10n.pick(tasbih_log_texts::startCounting), this);
        start_->setObjectName(QStringLiteral("tasbih-log-start"));
        start_->setIconName(QStringLiteral("touch_app"));
        // The callback is copied into the connection because inputs ends with the constructor,
        // long before a click.
        connect(start_, &QAbstractButton::clicked, this, [onStart = inputs.onStart] {
            if (onStart) onStart();
        });
        column->addWidget(start_, 0, Qt::AlignHCenter);
        column->addSpacing(48);
    }
    const auto metrics = std::make_shared<TasbihLogRowMetrics>();
    for (const TasbihLogDay& day : inputs.log) {
        const QString title = tasbihDayName(l10n, day.day, inputs.days);
        auto* group = new LookGroup(QStringLiteral("calendar_today"), title, this);
        // Rows are made without a parent and handed to the group; rowsOf() relies on them being
        // its direct children.
        for (const TasbihLogEntry& entry : day.entries)
            group->addChild(new TasbihLogRow(tasbihLogRowTexts(l10n, entry, inputs.names), nullptr, metrics));
        column->addWidget(group);
        // Both lists grow together, so one index gives a day's group and its title.
        days_.append(group);
        titles_.append(title);
    }
    // Takes up the spare height, so a short log stays at the top.
    column->addStretch(1);
}

QList<TasbihLogRow*> TasbihLogView::rowsOf(int index) const {
    // An index out of range gives an empty list, as dayTitle() gives an empty string.
    if (index < 0 || index >= days_.size()) return {};
    return days_[index]->findChildren<TasbihLogRow*>(Qt::FindDirectChildrenOnly);
}

QString TasbihLogView::dayTitle(int index) const {
    return index >= 0 && index < titles_.size() ? titles_[index] : QString();
}

}  // namespace norvex
