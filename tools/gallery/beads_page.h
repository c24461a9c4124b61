#pragma once

// The prayer-bead chain in the gallery: beads-real-<material>.png (the three-dimensional chain)
// and beads-suggested-<material>.png (the flat chain), 600x600, in the light mode and with a
// "-night" twin in the night mode, and beads-joint-strip.png, eight frames of the joint bead
// crossing the gap. Prints whether the bead program could be loaded here.

#include <QString>

namespace norvex {
struct NorvexStyle;

// Writes the pictures into `out`; gives the number written.
int writeBeadsPictures(const QString& out, const NorvexStyle& style);
}  // namespace norvex
