/*
 * Loads the list of one time of day and shows first a spinner, then either the cards or the
 * failure's text, each replacing the last through setBody(). A tap is only passed to the progress
 * provider; the change it reports calls showCounts(), which brings the cards, the line and the bar
 * up to date. The counts are thus held by the provider, and the cards show copies of them.
 */
#include "features/adhkar/presentation/adhkar_list.h"

#include "core/async/shared_future.h"
#include "core/async/then_on.h"
#include "core/platform/haptics.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/plain_scroll_area.h"
#include "core/ui/kit/progress_indicators.h"
#include "core/ui/norvex_tokens.h"
#include "core/ui/theme.h"
#include "features/adhkar/data/adhkar_progress.h"
#include "features/adhkar/presentation/adhkar_card.h"
#include "features/adhkar/presentation/adhkar_view_rules.h"
#include "l10n/app_localizations.h"

#include <QDebug>
#include <QScrollArea>
#include <QVBoxLayout>

namespace norvex::adhkar {

AdhkarList::AdhkarList(ProviderContainer& container, AdhkarTime time, QWidget* parent)
    : QWidget(parent), container_(container), time_(time) {
    setObjectName(QStringLiteral("adhkar-list-") + toName(time));
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    auto* spinner = new QWidget(this);
    auto* centre = new QVBoxLayout(spinner);
    auto* ring = new ProgressRing(spinner);
    ring->setObjectName(QStringLiteral("adhkar-loading"));
    ring->setValue(-1);
    centre->addWidget(ring, 0, Qt::AlignCenter);
    setBody(spinner);
    // Listening starts before the list has loaded, so showCounts() can be called while there is no
    // line, bar or card.
    progress_ = container_.listen(adhkarProgressProvider, this, [this] { showCounts(); });
    load();
}

AdhkarCard* AdhkarList::card(int order) const {
    // Finds nothing for an unknown order, nor for any order until the items are shown.
    for (AdhkarCard* card : cards_)
        if (card->item().order == order) return card;
    return nullptr;
}

void AdhkarList::setBody(QWidget* body) {
    // deleteLater() keeps the old body alive until control is back in the event loop, so it is not
    // destroyed in the middle of a call.
    if (body_) body_->deleteLater();
    body_ = body;
    layout_->addWidget(body, 1);
}

void AdhkarList::load() {
    const QString language = AppLocalizations::of(*this).localeName();
    QFuture<QList<AdhkarItem>> list;
    // The read can fail in two ways: by throwing here at once, or later through the future. Both
    // end in showFailure().
    try {
        list = container_.read(adhkarProvider({language, time_}));
    } catch (const std::exception& e) {
        showFailure(QString::fromUtf8(e.what()));
        return;
    }
    whenReady(list, this) | thenOn(this, [this](const QList<AdhkarItem>& items) { showItems(items); }) |
        onFailedOn(this, [this](const std::exception& e) { showFailure(QString::fromUtf8(e.what())); });
}

void AdhkarList::showFailure(const QString& text) {
    qWarning().noquote() << "adhkar: the" << toName(time_) << "list could not be read:" << text;
    // progressLine_ stays null on this path, so later count changes leave the failure's text
    // alone.
    loading_ = false;
    failure_ = text;
    auto* label = new KitLabel(
        text, [](const Theme& t) { return t.text.bodyMedium.withColour(tokenMuted(t)); }, this);
    label->setObjectName(QStringLiteral("adhkar-failure"));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setContentsMargins(24, 24, 24, 24);
    setBody(label);
}

void AdhkarList::showItems(const QList<AdhkarItem>& items) {
    loading_ = false;
    items_ = items;
    auto* column = new QWidget;
    auto* v = new QVBoxLayout(column);
    v->setContentsMargins(16, 8, 16, 24);
    v->setSpacing(0);
    QScrollArea* scroll = plainScrollArea(column, this);
    scroll->setObjectName(QStringLiteral("adhkar-scroll-") + toName(time_));

    auto* line = new KitLabel(
        QString(), [](const Theme& t) { return t.text.bodyMedium.withColour(tokenMuted(t)); }, column);
    line->setObjectName(QStringLiteral("adhkar-progress"));
    // Spoken again by screen readers whenever the count changes.
    setAccessibleRole(line, QAccessible::StaticText);
    progressLine_ = line;
    v->addWidget(line);
    v->addSpacing(6);
    bar_ = new ProgressLine(column);
    bar_->setObjectName(QStringLiteral("adhkar-progress-bar"));
    bar_->setFixedHeight(6);
    bar_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The line above says it in words.
    setAccessibleHidden(bar_);
    v->addWidget(bar_);
    v->addSpacing(12);

    cards_.clear();
    const AdhkarCounts& counts = container_.read(adhkarProgressProvider).state().of(time_);
    for (const AdhkarItem& item : items_) {
        // An item with no entry in the counts has not been said yet and starts at 0.
        auto* card = new AdhkarCard(item, counts.value(item.order, 0), column);
        connect(card, &AdhkarCard::tapped, this, [this, card] { tap(card); });
        cards_.append(card);
        v->addWidget(card);
        v->addSpacing(12);
    }
    v->addStretch(1);
    setBody(scroll);
    // Called once the line, the bar and the cards all exist. The cards already have their counts;
    // this gives the line and the bar their first values.
    showCounts();
}

void AdhkarList::showCounts() {
    // A null line means that the spinner or a failure is showing, and there is nothing to update.
    if (!progressLine_) return;
    const AdhkarCounts counts = container_.read(adhkarProgressProvider).state().of(time_);
    for (AdhkarCard* card : cards_) card->setSaid(counts.value(card->item().order, 0));
    const AdhkarListProgress progress = listProgress(items_, counts);
    const QString text = progressText(AppLocalizations::of(*this), progress);
    // An equal text is left alone so that screen readers do not repeat it. The name is set before
    // the announcement, which would otherwise speak the old one.
    if (progressLine_->text() != text) {
        progressLine_->setText(text);
        progressLine_->setAccessibleName(text);
        announceNameChange(progressLine_);
    }
    bar_->setValue(progress.fraction());
    Q_EMIT countsShown();
}

void AdhkarList::tap(AdhkarCard* card) {
    // Copied because the continuation below needs the item's count after this call has returned.
    const AdhkarItem item = card->item();
    container_.read(adhkarProgressProvider).tap(time_, item) | thenOn(this, [this, item](int said) {
        const Haptics& haptics = container_.read(hapticsProvider);
        // With a count of 3, the first and second taps give the light click and the third the
        // stronger impact; with a count of 1, the first tap already gives the impact.
        if (said < item.count)
            haptics.selectionClick();
        else
            haptics.mediumImpact();
    }) | onFailedOn(this, [](const std::exception& e) {
        // The count is kept in memory; the store tells of a failing disk on its own.
        qWarning().noquote() << "adhkar: saving the progress failed:" << e.what();
    });
}

}  // namespace norvex::adhkar
