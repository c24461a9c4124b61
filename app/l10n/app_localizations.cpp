/*
 * Holds the two text objects and finds the right one for a widget, a locale or a locale name. The
 * widget path falls back to Arabic before the lookup, so it never reaches the throw in the
 * overload for names.
 */
#include "l10n/app_localizations.h"

#include "core/errors/errors.h"
#include "l10n/app_localizations_ar.h"
#include "l10n/app_localizations_en.h"

#include <QLocale>
#include <QWidget>

namespace norvex {

bool AppLocalizations::isEnglish() const {
    return dynamic_cast<const AppLocalizationsEn*>(this) != nullptr;
}

const AppLocalizations& AppLocalizations::of(const QWidget& widget) {
    const QString code = QLocale::languageToCode(widget.locale().language());
    return lookupAppLocalizations(supportedLocaleOf(code).value_or(AppLocale::ar));
}

// Both objects are built on the first call, and the references returned stay valid until the
// program exits.
const AppLocalizations& lookupAppLocalizations(AppLocale locale) {
    static const AppLocalizationsAr arabic;
    static const AppLocalizationsEn english;
    if (locale == AppLocale::en) return english;
    return arabic;
}

const AppLocalizations& lookupAppLocalizations(QStringView locale) {
    if (const auto supported = supportedLocaleOf(locale)) return lookupAppLocalizations(*supported);
    throw StateError(QStringLiteral("AppLocalizations.delegate failed to load unsupported locale \"%1\". This points "
                                    "to a fault in generating the text tables: only Arabic and English exist.")
                         .arg(locale));
}

}  // namespace norvex
