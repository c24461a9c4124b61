/*
 * Drives the kit's controls in a test window and checks their state, their drawn pixels and what
 * assistive technology is told. The usual path is to make a window with kitWindow, put the control
 * in it, show it, send keys or clicks, and then read getters or grab the control into an image.
 * Expected theme colours are read through ThemeScope from the control itself, so they follow the
 * window's style. Several tests run the same body left to right and right to left and expect
 * mirrored results.
 */
#include "core/ui/kit/choice_chip.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_icon.h"
#include "core/ui/kit/kit_slider.h"
#include "core/ui/kit/kit_switch.h"
#include "core/ui/kit/look_cards.h"
#include "core/ui/kit/look_ornaments.h"
#include "core/ui/kit/meta_text.h"
#include "core/ui/kit/progress_indicators.h"
#include "core/ui/kit/radio_tile.h"
#include "core/ui/kit/segmented_choice.h"
#include "kit_test_support.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace norvex {
namespace {

using test::kitWindow;

// Qt caches and owns the returned interface, so a caller reads from it and must not delete it.
QAccessibleInterface* a11y(QWidget* w) {
    return QAccessible::queryAccessibleInterface(w);
}

TEST(KitSwitch, TogglesByKeyAndReportsItsState) {
    auto w = kitWindow();
    auto* s = new KitSwitch(QStringLiteral("Night mode"), w.get());
    w->show();
    // Focus is given only inside the active window, so the window has to be activated before
    // setFocus can take effect.
    QApplication::setActiveWindow(w.get());
    s->setFocus(Qt::TabFocusReason);
    test::keyClick(s, Qt::Key_Space);
    EXPECT_TRUE(s->isChecked());
    EXPECT_DOUBLE_EQ(s->thumbPosition(), 1);  // reduced motion: at once
    test::keyClick(s, Qt::Key_Return);
    EXPECT_FALSE(s->isChecked());
    EXPECT_EQ(a11y(s)->text(QAccessible::Name), QStringLiteral("Night mode"));
    EXPECT_TRUE(a11y(s)->state().checkable);
}

// The thumb of a switch that is on sits on the right left to right and on the left right to left.
// The state is set before the window is shown, so the grab sees the final position.
TEST(KitSwitch, ThumbSitsAtTheEndSideWhenOn) {
    for (const bool arabic : {false, true}) {
        auto w = kitWindow({.arabic = arabic});
        auto* s = new KitSwitch(QStringLiteral("x"), w.get());
        s->setChecked(true);
        w->show();
        const QImage img = s->grab().toImage();
        const QColor thumb = ThemeScope::of(s).switchStyle.thumbSelected.value();
        // The two sample points mirror each other: column 14 from the left, counted from 0, has
        // its mirror at width - 1 - 14, which is width - 15.
        const QPoint endSide(arabic ? 14 : s->width() - 15, s->height() / 2);
        EXPECT_EQ(img.pixelColor(endSide), thumb) << arabic;
    }
}

// Both tiles are made without a parent and get the window as their parent when the layout takes
// them; no button group is set up here, yet choosing one must clear the other. B is chosen by key
// first so that the click on A has a selection to take away.
TEST(RadioTile, OneOfAGroupAndSelectedShowsTheControlColour) {
    auto w = kitWindow();
    auto* layout = new QVBoxLayout(w.get());
    auto* a = new RadioTile(QStringLiteral("A"), QStringLiteral("first"));
    auto* b = new RadioTile(QStringLiteral("B"));
    layout->addWidget(a);
    layout->addWidget(b);
    w->show();
    QApplication::setActiveWindow(w.get());
    b->setFocus(Qt::TabFocusReason);
    test::keyClick(b, Qt::Key_Return);
    EXPECT_TRUE(b->isChecked());
    test::mouseClick(a);
    EXPECT_TRUE(a->isChecked());
    EXPECT_FALSE(b->isChecked());
    const QImage img = a->grab().toImage();
    EXPECT_EQ(img.pixelColor(28, a->height() / 2), ThemeScope::of(a).radio.selected.value());  // the dot
    EXPECT_EQ(a11y(a)->role(), QAccessible::RadioButton);
}

// The click on the third segment gives the first change. Left moves the focus from index 2 to
// index 1 and Space selects there, and the two keys together must add one signal, which makes the
// count 2.
TEST(SegmentedChoice, SelectsByClickAndArrowKeys) {
    auto w = kitWindow();
    auto* seg =
        new SegmentedChoice({QStringLiteral("Day"), QStringLiteral("Week"), QStringLiteral("Month")}, 0, w.get());
    seg->resize(360, 48);
    w->show();
    QApplication::setActiveWindow(w.get());
    int changed = 0;
    QObject::connect(seg, &SegmentedChoice::selectionChanged, [&] { ++changed; });
    test::mouseClick(seg->segments()[2]);
    EXPECT_EQ(seg->selected(), 2);
    seg->segments()[2]->setFocus(Qt::TabFocusReason);
    test::keyClick(seg->segments()[2], Qt::Key_Left);
    // The key goes to whichever widget has the focus now, so this step also proves that the arrow
    // moved the focus to the neighbour.
    test::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(seg->selected(), 1);
    EXPECT_EQ(changed, 2);
    seg->setSelected(0);
    EXPECT_TRUE(seg->segments()[0]->isChecked());
    EXPECT_FALSE(seg->segments()[1]->isChecked());
}

// An icon leads its label: on the left of it left to right, on the right of it right to left
// (the widest blank between drawn columns, the gap after the icon, tells which side it is on),
// and the segment asks for the room the pair takes.
TEST(SegmentedChoice, AnIconLeadsTheLabelInEitherDirection) {
    // The columns of the unselected segment where anything but its fill is drawn, in a band
    // around the middle that leaves its outline out.
    const auto inkColumns = [](QWidget* segment) {
        const QImage img = segment->grab().toImage();
        // Row 3 at the centre lies under the top outline and above the label, so it gives the
        // plain fill to compare with.
        const QColor fill = img.pixelColor(img.width() / 2, 3);
        std::vector<int> columns;
        // Six columns are skipped at each side to keep the outline out. For a segment 48 high the
        // band covers rows 15 to 33.
        for (int x = 6; x < img.width() - 6; ++x)
            for (int y = img.height() / 2 - 9; y <= img.height() / 2 + 9; ++y)
                if (img.pixelColor(x, y) != fill) {
                    columns.push_back(x);
                    // One differing pixel is enough, so each column is listed once. The list
                    // therefore rises strictly, and the difference of two neighbours shows how
                    // wide the blank between them is.
                    break;
                }
        return columns;
    };
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        SCOPED_TRACE(direction == Qt::LeftToRight ? "left to right" : "right to left");
        auto w = kitWindow();
        w->setLayoutDirection(direction);
        auto* plain = new SegmentedChoice({QStringLiteral("Day"), QStringLiteral("Week")}, 0, w.get());
        auto* iconed = new SegmentedChoice({QStringLiteral("Day"), QStringLiteral("Week")}, 0, w.get());
        iconed->setIcons({QString(), QStringLiteral("lightbulb")});
        for (SegmentedChoice* s : {plain, iconed}) s->resize(360, 48);
        w->show();
        // If the icon could not be drawn, the widest blank would be one between letters and the
        // side test below would mean nothing.
        ASSERT_TRUE(iconAvailable(QStringLiteral("lightbulb")));
        QWidget* with = iconed->segments()[1];
        EXPECT_GE(with->sizeHint().width(), plain->segments()[1]->sizeHint().width() + 24);
        const std::vector<int> ink = inkColumns(with);
        // The search below starts at index 1 and reads the column before it, so it needs two
        // columns at least.
        ASSERT_GE(ink.size(), 2u);
        // widest is the index of the first column after the widest blank. With columns 10, 11, 20,
        // 21 the differences are 1, 9 and 1, so it ends as 2, and the blank lies between 11 and
        // 20. Equal blanks keep the first one found.
        std::size_t widest = 1;
        for (std::size_t i = 2; i < ink.size(); ++i)
            if (ink[i] - ink[i - 1] > ink[widest] - ink[widest - 1]) widest = i;
        EXPECT_GE(ink[widest] - ink[widest - 1], 5);
        // The middle is that of the ink, not of the segment. The label is wider than the icon, so
        // the gap lies nearer the icon's end: left to right the label starts before the middle,
        // right to left the label ends after it.
        const double middle = (ink.front() + ink.back()) / 2.0;
        if (direction == Qt::LeftToRight)
            EXPECT_LT(ink[widest], middle);
        else
            EXPECT_GT(ink[widest - 1], middle);
        // A segment given no icon draws as before.
        EXPECT_EQ(inkColumns(iconed->segments()[0]), inkColumns(plain->segments()[0]));
    }
}

