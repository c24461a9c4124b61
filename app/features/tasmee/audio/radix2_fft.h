#pragma once

// An in-place forward radix-2 FFT of a fixed power-of-two size: bit-reversed order first, then
// butterflies with the twiddle factors e^(−2πik/N), all computed once per size.

#include <complex>
#include <vector>

namespace norvex {

class Radix2Fft {
public:
    // `size` must be a power of two.
    explicit Radix2Fft(int size);

    int size() const { return size_; }
    // Transforms `data` (exactly `size` values) in place.
    void forward(std::vector<std::complex<double>>& data) const;

private:
    int size_;
    std::vector<int> reversed_;                   // the bit-reversed index of each position
    std::vector<std::complex<double>> twiddles_;  // e^(−2πik/N) for k < N/2
};

}  // namespace norvex
