#pragma once

// The generated speech model of the recogniser tests (fixtures/tasmee/make_tiny_ctc.py): a tiny
// NeMo-CTC-shaped model whose vocabulary is the given words, and WAV files of tone bursts that
// it decodes to exactly the words said. Needs Debian's python3-onnx, run by /usr/bin/python3.

#include "features/tasmee/data/model_store.h"

#include <QStringList>

#include <optional>

namespace norvex::testing {

// Installs the model as version `version` under the store root `root`; none (and a test
// failure) when the generator fails.
std::optional<InstalledModel> makeTinyCtcModel(const QString& root, const QStringList& words,
                                               const QString& version = QStringLiteral("1.0.0-tiny"));
// A WAV of `said` ("|" is three seconds of silence) for the model of `vocabulary`.
bool writeToneWav(const QString& path, const QStringList& vocabulary, const QStringList& said);

// The distinct display words of the verses, in order: the words a test model knows.
QStringList distinctWords(const QStringList& words);

}  // namespace norvex::testing
