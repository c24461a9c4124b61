#pragma once

// The city list asset ("assets/prayer/cities.tsv") written from the source records: one line
// naming the sources, the zones, the country names, then one line per city, largest first.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>

namespace norvex::cities {

// One city as the place source gives it.
struct SourceCity {
    QString geonameId;  // decimal
    QString name;       // Latin
    QString countryCode;
    QString country;  // English
    QString zone;
    double latitude = 0;
    double longitude = 0;
    quint32 population = 0;
};

struct CityTableInputs {
    QList<SourceCity> cities;
    // msgid (the geonameid) to Arabic name, as the place package's catalogue holds it.
    QHash<QString, QString> catalogue;
    // The Arabic exemplar city of ICU for a Latin name and zone, or empty.
    std::function<QString(const QString& name, const QString& zone)> exemplar;
    // Whether the program's time-zone database knows a zone.
    std::function<bool(const QString& zone)> knownZone;
    // The text of the first comment line, after "# ".
    QString sources;
};

struct CityTable {
    QByteArray text;
    int cities = 0;
    int arabicFromCatalogue = 0;
    int arabicFromIcu = 0;
    QStringList unknownZones;  // distinct, sorted
    int leftOut = 0;           // cities of those zones
};

// Fails with a std::runtime_error when a field holds a tab or a line break that cannot be
// written, or the same geonameid comes twice.
CityTable buildCityTable(const CityTableInputs& inputs);

// A coordinate with at most five decimals, trailing zeros dropped ("21.42251", "39.8", "-0.1").
QString coordinateText(double degrees);

// The data version named by the first line of tzdata.zi ("# version 2025b"); empty when absent.
QString tzdataVersion(const QString& tzdataZi);

}  // namespace norvex::cities
