#pragma once

// The image editions' path of norvex_page_view (--edition shamarly|madina1405, or
// --ornament-sheet): see image_edition_view.cpp.

#include <QStringList>

// True when the arguments ask for an image edition or the ornament sheet.
bool wantsImageEditionView(const QStringList& args);
// Runs it; the exit status of the tool.
int runImageEditionView(const QStringList& args);
