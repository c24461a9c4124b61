#pragma once

// The one normaliser behind every comparison of Arabic text in search: verse index, typed
// queries, roots and the keyword fallback of the meaning search. Pure functions, safe on any
// thread.

#include <QString>
#include <QStringView>

namespace norvex {

// The white-space class `\s` of ECMAScript regular expressions: tab, line feed, vertical tab,
// form feed, carriage return, space, U+00A0, U+1680, U+2000..U+200A, U+2028, U+2029, U+202F,
// U+205F, U+3000 and U+FEFF. U+0085 is not in it.
bool isEcmaSpace(char16_t c);

// Drops diacritics, Quranic annotation marks and tatweel; folds the alif forms and alif wasla
// to a bare alif, waw with hamza to waw, ya with hamza and alif maqsura to ya, ta marbuta to
// ha; collapses every run of white space to one U+0020 and trims both ends. Every other code
// point, Latin case included, stays as it is. An empty text gives an empty text.
QString normalizeArabic(QStringView text);

}  // namespace norvex
