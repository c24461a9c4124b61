/*
 * Turns the text of the city asset into places in one pass over its lines, and answers name
 * searches over them. Parsing carries state from line to line: a zone line sets the list that the
 * city lines after it index into, so the order of lines matters. Building a list from data ends
 * with `index()`, which keeps one set of normalised name forms per place, at the same position.
 * The search normalises its query the same way and compares only those forms.
 */
#include "features/prayer/data/cities.h"

#include "core/assets/asset_bundle.h"
#include "core/async/future_utils.h"

#include <QDebug>
#include <QTimeZone>

#include <array>
#include <charconv>
#include <cmath>

namespace norvex {

namespace {

// Both letters pass through `normalizeCityText` unchanged, so this can be matched against, and cut
// from, an already normalised form.
const QString kArticle = QStringLiteral("ال");

// Calls `take` with each piece of `text` between `sep`s, empty pieces included, until it
// returns false. By hand: QStringTokenizer's iterators compare their views on every step.
template <typename F>
void eachPiece(QStringView text, QChar sep, F take) {
    qsizetype from = 0;
    while (true) {
        // The end of the text closes the last piece, which is handed over before the loop stops:
        // "a\t" gives "a" and an empty piece, and an empty text gives one empty piece.
        const qsizetype to = text.indexOf(sep, from);
        if (!take(text.sliced(from, (to < 0 ? text.size() : to) - from)) || to < 0) return;
        from = to + 1;
    }
}

// The first six tab-separated fields of a line, without copying it; how many there were (at most 6).
int fields(QStringView line, std::array<QStringView, 6>& out) {
    int n = 0;
    eachPiece(line, u'\t', [&](QStringView field) {
        // Stopping at six is what keeps `n` inside the array; whatever follows the sixth field on
        // a line is ignored.
        out[n++] = field;
        return n < 6;
    });
    return n;
}

// A decimal number of the field as a whole ("-33.86882", "39.8"), parsed without a locale: Qt's
// own parser looks for localised infinities on every call, a third of the whole reading.
template <typename T>
bool parseNumber(QStringView field, T& value) {
    char buffer[32];
    if (field.isEmpty() || field.size() >= qsizetype(sizeof buffer)) return false;
    for (qsizetype i = 0; i < field.size(); ++i) {
        const char16_t c = field[i].unicode();
        // Refused before the narrowing below, which keeps only the low byte: U+0131 would
        // otherwise become 0x31, the digit "1".
        if (c > 0x7f) return false;
        buffer[i] = char(c);
    }
    const char* end = buffer + field.size();
    const auto [stop, error] = std::from_chars(buffer, end, value);
    // `from_chars` stops quietly at the first character that does not fit, so "39.8x" yields 39.8
    // with `stop` short of `end`. Comparing the two refuses such a field, and likewise "2.5" where
    // a whole number is wanted.
    return error == std::errc() && stop == end;
}

// A link of the database (Europe/Kiev) is not listed as available, yet makes a valid zone.
bool zoneExists(const QString& name) {
    const QByteArray id = name.toUtf8();
    return QTimeZone::isTimeZoneIdAvailable(id) || QTimeZone(id).isValid();
}

// `from_chars` also reads "nan" and "inf" as doubles, and this check turns them away. The limits
// themselves pass: 90 and -180 are positions.
bool inRange(double value, double limit) {
    return value >= -limit && value <= limit;  // false for NaN
}

}  // namespace

QString normalizeCityText(const QString& text) {
    // Each input character writes one character or none, so a buffer of the input's size suffices
    // and is cut to the written length at the end. "مكّة" loses its shadda and ends in "ه": four
    // characters in, three out.
    QString out(text.size(), Qt::Uninitialized);
    QChar* at = out.data();
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            *at++ = QChar(u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u);
            continue;
        }
        if ((u >= 0x064B && u <= 0x0652) || u == 0x0640) continue;
        switch (u) {
            case u'أ':
            case u'إ':
            case u'آ':
                *at++ = QChar(u'ا');
                break;
            case u'ة':
                *at++ = QChar(u'ه');
                break;
            case u'ى':
                *at++ = QChar(u'ي');
                break;
            default:
                *at++ = c.toLower();
        }
    }
    out.truncate(at - out.constData());
    return out;
}

CityList::CityList(QList<PrayerPlace> places, QHash<QString, QString> countries)
    : places_(std::move(places)), countries_(std::move(countries)) {
    index();
}

void CityList::index() {
    // `search` reads `forms_` and `places_` with one index, so this must run again after any
    // change to `places_`. The article is looked for in the normalised form, so a name written
    // with "أل" counts as having it too.
    forms_.clear();
    forms_.reserve(places_.size());
    for (const PrayerPlace& place : places_) {
        Forms f{normalizeCityText(place.name), normalizeCityText(place.nameAr), false};
        f.article = f.arabic.startsWith(kArticle);
        forms_.append(std::move(f));
    }
}

