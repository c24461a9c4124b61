/*
 * Shows the offer text with the pack's size, then one of three states below it: a running download
 * with status line and bar, a failure message with the button, or the button alone. The
 * constructor builds every child once, and refresh() then only switches their visibility and text
 * from the phase held by the download controller. The card keeps no progress of its own: a click
 * calls start() on the controller, whose changes come back through the subscription to refresh().
 */
#include "features/search/presentation/pack_card.h"

#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/paper_card.h"
#include "core/ui/kit/progress_indicators.h"
#include "core/ui/norvex_tokens.h"
#include "core/ui/theme.h"
#include "features/search/presentation/live_line.h"
#include "features/search/presentation/runs_text.h"
#include "features/search/presentation/search_rules.h"
#include "features/search/presentation/search_texts.h"
#include "features/search/services/semantic_download_controller.h"
#include "l10n/app_localizations.h"
#include "l10n/shared_formats.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

namespace norvex {

// The offer text and its size are composed once here and refresh() never touches them. With no
// parent, the card itself stands in as the context for texts, theme and direction.
PackCard::PackCard(ProviderContainer& container, QWidget* parent) : QWidget(parent), container_(container) {
    setObjectName(QStringLiteral("search-pack-card"));
    const AppLocalizations& l10n = AppLocalizations::of(*(parent ? parent : this));
    SemanticDownloadController& controller = container_.read(semanticDownloadProvider);
    // The pack's size in millions of bytes, as a whole number.
    const qint64 megabytes = std::llround(double(controller.spec().size) / 1e6);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(10);
    const QWidget* context = parent ? parent : this;
    offer_ = new RunsText({.text = l10n.pick(search_texts::packOfferStart) + l10n.numbers()(megabytes) +
                                   l10n.pick(search_texts::packOfferEnd),
                           .style = ThemeScope::of(context).text.bodyMedium,
                           .lineHeight = 1.5,
                           .direction = context->layoutDirection()},
                          this);
    offer_->setObjectName(QStringLiteral("search-pack-offer"));
    column->addWidget(offer_);
    // Status, bar and failure start without content; refresh() fills them and decides which are
    // seen.
    status_ = new LiveLine({}, mutedLineStyle, this);
    status_->setObjectName(QStringLiteral("search-pack-status"));
    column->addWidget(status_);
    bar_ = new ProgressLine(this);
    bar_->setObjectName(QStringLiteral("search-pack-bar"));
    // The bar has no text of its own, so a screen reader needs this name to tell what is
    // progressing.
    bar_->setAccessibleName(l10n.pick(semantic_download_texts::title));
    column->addWidget(bar_);
    failure_ = new LiveLine(
        {}, [](const Theme& t) { return t.text.bodyMedium.withColour(t.scheme.error); }, this);
    failure_->setObjectName(QStringLiteral("search-pack-failure"));
    column->addWidget(failure_);
    button_ = new KitButton(ButtonKind::filled, l10n.pick(search_texts::downloadPack), this);
    button_->setObjectName(QStringLiteral("search-pack-download"));
    button_->setIconName(QStringLiteral("download"));
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(button_);
    // The stretch takes the rest of the row, so the button keeps its own width.
    row->addStretch(1);
    column->addLayout(row);
    connect(button_, &QAbstractButton::clicked, this,
            [this] { (void)container_.read(semanticDownloadProvider).start(); });
    // Listening comes after all children exist, since refresh() dereferences them. The direct call
    // below sets the first state without relying on a change to arrive.
    watching_ = container_.listen(semanticDownloadProvider, this, [this] { refresh(); });
    refresh();
}

void PackCard::refresh() {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    const PackProgress& progress = container_.read(semanticDownloadProvider).state();
    // Three phases count as running. In any other phase the button shows, and the failure line
    // joins it only after a failed attempt.
    const bool running = progress.phase == PackPhase::downloading || progress.phase == PackPhase::verifying ||
                         progress.phase == PackPhase::installing;
    status_->setVisible(running);
    bar_->setVisible(running);
    failure_->setVisible(!running && progress.phase == PackPhase::failed);
    button_->setVisible(!running);
    if (running) {
        if (progress.phase == PackPhase::downloading) {
            status_->setLiveText(l10n.pick(search_texts::downloadingPrefix) +
                                 percentText(packDownloadPercent(progress), l10n));
            bar_->setValue(packDownloadFraction(progress));
        } else {
            status_->setLiveText(l10n.pick(search_texts::checking));
            // Verifying and installing share one text and have no download fraction, so -1 is
            // passed in its place.
            bar_->setValue(-1);
        }
    } else {
        // Emptied as well as hidden, so an old percentage does not stay in the line.
        status_->setLiveText({});
    }
    // Any phase but failed empties the line, so a failure after a retry sets the text anew instead
    // of repeating it.
    failure_->setLiveText(progress.phase == PackPhase::failed ? l10n.pick(search_texts::downloadFailed) : QString());
    // Rows shown or hidden change the card's height, which whatever lays it out has to learn.
    updateGeometry();
}

void PackCard::paintEvent(QPaintEvent*) {
    paintPaperCard(this);
}

}  // namespace norvex
