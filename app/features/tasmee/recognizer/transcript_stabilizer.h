#pragma once

// From transcripts to words: a transcript's words are its pieces between runs of white space,
// and `StabilisedWords` turns a recogniser's events into word lists (one per transcript that has
// words) and errors, in the order they came.

#include "features/tasmee/recognizer/recitation_recognizer.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

namespace norvex {

class TranscriptStabilizer {
public:
    QStringList onFinal(const QString& text) const;
};

class StabilisedWords final : public QObject {
    Q_OBJECT

public:
    explicit StabilisedWords(RecitationRecognizer& recognizer, QObject* parent = nullptr);

Q_SIGNALS:
    void words(const QStringList& words);
    void error(const QString& message);
    void ended();

private:
    TranscriptStabilizer stabilizer_;
};

}  // namespace norvex
