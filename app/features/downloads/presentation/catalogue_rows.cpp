/*
 * Builds catalogue rows for reciters, adhan recordings and the speech model, each as a DownloadRow
 * made from the state passed in or read at that moment. The rows do not listen to anything
 * themselves, so a change of state needs a new row. Their buttons run later through
 * fireDownloadAction and fetch the service from the container at the press, which means the
 * container must outlive every row. The reciter and speech model rows here cover the time when
 * nothing runs; the adhan row covers all phases.
 */
#include "features/downloads/presentation/catalogue_rows.h"

#include "core/async/future_utils.h"
#include "core/downloads/download_actions.h"
#include "core/downloads/download_failure_texts.h"
#include "core/quran/verse_key.h"
#include "core/ui/kit/confirm_delete_download.h"
#include "core/ui/kit/download_texts.h"
#include "core/ui/kit/meta_text.h"
#include "core/ui/number_formatter.h"
#include "features/audio/data/audio_providers.h"
#include "features/audio/presentation/audio_texts.h"
#include "features/audio/presentation/widgets/reciter_avatar.h"
#include "features/audio/services/background_recitations.h"
#include "features/downloads/presentation/download_row.h"
#include "features/downloads/presentation/downloads_texts.h"
#include "features/prayer/presentation/adhan_preview.h"
#include "features/prayer/presentation/muezzin_avatar.h"
#include "features/tasmee/services/tasmee_backend.h"
#include "features/tasmee/services/tasmee_model_download.h"
#include "l10n/app_localizations.h"

#include <QAbstractButton>
#include <QPointer>

#include <cmath>

