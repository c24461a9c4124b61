#include "core/async/background_pool.h"

#include <QCoreApplication>
#include <QThreadPool>

namespace norvex {

namespace {

QThreadPool* thePool = nullptr;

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

}  // namespace norvex
