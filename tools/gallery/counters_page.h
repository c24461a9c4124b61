#pragma once

// The two plain counter looks and the counter's settings controls in the gallery:
// counters-lcd[-pressed][-night].png and counters-button[-pressed][-night].png (the electronic
// counter and the big button, at rest and held), and tasbih-settings-<ar|en>[-night].png (the
// style, render and material pickers and the switch rows this desktop offers, as the settings
// catalogue will place them).

#include <QString>

namespace norvex {
struct NorvexStyle;

// Writes the pictures into `out`; gives the number written.
int writeCountersPictures(const QString& out, const NorvexStyle& style);
}  // namespace norvex
