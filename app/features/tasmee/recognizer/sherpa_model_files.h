#pragma once

// The files of an installed speech model that the recogniser loads, by the manifest's engine:
// a NeMo CTC model, or a Whisper encoder and decoder; both with their "tokens.txt".

#include "features/tasmee/data/model_store.h"

#include <QString>

#include <variant>

namespace norvex {

inline const QString kNemoCtcEngine = QStringLiteral("sherpa-onnx-nemo-ctc");
inline const QString kWhisperEngine = QStringLiteral("sherpa-onnx-whisper");

struct NemoCtcFiles {
    QString tokens;
    QString model;
    bool operator==(const NemoCtcFiles&) const = default;
};

struct WhisperFiles {
    QString tokens;
    QString encoder;
    QString decoder;
    QString language = QStringLiteral("ar");
    bool operator==(const WhisperFiles&) const = default;
};

struct SherpaModelFiles {
    std::variant<NemoCtcFiles, WhisperFiles> files;

    // Fails with UnsupportedOperationError "No recogniser for <engine>" for another engine, and
    // "The model <id> has no file <name>" when the manifest lacks a needed file.
    static SherpaModelFiles of(const InstalledModel& model);

    const QString& tokens() const;
    bool operator==(const SherpaModelFiles&) const = default;
};

}  // namespace norvex
