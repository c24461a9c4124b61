// The city list: the file's line rules, the search walk, and the list the build writes.

#include "features/prayer/data/cities.h"

#include "norvex_test_paths.h"

#include <QFile>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace norvex {
namespace {

QStringList namesOf(const QList<PrayerPlace>& places) {
    QStringList out;
    for (const PrayerPlace& p : places) out.append(p.name);
    return out;
}

// Country, position and zone are the same for each place, so the search tests differ in nothing
// but names.
PrayerPlace place(const QString& name, const QString& nameAr = {}) {
    return PrayerPlace{name, nameAr, QStringLiteral("SA"), 21.4, 39.8, QStringLiteral("Asia/Riyadh")};
}

TEST(CityListFormat, EachLineRule) {
    struct Case {
        const char* what;
        const char* text;
        QStringList places;  // name@zone
        // Counts city lines that were dropped. Empty lines and lines starting with # do not add to
        // it.
        int skipped;
    };
    // A city line holds name, Arabic name, country code, latitude, longitude and a zone index,
    // separated by tabs. The index counts from 0 in the latest #tz line: in the second case C has
    // index 1 after London and Cairo, which gives Africa/Cairo, while A keeps the Riyadh it was
    // read with.
    const Case cases[] = {
        {"empty lines", "#tz\tAsia/Riyadh\n\n\nA\t\tSA\t1\t2\t0\n\n", {"A@Asia/Riyadh"}, 0},
        {"a second #tz replaces the first for later lines",
         "#tz\tAsia/Riyadh\nA\t\tSA\t1\t2\t0\n#tz\tEurope/London\tAfrica/Cairo\nB\t\tGB\t1\t2\t0\nC\t\tEG\t1\t2\t1\n",
         {"A@Asia/Riyadh", "B@Europe/London", "C@Africa/Cairo"},
         0},
        {"other comments", "#tz\tAsia/Riyadh\n# A\t\tSA\t1\t2\t0\n#tzx\n#cc\n", {}, 0},
        {"five fields", "#tz\tAsia/Riyadh\nA\t\tSA\t1\t2\nB\t\tSA\t1\t2\t0\n", {"B@Asia/Riyadh"}, 1},
        {"a zone index equal to the zone count, negative or not a number",
         "#tz\tAsia/Riyadh\nA\t\tSA\t1\t2\t1\nB\t\tSA\t1\t2\t-1\nC\t\tSA\t1\t2\tx\nD\t\tSA\t1\t2\t0.5\n",
         {},
         4},
        {"a city before any #tz", "A\t\tSA\t1\t2\t0\n", {}, 1},
        {"fields after the sixth", "#tz\tAsia/Riyadh\nA\tأ\tSA\t1.5\t-2.25\t0\textra\tmore\n", {"A@Asia/Riyadh"}, 0},
        {"a latitude or longitude that is no position",
         "#tz\tAsia/"
         "Riyadh\nA\t\tSA\tx\t2\t0\nB\t\tSA\t91\t2\t0\nC\t\tSA\t1\t-180.5\t0\nD\t\tSA\t\t2\t0\nE\t\tSA\tnan\t2\t0\n"
         "F\t\tSA\t-90\t180\t0\n",
         {"F@Asia/Riyadh"},
         5},
        {"a zone the database lacks",
         "#tz\tNowhere/Zone\tAsia/Riyadh\nA\t\tSA\t1\t2\t0\nB\t\tSA\t1\t2\t1\n",
         {"B@Asia/Riyadh"},
         1},
    };
    // The position limits are inclusive: F at -90 and 180 stays, while 91, -180.5, nan and an
    // empty field are dropped. An unknown zone still takes up its index, so in the last case B's 1
    // means Asia/Riyadh and just A is lost.
    for (const Case& c : cases) {
        const CityList list = CityList::parse(QByteArray(c.text));
        QStringList got;
        // Joining name and zone lets one comparison show which lines survived, in which order, and
        // which zone each was given.
        for (const PrayerPlace& p : list.places()) got.append(p.name + u'@' + p.timeZone);
        EXPECT_EQ(got, c.places) << c.what;
        EXPECT_EQ(list.skippedLines(), c.skipped) << c.what;
    }

    // The loop compares names and zones; this checks the remaining fields of a parsed place, with
    // a seventh field present that must be ignored.
    const CityList fields = CityList::parse("#tz\tAsia/Riyadh\nA\tأ\tSA\t1.5\t-2.25\t0\textra\n");
    ASSERT_EQ(fields.places().size(), 1);
    EXPECT_EQ(fields.places().at(0), (PrayerPlace{"A", "أ", "SA", 1.5, -2.25, "Asia/Riyadh"}));
    EXPECT_EQ(fields.places().at(0).nameAr, QStringLiteral("أ"));
}

TEST(CityListFormat, CountryItemsNeedAnEqualsSignAfterTheCode) {
    // An item is split at its first equals sign, so EG=Egypt=Misr keeps "Egypt=Misr" and GB= gives
    // an empty name. XX has no sign and =Nothing has no code, so both are left out. A second #cc
    // line adds to the first, whereas a second #tz line replaces it.
    const CityList list = CityList::parse("#cc\tSA=Saudi Arabia\tXX\t=Nothing\tEG=Egypt=Misr\tGB=\n#cc\tTR=Turkey\n");
    const QHash<QString, QString> expected{{"SA", "Saudi Arabia"}, {"EG", "Egypt=Misr"}, {"GB", ""}, {"TR", "Turkey"}};
    EXPECT_EQ(list.countries(), expected);
    EXPECT_EQ(list.countryName("SA"), QStringLiteral("Saudi Arabia"));
    // A code without a name comes back as it is, so a caller has something to show.
    EXPECT_EQ(list.countryName("QQ"), QStringLiteral("QQ"));
}

TEST(CityListSearch, NormalisedFormsAndTheArticle) {
    struct Case {
        const char* text;
        const char* form;
    };
    // Covers lower case, alef with hamza or madda becoming bare alef, final ة becoming ه, ى
    // becoming ي, and the removal of vowel marks and the stretching character.
    for (const Case& c : {Case{"MeDina", "medina"}, Case{"أإآ", "ااا"}, Case{"مكّةَ", "مكه"}, Case{"مصطفى", "مصطفي"},
                          Case{"جـدة", "جده"}}) {
        EXPECT_EQ(normalizeCityText(QString::fromUtf8(c.text)), QString::fromUtf8(c.form)) << c.text;
    }

    // The containing match comes first in the file; the article name is a prefix match.
    const CityList list({place("Al Qurayyat", "قرية المدينة"), place("Medina", "المدينة المنوّرة")}, {});
    // The query is trimmed and normalised like the names, so مدينه meets المدينة. Medina counts as
    // a prefix match with or without the article in the query and thus passes Al Qurayyat, which
    // comes earlier but has the word in second place.
    EXPECT_EQ(namesOf(list.search(QStringLiteral("  مدينه "))), (QStringList{"Medina", "Al Qurayyat"}));
    EXPECT_EQ(namesOf(list.search(QStringLiteral("المدينة"))), (QStringList{"Medina", "Al Qurayyat"}));
    EXPECT_EQ(namesOf(list.search(QStringLiteral("med"))), QStringList{"Medina"});
    EXPECT_TRUE(list.search(QStringLiteral("zzz")).isEmpty());
}

TEST(CityListSearch, AtMostFortyPrefixMatchesFirst) {
    QList<PrayerPlace> sixty;
    // Matching and other names alternate, so getting Abc0 to Abc39 proves the filter, the file
    // order and the limit of forty together.
    for (int i = 0; i < 60; ++i) {
        sixty.append(place(QStringLiteral("Abc%1").arg(i)));
        sixty.append(place(QStringLiteral("Other%1").arg(i)));
    }
    const QList<PrayerPlace> prefixes = CityList(sixty, {}).search(QStringLiteral("abc"));
    ASSERT_EQ(prefixes.size(), 40);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(prefixes.at(i).name, QStringLiteral("Abc%1").arg(i));

    QList<PrayerPlace> mixed;
    // Fifty containing matches stand before the three prefix matches. The result must be those 3
    // followed by the first 37 of the others, so a search that stopped at its fortieth match would
    // miss the prefixes.
    for (int i = 0; i < 50; ++i) mixed.append(place(QStringLiteral("X abc%1").arg(i)));
    for (int i = 0; i < 3; ++i) mixed.append(place(QStringLiteral("Abc start%1").arg(i)));
    const QList<PrayerPlace> both = CityList(mixed, {}).search(QStringLiteral("ABC"));
    ASSERT_EQ(both.size(), 40);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(both.at(i).name, QStringLiteral("Abc start%1").arg(i));
    for (int i = 0; i < 37; ++i) EXPECT_EQ(both.at(3 + i).name, QStringLiteral("X abc%1").arg(i));

    // A blank query ranks nothing: it gives the first forty places in file order, and the Abc
    // names at the end of the list stay out.
    for (const QString& empty : {QString(), QStringLiteral("   ")}) {
        const QList<PrayerPlace> first = CityList(mixed, {}).search(empty);
        EXPECT_EQ(first, mixed.mid(0, 40));
    }
}

TEST(CityListAsset, TheBuiltListIsWholeAndHoldsTheGreatCities) {
    // The path is a macro fixed when the test is compiled and names the list the build wrote.
    QFile file(QStringLiteral(NORVEX_BUILT_CITIES));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const CityList list = CityList::parse(file.readAll());
    EXPECT_EQ(list.skippedLines(), 0);
    EXPECT_GT(list.places().size(), 20000);
    // Collected in a set so that each zone is looked up once, not again for each of more than
    // 20000 places.
    QSet<QString> zones;
    for (const PrayerPlace& p : list.places()) {
        zones.insert(p.timeZone);
        EXPECT_TRUE(list.countries().contains(p.countryCode))
            << p.name.toStdString() << " " << p.countryCode.toStdString();
    }
    for (const QString& zone : zones) EXPECT_TRUE(QTimeZone(zone.toUtf8()).isValid()) << zone.toStdString();

    struct Case {
        const char* name;
        const char* code;
        const char* zone;
        const char* arabic;
    };
    for (const Case& c :
         {Case{"Makkah al Mukarramah", "SA", "Asia/Riyadh", "مكة المكرمة"},
          Case{"Medina", "SA", "Asia/Riyadh", "المدينة"}, Case{"Jeddah", "SA", "Asia/Riyadh", "جدة"},
          Case{"Cairo", "EG", "Africa/Cairo", "القاهرة"}, Case{"Istanbul", "TR", "Europe/Istanbul", "اسطنبول"},
          Case{"Jakarta", "ID", "Asia/Jakarta", "جاكارتا"}, Case{"London", "GB", "Europe/London", "لندن"},
          Case{"New York", "US", "America/New_York", "نيويورك"}}) {
        // Name and country code are matched together, since a name alone can belong to cities in
        // several countries.
        const auto found = std::find_if(list.places().cbegin(), list.places().cend(), [&](const PrayerPlace& p) {
            return p.name == QLatin1String(c.name) && p.countryCode == QLatin1String(c.code);
        });
        // Has to stop the test here, because the lines below dereference the iterator.
        ASSERT_NE(found, list.places().cend()) << c.name;
        EXPECT_EQ(found->timeZone, QLatin1String(c.zone)) << c.name;
        EXPECT_EQ(found->nameAr, QString::fromUtf8(c.arabic)) << c.name;
        // Found by its Arabic name.
        EXPECT_TRUE(list.search(found->nameAr).contains(*found)) << c.name;
    }
    // Typed with ه in place of ة, as many people write it. value(0) gives a default place if
    // nothing is found, so the check fails on the name instead of reading past the end.
    EXPECT_EQ(list.search(QStringLiteral("مكه")).value(0).name, QStringLiteral("Makkah al Mukarramah"));
}

}  // namespace
}  // namespace norvex
