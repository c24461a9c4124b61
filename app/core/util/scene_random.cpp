/*
 * Advances the state by a fixed step and scrambles a copy, so the state itself stays a plain
 * counter.
 */
#include "core/util/scene_random.h"

namespace norvex {

std::uint64_t SceneRandom::nextUint64() {
    state_ += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

double SceneRandom::nextDouble() {
    // 53 bits fit a double exactly, so nothing rounds up to 1.
    return static_cast<double>(nextUint64() >> 11) * 0x1.0p-53;
}

}  // namespace norvex
