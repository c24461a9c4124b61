/*
 * Works out from the router's stack whether the page around this widget was popped. Showing the
 * widget and each router change record the id of the route that holds it and the ids beneath. Once
 * that id is missing, the stack that remains is compared with the recorded one, and a match leads
 * to left(), which shows the message if downloads run.
 */
#include "features/downloads/presentation/leave_notice.h"

#include "core/downloads/background_downloads.h"
#include "core/downloads/download_actions.h"
#include "core/router/router_providers.h"
#include "core/ui/kit/snack_bar.h"
#include "features/downloads/presentation/centre_texts.h"
#include "features/downloads/presentation/centre_view.h"
#include "features/mushaf/packs/pack_download_notifiers.h"
#include "l10n/app_localizations.h"

#include <QVBoxLayout>

namespace norvex::downloads_centre {

LeaveNotice::LeaveNotice(ProviderContainer& container, QWidget* child, QWidget* parent)
    : QWidget(parent), container_(container), child_(child) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
    router_ = container_.read(appRouterProvider);
    connect(router_.get(), &AppRouter::changed, this, &LeaveNotice::routerChanged);
}

bool LeaveNotice::downloadsRunning(ProviderContainer& container) {
    try {
        if (!container.read(backgroundDownloadsProvider).records().isEmpty()) return true;
        for (MushafEdition edition : allValues<MushafEdition>())
            if (packPhaseBusy(container.read(editionDownloadProvider(edition))->state().phase)) return true;
    } catch (...) {
        // A container without the downloads has none running.
        logDownloadFailure(QStringLiteral("reading the running downloads"), std::current_exception());
    }
    return false;
}

void LeaveNotice::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // The window holds the message area; it outlives the centre.
    if (!messageArea_ && window() != this) messageArea_ = window();
    locate();
}

void LeaveNotice::locate() {
    const QList<RouteEntry>& stack = router_->stack();
    for (qsizetype i = 0; i < stack.size(); ++i) {
        const QWidget* page = stack[i].widget;
        // isAncestorOf is false for the widget itself, so a notice that is the route's own page
        // needs the separate comparison.
        if (!page || (page != this && !page->isAncestorOf(this))) continue;
        routeId_ = stack[i].id;
        below_.clear();
        for (qsizetype j = 0; j < i; ++j) below_.append(stack[j].id);
        return;
    }
}

void LeaveNotice::routerChanged() {
    const QList<RouteEntry>& stack = router_->stack();
    const bool here =
        std::any_of(stack.cbegin(), stack.cend(), [this](const RouteEntry& e) { return e.id == routeId_; });
    // An id of 0 means that no route is recorded yet. While the route is still there, it is
    // located again, because the routes beneath it may have changed.
    if (routeId_ == 0 || here) {
        locate();
        return;
    }
    // The route is gone: popped when exactly the pages under it are left.
    QList<int> ids;
    for (const RouteEntry& e : stack) ids.append(e.id);
    // Cleared first, so the next router change goes to locate() and the same departure is not
    // handled twice.
    routeId_ = 0;
    // With ids 3, 7 and the centre in 7, below_ is {3}. A pop leaves {3} and counts; replacing 7
    // by 12 leaves {3, 12} and does not.
    if (ids == below_) left();
}

void LeaveNotice::left() {
    // Decided now, once.
    if (!messageArea_ || !downloadsRunning(container_)) return;
    ++shown_;
    fireDownloadAction(QStringLiteral("telling that downloads go on"), [this] {
        const AppLocalizations& l10n = AppLocalizations::of(*messageArea_);
        showSnackBar(messageArea_, SnackBarSpec{.message = l10n.pick(centre_texts::leaveNotice),
                                                .key = QStringLiteral("downloads-leave-notice")});
    });
}

}  // namespace norvex::downloads_centre