TEST(ChoiceChip, TogglesAndFillsWithTheControlColour) {
    auto w = kitWindow();
    auto* chip = new ChoiceChip(QStringLiteral("Meccan"), w.get());
    // No layout manages the chip, so it must be given its own size before it is clicked and
    // grabbed.
    chip->resize(chip->sizeHint());
    w->show();
    test::mouseClick(chip);
    EXPECT_TRUE(chip->isChecked());
    const QImage img = chip->grab().toImage();
    // The sample is near the right edge at half height, beside the label, where the fill shows. A
    // theme that sets no selected chip colour falls back to the scheme's secondaryContainer.
    EXPECT_EQ(img.pixelColor(chip->width() - 6, chip->height() / 2),
              ThemeScope::of(chip).chip.selected.value_or(ThemeScope::of(chip).scheme.secondaryContainer));
}

// Arrow keys and clicks follow the reading direction: from 5, Right gives 6 left to right and 4
// right to left. End ignores the direction and goes to the maximum, 10. The left end of the track
// is the minimum left to right and the maximum right to left.
TEST(KitSlider, KeysMoveItMirroredRightToLeft) {
    for (const bool arabic : {false, true}) {
        auto w = kitWindow({.arabic = arabic});
        auto* s = new KitSlider(QStringLiteral("Speed"), w.get());
        s->setRange(0, 10);
        s->setValue(5);
        s->resize(200, 40);
        w->show();
        test::keyClick(s, Qt::Key_Right);
        EXPECT_EQ(s->value(), arabic ? 4 : 6);
        test::keyClick(s, Qt::Key_End);
        EXPECT_EQ(s->value(), 10);
        test::mouseClick(s, QPoint(12, 20));  // the left end
        EXPECT_EQ(s->value(), arabic ? 10 : 0);
        EXPECT_EQ(a11y(s)->role(), QAccessible::Slider);
    }
}

