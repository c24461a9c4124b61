/*
 * Puts the text on the clipboard first, then confirms it over the active window; without such a
 * window the copy still happens, silently, and the caller gets its future either way.
 */
#include "core/ui/kit/share_text.h"

#include "core/async/future_utils.h"
#include "core/ui/kit/kit_texts.h"
#include "core/ui/kit/snack_bar.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QClipboard>
#include <QWidget>

namespace norvex {

QFuture<void> ClipboardTextSharing::shareText(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    if (QWidget* window = QApplication::activeWindow()) {
        const AppLocalizations& l10n = AppLocalizations::of(*window);
        showSnackBar(window, SnackBarSpec{.message = l10n.pick(kit_texts::copiedToClipboard)});
    }
    return readyFuture();
}

}  // namespace norvex
