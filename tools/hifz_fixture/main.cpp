// norvex_hifz_fixture --home DIR --sample: writes the sample memorisation data into the user
// database of the home that norvex_screens --home DIR uses, then prints what it wrote.

#include "hifz_sample.h"

#include "screens/screens_options.h"
#include "screens/screens_run.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

#include <exception>

int main(int argc, char** argv) {
    using namespace norvex;
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const qsizetype at = arguments.indexOf(QStringLiteral("--home"));
    const QString home = at >= 0 && at + 1 < arguments.size() ? arguments[at + 1] : QString();
    if (home.isEmpty() || !arguments.contains(QStringLiteral("--sample"))) {
        err << "usage: norvex_hifz_fixture --home DIR --sample" << Qt::endl;
        return 2;
    }
    if (!QDir().mkpath(home)) {
        err << "norvex_hifz_fixture: cannot make the home folder " << home << Qt::endl;
        return 2;
    }
    // The same folders the screen renderer gives the program, so it finds this database.
    screens::prepareScreensEnvironment(screens::ScreensOptions{}, home);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Norvex"));
    QCoreApplication::setOrganizationName(QStringLiteral("Norvex"));
    auto db = std::make_shared<UserDatabase>(UserDatabase::connectionFor(QString()));
    int code = 0;
    try {
        const hifz_fixture::Seeded seeded = hifz_fixture::seedSample(*db, QDateTime::currentDateTime());
        out << "seeded: strengths " << seeded.strengths << ", units " << seeded.units << ", sessions "
            << seeded.sessions.size() << Qt::endl;
        for (const QString& uuid : seeded.sessions) out << "session: " << uuid << Qt::endl;
    } catch (const std::exception& e) {
        err << "norvex_hifz_fixture: " << e.what() << Qt::endl;
        code = 1;
    }
    QFuture<void> closing = db->close();
    while (!closing.isFinished()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return code;
}
