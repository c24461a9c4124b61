/*
 * Finds a city's Arabic name through its time zone. The zone id is made canonical, the English
 * exemplar city must equal the given Latin name, and then the Arabic exemplar is cleaned and
 * returned. The constructor loads both languages' names once, and the lookups share them.
 */
#include "cities/icu_exemplars.h"

#include "cities/mo_catalog.h"

#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/tznames.h>
#include <unicode/ulocdata.h>
#include <unicode/uversion.h>

#include <cstdio>
#include <stdexcept>

namespace norvex::cities {

namespace {

// Both string types hold UTF-16, so the units are copied across without conversion.
icu::UnicodeString toIcu(const QString& text) {
    return icu::UnicodeString(reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
}

QString fromIcu(const icu::UnicodeString& text) {
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

std::unique_ptr<icu::TimeZoneNames> namesOf(const char* language) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::TimeZoneNames> names(icu::TimeZoneNames::createInstance(icu::Locale(language), status));
    if (U_FAILURE(status) || !names)
        throw std::runtime_error(std::string("ICU has no time-zone names for \"") + language + "\"");
    return names;
}

}  // namespace

struct IcuExemplars::Names {
    std::unique_ptr<icu::TimeZoneNames> english = namesOf("en");
    std::unique_ptr<icu::TimeZoneNames> arabic = namesOf("ar");
};

IcuExemplars::IcuExemplars() : names_(std::make_unique<Names>()) {}
// Defined here, where Names is complete, because the unique_ptr has to delete it.
IcuExemplars::~IcuExemplars() = default;

QString IcuExemplars::arabicFor(const QString& latinName, const QString& zone) const {
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString canonical;
    icu::TimeZone::getCanonicalID(toIcu(zone), canonical, status);
    if (U_FAILURE(status) || canonical.isEmpty()) return {};
    icu::UnicodeString english;
    names_->english->getExemplarLocationName(canonical, english);
    // A zone covers many cities but has one exemplar: for Europe/Berlin, "Berlin" passes and
    // "Hamburg" gets an empty result. The comparison is exact, including case.
    if (english.isBogus() || fromIcu(english) != latinName) return {};
    icu::UnicodeString arabic;
    names_->arabic->getExemplarLocationName(canonical, arabic);
    if (arabic.isBogus()) return {};
    // An Arabic exemplar without an Arabic letter gives an empty string as well.
    return cleanArabicName(fromIcu(arabic)).value_or(QString());
}

QString IcuExemplars::versionText() {
    UVersionInfo cldr{};
    UErrorCode status = U_ZERO_ERROR;
    ulocdata_getCLDRVersion(cldr, &status);
    // Zeroed, so it is a valid empty string if ICU reports no CLDR version.
    char cldrText[U_MAX_VERSION_STRING_LENGTH] = {};
    if (U_SUCCESS(status)) {
        // CLDR gives "42.0"; the major number names it.
        std::snprintf(cldrText, sizeof cldrText, "%d", int(cldr[0]));
    }
    return QStringLiteral("ICU %1 (CLDR %2)").arg(QString::fromLatin1(U_ICU_VERSION), QString::fromLatin1(cldrText));
}

}  // namespace norvex::cities
