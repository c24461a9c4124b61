/*
 * Builds a fixed grid of one line for each of the five prayers and keeps the widgets in arrays
 * that share the index of kFivePrayers. A press emits adjust with -1 or +1 and changes nothing in
 * the card. The numbers and the enabled state of the buttons move only when the owner answers with
 * setCounts.
 */
#include "features/prayer/presentation/prayer_qada_card.h"

#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/paper_card.h"
#include "core/ui/theme.h"
#include "core/util/enum_names.h"
#include "features/prayer/domain/prayer_window.h"
#include "features/prayer/presentation/prayer_texts.h"
#include "l10n/app_localizations.h"

#include <QGridLayout>

namespace norvex {

PrayerQadaCard::PrayerQadaCard(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tracker-qada"));
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(16, 6, 8, 6);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    grid->setColumnStretch(0, 1);
    for (std::size_t i = 0; i < kFivePrayers.size(); ++i) {
        const PrayerKind kind = kFivePrayers[i];
        const QString name = prayerName(l10n, kind);
        const int row = int(i);
        auto* label = new KitLabel(
            name, [](const Theme& t) { return t.text.bodyLarge.withSize(16); }, this);
        label->setTextFormat(Qt::PlainText);
        grid->addWidget(label, row, 0);
        settle_[i] = new KitIconButton(QStringLiteral("remove"), l10n.pick(prayer_texts::madeUpA) + name, this);
        settle_[i]->setObjectName(QStringLiteral("qada-settle-") + toName(kind));
        // The kind is captured by value because the loop variable is gone by the time the button
        // is pressed.
        connect(settle_[i], &QAbstractButton::clicked, this, [this, kind] { Q_EMIT adjust(kind, -1); });
        grid->addWidget(settle_[i], row, 1);
        counts_[i] = new KitLabel(
            QString(), [](const Theme& t) { return t.text.titleMedium.withSize(18).withWeight(600); }, this);
        counts_[i]->setObjectName(QStringLiteral("qada-count-") + toName(kind));
        counts_[i]->setAlignment(Qt::AlignCenter);
        // A fixed width keeps the buttons on both sides in place when a count gains a digit.
        counts_[i]->setFixedWidth(72);
        grid->addWidget(counts_[i], row, 2);
        add_[i] =
            new KitIconButton(QStringLiteral("add"),
                              l10n.pick(prayer_texts::addAMissed) + name + l10n.pick(prayer_texts::missedTail), this);
        add_[i]->setObjectName(QStringLiteral("qada-add-") + toName(kind));
        connect(add_[i], &QAbstractButton::clicked, this, [this, kind] { Q_EMIT adjust(kind, 1); });
        grid->addWidget(add_[i], row, 3);
    }
    // Shows every count as zero until real ones arrive. It must follow the loop, since it writes
    // to all the labels and buttons.
    setCounts({});
}

// Turns a kind into its place in the arrays. A kind outside the five yields 0, so the accessors
// then return the first prayer's widgets and never read past the end.
std::size_t PrayerQadaCard::indexOf(PrayerKind kind) const {
    for (std::size_t i = 0; i < kFivePrayers.size(); ++i)
        if (kFivePrayers[i] == kind) return i;
    return 0;
}

KitIconButton* PrayerQadaCard::settleButton(PrayerKind kind) const {
    return settle_[indexOf(kind)];
}
KitIconButton* PrayerQadaCard::addButton(PrayerKind kind) const {
    return add_[indexOf(kind)];
}
QLabel* PrayerQadaCard::countLabel(PrayerKind kind) const {
    return counts_[indexOf(kind)];
}

void PrayerQadaCard::setCounts(const QadaCounts& counts) {
    const NumberFormatter numbers = AppLocalizations::of(*this).numbers();
    for (std::size_t i = 0; i < kFivePrayers.size(); ++i) {
        // A prayer absent from the map counts as 0.
        const qint64 count = counts.value(kFivePrayers[i], 0);
        counts_[i]->setText(numbers(count));
        // The limits are kept by disabling buttons: at 0 minus is off, and at kQadaMaximum plus is
        // off, so a press cannot ask to go beyond either end as last shown.
        settle_[i]->setEnabled(count >= 1);
        add_[i]->setEnabled(count < kQadaMaximum);
    }
}

void PrayerQadaCard::paintEvent(QPaintEvent*) {
    paintPaperCard(this);
}

}  // namespace norvex
