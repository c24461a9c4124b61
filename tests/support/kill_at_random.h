#pragma once

// One step of a kill loop: a child process that reports its progress on a pipe (32-bit values)
// is killed with SIGKILL a given time after its first report, however slow it is to start, and
// its reports are gathered. The loops draw that time at random, with the seed in their trace.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <functional>

namespace norvex::testing {

struct KilledChild {
    bool started = false;  // it reported at least once
    bool killed = false;   // it died of the kill, not by itself
    int status = 0;
    std::int32_t lastReport = 0;
};

// `start(reportEnd)` forks the child, which writes its reports to `reportEnd`, and gives its pid.
inline KilledChild killAfterFirstReport(const std::function<pid_t(int reportEnd)>& start, useconds_t delayUs) {
    KilledChild result;
    int report[2];
    if (pipe(report) != 0) return result;
    fcntl(report[0], F_SETFD, FD_CLOEXEC);
    const pid_t child = start(report[1]);
    close(report[1]);
    if (child <= 0) {
        close(report[0]);
        return result;
    }
    std::int32_t value = 0;
    result.started = read(report[0], &value, sizeof value) == sizeof value;
    if (result.started) result.lastReport = value;
    usleep(delayUs);
    kill(child, SIGKILL);
    waitpid(child, &result.status, 0);
    result.killed = WIFSIGNALED(result.status) && WTERMSIG(result.status) == SIGKILL;
    while (read(report[0], &value, sizeof value) == sizeof value) result.lastReport = value;
    close(report[0]);
    return result;
}

}  // namespace norvex::testing