// Values outside the range are pulled to its nearest end: 1.7 becomes 1 on the line, and -3
// becomes -1 on the ring, whose range reaches below zero. The description gives the fraction as a
// percentage, so 0.25 reads as 25%.
TEST(ProgressIndicators, ClampAndDescribe) {
    auto w = kitWindow();
    auto* line = new ProgressLine(w.get());
    line->setValue(1.7);
    EXPECT_DOUBLE_EQ(line->value(), 1);
    line->setValue(0.25);
    EXPECT_EQ(a11y(line)->role(), QAccessible::ProgressBar);
    EXPECT_EQ(a11y(line)->text(QAccessible::Description), QStringLiteral("25%"));
    auto* ring = new ProgressRing(w.get());
    ring->setValue(-3);
    EXPECT_DOUBLE_EQ(ring->value(), -1);
}

// Joining takes the blanks around the separator with it and picks the comma of the text's script:
// a Latin comma for the English text, an Arabic one for the Arabic text. Text without a separator
// comes back unchanged.
TEST(MetaText, SeparatorsAsStarsDashesAndCommas) {
    EXPECT_EQ(joinMetaSeparator(QStringLiteral("Meccan · 7 verses")), QStringLiteral("Meccan, 7 verses"));
    EXPECT_EQ(joinMetaSeparator(QStringLiteral("مكية • ٧ آيات")), QStringLiteral("مكية، ٧ آيات"));
    EXPECT_EQ(joinMetaSeparator(QStringLiteral("plain text")), QStringLiteral("plain text"));
    // Three different dot characters with uneven blanks around them all become one en dash with a
    // single blank on each side.
    EXPECT_EQ(withDashSeparators(QStringLiteral("a  ∙b⋅ c・d")), QStringLiteral("a – b – c – d"));
    EXPECT_EQ(metaPieces(QStringLiteral("a · b")), (QStringList{"a", "b"}));
    auto w = kitWindow();
    // The label stands on the stack with the window as its parent. It is declared after the
    // window, so it is destroyed first and leaves the window's child list; in the other order the
    // window would delete an object on the stack.
    MetaText meta(QStringLiteral("Juz 1 · Page 2"), Qt::black, 14, w.get());
    EXPECT_EQ(a11y(&meta)->text(QAccessible::Name), QStringLiteral("Juz 1, Page 2"));
}

