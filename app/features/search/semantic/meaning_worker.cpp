/*
 * Serves the encoder searcher's requests on a worker thread. start() must load the pack into data_
 * before handle() can search it, and both report through signals. Failures go through end(), which
 * emits failed() and quits the event loop, while a stop request ends the work silently.
 */
#include "features/search/semantic/meaning_worker.h"

#include "core/errors/exception_text.h"
#include "features/search/semantic/semantic_errors.h"

#include <QThread>

namespace norvex {

std::atomic<int> MeaningWorker::alive_{0};

namespace {

// Reads the interruption flag of the calling thread, so it has to run on the worker's own thread.
bool stopAsked() {
    return QThread::currentThread()->isInterruptionRequested();
}

}  // namespace

MeaningWorker::MeaningWorker(QString packDirectory, QList<VerseKey> verses, int threads)
    : packDirectory_(std::move(packDirectory)), verses_(std::move(verses)), threads_(threads) {
    ++alive_;
}

MeaningWorker::~MeaningWorker() {
    --alive_;
}

void MeaningWorker::end(const QString& reason) {
    Q_EMIT failed(reason);
    thread()->quit();
}

void MeaningWorker::start() {
    if (stopAsked()) return;
    try {
        data_.emplace(SemanticPackData::load(packDirectory_, verses_, threads_));
    } catch (...) {
        end(exceptionText(std::current_exception()));
        return;
    }
    verses_.clear();  // the ranker holds its own copy
    Q_EMIT loaded();
}

void MeaningWorker::handle(qint64 id, const QString& query, int limit) {
    if (!data_ || stopAsked()) return;
    QList<MeaningHit> hits;
    try {
        hits = data_->search(query, limit, &stopAsked);
    } catch (const SemanticStopped&) {
        return;
    } catch (...) {
        end(exceptionText(std::current_exception()));
        // With data_ empty, a request delivered later returns at the first check, unanswered.
        data_.reset();
        return;
    }
    Q_EMIT answered(id, hits);
}

}  // namespace norvex
