// A program counting a dhikr is killed at random moments; at each start after it, the counter
// agrees with the day's log in user.sqlite and no finished recitation is missing from either.

#include "features/tasbih/services/tasbih_controller.h"
#include "features/tasbih/tasbih_support.h"
#include "support/kill_at_random.h"

#include <QDir>
#include <QTemporaryDir>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <random>
#include <string>
#include <vector>

extern char** environ;

namespace norvex {
namespace {

using testing::awaitFuture;
using testing::TasbihWorld;

constexpr qint64 kRound = 3;  // short rounds: many kills land at a tap that closes one
const char* const kFolderVariable = "NORVEX_TASBIH_KILL_FOLDER";
const char* const kReportVariable = "NORVEX_TASBIH_KILL_REPORT";
const char* const kChildTest = "TasbihKillLoop.ChildCountsUntilKilled";

// The program started over the folder, its counter squared with the day rows.
struct Start {
    explicit Start(const QString& folder) : world(testing::sampleAdhkarDocument(), kDay, folder) {
        world.settle();
        awaitFuture(counter().ready());
    }
    TasbihController& counter() { return world.container().read(tasbihCounterProvider); }
    qint64 logged(const char* column) {
        return world.scalar(QStringLiteral("SELECT COALESCE(SUM(\"%1\"), 0) FROM tasbih_day WHERE dhikr = 'app:a' "
                                           "AND device = ''")
                                .arg(QLatin1String(column)));
    }
    static inline const QDateTime kDay{QDate(2026, 3, 30), QTime(12, 0), Qt::LocalTime};
    TasbihWorld world;
};

// The counting program: run by the loop below as a process of its own (a fork of a threaded
// test could not run the event loop and the database worker), never by the suite directly.
TEST(TasbihKillLoop, ChildCountsUntilKilled) {
    const QByteArray folder = qgetenv(kFolderVariable);
    if (folder.isEmpty()) GTEST_SKIP() << "the counting child of TasbihKillLoop.NoRoundIsLostByAKill";
    const int report = qEnvironmentVariableIntValue(kReportVariable);
    Start start(QString::fromLocal8Bit(folder));
    for (qint32 finished = 0;;) {
        // Quick taps: several recitations in flight at once.
        QList<QFuture<CountEvent>> taps;
        for (int i = 0; i < 3; ++i) taps.append(start.counter().increment());
        for (const QFuture<CountEvent>& tap : taps) {
            awaitFuture(tap);
            ++finished;
            if (write(report, &finished, sizeof finished) != sizeof finished) _exit(3);
        }
    }
}

pid_t startChild(const QString& folder, int reportEnd, int quiet) {
    std::vector<std::string> variables;
    for (char** entry = environ; *entry; ++entry) variables.emplace_back(*entry);
    variables.push_back(std::string(kFolderVariable) + "=" + folder.toStdString());
    variables.push_back(std::string(kReportVariable) + "=" + std::to_string(reportEnd));
    std::vector<char*> envp;
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::string filter = std::string("--gtest_filter=") + kChildTest;
    char name[] = "norvex_tests";
    char* argv[] = {name, filter.data(), nullptr};
    const pid_t child = fork();
    if (child == 0) {
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        execve("/proc/self/exe", argv, envp.data());
        _exit(127);
    }
    return child;
}

TEST(TasbihKillLoop, NoRoundIsLostByAKill) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    qint64 before = 0;
    {
        // The counter has its record from an earlier run: the first recitation of a dhikr that
        // has none is not what this loop is about.
        Start first(dir.path());
        awaitFuture(first.world.container().read(tasbihSettingsProvider).setTarget(kRound));
        awaitFuture(first.counter().increment());
        before = first.logged("count");
    }
    const int quiet = open("/dev/null", O_WRONLY);
    ASSERT_GE(quiet, 0);
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayUs(0, 20000);
    for (int trial = 0; trial < 120; ++trial) {
        SCOPED_TRACE(trial);
        // Killed at a random moment of the counting, after its first recitation however slow the
        // start.
        const testing::KilledChild run =
            testing::killAfterFirstReport([&](int reportEnd) { return startChild(dir.path(), reportEnd, quiet); },
                                          static_cast<useconds_t>(delayUs(random)));
        ASSERT_TRUE(run.started && run.killed) << "the counting child ended by itself: " << run.status;
        const qint64 finished = run.lastReport;

        Start again(dir.path());
        const TasbihCounter counter = again.counter().state();
        const qint64 count = again.logged("count");
        const qint64 rounds = again.logged("rounds");
        EXPECT_EQ(counter.target, kRound);
        EXPECT_EQ(counter.rounds, rounds) << "the counter and the log disagree on the rounds";
        EXPECT_EQ(counter.rounds * kRound + counter.count, count) << "the counter and the log disagree on the count";
        // Every finished recitation is in the log; of those in flight, some may be too.
        EXPECT_GE(count, before + finished);
        EXPECT_LE(count, before + finished + 3);
        before = count;
        if (::testing::Test::HasFailure()) break;
    }
    close(quiet);
}

}  // namespace
}  // namespace norvex
