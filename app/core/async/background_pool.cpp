#include "core/async/background_pool.h"

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>

#include <atomic>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#endif

namespace norvex {

namespace {

QThreadPool* thePool = nullptr;
std::atomic<bool> lowWanted = false;

// Work still running when the application object goes may reach for what it is about to
// destroy, so it is waited for there, beside Qt's own pool, rather than at exit.
void finishBackgroundWork() {
    if (thePool) thePool->waitForDone();
}

}  // namespace

QThreadPool* backgroundPool() {
    static QThreadPool* pool = [] {
        thePool = new QThreadPool;
        thePool->setObjectName(QStringLiteral("norvex background"));
        qAddPostRoutine(finishBackgroundWork);
        return thePool;
    }();
    return pool;
}

void runBackgroundWorkLow() {
    lowWanted = true;
}

void takeBackgroundPriority() {
    thread_local bool lowered = false;
    if (lowered || !lowWanted) return;
    lowered = true;
#ifdef Q_OS_LINUX
    // Linux keeps a nice value for each thread: this thread alone. Without privileges it stays.
    setpriority(PRIO_PROCESS, 0, 19);
#else
    QThread::currentThread()->setPriority(QThread::LowestPriority);
#endif
}

}  // namespace norvex
