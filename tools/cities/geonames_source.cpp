/*
 * Walks the libgeonames records by index and copies them into SourceCity values. A record's type
 * string is compared first, because the reads by position below depend on it. Id, name and country
 * come from fixed positions, the other fields from the library's getters. The first bad record
 * throws, so the caller gets the full list or none.
 */
#include "cities/geonames_source.h"

#include <geonames.h>

#include <memory>
#include <stdexcept>

namespace norvex::cities {

namespace {

constexpr char kRecordType[] = "(sssssssudd)";

// Lets unique_ptr hand the record back to the library, also when a throw leaves the loop early.
struct CityFree {
    void operator()(GeonamesCity* city) const { geonames_city_free(city); }
};

QString utf8(const gchar* text) {
    return QString::fromUtf8(text ? text : "");
}

// A text field of the record as stored. The name and country getters translate through gettext
// under the process locale; the list wants the record's own Latin and English texts whatever
// the build machine's language.
QString recordText(GeonamesCity* city, gsize index) {
    gsize length = 0;
    // The child is a new reference and owns the characters, so the text is copied into the QString
    // before the unref.
    GVariant* child = g_variant_get_child_value(city, index);
    const QString text = QString::fromUtf8(g_variant_get_string(child, &length));
    g_variant_unref(child);
    return text;
}

}  // namespace

QList<SourceCity> geonamesCities() {
    const gint count = geonames_get_n_cities();
    QList<SourceCity> cities;
    cities.reserve(count);
    for (gint i = 0; i < count; ++i) {
        const std::unique_ptr<GeonamesCity, CityFree> city(geonames_get_city(i));
        if (!city) throw std::runtime_error("libgeonames: city " + std::to_string(i) + " is missing");
        const gchar* type = g_variant_get_type_string(city.get());
        // Under this type positions 0, 1 and 5 are strings. The string_view makes this a
        // comparison of characters, not of pointers.
        if (std::string_view(type) != kRecordType)
            throw std::runtime_error("libgeonames: city " + std::to_string(i) + " has the record type \"" + type +
                                     "\", not \"" + kRecordType + "\"");
        SourceCity c;
        c.geonameId = recordText(city.get(), 0);
        c.name = recordText(city.get(), 1);
        c.country = recordText(city.get(), 5);
        c.countryCode = utf8(geonames_city_get_country_code(city.get()));
        c.zone = utf8(geonames_city_get_timezone(city.get()));
        c.latitude = geonames_city_get_latitude(city.get());
        c.longitude = geonames_city_get_longitude(city.get());
        c.population = geonames_city_get_population(city.get());
        bool numeric = false;
        // The number itself is dropped and the id stays text. An empty id fails here too.
        c.geonameId.toULongLong(&numeric);
        if (!numeric) throw std::runtime_error("libgeonames: city " + std::to_string(i) + " has no numeric geonameid");
        cities.append(std::move(c));
    }
    return cities;
}

}  // namespace norvex::cities
