#pragma once

// The real program, started once per benchmark process in a window of its own, in a throw-away
// home folder, with the loopback-only network guard: the screens the benchmarks drive are the
// program's own, over the bundled content and the empty user data of a returning user.

#include "core/router/router_providers.h"
#include "screens/program_window.h"
#include "screens/screens_options.h"
#include "screens/screens_run.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <vector>

namespace norvex {

// The program, or null (with the reason printed once) when it cannot start.
inline screens::ProgramWindow* benchProgram(QSize size) {
    static QTemporaryDir home;
    static screens::ProgramWindow* program = []() -> screens::ProgramWindow* {
        // A returning user: the one-off notices of a first start (what's new, the crash-report
        // question) would sit over every screen measured.
        screens::ScreensOptions options;
        for (const char* seen : {"app.whatsNewSeen=\"build-42b\"", "crash.consentAsked=true"})
            options.prefs.append(std::get<screens::PrefWrite>(screens::parsePrefArgument(QString::fromLatin1(seen))));
        screens::prepareScreensEnvironment(options, home.path());
        QString error;
        auto* started = new screens::ProgramWindow;
        if (!screens::writeStartPreferences(screens::preferenceWrites(options), &error) ||
            !started->start(QSize(1280, 820), &error)) {
            std::fprintf(stderr, "bench program: %s\n", qPrintable(error));
            return nullptr;
        }
        started->window()->show();
        started->container()->read(launchTargetProvider).set(true);
        return started;
    }();
    if (program) program->fit(size);
    return program;
}

// Runs the event loop until `done` holds, at most `ms`; gives whether it held.
inline bool benchSpinUntil(const std::function<bool()>& done, int ms = 20000) {
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Ends a frame the way the program's event loop does: the widgets let go during it (deleteLater)
// are deleted. Outside an event loop Qt keeps a deferred delete posted at the top level for
// ever, so the pages a benchmark turned past would live on, hidden, loading and baking.
inline void benchEndFrame() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The value below which `share` of the samples lie.
inline double benchPercentile(std::vector<double> samples, double share) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    const size_t at = std::min(samples.size() - 1, size_t(share * double(samples.size())));
    return samples[at];
}

}  // namespace norvex
