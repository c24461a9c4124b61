// Our prayer times against the pinned npm package adhan, run under Node at test time: every place
// of tzdata's zone.tab (from the Antarctic to the Arctic), dates over two years with a leap day,
// daylight-saving changes, solstices and year ends, every method, both asr rules, the
// high-latitude rule of the latitude and sample offsets. Each instant must lie within 60 s of
// the reference (both sides round to the minute, so a time near half a minute may round apart).
// The test fails, never skips, when the reference cannot be produced.

#include "features/prayer/domain/prayer_calc.h"
#include "features/prayer/domain/prayer_window.h"

#include "core/json/json.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include "norvex_test_paths.h"

namespace norvex {
namespace {

using namespace Qt::Literals::StringLiterals;

// One row of zone.tab, with the coordinates in decimal degrees, north and east positive. The zone
// id serves the test both as the name of the place and as its time zone.
struct ZonePlace {
    QString countryCode;
    QString zone;
    double latitude = 0.0;
    double longitude = 0.0;
};

// "+DDMM" / "+DDMMSS" (latitude) and "+DDDMM" / "+DDDMMSS" (longitude).
double coordinate(const QString& text, int degreeDigits) {
    // The sign is read from the text and not from the degrees, because a place less than one
    // degree from the equator or from Greenwich has 0 degrees: "-0010" must give -0.1667, and a
    // sign taken from the number 0 would be lost.
    const double sign = text.startsWith(u'-') ? -1.0 : 1.0;
    const QString digits = text.mid(1);
    const double degrees = digits.left(degreeDigits).toDouble();
    const double minutes = digits.mid(degreeDigits, 2).toDouble();
    // Seconds are there only when digits remain after degrees and minutes: "+513030" with two
    // degree digits gives 51 + 30/60 + 30/3600 = 51.5083, while "+5130" gives 51.5.
    const double seconds = digits.size() > degreeDigits + 2 ? digits.mid(degreeDigits + 2, 2).toDouble() : 0.0;
    return sign * (degrees + minutes / 60.0 + seconds / 3600.0);
}

// A file that cannot be opened gives an empty list and no error here; the count check at the start
// of the test turns that into a failure. Rows that do not parse are left out.
std::vector<ZonePlace> zonePlaces() {
    QFile file(u"/usr/share/zoneinfo/zone.tab"_s);
    if (!file.open(QIODevice::ReadOnly)) return {};
    std::vector<ZonePlace> places;
    // Both coordinates stand in one field with nothing between them, so the second sign marks the
    // split: "+2125+03949" gives "+2125" and "+03949".
    const QRegularExpression coordinates(u"^([+-]\\d+)([+-]\\d+)$"_s);
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.isEmpty() || line.startsWith('#')) continue;
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() < 3) continue;
        const QRegularExpressionMatch m = coordinates.match(QString::fromLatin1(fields[1]));
        if (!m.hasMatch()) continue;
        places.push_back({QString::fromLatin1(fields[0]), QString::fromLatin1(fields[2]), coordinate(m.captured(1), 2),
                          coordinate(m.captured(2), 3)});
    }
    return places;
}

// Gives 35 dates per place, 23 fixed and 12 spread. 731 is 366 + 365, so the remainder 0 to 730
// stays within 2024 and 2025: place 1 with k = 2 gives 7 + 122 = 129 days after 1 January, which
// is 9 May 2024. A spread day may repeat a fixed one, which only adds a case.
std::vector<QDate> datesFor(std::size_t placeIndex) {
    std::vector<QDate> dates{{2024, 1, 1},   {2024, 2, 28},  {2024, 2, 29},  {2024, 3, 1},   {2024, 3, 10},
                             {2024, 3, 20},  {2024, 3, 31},  {2024, 6, 20},  {2024, 6, 21},  {2024, 9, 22},
                             {2024, 10, 27}, {2024, 11, 3},  {2024, 12, 21}, {2024, 12, 31}, {2025, 1, 1},
                             {2025, 3, 30},  {2025, 4, 6},   {2025, 6, 21},  {2025, 9, 28},  {2025, 10, 26},
                             {2025, 11, 2},  {2025, 12, 21}, {2025, 12, 31}};
    // Further days spread over the two years, different for each place.
    for (int k = 0; k < 12; ++k) dates.push_back(QDate(2024, 1, 1).addDays(qint64((placeIndex * 7 + k * 61) % 731)));
    return dates;
}

// The input of one comparison. The method must be set, since caseJson and the failure label
// dereference it without a check.
struct PrayerReferenceCase {
    PrayerPlace place;
    QDate date;
    PrayerSettings settings;
};

