/*
 * Turns failures of bookmark actions into text in the user's language and shows it.
 */
#include "features/mushaf/presentation/widgets/fasil/fasil_messages.h"

#include "core/db/user/user_database.h"
#include "core/errors/errors.h"
#include "core/ui/kit/snack_bar.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_texts.h"
#include "l10n/app_localizations.h"

namespace norvex {

QString fasilLimitText(const AppLocalizations& l10n) {
    return l10n.pick(fasil_texts::limitOpen) + l10n.numbers()(kFawasilLimit) + l10n.pick(fasil_texts::limitClose);
}

QString fasilFailureText(const AppLocalizations& l10n, const std::exception_ptr& error, const BilingualText& fallback) {
    try {
        // Rethrowing is the only portable way to learn the type behind an exception_ptr. A null
        // error throws nothing and, like an unknown type, ends at the fallback.
        if (error) std::rethrow_exception(error);
    } catch (const FawasilLimitReached&) {
        return fasilLimitText(l10n);
    } catch (const UserFacingError& e) {
        return e.messageFor(l10n.localeName());
    } catch (...) {
    }
    return l10n.pick(fallback);
}

void showFasilMessage(const QPointer<QWidget>& host, const QString& message) {
    if (host) showSnackBar(host, {.message = message, .key = QStringLiteral("fasil-message")});
}

}  // namespace norvex
