/*
 * Builds the cover with and without a name and checks its text lines, then renders it in both
 * layout directions and compares pixels of the grabbed image with the colours that were passed in.
 */
#include "features/mushaf/presentation/widgets/art/shamarly_cover.h"

#include "core/assets/asset_bundle.h"
#include "core/ui/fonts/bundled_fonts.h"
#include "features/mushaf/presentation/widgets/art/cover_texts.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

namespace norvex {
namespace {

TEST(ShamarlyCover, NamesNoCalligrapherTheSourcesDoNotCredit) {
    // Static keeps the registration alive to the end of the process, past this test.
    static const FontRegistration fonts = registerBundledFonts(AssetBundle::forApplication());
    const QColor ink(0x14, 0x20, 0x3A), muted(0x53, 0x5D, 0x72), rule(0xA8, 0x80, 0x2F);
    ShamarlyCover cover(ink, muted, rule);
    EXPECT_EQ(cover.lines(), (QStringList{cover_texts::shamarlyTitle.arabic(), cover_texts::usageNotice.arabic(),
                                          cover_texts::secondIssue.arabic(), cover_texts::issueDate.arabic()}));
    ShamarlyCover credited(ink, muted, rule, QStringLiteral("name"));
    // Without a name, index 1 holds the usage notice; with one, the credit stands there.
    EXPECT_EQ(credited.lines()[1], cover_texts::writtenBy.arabic() + QStringLiteral(" name"));

    // Both directions draw the same page: the texts are Arabic in both languages.
    for (const Qt::LayoutDirection direction : {Qt::RightToLeft, Qt::LeftToRight}) {
        cover.setLayoutDirection(direction);
        cover.resize(360, 640);
        QImage image = cover.grab().toImage();
        QDir().mkpath(QStringLiteral("/tmp/tajweed"));
        image.save(
            QStringLiteral("/tmp/tajweed/shamarly-cover-%1.png").arg(direction == Qt::RightToLeft ? "ar" : "en"));
        // The rule runs down the middle; nothing is drawn in the side insets.
        int ruled = 0, outside = 0;
        for (int y = 0; y < image.height(); ++y) {
            // Column 180 is half of the 360 width; adding the bool counts the rows that match the
            // rule colour exactly.
            ruled += image.pixelColor(180, y) == rule;
            // The pixel at (2, 0) serves as the bare background for both insets.
            for (int x : {2, 357}) outside += image.pixelColor(x, y) != image.pixelColor(2, 0);
        }
        EXPECT_GT(ruled, 150);
        EXPECT_EQ(outside, 0);
    }
}

}  // namespace
}  // namespace norvex
