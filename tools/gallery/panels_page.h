#pragma once

// The page panels in the gallery: panels_<mode>_<lang>.png for light and night, Arabic and
// English.

#include <QString>

namespace norvex {
class ThemeRegistry;
struct NorvexStyle;

// Writes the pictures into `out`; gives the number written.
int writePanelsPictures(const QString& out, const ThemeRegistry& registry, const NorvexStyle& style);
}  // namespace norvex