// The keys and names written here are what the Node script reads, so a change to one needs the
// same change in the script. The offsets go along because the reference times come back with them
// applied.
Json caseJson(const PrayerReferenceCase& c) {
    const CalcMethod method = *c.settings.method;
    Json adj = Json::object();
    adj["fajr"] = c.settings.offsetFor(PrayerKind::fajr);
    adj["sunrise"] = c.settings.offsetFor(PrayerKind::shuruq);
    adj["dhuhr"] = c.settings.offsetFor(PrayerKind::dhuhr);
    adj["asr"] = c.settings.offsetFor(PrayerKind::asr);
    adj["maghrib"] = c.settings.offsetFor(PrayerKind::maghrib);
    adj["isha"] = c.settings.offsetFor(PrayerKind::isha);
    Json json = Json::object();
    json["lat"] = c.place.latitude;
    json["lon"] = c.place.longitude;
    json["y"] = c.date.year();
    json["m"] = c.date.month();
    json["d"] = c.date.day();
    json["method"] = toName(method).toStdString();
    json["asr"] = toName(c.settings.asr).toStdString();
    // The rule is picked by our own function and handed to the reference. Both sides therefore
    // compute under the same rule, and the choice of the rule itself is not compared.
    json["highLat"] = toName(highLatitudeRuleFor(c.place.latitude)).toStdString();
    json["adj"] = adj;
    return json;
}

