/*
 * Tests where continuations attached with thenOn, onFailedOn and onCanceledOn run, and what the
 * future they return ends up holding. A parameterised test crosses four argument forms with six
 * moments at which the source finishes or the context dies, and records the number of runs and the
 * thread. A table of chains then follows values, failures and cancellation through the handlers,
 * and a last test covers a cancelled void source. The results are compared as short texts from
 * outcome(), such as "value 42" or "cancelled".
 */
#include "core/async/then_on.h"
#include "core/async/on_canceled_on.h"

#include "core/async/future_utils.h"
#include "support/await_future.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

namespace norvex {
namespace {

using testing::spinUntil;

// What a finished future holds, in words.
template <typename T>
std::string outcome(QFuture<T> future) {
    // Asked first because waitForFinished() would block on a pending future, and a test on the
    // context's thread could then wait for itself.
    if (!future.isFinished()) return "running";
    try {
        // Throws the stored exception again. This has to come before isCanceled(), which Qt also
        // reports as true for a failed future, so a failure would otherwise read as "cancelled".
        future.waitForFinished();
    } catch (const std::exception& e) {
        return std::string("failed: ") + e.what();
    }
    if (future.isCanceled()) return "cancelled";
    if constexpr (std::is_void_v<T>) {
        return "done";
    } else {
        // result() needs a result to be there, so a future finished without one gets a text of its
        // own.
        return future.resultCount() == 0 ? "no value" : "value " + std::to_string(future.result());
    }
}

// Where and how often a continuation ran.
struct Calls {
    int runs = 0;
    QThread* thread = nullptr;
    // The fields have no lock. The test reads them once the result has finished, or while nothing
    // else can be running the continuation.
    void record() {
        ++runs;
        thread = QThread::currentThread();
    }
};

// A continuation attached to a source that the test finishes itself.
struct Attached {
    QFuture<int> result;
    // Finishes the source on whichever thread calls it, and does nothing if the source was
    // finished before attaching.
    std::function<void()> finishSource;
};

// A source of type T, finished already when `sourceDone`, and the continuation `connect` puts on it.
template <typename T, typename Connect>
Attached attach(bool sourceDone, Connect connect) {
    // Shared because std::function needs a copyable callable and a QPromise can only be moved. The
    // copy inside `finish` also keeps the promise alive after this function returns; destroying it
    // unfinished would cancel the future.
    auto source = std::make_shared<QPromise<T>>();
    source->start();
    auto finish = [source] {
        if constexpr (!std::is_void_v<T>) source->addResult(41);
        source->finish();
    };
    // Must come before `connect`, so that the continuation meets a source that is already done.
    if (sourceDone) finish();
    QFuture<int> result = connect(source->future());
    // A source finished above gets an empty function, so that it is not given a second result.
    return {result, sourceDone ? std::function<void()>([] {}) : std::function<void()>(finish)};
}

// One of Qt's argument forms of a continuation; each gives 42 from the source's 41 (or from nothing).
struct Form {
    const char* name;
    // The continuation keeps a reference to `calls`, which therefore has to outlive it.
    std::function<Attached(QObject* context, Calls& calls, bool sourceDone)> attach;
};

const Form kForms[] = {
    {"Nothing",
     [](QObject* context, Calls& calls, bool sourceDone) {
         return attach<void>(sourceDone, [&](QFuture<void> source) {
             return source | thenOn(context, [&calls] {
                        calls.record();
                        return 42;
                    });
         });
     }},
    {"Value",
     [](QObject* context, Calls& calls, bool sourceDone) {
         return attach<int>(sourceDone, [&](QFuture<int> source) {
             return source | thenOn(context, [&calls](int value) {
                        calls.record();
                        return value + 1;
                    });
         });
     }},
    {"Future",
     [](QObject* context, Calls& calls, bool sourceDone) {
         return attach<int>(sourceDone, [&](QFuture<int> source) {
             return source | thenOn(context, [&calls](QFuture<int> finished) {
                        calls.record();
                        // The source has finished by the time the continuation gets it, so
                        // result() returns 41 without waiting.
                        return finished.result() + 1;
                    });
         });
     }},
    {"Unwrapped",
     [](QObject* context, Calls& calls, bool sourceDone) {
         return attach<int>(sourceDone, [&](QFuture<int> source) {
             // The continuation itself returns a future, so the step gives a future of a future.
             // unwrap() flattens it to the QFuture<int> that outcome() and Attached expect.
             return (source | thenOn(context,
                                     [&calls](int value) {
                                         calls.record();
                                         return readyFuture(value + 1);
                                     }))
                 .unwrap();
         });
     }},
};

enum class Moment {
    SourceFinishedBefore,    // finished before the continuation is attached
    SourceFinishedAfter,     // finished later on the context's thread
    SourceFinishedOnWorker,  // finished on another thread, delivered through the event loop
    ContextOnWorker,         // the context lives on another thread
    ContextDeletedBefore,    // the context dies before the source finishes
    ContextDeletedBetween,   // it dies after the source finished elsewhere, before the delivery ran
};

struct MomentCase {
    const char* name;
    Moment moment;
};

const MomentCase kMoments[] = {
    {"SourceFinishedBefore", Moment::SourceFinishedBefore},
    {"SourceFinishedAfter", Moment::SourceFinishedAfter},
    {"SourceFinishedOnWorker", Moment::SourceFinishedOnWorker},
    {"ContextOnWorker", Moment::ContextOnWorker},
    {"ContextDeletedBefore", Moment::ContextDeletedBefore},
    {"ContextDeletedBetween", Moment::ContextDeletedBetween},
};

// The tuple order follows the order of the generators in Combine below: form first, then moment.
class ThenOnMoments : public ::testing::TestWithParam<std::tuple<Form, MomentCase>> {};

TEST_P(ThenOnMoments, RunsOnTheLivingContextsThreadOrCancels) {
    const Form& form = std::get<0>(GetParam());
    const Moment moment = std::get<1>(GetParam()).moment;
    Calls calls;
    // Held by pointer so that the two deletion cases can destroy it partway through.
    auto context = std::make_unique<QObject>();
    // Started in the ContextOnWorker case alone; for a thread that was not started, quit() and
    // wait() at the end return at once.
    QThread worker;

    switch (moment) {
        case Moment::SourceFinishedBefore: {
            // Attached to a source that is already done, the continuation runs inside the call.
            Attached attached = form.attach(context.get(), calls, true);
            EXPECT_EQ(outcome(attached.result), "value 42");
            EXPECT_EQ(calls.thread, QThread::currentThread());
            break;
        }
        case Moment::SourceFinishedAfter: {
            Attached attached = form.attach(context.get(), calls, false);
            EXPECT_EQ(calls.runs, 0);
            attached.finishSource();
            EXPECT_EQ(outcome(attached.result), "value 42");  // at once, as Qt's direct delivery
            EXPECT_EQ(calls.thread, QThread::currentThread());
            break;
        }
        case Moment::SourceFinishedOnWorker: {
            Attached attached = form.attach(context.get(), calls, false);
            // After join() the source has surely finished, yet this thread has handled no events
            // since, so a run counted here would mean the continuation ran on the wrong thread.
            std::thread(attached.finishSource).join();
            EXPECT_EQ(calls.runs, 0);  // queued to the context's thread
            // Handling events on this thread is what lets the queued delivery run.
            ASSERT_TRUE(spinUntil([&] { return attached.result.isFinished(); }));
            EXPECT_EQ(outcome(attached.result), "value 42");
            EXPECT_EQ(calls.thread, QThread::currentThread());
            break;
        }
        case Moment::ContextOnWorker: {
            worker.start();
            // Qt lets an object be pushed to another thread only from the thread it lives on, so
            // the move is made here and not on the worker.
            context->moveToThread(&worker);
            Attached attached = form.attach(context.get(), calls, false);
            attached.finishSource();
            // Blocking is fine here because the worker's own event loop runs the continuation.
            attached.result.waitForFinished();
            EXPECT_EQ(outcome(attached.result), "value 42");
            EXPECT_EQ(calls.thread, &worker);
            break;
        }
        case Moment::ContextDeletedBefore: {
            Attached attached = form.attach(context.get(), calls, false);
            // With the context gone there is no thread left to deliver to, yet the result must
            // still end, or whoever waits for it would hang.
            context.reset();
            attached.finishSource();
            EXPECT_EQ(outcome(attached.result), "cancelled");
            break;
        }
        case Moment::ContextDeletedBetween: {
            Attached attached = form.attach(context.get(), calls, false);
            std::thread(attached.finishSource).join();
            // The source is done but its delivery has not run, so the context dies in between.
            context.reset();
            // Gives a delivery that outlived the context the chance to run, which the count below
            // would then show.
            QCoreApplication::processEvents();
            EXPECT_EQ(outcome(attached.result), "cancelled");
            break;
        }
    }
    if (moment == Moment::ContextDeletedBefore || moment == Moment::ContextDeletedBetween) {
        EXPECT_EQ(calls.runs, 0);
    } else {
        EXPECT_EQ(calls.runs, 1);
    }
    worker.quit();
    worker.wait();  // before the context, which may live on it, is deleted
}

INSTANTIATE_TEST_SUITE_P(FormsAndMoments, ThenOnMoments,
                         ::testing::Combine(::testing::ValuesIn(kForms), ::testing::ValuesIn(kMoments)),
                         [](const auto& param) {
                             // Gives names such as Value_ContextOnWorker. GoogleTest accepts
                             // letters, digits and underscores here, so the names in both tables
                             // must keep to them.
                             return std::string(std::get<0>(param.param).name) + "_" + std::get<1>(param.param).name;
                         });

// The future is both cancelled and finished, so outcome() reports "cancelled" and not "running".
template <typename T>
QFuture<T> cancelledFuture() {
    QPromise<T> promise;
    promise.start();
    promise.future().cancel();
    promise.finish();
    return promise.future();
}

// Failures and cancellation pass through as through Qt's own continuations.
struct Propagation {
    const char* name;
    // Builds the chain on `context` and counts handler runs in `runs`, which the handlers hold by
    // reference.
    std::function<QFuture<int>(QObject* context, int& runs)> chain;
    // The text outcome() must give for the finished chain.
    std::string expected;
    int runs;
};

// The sources are finished beforehand or inside the chain function, on the context's own thread,
// so the results are ready without an event loop.
const Propagation kPropagations[] = {
    {"a failure skips a continuation of the value",
     [](QObject* context, int& runs) {
         return failedFuture<int>(std::runtime_error("boom")) | thenOn(context, [&runs](int value) {
                    ++runs;
                    return value;
                });
     },
     "failed: boom", 0},
    {"a continuation of the future sees the failure",
     [](QObject* context, int& runs) {
         return failedFuture<int>(std::runtime_error("boom")) | thenOn(context, [&runs](QFuture<int> finished) {
                    ++runs;
                    // A failed future also counts as cancelled in Qt, so this gives -1 without
                    // calling result(), which would throw the failure again.
                    return finished.isCanceled() ? -1 : finished.result();
                });
     },
     "value -1", 1},
    {"a cancelled source cancels even a continuation of the future",
     [](QObject* context, int& runs) {
         // Unlike a failure, a cancellation does not reach a continuation that takes the future.
         return cancelledFuture<int>() | thenOn(context, [&runs](QFuture<int>) { return ++runs; });
     },
     "cancelled", 0},
    {"what the continuation throws is the result's failure",
     [](QObject* context, int& runs) {
         // The return type is spelled out because a body that only throws would be deduced as
         // void, and the chain must give an int.
         return readyFuture(1) | thenOn(context, [&runs](int) -> int {
                    ++runs;
                    throw std::runtime_error("thrown");
                });
     },
     "failed: thrown", 1},
    {"a continuation of a void source may take the future and see its failure",
     [](QObject* context, int& runs) {
         return failedFuture<void>(std::runtime_error("boom")) | thenOn(context, [&runs](QFuture<void> finished) {
                    ++runs;
                    return finished.isCanceled() ? -1 : 0;
                });
     },
     "value -1", 1},
    {"a continuation that gives nothing ends its step finished",
     [](QObject* context, int& runs) {
         // The first step gives a future without a value, and the second runs because that future
         // is finished. The second does not count itself, hence one run.
         return readyFuture(1) | thenOn(context, [&runs](int) { ++runs; }) | thenOn(context, [] { return 5; });
     },
     "value 5", 1},
    {"a value that can only be moved reaches the continuation",
     [](QObject* context, int& runs) {
         // The promise is gone first: Qt 6.4's ~QPromise runs a continuation once more when a
         // result was taken out of its future meanwhile, whoever took it.
         const QFuture<std::unique_ptr<int>> movable = [] {
             QPromise<std::unique_ptr<int>> promise;
             promise.start();
             promise.addResult(std::make_unique<int>(4));
             promise.finish();
             return promise.future();
         }();
         // The value has to be moved out of the future, as a unique_ptr cannot be copied; 4 then
         // becomes 5.
         return movable | thenOn(context, [&runs](std::unique_ptr<int> value) {
                    ++runs;
                    return *value + 1;
                });
     },
     "value 5", 1},
    {"a handler of the failure's type replaces it",
     [](QObject* context, int& runs) {
         // The handler's parameter type decides what it catches, like the type in a catch clause.
         return failedFuture<int>(std::runtime_error("boom")) | onFailedOn(context, [&runs](const std::runtime_error&) {
                    ++runs;
                    return 7;
                });
     },
     "value 7", 1},
    {"a handler of another type lets the failure through",
     [](QObject* context, int& runs) {
         // logic_error and runtime_error are siblings, so the handler does not match and the
         // failure goes on unchanged.
         return failedFuture<int>(std::runtime_error("boom")) | onFailedOn(context, [&runs](const std::logic_error&) {
                    ++runs;
                    return 7;
                });
     },
     "failed: boom", 0},
    {"a handler without argument takes any failure",
     [](QObject* context, int& runs) {
         return failedFuture<int>(std::runtime_error("boom")) | onFailedOn(context, [&runs] {
                    ++runs;
                    return 7;
                });
     },
     "value 7", 1},
    {"a handler without argument sees the failure as the current exception",
     [](QObject* context, int& runs) {
         return failedFuture<int>(std::runtime_error("boom")) | onFailedOn(context, [&runs] {
                    ++runs;
                    try {
                        // Works only if the handler is called while the exception is being
                        // handled; otherwise current_exception() is null and must not be rethrown.
                        // The 4 expected is the length of "boom".
                        std::rethrow_exception(std::current_exception());
                    } catch (const std::runtime_error& error) {
                        return int(std::string(error.what()).size());
                    }
                });
     },
     "value 4", 1},
    {"what a handler throws is the result's failure",
     [](QObject* context, int& runs) {
         return failedFuture<int>(std::runtime_error("boom")) | onFailedOn(context, [&runs]() -> int {
                    ++runs;
                    // The new failure takes the place of "boom" in the result.
                    throw std::runtime_error("again");
                });
     },
     "failed: again", 1},
    {"a value passes a handler untouched",
     [](QObject* context, int& runs) { return readyFuture(3) | onFailedOn(context, [&runs] { return ++runs; }); },
     "value 3", 0},
    {"a cancelled value stays cancelled through a handler",
     [](QObject* context, int& runs) {
         return cancelledFuture<int>() | onFailedOn(context, [&runs] { return ++runs; });
     },
     "cancelled", 0},
    {"a cancel handler replaces the cancellation",
     [](QObject* context, int& runs) {
         return cancelledFuture<int>() | onCanceledOn(context, [&runs] {
                    ++runs;
                    return 7;
                });
     },
     "value 7", 1},
    {"a value passes a cancel handler untouched",
     [](QObject* context, int& runs) { return readyFuture(3) | onCanceledOn(context, [&runs] { return ++runs; }); },
     "value 3", 0},
    {"a failure passes a cancel handler untouched",
     [](QObject* context, int& runs) {
         return failedFuture<int>(std::runtime_error("boom")) | onCanceledOn(context, [&runs] { return ++runs; });
     },
     "failed: boom", 0},
    {"a chain on a context that died runs nothing and ends cancelled",
     [](QObject*, int& runs) {
         // The row ignores the context it is given, because it needs one it can destroy itself.
         auto dead = std::make_unique<QObject>();
         QObject* context = dead.get();
         auto promise = std::make_shared<QPromise<int>>();
         promise->start();
         QFuture<int> chain = promise->future() |
                              thenOn(context,
                                     [&runs](int value) {
                                         ++runs;
                                         return value;
                                     }) |
                              onFailedOn(context, [&runs] { return ++runs; }) |
                              onCanceledOn(context, [&runs] { return ++runs; });
         // Dies after the three handlers are attached and before the source has a value. The
         // cancel handler belongs to the same dead context, so it cannot turn the cancellation
         // into a value either.
         dead.reset();
         promise->addResult(1);
         promise->finish();
         return chain;
     },
     "cancelled", 0},
};

TEST(ThenOn, FailuresAndCancellationTravelAsInQt) {
    for (const Propagation& c : kPropagations) {
        SCOPED_TRACE(c.name);
        // A fresh context and counter for each row, so that no run is counted against another
        // chain.
        QObject context;
        int runs = 0;
        EXPECT_EQ(outcome(c.chain(&context, runs)), c.expected);
        EXPECT_EQ(runs, c.runs);
    }
}

TEST(ThenOn, ACancelledVoidFutureComesOutOfAFailureHandlerFinishedAsInQt) {
    QObject context;
    int runs = 0;
    // Differs from the int row above, which stays "cancelled": here the handler is skipped as
    // well, but the void result ends as plainly finished.
    QFuture<void> handled = cancelledFuture<void>() | onFailedOn(&context, [&runs] { ++runs; });
    EXPECT_EQ(outcome(handled), "done");
    EXPECT_EQ(runs, 0);
}

}  // namespace
}  // namespace norvex
