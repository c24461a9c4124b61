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

TasbihLogRow::TasbihLogRow(TasbihLogRowTexts texts, QWidget* parent) : QWidget(parent), texts_(std::move(texts)) {
    setAccessibleRole(this, QAccessible::StaticText);
    setAccessibleName(texts_.subtitle.isEmpty() ? texts_.title : texts_.title + QStringLiteral("، ") + texts_.subtitle);
    count_ = new QWidget(this);
    count_->setObjectName(QStringLiteral("tasbih-log-count"));
    setAccessibleRole(count_, QAccessible::StaticText);
    count_->setAccessibleName(texts_.countLabel);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

TasbihLogRow::Fonts TasbihLogRow::fonts() const {
    const Theme& t = ThemeScope::of(this);
    return {t.font(t.text.bodyLarge), t.font(t.text.bodyMedium),
            t.font(t.text.titleLarge.withSize(20).withWeight(600).withFamily(QStringLiteral("NorvexDigits")))};
}

double TasbihLogRow::countWidth() const {
    return std::ceil(QFontMetricsF(fonts().count).horizontalAdvance(texts_.count));
}

QStringList TasbihLogRow::linesAt(double width) const {
    if (width == linesWidth_) return lines_;
    const QFont font = fonts().title;
    QTextLayout layout(texts_.title, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(isRtl(this) ? Qt::RightToLeft : Qt::LeftToRight);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(width, 1.0));
        if (lines.size() == kMaxTitleLines - 1) {
            // The last line allowed holds the rest of the text, cut to the width.
            const QString rest = texts_.title.mid(line.textStart()).simplified();
            lines << QFontMetricsF(font).elidedText(rest, Qt::ElideRight, width);
            break;
        }
        lines << texts_.title.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    linesWidth_ = width;
    lines_ = lines;
    return lines;
}

QStringList TasbihLogRow::titleLines() const {
    return linesAt(width() - 2 * kSide - kCountGap - countWidth());
}

int TasbihLogRow::heightForWidth(int width) const {
    const Fonts f = fonts();
    const double lineHeight = naturalLineHeight(texts_.title, f.title);
    const qsizetype lines = std::max<qsizetype>(1, linesAt(width - 2 * kSide - kCountGap - countWidth()).size());
    double h = lines * lineHeight;
    if (!texts_.subtitle.isEmpty()) h += 2 + naturalLineHeight(texts_.subtitle, f.subtitle);
    return int(std::ceil(std::max(h + 2 * kVertical, texts_.subtitle.isEmpty() ? 56.0 : 64.0)));
}

QSize TasbihLogRow::sizeHint() const {
    return {320, heightForWidth(320)};
}

void TasbihLogRow::placeCount() {
    const int w = int(countWidth());
    const int x = isRtl(this) ? int(kSide) : width() - int(kSide) - w;
    count_->setGeometry(x, 0, w, height());
}

void TasbihLogRow::resizeEvent(QResizeEvent*) {
    placeCount();
}

void TasbihLogRow::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LayoutDirectionChange || e->type() == QEvent::FontChange) {
        linesWidth_ = -1;
        placeCount();
        updateGeometry();
    }
    QWidget::changeEvent(e);
}

void TasbihLogRow::paintEvent(QPaintEvent*) {
    const UiLook look = lookOf(this);
    const Fonts f = fonts();
    const bool rtl = isRtl(this);
    QPainter p(this);
    const double textWidth = width() - 2 * kSide - kCountGap - countWidth();
    const double textStart = rtl ? kSide + countWidth() + kCountGap : kSide;
    const QStringList lines = linesAt(textWidth);
    const double lineHeight = naturalLineHeight(texts_.title, f.title);
    const double subtitleHeight = texts_.subtitle.isEmpty() ? 0 : 2 + naturalLineHeight(texts_.subtitle, f.subtitle);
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
        connect(start_, &QAbstractButton::clicked, this, [onStart = inputs.onStart] {
            if (onStart) onStart();
        });
        column->addWidget(start_, 0, Qt::AlignHCenter);
        column->addSpacing(48);
    }
    for (const TasbihLogDay& day : inputs.log) {
        const QString title = tasbihDayName(l10n, day.day, inputs.days);
        auto* group = new LookGroup(QStringLiteral("calendar_today"), title, this);
        for (const TasbihLogEntry& entry : day.entries)
            group->addChild(new TasbihLogRow(tasbihLogRowTexts(l10n, entry, inputs.names)));
        column->addWidget(group);
        days_.append(group);
        titles_.append(title);
    }
    column->addStretch(1);
}

QList<TasbihLogRow*> TasbihLogView::rowsOf(int index) const {
    if (index < 0 || index >= days_.size()) return {};
    return days_[index]->findChildren<TasbihLogRow*>(Qt::FindDirectChildrenOnly);
}

QString TasbihLogView::dayTitle(int index) const {
    return index >= 0 && index < titles_.size() ? titles_[index] : QString();
}

}  // namespace norvex
