/*
 * Turns the source records into the text of the city list and counts what was left out or named in
 * Arabic. Cities in unknown zones are dropped first, the rest are sorted, and the zone and country
 * lines are gathered from those that remain. The city lines come last because they refer to zones
 * by their position in the zone line. Bad input ends the build with an exception, so no partial
 * table is returned.
 */
#include "cities/city_table.h"

#include "cities/mo_catalog.h"

#include <QFile>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace norvex::cities {

namespace {

// Tabs and line breaks would split the line; the sources hold none, and one appearing means a
// source changed shape, so the build stops rather than writing a field the reader misplaces.
const QString& plainField(const QString& text, const SourceCity& city) {
    for (const QChar c : text) {
        if (c == u'\t' || c == u'\n' || c == u'\r')
            throw std::runtime_error(
                QStringLiteral("city %1: a field holds a tab or a line break").arg(city.geonameId).toStdString());
    }
    return text;
}

}  // namespace

QString coordinateText(double degrees) {
    QString text = QString::number(degrees, 'f', 5);
    while (text.endsWith(u'0')) text.chop(1);
    if (text.endsWith(u'.')) text.chop(1);
    // A tiny negative value rounds to zero but keeps its sign.
    if (text == u"-0") text = QStringLiteral("0");
    return text;
}

QString tzdataVersion(const QString& tzdataZi) {
    QFile file(tzdataZi);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QString first = QString::fromUtf8(file.readLine()).trimmed();
    static const QString prefix = QStringLiteral("# version ");
    return first.startsWith(prefix) ? first.mid(prefix.size()).trimmed() : QString();
}

CityTable buildCityTable(const CityTableInputs& inputs) {
    CityTable table;
    QList<const SourceCity*> kept;
    QSet<QString> ids;
    QSet<QString> unknown;
    for (const SourceCity& city : inputs.cities) {
        // Checked before the zone, so a repeated id fails even when its city would be left out.
        if (ids.contains(city.geonameId))
            throw std::runtime_error(QStringLiteral("city %1 comes twice").arg(city.geonameId).toStdString());
        ids.insert(city.geonameId);
        if (!inputs.knownZone(city.zone)) {
            unknown.insert(city.zone);
            ++table.leftOut;
            continue;
        }
        // Pointers into the caller's list, valid because the inputs stay unchanged during the
        // call.
        kept.append(&city);
    }
    std::sort(kept.begin(), kept.end(), [](const SourceCity* a, const SourceCity* b) {
        if (a->population != b->population) return a->population > b->population;
        // Equal populations are ordered by id as a number, 9 before 10, which keeps the output
        // repeatable.
        return a->geonameId.toULongLong() < b->geonameId.toULongLong();
    });

    QStringList zones;
    QMap<QString, QString> countries;
    for (const SourceCity* city : kept) {
        zones.append(city->zone);
        // The map sorts by code. A later insert replaces the name, so the least populous kept city
        // of a code decides it.
        countries.insert(plainField(city->countryCode, *city), plainField(city->country, *city));
    }
    std::sort(zones.begin(), zones.end());
    // unique() removes only neighbouring duplicates and needs the sort above. Paris, Dubai, Paris
    // becomes Asia/Dubai at 0 and Europe/Paris at 1.
    zones.erase(std::unique(zones.begin(), zones.end()), zones.end());
    QHash<QString, int> zoneIndex;
    for (int i = 0; i < zones.size(); ++i) zoneIndex.insert(zones.at(i), i);

    QString out;
    out += QStringLiteral("# ") + inputs.sources + u'\n';
    out += QStringLiteral("#tz");
    for (const QString& zone : zones) out += u'\t' + zone;
    out += u'\n';
    out += QStringLiteral("#cc");
    for (auto it = countries.cbegin(); it != countries.cend(); ++it) out += u'\t' + it.key() + u'=' + it.value();
    out += u'\n';
    for (const SourceCity* city : kept) {
        QString arabic;
        if (const auto found = inputs.catalogue.constFind(city->geonameId); found != inputs.catalogue.cend()) {
            // A catalogue name that cannot be cleaned counts as none, and the ICU name is tried
            // next. If both are empty the field stays empty, but its tabs are still written.
            arabic = cleanArabicName(*found).value_or(QString());
            if (!arabic.isEmpty()) ++table.arabicFromCatalogue;
        }
        if (arabic.isEmpty() && inputs.exemplar) {
            arabic = inputs.exemplar(city->name, city->zone);
            if (!arabic.isEmpty()) ++table.arabicFromIcu;
        }
        out += plainField(city->name, *city) + u'\t' + plainField(arabic, *city) + u'\t' +
               plainField(city->countryCode, *city) + u'\t' + coordinateText(city->latitude) + u'\t' +
               coordinateText(city->longitude) + u'\t' + QString::number(zoneIndex.value(city->zone)) + u'\n';
    }
    table.text = out.toUtf8();
    table.cities = int(kept.size());
    table.unknownZones = QStringList(unknown.cbegin(), unknown.cend());
    // The set has no fixed order, so the sort makes the report repeatable.
    table.unknownZones.sort();
    return table;
}

}  // namespace norvex::cities
