/*
 * Ties one DownloadNotices to the window for as long as the host lives: the constructor passes on
 * the application state and attaches show(), later state changes are forwarded, and the destructor
 * detaches. Each notice becomes a snack bar with at most one action.
 */
#include "core/downloads/download_notices_host.h"

#include "core/downloads/background_downloads.h"
#include "core/downloads/download_notice_text.h"
#include "core/router/router_providers.h"
#include "core/ui/kit/snack_bar.h"
#include "l10n/app_localizations.h"

#include <QGuiApplication>
#include <QUrl>

namespace norvex {

namespace {
constexpr BilingualText kTryAgain{.ar = u"إعادة المحاولة", .en = u"Try again"};
constexpr BilingualText kDownloadsCenter{.ar = u"مركز التحميلات", .en = u"Downloads Center"};

// Returns null instead of reading a provider that the container does not hold, which leaves the
// host unattached.
DownloadNotices* programNotices(ProviderContainer& container) {
    if (!container.exists(backgroundDownloadsProvider)) return nullptr;
    return &container.read(backgroundDownloadsProvider).notices();
}
}  // namespace

// The container is captured by reference and read only when the action runs, so it has to outlive
// the host and any copy of that action.
DownloadNoticesHost::DownloadNoticesHost(ProviderContainer& container, QWidget* root)
    : DownloadNoticesHost(programNotices(container), root, QGuiApplication::applicationState(), [&container] {
          // Above the screen shown, as the centre's other ways in open it; not twice over itself.
          const std::shared_ptr<AppRouter> router = container.read(appRouterProvider);
          // Only the path is compared, so the centre opened with a query still counts as shown.
          if (QUrl(router->location()).path() != u"/downloads") (void)router->push(QStringLiteral("/downloads"));
      }) {}

DownloadNoticesHost::DownloadNoticesHost(DownloadNotices* notices, QWidget* root, Qt::ApplicationState state,
                                         std::function<void()> openCentre)
    : QObject(root), notices_(notices), root_(root), openCentre_(std::move(openCentre)) {
    if (!notices_) return;
    connect(qApp, &QGuiApplication::applicationStateChanged, this, &DownloadNoticesHost::applicationStateChanged);
    // The state in force now, not only its later changes: a program started hidden in the tray
    // holds its notices until its window comes to the front.
    notices_->setInFront(state == Qt::ApplicationActive);
    // Attached after the state is set: attach() shows due batches at once when the notices count
    // as in front, which they do by default.
    notices_->attach([this](const DownloadNotice& notice) { show(notice); });
}

DownloadNoticesHost::~DownloadNoticesHost() {
    // The attached lambda holds `this`, so it must be removed before the host is gone. The notices
    // have to outlive the host.
    if (notices_) notices_->attach({});
}

void DownloadNoticesHost::applicationStateChanged(Qt::ApplicationState state) {
    if (notices_) notices_->setInFront(state == Qt::ApplicationActive);
}

void DownloadNoticesHost::show(const DownloadNotice& notice) {
    // The batch is already emptied by now, so returning here gives up its retries too.
    if (!root_ || !root_->window()->isVisible()) return;
    const AppLocalizations& l10n = AppLocalizations::of(*root_);
    SnackBarSpec spec{.message = noticeText(l10n, l10n.numbers(), notice), .durationMs = durationMs};
    spec.key = QStringLiteral("download-notice");
    if (notice.retry) {
        spec.actionLabel = l10n.pick(kTryAgain);
        spec.onAction = notice.retry;
    } else if (openCentre_) {
        spec.actionLabel = l10n.pick(kDownloadsCenter);
        spec.onAction = openCentre_;
    }
    showSnackBar(root_, spec);
}

}  // namespace norvex
