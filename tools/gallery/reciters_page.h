#pragma once

// The reciter avatars in the gallery: reciters_<mode>_<lang>.png with the initials disc at every
// size in use, one generated picture, the reciter titles and the reading labels.

#include <QString>

namespace norvex {
struct NorvexStyle;

// Writes the pictures into `out`; gives the number written.
int writeRecitersPictures(const QString& out, const NorvexStyle& style);
}  // namespace norvex
