#pragma once

// The content of a bookmark sheet as the sheet holds it: under the theme of `context` dressed by
// the look, in a scroll area as tall as the content, so the sheet takes the content's height and
// scrolls (by wheel and keyboard) when the window is too short for it.

class QWidget;

namespace norvex {

QWidget* dressedFasilSheetContent(QWidget* content, QWidget* context);

}  // namespace norvex
