/*
 * Puts the folded strip in a real window, gives it marks and a look, and checks what it shows, how
 * large its items and pieces are, and which callback an input reaches. The Strip fixture sends
 * taps and long-press actions into two lists of mark ids, so a test reads the outcome from those
 * lists. Item sizes are read from the live widgets, while the shapes inside them come from
 * foldedFasilPlacement, called directly with the same marks and look. The last test writes
 * pictures to disk and runs only when an environment variable names a folder.
 */
#include "features/mushaf/presentation/widgets/fasil/folded_fawasil.h"

#include "core/ui/contrast.h"
#include "core/ui/kit/kit_test_support.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

namespace norvex {
namespace {

// Without a style the mark takes that of the look it is shown with; a given style overrides the
// look. Name and page follow from the id: 2 gives "Mark 2" on page 20.
FasilMark foldedMark(qint64 id, std::optional<FasilStyle> style = std::nullopt) {
    return {.id = id,
            .name = QStringLiteral("Mark %1").arg(id),
            .color = rgb(0x2F5E9E),
            .page = int(id) * 10,
            .style = style};
}

QString labelOf(const FasilMark& m) {
    return QStringLiteral("label ") + QString::number(m.id);
}

// The callbacks set up here capture this, so a Strip has to stay where it was built. The window is
// the strip's parent and deletes it, hence the plain pointer.
struct Strip {
    explicit Strip(bool arabic = false, bool elderly = false)
        : window(test::kitWindow({.arabic = arabic, .elderly = elderly})), strip(new FoldedFawasil(window.get())) {
        window->show();
    }
    // Can be called again to replace the marks; ids recorded so far stay in the lists.
    void set(const QList<FasilMark>& marks, const FasilLook& look) {
        strip->set(
            marks, look, [this](const FasilMark& m) { taps.append(m.id); },
            [this](const FasilMark& m) { actions.append(m.id); }, &labelOf);
    }
    // Declared before strip because members are initialised in this order and the strip is built
    // with window.get().
    std::unique_ptr<QWidget> window;
    FoldedFawasil* strip;
    QList<qint64> taps, actions;
};

TEST(FoldedFawasil, OnlyTintsShowNothingAndTakeNoTouches) {
    Strip s;
    s.set({foldedMark(1), foldedMark(2)}, {.style = FasilStyle::tint});
    EXPECT_TRUE(s.strip->items().isEmpty());
    EXPECT_FALSE(s.strip->isVisible());
    EXPECT_EQ(s.strip->sizeHint(), QSize(0, 0));
    // Shown once a mark is a ribbon, hidden again when it goes.
    s.set({foldedMark(1), foldedMark(2, FasilStyle::ribbon)}, {.style = FasilStyle::tint});
    // Mark 1 still falls back to the look's tint, so mark 2 is the one item.
    ASSERT_EQ(s.strip->items().size(), 1);
    EXPECT_TRUE(s.strip->isVisible());
    s.set({foldedMark(1)}, {.style = FasilStyle::tint});
    EXPECT_FALSE(s.strip->isVisible());
}

TEST(FoldedFawasil, ItemSizesAndPieces) {
    const struct {
        bool elderly;
        QSize item;
        double ribbonWidth, ribbonHeight, tabWidth;
    } cases[] = {{false, {32, 48}, 19.2, 40, 30}, {true, {42, 56}, 27.2, 52, 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elderly);
        Strip s(false, c.elderly);
        const FasilLook look{.style = FasilStyle::ribbon, .elderly = c.elderly};
        // Mark 1 gets its ribbon from the look and mark 2 brings its own tab, so one strip covers
        // both shapes.
        s.set({foldedMark(1), foldedMark(2, FasilStyle::tab)}, look);
        ASSERT_EQ(s.strip->items().size(), 2);
        EXPECT_EQ(s.strip->items()[0]->size(), c.item);
        // Items stand side by side with no gap: 2 × 32 = 64 by 48, or 84 by 56 for elderly.
        EXPECT_EQ(s.strip->sizeHint(), QSize(2 * c.item.width(), c.item.height()));
        const FasilPlacement ribbon = foldedFasilPlacement(foldedMark(1), look);
        const auto& r = std::get<FasilRibbon>(ribbon.piece);
        EXPECT_DOUBLE_EQ(r.width, c.ribbonWidth);
        EXPECT_DOUBLE_EQ(r.height, c.ribbonHeight);
        EXPECT_TRUE(r.folded);
        EXPECT_FALSE(r.hasTassel());
        // The tab shows its lower 55 %, cut at the top edge, centred in its box.
        const FasilPlacement tab = foldedFasilPlacement(foldedMark(2, FasilStyle::tab), look);
        const auto& t = std::get<FasilTab>(tab.piece);
        EXPECT_DOUBLE_EQ(t.tabWidth(), c.tabWidth);
        EXPECT_TRUE(t.folded);
        EXPECT_TRUE(tab.clipTop);
        // The full tab is 1.6 times as high as wide, so 1.6 × 30 × 0.55 = 26.4 remains, or 35.2
        // for a width of 40.
        EXPECT_DOUBLE_EQ(tab.box.height(), 1.6 * c.tabWidth * 0.55);
        EXPECT_DOUBLE_EQ(tab.pieceRect.center().x(), c.item.width() / 2.0);
        EXPECT_DOUBLE_EQ(tab.pieceRect.top(), 0);
    }
}

TEST(FoldedFawasil, EachItemIsOneNamedButtonFromTheStartSide) {
    for (const bool arabic : {false, true}) {
        SCOPED_TRACE(arabic);
        Strip s(arabic);
        s.set({foldedMark(3), foldedMark(4)}, {.style = FasilStyle::tab});
        FoldedFasilItem* first = s.strip->findChild<FoldedFasilItem*>(QStringLiteral("folded-3"));
        FoldedFasilItem* second = s.strip->findChild<FoldedFasilItem*>(QStringLiteral("folded-4"));
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(first->accessibleName(), QStringLiteral("label 3"));
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(first);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->role(), QAccessible::Button);
        // The first mark stands on the left in English and on the right in Arabic, so the
        // comparison must equal the language flag.
        EXPECT_EQ(first->x() > second->x(), arabic);
    }
}

TEST(FoldedFawasil, AClickJumpsAndALongPressOpensTheActions) {
    const struct {
        const char* name;
        // The action list is passed in for the hold case, which has to see when the long press has
        // fired.
        std::function<void(FoldedFasilItem*, const QList<qint64>& actions)> input;
        QList<qint64> taps, actions;
    } cases[] = {
        {"click", [](FoldedFasilItem* w, const QList<qint64>&) { test::mouseClick(w); }, {5}, {}},
        {"return", [](FoldedFasilItem* w, const QList<qint64>&) { test::keyClick(w, Qt::Key_Return); }, {5}, {}},
        {"menu key", [](FoldedFasilItem* w, const QList<qint64>&) { test::keyClick(w, Qt::Key_Menu); }, {}, {5}},
        {"right click",
         [](FoldedFasilItem* w, const QList<qint64>&) {
             // A real right click is replaced by a hand-built event; sendEvent delivers it before
             // returning, so it may live on the stack.
             QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(2, 2), w->mapToGlobal(QPoint(2, 2)));
             QCoreApplication::sendEvent(w, &menu);
         },
         {},
         {5}},
        {"hold",
         [](FoldedFasilItem* w, const QList<qint64>& actions) {
             // Held until the press turns long; the release then is no click.
             test::mousePress(w, QPoint(4, 4));
             // Releasing earlier would make this an ordinary click, so the wait ends when the
             // action callback has added its id.
             test::waitFor([&actions] { return !actions.isEmpty(); });
             test::mouseRelease(w, QPoint(4, 4));
         },
         {},
         {5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Strip s;
        s.set({foldedMark(5)}, {.style = FasilStyle::ribbon});
        // The Strip is new for each case, so both lists start empty and an extra or repeated
        // callback shows up as a wrong list.
        c.input(s.strip->items().first(), s.actions);
        EXPECT_EQ(s.taps, c.taps);
        EXPECT_EQ(s.actions, c.actions);
    }
}

TEST(FoldedFawasil, Pictures) {
    const QString folder = qEnvironmentVariable("NORVEX_SCREENSHOT_DIR");
    if (folder.isEmpty()) GTEST_SKIP() << "NORVEX_SCREENSHOT_DIR not set";
    for (const bool elderly : {false, true}) {
        Strip s(false, elderly);
        s.window->resize(200, 80);
        s.set({foldedMark(1),
               foldedMark(2, FasilStyle::tab),
               {.id = 3, .name = QStringLiteral("Light"), .color = rgb(0xE8D9A8)}},
              {.style = FasilStyle::ribbon, .elderly = elderly});
        // Lets pending layout and paint events run before the window is grabbed.
        for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
        QDir().mkpath(folder);
        // The two sizes get different file names, so the second pass does not overwrite the first.
        s.window->grab().save(QDir(folder).filePath(elderly ? "folded-elderly.png" : "folded.png"));
    }
}

}  // namespace
}  // namespace norvex
