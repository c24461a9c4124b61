#pragma once

// Numbers the interface writes with more than digits: reals (percentages are `percentText` of the shared formats), in the digits and
// signs of the formatter's language (defined beside `NumberFormatter`).

#include "core/ui/number_formatter.h"

#include <QString>

namespace norvex {

// A real number in its shortest plain form ("0.75", "1.5", "2"), through `NumberFormatter::text`:
// Arabic-Indic digits and the Arabic decimal separator in the Arabic form ("٠٫٧٥").
QString decimalText(const NumberFormatter& numbers, double value);

}  // namespace norvex
