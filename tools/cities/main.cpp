// Writes the city list of the prayer times from Debian's packages:
//   norvex_cities --catalogue /usr/share/locale/ar/LC_MESSAGES/geonames.mo
//       --tzdata /usr/share/zoneinfo/tzdata.zi --geonames 0.3.0-1 --out build/bin/assets/prayer/cities.tsv
// No QCoreApplication: it would set the process locale from the environment, and the place
// library answers in that language.

#include "cities/city_table.h"
#include "cities/geonames_source.h"
#include "cities/icu_exemplars.h"
#include "cities/mo_catalog.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTimeZone>

#include <cstdio>
#include <cstring>
#include <stdexcept>

int main(int argc, char** argv) {
    // Returns the argument after the first match of `name`. The bound i + 1 < argc means an option
    // standing last, with no value, counts as not given.
    auto value = [&](const char* name) {
        for (int i = 1; i + 1 < argc; ++i)
            if (std::strcmp(argv[i], name) == 0) return QString::fromLocal8Bit(argv[i + 1]);
        return QString();
    };
    const QString catalogue = value("--catalogue");
    const QString tzdata = value("--tzdata");
    const QString geonames = value("--geonames");
    const QString outPath = value("--out");
    // An option that is absent and one with an empty value are treated alike. Exit code 2 marks
    // wrong usage, 1 a failed run.
    if (catalogue.isEmpty() || tzdata.isEmpty() || geonames.isEmpty() || outPath.isEmpty()) {
        std::fprintf(stderr,
                     "usage: norvex_cities --catalogue <geonames.mo> --tzdata <tzdata.zi> --geonames <version> "
                     "--out <cities.tsv>\n");
        return 2;
    }
    try {
        using namespace norvex::cities;
        // Read before the cities, so a tzdata file without a version ends the run before the
        // longer work and before the output is touched.
        const QString tzVersion = tzdataVersion(tzdata);
        if (tzVersion.isEmpty())
            throw std::runtime_error((tzdata + QStringLiteral(": no tzdata version")).toStdString());
        const IcuExemplars icu;
        CityTableInputs inputs;
        inputs.cities = geonamesCities();
        inputs.catalogue = readMoCatalog(catalogue);
        // Holds `icu` by reference, so `icu` must live until buildCityTable has returned.
        inputs.exemplar = [&icu](const QString& name, const QString& zone) { return icu.arabicFor(name, zone); };
        // A link of the database (Europe/Kiev) is not listed as available, yet makes a valid zone.
        inputs.knownZone = [](const QString& zone) { return QTimeZone(zone.toUtf8()).isValid(); };
        // The three values go in with a single arg call, so a percent sign inside one of them is
        // not taken for a place marker.
        inputs.sources = QStringLiteral(
                             "Cities: GeoNames (CC BY 4.0) via libgeonames %1; Arabic names: its geonames.mo "
                             "and %2; time zones: tzdata %3")
                             .arg(geonames, IcuExemplars::versionText(), tzVersion);
        const CityTable table = buildCityTable(inputs);
        // QSaveFile does not create folders. If this fails, the open below fails and reports it.
        QDir().mkpath(QFileInfo(outPath).absolutePath());
        // Writes to a temporary file that takes the place of `outPath` at commit, so a failed run
        // leaves an earlier list as it was.
        QSaveFile out(outPath);
        // The order of the conditions is the order of work: open, write, commit. A short write
        // stops before the commit.
        if (!out.open(QIODevice::WriteOnly) || out.write(table.text) != table.text.size() || !out.commit())
            throw std::runtime_error((outPath + QStringLiteral(": cannot be written")).toStdString());
        std::printf(
            "norvex_cities: %d cities, Arabic names %d from the catalogue and %d from ICU; %d left out for "
            "%d zones the time-zone database lacks%s%s\n",
            table.cities, table.arabicFromCatalogue, table.arabicFromIcu, table.leftOut, int(table.unknownZones.size()),
            table.unknownZones.isEmpty() ? "" : ": ", qPrintable(table.unknownZones.join(u", ")));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "norvex_cities: %s\n", error.what());
        return 1;
    }
    return 0;
}
