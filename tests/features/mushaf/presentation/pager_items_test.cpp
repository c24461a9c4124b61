#include "features/mushaf/presentation/pager_items.h"

#include "features/mushaf/presentation/reader_harness.h"
#include "features/mushaf/presentation/widgets/page/mushaf_page.h"

#include <gtest/gtest.h>

#include <memory>

namespace norvex {
namespace {

// The cover item has no drawing in the page store: it must not become a page view that tries to
// load "page 0"; the pages of the vector editions are drawn by the page view.
TEST(PagerItems, TheCoverIsPaperAndTheVectorPagesAreDrawn) {
    testing::ReaderHarness h;
    const struct {
        MushafEdition edition;
        int page;
        bool drawn;
    } cases[] = {
        {MushafEdition::madina1441, 0, false},
        {MushafEdition::madina1441, 1, true},
        {MushafEdition::madina1441, 604, true},
        {MushafEdition::shamarly, 1, false},
    };
    for (const auto& c : cases) {
        const std::unique_ptr<QWidget> view(makePageView(*h.container, c.edition, c.page));
        EXPECT_EQ(qobject_cast<MushafPage*>(view.get()) != nullptr, c.drawn) << c.page;
        EXPECT_EQ(view->objectName(), pageViewKey(c.edition, c.page));
    }
}

}  // namespace
}  // namespace norvex
