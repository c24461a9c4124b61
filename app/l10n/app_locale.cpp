/*
 * Turns locale names and the language setting into one of the supported locales. A name is cut
 * down to its language code, which is then looked up among the enum names; the resolve functions
 * try the explicit choice, the system list and Arabic in that order.
 */
#include "l10n/app_locale.h"

#include <QLocale>

namespace norvex {

QString localeName(AppLocale locale) {
    return toName(locale);
}

// "ar_SA.UTF-8" stops at the underscore and gives "ar". A name that begins with a separator, or is
// empty, gives an empty code.
QString canonicalLanguageCode(QStringView locale) {
    qsizetype end = 0;
    while (end < locale.size() && locale[end] != u'-' && locale[end] != u'_' && locale[end] != u'.' &&
           locale[end] != u'@')
        ++end;
    const QString code = locale.first(end).trimmed().toString().toLower();
    // Codes withdrawn from ISO 639 that systems still report.
    if (code == u"iw") return QStringLiteral("he");
    if (code == u"in") return QStringLiteral("id");
    if (code == u"ji") return QStringLiteral("yi");
    if (code == u"jw") return QStringLiteral("jv");
    if (code == u"mo") return QStringLiteral("ro");
    return code;
}

std::optional<AppLocale> supportedLocaleOf(QStringView locale) {
    return tryFromName<AppLocale>(canonicalLanguageCode(locale));
}

// The order of the system list decides, not that of the enum: {"fr-FR", "en-GB", "ar-SA"} gives
// English.
AppLocale resolveAppLocale(std::optional<AppLocale> chosen, const QStringList& systemLocales) {
    if (chosen) return *chosen;
    for (const QString& system : systemLocales)
        if (const auto supported = supportedLocaleOf(system)) return *supported;
    return AppLocale::ar;
}

std::optional<AppLocale> localeOfLanguageSetting(LanguageSetting setting) {
    switch (setting) {
        case LanguageSetting::ar:
            return AppLocale::ar;
        case LanguageSetting::en:
            return AppLocale::en;
        case LanguageSetting::system:
            break;
    }
    return std::nullopt;
}

AppLocale resolveLanguageSetting(LanguageSetting setting, const QStringList& systemLocales) {
    return resolveAppLocale(localeOfLanguageSetting(setting), systemLocales);
}

QStringList systemPreferredLocales() {
    return QLocale::system().uiLanguages();
}

}  // namespace norvex
