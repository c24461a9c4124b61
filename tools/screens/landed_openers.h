#pragma once

// Openers of sheets that have landed without a route of their own: "tajweedLegend" (the
// colour key) and "tajweedHueSheet:<rule>" (the colour choice of one rule, e.g. "madd_6").

namespace norvex::screens {

void registerLandedOpeners();

}  // namespace norvex::screens
