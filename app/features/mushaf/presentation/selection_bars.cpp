/*
 * Draws the two floating bars and keeps their texts in step with the language and, for
 * multi-select, the count. Both share one pattern: the constructor lays out a row and ends in
 * applyTexts, which runs again on a language change. Texts pass through setLive, which decides
 * whether a change is announced to assistive technology. Presses go to the callback the owner
 * gave.
 */
#include "features/mushaf/presentation/selection_bars.h"

#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_icon.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/painters/soft_shadow.h"
#include "core/ui/theme.h"
#include "features/mushaf/presentation/control_parts.h"
#include "features/mushaf/presentation/widgets/verse_services.h"
#include "features/mushaf/presentation/widgets/verse_services_texts.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace norvex {

namespace {

constexpr int kBarRadius = 16;

KitLabel* liveText() {
    auto* label = new KitLabel(QString(), [](const Theme& t) {
        // A theme may come without tokens; the scheme's colour then stands in for the ink.
        const QColor ink = t.tokens ? t.tokens->tokens.ink : t.scheme.onSurface;
        return t.text.bodyMedium.withSize(13).withColour(ink);
    });
    label->setWordWrap(true);
    setAccessibleRole(label, QAccessible::StaticText);
    return label;
}

// Sets the label's text; a change is announced, as the bars' texts are live regions.
void setLive(QLabel* label, const QString& text) {
    if (label->text() == text) return;
    // Has to be read before setText. The label starts out empty, so the text set during
    // construction is silent, while a later change, such as from 2 verses to 3, is announced.
    const bool first = label->text().isEmpty();
    label->setText(text);
    label->setAccessibleName(text);
    if (!first) announceNameChange(label);
}

// The word-pick icon in "goldText".
class GoldIcon : public QWidget {
public:
    GoldIcon() {
        setFixedSize(24, 24);
        // The icon only decorates the hint beside it, so screen readers skip it.
        setAccessibleHidden(this);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        paintIcon(p, QRectF(rect()), QStringLiteral("touch_app_outlined"), tokensAt(this).goldText);
    }
};

}  // namespace

void FloatingBarSurface::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The inset leaves room for the shadow, which would be cut off at the widget's edge: a 300x60
    // bar gets a 292x52 surface at (4,2), with the most room below.
    const QRectF box = QRectF(rect()).adjusted(4, 2, -4, -6);
    path.addRoundedRect(box, kBarRadius, kBarRadius);
    // Painted before the surface, which then covers the shadow's inner part.
    paintElevationShadow(p, path, ThemeScope::of(this).scheme.shadow, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(tokensAt(this).paper);
    p.drawPath(path);
}

MultiSelectBar::MultiSelectBar(qint64 count, std::function<void()> onDone, QWidget* parent)
    : FloatingBarSurface(parent), count_(count), onDone_(std::move(onDone)) {
    setObjectName(QStringLiteral("multi-select-bar"));
    auto* row = new QHBoxLayout(this);
    // The uneven margins centre the row on the painted surface: 8 - 2 above and 12 - 6 below both
    // leave 6.
    row->setContentsMargins(18, 8, 14, 12);
    row->setSpacing(12);
    label_ = liveText();
    label_->setObjectName(QStringLiteral("multi-select-text"));
    row->addWidget(label_, 1);
    done_ = new KitButton(ButtonKind::filled, QString());
    done_->setObjectName(QStringLiteral("multi-select-done"));
    // The callback is looked up at each press, so setOnDone takes effect without a new connection,
    // and an empty one makes the button do nothing.
    connect(done_, &QAbstractButton::clicked, this, [this] {
        if (onDone_) onDone_();
    });
    row->addWidget(done_, 0, Qt::AlignVCenter);
    // Comes last because applyTexts writes to both the label and the button.
    applyTexts();
}

void MultiSelectBar::setCount(qint64 count) {
    if (count == count_) return;
    count_ = count;
    applyTexts();
}

QString MultiSelectBar::text() const {
    return label_->text();
}

void MultiSelectBar::applyTexts() {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    setLive(label_,
            l10n.pick(verse_services_texts::multiSelectHint) + QStringLiteral(" · ") + verseCountLine(l10n, count_));
    done_->setText(l10n.pick(verse_services_texts::done));
    done_->setAccessibleName(done_->text());
}

void MultiSelectBar::changeEvent(QEvent* event) {
    FloatingBarSurface::changeEvent(event);
    // The texts are picked again in the new language with the current count; as the label is no
    // longer empty, a changed text is announced.
    if (event->type() == QEvent::LocaleChange) applyTexts();
}

WordPickBar::WordPickBar(std::function<void()> onCancel, QWidget* parent)
    : FloatingBarSurface(parent), onCancel_(std::move(onCancel)) {
    setObjectName(QStringLiteral("word-pick-bar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(18, 8, 14, 12);
    row->setSpacing(10);
    // The icon is created without a parent; the layout makes it a child of this bar, which then
    // owns it.
    row->addWidget(new GoldIcon, 0, Qt::AlignVCenter);
    label_ = liveText();
    label_->setObjectName(QStringLiteral("word-pick-text"));
    row->addWidget(label_, 1);
    cancel_ = new KitButton(ButtonKind::text, QString());
    cancel_->setObjectName(QStringLiteral("word-pick-cancel"));
    connect(cancel_, &QAbstractButton::clicked, this, [this] {
        if (onCancel_) onCancel_();
    });
    row->addWidget(cancel_, 0, Qt::AlignVCenter);
    applyTexts();
}

QString WordPickBar::text() const {
    return label_->text();
}

// The hint has no variable part, so construction and a language change are the only times it is
// written.
void WordPickBar::applyTexts() {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    setLive(label_, l10n.pick(verse_services_texts::wordPickHint));
    cancel_->setText(l10n.pick(verse_services_texts::cancel));
    cancel_->setAccessibleName(cancel_->text());
}

void WordPickBar::changeEvent(QEvent* event) {
    FloatingBarSurface::changeEvent(event);
    if (event->type() == QEvent::LocaleChange) applyTexts();
}

}  // namespace norvex
