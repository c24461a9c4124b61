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

// The span of the shown pages takes only the named pages of the edition that lie inside and show:
// a page made ahead beyond the edge, a hidden one and another edition's page are left out.
TEST(PagerItems, TheSpanOfTheShownPagesLeavesOutWhatIsNotShown) {
    QWidget within;
    within.resize(400, 300);
    const auto view = [&](MushafEdition edition, int page, QRect geometry) {
        auto* v = new QWidget(&within);
        v->setObjectName(pageViewKey(edition, page));
        v->setGeometry(geometry);
        return v;
    };
    view(MushafEdition::madina1441, 4, QRect(40, 0, 160, 300));
    view(MushafEdition::madina1441, 3, QRect(200, 0, 160, 300));
    view(MushafEdition::madina1441, 5, QRect(420, 0, 160, 300));  // ahead, beyond the edge
    view(MushafEdition::madina1405, 4, QRect(10, 0, 380, 300));   // another edition
    view(MushafEdition::madina1441, 6, QRect(0, 0, 400, 300))->hide();
    within.show();
    const struct {
        QList<int> pages;
        std::optional<std::pair<int, int>> span;
    } cases[] = {
        {{3, 4}, std::pair{40, 360}}, {{3}, std::pair{200, 360}}, {{5}, std::nullopt},
        {{6}, std::nullopt},          {{}, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(pageViewsSpan(&within, MushafEdition::madina1441, c.pages), c.span);
}

}  // namespace
}  // namespace norvex