TEST(MetaText, WrapsAtItsWidthAndElidesAfterMaxLines) {
    auto w = kitWindow();
    const QString text = QStringLiteral("Meccan · 7 verses · Juz 1 · Page 1 · Revealed 5th");
    MetaText free(text, Qt::black, 14, w.get());
    // The hint is the width of the whole text on one line. Four pixels more must keep it on one
    // line, and half of it must force a break.
    const double natural = free.sizeHint().width();
    EXPECT_EQ(free.linesFor(natural + 4).texts, (QStringList{text}));
    const MetaText::Lines wrapped = free.linesFor(natural / 2);
    EXPECT_GE(wrapped.texts.size(), 2);
    EXPECT_FALSE(wrapped.elided);
    // Breaks fall on separators or blanks only: nothing is lost, repeated or split inside a word.
    const auto squeeze = [](QString s) { return s.remove(u' ').remove(u'·'); };
    // Blanks and dots are dropped from both sides, since a break may consume them. What remains
    // must match letter for letter: "Meccan · 7" and "verses" squeeze to "Meccan7verses" once
    // joined.
    EXPECT_EQ(squeeze(wrapped.texts.join(u' ')), squeeze(text));
    EXPECT_GT(free.heightForWidth(int(natural / 2)), free.heightForWidth(int(natural + 4)));

    MetaText one(text, Qt::black, 14, MetaTextOptions{.maxLines = 1}, w.get());
    const MetaText::Lines cut = one.linesFor(natural / 2);
    ASSERT_EQ(cut.texts.size(), 1);
    EXPECT_TRUE(cut.elided);
    EXPECT_TRUE(cut.texts[0].endsWith(QChar(0x2026)));
    // With the ellipsis cut off and the blank before it trimmed, the shown line must be a true
    // beginning of the text.
    EXPECT_TRUE(text.startsWith(cut.texts[0].chopped(1).trimmed()));
}

// A given semanticsLabel replaces the name otherwise made from the text, which would be "a, b".
// Font widths do not grow exactly with the size, so the doubled text has to be more than 1.8 times
// as wide, not exactly twice.
TEST(MetaText, LabelAndScaleOptions) {
    auto w = kitWindow();
    MetaText labelled(QStringLiteral("a · b"), Qt::black, 14, MetaTextOptions{.semanticsLabel = QStringLiteral("Both")},
                      w.get());
    EXPECT_EQ(a11y(&labelled)->text(QAccessible::Name), QStringLiteral("Both"));
    MetaText plain(QStringLiteral("a · b"), Qt::black, 14, w.get());
    MetaText doubled(QStringLiteral("a · b"), Qt::black, 14, MetaTextOptions{.textScale = 2}, w.get());
    EXPECT_GT(doubled.sizeHint().width(), plain.sizeHint().width() * 1.8);
}

// Where the ink of a short line falls in a wide box: its leftmost and rightmost inked columns.
std::pair<int, int> inkedColumns(QWidget& widget) {
    const QImage image = widget.grab().toImage();
    // These starting values make a widget without ink return left greater than right, which the
    // caller's ASSERT_LT then reports.
    int left = image.width(), right = -1;
    // A pixel counts as ink when it is dark and not fully transparent. The alpha test is needed
    // because a transparent pixel is stored as zero, whose grey value would pass for black.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0 && qGray(image.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return {left, right};
}

TEST(MetaText, ALeadingLineStartsOnTheReadingSide) {
    struct Case {
        bool arabic;
        Qt::Alignment alignment;
        bool onTheRight;
    };
    // In Qt AlignLeading is AlignLeft and AlignTrailing is AlignRight, and both swap sides right
    // to left. AlignAbsolute stops the swap, so the fourth case stays on the left in Arabic.
    const Case cases[] = {
        {false, Qt::AlignLeading, false}, {true, Qt::AlignLeading, true},
        {true, Qt::AlignTrailing, false}, {true, Qt::AlignLeft | Qt::AlignAbsolute, false},
        {false, Qt::AlignTrailing, true},
    };
    for (const Case& c : cases) {
        auto w = kitWindow({.arabic = c.arabic});
        MetaText meta(c.arabic ? QStringLiteral("مكية • ٧ آيات") : QStringLiteral("Meccan · 7 verses"), Qt::black, 14,
                      MetaTextOptions{.alignment = c.alignment}, w.get());
        // The box is much wider than the text, so the ink keeps to one quarter of it: past column
        // 450 on the right or before 150 on the left. A centred line would meet neither bound and
        // fail in every case.
        meta.setGeometry(0, 0, 600, 30);
        const auto [left, right] = inkedColumns(meta);
        ASSERT_LT(left, right);
        EXPECT_EQ(right > 450, c.onTheRight) << c.arabic << ' ' << int(c.alignment) << ": " << left << ".." << right;
        EXPECT_EQ(left < 150, !c.onTheRight) << c.arabic << ' ' << int(c.alignment);
    }
}

