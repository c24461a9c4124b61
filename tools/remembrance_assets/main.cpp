// Writes the dhikr counter's built-in document and the morning and evening remembrances from
// monajat-data (and, for the Quranic remembrances, the built content.db):
//   norvex_remembrance_assets --data /usr/share/monajat/data.db
//       --copyright /usr/share/doc/monajat-data/copyright --adhkar build/bin/assets/tasbih/adhkar.json
//       --content-db build/tools/content_builder/content.db --remembrances build/bin/assets/adhkar

#include "remembrance_assets/remembrance_assets.h"
#include "remembrance_assets/remembrance_documents.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <cstdio>

namespace {

// Missing folders are made first, because QSaveFile does not create them. It collects the bytes in
// a temporary file and renames it over path in commit(), so a failed run leaves an earlier
// document as it was. The results of write() need no check here: commit() returns false if a write
// failed.
void writeDocument(const norvex::Json& document, const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) throw norvex::FormatError(path + QStringLiteral(": cannot be written"));
    out.write(norvex::dumpJson(document));
    out.write("\n");
    if (!out.commit()) throw norvex::FormatError(path + QStringLiteral(": cannot be written"));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Gives the argument that follows the first use of name, or an empty string when the name is
    // absent or stands last.
    auto value = [&](const char* name) {
        const qsizetype at = args.indexOf(QString::fromLatin1(name));
        return at >= 0 && at + 1 < args.size() ? args.at(at + 1) : QString();
    };
    const QString data = value("--data");
    const QString copyrightPath = value("--copyright");
    const QString adhkar = value("--adhkar");
    const QString contentDb = value("--content-db");
    const QString remembrances = value("--remembrances");
    // The first three options are required. The last two go together: the != is true when exactly
    // one of them is empty.
    if (data.isEmpty() || copyrightPath.isEmpty() || adhkar.isEmpty() ||
        contentDb.isEmpty() != remembrances.isEmpty()) {
        std::fprintf(stderr,
                     "usage: norvex_remembrance_assets --data <data.db> --copyright <file> --adhkar <out>"
                     " [--content-db <content.db> --remembrances <folder>]\n");
        return 2;
    }
    try {
        QFile copyright(copyrightPath);
        if (!copyright.open(QIODevice::ReadOnly))
            throw norvex::FormatError(copyrightPath + QStringLiteral(": cannot be read"));
        // This call has to stay ahead of the remembrances: it checks the SHA-256 of data, which
        // remembranceDocuments does not do itself.
        writeDocument(norvex::remembrance_assets::adhkarDocument(data, copyright.readAll()), adhkar);
        if (!remembrances.isEmpty()) {
            // Both languages are built before either is written, so a failing record leaves
            // ar.json and en.json untouched.
            const auto documents = norvex::remembrance_assets::remembranceDocuments(data, contentDb);
            writeDocument(documents.arabic, QDir(remembrances).filePath(QStringLiteral("ar.json")));
            writeDocument(documents.english, QDir(remembrances).filePath(QStringLiteral("en.json")));
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "norvex_remembrance_assets: %s\n", error.what());
        // 1 means that a source or an output failed, 2 above means wrong arguments.
        return 1;
    }
    return 0;
}
