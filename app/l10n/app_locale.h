#pragma once

// The two interface languages and how the one in force is chosen: the user's choice, else the
// first of the system's preferred languages that is Arabic or English, else Arabic.

#include "core/settings/settings_enums.h"
#include "core/util/enum_names.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace norvex {

// The supported locales in their order of preference; only the language code counts.
enum class AppLocale { ar, en };

constexpr auto enumNames(AppLocale) {
    return std::to_array<EnumName<AppLocale>>({{AppLocale::ar, "ar"}, {AppLocale::en, "en"}});
}

// "ar" or "en".
QString localeName(AppLocale locale);

// The language code of a locale name such as "en", "en-GB", "ar_SA.UTF-8" or "sr@latin": lower
// case, without region, script, encoding or modifier, with withdrawn codes replaced by their
// current ones ("iw" reads as "he", "in" as "id", "ji" as "yi", "jw" as "jv", "mo" as "ro").
QString canonicalLanguageCode(QStringView locale);

// The supported locale whose language `locale` names, or none.
std::optional<AppLocale> supportedLocaleOf(QStringView locale);

// The locale in force: `chosen` when there is one; otherwise the first of `systemLocales` (in
// the system's order of preference) whose language is Arabic or English; otherwise Arabic.
AppLocale resolveAppLocale(std::optional<AppLocale> chosen, const QStringList& systemLocales);

// The locale a language setting names: `ar` and `en` name theirs, `system` names none (the
// system's languages decide).
std::optional<AppLocale> localeOfLanguageSetting(LanguageSetting setting);

// resolveAppLocale of the locale a language setting names.
AppLocale resolveLanguageSetting(LanguageSetting setting, const QStringList& systemLocales);

// The system's preferred interface languages, most preferred first.
QStringList systemPreferredLocales();

}  // namespace norvex
