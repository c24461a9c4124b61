// norvex_image_fixture OUTDIR [--db FILE]
//
// Writes the fixture image packs and their content database into OUTDIR (image_fixture.h) and
// prints `fixture: shamarly <n> pages, madina1405 <m> pages, header from page <p>`.

#include "image_fixture.h"

#include <QApplication>

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    QStringList args;
    for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    if (args.size() < 2 || args[1].startsWith(QLatin1Char('-'))) {
        std::fprintf(stderr, "usage: norvex_image_fixture OUTDIR [--db FILE]\n");
        return 2;
    }
    const qsizetype at = args.indexOf(QStringLiteral("--db"));
    const QString db = at > 0 && at + 1 < args.size() ? args[at + 1] : QStringLiteral(NORVEX_BUILT_CONTENT_DB);
    try {
        const ImageFixtureSummary s = buildImageFixture(db, args[1]);
        std::printf("fixture: shamarly %d pages, madina1405 %d pages, header from page %d\n", s.shamarlyPages,
                    s.oldPages, s.headerSourcePage);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "image fixture failed: %s\n", e.what());
        return 1;
    }
    return 0;
}
