// Replays a reading script through a real reading tracker and prints what it credits:
//   norvex_tracker_replay [--speed slow|medium|fast] [--mode page|scroll|continuous|verse] SCRIPT

#include "tracker_replay/tracker_replay.h"

#include "core/util/enum_names.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include <cstdio>

using namespace norvex;

namespace {

// Returns the exit code instead of exiting, so main() can write "return fail(...)" and still
// unwind normally.
int fail(const QString& message) {
    std::fputs(("norvex_tracker_replay: " + message + '\n').toUtf8().constData(), stderr);
    return 2;
}

}  // namespace

// Every failure gives exit code 2, whether it lies in the options, the file or the script itself.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Replays a reading script through a reading tracker."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("speed"), QStringLiteral("The reading speed: slow, medium or fast."),
                      QStringLiteral("speed"), QStringLiteral("medium")});
    parser.addOption({QStringLiteral("mode"), QStringLiteral("The reading mode: page, scroll, continuous or verse."),
                      QStringLiteral("mode"), QStringLiteral("page")});
    parser.addPositionalArgument(QStringLiteral("SCRIPT"), QStringLiteral("Lines of <seconds> <op> [args]."));
    parser.process(app);

    const auto speed = tryFromName<ReadingSpeed>(parser.value(QStringLiteral("speed")));
    if (!speed) return fail(QStringLiteral("the speed is slow, medium or fast"));
    // The mode stays text because replayTracker() takes it as a string and passes it on unchecked;
    // the list below is the only test it gets.
    const QString mode = parser.value(QStringLiteral("mode"));
    if (!QStringList{"page", "scroll", "continuous", "verse"}.contains(mode))
        return fail(QStringLiteral("the mode is page, scroll, continuous or verse"));
    if (parser.positionalArguments().size() != 1) return fail(QStringLiteral("one script file, please"));
    QFile file(parser.positionalArguments().first());
    if (!file.open(QIODevice::ReadOnly)) return fail(QStringLiteral("cannot read %1").arg(file.fileName()));

    // The script is read whole and replayed in one call on a simulated clock, so nothing waits for
    // the times written in it.
    const tools::ReplayResult result = tools::replayTracker(QString::fromUtf8(file.readAll()), *speed, mode);
    // Lines are printed before the error is looked at. A script that breaks at its tenth line
    // still shows what the earlier ones produced, followed by the message on stderr.
    for (const QString& line : result.lines) {
        std::fputs(line.toUtf8().constData(), stdout);
        std::fputc('\n', stdout);
    }
    return result.error.isEmpty() ? 0 : fail(result.error);
}
