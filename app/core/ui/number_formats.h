#pragma once

// Numbers the interface writes with more than digits: reals and percentages, in the digits and
// signs of the formatter's language (defined beside `NumberFormatter`).

#include "core/ui/number_formatter.h"

#include <QString>

namespace norvex {

// A real number in its shortest plain form ("0.75", "1.5", "2"), through `NumberFormatter::text`:
// Arabic-Indic digits and the Arabic decimal separator in the Arabic form ("٠٫٧٥").
QString decimalText(const NumberFormatter& numbers, double value);

// A whole percentage: "42%" in English, "٤٢٪" (the Arabic percent sign U+066A) in Arabic.
QString percentText(const NumberFormatter& numbers, qint64 value);

}  // namespace norvex