CityList CityList::parse(const QByteArray& utf8) {
    CityList list;
    // The lines and fields below are views into this string, so it has to outlive the loop; what
    // the list keeps is copied out with `toString`.
    const QString text = QString::fromUtf8(utf8);
    list.places_.reserve(utf8.count('\n'));
    QStringList zones;
    QList<bool> zoneKnown;  // per entry of `zones`
    // Remembers the answer per zone name, so a name repeated in later zone lines is looked up
    // once.
    QHash<QString, bool> known;
    int lineNumber = 0;
    auto skip = [&](const char* why) {
        ++list.skipped_;
        qDebug().noquote() << QStringLiteral("cities.tsv line %1 skipped: %2").arg(lineNumber).arg(QLatin1String(why));
    };
    eachPiece(text, u'\n', [&](QStringView line) {
        ++lineNumber;
        if (line.isEmpty()) return true;
        const bool comment = line.front() == u'#';
        if (comment && line.startsWith(u"#tz\t")) {
            zones.clear();
            zoneKnown.clear();
            eachPiece(line.sliced(4), u'\t', [&](QStringView zone) {
                const QString name = zone.toString();
                auto found = known.constFind(name);
                if (found == known.cend()) found = known.insert(name, zoneExists(name));
                // A zone the database lacks still takes its position; dropping it would shift the
                // index of the zones after it.
                zones.append(name);
                zoneKnown.append(*found);
                return true;
            });
            return true;
        }
        if (comment && line.startsWith(u"#cc\t")) {
            eachPiece(line.sliced(4), u'\t', [&](QStringView item) {
                const qsizetype eq = item.indexOf(u'=');
                // Splits at the first "=", so a name may contain one itself. An item without a
                // code is ignored, and a repeated code keeps its last name.
                if (eq >= 1) list.countries_.insert(item.left(eq).toString(), item.mid(eq + 1).toString());
                return true;
            });
            return true;
        }
        if (comment) return true;
        std::array<QStringView, 6> f;
        if (fields(line, f) < 6) {
            skip("fewer than six fields");
            return true;
        }
        int zone = -1;
        // The bounds must hold before `zoneKnown` and `zones` are indexed below. A city line ahead
        // of any zone line fails here, as the list is still empty.
        if (!parseNumber(f[5], zone) || zone < 0 || zone >= zones.size()) {
            skip("no zone at that index");
            return true;
        }
        double lat = 0;
        double lon = 0;
        if (!parseNumber(f[3], lat) || !parseNumber(f[4], lon) || !inRange(lat, 90) || !inRange(lon, 180)) {
            skip("latitude or longitude is not a position");
            return true;
        }
        if (!zoneKnown.at(zone)) {
            skip("the time-zone database lacks its zone");
            return true;
        }
        list.places_.append(PrayerPlace{f[0].toString(), f[1].toString(), f[2].toString(), lat, lon, zones.at(zone)});
        return true;
    });
    list.index();
    return list;
}

QList<PrayerPlace> CityList::search(const QString& query) const {
    const QString q = normalizeCityText(query.trimmed());
    // A query of only vowel marks or tatweel is also empty by now and gets the first places.
    if (q.isEmpty()) return places_.mid(0, kMaxResults);
    QList<PrayerPlace> prefix;
    QList<PrayerPlace> containing;
    for (qsizetype i = 0; i < places_.size(); ++i) {
        const Forms& f = forms_.at(i);
        // A name with the article is tried with and without it, so both "الرياض" and "رياض" find
        // the same city by its beginning.
        if (f.latin.startsWith(q) || f.arabic.startsWith(q) ||
            (f.article && QStringView(f.arabic).sliced(kArticle.size()).startsWith(q))) {
            prefix.append(places_.at(i));
            // A full list of beginnings leaves no room for the other matches, so the rest need not
            // be looked at. A full `containing` does not end the loop, since a later name may
            // still begin with the query.
            if (prefix.size() == kMaxResults) break;
        } else if (containing.size() < kMaxResults && (f.latin.contains(q) || f.arabic.contains(q))) {
            containing.append(places_.at(i));
        }
    }
    // With 38 names that begin with the query, only the first two of the others are added.
    prefix.append(containing.mid(0, kMaxResults - prefix.size()));
    return prefix;
}

QFuture<CityList> loadAppCityList() {
    return runAsync(nullptr, [] { return CityList::parse(AssetBundle::forApplication().load(kCityListAssetKey)); });
}

}  // namespace norvex
