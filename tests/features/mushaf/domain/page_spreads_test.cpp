/*
 * Checks how page numbers map to the items of a paged view, as single pages or as two-page
 * spreads, and back again. PageSpreads::of fixes the numbering for an edition; pagesAt and indexOf
 * must then agree with each other. The last test covers finding an edition by name and gathering
 * the verse ids of a set of pages.
 */
#include "features/mushaf/domain/page_spreads.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

TEST(PageSpreads, TheFourLayouts) {
    struct Case {
        MushafEdition edition;
        bool spreads;
        int items;
        QList<QList<int>> first;  // items 0, 1, 2
        QList<int> last;
    };
    // madina1441 has pages 0 to 604, so 605 single items. As spreads, warsh shows the cover alone
    // and then 604 / 2 = 302 pairs, 303 in all. shamarly shows page 1 alone, then 260 pairs and
    // page 522 alone: 1 + 260 + 1 = 262.
    const Case cases[] = {
        {MushafEdition::madina1441, false, 605, {{0}, {1}, {2}}, {604}},
        {MushafEdition::warsh, true, 303, {{0}, {1, 2}, {3, 4}}, {603, 604}},
        {MushafEdition::shamarly, false, 522, {{1}, {2}, {3}}, {522}},
        {MushafEdition::shamarly, true, 262, {{1}, {2, 3}, {4, 5}}, {522}},
    };
    for (const Case& c : cases) {
        const PageSpreads s = PageSpreads::of(c.edition, c.spreads);
        SCOPED_TRACE(toName(c.edition).toStdString() + (c.spreads ? " spreads" : " single"));
        EXPECT_EQ(s.itemCount(), c.items);
        for (int i = 0; i < c.first.size(); ++i) EXPECT_EQ(s.pagesAt(i), c.first[i]) << i;
        EXPECT_EQ(s.pagesAt(c.items - 1), c.last);
        // Every page lies in the item that shows it, and the cover (or first page) is item 0.
        for (int page = s.offset; page <= s.pageCount; ++page) ASSERT_TRUE(s.pagesAt(s.indexOf(page)).contains(page));
        EXPECT_EQ(s.indexOf(s.offset), 0);
    }
    const PageSpreads vector = PageSpreads::of(MushafEdition::madina1441, true);
    EXPECT_EQ(vector.indexOf(1), 1);
    EXPECT_EQ(vector.indexOf(2), 1);
    EXPECT_EQ(PageSpreads::of(MushafEdition::shamarly, true).indexOf(522), 261);
    // A page switching from single pages to spreads keeps its place: page 5 is item 5, then 3.
    EXPECT_EQ(PageSpreads::of(MushafEdition::madina1441, false).indexOf(5), 5);
    EXPECT_EQ(vector.indexOf(5), 3);
}

TEST(PageSpreads, StartsSpreadAndClamping) {
    const PageSpreads vector = PageSpreads::of(MushafEdition::madina1441, false);
    const PageSpreads shamarly = PageSpreads::of(MushafEdition::shamarly, true);
    // vector was built for single pages and still answers which pages would open a pair: odd ones
    // there, even ones in shamarly. A page standing alone at the front opens none.
    for (const auto& [page, vectorStarts, shamarlyStarts] :
         {std::tuple{0, false, false}, {1, true, false}, {2, false, true}, {3, true, false}, {4, false, true}})
        EXPECT_EQ(std::pair(vector.startsSpread(page), shamarly.startsSpread(page)),
                  std::pair(vectorStarts, shamarlyStarts))
            << page;
    // The lower bound is the edition's first page: the cover 0 here, but 1 for shamarly.
    EXPECT_EQ(vector.clampPage(700), 604);
    EXPECT_EQ(vector.clampPage(-3), 0);
    EXPECT_EQ(shamarly.clampPage(0), 1);
    EXPECT_EQ(shamarly.clampPage(600), 522);
    EXPECT_EQ(lastPageOf(MushafEdition::shamarly), 522);
    EXPECT_EQ(lastPageOf(MushafEdition::qalun), 604);
}

TEST(PageSpreads, EditionByNameAndVersesOfPages) {
    EXPECT_EQ(editionByName(u"warsh"), MushafEdition::warsh);
    EXPECT_EQ(editionByName(u"shamarly"), MushafEdition::shamarly);
    // Names are matched exactly; an empty, unknown or differently cased one falls back to
    // madina1441.
    for (const QString& unknown : {QString(), QStringLiteral("Warsh"), QStringLiteral("madina")})
        EXPECT_EQ(editionByName(unknown), MushafEdition::madina1441) << unknown.toStdString();

    // Verses 1..3 on page 1, 4..5 on page 2, 6 on page 4.
    const EditionPageMap map({1, 1, 1, 2, 2, 4});
    // Page 3 has no verse and pages 5 and 600 lie past the map; they add nothing and raise no
    // error.
    EXPECT_TRUE(versesOfPages(map, {3, 5, 600}).isEmpty());
    // The order of the pages does not matter, and ids 1 to 3 and 4 to 5 join into one range
    // because they touch.
    EXPECT_EQ(versesOfPages(map, {2, 1}).ranges(), (QList<IdRange>{{1, 5}}));
    EXPECT_EQ(versesOfPages(map, {1, 3, 4}).ranges(), (QList<IdRange>{{1, 3}, {6, 6}}));
}

}  // namespace
}  // namespace norvex
