#pragma once

// Whether a word is the name of God (Allah, with its attached particles) or Lord (Rabb, alone or
// as "our Lord"). Judged on the word's letters only: marks, stop signs and tatweel do not count.

#include <QString>

namespace norvex {

bool isDivineName(const QString& word);

}  // namespace norvex
