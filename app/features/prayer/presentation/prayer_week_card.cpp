/*
 * Shows the week summary as a card inside a widget that paints nothing itself. Keeping the two
 * apart lets setSummary() hide the card while the outer widget still holds its place in the page.
 * The constructor builds the labels once and ends in the loading state; later summaries only
 * change the text of two of them.
 */
#include "features/prayer/presentation/prayer_week_card.h"

#include "core/ui/kit/paper_card.h"
#include "core/ui/norvex_tokens.h"
#include "core/ui/theme.h"
#include "features/prayer/presentation/prayer_log_text.h"
#include "features/prayer/presentation/prayer_texts.h"
#include "l10n/app_localizations.h"
#include "l10n/shared_formats.h"

#include <QVBoxLayout>

namespace norvex {

namespace {

class WeekCardFrame : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override { paintPaperCard(this); }
};

}  // namespace

PrayerWeekCard::PrayerWeekCard(QWidget* parent) : QWidget(parent) {
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    card_ = new WeekCardFrame(this);
    card_->setObjectName(QStringLiteral("tracker-week"));
    auto* column = new QVBoxLayout(card_);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(6);
    const auto muted = [](const Theme& t) { return t.text.bodySmall.withSize(13).withColour(tokenMuted(t)); };
    column->addWidget(prayerLogText(l10n.pick(prayer_texts::lastSevenDays), muted, card_));
    marked_ = prayerLogText(
        {}, [](const Theme& t) { return t.text.titleMedium.withSize(18).withWeight(700); }, card_);
    marked_->setObjectName(QStringLiteral("tracker-week-marked"));
    column->addWidget(marked_);
    counts_ = prayerLogText(
        {}, [](const Theme& t) { return t.text.bodyMedium; }, card_);
    counts_->setObjectName(QStringLiteral("tracker-week-counts"));
    column->addWidget(counts_);
    column->addWidget(prayerLogText(l10n.pick(prayer_texts::encouragement), muted, card_));
    fill->addWidget(card_);
    // Has to come last, since setSummary() uses card_.
    setSummary(std::nullopt);
}

void PrayerWeekCard::setSummary(const std::optional<WeekSummary>& summary) {
    summary_ = summary;
    card_->setVisible(summary.has_value());
    if (!summary) {
        // A fixed height sets both the minimum and the maximum, so the two calls after this block
        // must release both, or the card would stay squeezed into 80.
        setFixedHeight(80);
        return;
    }
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    const NumberFormatter numbers = l10n.numbers();
    // 35 is seven days of five prayers.
    marked_->setText(l10n.pick(prayer_texts::youMarked) + numbers(summary->total()) +
                     l10n.pick(prayer_texts::markedOf) + numbers(35) + l10n.pick(prayer_texts::prayersTail));
    counts_->setText(l10n.pick(prayer_texts::onTimeCount) + numbers(summary->counts.value(PrayedHow::onTime)) +
                     l10n.pick(factSeparator) + l10n.pick(prayer_texts::lateCount) +
                     numbers(summary->counts.value(PrayedHow::late)) + l10n.pick(factSeparator) +
                     l10n.pick(prayer_texts::jamaahCount) + numbers(summary->counts.value(PrayedHow::jamaah)));
}

QStringList PrayerWeekCard::lines() const {
    QStringList out;
    if (!summary_) return out;
    // Relies on the labels being created from top to bottom, as findChildren() follows the order
    // of the children. Raising a label or creating one out of turn would change the result.
    for (const QLabel* label : card_->findChildren<QLabel*>()) out.append(label->text());
    return out;
}

void PrayerWeekCard::paintEvent(QPaintEvent*) {}

}  // namespace norvex
