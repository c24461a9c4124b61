// norvex_tasbih_fixture DIR: writes a sample dhikr log (three days, one dhikr deleted since)
// into the user database of the home that norvex_screens --home DIR uses, then prints it.

#include "tasbih_sample.h"

#include "screens/screens_options.h"
#include "screens/screens_run.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

#include <exception>

int main(int argc, char** argv) {
    using namespace norvex;
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: norvex_tasbih_fixture DIR" << Qt::endl;
        return 2;
    }
    const QString home = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(home)) {
        err << "norvex_tasbih_fixture: cannot make the home folder " << home << Qt::endl;
        return 2;
    }
    // The same folders the screen renderer gives the program, so it finds this database.
    screens::prepareScreensEnvironment(screens::ScreensOptions{}, home);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Norvex"));
    QCoreApplication::setOrganizationName(QStringLiteral("Norvex"));
    const QStringList ids = tasbih_fixture::builtInIdsAt(QCoreApplication::applicationDirPath() +
                                                         QStringLiteral("/assets/tasbih/adhkar.json"));
    if (ids.isEmpty()) {
        err << "norvex_tasbih_fixture: no built-in adhkar beside the program (build norvex first)" << Qt::endl;
        return 1;
    }
    auto db = std::make_shared<UserDatabase>(UserDatabase::connectionFor(QString()));
    int code = 0;
    try {
        const tasbih_fixture::Seeded seeded = tasbih_fixture::seedSample(*db, QDateTime::currentDateTime(), ids);
        out << "days: " << seeded.days.join(QStringLiteral(", ")) << Qt::endl;
        out << "counted: " << seeded.countedIds.join(QStringLiteral(", ")) << Qt::endl;
        out << "deleted: " << seeded.deletedDhikr << Qt::endl;
    } catch (const std::exception& e) {
        err << "norvex_tasbih_fixture: " << e.what() << Qt::endl;
        code = 1;
    }
    QFuture<void> closing = db->close();
    while (!closing.isFinished()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return code;
}
