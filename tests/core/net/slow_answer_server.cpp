#include "core/net/slow_answer_server.h"

#include <QString>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace norvex::testing {

namespace {

constexpr int kSlowPieceBytes = 1024;
constexpr int kSlowPauseMs = 10;  // about 100 KB a second: the body would take well over a minute

// Waits up to `ms` for `fd` to be readable or hung up; false on a timeout.
bool slowReadable(int fd, int ms) {
    pollfd p{fd, POLLIN | POLLRDHUP, 0};
    return ::poll(&p, 1, ms) > 0;
}

// Whether the peer has closed `fd` (what it sent is read and dropped).
bool slowHungUp(int fd) {
    char buffer[4096];
    const ssize_t got = ::recv(fd, buffer, sizeof(buffer), MSG_DONTWAIT);
    return got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
}

}  // namespace

SlowAnswerServer::SlowAnswerServer(int status) : status_(status) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(listener_, 8) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (listener_ >= 0) ::close(listener_);
        throw std::runtime_error("the slow test server could not listen");
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { run(); });
}

SlowAnswerServer::~SlowAnswerServer() {
    stopping_ = true;
    thread_.join();
    ::close(listener_);
}

QUrl SlowAnswerServer::url(const QString& path) const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port_) + path);
}

void SlowAnswerServer::run() {
    while (!stopping_) {
        if (!slowReadable(listener_, 20)) continue;
        const int connection = ::accept(listener_, nullptr, nullptr);
        if (connection < 0) continue;
        serve(connection);
        ::close(connection);
    }
}

void SlowAnswerServer::serve(int connection) {
    // The request head, up to its blank line.
    QByteArray head;
    char buffer[4096];
    while (!head.contains("\r\n\r\n")) {
        if (stopping_) return;
        if (!slowReadable(connection, 20)) continue;
        const ssize_t got = ::recv(connection, buffer, sizeof(buffer), 0);
        if (got <= 0) return;
        head.append(buffer, got);
    }
    const QByteArray answer = "HTTP/1.1 " + QByteArray::number(status_) +
                              " Test\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(kBodyBytes) +
                              "\r\n\r\n";
    if (::send(connection, answer.constData(), size_t(answer.size()), MSG_NOSIGNAL) < 0) return;
    ++answered_;
    const QByteArray piece(kSlowPieceBytes, 'x');
    qint64 sent = 0;
    while (sent < kBodyBytes && !stopping_) {
        pollfd p{connection, POLLIN | POLLRDHUP | POLLOUT, 0};
        if (::poll(&p, 1, kSlowPauseMs) <= 0) continue;
        // The client sends nothing more on this connection: anything readable is its close.
        if ((p.revents & (POLLIN | POLLRDHUP | POLLHUP | POLLERR)) != 0 && slowHungUp(connection)) {
            ++closedByClient_;
            return;
        }
        if ((p.revents & POLLOUT) == 0) continue;
        const ssize_t put =
            ::send(connection, piece.constData(), size_t(std::min<qint64>(kSlowPieceBytes, kBodyBytes - sent)),
                   MSG_NOSIGNAL | MSG_DONTWAIT);
        if (put > 0) sent += put;
        if (put < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            ++closedByClient_;
            return;
        }
        (void)slowReadable(connection, kSlowPauseMs);  // the pause, cut short by a close
    }
}

}  // namespace norvex::testing
