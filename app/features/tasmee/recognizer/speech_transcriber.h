#pragma once

// What the recogniser's worker thread owns: a transcriber of whole segments. The program's is
// sherpa-onnx (`loadSherpaTranscriber`); tests may give their own loader.

#include "features/tasmee/recognizer/sherpa_model_files.h"

#include <QString>

#include <functional>
#include <memory>
#include <span>

namespace norvex {

class SpeechTranscriber {
public:
    virtual ~SpeechTranscriber() = default;
    // The text of one segment of samples s / 32768 at 16 kHz; fails with an exception.
    virtual QString transcribe(std::span<const float> samples) = 0;
};

// Builds the transcriber on the worker thread; fails with an exception whose text says why.
using TranscriberLoader = std::function<std::unique_ptr<SpeechTranscriber>(const SherpaModelFiles& files, int threads)>;

// An offline sherpa-onnx recogniser over the files; `debug` makes the library print the
// configuration it parsed (to standard error) when it creates the recogniser.
std::unique_ptr<SpeechTranscriber> loadSherpaTranscriber(const SherpaModelFiles& files, int threads,
                                                         bool debug = false);

}  // namespace norvex
