// Writes the tray icons into the given folder: tray_light.ico and tray_dark.ico, each at 16, 24,
// 32, 48 and 256 pixels.
//   norvex_tray_icons build/bin/assets/prayer

#include "tray_icon_art.h"

#include <QDir>
#include <QFile>

#include <cstdio>

// Exit code 2 means wrong usage, 1 a folder or file that could not be written. The light icon is
// written first and stays in place if the dark one fails.
int main(int argc, char** argv) {
    using namespace norvex::tray_icon_art;
    if (argc != 2) {
        std::fprintf(stderr, "usage: norvex_tray_icons <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // Creates missing parent folders too, and succeeds if the folder already exists.
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "norvex_tray_icons: cannot create %s\n", argv[1]);
        return 1;
    }
    for (const bool light : {true, false}) {
        QList<QImage> images;
        for (const int size : kSizes) images.append(draw(size, light));
        const QString name =
            QDir(folder).filePath(light ? QStringLiteral("tray_light.ico") : QStringLiteral("tray_dark.ico"));
        QFile out(name);
        const QByteArray bytes = icoFile(images);
        // A short write counts as a failure as well, so a full disk is not reported as success.
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "norvex_tray_icons: cannot write %s\n", qPrintable(name));
            return 1;
        }
    }
    return 0;
}
