#pragma once

// A loopback server that answers every request with one status and a body far longer than any
// test waits for, trickled out piece by piece, and notes when the client closes the connection
// before the body has ended. It serves one connection at a time on 127.0.0.1, on a port the OS
// picks, from its own thread.

#include <QByteArray>
#include <QUrl>

#include <atomic>
#include <thread>

namespace norvex::testing {

class SlowAnswerServer {
public:
    explicit SlowAnswerServer(int status);
    ~SlowAnswerServer();
    SlowAnswerServer(const SlowAnswerServer&) = delete;
    SlowAnswerServer& operator=(const SlowAnswerServer&) = delete;

    QUrl url(const QString& path) const;
    // The length the answers announce.
    static constexpr qint64 kBodyBytes = 10 * 1024 * 1024;

    int answered() const { return answered_.load(); }
    // Connections the client closed while their body was still coming.
    int closedByClient() const { return closedByClient_.load(); }

private:
    void run();
    void serve(int connection);

    int status_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> answered_{0};
    std::atomic<int> closedByClient_{0};
    std::thread thread_;
};

}  // namespace norvex::testing
