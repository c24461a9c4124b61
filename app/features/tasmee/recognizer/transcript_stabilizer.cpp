/*
 * Turns final transcripts into lists of words and passes on the recogniser's failures and closing.
 * `StabilisedWords` holds no reference to the recogniser, only connections, which Qt removes when
 * either object is destroyed.
 */
#include "features/tasmee/recognizer/transcript_stabilizer.h"

#include "features/tasmee/domain/tasmee_normalizer.h"

namespace norvex {

QStringList TranscriptStabilizer::onFinal(const QString& text) const {
    return splitTasmeeWords(text);
}

StabilisedWords::StabilisedWords(RecitationRecognizer& recognizer, QObject* parent) : QObject(parent) {
    connect(&recognizer, &RecitationRecognizer::transcript, this, [this](const FinalTranscript& event) {
        const QStringList list = stabilizer_.onFinal(event.text);
        // A transcript that splits into no words is dropped silently.
        if (!list.isEmpty()) Q_EMIT words(list);
    });
    connect(&recognizer, &RecitationRecognizer::failed, this, &StabilisedWords::error);
    connect(&recognizer, &RecitationRecognizer::closed, this, &StabilisedWords::ended);
}

}  // namespace norvex
