// Continues reading as a user does after a restart: the program starts on a kept home folder
// (one where norvex_screens left the reader), shows home, waits for the saved picture to be
// read, clicks the home screen's continue card and writes the window at points of the zoom
// (the animation held at each) and once the reader has settled. Prints one line saying whether
// the reader showed the picture and whether it zoomed, then one line per picture written.
//   norvex_continue_zoom --home H --size 1000x700 --lang en --frames /tmp/frames
// The options are norvex_screens' (--home is required) without routes, plus --frames DIR.
// Never shipped.

#include "app.h"
#include "core/router/router_providers.h"
#include "features/home/presentation/home_sections.h"
#include "features/mushaf/presentation/continue_snapshot.h"
#include "features/mushaf/presentation/continue_transition.h"
#include "screens/event_settle.h"
#include "screens/program_window.h"
#include "screens/screens_run.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <QVariantAnimation>

namespace {

using namespace norvex;
using namespace norvex::screens;

constexpr int kQuietMs = 300;
constexpr int kCapMs = 20000;

int fail(QTextStream& err, const QString& line) {
    err << "norvex_continue_zoom: " << line << Qt::endl;
    return kExitBadUse;
}

// The one visible widget of type T, or null.
template <typename T>
T* visibleOne(QWidget* root) {
    for (T* w : root->findChildren<T*>())
        if (w->isVisible()) return w;
    return nullptr;
}

bool placeholderShown(QWidget* root) {
    for (QWidget* w : root->findChildren<QWidget*>())
        if (w->property("snapshotPage").isValid() && w->isVisible()) return true;
    return false;
}

int run(const ScreensOptions& options, const QString& frames, QTextStream& out, QTextStream& err) {
    QString error;
    if (!writeStartPreferences(preferenceWrites(options), &error)) return fail(err, error);
    ProgramWindow program;
    if (!program.start(options.size, &error)) return fail(err, error);
    EventSettler settler;
    program.fit(options.size);
    program.window()->show();
    program.window()->activateWindow();
    ProviderContainer& container = *program.container();
    AppRouter& router = program.router();
    container.read(launchTargetProvider).set(true);
    settler.waitUntil([&router] { return router.location() != u"/splash"; }, kCapMs);
    router.go(QStringLiteral("/"));
    settler.settle(std::nullopt, kQuietMs, kCapMs);
    const QFuture<void> loaded = container.read(continueSnapshotsProvider)->ensureLoaded();
    settler.waitUntil([loaded] { return loaded.isFinished(); }, kCapMs);
    settler.settle(std::nullopt, kQuietMs, kCapMs);

    const auto save = [&](const QString& name) {
        const QString path = QDir(frames).filePath(name);
        if (!program.window()->grab().save(path)) return false;
        out << "out: " << path << Qt::endl;
        return true;
    };
    if (!save(QStringLiteral("home.png"))) return fail(err, QStringLiteral("cannot write into %1").arg(frames));
    auto* card = visibleOne<home::ContinueCard>(program.window());
    if (!card) return fail(err, QStringLiteral("the home screen shows no continue card"));
    QTest::mouseClick(card->button(), Qt::LeftButton, Qt::NoModifier, card->button()->rect().center());
    // The zoom, if any, started with the click: hold it at points on its way.
    auto* zoom = visibleOne<ContinueTransition>(program.window());
    out << "route: " << router.location() << " picture: " << (placeholderShown(program.window()) ? "yes" : "no")
        << " zoom: " << (zoom ? "yes" : "no") << Qt::endl;
    if (zoom) {
        zoom->animation()->pause();
        for (const double t : {0.1, 0.3, 0.55, 0.8}) {
            zoom->animation()->setCurrentTime(int(t * zoom->animation()->duration()));
            QCoreApplication::processEvents();
            if (!save(QStringLiteral("zoom-%1.png").arg(int(t * 100), 2, 10, QLatin1Char('0'))))
                return fail(err, QStringLiteral("cannot write into %1").arg(frames));
        }
        zoom->animation()->resume();
    }
    settler.settle(std::nullopt, kQuietMs, kCapMs);
    if (!save(QStringLiteral("after.png"))) return fail(err, QStringLiteral("cannot write into %1").arg(frames));
    // And back: the reader shrinks into the card.
    // The reader's way back: the page below, or home when it is the only page.
    if (!router.pop()) router.go(QStringLiteral("/"));
    if (auto* back = visibleOne<ContinueTransition>(program.window())) {
        back->animation()->pause();
        back->animation()->setCurrentTime(back->animation()->duration() / 2);
        QCoreApplication::processEvents();
        if (!save(QStringLiteral("back-50.png"))) return fail(err, QStringLiteral("cannot write into %1").arg(frames));
        back->animation()->resume();
    }
    settler.settle(std::nullopt, kQuietMs, kCapMs);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QStringList arguments;
    QString frames;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == u"--frames" && i + 1 < argc)
            frames = QString::fromLocal8Bit(argv[++i]);
        else
            arguments << a;
    }
    QTextStream err(stderr);
    // The one route is home, written before the click.
    arguments << QStringLiteral("--route") << QStringLiteral("/") << QStringLiteral("--out")
              << QDir(frames).filePath(QStringLiteral("home.png"));
    auto parsed = parseScreensArguments(arguments);
    if (const QString* error = std::get_if<QString>(&parsed)) return fail(err, *error);
    const ScreensOptions options = std::get<ScreensOptions>(std::move(parsed));
    if (options.home.isEmpty() || frames.isEmpty() || !QDir().mkpath(frames))
        return fail(err, QStringLiteral("--home DIR and --frames DIR are needed"));
    prepareScreensEnvironment(options, options.home);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Norvex"));
    QApplication::setOrganizationName(QStringLiteral("Norvex"));
    QApplication::setQuitOnLastWindowClosed(false);
    QTextStream out(stdout);
    int status = kExitBadUse;
    QTimer::singleShot(0, &app, [&] {
        status = run(options, frames, out, err);
        QCoreApplication::exit(status);
    });
    QApplication::exec();
    return status;
}
