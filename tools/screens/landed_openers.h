#pragma once

// Openers of sheets that have landed without a route of their own: "tajweedLegend" (the
// colour key) and "tajweedHueSheet:<rule>" (the colour choice of one rule, e.g. "madd_6"), the
// reader's bookmark sheets, "reflectionSheet:<surah>:<ayah>" (a verse's reflection sheet) and
// "noteEditDialog:<text>" (the journal's edit dialog).

namespace norvex::screens {

void registerLandedOpeners();

}  // namespace norvex::screens
