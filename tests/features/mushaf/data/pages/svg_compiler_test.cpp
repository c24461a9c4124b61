/*
 * Checks SvgCompiler, which turns SVG text into picture bytes on two worker threads and keeps a
 * few compiles warmed ahead, one per key. The compiler's state is static, so the fixture resets it
 * around each test and installs a hook that logs compiles and can hold a worker at a gate. With
 * workers held, the tests can look at requests that are still waiting; the snapshots then show
 * workers, pending requests and warm keys. Further tests cover rejected drawings, a worker that
 * stops, and workers that cannot start.
 */
#include "features/mushaf/data/pages/svg_compiler.h"

#include "core/errors/errors.h"
#include "features/mushaf/data/pages/compiled_svg.h"
#include "features/mushaf/data/pages/svg_picture_codec.h"
#include "support/await_future.h"
#include "support/logged_lines.h"

#include <QImage>
#include <QMutex>
#include <QPainter>
#include <QSemaphore>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>

namespace norvex {
namespace {

using testing::awaitFuture;
using testing::spinUntil;

// A drawing of one dark rectangle on a view box of `width` by `height`.
QString drawing(int width = 40, int height = 30, const char* fill = "#000") {
    // The rectangle covers x 5 to 25 and y 5 to 15. Another width or height gives another text,
    // and the size of the loaded picture then tells which text was compiled.
    return QStringLiteral(
               "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 %1 %2\">"
               "<rect x=\"5\" y=\"5\" width=\"20\" height=\"10\" fill=\"%3\"/></svg>")
        .arg(width)
        .arg(height)
        .arg(QLatin1String(fill));
}

// Breaks off inside a tag, so it is not well-formed XML and cannot compile.
const QString kRejected = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\"><rect");

// The image has the size of the picture and is drawn unscaled, so view box coordinates are pixel
// coordinates.
QImage rendered(const LoadedSvgPicture& loaded) {
    QImage image(loaded.size.toSize(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    loaded.draw(painter);
    return image;
}

template <typename T>
QString failureOfSvgCompiler(QFuture<T> future) {
    // A success returns a text of its own, so a test that expected a failure shows a readable
    // difference. Errors of other types pass through and fail the test.
    try {
        awaitFuture(std::move(future));
    } catch (const NorvexError& error) {
        return error.message();
    }
    return QStringLiteral("(no failure)");
}

// One entry of the hook's log. The worker is 0 or 1, or -1 for a compile outside the workers.
struct Compiled {
    int worker = 0;
    QString key;
    QString thread;
};

// Every test starts from a compiler without workers or entries. The hook records which thread
// compiled which key and, while `hold` is set, keeps each worker at its gate until released.
class SvgCompilerTest : public ::testing::Test {
protected:
    void SetUp() override {
        SvgCompiler::resetForTesting();
        // The hook runs in the thread that compiles, which is why it can note that thread's name
        // and hold it up.
        SvgCompiler::setCompileHookForTesting([this](int worker, const QString& key) {
            {
                // The lock ends before the gate. If it were held while waiting, log() would block
                // the test thread, which is the one that has to open the gate.
                QMutexLocker lock(&mutex_);
                log_.append({worker, key, QThread::currentThread()->objectName()});
            }
            // A compile outside the workers has index -1 and no gate, so the index is checked
            // before it is used.
            if (hold && worker >= 0) gates_[worker].acquire();
        });
    }
    void TearDown() override {
        // Holding is switched off before the gates open, so later compiles do not stop. Both gates
        // must open before the reset, as a worker still waiting would be inside a hook that uses
        // this fixture.
        hold = false;
        release(0);
        release(1);
        SvgCompiler::resetForTesting();
    }
    // Far more permits than a test needs, so the gate stays open for the compiles queued behind
    // the held one too.
    void release(int worker) { gates_[worker].release(1000); }

    QList<Compiled> log() const {
        // Returns a copy taken under the lock, because workers may append while the test reads.
        QMutexLocker lock(&mutex_);
        return log_;
    }
    int compilesOf(const QString& key) const {
        int n = 0;
        for (const Compiled& c : log()) n += c.key == key ? 1 : 0;
        return n;
    }
    bool compiled(int count) {
        // Entries are logged before the gate, so this waits for compiles that have begun, not for
        // finished ones.
        return spinUntil([&] { return log().size() >= count; });
    }

    // Atomic because the test thread sets it while workers read it.
    std::atomic<bool> hold = false;

private:
    mutable QMutex mutex_;
    QList<Compiled> log_;
    // One gate per worker index. They start without permits, so a held worker waits until release.
    QSemaphore gates_[2];
};

TEST_F(SvgCompilerTest, CompiledBytesLoadIntoAPictureOfTheViewBox) {
    const LoadedSvgPicture loaded = awaitFuture(loadCompiledSvg(drawing(40, 30), QStringLiteral("k")));
    EXPECT_EQ(loaded.size, QSizeF(40, 30));
    const QImage image = rendered(loaded);
    // The point (10, 10) lies within 5 to 25 and 5 to 15; (30, 25) lies beyond both.
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::black));  // inside the rectangle
    EXPECT_EQ(image.pixelColor(30, 25), QColor(Qt::white));  // outside it
    EXPECT_EQ(CompiledSvg(drawing(), QStringLiteral("page 7 markers")).toString(), "CompiledSvg(page 7 markers)");
    // Plain SVG text is not the compiled form, and loading must refuse it instead of drawing
    // nothing.
    EXPECT_THROW(loadSvgPicture(QByteArray("<svg/>")), FormatError);
}

TEST_F(SvgCompilerTest, ARejectedSvgFailsWithTheCompilerMessage) {
    testing::LoggedLines debug;
    // The failure reaches the caller through the future and is also logged together with the key.
    EXPECT_EQ(failureOfSvgCompiler(SvgCompiler::compile(kRejected, QStringLiteral("page 9"))),
              "could not compile an SVG");
    EXPECT_TRUE(debug.taken().contains("SvgCompiler: page 9 failed (could not compile an SVG)"))
        << debug.taken().join('\n').toStdString();
    // The worker lives on and serves the next request.
    EXPECT_FALSE(awaitFuture(SvgCompiler::compile(drawing(), QStringLiteral("page 10"))).isEmpty());
}

TEST_F(SvgCompilerTest, TheFirstTwoCompilesStartBothWorkersAndCompilesAlternate) {
    QList<QFuture<QByteArray>> futures{SvgCompiler::compile(drawing(), QStringLiteral("k0"))};
    // Read before anything is awaited, so worker 0 is still starting and worker 1 has not been
    // asked for.
    EXPECT_EQ(SvgCompiler::snapshotForTesting().starting, QList<int>{0});
    futures.append(SvgCompiler::compile(drawing(), QStringLiteral("k1")));
    EXPECT_EQ(SvgCompiler::snapshotForTesting().starting, (QList<int>{0, 1}));
    EXPECT_EQ(SvgCompiler::snapshotForTesting().started, 2);
    for (const auto& f : futures) awaitFuture(f);
    for (int i = 2; i < 6; ++i) futures.append(SvgCompiler::compile(drawing(), QStringLiteral("k%1").arg(i)));
    for (const auto& f : futures) awaitFuture(f);

    for (const Compiled& c : log()) {
        // Requests go to the workers by their number modulo 2, and the keys carry that number: k3
        // is request 3 and runs on worker 1.
        EXPECT_EQ(c.worker, c.key.mid(1).toInt() % 2) << c.key.toStdString();
        EXPECT_EQ(c.thread, QStringLiteral("svg compiler %1").arg(c.worker));
    }
    EXPECT_EQ(log().size(), 6);
    const SvgCompiler::Snapshot after = SvgCompiler::snapshotForTesting();
    EXPECT_EQ(after.ready, (QList<int>{0, 1}));
    EXPECT_EQ(after.started, 2);  // no worker per page
    EXPECT_EQ(after.pending, 0);
}

TEST_F(SvgCompilerTest, WarmingEqualTextTwiceCompilesOnceAndBothWaitForIt) {
    hold = true;
    const QFuture<void> first = SvgCompiler::warm(drawing(), QStringLiteral("page 5"));
    const QFuture<void> second =
        SvgCompiler::warm(QString(drawing()), QStringLiteral("page 5"));  // equal, not the same
    // Makes sure the compile has begun and stands at the gate; otherwise the futures might be
    // unfinished merely because nothing had started.
    ASSERT_TRUE(compiled(1));
    // Gives a future that finishes too early the time to show it.
    testing::spinFor(50);
    EXPECT_FALSE(first.isFinished());
    EXPECT_FALSE(second.isFinished());
    release(0);
    awaitFuture(first);
    awaitFuture(second);
    EXPECT_EQ(compilesOf("page 5"), 1);
    EXPECT_EQ(SvgCompiler::snapshotForTesting().warmKeys, QStringList{"page 5"});
}

TEST_F(SvgCompilerTest, WarmingOtherTextReplacesTheEntry) {
    const QFuture<void> first = SvgCompiler::warm(drawing(40, 30), QStringLiteral("page 5"));
    const QFuture<void> second = SvgCompiler::warm(drawing(50, 50), QStringLiteral("page 5"));
    awaitFuture(first);  // still completes
    awaitFuture(second);
    EXPECT_EQ(compilesOf("page 5"), 2);
    EXPECT_EQ(SvgCompiler::snapshotForTesting().warmKeys, QStringList{"page 5"});
    // The first text is no longer in the cache: compiling it compiles again and drops the entry.
    awaitFuture(SvgCompiler::compile(drawing(40, 30), QStringLiteral("page 5")));
    EXPECT_EQ(compilesOf("page 5"), 3);
    // A compile under a key removes the warmed entry even when its text does not match.
    EXPECT_TRUE(SvgCompiler::snapshotForTesting().warmKeys.isEmpty());
}

TEST_F(SvgCompilerTest, TheSeventhKeyEvictsTheOldestAndAnEqualWarmKeepsItsAge) {
    QList<QFuture<void>> warms;
    // Six keys fill the cache.
    for (int i = 1; i <= 6; ++i) warms.append(SvgCompiler::warm(drawing(), QStringLiteral("k%1").arg(i)));
    warms.append(SvgCompiler::warm(drawing(), QStringLiteral("k1")));  // joins; no refresh
    warms.append(SvgCompiler::warm(drawing(), QStringLiteral("k7")));
    for (const auto& w : warms) awaitFuture(w);
    // k1 is gone although it was warmed again just before k7. Had that renewed its age, k2 would
    // have been dropped instead.
    EXPECT_EQ(SvgCompiler::snapshotForTesting().warmKeys, (QStringList{"k2", "k3", "k4", "k5", "k6", "k7"}));
    EXPECT_EQ(compilesOf("k1"), 1);
    // Eight warms but seven compiles, because the second k1 joined the first.
    EXPECT_EQ(log().size(), 7);
}

TEST_F(SvgCompilerTest, ACompileTakesTheWarmedCompileOnce) {
    awaitFuture(SvgCompiler::warm(drawing(), QStringLiteral("page 8")));
    const QByteArray taken = awaitFuture(SvgCompiler::compile(drawing(), QStringLiteral("page 8")));
    // The count is still 1: the compile was answered with the warmed bytes, which also used up the
    // entry.
    EXPECT_EQ(compilesOf("page 8"), 1);
    EXPECT_TRUE(SvgCompiler::snapshotForTesting().warmKeys.isEmpty());
    EXPECT_EQ(loadSvgPicture(taken).size, QSizeF(40, 30));
    awaitFuture(SvgCompiler::compile(drawing(), QStringLiteral("page 8")));
    // With the entry used up, the same text has to be compiled again.
    EXPECT_EQ(compilesOf("page 8"), 2);
}

TEST_F(SvgCompilerTest, ACompileOfOtherTextDropsTheWarmedEntry) {
    // As a page body warmed with its markers and then compiled without them.
    awaitFuture(SvgCompiler::warm(drawing(40, 30), QStringLiteral("page 8")));
    const QByteArray bytes = awaitFuture(SvgCompiler::compile(drawing(50, 50), QStringLiteral("page 8")));
    // The size proves that the bytes belong to the text asked for and not to the warmed one of 40
    // by 30.
    EXPECT_EQ(loadSvgPicture(bytes).size, QSizeF(50, 50));
    EXPECT_EQ(compilesOf("page 8"), 2);
    EXPECT_TRUE(SvgCompiler::snapshotForTesting().warmKeys.isEmpty());
}

TEST_F(SvgCompilerTest, AFailedWarmIsAbsorbedButAJoinedWarmFails) {
    hold = true;
    const QFuture<void> started = SvgCompiler::warm(kRejected, QStringLiteral("page 2"));
    const QFuture<void> joined = SvgCompiler::warm(kRejected, QStringLiteral("page 2"));
    ASSERT_TRUE(compiled(1));
    release(0);
    // The warm that started the compile finishes normally, while the one that joined it receives
    // the error. A caller that joins must be ready for a failure.
    EXPECT_NO_THROW(awaitFuture(started));
    EXPECT_EQ(failureOfSvgCompiler(joined), "could not compile an SVG");
    // The failed entry is removed, so a later request is not answered with the old failure.
    EXPECT_TRUE(SvgCompiler::snapshotForTesting().warmKeys.isEmpty());
    EXPECT_EQ(compilesOf("page 2"), 1);
}

TEST_F(SvgCompilerTest, AWorkerExitFailsEveryWaitingRequestAndTheNextCompileStartsAfresh) {
    hold = true;
    const QFuture<QByteArray> a = SvgCompiler::compile(drawing(), QStringLiteral("a"));  // worker 0, held
    const QFuture<QByteArray> b = SvgCompiler::compile(drawing(), QStringLiteral("b"));  // worker 1, held
    const QFuture<QByteArray> c = SvgCompiler::compile(drawing(), QStringLiteral("c"));  // queued on worker 0
    ASSERT_TRUE(compiled(2));
    // Two held requests and one queued. Waiting for all three makes sure the stop meets each of
    // them.
    ASSERT_TRUE(spinUntil([] { return SvgCompiler::snapshotForTesting().pending == 3; }));

    // The stop is requested while worker 0 is blocked in the hook; it cannot go on before the gate
    // opens.
    SvgCompiler::stopWorkerForTesting(0);
    release(0);
    // Worker 1's request fails too, although worker 1 is still busy with it.
    for (const auto& f : {a, b, c}) EXPECT_EQ(failureOfSvgCompiler(f), "the SVG compiler stopped");
    const SvgCompiler::Snapshot stopped = SvgCompiler::snapshotForTesting();
    EXPECT_TRUE(stopped.ready.isEmpty());
    EXPECT_TRUE(stopped.starting.isEmpty());
    EXPECT_EQ(stopped.pending, 0);

    // Worker 1's late reply finds no request and is dropped; the next compiles start new workers.
    release(1);
    hold = false;
    // Request numbers go on after the stop: a, b and c were 0, 1 and 2, so d is 3 and goes to
    // worker 1.
    const QFuture<QByteArray> d = SvgCompiler::compile(drawing(), QStringLiteral("d"));  // request 3: worker 1
    const QFuture<QByteArray> e = SvgCompiler::compile(drawing(), QStringLiteral("e"));  // request 4: worker 0
    EXPECT_FALSE(awaitFuture(d).isEmpty());
    EXPECT_FALSE(awaitFuture(e).isEmpty());
    // Counts the starts since the reset: two workers before the stop and two after it.
    EXPECT_EQ(SvgCompiler::snapshotForTesting().started, 4);
    EXPECT_EQ(SvgCompiler::snapshotForTesting().ready, (QList<int>{0, 1}));
    EXPECT_EQ(compilesOf("c"), 0);  // dropped with the stopped worker
}

TEST_F(SvgCompilerTest, WithoutWorkersEachCompileRunsInAThreadOfItsOwn) {
    testing::LoggedLines debug;
    // Set before the first compile, so both worker indexes meet the failure.
    SvgCompiler::failWorkerStartsForTesting(true);
    EXPECT_EQ(loadSvgPicture(awaitFuture(SvgCompiler::compile(drawing(), QStringLiteral("page 3")))).size,
              QSizeF(40, 30));
    EXPECT_EQ(failureOfSvgCompiler(SvgCompiler::compile(kRejected, QStringLiteral("page 4"))),
              "could not compile an SVG");
    // This is request 2 and falls on index 0 again, whose failed start is already known. That is
    // why three compiles leave two log lines.
    EXPECT_EQ(failureOfSvgCompiler(SvgCompiler::compile(kRejected, QStringLiteral("page 5"))),
              "could not compile an SVG");
    ASSERT_EQ(log().size(), 3);
    EXPECT_EQ(log()[0].worker, -1);
    // Each such thread is named after the key it compiles.
    EXPECT_EQ(log()[0].thread, "compile page 3");
    EXPECT_EQ(log()[2].thread, "compile page 5");
    const QStringList lines = debug.taken();
    // One line per index that could not start; later requests of that index go straight on.
    EXPECT_EQ(lines.count("SvgCompiler: no worker (thread creation failed), compiling per page instead"), 2);
    EXPECT_EQ(SvgCompiler::snapshotForTesting().started, 0);
    // Both indexes stay listed as starting although no worker came up, and the started count stays
    // at 0.
    EXPECT_EQ(SvgCompiler::snapshotForTesting().starting, (QList<int>{0, 1}));
}

}  // namespace
}  // namespace norvex
