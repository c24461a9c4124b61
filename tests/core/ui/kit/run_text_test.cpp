/*
 * Checks a text view built from paragraphs of styled runs: its line layout, its selection and
 * copying, and how it draws plain text and theme colours. RunTextShown puts one view in a window
 * and lays it out at a chosen width, which decides where lines wrap. Layout is checked by numbers,
 * such as heights and line ranges, and by runTextInkColumns, which looks at the pixels drawn.
 * Selection tests share the system clipboard, so they first put a known text on it and then
 * compare. Offsets count characters of the plain text, in which paragraphs are joined by a line
 * break.
 */
#include "core/ui/kit/run_text.h"

#include "core/ui/fonts/font_families.h"
#include "core/ui/kit/anchored_menu.h"
#include "core/ui/norvex_tokens.h"
#include "kit_test_support.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QImage>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace norvex {
namespace {

// Put on the clipboard before an action, so that a copy that did not happen can be told from one
// that did.
const QString kRunTextSentinel = QStringLiteral("clipboard before the test");

RunFormat plexAt(double size) {
    return RunFormat{.families = {QString(fontfamily::ibmPlexSans)}, .size = size};
}

// A view of `spec` alone in a kit window of the language, laid out at `width`.
struct RunTextShown {
    // The window is 40 wider than the view and the view stands 20 in, so it has the exact width
    // asked for with a margin on both sides. Its height is set for that width before the window is
    // shown, so the tests start from a finished layout.
    explicit RunTextShown(RunTextSpec spec, bool arabic = false, int width = 300) {
        window = test::kitWindow({.arabic = arabic, .size = {width + 40, 600}});
        view = new RunText(std::move(spec), window.get());
        view->setGeometry(20, 20, width, view->heightForWidth(width));
        window->show();
        QApplication::setActiveWindow(window.get());
        QApplication::processEvents();
    }
    // Owns the view as its parent, so `view` is valid just as long as this struct keeps the
    // window.
    std::unique_ptr<QWidget> window;
    RunText* view = nullptr;
};

// The leftmost and rightmost columns holding ink (any pixel far from the window's ground).
std::pair<int, int> runTextInkColumns(QWidget& w) {
    const QImage image = w.grab().toImage();
    // The corner pixel stands for the ground, so no ink may reach it.
    const QColor ground = image.pixelColor(0, 0);
    // Starting values that any ink replaces. Without ink they remain, and `left` ends up greater
    // than `right`.
    int left = image.width(), right = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The differences of the three channels are added up, and faint edge pixels are left
            // out. Black on white gives 765 and counts; a grey 40 darker in each channel gives
            // exactly 120 and does not.
            if (std::abs(c.red() - ground.red()) + std::abs(c.green() - ground.green()) +
                    std::abs(c.blue() - ground.blue()) >
                120) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    return {left, right};
}

TEST(RunTextLayout, LinesTakeTheirShareOfTheLineHeightAndTheFirstLinesAreMeasuredAsDrawn) {
    const QString text = QStringLiteral("one two three four five six seven eight nine ten eleven twelve");
    RunTextSpec spec = RunTextSpec::of(text + QStringLiteral("\n") + text, plexAt(20));
    spec.lineHeight = 2.0;
    RunTextShown shown(spec, false, 200);
    const int lines = shown.view->lineCount(200);
    ASSERT_GE(lines, 4) << "two paragraphs that wrap";
    // Each line's share is 20 × 2.0 at the window's text scale of 1.
    EXPECT_EQ(shown.view->heightForWidth(200), lines * 40);
    EXPECT_DOUBLE_EQ(shown.view->heightOfLines(200, 3), 120);
    // A count past the end is held to the lines there are, and 0 lines take no height.
    EXPECT_DOUBLE_EQ(shown.view->heightOfLines(200, lines + 5), lines * 40.0);
    EXPECT_DOUBLE_EQ(shown.view->heightOfLines(200, 0), 0);
    // Guards against a layout that ignores the width: three times the room must wrap into fewer
    // lines.
    EXPECT_LT(shown.view->lineCount(600), lines);

    // Each line's range starts where the one before it ended; the paragraphs' line break
    // lies between the two paragraphs' ranges.
    const QList<std::pair<int, int>> ranges = shown.view->lineRanges(200);
    ASSERT_EQ(ranges.size(), lines);
    EXPECT_EQ(ranges.first().first, 0);
    EXPECT_EQ(ranges.last().second, shown.view->plainText().size());
    int breaks = 0;
    for (int i = 1; i < ranges.size(); ++i) {
        // Inside a paragraph a line starts at the offset where the last one ended. One further on
        // means the line break was stepped over, and it belongs to neither line.
        EXPECT_TRUE(ranges[i].first == ranges[i - 1].second || ranges[i].first == ranges[i - 1].second + 1);
        breaks += ranges[i].first == ranges[i - 1].second + 1 ? 1 : 0;
    }
    EXPECT_EQ(breaks, 1);
}

TEST(RunTextLayout, StartAlignmentFollowsTheDirectionAndCentredLinesKeepAwayFromBothEdges) {
    struct Case {
        const char* name;
        Qt::LayoutDirection direction;
        RunAlignment alignment;
        bool inkAtLeft, inkAtRight;
    };
    const QList<Case> cases{
        {"ltr start", Qt::LeftToRight, RunAlignment::start, true, false},
        {"rtl start", Qt::RightToLeft, RunAlignment::start, false, true},
        {"centre", Qt::LeftToRight, RunAlignment::centre, false, false},
        // A paragraph's only line is its last: never stretched, at the start side.
        {"justified single line", Qt::RightToLeft, RunAlignment::justified, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunTextSpec spec = RunTextSpec::of(QStringLiteral("ab cd"), plexAt(16));
        spec.direction = c.direction;
        spec.alignment = c.alignment;
        RunTextShown shown(spec, false, 280);
        // The text has to fit on one line, or the ink of several lines would be mixed in the
        // columns measured below.
        ASSERT_EQ(shown.view->lineCount(280), 1);
        const auto [left, right] = runTextInkColumns(*shown.view);
        // Ink within 8 pixels of a side counts as being at that side. The short text is far
        // narrower than 280, so it cannot reach both.
        EXPECT_EQ(left < 8, c.inkAtLeft) << left;
        EXPECT_EQ(right > 280 - 8, c.inkAtRight) << right;
    }
}

// Justified lines but a paragraph's last reach both edges, in either direction.
TEST(RunTextLayout, JustifiedLinesButTheLastFillTheWidth) {
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        SCOPED_TRACE(direction == Qt::RightToLeft ? "rtl" : "ltr");
        RunTextSpec spec = RunTextSpec::of(QStringLiteral("ab cd ef gh ij kl mn op qr st uv wx yz"), plexAt(16));
        spec.direction = direction;
        spec.alignment = RunAlignment::justified;
        RunTextShown shown(spec, false, 200);
        const int lines = shown.view->lineCount(200);
        // A single line would also be the last one, which is not stretched, and the test would
        // have nothing to measure.
        ASSERT_GE(lines, 2);
        // The first line alone: the view clipped to its height.
        const int first = int(shown.view->heightOfLines(200, 1));
        // Cuts the later lines out of the picture, since their ink could reach an edge that the
        // first line misses.
        shown.view->setFixedHeight(first);
        const auto [left, right] = runTextInkColumns(*shown.view);
        EXPECT_LT(left, 8);
        EXPECT_GT(right, 200 - 8);
    }
}

TEST(RunTextSelection, ADragOrTheKeysSelectThePlainTextAndCopyPutsItOnTheClipboard) {
    const QString first = QStringLiteral("alpha beta gamma");
    const QString second = QStringLiteral("delta epsilon");
    RunTextSpec spec;
    // The first paragraph changes weight at offset 6, so selections that cross it must join "alpha
    // " (0 to 6) and "beta gamma" (6 to 16) without a gap.
    spec.paragraphs = {
        {StyledRun{QStringLiteral("alpha "), plexAt(16)},
         StyledRun{QStringLiteral("beta gamma"),
                   RunFormat{.families = {QString(fontfamily::ibmPlexSans)}, .size = 16, .weight = 700}}},
        {StyledRun{second, plexAt(16)}}};
    struct Case {
        const char* name;
        std::function<void(RunText&)> act;
        QString copied;
    };
    const QList<Case> cases{
        {"select all", [](RunText& v) { test::keyClick(&v, Qt::Key_A, Qt::ControlModifier); },
         first + QStringLiteral("\n") + second},
        {"drag across the first words",
         [](RunText& v) {
             // Half of one line's height, so the drag stays in the middle of the first line.
             const int y = int(v.heightOfLines(v.width(), 1) / 2);
             test::mousePress(&v, QPoint(1, y));
             // The drag ends at the view's right edge, beyond the text. The selection must stop at
             // the line's end, offset 16, without taking the line break or the second paragraph.
             QMouseEvent move(QEvent::MouseMove, QPointF(v.width() - 1, y), QPointF(v.mapToGlobal(QPoint(0, 0))),
                              Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(&v, &move);
             test::mouseRelease(&v, QPoint(v.width() - 1, y));
         },
         first},
        {"shift and the arrow keys",
         [](RunText& v) {
             // An empty selection places the cursor. Five steps from offset 0 then cover "alpha"
             // and leave out the space.
             v.setSelection(0, 0);
             for (int i = 0; i < 5; ++i) test::keyClick(&v, Qt::Key_Right, Qt::ShiftModifier);
         },
         QStringLiteral("alpha")},
        {"shift and end",
         [](RunText& v) {
             // Offset 6 is the "b" of "beta". End goes to the end of that line, not of the whole
             // text.
             v.setSelection(6, 6);
             test::keyClick(&v, Qt::Key_End, Qt::ShiftModifier);
         },
         QStringLiteral("beta gamma")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunTextShown shown(spec, false, 400);
        // The drag and the End key work on lines while the expected texts are whole paragraphs, so
        // the two must coincide.
        ASSERT_EQ(shown.view->lineCount(400), 2) << "each paragraph on one line";
        QApplication::clipboard()->setText(kRunTextSentinel);
        shown.view->setFocus();
        c.act(*shown.view);
        test::keyClick(shown.view, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(shown.view->selectedText(), c.copied);
        EXPECT_EQ(QApplication::clipboard()->text(), c.copied);
    }

    // In right-to-left text the arrow pointing on in reading order is Left.
    RunTextSpec rtl = RunTextSpec::of(QStringLiteral("abc def"), plexAt(16));
    rtl.direction = Qt::RightToLeft;
    RunTextShown shown(rtl, true, 400);
    shown.view->setSelection(0, 0);
    // The step follows the paragraph's direction, not that of the letters. Although "abc" itself
    // runs left to right, each Left moves one offset on, from 0 to 2, which selects "ab".
    test::keyClick(shown.view, Qt::Key_Left, Qt::ShiftModifier);
    test::keyClick(shown.view, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(shown.view->selectedText(), QStringLiteral("ab"));
}

TEST(RunTextSelection, TheContextMenuOffersCopyInTheInterfaceLanguageOnlyWithASelection) {
    struct Case {
        bool arabic;
        QString label;
    };
    for (const Case& c : {Case{false, QStringLiteral("Copy")}, Case{true, QStringLiteral("نسخ")}}) {
        SCOPED_TRACE(c.arabic ? "ar" : "en");
        RunTextShown shown(RunTextSpec::of(QStringLiteral("alpha beta"), plexAt(16)), c.arabic, 300);
        QApplication::clipboard()->setText(kRunTextSentinel);
        // Sends the event as a right click would and finds the menu by its name. value(0) gives
        // null when there is none, which the caller checks.
        const auto menuAt = [&] {
            QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 5), shown.view->mapToGlobal(QPoint(10, 5)));
            QApplication::sendEvent(shown.view, &event);
            QApplication::processEvents();
            return shown.window->findChildren<AnchoredMenu*>(QStringLiteral("run-text-menu")).value(0);
        };
        AnchoredMenu* menu = menuAt();
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->items().size(), 1);
        EXPECT_EQ(menu->items()[0]->text(), c.label);
        // Without a selection the item is still listed but cannot be used.
        EXPECT_FALSE(menu->items()[0]->isEnabled());
        menu->close();
        QApplication::processEvents();
        // A closed menu could still be found under the same name, and the second lookup must get
        // the new one.
        delete menu;

        shown.view->setSelection(6, 10);
        menu = menuAt();
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(menu->items()[0]->isEnabled());
        menu->items()[0]->click();
        // The copy may follow the click only after the event loop has run, so the test waits for
        // the known text to be replaced.
        EXPECT_TRUE(test::waitFor([] { return QApplication::clipboard()->text() != kRunTextSentinel; }));
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("beta"));
    }
}

// Tries each way in turn: a call, the mouse, the keys, a direct copy and the context menu. The
// switch must hold for calls from code as well as for input.
TEST(RunTextSelection, AnUnselectableViewSelectsAndCopiesNothingAndOffersNoMenu) {
    RunTextSpec spec = RunTextSpec::of(QStringLiteral("alpha beta"), plexAt(16));
    spec.selectable = false;
    RunTextShown shown(spec, false, 300);
    QApplication::clipboard()->setText(kRunTextSentinel);
    shown.view->setSelection(0, 5);
    test::mousePress(shown.view, QPoint(1, 5));
    test::mouseRelease(shown.view, QPoint(200, 5));
    test::keyClick(shown.view, Qt::Key_A, Qt::ControlModifier);
    test::keyClick(shown.view, Qt::Key_C, Qt::ControlModifier);
    shown.view->copySelection();
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 5), shown.view->mapToGlobal(QPoint(10, 5)));
    QApplication::sendEvent(shown.view, &event);
    QApplication::processEvents();
    EXPECT_EQ(shown.view->selectedText(), QString());
    EXPECT_EQ(QApplication::clipboard()->text(), kRunTextSentinel);
    EXPECT_EQ(shown.window->findChild<AnchoredMenu*>(QStringLiteral("run-text-menu")), nullptr);
    // With no focus policy the view is passed over by Tab and by clicks, so it does not take the
    // keyboard from a widget that needs it.
    EXPECT_EQ(shown.view->focusPolicy(), Qt::NoFocus);
}

