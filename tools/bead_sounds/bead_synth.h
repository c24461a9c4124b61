#pragma once

// Short damped clicks for the dhikr counter: a few decaying partials over a brief noise burst,
// with partials and damping chosen per bead material. Everything is computed from fixed seeds,
// so the same build writes the same bytes.

#include <cstdint>
#include <string>
#include <vector>

namespace norvex::bead_synth {

inline constexpr int kSampleRate = 44100;

struct Timbre {
    std::string folder;
    double partials[3];  // Hz
    double decay;        // seconds to fall by 1/e
    double noise;        // share of the noise burst
};

// The five folders the counter plays from.
const std::vector<Timbre>& timbres();

// One strike of a bead: `variant` shifts the pitch a little so the four recordings differ.
std::vector<double> strike(const Timbre& timbre, int variant, std::uint32_t seed);
// Two beads meeting at the end of a round: two strikes, the second lower and softer.
std::vector<double> endOfRound(const Timbre& timbre, int variant, std::uint32_t seed);
// The plain click of the counter's other looks.
std::vector<double> click();

// Scales to a peak of `peak` (below full scale) and writes 16-bit mono PCM WAV bytes.
std::vector<std::uint8_t> wavBytes(const std::vector<double>& samples, double peak = 0.7);

}  // namespace norvex::bead_synth
