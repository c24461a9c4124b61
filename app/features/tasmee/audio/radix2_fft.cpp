/*
 * The constructor prepares the index and twiddle tables for one size, and forward only reads them,
 * so one object can transform many buffers of that size.
 */
#include "features/tasmee/audio/radix2_fft.h"

#include "features/tasmee/audio/tasmee_errors.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace norvex {

Radix2Fft::Radix2Fft(int size) : size_(size) {
    // A power of two has a single bit set: 8 & 7 is 0, while 6 & 5 is 4.
    if (size < 2 || (size & (size - 1)) != 0)
        throw InvalidArgumentError(QStringLiteral("size"), size, QStringLiteral("Expected a power of two"));
    int bits = 0;
    while ((1 << bits) < size) ++bits;
    reversed_.resize(size);
    // With size 8 there are 3 bits, so index 3 (011) maps to 6 (110).
    for (int i = 0; i < size; ++i) {
        int r = 0;
        for (int b = 0; b < bits; ++b)
            if (i & (1 << b)) r |= 1 << (bits - 1 - b);
        reversed_[i] = r;
    }
    twiddles_.resize(size / 2);
    for (int k = 0; k < size / 2; ++k) twiddles_[k] = std::polar(1.0, -2.0 * std::numbers::pi * k / size);
}

void Radix2Fft::forward(std::vector<std::complex<double>>& data) const {
    for (int i = 0; i < size_; ++i) {
        const int r = reversed_[i];
        // Swaps a pair once; without the test the second visit would swap it back.
        if (r > i) std::swap(data[i], data[r]);
    }
    for (int length = 2; length <= size_; length *= 2) {
        const int half = length / 2;
        // Shorter stages share the one table in larger strides: length 8 of 512 takes every 64th
        // factor.
        const int stride = size_ / length;
        for (int start = 0; start < size_; start += length) {
            for (int k = 0; k < half; ++k) {
                std::complex<double>& even = data[start + k];
                std::complex<double>& odd = data[start + k + half];
                const std::complex<double> t = twiddles_[k * stride] * odd;
                // Written before even changes, because both results need the old even.
                odd = even - t;
                even += t;
            }
        }
    }
}

}  // namespace norvex
