#pragma once

// Audio for the recitation audio tests: samples as recorder bytes, frames of one level, tones,
// and real speech of fixture verses spoken by espeak-ng and resampled to 16 kHz by sox.

#include "features/tasmee/audio/pcm_frame.h"

#include <QByteArray>
#include <QString>

namespace norvex::testing {

QByteArray pcmBytes(const PcmSamples& samples);
PcmSamples samplesOf(const QByteArray& bytes);
// `count` samples of the one value `value`; its RMS level is |value| / 32768.
PcmSamples constantSamples(qint16 value, int count = kTasmeeFrameSamples);
PcmSamples toneSamples(double hz, double amplitude, int count);
PcmSamples concat(std::initializer_list<PcmSamples> parts);

// The path of a 16 kHz mono 16-bit WAV of `text` spoken in Arabic, written under `folder`; an
// empty string (and a test failure) when espeak-ng or sox cannot make it.
QString spokenWav(const QString& text, const QString& folder);
void writePcm16Wav(const QString& path, const PcmSamples& samples);

}  // namespace norvex::testing
