// Writes the dhikr counter's built-in document from monajat-data:
//   norvex_remembrance_assets --data /usr/share/monajat/data.db
//       --copyright /usr/share/doc/monajat-data/copyright --adhkar build/bin/assets/tasbih/adhkar.json

#include "remembrance_assets/remembrance_assets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    auto value = [&](const char* name) {
        const qsizetype at = args.indexOf(QString::fromLatin1(name));
        return at >= 0 && at + 1 < args.size() ? args.at(at + 1) : QString();
    };
    const QString data = value("--data");
    const QString copyrightPath = value("--copyright");
    const QString adhkar = value("--adhkar");
    if (data.isEmpty() || copyrightPath.isEmpty() || adhkar.isEmpty()) {
        std::fprintf(stderr, "usage: norvex_remembrance_assets --data <data.db> --copyright <file> --adhkar <out>\n");
        return 2;
    }
    try {
        QFile copyright(copyrightPath);
        if (!copyright.open(QIODevice::ReadOnly))
            throw norvex::FormatError(copyrightPath + QStringLiteral(": cannot be read"));
        const norvex::Json document = norvex::remembrance_assets::adhkarDocument(data, copyright.readAll());
        QDir().mkpath(QFileInfo(adhkar).absolutePath());
        QSaveFile out(adhkar);
        if (!out.open(QIODevice::WriteOnly)) throw norvex::FormatError(adhkar + QStringLiteral(": cannot be written"));
        out.write(norvex::dumpJson(document));
        out.write("\n");
        if (!out.commit()) throw norvex::FormatError(adhkar + QStringLiteral(": cannot be written"));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "norvex_remembrance_assets: %s\n", error.what());
        return 1;
    }
    return 0;
}
