#pragma once

// Fixture image packs made from the bundled Hafs pages (our own typesetting of the real text):
//
//   OUT/packs/<shamarly pack>/001.png  an ornate opening page on opaque paper (Hafs page 1)
//                             002.png  a text page, ink on transparency (Hafs page 50)
//                             003.png  a page with a surah header, ink on transparency
//   OUT/packs/<1405 pack>/p001.png .. p003.png (Hafs pages 1 to 3, 1024 wide) and ayahinfo.db
//   OUT/content.db  a copy of the content database whose shamarly_* rows, "madina1405" line cuts,
//                   1405 overflows and catchword rows are computed from the same drawing.
//
// Each pack folder carries its ".installed" marker, so OUT serves as a pack root. The header
// page's banner line is drawn as a plain ornamental box and recorded as a line of kind
// "header"; no shamarly_header rows are written, so the line grid stays that of the drawing.
// Needs a Qt GUI application; runs an event loop while the providers answer.

#include <QString>

struct ImageFixtureSummary {
    int shamarlyPages = 0;
    int oldPages = 0;
    int headerSourcePage = 0;  // the Hafs page drawn as Shamarly page 3
};

// Throws on any failure (a missing database, an unreadable page, a write that fails).
ImageFixtureSummary buildImageFixture(const QString& contentDb, const QString& outDir);
