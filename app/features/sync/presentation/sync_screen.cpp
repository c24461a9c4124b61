/*
 * Joins the sync controller to the view: each controller change requests a rebuild, and build
 * reads the current state and passes it on with two callbacks. The screen itself keeps only busy_,
 * which covers the time a switch change is under way.
 */
#include "features/sync/presentation/sync_screen.h"

#include "core/async/follow_future.h"
#include "core/router/screen_registry.h"
#include "features/sync/presentation/sync_texts.h"
#include "features/sync/presentation/sync_view.h"
#include "features/sync/services/cloud_sync_controller.h"
#include "l10n/app_localizations.h"

#include <QPointer>

namespace norvex {

SyncScreen::SyncScreen(ProviderContainer& container, QWidget* parent) : RoutedPage(container, parent) {
    state_ = container_.listen(cloudSyncProvider, this, [this] { requestRebuild(); });
}

void SyncScreen::showEvent(QShowEvent* e) {
    if (!shownOnce_) {
        shownOnce_ = true;
        (void)container_.read(cloudSyncProvider).markUnavailable();
    }
    RoutedPage::showEvent(e);
}

QWidget* SyncScreen::build() {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    const CloudSyncState& state = container_.read(cloudSyncProvider).state();
    QWidget* view = buildSyncView({.enabled = state.enabled, .busy = busy_, .last = state.last},
                                  {.toggle = [this](bool on) { toggle(on); },
                                   .syncNow = [this] { (void)container_.read(cloudSyncProvider).syncNow(); }},
                                  l10n);
    return titledPage(this, l10n.pick(sync_texts::title), view, {.scaffold = {.maxWidth = 760}});
}

void SyncScreen::toggle(bool on) {
    busy_ = true;
    requestRebuild();
    CloudSyncController& sync = container_.read(cloudSyncProvider);
    // Wrapping the QFuture<bool> of enable drops its result and gives both branches one type. The
    // switch position comes from the controller's state at the next rebuild, not from this result.
    QFuture<void> step = on ? QFuture<void>(sync.enable()) : sync.disable();
    // The guarded pointer covers a screen destroyed before the future ends. Success and failure
    // share this handler, so neither can leave the switch disabled by busy_.
    const auto clear = [screen = QPointer<SyncScreen>(this)] {
        if (!screen) return;
        screen->busy_ = false;
        screen->requestRebuild();
    };
    followFuture(step, this, clear, [clear](const std::exception_ptr&) { clear(); });
}

void registerSyncScreen() {
    // Returning early makes repeated registration harmless.
    if (ScreenRegistry::has(QStringLiteral("SyncScreen"))) return;
    ScreenRegistry::add(QStringLiteral("SyncScreen"),
                        [](const RouteMatch&, ProviderContainer& c) { return new SyncScreen(c); });
}

}  // namespace norvex
