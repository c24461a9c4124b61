/*
 * Turns the progress of a pack into a download row in two steps. packRowViewOf works out plain,
 * comparable values without creating a widget, so the choice of texts and control can be checked
 * alone. packRowSpecOf then builds the widgets for that view and joins the control to the caller's
 * actions.
 */
#include "features/downloads/presentation/pack_row.h"

#include "core/ui/kit/download_texts.h"
#include "core/ui/number_formatter.h"
#include "features/downloads/presentation/downloads_texts.h"
#include "l10n/app_localizations.h"

namespace norvex {

PackRowView packRowViewOf(const PackProgress& progress, qint64 declaredSize, bool pausable, bool arabic) {
    const NumberFormatter numbers(arabic);
    // A progress total below 1 counts as unknown. With a total of 0, a declared size of 50,000,000
    // and 25,000,000 bytes received, the fraction comes from 0.5.
    const qint64 total = progress.total >= 1 ? progress.total : declaredSize;
    // A declared size of 0 leaves the fraction unknown instead of dividing by it.
    const std::optional<double> received =
        total >= 1 ? clampedFraction(double(progress.bytes) / double(total)) : std::nullopt;
    const QString megabytes = pickText(download_texts::megabytes, arabic);
    const QString ofTotal = megabytesOfText(progress.bytes, total, arabic);
    // Starts with no fraction, no control and a hidden bar; each phase below sets just what
    // differs.
    PackRowView v;
    switch (progress.phase) {
        case PackPhase::idle:
            // Idle covers two cases, told apart by the bytes: none yet offers a first start, while
            // some bytes mean a download that stopped part way and can be resumed.
            if (progress.bytes <= 0) {
                v.fraction = 0.0;
                v.subtitle =
                    pickText(downloads_texts::availableDot, arabic) + megabytesText(total, numbers) + megabytes;
                v.control = PackRowControl::start;
            } else {
                v.fraction = received;
                v.subtitle = ofTotal;
                v.control = PackRowControl::resume;
                v.barShown = true;
            }
            break;
        case PackPhase::downloading:
            v.fraction = received;
            v.subtitle = ofTotal;
            v.control = pausable ? PackRowControl::pause : PackRowControl::spinner;
            v.barShown = true;
            break;
        // Verifying and installing have no byte count to show, so the fraction stays empty under a
        // visible bar, and no control is offered.
        case PackPhase::verifying:
            v.subtitle = pickText(download_texts::verifying, arabic);
            v.barShown = true;
            break;
        case PackPhase::installing:
            v.subtitle = pickText(download_texts::installing, arabic);
            v.barShown = true;
            break;
        case PackPhase::installed:
            v.fraction = 1.0;
            v.subtitle = pickText(downloads_texts::onDeviceDot, arabic) + megabytesText(total, numbers) + megabytes;
            v.control = PackRowControl::installed;
            break;
        case PackPhase::failed: {
            // Arabic prefers the Arabic error and falls back to the general one when it is
            // missing. Both branches are members of progress, so the reference copies nothing.
            // With neither set, an empty text goes to downloadFailedText.
            const std::optional<QString>& error =
                arabic && progress.errorArabic ? progress.errorArabic : progress.error;
            // The bar stays where the download stopped.
            v.fraction = received;
            v.subtitle = downloadFailedText(error.value_or(QString()), arabic);
            v.control = PackRowControl::retry;
            v.barShown = true;
            break;
        }
    }
    return v;
}

DownloadRowSpec packRowSpecOf(const PackRowSpec& spec, const AppLocalizations& l10n) {
    const bool arabic = l10n.isArabicLocale();
    // An empty pause function makes the row not pausable, so the view gives a spinner and the
    // pause case below never gets an empty action.
    const PackRowView view = packRowViewOf(spec.progress, spec.declaredSize, bool(spec.pause), arabic);
    QWidget* control = nullptr;
    switch (view.control) {
        case PackRowControl::start:
            control = downloadActionButton(QStringLiteral("download"), l10n.pick(download_texts::start), spec.start);
            break;
        case PackRowControl::resume:
            // Resume and retry run the same action as a first start, so the caller's start
            // function has to serve all three.
            control = downloadActionButton(QStringLiteral("play_arrow"), l10n.pick(download_texts::resume), spec.start);
            break;
        case PackRowControl::pause:
            control = downloadActionButton(QStringLiteral("pause"), l10n.pick(download_texts::pause), spec.pause);
            break;
        case PackRowControl::spinner:
            control = new DownloadRowSpinner;
            break;
        case PackRowControl::installed:
            control = new DownloadCheckMark(l10n.pick(download_texts::installed));
            break;
        case PackRowControl::retry:
            control = downloadActionButton(QStringLiteral("refresh"), l10n.pick(download_texts::retry), spec.start);
            break;
        // The control stays null here, and the null goes through downloadControlSlot like any
        // other control.
        case PackRowControl::none:
            break;
    }
    // Each call creates new widgets without a parent, so one spec serves one row. hideBar is the
    // inverse of the view's barShown.
    return DownloadRowSpec{.hideBar = !view.barShown,
                           .leading = new IconTile(spec.icon),
                           .title = spec.title,
                           .subtitle = view.subtitle,
                           .fraction = view.fraction,
                           .trailing = {downloadControlSlot(control)},
                           .key = spec.key};
}

}  // namespace norvex
