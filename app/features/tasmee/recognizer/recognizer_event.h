#pragma once

// What a recogniser reports on its event stream: one final transcript per segment that had words.

#include <QString>

namespace norvex {

// The recogniser's text for one segment, trimmed and never empty.
struct FinalTranscript {
    QString text;
    bool operator==(const FinalTranscript&) const = default;
};

using RecognizerEvent = FinalTranscript;

}  // namespace norvex
