#include "single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalSocket>

namespace norvex::host {

SingleInstance::SingleInstance(QString key) : key_(std::move(key)) {}

QString SingleInstance::defaultKey() {
    const QByteArray home = QDir::homePath().toUtf8();
    return QStringLiteral("norvex-") +
           QString::fromLatin1(QCryptographicHash::hash(home, QCryptographicHash::Sha256).toHex().left(16));
}

bool SingleInstance::handOver(const QStringList& arguments, int timeoutMs) const {
    QLocalSocket socket;
    socket.connectToServer(key_);
    if (!socket.waitForConnected(timeoutMs)) return false;
    const QByteArray message = QJsonDocument(QJsonArray::fromStringList(arguments)).toJson(QJsonDocument::Compact);
    socket.write(message);
    if (!socket.waitForBytesWritten(timeoutMs)) return false;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(timeoutMs);
    return true;
}

bool SingleInstance::listen() {
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_.listen(key_)) {
        // A socket left by a program that ended without closing it.
        QLocalServer::removeServer(key_);
        if (!server_.listen(key_)) return false;
    }
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::accept);
    return true;
}

void SingleInstance::accept() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QLocalSocket::readyRead, socket, [socket, buffer] {
            buffer->append(socket->readAll());
            if (buffer->size() > maxMessageBytes) socket->abort();
        });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket, buffer] {
            buffer->append(socket->readAll());
            socket->deleteLater();
            if (buffer->size() > maxMessageBytes) return;
            const QJsonDocument doc = QJsonDocument::fromJson(*buffer);
            if (!doc.isArray()) return;
            QStringList arguments;
            for (const QJsonValue& v : doc.array()) {
                if (!v.isString()) return;
                arguments << v.toString();
            }
            Q_EMIT argumentsReceived(arguments);
        });
    }
}

}  // namespace norvex::host
