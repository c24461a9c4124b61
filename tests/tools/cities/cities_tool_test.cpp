// The city list tool: its reading of the place package's catalogue, ICU's fallback names, the
// table it writes, and the tool run as the build runs it.

#include "cities/city_table.h"
#include "cities/icu_exemplars.h"
#include "cities/mo_catalog.h"

#include "norvex_test_paths.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cstring>

namespace norvex::cities {
namespace {

// A little-endian .mo file of these entries (the header entry first, as gettext writes it).
QByteArray moFile(const QList<std::pair<QByteArray, QByteArray>>& entries) {
    QList<std::pair<QByteArray, QByteArray>> all{
        {QByteArray(), QByteArray("Content-Type: text/plain; charset=UTF-8\n")}};
    all.append(entries);
    const quint32 n = quint32(all.size());
    QByteArray out;
    auto word = [&out](quint32 v) { out.append(reinterpret_cast<const char*>(&v), 4); };
    // The header is seven 32-bit words, 28 bytes, and each table takes 8 bytes per entry. With one
    // entry plus the header entry, n is 2: the originals start at 28, the translations at 44 and
    // the strings at 60.
    const quint32 originals = 28;
    const quint32 translations = originals + 8 * n;
    quint32 strings = translations + 8 * n;
    word(0x950412de);
    word(0);
    word(n);
    word(originals);
    word(translations);
    word(0);
    word(0);
    QByteArray pool;
    // Writes one table slot, a length and a file offset, and queues the bytes for the end of the
    // file. The length leaves out the closing NUL, which the pool still holds, so the next offset
    // counts it.
    auto place = [&](const QByteArray& s) {
        word(quint32(s.size()));
        word(strings + quint32(pool.size()));
        pool.append(s);
        pool.append('\0');
    };
    // All originals go before all translations, since each table must be contiguous and place
    // appends its slot at the current end.
    for (const auto& e : all) place(e.first);
    for (const auto& e : all) place(e.second);
    out.append(pool);
    return out;
}

// Every city gets the same coordinates, with more decimals than the table keeps, so the rows also
// show the rounding.
SourceCity city(const char* id, const char* name, const char* zone, quint32 population, const char* cc = "SA",
                const char* country = "Saudi Arabia") {
    return SourceCity{QString::fromLatin1(id),
                      QString::fromUtf8(name),
                      QString::fromLatin1(cc),
                      QString::fromUtf8(country),
                      QString::fromLatin1(zone),
                      21.4225101,
                      39.8261799,
                      population};
}

CityTableInputs inputsOf(QList<SourceCity> cities, QHash<QString, QString> catalogue = {}) {
    CityTableInputs in;
    in.cities = std::move(cities);
    in.catalogue = std::move(catalogue);
    // No fallback name by default, so an Arabic name in the table can only come from the catalogue
    // unless a test sets its own exemplar.
    in.exemplar = [](const QString&, const QString&) { return QString(); };
    // Qt's own zone data decides, which is why a made-up zone such as Nowhere/Zone counts as
    // unknown.
    in.knownZone = [](const QString& zone) { return QTimeZone(zone.toUtf8()).isValid(); };
    in.sources = QStringLiteral("test sources");
    return in;
}

// Skipping empty parts drops the piece after the final newline, so the sizes below count three
// heading lines plus one line for each city.
QStringList lines(const QByteArray& text) {
    return QString::fromUtf8(text).split(u'\n', Qt::SkipEmptyParts);
}

TEST(CitiesCatalogue, ReadsEntriesDropsFormatMarksAndLatinOnlyNames) {
    const QHash<QString, QString> catalogue = parseMoCatalog(
        moFile({{"101312", "طريف\u200e\u200e"}, {"101554", "Tārūt"}, {"104515", "مكة  \t المكرمة "}}), "fixture.mo");
    // The header entry is not counted, and the Latin-only name is still there: parsing keeps it,
    // and cleanArabicName is what refuses it.
    ASSERT_EQ(catalogue.size(), 3);
    EXPECT_EQ(catalogue.value("101554"), QString::fromUtf8("Tārūt"));

    struct Case {
        const char* raw;
        std::optional<QString> clean;
    };
    // Direction marks go and runs of blanks become one space, with none at the ends. A text left
    // without an Arabic letter gives no name at all: Latin only, a lone mark, or digits, even an
    // Arabic-Indic one.
    for (const Case& c : {Case{"طريف\u200e\u200e", QString::fromUtf8("طريف")},
                          Case{"مكة  \t المكرمة ", QString::fromUtf8("مكة المكرمة")}, Case{"Tārūt", std::nullopt},
                          Case{"\u200f", std::nullopt}, Case{"12 ٣", std::nullopt}}) {
        EXPECT_EQ(cleanArabicName(QString::fromUtf8(c.raw)), c.clean) << c.raw;
    }

    const CityTable table = buildCityTable(
        inputsOf({city("101312", "Turaif", "Asia/Riyadh", 3), city("101554", "Tarut", "Asia/Riyadh", 2)}, catalogue));
    const QStringList out = lines(table.text);
    ASSERT_EQ(out.size(), 5);
    EXPECT_TRUE(out.at(3).startsWith(QString::fromUtf8("Turaif\tطريف\tSA\t")));
    // The refused name leaves an empty column rather than the Latin spelling, so the columns after
    // it keep their places.
    EXPECT_TRUE(out.at(4).startsWith(QStringLiteral("Tarut\t\tSA\t")));
    EXPECT_EQ(table.arabicFromCatalogue, 1);
}

TEST(CitiesCatalogue, AFileThatIsNoCatalogueFailsNamingIt) {
    // No bytes, bytes without a valid header, and a real catalogue cut short. The last has an
    // intact 28-byte header, but its table of originals would run to byte 44, past the 40 that
    // remain.
    for (const QByteArray& bytes : {QByteArray(), QByteArray(40, 'x'), moFile({{"1", "x"}}).left(40)}) {
        try {
            parseMoCatalog(bytes, "broken.mo");
            // Reached only when parsing returns normally; an exception of another type is not
            // caught here and fails the test too.
            ADD_FAILURE() << "no failure for " << bytes.size() << " bytes";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::strstr(e.what(), "broken.mo"), nullptr) << e.what();
        }
    }
    EXPECT_THROW(readMoCatalog(QStringLiteral("/nonexistent/geonames.mo")), std::runtime_error);
}

TEST(CitiesIcu, TheArabicExemplarCityOnlyWhereTheLatinNameIsTheZonesCity) {
    const IcuExemplars icu;
    struct Case {
        const char* name;
        const char* zone;
        const char* arabic;
    };
    // Giza lies in Cairo's zone but is not the city the zone is named for, so it gets nothing
    // rather than Cairo's name. An unknown zone gives an empty name, not an error.
    for (const Case& c : {Case{"Cairo", "Africa/Cairo", "القاهرة"}, Case{"Giza", "Africa/Cairo", ""},
                          Case{"Kolkata", "Asia/Kolkata", "كالكتا"}, Case{"Cairo", "Nowhere/Zone", ""}}) {
        EXPECT_EQ(icu.arabicFor(QString::fromLatin1(c.name), QString::fromLatin1(c.zone)), QString::fromUtf8(c.arabic))
            << c.name << " " << c.zone;
    }

    // The catalogue is empty here, so the Arabic name in the row has to come from ICU.
    CityTableInputs in = inputsOf({city("360630", "Cairo", "Africa/Cairo", 5, "EG", "Egypt")});
    in.exemplar = [&icu](const QString& name, const QString& zone) { return icu.arabicFor(name, zone); };
    const CityTable table = buildCityTable(in);
    EXPECT_TRUE(lines(table.text).at(3).startsWith(QString::fromUtf8("Cairo\tالقاهرة\tEG\t")));
    EXPECT_EQ(table.arabicFromIcu, 1);
}

TEST(CitiesTable, SortsByPopulationThenIdAndLeavesOutUnknownZones) {
    // The cities are given out of order. B leads with 50 people; A and C tie at 10, and id 10
    // comes before id 30. D has the most people, 99, but its zone is unknown, so it is left out.
    CityTable table = buildCityTable(
        inputsOf({city("30", "C", "Asia/Riyadh", 10), city("200", "B", "Europe/London", 50, "GB", "United Kingdom"),
                  city("4", "D", "Nowhere/Zone", 99), city("10", "A", "Asia/Riyadh", 10)}));
    const QStringList out = lines(table.text);
    ASSERT_EQ(out.size(), 6);
    EXPECT_EQ(out.at(0), QStringLiteral("# test sources"));
    EXPECT_EQ(out.at(1), QStringLiteral("#tz\tAsia/Riyadh\tEurope/London"));
    EXPECT_EQ(out.at(2), QStringLiteral("#cc\tGB=United Kingdom\tSA=Saudi Arabia"));
    // The last column is the zone's position in the #tz line, counted from 0: Europe/London is 1.
    // The coordinates are rounded to five decimals, 39.8261799 becoming 39.82618.
    EXPECT_EQ(out.at(3), QStringLiteral("B\t\tGB\t21.42251\t39.82618\t1"));
    EXPECT_TRUE(out.at(4).startsWith(u"A\t"));
    EXPECT_TRUE(out.at(5).startsWith(u"C\t"));
    EXPECT_EQ(table.leftOut, 1);
    EXPECT_EQ(table.unknownZones, QStringList{QStringLiteral("Nowhere/Zone")});

    // A tab separates the columns, so one inside a name would shift the rest of the row; the build
    // throws instead.
    SourceCity tabbed = city("5", "Bad\tName", "Asia/Riyadh", 1);
    EXPECT_THROW(buildCityTable(inputsOf({tabbed})), std::runtime_error);
    // The id alone makes a duplicate: these two differ in name and population and are still
    // refused.
    EXPECT_THROW(buildCityTable(inputsOf({city("5", "A", "Asia/Riyadh", 1), city("5", "B", "Asia/Riyadh", 2)})),
                 std::runtime_error);

    struct Case {
        double degrees;
        const char* text;
    };
    // Trailing zeros are dropped, and a value that rounds to zero loses its sign, so -0.000001 is
    // written as 0 and not -0.
    for (const Case& c : {Case{21.4225101, "21.42251"}, Case{39.8, "39.8"}, Case{-0.000001, "0"}, Case{-0.1, "-0.1"},
                          Case{180, "180"}, Case{-33.868819999, "-33.86882"}}) {
        EXPECT_EQ(coordinateText(c.degrees), QString::fromLatin1(c.text)) << c.degrees;
    }
}

// The tool as the build runs it: the same inputs give the same bytes, and the built asset is
// what it writes; a missing catalogue fails the run, naming the file.
TEST(CitiesTool, TwoRunsGiveTheSameBytesAndAMissingCatalogueFails) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto run = [&](const QString& catalogue, const QString& out) {
        QProcess tool;
        tool.start(QStringLiteral(NORVEX_CITIES_TOOL),
                   {"--catalogue", catalogue, "--tzdata", "/usr/share/zoneinfo/tzdata.zi", "--geonames", "0.3.0-1",
                    "--out", out});
        EXPECT_TRUE(tool.waitForFinished(120000));
        return std::pair{tool.exitCode(), QString::fromLocal8Bit(tool.readAllStandardError())};
    };
    const QString catalogue = QStringLiteral("/usr/share/locale/ar/LC_MESSAGES/geonames.mo");
    ASSERT_EQ(run(catalogue, dir.filePath("a.tsv")).first, 0);
    ASSERT_EQ(run(catalogue, dir.filePath("b.tsv")).first, 0);
    // A file that cannot be opened reads as empty, so the check that the first output is not empty
    // keeps two missing files from passing as equal.
    auto bytes = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray first = bytes(dir.filePath("a.tsv"));
    EXPECT_FALSE(first.isEmpty());
    EXPECT_EQ(first, bytes(dir.filePath("b.tsv")));
    // Compared byte for byte with the asset of the build, so the arguments in run have to stay in
    // step with those the build passes.
    EXPECT_EQ(first, bytes(QStringLiteral(NORVEX_BUILT_CITIES)));

    const auto [code, message] = run(dir.filePath("missing.mo"), dir.filePath("c.tsv"));
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(message.contains(u"missing.mo")) << message.toStdString();
    // A failed run must not leave an output behind that a later step could take for a finished
    // table.
    EXPECT_FALSE(QFile::exists(dir.filePath("c.tsv")));
}

}  // namespace
}  // namespace norvex::cities
