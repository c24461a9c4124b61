#pragma once

class QWidget;

namespace norvex {

// Paints `widget`'s whole box as a quiet card of the look: its paper, rounded by the look's radius
// (at least 8), with a one-pixel border. For a widget's own paintEvent.
void paintPaperCard(QWidget* widget);

}  // namespace norvex
