/*
 * Checks how a text is cut into plain and digit runs, and how the view turns the digit runs into
 * formats with a larger face. The cutting is tested alone on plain strings, then the view is
 * tested for fonts, size hints and drawn pixels. Sizes are set in pixels so that the expected
 * numbers do not depend on screen resolution.
 */
#include "core/ui/mushaf_digits_text.h"

#include <QImage>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using namespace Qt::Literals::StringLiterals;

TEST(MushafDigitsTextTest, CutsTheTextIntoPlainAndDigitRunsInOrder) {
    // A run is start, length and whether it holds digits. In "١٢ / ٣" the digits take 0 and 1, the
    // separator with its spaces takes 2 to 4, and the last digit stands at 5. An empty text gives
    // no runs, not one empty run.
    const std::pair<const char16_t*, QList<DigitRun>> cases[] = {
        {u"", {}},
        {u"Verse ١٢", {{0, 6, false}, {6, 2, true}}},
        {u"١٢ / ٣", {{0, 2, true}, {2, 3, false}, {5, 1, true}}},
        {u"۱۲ 12", {{0, 5, false}}},  // Persian and ASCII digits stay in the plain face
    };
    for (const auto& [text, runs] : cases) {
        SCOPED_TRACE(QString::fromUtf16(text).toStdString());
        EXPECT_EQ(mushafDigitRuns(QString::fromUtf16(text)), runs);
    }
}

QFont pixelFont(int pixels, QFont::Weight weight = QFont::Normal) {
    QFont font;
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

TEST(MushafDigitsTextTest, DigitsAreSetLargerInTheMushafFaceEachOnItsOwn) {
    const MushafDigitsText view(u"الآية ١٢٣"_s, {.font = pixelFont(20, QFont::Bold)});
    EXPECT_EQ(view.baseSize(), 20);
    const QFont digits = view.digitFont();
    EXPECT_EQ(digits.families().value(0), u"UthmanicHafs"_s);
    // A base of 20 gives digits of 46, and the bold of the surrounding text is not carried over to
    // them.
    EXPECT_EQ(digits.pixelSize(), 46);
    EXPECT_EQ(digits.weight(), QFont::Normal);

    const auto formats = view.digitFormats();
    ASSERT_EQ(formats.size(), 3);
    // Five letters and a space come first, so the digits stand at 6, 7 and 8, with one format for
    // each digit instead of one of length 3.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(formats[i].start, 6 + i);
        EXPECT_EQ(formats[i].length, 1);
        EXPECT_EQ(formats[i].format.font().pixelSize(), 46);
    }
    EXPECT_EQ(view.accessibleName(), u"الآية ١٢٣"_s);
}

TEST(MushafDigitsTextTest, LargerDigitsDoNotMakeTheLineTaller) {
    const DigitsTextStyle style{.font = pixelFont(16)};
    const MushafDigitsText withDigits(u"Verse ١٢"_s, style);
    const MushafDigitsText plain(u"Verse"_s, style);
    EXPECT_EQ(withDigits.sizeHint().height(), plain.sizeHint().height());
    EXPECT_GT(withDigits.sizeHint().width(), plain.sizeHint().width());

    const MushafDigitsText tall(u"١٢"_s, {.font = pixelFont(20), .lineHeight = 1.5});
    // The strut is font size times line height, 20 * 1.5 = 30, and the 46 pixel digits must not
    // push the hint above it.
    EXPECT_DOUBLE_EQ(tall.strutHeight(), 30);
    EXPECT_EQ(tall.sizeHint().height(), 30);
}

TEST(MushafDigitsTextTest, DrawsItsText) {
    MushafDigitsText view(u"١٢"_s, {.font = pixelFont(16), .color = QColor(Qt::black)});
    view.resize(view.sizeHint());
    QImage image = view.grab().toImage();
    bool inked = false;
    for (int y = 0; y < image.height() && !inked; ++y)
        for (int x = 0; x < image.width() && !inked; ++x) inked = qGray(image.pixel(x, y)) < 128;
    EXPECT_TRUE(inked);
}

}  // namespace
}  // namespace norvex
