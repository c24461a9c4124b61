#pragma once

// Widgets built inside a resize event. Qt delivers a widget's pending resize (when it is shown,
// rendered or grabbed) with that widget's updates turned off for the event and turns them on again
// by a flag alone: children made during the event keep updates off and never paint, so a screen
// that lays itself out by its width would stay empty. Each such child is handed here once it is in
// place.

class QWidget;

namespace norvex {

// Gives `child` and its own children the updates their parent returns to after the event: on,
// unless something above the parent keeps them off (a switching page stack turns them back on
// for the whole tree itself).
void adoptParentUpdates(QWidget* child);

}  // namespace norvex
