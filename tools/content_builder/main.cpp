// norvex_content_builder: turns the intermediate document of export_content.mjs into the
// content database, and a finished database into its asset parts and manifest. The build runs
// the two apart, with the page builder between them.
//
//   norvex_content_builder --input content-input.json --database content.db    (build)
//   norvex_content_builder --database content.db --output assets/content_db     (split)

#include "content_builder/content_assets.h"
#include "content_builder/content_build.h"
#include "core/db/content/content_schema.h"

#include <QFileInfo>
#include <QTextStream>

#include <cstdio>
#include <exception>

using namespace norvex;
using namespace norvex::content_builder;

namespace {

// Splits the tables by row count: those with rows show the count, those with none show the reason
// they are empty.
void printReport(QTextStream& out, const BuildReport& report, const QList<TableFill>& tables) {
    for (const BuildReport::StepLines& step : report.steps) {
        out << "step " << step.step << ":\n";
        for (const QString& line : step.lines) out << "  " << line << '\n';
    }
    out << "filled:\n";
    for (const TableFill& t : tables)
        if (t.rows > 0) out << "  " << t.table << ": " << t.rows << " rows\n";
    out << "left empty:\n";
    for (const TableFill& t : tables)
        if (t.rows == 0) out << "  " << t.table << ": " << t.whyEmpty << '\n';
    out << "columns without data:\n";
    for (const QString& line : report.emptyColumns) out << "  " << line << '\n';
}

}  // namespace

int main(int argc, char** argv) {
    QString inputPath, databasePath, outputDir;
    // Reads options in pairs of name and value; the i + 1 bound keeps the value inside argv. If an
    // option is repeated, the last value wins.
    for (int i = 1; i + 1 < argc; i += 2) {
        const QString option = QString::fromLocal8Bit(argv[i]);
        const QString value = QString::fromLocal8Bit(argv[i + 1]);
        if (option == QLatin1String("--input"))
            inputPath = value;
        else if (option == QLatin1String("--database"))
            databasePath = value;
        else if (option == QLatin1String("--output"))
            outputDir = value;
    }
    // The program name plus complete pairs makes argc odd: two options give 5, while a name
    // without its value gives 4 and is refused. The database is needed in both modes, together
    // with an input, an output or both.
    if (databasePath.isEmpty() || (inputPath.isEmpty() && outputDir.isEmpty()) || argc % 2 != 1) {
        std::fputs(
            "usage: norvex_content_builder [--input <content-input.json>] --database <content.db> "
            "[--output <assets/content_db folder>]\n",
            stderr);
        return 2;
    }
    QTextStream out(stdout);
    try {
        if (!inputPath.isEmpty()) {
            out << "norvex_content_builder: " << inputPath << '\n';
            BuildReport report;
            // The input is read and parsed before buildContentDatabase is entered, so an
            // unreadable document fails before building starts. The report is filled through the
            // reference and printed only if the build succeeds.
            buildContentDatabase(readContentInput(inputPath), databasePath, standardSteps(), report);
            QList<TableFill> tables;
            {
                // The block limits db to this one query, so it is out of scope before the same
                // file is handed to writeContentAssets.
                auto db = sql::SqliteConnection::open(databasePath, {sql::OpenMode::readOnly, false});
                tables = describeTables(*db);
            }
            printReport(out, report, tables);
        }
        // With both an input and an output, control continues from the build straight into the
        // split.
        if (outputDir.isEmpty()) return 0;
        const ContentManifest manifest = writeContentAssets(databasePath, outputDir);
        out << "wrote " << QFileInfo(outputDir).absoluteFilePath() << ": " << manifest.bytes << " bytes in "
            << manifest.parts.size() << " parts, sha256 " << manifest.sha256 << '\n';
        return 0;
    } catch (const std::exception& e) {
        // Writes out the buffered report first, so that progress already made appears ahead of the
        // error on stderr.
        out.flush();
        std::fprintf(stderr, "norvex_content_builder: %s\n", e.what());
        return 1;
    }
}
