// Renders routes of the real program to PNG files, to look at a screen as a user would see it:
//   norvex_screens --route / --out home.png --route /settings --out settings.png --lang en
// Prints "screen: <Class> route: <route> out: <file>" per picture; ends with status 2 and one
// line on stderr for each problem. Never shipped.

#include "app_entry.h"
#include "screens/screens_run.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <optional>

int main(int argc, char** argv) {
    using namespace norvex::screens;
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    QTextStream err(stderr);
    auto parsed = parseScreensArguments(arguments);
    if (const QString* error = std::get_if<QString>(&parsed)) {
        err << "norvex_screens: " << *error << Qt::endl;
        return kExitBadUse;
    }
    const ScreensOptions options = std::get<ScreensOptions>(std::move(parsed));
    if (options.help) {
        QTextStream(stdout) << screensUsage();
        return 0;
    }

    // A throw-away home unless one is named: the second call with the same --home sees what the
    // first one wrote.
    std::optional<QTemporaryDir> scratch;
    QString home = options.home;
    if (home.isEmpty()) {
        scratch.emplace(QDir::temp().filePath(QStringLiteral("norvex-screens-XXXXXX")));
        if (!scratch->isValid()) {
            err << "norvex_screens: cannot make a home folder: " << scratch->errorString() << Qt::endl;
            return kExitBadUse;
        }
        home = scratch->path();
    } else if (!QDir().mkpath(home)) {
        err << "norvex_screens: cannot make the home folder " << home << Qt::endl;
        return kExitBadUse;
    }
    prepareScreensEnvironment(options, home);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Norvex"));
    QApplication::setOrganizationName(QStringLiteral("Norvex"));
    QApplication::setQuitOnLastWindowClosed(false);
    QTextStream out(stdout);
    return runScreens(options, out, err);
}
