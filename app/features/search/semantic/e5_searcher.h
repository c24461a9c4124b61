#pragma once

// Search by meaning over the installed meaning pack: the encoder and the ranker run in a worker
// thread that owns the loaded pack; this side, on the thread that spawned it (the UI thread),
// sends each query as (id, query, limit) and matches the answers (id, hits) by id, so several
// searches can wait at once. The two sides share no data.

#include "core/quran/verse_key.h"
#include "features/search/semantic/meaning_searcher.h"

#include <QFuture>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QPromise>
#include <QString>
#include <QThread>

#include <memory>
#include <optional>

namespace norvex {

class E5Searcher : public QObject, public MeaningSearcher {
    Q_OBJECT
public:
    // The encoder runs on the worker and one helper thread.
    static constexpr int kThreads = 2;

    // Starts the worker, which loads the pack from `packDirectory`; completes with the ready
    // searcher, or fails with a StateError carrying the text of the loading failure. Call on a
    // thread with an event loop; the searcher belongs to that thread.
    static QFuture<std::shared_ptr<E5Searcher>> spawn(const QString& packDirectory, const QList<VerseKey>& verses);

    // Disposes.
    ~E5Searcher() override;

    // An empty or blank query gives no hits without encoding. Fails with StateError once the
    // searcher is disposed or its worker has failed or ended, also for searches still waiting.
    QFuture<QList<MeaningHit>> search(const QString& query, int limit) override;

    // Stops the worker without waiting for it: it ends after the step it is in (between layers
    // or requests) and its thread then deletes itself. Waiting searches fail at once.
    void dispose();
    bool isDisposed() const { return disposed_; }

Q_SIGNALS:
    void requested(qint64 id, const QString& query, int limit);

private:
    E5Searcher() = default;
    void onLoaded();
    void onAnswered(qint64 id, const QList<MeaningHit>& hits);
    // The worker failed or its thread ended: nothing more will be answered.
    void onWorkerGone(const QString& reason);
    void failAll(const QString& reason);

    QPointer<QThread> thread_;
    // Held while the worker loads, so that the searcher lives until it can be handed over.
    std::shared_ptr<E5Searcher> starting_;
    std::shared_ptr<QPromise<std::shared_ptr<E5Searcher>>> start_;
    QHash<qint64, std::shared_ptr<QPromise<QList<MeaningHit>>>> waiting_;
    qint64 nextId_ = 0;
    bool disposed_ = false;
    std::optional<QString> gone_;
};

}  // namespace norvex
