#pragma once

// Gathers finished and failed downloads into two batches so that a burst of events becomes one
// in-window message. A batch is due 3 s after its last event, and at the latest 15 s after its
// first one while events keep coming; it is shown when due while the window is in front and a
// host is attached, otherwise it waits for the next of those.

#include "core/async/clock.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace norvex {

struct DownloadNotice {
    bool failed = false;
    int count = 0;  // events of the batch; may exceed the number of distinct titles
    QStringList titles;
    std::function<void()> retry;  // runs every retry of the batch in order; empty when none
};

class DownloadNotices {
public:
    static constexpr qint64 quietDelayMs = 3000;
    static constexpr qint64 maxWaitMs = 15000;

    explicit DownloadNotices(Clock& clock = SystemClock::instance());
    ~DownloadNotices();
    DownloadNotices(const DownloadNotices&) = delete;
    DownloadNotices& operator=(const DownloadNotices&) = delete;

    void addFinished(const QString& title);
    void addFinishedAll(const QStringList& titles);
    void addFailed(const QString& title, std::function<void()> retry);
    void setInFront(bool inFront);
    // Sets or clears (an empty function) the routine that shows a notice; due batches are shown
    // at once when the window is in front.
    void attach(std::function<void(const DownloadNotice&)> show);
    bool inFront() const { return inFront_; }

private:
    struct Batch {
        bool failed = false;
        int count = 0;
        QStringList titles;
        std::vector<std::function<void()>> retries;
        std::unique_ptr<Timer> maxWaitTimer;
        std::unique_ptr<Timer> quietTimer;
        bool isDue = false;
    };
    void add(Batch& batch, const QString& title);
    void due(Batch& batch);
    void show(Batch& batch);

    Clock& clock_;
    std::function<void(const DownloadNotice&)> show_;
    bool inFront_ = true;
    Batch finished_;
    Batch failed_;
};

}  // namespace norvex
