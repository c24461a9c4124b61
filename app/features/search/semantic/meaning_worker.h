#pragma once

// The worker side of the encoder searcher: lives on its own thread, owns the loaded pack, and
// exchanges only copied values with the searcher through queued signals. Requests are served
// one at a time in arrival order.

#include "core/quran/verse_key.h"
#include "features/search/semantic/meaning_searcher.h"
#include "features/search/semantic/semantic_pack_data.h"

#include <QList>
#include <QObject>
#include <QString>

#include <atomic>
#include <optional>

namespace norvex {

class MeaningWorker : public QObject {
    Q_OBJECT
public:
    // The start record: the pack folder and the verse list, both copied.
    MeaningWorker(QString packDirectory, QList<VerseKey> verses, int threads);
    ~MeaningWorker() override;

    // Loads the pack; emits loaded() or, with the failure's text, failed() and ends the thread.
    void start();
    // Answers one request with answered(); a request that fails ends the worker with failed().
    // Nothing is answered once the thread has been asked to stop.
    void handle(qint64 id, const QString& query, int limit);

    // Workers that exist in the process (constructed and not yet destroyed).
    static int alive() { return alive_.load(); }

Q_SIGNALS:
    void loaded();
    void failed(const QString& reason);
    void answered(qint64 id, const QList<MeaningHit>& hits);

private:
    void end(const QString& reason);

    QString packDirectory_;
    QList<VerseKey> verses_;
    int threads_ = 1;
    std::optional<SemanticPackData> data_;
    static std::atomic<int> alive_;
};

}  // namespace norvex