// Builds all cases, has one Node process compute them in a batch and then compares case by case.
// The index is the only link between a case and its reference row, so both must keep the same
// order.
TEST(PrayerReferenceTest, OurTimesMatchAdhanWithinAMinuteEverywhere) {
#if !defined(NORVEX_NODE_EXECUTABLE) || !defined(NORVEX_PRAYER_REFERENCE_SCRIPT) || \
    !defined(NORVEX_PRAYER_REFERENCE_MODULES)
    FAIL() << "the prayer reference is not wired into the build (tests/reference/prayer/CMakeLists.txt)";
#else
    const std::vector<ZonePlace> zones = zonePlaces();
    // Without this check an empty list would leave no cases to compare, and the summary at the
    // end, which indexes the cases, would read from an empty vector.
    ASSERT_GT(zones.size(), 300u) << "tzdata's zone.tab is missing";

    const PrayerMinutes sampleOffsets{{PrayerKind::fajr, -3}, {PrayerKind::shuruq, 2},  {PrayerKind::dhuhr, 1},
                                      {PrayerKind::asr, -5},  {PrayerKind::maghrib, 4}, {PrayerKind::isha, 30}};
    const auto methods = allValues<CalcMethod>();
    std::vector<PrayerReferenceCase> cases;
    for (std::size_t z = 0; z < zones.size(); ++z) {
        const ZonePlace& zone = zones[z];
        const PrayerPlace place{.name = zone.zone,
                                .countryCode = zone.countryCode,
                                .latitude = zone.latitude,
                                .longitude = zone.longitude,
                                .timeZone = zone.zone};
        const std::vector<QDate> dates = datesFor(z);
        for (std::size_t k = 0; k < dates.size(); ++k) {
            // The sum z + k rotates method, asr rule and offsets together, so neighbouring places
            // get different settings on the same date. A sum of 5 gives hanafi with the sample
            // offsets, 10 gives shafii with them, and 6 gives shafii without offsets.
            const PrayerSettings settings =
                PrayerSettings{}.copyWith({.method = methods[(z + k) % methods.size()],
                                           .asr = (z + k) % 2 ? AsrRule::hanafi : AsrRule::shafii,
                                           .offsets = (z + k) % 5 == 0 ? sampleOffsets : PrayerMinutes{}});
            cases.push_back({place, dates[k], settings});
        }
    }
    Json input = Json::array();
    for (const PrayerReferenceCase& c : cases) input.push_back(caseJson(c));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString inputPath = dir.filePath(u"cases.json"_s);
    const QString outputPath = dir.filePath(u"reference.json"_s);
    {
        // The inner block closes the file, which flushes it to disk before Node opens it.
        QFile file(inputPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(dumpJson(input, false));
    }
    QProcess node;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A fixed time zone keeps the zone of the machine out of the reference's date handling.
    environment.insert(u"TZ"_s, u"UTC"_s);
    environment.insert(u"NODE_PATH"_s, QString::fromUtf8(NORVEX_PRAYER_REFERENCE_MODULES));
    node.setProcessEnvironment(environment);
    node.start(QString::fromUtf8(NORVEX_NODE_EXECUTABLE),
               {QString::fromUtf8(NORVEX_PRAYER_REFERENCE_SCRIPT), inputPath, outputPath});
    // Five minutes for the whole batch. The wait also returns false when Node could not be
    // started, and the error string then tells which it was.
    ASSERT_TRUE(node.waitForFinished(300'000)) << "node did not finish: " << node.errorString().toStdString();
    ASSERT_EQ(node.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(node.exitCode(), 0) << node.readAllStandardError().toStdString();
    QFile outputFile(outputPath);
    ASSERT_TRUE(outputFile.open(QIODevice::ReadOnly));
    const Json reference = parseJson(outputFile.readAll(), outputPath);
    ASSERT_TRUE(reference.is_array());
    ASSERT_EQ(reference.size(), cases.size());

    constexpr std::array<PrayerKind, 6> kinds{PrayerKind::fajr, PrayerKind::shuruq,  PrayerKind::dhuhr,
                                              PrayerKind::asr,  PrayerKind::maghrib, PrayerKind::isha};
    // Starts at -1 so that even a difference of 0 ms is recorded with its case.
    struct Worst {
        qint64 ms = -1;
        std::size_t caseIndex = 0;
    };
    std::array<Worst, 6> worst{};
    int failures = 0;
    int disordered = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const PrayerReferenceCase& c = cases[i];
        const PrayerDay day = computePrayerDay(c.place, c.date, c.settings);
        const auto label = [&](PrayerKind kind) {
            return (c.place.timeZone + u" "_s + c.date.toString(Qt::ISODate) + u" "_s + toName(*c.settings.method) +
                    u" "_s + toName(c.settings.asr) + u" "_s + toName(kind))
                .toStdString();
        };
        std::array<qint64, 6> expected{};
        std::array<qint64, 6> ours{};
        bool complete = true;
        for (std::size_t k = 0; k < kinds.size(); ++k) {
            if (!reference[i][k].is_number()) {
                complete = false;
                // Only the first 20 failures are printed but all are counted, so a broad mismatch
                // does not flood the log. One missing time takes the whole case out of the
                // comparison, because the order check needs all six.
                if (++failures <= 20) ADD_FAILURE() << "no reference time for " << label(kinds[k]);
                continue;
            }
            // Without the user's offsets, so that the order of the astronomy itself is compared.
            const qint64 offset = qint64(c.settings.offsetFor(kinds[k])) * 60'000;
            // The same offset leaves both sides, so their difference is unchanged: isha with +30
            // loses 1,800,000 ms on each.
            expected[k] = reference[i][k].get<qint64>() - offset;
            ours[k] = day[kinds[k]].toMSecsSinceEpoch() - offset;
        }
        if (!complete) continue;
        // On the shortest polar days adhan can put asr after sunset (or fajr after sunrise); our
        // times stay in order there. Such a day is checked for its order and its sunrise, noon
        // and sunset only.
        const bool referenceInOrder = std::is_sorted(expected.begin(), expected.end());
        if (!referenceInOrder) {
            ++disordered;
            // The order test stands before the counter in the condition, so a day counts as a
            // failure only when our own times are out of order. Equal times pass as sorted.
            if (!std::is_sorted(ours.begin(), ours.end()) && ++failures <= 20)
                ADD_FAILURE() << "our times are out of order on " << label(PrayerKind::asr);
        }
        for (std::size_t k = 0; k < kinds.size(); ++k) {
            const bool anchor =
                kinds[k] == PrayerKind::shuruq || kinds[k] == PrayerKind::dhuhr || kinds[k] == PrayerKind::maghrib;
            if (!referenceInOrder && !anchor) continue;
            const qint64 difference = std::abs(ours[k] - expected[k]);
            if (difference > worst[k].ms) worst[k] = {difference, i};
            // Exactly 60,000 ms still passes.
            if (difference > 60'000 && ++failures <= 20)
                ADD_FAILURE() << label(kinds[k]) << ": " << difference / 1000.0 << " s from the reference";
        }
    }
    std::cout << "[ reference ] " << disordered << " polar days where the reference is out of order\n";
    std::cout << "[ reference ] " << cases.size() << " cases over " << zones.size() << " places\n";
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        const PrayerReferenceCase& c = cases[worst[k].caseIndex];
        std::cout << "[ reference ] worst " << toName(kinds[k]).toStdString() << ": " << worst[k].ms / 1000.0 << " s ("
                  << c.place.timeZone.toStdString() << " " << c.date.toString(Qt::ISODate).toStdString() << " "
                  << toName(*c.settings.method).toStdString() << ")\n";
    }
    // Also catches the failures past the twentieth, which were counted without a message of their
    // own.
    EXPECT_EQ(failures, 0);
#endif
}

}  // namespace
}  // namespace norvex
