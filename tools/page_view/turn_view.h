#pragma once

#include <QStringList>

// norvex_page_view --turn STYLE --progress T [--back] [--ltr] [--size WxH] [--mode M] --out file.png
// Pages 42 and 43 in a stand-in pager, at rest first and then at the fractional position of a
// turn in that style (forward from 42 to 43, or back from 43 to 42), written to a PNG.
int runTurnView(const QStringList& args);
