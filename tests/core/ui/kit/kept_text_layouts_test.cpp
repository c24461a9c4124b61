/*
 * Checks that text drawn through the kept layouts matches QPainter::drawText pixel for pixel, and
 * that layouts are stored and reused as intended. The first test paints a table of cases both ways
 * onto identical canvases at two pixel ratios, drawing twice through the store so that a reused
 * layout is compared as well as a new one. The second watches the number of stored layouts while
 * text, box and font change. The store is reached through static functions and outlives a single
 * test, so the counting test clears it before and after.
 */
#include "core/ui/kit/kept_text_layouts.h"

#include "core/assets/asset_bundle.h"
#include "core/ui/app_theme.h"
#include "core/ui/fonts/bundled_fonts.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTextOption>

#include <gtest/gtest.h>

#include <vector>

namespace norvex {
namespace {

// The bundled fonts are registered once, on the first call, and the static keeps the registration
// for the rest of the run. The interface family comes first and its fallbacks after it. The size
// is in pixels, so the screen's dots per inch do not alter the result.
QFont interfaceFont(int pixels) {
    static const FontRegistration fonts = registerBundledFonts(AssetBundle::forApplication());
    QFont font;
    font.setFamilies(
        resolveFontFamilies(QStringList{uiFontFamily(UiFont::plex)} + interfaceFontFallback(UiFont::plex)));
    font.setPixelSize(pixels);
    return font;
}

// One text with the box and options to draw it in. The name appears in the failure message, so it
// should say what is special about the case.
struct Case {
    const char* name;
    QString text;
    QRectF box;
    Qt::LayoutDirection direction;
    Qt::Alignment align;  // absolute, as the kit resolves it
    bool wrap, elide;
};

// Both ways of drawing take their option from here, so a difference in the images cannot come from
// different settings.
QTextOption optionOf(const Case& c) {
    QTextOption option;
    option.setTextDirection(c.direction);
    option.setAlignment(c.align);
    option.setWrapMode(c.wrap ? QTextOption::WordWrap : QTextOption::NoWrap);
    return option;
}

// At ratio 2 the image has 720 x 320 pixels, yet the painter still works in 360 x 160 units, so
// the same boxes fit at both ratios. The fill is needed because a new QImage holds undefined
// pixels, which would make comparisons random.
QImage canvas(qreal ratio) {
    QImage image(QSize(360, 160) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    return image;
}

const QString arabic = QStringLiteral("إعدادات القراءة والاستماع");
const QString arabicLong = QStringLiteral("إعدادات القراءة والاستماع والحفظ والتلاوة في صفحة واحدة لكل يوم");
const QString english = QStringLiteral("Continue reading");
const QString englishLong = QStringLiteral("Recite what you memorised and hear where you stopped, every day");

// AlignAbsolute stops Qt from swapping left and right for right-to-left text, so these mean the
// physical sides in both directions.
const Qt::Alignment left = Qt::AlignAbsolute | Qt::AlignLeft, right = Qt::AlignAbsolute | Qt::AlignRight;

TEST(KeptTextLayouts, DrawExactlyAsDrawText) {
    // The cases gather what a stored layout could place differently: fractional origins, spaces at
    // either end, elided and wrapped lines, mixed digits and scripts, tabs, line breaks and empty
    // text. The boxes stay inside the canvas, so what falls outside a box is compared too.
    const std::vector<Case> cases = {
        {"english, left, middle, fractional box",
         english,
         {10.5, 7.25, 200, 30},
         Qt::LeftToRight,
         left | Qt::AlignVCenter,
         false,
         true},
        {"english, centred",
         english,
         {0, 0, 301, 41},
         Qt::LeftToRight,
         Qt::AlignHCenter | Qt::AlignVCenter,
         false,
         true},
        {"english ending in spaces, centred",
         english + QStringLiteral("  "),
         {0, 0, 301, 41},
         Qt::LeftToRight,
         Qt::AlignHCenter | Qt::AlignVCenter,
         false,
         false},
        {"english ending in spaces, right",
         english + QStringLiteral("  "),
         {0, 0, 301, 41},
         Qt::LeftToRight,
         right | Qt::AlignVCenter,
         false,
         false},
        {"arabic ending in spaces, centred",
         arabic + QStringLiteral("  "),
         {0, 0, 301, 41},
         Qt::RightToLeft,
         Qt::AlignHCenter | Qt::AlignVCenter,
         false,
         false},
        {"arabic starting with spaces, left",
         QStringLiteral("  ") + arabic,
         {0, 0, 301, 41},
         Qt::RightToLeft,
         left | Qt::AlignVCenter,
         false,
         false},
        {"english, right, bottom", english, {4, 4, 250, 60}, Qt::LeftToRight, right | Qt::AlignBottom, false, true},
        {"english, elided", englishLong, {0, 0, 140, 24}, Qt::LeftToRight, left | Qt::AlignVCenter, false, true},
        {"english, not elided, clipped",
         englishLong,
         {0, 0, 140, 24},
         Qt::LeftToRight,
         left | Qt::AlignTop,
         false,
         false},
        {"english, wrapped, box too short",
         englishLong,
         {3, 2, 150, 40},
         Qt::LeftToRight,
         left | Qt::AlignTop,
         true,
         false},
        {"arabic, right, middle", arabic, {0.5, 0, 300, 33}, Qt::RightToLeft, right | Qt::AlignVCenter, false, true},
        {"arabic, centred",
         arabic,
         {0, 10, 333, 30},
         Qt::RightToLeft,
         Qt::AlignHCenter | Qt::AlignVCenter,
         false,
         true},
        {"arabic, elided", arabicLong, {0, 0, 180, 28}, Qt::RightToLeft, right | Qt::AlignVCenter, false, true},
        {"arabic, wrapped, left", arabicLong, {0, 0, 220, 150}, Qt::RightToLeft, left | Qt::AlignTop, true, false},
        {"arabic, wrapped, right (lines end in spaces)",
         arabicLong,
         {0, 0, 220, 150},
         Qt::RightToLeft,
         right | Qt::AlignTop,
         true,
         false},
        {"arabic, wrapped, centred",
         arabicLong,
         {0, 0, 220, 150},
         Qt::RightToLeft,
         Qt::AlignHCenter | Qt::AlignVCenter,
         true,
         false},
        {"digits and words",
         QStringLiteral("الجزء ١٢ · 12 pages"),
         {0, 0, 260, 30},
         Qt::RightToLeft,
         right | Qt::AlignVCenter,
         false,
         true},
        {"a tab", QStringLiteral("a\tb"), {0, 0, 200, 30}, Qt::LeftToRight, left | Qt::AlignVCenter, false, true},
        {"a line break",
         QStringLiteral("one\ntwo"),
         {0, 0, 200, 60},
         Qt::LeftToRight,
         left | Qt::AlignTop,
         true,
         false},
        {"empty", QString(), {0, 0, 200, 30}, Qt::LeftToRight, left | Qt::AlignVCenter, false, true},
    };
    const QFont font = interfaceFont(15);
    for (const qreal ratio : {1.0, 2.0}) {
        for (const Case& c : cases) {
            QImage expected = canvas(ratio);
            {
                // The braces end the painter before the image is compared; the same holds for the
                // painter inside the loop.
                QPainter p(&expected);
                p.setFont(font);
                p.setPen(QColor(0x20, 0x30, 0x50));
                // drawText does not elide by itself, so the reference text is shortened to the box
                // width first. Wrapped text is never elided, and the kept drawing gets the same
                // condition as its last argument.
                const QString shown =
                    c.elide && !c.wrap ? QFontMetricsF(font).elidedText(c.text, Qt::ElideRight, c.box.width()) : c.text;
                p.drawText(c.box, shown, optionOf(c));
            }
            // The second pass repeats the first with the same arguments on a fresh canvas, so it
            // draws from the layout stored by then.
            for (const char* pass : {"laid out", "kept"}) {
                QImage drawn = canvas(ratio);
                {
                    QPainter p(&drawn);
                    p.setFont(font);
                    p.setPen(QColor(0x20, 0x30, 0x50));
                    KeptTextLayouts::draw(p, c.box, c.text, font, optionOf(c), c.elide && !c.wrap);
                }
                // QImage compares pixels exactly, so a shift of a fraction of a pixel or a changed
                // edge shade fails the case.
                EXPECT_EQ(drawn, expected) << c.name << ", " << pass << ", ratio " << ratio;
            }
        }
    }
}

TEST(KeptTextLayouts, AreKeptPerTextBoxSizeAndFont) {
    // Layouts left by an earlier test would be counted too, so the store has to start empty.
    KeptTextLayouts::clear();
    QImage image = canvas(1);
    QPainter p(&image);
    const QFont font = interfaceFont(15);
    p.setFont(font);
    const QTextOption option;
    // Draws once and returns the total now stored, not the number added. Totals that stay the same
    // therefore mean reuse: 1, 1, then 2 and 3 as width and text change.
    const auto drawn = [&](const QString& text, QRectF box) {
        KeptTextLayouts::draw(p, box, text, font, option, true);
        return KeptTextLayouts::count();
    };
    EXPECT_EQ(drawn(english, {0, 0, 200, 30}), 1);
    EXPECT_EQ(drawn(english, {50, 70, 200, 30}), 1);  // moved: the same layout
    EXPECT_EQ(drawn(english, {0, 0, 120, 30}), 2);    // another width may elide
    EXPECT_EQ(drawn(arabic, {0, 0, 200, 30}), 3);
    p.setFont(interfaceFont(18));
    EXPECT_EQ(drawn(english, {0, 0, 200, 30}), 4);
    // Painting ends before the image is destroyed, and the store is left empty for whatever runs
    // next.
    p.end();
    KeptTextLayouts::clear();
}

}  // namespace
}  // namespace norvex
