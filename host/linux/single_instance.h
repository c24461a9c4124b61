#pragma once

// One running program per user: a second start hands its arguments (an app link, for example)
// to the running one over a local socket and ends.

#include <QLocalServer>
#include <QObject>
#include <QStringList>

namespace norvex::host {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // `key` names the socket; by default one per user.
    explicit SingleInstance(QString key = defaultKey());

    // Gives `arguments` to a running program; true when one took them (this start should end).
    bool handOver(const QStringList& arguments, int timeoutMs = 2000) const;
    // Becomes the running program; false when the socket cannot be made.
    bool listen();

    static QString defaultKey();
    // The most a hand-over may carry; anything longer is dropped.
    static constexpr qint64 maxMessageBytes = 64 * 1024;

Q_SIGNALS:
    void argumentsReceived(const QStringList& arguments);

private:
    void accept();

    QString key_;
    QLocalServer server_;
};

}  // namespace norvex::host