// The badge label shrinks with its length: for a size of 40, two digits give 0.32 × 40 = 12.8 and
// three give 0.28 × 40 = 11.2. Glyphs run from 0xF100 for surah 1, so surah 114 is 0xF100 + 113 =
// 0xF171.
TEST(LookOrnaments, SizesFromTheirRules) {
    EXPECT_DOUBLE_EQ(StarBadge::labelSize(QStringLiteral("12"), 40), 12.8);
    EXPECT_DOUBLE_EQ(StarBadge::labelSize(QStringLiteral("114"), 40), 11.2);
    EXPECT_EQ(SurahNameText::glyph(1), QString(QChar(0xF100)));
    EXPECT_EQ(SurahNameText::glyph(2), QString(QChar(0xF101)));
    EXPECT_EQ(SurahNameText::glyph(114), QString(QChar(0xF171)));
    const UiLook handasi = UiLook::resolve(InterfaceStyle::handasi, false);
    EXPECT_EQ(emblemBox(handasi, 92), QSizeF(92, 92));
    EXPECT_DOUBLE_EQ(emblemRadius(92), 26);
    EXPECT_DOUBLE_EQ(emblemIconSize(handasi, 92), 48);
    EXPECT_EQ(emblemBox(UiLook::resolve(InterfaceStyle::layli, true), 46), QSizeF(40, 50));
}

