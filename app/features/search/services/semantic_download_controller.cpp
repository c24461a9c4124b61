/*
 * Mirrors the progress of one download pack for the interface. The constructor subscribes to the
 * downloader's updates and reads the current state; later changes pass through setState, which
 * signals only real differences.
 */
#include "features/search/services/semantic_download_controller.h"

#include "core/settings/settings_controller.h"
#include "l10n/app_locale.h"
#include "l10n/app_localizations.h"

namespace norvex {

SemanticDownloadController::SemanticDownloadController(Ref& ref)
    : ref_(ref), spec_(semanticPackSpec()), packs_(ref.read(backgroundPacksProvider)) {
    connect(packs_.get(), &BackgroundPacks::progress, this,
            [this](const QString& packId, const PackProgress& progress) {
                if (packId != spec_.id) return;
                // The new state is stored before the installs are bumped, so whoever looks again
                // in response already finds the pack installed here.
                setState(progress);
                // Everything that depends on installed packs looks again: the installed state
                // and the searcher, which now opens the pack.
                if (progress.phase == PackPhase::installed) ref_.read(packInstallsProvider).bump();
            });
    // Assigned directly rather than through setState, so construction emits no signal.
    state_ = packs_->progressOf(spec_);
}

void SemanticDownloadController::setState(const PackProgress& next) {
    if (next == state_) return;
    state_ = next;
    Q_EMIT changed();
}

QFuture<void> SemanticDownloadController::start() {
    setState(PackProgress::downloading(state_.bytes, spec_.size));
    const LanguageSetting language = ref_.read(settingsProvider).state().language;
    const AppLocalizations& texts = lookupAppLocalizations(resolveLanguageSetting(language, systemPreferredLocales()));
    return packs_->start(spec_, texts.pick(semantic_download_texts::title));
}

}  // namespace norvex
