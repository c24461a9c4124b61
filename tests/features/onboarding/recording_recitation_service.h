#pragma once

// A recitation download service for tests: it records every queuing (reciter, title, the
// addresses it was given for each surah) and every record look-up, answers look-ups from the
// task records a test sets, and can fail its queuing or leave it unfinished. Nothing is fetched.

#include "core/async/future_utils.h"
#include "core/errors/errors.h"
#include "features/onboarding/services/full_mushaf_audio.h"

#include <QHash>
#include <QPromise>

#include <memory>

namespace norvex::testing {

class RecordingRecitationService final : public RecitationDownloadService {
public:
    enum class Queuing { succeeds, fails, throws, hangs };

    struct Queued {
        qint64 reciterId = 0;
        QString title;
        QList<QList<QUrl>> urls;  // surahs 1 to 114
    };

    std::optional<TaskRecord> recordFor(qint64 reciterId, qint64 surah) const override {
        ++lookups;
        const auto it = records_.find(key(reciterId, surah));
        if (it == records_.end()) return std::nullopt;
        return *it;
    }

    QFuture<void> enqueueAll(const ReciterRow& reciter, const QString& title,
                             const std::function<QList<QUrl>(qint64)>& urlsOf) override {
        if (queuing == Queuing::throws) throw StateError(QStringLiteral("the downloader is gone"));
        Queued queued{reciter.id, title, {}};
        for (qint64 surah = 1; surah <= 114; ++surah) queued.urls.append(urlsOf(surah));
        this->queued.append(queued);
        switch (queuing) {
            case Queuing::fails:
                return failedFuture(StateError(QStringLiteral("the task store cannot be written")));
            case Queuing::hangs:
                pending = std::make_shared<QPromise<void>>();
                pending->start();
                return pending->future();
            case Queuing::succeeds:
            case Queuing::throws:
                break;
        }
        return readyFuture();
    }

    // Sets (or, with none, removes) the task record of a surah.
    void setRecord(qint64 reciterId, qint64 surah, std::optional<TaskStatus> status) {
        if (!status) {
            records_.remove(key(reciterId, surah));
            return;
        }
        TaskRecord record;
        record.task.taskId = QStringLiteral("rec-%1-%2").arg(reciterId).arg(surah);
        record.status = *status;
        records_.insert(key(reciterId, surah), record);
    }
    // The background downloader telling of a change.
    void announce() { Q_EMIT changed(); }

    Queuing queuing = Queuing::succeeds;
    QList<Queued> queued;
    mutable int lookups = 0;
    std::shared_ptr<QPromise<void>> pending;

private:
    static QString key(qint64 reciterId, qint64 surah) { return QStringLiteral("%1-%2").arg(reciterId).arg(surah); }
    QHash<QString, TaskRecord> records_;
};

}  // namespace norvex::testing
