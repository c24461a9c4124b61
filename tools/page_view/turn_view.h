#pragma once

#include <QStringList>

// norvex_page_view --turn STYLE --progress T [--back] [--ltr] [--spread] [--size WxH] [--mode M]
//                  --out file.png
// Pages 42 and 43 (with --spread the spreads 42-43 and 44-45) in a stand-in pager, at rest first
// and then at the fractional position of a turn in that style (forward from the first item to
// the second, or back), written to a PNG.
int runTurnView(const QStringList& args);
