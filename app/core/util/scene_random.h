#pragma once

// The pseudo-random generator of the painted scenes (stars of a sky, strands of a tassel):
// SplitMix64, so the same seed gives the same sequence on every run and every platform, and a
// scene looks the same each time it is drawn.

#include <cstdint>

namespace norvex {

class SceneRandom {
public:
    explicit SceneRandom(std::uint64_t seed) : state_(seed) {}

    std::uint64_t nextUint64();
    // A uniform real in [0, 1), from the top 53 bits of the next value.
    double nextDouble();

private:
    std::uint64_t state_;
};

// A fresh generator with the scenes' seed, 7.
inline SceneRandom sceneRandom() {
    return SceneRandom(7);
}

}  // namespace norvex
