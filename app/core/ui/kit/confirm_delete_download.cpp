/*
 * Words a delete question in the interface language, shows it as an alert dialog and reduces the
 * answer to a bool. confirmDeleteMessage builds the text, using formatMegabytes for its size line.
 */
#include "core/ui/kit/confirm_delete_download.h"

#include "core/ui/kit/alert_dialog.h"
#include "core/ui/kit/kit_texts.h"
#include "l10n/app_localizations.h"

#include <cmath>

namespace norvex {

QString formatMegabytes(const AppLocalizations& l10n, qint64 bytes) {
    const double mb = double(bytes) / 1'000'000.0;
    // A megabyte is a million bytes here: 9,940,000 bytes give 9.9 and 12,600,000 give 13.
    const QString number = mb < 10 ? QString::number(mb, 'f', 1) : QString::number(std::llround(mb));
    return l10n.numbers().text(number) + l10n.pick(kit_texts::megabytesUnit);
}

QString confirmDeleteMessage(const AppLocalizations& l10n, std::optional<qint64> sizeBytes) {
    QStringList lines;
    // An unknown size and a size of 0 both drop the line, leaving the removal line alone.
    if (sizeBytes && *sizeBytes > 0) lines << l10n.pick(kit_texts::sizePrefix) + formatMegabytes(l10n, *sizeBytes);
    lines << l10n.pick(kit_texts::removedFromDevice);
    return lines.join(u'\n');
}

QFuture<bool> confirmDeleteDownload(QWidget* context, std::optional<qint64> sizeBytes, const QString& title) {
    const AppLocalizations& l10n = AppLocalizations::of(*context);
    AlertDialogSpec spec;
    spec.key = QStringLiteral("confirm-delete-download");
    spec.title = l10n.isEnglish() ? QStringLiteral("Delete \u201C") + title + QStringLiteral("\u201D?")
                                  : QStringLiteral("حذف «") + title + QStringLiteral("»؟");
    spec.message = confirmDeleteMessage(l10n, sizeBytes);
    // Each entry lists label, kind, value, initial focus and key; the bool value is what the
    // continuation below reads.
    spec.actions = {
        {l10n.pick(kit_texts::cancel), ButtonKind::text, false, true, QStringLiteral("confirm-delete-cancel")},
        {l10n.pick(kit_texts::deleteAction), ButtonKind::danger, true, false, QStringLiteral("confirm-delete-delete")},
    };
    // A dismissal yields an invalid QVariant, which counts as a refusal.
    return showAlertDialog(context, spec).then([](const QVariant& v) { return v.isValid() && v.toBool(); });
}

}  // namespace norvex
