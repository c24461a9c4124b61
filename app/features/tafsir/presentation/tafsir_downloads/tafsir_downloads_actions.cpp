#include "features/tafsir/presentation/tafsir_downloads/tafsir_downloads_actions.h"

#include "core/async/future_utils.h"
#include "core/async/ready_value.h"
#include "core/downloads/background_downloads.h"
#include "core/errors/exception_text.h"
#include "core/ui/kit/alert_dialog.h"
#include "core/ui/kit/confirm_delete_download.h"
#include "features/books/data/book_pack_providers.h"
#include "features/mushaf/packs/background_packs.h"
#include "features/mushaf/packs/install_folders.h"
#include "features/mushaf/packs/page_pack_installer.h"
#include "features/tafsir/data/tafsir_pack_providers.h"
#include "features/tafsir/presentation/tafsir_downloads/tafsir_downloads_texts.h"
#include "l10n/app_localizations.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QPromise>

#include <memory>

namespace norvex {

namespace texts = tafsir_downloads_texts;

namespace {

// The opened copies of the pack that the commentary providers hold; none are opened here.
QList<QFuture<void>> closeOpenedCopies(ProviderContainer& c, const QString& id) {
    QList<QFuture<void>> closing;
    if (c.exists(installedTafsirPacksProvider))
        if (const auto packs = readyValue(c.read(installedTafsirPacksProvider)))
            for (const InstalledTafsirPack& installed : *packs)
                if (installed.spec.id == id && installed.pack) closing.append(installed.pack->close());
    if (id == kEnglishTafsirPackId && c.exists(englishTafsirPackProvider))
        if (const auto pack = readyValue(c.read(englishTafsirPackProvider)); pack && *pack)
            closing.append((*pack)->close());
    return closing;
}

// The open book packs: they carry no id, so every one of them is closed once the counter has
// made their provider open the remaining ones again.
QList<std::shared_ptr<BookPack>> openBookPacks(ProviderContainer& c) {
    if (!c.exists(installedBookPacksProvider)) return {};
    return readyValue(c.read(installedBookPacksProvider)).value_or(QList<std::shared_ptr<BookPack>>());
}

// Runs `next` on the UI thread once every close has ended, failed ones included: the connection
// is gone either way.
template <typename F>
void afterClosing(QList<QFuture<void>> closing, F next) {
    whenFinished(QtFuture::whenAll(closing.begin(), closing.end()), QCoreApplication::instance(),
                 [next = std::move(next)](const auto&) mutable { next(); });
}

// The marker goes first, so that whatever stays behind no longer counts as installed. A folder
// that is itself a link keeps what it points to.
void removeMarker(const PagePackInstaller& installer) {
    if (QFileInfo(installer.directory()).isSymLink()) return;
    if (QFileInfo::exists(installer.markerFile())) QFile::remove(installer.markerFile());
}

// The folder with everything in it, never following a link; true when nothing of it is left.
bool removeFolder(const QString& folder) {
    removeAll(folder);
    const QFileInfo after(folder);
    return !after.exists() && !after.isSymLink();
}

}  // namespace

void logTafsirDownloadFailure(const QString& action, const std::exception_ptr& error) {
    qWarning().noquote() << QStringLiteral("Tafsir downloads: %1 failed (%2)").arg(action, exceptionText(error));
}

QFuture<bool> deleteTextPack(ProviderContainer& container, const TafsirDownloadItem& item) {
    ProviderContainer* c = &container;
    const PagePackInstaller installer{c->read(packsDirProvider), item.spec};
    auto promise = std::make_shared<QPromise<bool>>();
    promise->start();
    QFuture<bool> result = promise->future();
    const auto finish = [promise](bool whole) {
        promise->addResult(whole);
        promise->finish();
    };
    afterClosing(closeOpenedCopies(container, item.id), [c, installer, finish] {
        whenFinished(runAsync(nullptr, [installer] { removeMarker(installer); }), QCoreApplication::instance(),
                     [c, installer, finish](QFuture<void> unmarked) {
                         try {
                             unmarked.waitForFinished();
                         } catch (...) {
                             logTafsirDownloadFailure(QStringLiteral("delete"), std::current_exception());
                         }
                         // Unmarked, the pack is left out when the counter makes every provider
                         // of installed packs read them again; the copies it replaces close.
                         QList<QFuture<void>> closing;
                         for (const std::shared_ptr<BookPack>& pack : openBookPacks(*c)) closing.append(pack->close());
                         c->read(packInstallsProvider).bump();
                         afterClosing(closing, [installer, finish] {
                             whenFinished(
                                 runAsync(nullptr, [folder = installer.directory()] { return removeFolder(folder); }),
                                 QCoreApplication::instance(), [finish](QFuture<bool> removed) {
                                     bool whole = false;
                                     try {
                                         whole = removed.result();
                                     } catch (...) {
                                         logTafsirDownloadFailure(QStringLiteral("delete"), std::current_exception());
                                     }
                                     finish(whole);
                                 });
                         });
                     });
    });
    return result;
}

void cancelTextPack(ProviderContainer& container, const QString& id) {
    container.read(backgroundDownloadsProvider).cancel({id});
    Q_EMIT container.read(backgroundPacksProvider)->progress(id, PackProgress::idle());
}

QString downloadAllTitle(const AppLocalizations& l10n, qsizetype count) {
    return l10n.pick(texts::allTitlePrefix) + l10n.numbers()(count) + l10n.pick(texts::allTitleSuffix);
}

QString downloadAllMessage(const AppLocalizations& l10n, qint64 totalBytes) {
    return l10n.pick(texts::allTotalPrefix) + formatMegabytes(l10n, totalBytes) + l10n.pick(texts::allTotalSuffix);
}

QFuture<void> downloadAllRows(QWidget* context, const QList<TafsirDownloadItem>& rows) {
    const auto startAll = [rows] {
        for (const TafsirDownloadItem& row : rows) {
            if (!row.download) continue;
            fireTafsirDownloadAction(QStringLiteral("download all"), row.download);
        }
    };
    if (rows.isEmpty()) return readyFuture();
    if (rows.size() == 1) {
        startAll();
        return readyFuture();
    }
    const AppLocalizations& l10n = AppLocalizations::of(*context);
    qint64 total = 0;
    for (const TafsirDownloadItem& row : rows) total += row.size;
    AlertDialogSpec spec;
    spec.key = QStringLiteral("confirm-download-all");
    spec.title = downloadAllTitle(l10n, rows.size());
    spec.message = downloadAllMessage(l10n, total);
    spec.actions = {
        {l10n.pick(texts::cancel), ButtonKind::text, false, true, QStringLiteral("confirm-download-all-cancel")},
        {l10n.pick(texts::download), ButtonKind::filled, true, false, QStringLiteral("confirm-download-all-download")},
    };
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> done = promise->future();
    whenFinished(showAlertDialog(context, spec), QCoreApplication::instance(),
                 [startAll, promise](QFuture<QVariant> answer) {
                     // Only "Download" starts anything; Cancel and a dismissal stop here.
                     const std::optional<QVariant> chosen = readyValue(answer);
                     if (chosen && chosen->isValid() && chosen->toBool()) startAll();
                     promise->finish();
                 });
    return done;
}

}  // namespace norvex
