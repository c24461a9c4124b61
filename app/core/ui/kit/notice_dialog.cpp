/*
 * Builds a one-button alert in the interface language of the context and returns the future of
 * showAlertDialog, so a caller can wait for the answer.
 */
#include "core/ui/kit/notice_dialog.h"

#include "core/ui/kit/alert_dialog.h"
#include "core/ui/kit/kit_texts.h"
#include "l10n/app_localizations.h"

namespace norvex {

QFuture<QVariant> showNoticeDialog(QWidget* context, const BilingualText& title, const UserFacingError& notice,
                                   const QString& key) {
    const AppLocalizations& l10n = AppLocalizations::of(*context);
    AlertDialogSpec spec;
    spec.key = key;
    spec.title = l10n.pick(title);
    spec.message = l10n.isEnglish() ? notice.english() : notice.arabic();
    // The button's key is derived from the dialog's: "moved" gives "moved-ok". It takes the
    // initial focus, being the only action.
    spec.actions = {DialogAction{.label = l10n.pick(kit_texts::ok),
                                 .kind = ButtonKind::filled,
                                 .value = true,
                                 .initialFocus = true,
                                 .key = key + QLatin1String("-ok")}};
    return showAlertDialog(context, spec);
}

}  // namespace norvex