namespace norvex {

namespace {

QString onDeviceSize(qint64 bytes, const AppLocalizations& l10n) {
    return l10n.pick(downloads_texts::onDeviceDot) + megabytesText(bytes, l10n.numbers()) +
           l10n.pick(download_texts::megabytes);
}

}  // namespace

// The switch has no default branch, so a compiler that checks enum switches can point out a phase
// added later. The empty text at the end is reached only by a value outside the enum.
QString adhanStatusText(const AdhanState& state, bool arabic) {
    const NumberFormatter numbers(arabic);
    switch (state.phase) {
        case AdhanPhase::idle:
            return pickText(downloads_texts::available, arabic);
        case AdhanPhase::downloading: {
            // NaN becomes 0 before the clamp, which would let it through to the rounding. A
            // progress of 0.125 gives 12.5 and is shown as 13.
            const double progress = std::isnan(state.progress) ? 0.0 : std::clamp(state.progress, 0.0, 1.0);
            // std::lround rounds halves away from zero.
            return pickText(downloads_texts::downloadingPrefix, arabic) + numbers(std::lround(progress * 100)) +
                   pickText(downloads_texts::percentSign, arabic);
        }
        case AdhanPhase::paused:
            return pickText(downloads_texts::paused, arabic);
        case AdhanPhase::failed:
            return pickText(downloads_texts::failed, arabic);
        case AdhanPhase::installed:
            return pickText(downloads_texts::onDeviceDot, arabic) + megabytesText(state.installedBytes, numbers) +
                   pickText(download_texts::megabytes, arabic);
    }
    return {};
}

// With no surah on the device the row says the reciter is available; with some it gives their
// count and size and keeps the download button; with all of them the button gives way to a check
// mark.
QWidget* reciterIdleRow(ProviderContainer& container, const ReciterRow& reciter, int surahsOnDevice,
                        qint64 bytesOnDevice, const AppLocalizations& l10n) {
    const NumberFormatter numbers = l10n.numbers();
    const QString title = reciterTitle(l10n, reciter);
    const QString subtitle = surahsOnDevice == 0
                                 ? l10n.pick(downloads_texts::available)
                                 : l10n.pick(downloads_texts::onDeviceColon) + numbers(surahsOnDevice) +
                                       QStringLiteral(" / ") + numbers(kSurahCount) + QStringLiteral(" · ") +
                                       megabytesText(bytesOnDevice, numbers) + l10n.pick(download_texts::megabytes);
    QWidget* control = nullptr;
    if (surahsOnDevice >= kSurahCount) {
        control = new DownloadCheckMark(l10n.pick(download_texts::installed));
    } else {
        ProviderContainer* c = &container;
        const QString displayName = withDashSeparators(title);
        // The handler keeps its own copies of the reciter and the name, since the arguments of
        // this function may be gone when the button is pressed.
        control = downloadActionButton(
            QStringLiteral("download"), l10n.pick(download_texts::start), [c, reciter, displayName] {
                fireDownloadAction(QStringLiteral("start"), [&] {
                    AudioHosts& hosts = c->read(audioHostsProvider);
                    return c->read(backgroundRecitationsProvider)
                        ->enqueueAll(reciter, displayName,
                                     [&hosts, &reciter](qint64 s) { return hosts.urlsFor(reciter, s); });
                });
            });
    }
    const QString& name = l10n.isArabicLocale() ? reciter.nameAr : reciter.nameEn;
    // The "-idle" ending keeps this key apart from the running row of the same reciter: 7 has
    // "downloads-reciter-7-idle" here and "downloads-reciter-7" in the background list.
    return new DownloadRow({.hideBar = true,
                            .leading = new ReciterAvatar(reciter.id, name, 40),
                            .title = title,
                            .subtitle = subtitle,
                            .fraction = std::nullopt,
                            .trailing = {downloadControlSlot(control)},
                            .key = QStringLiteral("downloads-reciter-%1-idle").arg(reciter.id)});
}

// Picks one state control per phase and puts the preview button, if any, in front of it. The
// preview needs both withPreview and an installed recording.
QWidget* adhanRow(ProviderContainer& container, const Muezzin& muezzin, const QString& title, bool withPreview,
                  const AdhanState& state, const AppLocalizations& l10n) {
    ProviderContainer* c = &container;
    // The handlers capture this copy of the id, not the muezzin reference, which need not last
    // until a press.
    const QString id = muezzin.id;
    QList<QWidget*> trailing;
    if (withPreview && state.phase == AdhanPhase::installed) trailing.append(new AdhanPlayButton(container, id, title));
    // Shared by the idle and failed phases: retry makes the same download() call as a first start,
    // while a paused download goes through resume().
    const auto download = [c, id, title] {
        fireDownloadAction(QStringLiteral("start"),
                           [&] { return c->read(adhanDownloadsProvider).download(id, title); });
    };
    switch (state.phase) {
        case AdhanPhase::idle:
            trailing.append(downloadActionButton(QStringLiteral("download"),
                                                 l10n.pick(downloads_texts::downloadPrefix) + title, download));
            break;
        case AdhanPhase::downloading:
            trailing.append(downloadActionButton(QStringLiteral("pause"), l10n.pick(download_texts::pause), [c, id] {
                fireDownloadAction(QStringLiteral("pause"), [&] { return c->read(adhanDownloadsProvider).pause(id); });
            }));
            break;
        case AdhanPhase::paused:
            trailing.append(
                downloadActionButton(QStringLiteral("play_arrow"), l10n.pick(download_texts::resume), [c, id] {
                    fireDownloadAction(QStringLiteral("resume"),
                                       [&] { return c->read(adhanDownloadsProvider).resume(id); });
                }));
            break;
        case AdhanPhase::failed:
            trailing.append(
                downloadActionButton(QStringLiteral("refresh"), l10n.pick(download_texts::retry), download));
            break;
        case AdhanPhase::installed: {
            const qint64 size = state.installedBytes;
            // Created without a callback because the delete handler needs the button itself as the
            // anchor of the question; it is connected once the button exists.
            auto* button =
                downloadActionButton(QStringLiteral("delete"), l10n.pick(downloads_texts::deletePrefix) + title, {});
            QPointer<QWidget> anchor(button);
            // The static_cast is unchecked and relies on downloadActionButton returning a
            // QAbstractButton. With the button as context object, the connection ends when the
            // button is destroyed.
            QObject::connect(static_cast<QAbstractButton*>(button), &QAbstractButton::clicked, button,
                             [c, id, title, size, anchor] {
                                 if (!anchor) return;
                                 fireDownloadAction(QStringLiteral("delete"), [&] {
                                     // Only a "Delete" answer removes the files; a dismissal keeps them.
                                     QFuture<bool> answer = confirmDeleteDownload(anchor, size, title);
                                     // The application is the context here, not the button: the
                                     // row may be replaced while the question is open, and the
                                     // answer must still be carried out. For the same reason the
                                     // continuation captures only the container pointer and the
                                     // id.
                                     whenFinished(answer, QCoreApplication::instance(), [c, id](QFuture<bool> done) {
                                         fireDownloadAction(QStringLiteral("delete"), [&]() -> QFuture<void> {
                                             if (!done.result()) return readyFuture();
                                             return c->read(adhanDownloadsProvider).remove(id);
                                         });
                                     });
                                 });
                             });
            trailing.append(button);
            break;
        }
    }
    // The extras recording has no muezzin to picture: a sound-wave tile stands for it.
    QWidget* leading =
        muezzin.id == AdhanDownloads::kSalawatId
            ? static_cast<QWidget*>(new IconTile(QStringLiteral("graphic_eq")))
            : new MuezzinAvatar(muezzin, l10n.isArabicLocale(), 40, nullptr, &container.read(adhanDownloadsProvider));
    // The progress is passed on in every phase, so this flag alone keeps a bar off the idle,
    // failed and installed rows.
    const bool barShown = state.phase == AdhanPhase::downloading || state.phase == AdhanPhase::paused;
    return new DownloadRow({.hideBar = !barShown,
                            .leading = leading,
                            .title = title,
                            .subtitle = adhanStatusText(state, l10n.isArabicLocale()) + QStringLiteral(" · ") +
                                        l10n.pick(downloads_texts::adhanLicence),
                            .fraction = state.progress,
                            .trailing = trailing,
                            .key = QStringLiteral("downloads-adhan-") + id});
}

// Has three forms, chosen in the same order for control and subtitle: installed, failed,
// available. Both failed and available start the download through startSpeechModelDownload; only
// icon and label differ.
QWidget* speechModelIdleRow(ProviderContainer& container, bool installed, qint64 sizeBytes,
                            const AppLocalizations& l10n) {
    ProviderContainer* c = &container;
    // A press that could not even start (no manifest: no connection) leaves its reason here.
    const std::optional<TasmeeModelDownloadState>& state = container.read(tasmeeModelDownloadProvider).state();
    // An installed model hides an earlier failure. The test of state comes before the access
    // because there may be no state yet.
    const bool failed = !installed && state && state->failed;
    QWidget* control = installed ? static_cast<QWidget*>(new DownloadCheckMark(l10n.pick(download_texts::installed)))
                       : failed  ? downloadActionButton(QStringLiteral("refresh"), l10n.pick(download_texts::retry),
                                                        [c] { startSpeechModelDownload(*c); })
                                 : downloadActionButton(QStringLiteral("download"), l10n.pick(download_texts::start),
                                                        [c] { startSpeechModelDownload(*c); });
    // Reading state->failure relies on failed being true only when state holds a value.
    const QString subtitle = installed ? onDeviceSize(sizeBytes, l10n)
                             : failed  ? downloadFailedText(downloadFailureText(state->failure), l10n.isArabicLocale())
                                       : l10n.pick(downloads_texts::available);
    return new DownloadRow({.hideBar = true,
                            .leading = new IconTile(QStringLiteral("mic")),
                            .title = l10n.pick(downloads_texts::tasmeeModel),
                            .subtitle = subtitle,
                            .fraction = std::nullopt,
                            .trailing = {downloadControlSlot(control)},
                            .key = QStringLiteral("downloads-tasmee-model-idle")});
}

// Returns nothing to the caller; how the start went is read from the provider's state when
// speechModelIdleRow next builds the row. The container is captured by reference and used only
// within the action.
void startSpeechModelDownload(ProviderContainer& container) {
    fireDownloadAction(QStringLiteral("manifest fetch"),
                       [&container] { container.read(tasmeeModelDownloadProvider).fetchAndStart(); });
}

}  // namespace norvex
