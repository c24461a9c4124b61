/*
 * Picks the message in the context's language and shows it in a snack bar; a null context gives
 * null.
 */
#include "core/ui/kit/unavailable_notice.h"

#include "core/ui/kit/snack_bar.h"
#include "l10n/app_localizations.h"

namespace norvex {

SnackBar* showUnavailableNotice(QWidget* context, const BilingualText& text) {
    if (!context) return nullptr;
    return showSnackBar(
        context, {.message = AppLocalizations::of(*context).pick(text), .key = QStringLiteral("unavailable-notice")});
}

}  // namespace norvex
