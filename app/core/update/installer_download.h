#pragma once

// The pieces of the installer download: its body written to a file chunk by chunk as it arrives
// (never held whole), and the gate that keeps progress states rare.

#include "core/net/http_client.h"

#include <QFuture>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

namespace norvex {

// A new progress is reported only once it has moved by at least one whole percent and at least
// 100 ms have passed since the last report: whichever is rarer. The final value is reported by
// the caller whenever it was not the last one.
class ProgressGate {
public:
    static constexpr std::chrono::milliseconds kInterval{100};
    explicit ProgressGate(std::chrono::microseconds start) : lastAt_(start) {}
    // Whether `fraction` (0..1) at `now` is to be reported; when it is, it becomes the last one.
    bool admit(double fraction, std::chrono::microseconds now);
    double last() const { return last_; }

private:
    std::chrono::microseconds lastAt_;
    double last_ = 0;
};

// Writes the body of `reply` to `path` (created or emptied), calling `onChunk` with the bytes
// received so far after each chunk. Finishes once the body has ended and the file is closed; a
// body that breaks off or a write that fails stops the transfer and fails, leaving the partial
// file. Runs on `context`'s thread and stops when `context` goes.
QFuture<void> streamBodyToFile(std::shared_ptr<HttpReply> reply, const QString& path, QObject* context,
                               std::function<void(qint64 received)> onChunk);

}  // namespace norvex
