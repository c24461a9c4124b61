/*
 * Works out which items of a section still need downloading and starts them. For the mushaf
 * section, startNext walks the editions as a chain: each start's future, once finished, calls
 * startNext again, and a shared EditionRun carries the position and the promise behind the
 * returned future. For the resources section the pending items are matched by id and started
 * without waiting, so the returned future is already finished.
 */
#include "features/downloads/presentation/download_all.h"

#include "core/async/future_utils.h"
#include "core/downloads/download_actions.h"
#include "core/settings/settings_controller.h"
#include "features/downloads/presentation/catalogue_rows.h"
#include "features/mushaf/packs/background_packs.h"
#include "features/mushaf/packs/edition_title.h"
#include "features/mushaf/packs/page_pack_spec.h"
#include "features/search/services/semantic_download_controller.h"
#include "l10n/app_locale.h"
#include "l10n/app_localizations.h"

#include <QPromise>

#include <memory>

namespace norvex {

namespace {

// The editions in catalogue order: the order of the enum.
constexpr auto kEditions = allValues<MushafEdition>();

// Held by the shared pointer that the waiting callback captures, so it lives until the last
// edition's callback has run. The container is only pointed to and must outlive the chain.
struct EditionRun {
    ProviderContainer* container;
    QPromise<void> done;
    std::size_t next = 0;
};

// One edition after the other: the next start waits for the one before.
void startNext(const std::shared_ptr<EditionRun>& run) {
    if (run->next >= kEditions.size()) {
        run->done.finish();
        return;
    }
    const MushafEdition edition = kEditions[run->next++];
    QFuture<void> started;
    // A throw while reading or starting becomes a failed future, so the callback below logs it
    // like a failed start and the chain goes on to the next edition.
    try {
        const LanguageSetting language = run->container->read(settingsProvider).state().language;
        const AppLocalizations& texts =
            lookupAppLocalizations(resolveLanguageSetting(language, systemPreferredLocales()));
        started =
            run->container->read(backgroundPacksProvider)->start(pagePackSpecOf(edition), editionTitle(texts, edition));
    } catch (...) {
        started = failedFuture(std::current_exception());
    }
    whenFinished(started, QCoreApplication::instance(), [run](QFuture<void> finished) {
        try {
            // The future has already finished: this call does not block and only rethrows a stored
            // exception.
            finished.waitForFinished();
        } catch (...) {
            logDownloadFailure(QStringLiteral("download all"), std::current_exception());
        }
        startNext(run);
    });
}

}  // namespace

bool offersDownloadAll(DownloadsSection section, const QList<CatalogItem>& items) {
    if (section != DownloadsSection::mushaf && section != DownloadsSection::resources) return false;
    return !pendingItems(items).isEmpty();
}

QList<CatalogItem> pendingItems(const QList<CatalogItem>& items) {
    QList<CatalogItem> pending;
    for (const CatalogItem& item : items)
        if (!item.installed && !item.downloading) pending.append(item);
    return pending;
}

QFuture<void> downloadAll(ProviderContainer& container, DownloadsSection section, const QList<CatalogItem>& pending) {
    if (section == DownloadsSection::mushaf) {
        auto run = std::make_shared<EditionRun>();
        run->container = &container;
        run->done.start();
        QFuture<void> done = run->done.future();
        startNext(run);
        return done;
    }
    if (section == DownloadsSection::resources) {
        ProviderContainer* c = &container;
        for (const CatalogItem& item : pending) {
            // These ids must stay equal to those that addSpeechModel and addSemantic give their
            // items; an item with another id is passed over.
            if (item.id == QLatin1String("tasmee-model")) {
                startSpeechModelDownload(container);
            } else if (item.id == QLatin1String("semantic")) {
                fireDownloadAction(QStringLiteral("download all"),
                                   [c] { return c->read(semanticDownloadProvider).start(); });
            }
        }
    }
    return readyFuture();
}

}  // namespace norvex
