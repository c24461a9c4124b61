/*
 * Builds each sound as a list of samples and turns such a list into the bytes of a WAV file. The
 * public sounds all go through one routine that sums three decaying sine waves and a noise burst;
 * they differ in timbre, pitch, length and seed. Samples are not held within -1 to 1 while they
 * are built, because the WAV step scales the whole list to the wanted peak. Loudness therefore
 * matters only between strikes mixed into one sound.
 */
#include "bead_synth.h"

#include <algorithm>
#include <cmath>

namespace norvex::bead_synth {

namespace {

constexpr double kPi = 3.14159265358979323846;

// A small fixed generator (xorshift32), so the noise is the same on every machine.
class Noise {
public:
    // A state of 0 would stay 0 through every shift and xor, so seed 0 is replaced by 1.
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    double next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The state runs from 1 to 4294967295, which maps to values above -1 and up to 1.
        return double(state_) / 4294967295.0 * 2.0 - 1.0;
    }

private:
    std::uint32_t state_;
};

// A partial times the pitch has to stay below 22050 Hz, half the sample rate, or it would sound as
// a different, lower tone.
std::vector<double> strikeAt(const Timbre& timbre, double pitch, double gain, double seconds, std::uint32_t seed) {
    const int length = int(seconds * kSampleRate);
    std::vector<double> out(std::size_t(length), 0.0);
    Noise noise(seed);
    const double weights[3] = {1.0, 0.55, 0.3};
    for (int i = 0; i < length; ++i) {
        const double t = double(i) / kSampleRate;
        double value = 0.0;
        for (int p = 0; p < 3; ++p) {
            // Higher partials die sooner, as they do in a struck solid.
            const double decay = timbre.decay / (1.0 + 0.8 * p);
            value += weights[p] * std::sin(2.0 * kPi * timbre.partials[p] * pitch * t) * std::exp(-t / decay);
        }
        // The contact itself: a burst of noise over the first two milliseconds.
        value += timbre.noise * noise.next() * std::exp(-t / 0.0007);
        // A 0.3 ms rise keeps the start free of a step.
        const double rise = std::min(1.0, t / 0.0003);
        out[std::size_t(i)] = gain * rise * value;
    }
    // A short fade at the end keeps the last sample at rest.
    const int fade = std::min(length, kSampleRate / 200);
    for (int i = 0; i < fade; ++i) out[std::size_t(length - 1 - i)] *= double(i) / fade;
    return out;
}

}  // namespace

const std::vector<Timbre>& timbres() {
    static const std::vector<Timbre> list{
        {"amber", {2150.0, 4870.0, 7320.0}, 0.018, 0.35},  {"wood", {1180.0, 2710.0, 4390.0}, 0.009, 0.55},
        {"pearl", {3720.0, 8110.0, 11240.0}, 0.030, 0.20}, {"turquoise", {2960.0, 6480.0, 9830.0}, 0.014, 0.40},
        {"yusr", {1760.0, 3950.0, 6020.0}, 0.024, 0.30},
    };
    return list;
}

std::vector<double> strike(const Timbre& timbre, int variant, std::uint32_t seed) {
    // Centred between variants 2 and 3: variants 1 to 4 give 0.9625, 0.9875, 1.0125 and 1.0375.
    const double pitch = 1.0 + 0.025 * (variant - 2.5);
    return strikeAt(timbre, pitch, 1.0, 0.09, seed);
}

std::vector<double> endOfRound(const Timbre& timbre, int variant, std::uint32_t seed) {
    const double pitch = 0.92 + 0.03 * variant;
    std::vector<double> first = strikeAt(timbre, pitch, 1.0, 0.16, seed);
    // The derived seed gives the second strike its own noise; the unsigned arithmetic simply wraps
    // for large seeds.
    const std::vector<double> second = strikeAt(timbre, pitch * 0.94, 0.6, 0.11, seed * 7u + 3u);
    const std::size_t offset = std::size_t(0.045 * kSampleRate);
    // The second strike starts 1984 samples in and ends before the longer first one does. The
    // bound on the first list keeps the sum inside it if the lengths change.
    for (std::size_t i = 0; i < second.size() && offset + i < first.size(); ++i) first[offset + i] += second[i];
    return first;
}

std::vector<double> click() {
    const Timbre plain{"click", {1600.0, 3400.0, 5200.0}, 0.006, 0.5};
    return strikeAt(plain, 1.0, 1.0, 0.05, 97u);
}

std::vector<std::uint8_t> wavBytes(const std::vector<double>& samples, double peak) {
    double largest = 0.0;
    for (double s : samples) largest = std::max(largest, std::abs(s));
    // An empty or silent list has no peak to divide by and gets scale 0, so it is written as
    // silence.
    const double scale = largest > 0.0 ? peak / largest : 0.0;
    const std::uint32_t dataBytes = std::uint32_t(samples.size() * 2);
    // Sized once and written by position: the header is 44 bytes, then the samples.
    std::vector<std::uint8_t> bytes(44 + std::size_t(dataBytes), 0);
    std::size_t at = 0;
    // Writes the low byte first by shifting, which gives the little-endian order of WAV on any
    // machine.
    auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes[at++] = std::uint8_t((v >> (8 * i)) & 0xff);
    };
    auto put16 = [&](std::uint16_t v) {
        bytes[at++] = std::uint8_t(v & 0xff);
        bytes[at++] = std::uint8_t(v >> 8);
    };
    auto putTag = [&](const char* tag) {
        for (int i = 0; i < 4; ++i) bytes[at++] = std::uint8_t(tag[i]);
    };
    putTag("RIFF");
    // The size field leaves out the first 8 bytes of the file: 44 + data - 8.
    put32(36 + dataBytes);
    putTag("WAVE");
    putTag("fmt ");
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(kSampleRate);
    put32(kSampleRate * 2);
    put16(2);
    put16(16);
    putTag("data");
    put32(dataBytes);
    for (double s : samples) {
        // Scaling to 32767 keeps both signs symmetric; a peak of 0.7 becomes 22937.
        const long v = std::lround(std::clamp(s * scale, -1.0, 1.0) * 32767.0);
        put16(std::uint16_t(std::int16_t(v)));
    }
    return bytes;
}

}  // namespace norvex::bead_synth
