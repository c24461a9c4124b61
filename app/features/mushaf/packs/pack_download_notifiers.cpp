/*
 * Holds one edition's download progress for the screens. Calls to start and pause go on to
 * BackgroundPacks, and its progress signal brings the outcome back into the state.
 */
#include "features/mushaf/packs/pack_download_notifiers.h"

#include "core/settings/settings_controller.h"
#include "features/mushaf/packs/edition_title.h"
#include "l10n/app_locale.h"
#include "l10n/app_localizations.h"

namespace norvex {

QString editionDownloadName(Ref& ref, MushafEdition edition) {
    const LanguageSetting language = ref.read(settingsProvider).state().language;
    const AppLocalizations& texts = lookupAppLocalizations(resolveLanguageSetting(language, systemPreferredLocales()));
    return editionTitle(texts, edition);
}

EditionDownloadState::EditionDownloadState(Ref& ref, MushafEdition edition, bool installed, bool followAllInstalls)
    : ref_(ref),
      edition_(edition),
      spec_(pagePackSpecOf(edition)),
      packs_(ref.read(backgroundPacksProvider)),
      state_(installed ? PackProgress::installed() : PackProgress::idle()) {
    connect(packs_.get(), &BackgroundPacks::progress, this,
            [this, followAllInstalls](const QString& packId, const PackProgress& progress) {
                // Another pack's event never changes this state; with followAllInstalls it passes
                // only to reach the bump below.
                const bool mine = packId == spec_.id;
                if (!mine && !followAllInstalls) return;
                if (mine) setState(progress);
                // Last: the bump may replace (and so destroy) this notifier.
                if (progress.phase == PackPhase::installed) ref_.read(packInstallsProvider).bump();
            });
    // Read after connecting, so a download already under way shows its recorded progress instead
    // of idle.
    if (!installed) state_ = packs_->progressOf(spec_);
}

void EditionDownloadState::setState(const PackProgress& next) {
    if (next == state_) return;
    state_ = next;
    Q_EMIT changed();
}

QFuture<void> EditionDownloadState::start() {
    // A pack paused at 40 of 100 bytes shows downloading at 40 of 100, not at zero.
    setState(PackProgress::of(PackPhase::downloading, state_.bytes, state_.total));
    return packs_->start(spec_, editionDownloadName(ref_, edition_));
}

QFuture<void> EditionDownloadState::pause() {
    return packs_->pause(spec_);
}

// The chosen edition is watched, so another choice remakes the controller; the installed editions
// are only read, so their change alone does not.
PageDownloadController::PageDownloadController(Ref& ref)
    : EditionDownloadState(ref, ref.watch(chosenEditionProvider),
                           ref.read(installedEditionsProvider).contains(ref.read(chosenEditionProvider)), true) {}

EditionDownload::EditionDownload(Ref& ref, MushafEdition edition)
    : EditionDownloadState(ref, edition, ref.watch(installedEditionsProvider).contains(edition), false) {}

}  // namespace norvex