TEST(HaloRing, DashedOnlyWhenAsked) {
    QImage solid(66, 66, QImage::Format_ARGB32_Premultiplied), dashed(66, 66, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so both must be cleared before their alpha can be
    // compared.
    solid.fill(Qt::transparent);
    dashed.fill(Qt::transparent);
    {
        // The block ends the painter before the image is read.
        QPainter p(&solid);
        HaloRing{Qt::black, false}.paint(p, solid.size());
    }
    {
        QPainter p(&dashed);
        HaloRing{Qt::black, true}.paint(p, dashed.size());
    }
    // At 7.5 degrees below the right-hand side, a dashed ring has a gap.
    const double a = 7.5 * M_PI / 180;
    // The centre is 33 and the radius 32.5, and y grows downwards, so a positive angle lies below.
    // The cosine gives 65.2 and the sine 37.2, which makes the sampled pixel (65, 37).
    const QPoint at(int(33 + 32.5 * std::cos(a)), int(33 + 32.5 * std::sin(a)));
    EXPECT_GT(qAlpha(solid.pixel(at)), 0);
    EXPECT_EQ(qAlpha(dashed.pixel(at)), 0);
}

TEST(LookCard, FrameAndBandOnlyInTheirStyles) {
    const std::tuple<InterfaceStyle, bool, bool> cases[] = {{InterfaceStyle::handasi, false, false},
                                                            {InterfaceStyle::layli, true, false},
                                                            {InterfaceStyle::makhtuta, true, true}};
    for (const auto& [style, frame, band] : cases) {
        auto w = kitWindow({.style = style});
        // The card asks for the frame and the band in each case, so the style alone decides:
        // handasi draws neither, layli the frame, makhtuta both.
        LookCard card({.label = QStringLiteral("Card"), .innerFrame = true, .bottomBand = true}, w.get());
        EXPECT_EQ(card.drawsInnerFrame(), frame);
        EXPECT_EQ(card.drawsBottomBand(), band);
    }
}

// Return and Space must each give exactly one click, so the count also catches a key handled
// twice.
TEST(LookCard, OneButtonForAssistiveTechnologyAndActivatedByKeys) {
    auto w = kitWindow();
    auto* card = new LookCard({.label = QStringLiteral("Continue"), .hint = QStringLiteral("Page 3")}, w.get());
    card->resize(240, 120);
    w->show();
    QApplication::setActiveWindow(w.get());
    int clicks = 0;
    QObject::connect(card, &QAbstractButton::clicked, [&] { ++clicks; });
    card->setFocus(Qt::TabFocusReason);
    test::keyClick(card, Qt::Key_Return);
    test::keyClick(card, Qt::Key_Space);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(a11y(card)->role(), QAccessible::Button);
    EXPECT_EQ(a11y(card)->text(QAccessible::Name), QStringLiteral("Continue"));
    EXPECT_EQ(a11y(card)->text(QAccessible::Description), QStringLiteral("Page 3"));
}

TEST(LookTile, ReservesTheSubtitleLinesAndJoinsTheLabel) {
    auto w = kitWindow();
    LookTile tile({.icon = QStringLiteral("search"),
                   .title = QStringLiteral("Search"),
                   .subtitle = QStringLiteral("One line"),
                   .subtitleLines = 2},
                  w.get());
    // The subtitle fills one line, but the box keeps room for the two asked for: 12 × 1.35 × 2 =
    // 32.4. A large tile counts with 14 instead of 12, so its single line takes 18.9.
    EXPECT_DOUBLE_EQ(tile.subtitleBoxHeight(), 12 * 1.35 * 2);
    EXPECT_EQ(tile.accessibleName(), QStringLiteral("Search، One line"));
    LookTile large({.title = QStringLiteral("T"), .subtitle = QStringLiteral("S"), .subtitleLines = 1, .large = true},
                   w.get());
    EXPECT_DOUBLE_EQ(large.subtitleBoxHeight(), 14 * 1.35);
}

TEST(LookSheetHeader, TitleSizeByStyleAndElderly) {
    const std::tuple<InterfaceStyle, bool, double> cases[] = {
        {InterfaceStyle::handasi, false, 20}, {InterfaceStyle::layli, false, 24}, {InterfaceStyle::makhtuta, true, 28}};
    for (const auto& [style, elderly, size] : cases) {
        auto w = kitWindow({.style = style, .elderly = elderly});
        LookSheetHeader header(QStringLiteral("Title"), {}, w.get());
        EXPECT_DOUBLE_EQ(header.titleSize(), size);
        EXPECT_EQ(a11y(&header)->role(), QAccessible::Heading);
    }
}

// Icons that point the reading way mirror right to left; media controls and up/down arrows keep
// their drawing (a play button points right in Arabic too).
TEST(KitIconButton, MirrorsOnlyTheIconsThatPointTheReadingWay) {
    const auto drawn = [](const QString& icon, bool arabic) {
        auto w = kitWindow({.arabic = arabic});
        auto* b = new KitIconButton(icon, QStringLiteral("x"), w.get());
        b->resize(48, 48);
        w->show();
        // The grab is a copy of its own, so it outlives the window that is destroyed on return.
        return b->grab().toImage();
    };
    const struct {
        const char* icon;
        bool mirrored;
    } cases[] = {{"arrow_back", true}, {"chevron_right", true}, {"play_arrow", false}, {"arrow_upward", false}};
    for (const auto& c : cases) {
        const QString icon = QString::fromLatin1(c.icon);
        const QImage ltr = drawn(icon, false), rtl = drawn(icon, true);
        // The two checks together need a picture that differs from its own mirror image. A
        // symmetrical icon would match both ways and fail whichever value is expected, which
        // matters when adding a case.
        EXPECT_EQ(rtl == ltr.mirrored(true, false), c.mirrored) << c.icon;
        EXPECT_EQ(rtl == ltr, !c.mirrored) << c.icon;
    }
}

// Icons keep their tinted pictures: the same icon in another colour or size is its own picture.
TEST(KitIcon, AKeptPictureIsNeverReusedForAnotherColourOrSize) {
    // Both sizes are drawn into an image of 48 by 48, so a comparison shows a difference in the
    // drawing and not in the image size.
    const auto drawn = [](const QColor& colour, double size) {
        QImage image(48, 48, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        paintIcon(p, QRectF(0, 0, size, size), QStringLiteral("home"), colour);
        p.end();
        return image;
    };
    const auto inkOf = [](const QImage& image) {
        // Only a fully opaque pixel gives the exact tint, as the soft edges are blended. If there
        // is none, the invalid colour returned matches no expected one.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) == 255) return image.pixelColor(x, y);
        return QColor();
    };
    ASSERT_TRUE(iconAvailable(QStringLiteral("home")));
    EXPECT_EQ(inkOf(drawn(Qt::red, 24)), QColor(Qt::red));
    EXPECT_EQ(inkOf(drawn(Qt::blue, 24)), QColor(Qt::blue));
    // Red is asked for again after blue, so a kept picture overwritten by the later colour would
    // show here.
    EXPECT_EQ(inkOf(drawn(Qt::red, 24)), QColor(Qt::red));
    EXPECT_NE(drawn(Qt::red, 24), drawn(Qt::red, 40));
}

}  // namespace
}  // namespace norvex
