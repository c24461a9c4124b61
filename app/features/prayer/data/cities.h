#pragma once

// The list of cities a prayer place is chosen from ("assets/prayer/cities.tsv", written by the
// build from public data), its reading, and the search over it.
//
// The file is UTF-8, one item per line: "#tz" and a tab, then the zone names that city lines
// refer to by position (a later "#tz" line replaces the list for the lines after it); "#cc" and
// a tab, then code=name items of the country names; other lines beginning with "#" are
// comments; every other non-empty line is a city: Latin name, Arabic name (may be empty),
// country code, latitude, longitude and the zone's index, separated by tabs.

#include "core/async/loaded_once.h"
#include "core/providers/provider_container.h"
#include "features/prayer/domain/prayer_settings.h"

#include <QFuture>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace norvex {

inline const QString kCityListAssetKey = QStringLiteral("assets/prayer/cities.tsv");

// Lower case, the hamza-bearing alefs as bare alef, "ة" as "ه", "ى" as "ي", without the short
// vowel marks (U+064B..U+0652) and tatweel: the form names are compared in.
QString normalizeCityText(const QString& text);

class CityList {
public:
    static constexpr int kMaxResults = 40;

    CityList() = default;
    // A list of these places (their search forms computed here, once).
    CityList(QList<PrayerPlace> places, QHash<QString, QString> countries);

    // Reads the file's text. Bad lines are skipped with one debug line each and counted: fewer
    // than six fields, a zone index that is not a whole number below the zone count, a latitude
    // or longitude that is not a decimal number or lies outside ±90 / ±180, a zone the time-zone
    // database lacks. Never fails.
    static CityList parse(const QByteArray& utf8);

    const QList<PrayerPlace>& places() const { return places_; }
    const QHash<QString, QString>& countries() const { return countries_; }
    int skippedLines() const { return skipped_; }

    // The country's name, or the code itself when the list names none.
    QString countryName(const QString& code) const { return countries_.value(code, code); }

    // At most 40 places: with an empty query (after trimming) the first 40 of the list; else the
    // places whose normalised Latin or Arabic name, or Arabic name without a leading "ال", begins
    // with the query, in list order, then those whose Latin or Arabic name contains it.
    QList<PrayerPlace> search(const QString& query) const;

private:
    struct Forms {
        QString latin;
        QString arabic;
        bool article = false;  // the Arabic form begins with "ال"
    };
    void index();

    QList<PrayerPlace> places_;
    QHash<QString, QString> countries_;
    QList<Forms> forms_;
    int skipped_ = 0;
};

// Reads "assets/prayer/cities.tsv" of the program's assets on the thread pool.
QFuture<CityList> loadAppCityList();

// The city list of the run: read once, off the UI thread, and kept. While the read runs there is
// no value; a file that cannot be read leaves the error and no value.
class AppCityList : public LoadedOnce<CityList> {
public:
    using LoadedOnce::LoadedOnce;
};

inline const NotifierProvider<AppCityList> cityListProvider{
    "cityListProvider", [](Ref&) { return std::make_shared<AppCityList>(loadAppCityList()); }};

}  // namespace norvex
