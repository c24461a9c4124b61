#include "features/prayer/data/cities.h"

#include "core/assets/asset_bundle.h"
#include "core/async/future_utils.h"
#include "core/async/when_finished.h"

#include <QDebug>
#include <QTimeZone>

#include <cmath>

namespace norvex {

namespace {

const QString kArticle = QStringLiteral("ال");

// A line of the file split at tabs, without copying it.
QList<QStringView> fields(QStringView line) {
    QList<QStringView> out;
    for (const QStringView field : line.tokenize(u'\t')) out.append(field);
    return out;
}

// A link of the database (Europe/Kiev) is not listed as available, yet makes a valid zone.
bool zoneExists(const QString& name) {
    const QByteArray id = name.toUtf8();
    return QTimeZone::isTimeZoneIdAvailable(id) || QTimeZone(id).isValid();
}

bool inRange(double value, double limit) {
    return value >= -limit && value <= limit;  // false for NaN
}

}  // namespace

QString normalizeCityText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text.toLower()) {
        const char16_t u = c.unicode();
        if ((u >= 0x064B && u <= 0x0652) || u == 0x0640) continue;
        switch (u) {
            case u'أ':
            case u'إ':
            case u'آ':
                out.append(u'ا');
                break;
            case u'ة':
                out.append(u'ه');
                break;
            case u'ى':
                out.append(u'ي');
                break;
            default:
                out.append(c);
        }
    }
    return out;
}

CityList::CityList(QList<PrayerPlace> places, QHash<QString, QString> countries)
    : places_(std::move(places)), countries_(std::move(countries)) {
    index();
}

void CityList::index() {
    forms_.clear();
    forms_.reserve(places_.size());
    for (const PrayerPlace& place : places_) {
        Forms f{normalizeCityText(place.name), normalizeCityText(place.nameAr), {}};
        if (f.arabic.startsWith(kArticle)) f.arabicBare = f.arabic.mid(kArticle.size());
        forms_.append(std::move(f));
    }
}

CityList CityList::parse(const QByteArray& utf8) {
    CityList list;
    const QString text = QString::fromUtf8(utf8);
    QStringList zones;
    QList<bool> zoneKnown;  // per entry of `zones`
    QHash<QString, bool> known;
    int lineNumber = 0;
    auto skip = [&](const char* why) {
        ++list.skipped_;
        qDebug().noquote() << QStringLiteral("cities.tsv line %1 skipped: %2").arg(lineNumber).arg(QLatin1String(why));
    };
    for (const QStringView line : QStringView(text).tokenize(u'\n')) {
        ++lineNumber;
        if (line.isEmpty()) continue;
        if (line.startsWith(u"#tz\t")) {
            zones.clear();
            zoneKnown.clear();
            for (const QStringView zone : line.mid(4).tokenize(u'\t')) {
                const QString name = zone.toString();
                auto found = known.constFind(name);
                if (found == known.cend()) found = known.insert(name, zoneExists(name));
                zones.append(name);
                zoneKnown.append(*found);
            }
            continue;
        }
        if (line.startsWith(u"#cc\t")) {
            for (const QStringView item : line.mid(4).tokenize(u'\t')) {
                const qsizetype eq = item.indexOf(u'=');
                if (eq >= 1) list.countries_.insert(item.left(eq).toString(), item.mid(eq + 1).toString());
            }
            continue;
        }
        if (line.startsWith(u'#')) continue;
        const QList<QStringView> f = fields(line);
        if (f.size() < 6) {
            skip("fewer than six fields");
            continue;
        }
        bool whole = false;
        const int zone = f.at(5).toInt(&whole);
        if (!whole || zone < 0 || zone >= zones.size()) {
            skip("no zone at that index");
            continue;
        }
        bool latOk = false;
        bool lonOk = false;
        const double lat = f.at(3).toDouble(&latOk);
        const double lon = f.at(4).toDouble(&lonOk);
        if (!latOk || !lonOk || !inRange(lat, 90) || !inRange(lon, 180)) {
            skip("latitude or longitude is not a position");
            continue;
        }
        if (!zoneKnown.at(zone)) {
            skip("the time-zone database lacks its zone");
            continue;
        }
        list.places_.append(
            PrayerPlace{f.at(0).toString(), f.at(1).toString(), f.at(2).toString(), lat, lon, zones.at(zone)});
    }
    list.index();
    return list;
}

QList<PrayerPlace> CityList::search(const QString& query) const {
    const QString q = normalizeCityText(query.trimmed());
    if (q.isEmpty()) return places_.mid(0, kMaxResults);
    QList<PrayerPlace> prefix;
    QList<PrayerPlace> containing;
    for (qsizetype i = 0; i < places_.size(); ++i) {
        const Forms& f = forms_.at(i);
        if (f.latin.startsWith(q) || f.arabic.startsWith(q) ||
            (!f.arabicBare.isEmpty() && f.arabicBare.startsWith(q))) {
            prefix.append(places_.at(i));
            if (prefix.size() == kMaxResults) break;
        } else if (containing.size() < kMaxResults && (f.latin.contains(q) || f.arabic.contains(q))) {
            containing.append(places_.at(i));
        }
    }
    prefix.append(containing.mid(0, kMaxResults - prefix.size()));
    return prefix;
}

QFuture<CityList> loadAppCityList() {
    return runAsync(nullptr, [] { return CityList::parse(AssetBundle::forApplication().load(kCityListAssetKey)); });
}

AppCityList::AppCityList(QFuture<CityList> load) {
    whenFinished(load, this, [this](QFuture<CityList> done) {
        loading_ = false;
        try {
            value_ = done.result();
        } catch (const std::exception& failure) {
            error_ = QString::fromUtf8(failure.what());
        }
        Q_EMIT changed();
    });
}

}  // namespace norvex
