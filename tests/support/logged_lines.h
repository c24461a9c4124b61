/*
 * Puts its own Qt message handler in place for the lifetime of an object and collects the message
 * texts in one list guarded by one mutex. Both are static, because a handler is a plain function
 * without an object, so constructing a second instance empties the lines of the first.
 */
#pragma once

// The lines the program logs while a LoggedLines lives, from any thread (workers log too).

#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QtGlobal>

namespace norvex::testing {

class LoggedLines {
public:
    LoggedLines() {
        QMutexLocker lock(&mutex());
        lines().clear();
        // The earlier handler is kept for the destructor to put back; until then it receives
        // nothing.
        previous_ = qInstallMessageHandler(&LoggedLines::handle);
    }
    ~LoggedLines() { qInstallMessageHandler(previous_); }
    LoggedLines(const LoggedLines&) = delete;
    LoggedLines& operator=(const LoggedLines&) = delete;

    QStringList taken() const {
        QMutexLocker lock(&mutex());
        return lines();
    }

private:
    static void handle(QtMsgType, const QMessageLogContext&, const QString& message) {
        QMutexLocker lock(&mutex());
        lines().append(message);
    }
    static QMutex& mutex() {
        static QMutex m;
        return m;
    }
    static QStringList& lines() {
        static QStringList l;
        return l;
    }
    QtMessageHandler previous_ = nullptr;
};

}  // namespace norvex::testing
