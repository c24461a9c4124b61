#pragma once

// The real text and the edition's typeface, loaded once for the page builder's tests.

#include "page_builder/page_font.h"
#include "page_builder/page_text.h"

namespace norvex::testing {

struct PageBuilderFixture {
    page_builder::PageFont& font;
    const page_builder::PageText& text;
    // The verses surah:from..to of the real text, in order.
    QList<page_builder::PageVerse> verses(qint64 surah, qint64 from, qint64 to) const;
    // The real page division's verses of page p.
    const QList<page_builder::PageVerse>& page(int p) const { return text.pages[p - 1]; }
};

const PageBuilderFixture& pageBuilderFixture();

// The build's page folder (bin/assets/pages/hafs-1441) and its copy of the edition's font.
QString builtPagesDir();
QString quranFontFile();

}  // namespace norvex::testing
