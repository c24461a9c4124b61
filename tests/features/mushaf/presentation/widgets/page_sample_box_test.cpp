/*
 * Puts two sample boxes in a themed window, once light and once night, and checks them by their
 * getters and by the pixels they draw. One box gets no settings and must take its colours from the
 * theme; the other gets its own fill, outline and content.
 */
#include "features/mushaf/presentation/widgets/tajweed/page_sample_box.h"

#include "core/ui/kit/kit_test_support.h"
#include "core/ui/norvex_tokens.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

TEST(PageSampleBox, DefaultsToThePaperAndTheBorderAndTakesWhatTheLegendGives) {
    for (const ThemeModeId mode : {ThemeModeId::light, ThemeModeId::night}) {
        auto w = test::kitWindow({.mode = mode});
        const ModeTokens& tokens = NorvexTokens::of(ThemeScope::of(w.get())).tokens;
        auto* plain = new PageSampleBox({}, w.get());
        // Filled by the content callback while the box paints, so it is read only after the grab.
        QRectF contentBox;
        auto* given = new PageSampleBox({.fill = QColor(0x2E6B4F),
                                         .outline = Side{QColor(0xB23A3A), 2},
                                         .content = [&](QPainter&, const QRectF& box) { contentBox = box; }},
                                        w.get());
        w->show();
        EXPECT_EQ(plain->size(), QSize(16, 22));
        EXPECT_EQ(plain->fill(), tokens.paper);
        EXPECT_EQ(plain->outline(), (Side{tokens.border, 0.8}));
        EXPECT_EQ(plain->grab().toImage().pixelColor(8, 11), tokens.paper);
        const QImage picture = given->grab().toImage();
        EXPECT_EQ(picture.pixelColor(8, 11), QColor(0x2E6B4F));
        EXPECT_EQ(picture.pixelColor(8, 0), QColor(0xB23A3A));
        EXPECT_EQ(contentBox.center(), QPointF(8, 11));  // the content is centred
    }
}

}  // namespace
}  // namespace norvex
