#pragma once

// A scroll area without a frame or a horizontal bar over which the look's ground shows: a page as
// tall as the window whose column scrolls inside it.

class QScrollArea;
class QWidget;

namespace norvex {

// Made under `parent` before it takes `content`, so that the labels polished while the area lays
// them out already find the page's look above them.
QScrollArea* plainScrollArea(QWidget* content, QWidget* parent);

}  // namespace norvex
