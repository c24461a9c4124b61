#pragma once

// Openers of the recitation check's screens and sheets for pictures:
// "tasmeeSession:S:A-S:A[;mode=verseByVerse][;onError=stopToCorrect]" pushes the session screen
// with a request read from the bundled content; "tasmeeSummary" shows the summary over a
// fixture report of 1:1-7; "tasmeeFirstUse[:help]" the first-use sheet (automatic, or from the
// help action); "tasmeeModelSheet" the model sheet over the current model state;
// "tasmeePageMarks:P" the marks of a check in progress on page P of the new Madina mushaf.

namespace norvex::screens {

void registerTasmeeOpeners();

}  // namespace norvex::screens