TEST(RunTextPlain, MarkupIsDrawnAsTypedAndReadAsStaticTextNamedByThePlainText) {
    const QString typed = QStringLiteral("<b>bold</b> &amp;");
    RunTextShown marked(RunTextSpec::of(typed, plexAt(16)), false, 400);
    RunTextShown bare(RunTextSpec::of(QStringLiteral("bold &"), plexAt(16)), false, 400);
    // Read as markup the first would draw "bold &", as wide as the second.
    const auto [markedLeft, markedRight] = runTextInkColumns(*marked.view);
    const auto [bareLeft, bareRight] = runTextInkColumns(*bare.view);
    // Seventeen characters against six: drawn as typed, the first is well over twice as wide,
    // while drawn as markup the two would be about equal.
    EXPECT_GT(markedRight - markedLeft, (bareRight - bareLeft) * 2);
    marked.view->selectAll();
    EXPECT_EQ(marked.view->selectedText(), typed);

    // Qt gives null for an object without an accessible interface, so this is checked before the
    // role and name are read.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(marked.view);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::StaticText);
    EXPECT_EQ(face->text(QAccessible::Name), typed);
}

// A run in a tone of the theme takes that tone's colour of the theme in force when drawn, so a
// change of theme recolours it without a new view.
TEST(RunTextPlain, ToneRunsFollowTheThemeInForce) {
    // Large, heavy strokes have pixels wholly inside them that carry the pure colour. Thin ones
    // could consist of blended edge pixels alone, which match no token.
    RunFormat mark = plexAt(60);
    mark.weight = 900;
    mark.tone = RunTone::marker;
    RunTextSpec spec;
    spec.paragraphs = {{StyledRun{QStringLiteral("II"), mark}}};
    RunTextShown shown(spec, false, 200);
    // Looks for one pixel of exactly this colour and stops at the first. Blended edges do not
    // count.
    const auto holds = [&](const QColor& colour) {
        const QImage image = shown.view->grab().toImage();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y).rgb() == colour.rgb()) return true;
        return false;
    };
    for (const ThemeModeId mode : {ThemeModeId::light, ThemeModeId::night}) {
        SCOPED_TRACE(toName(mode).toStdString());
        // The new theme goes over the old one in the window already shown, so the same view has to
        // pick up both modes in turn.
        ThemeScope::install(shown.window.get(),
                            appTheme(false, InterfaceStyle::handasi, mode, test::sampleStyle(), UiFont::plex));
        const ModeTokens& tokens = NorvexTokens::of(ThemeScope::of(shown.view)).tokens;
        EXPECT_TRUE(holds(tokens.marker));
        // The marker tone must replace the ordinary ink colour, so finding any ink would mean that
        // part of the run ignored its tone.
        EXPECT_FALSE(holds(tokens.ink));
    }
}

}  // namespace
}  // namespace norvex
