/*
 * Measures the frame around a screen: the side rail, the centred body, the painted ground and the
 * top bar. Tables pin the plain mappings, such as location to rail entry or width to window class,
 * while the widget tests build a part inside a window from kitWindow and read real geometry,
 * clicks or grabbed pixels. The window is the parent of most of these parts and deletes them at
 * the end of the scope, so many stay raw pointers. After a change of inset or height the tests run
 * the event loop before measuring, because the layout catches up through queued events.
 */
#include "core/prefs/preference_store.h"
#include "core/providers/provider_container.h"
#include "core/settings/settings_controller.h"
#include "core/ui/contrast.h"
#include "core/ui/kit/content_inset.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/look_scaffold.h"
#include "core/ui/kit/look_theme_scope.h"
#include "core/ui/kit/sidebar_collapsed.h"
#include "kit_test_support.h"
#include "support/await_future.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using test::kitWindow;

// Pins how far a match reaches. A query is ignored for "/mushaf/index?tab=juz", yet "/?x=1"
// selects nothing, so home needs the bare slash. Deeper paths can select their section, as
// "/settings/section/audio" selects settings, but "/prayer/qibla" has to win over "/prayer".
TEST(RailItemOf, LocationsSelectTheirEntry) {
    const std::pair<const char*, std::optional<RailItem>> cases[] = {
        {"/", RailItem::home},
        {"/?x=1", std::nullopt},
        {"/mushaf", std::nullopt},
        {"/mushaf/index?tab=juz", RailItem::contents},
        {"/mushaf/tafsir?s=2&a=255", RailItem::tafsir},
        {"/prayer/qibla", RailItem::qibla},
        {"/prayer/tracker", RailItem::tracker},
        {"/prayer", RailItem::prayerTimes},
        {"/settings/section/audio", RailItem::settings},
        {"/downloads", std::nullopt},
        {"/onboarding", std::nullopt},
    };
    for (const auto& [location, item] : cases) EXPECT_EQ(railItemOf(QString::fromLatin1(location)), item) << location;
    EXPECT_EQ(railItemText(RailItem::prayerTimes), QStringLiteral("RailItem.prayerTimes"));
}

TEST(RailActions, NavigateByGoPushOrTheirOwnAction) {
    QStringList log;
    // The slots are go, push, the reading position and the tasmee action, in that order. With the
    // reading position null, the first tafsir call has to cope without calling it.
    RailNavigator nav{[&](const QString& l) { log << "go " + l; }, [&](const QString& l) { log << "push " + l; },
                      nullptr, [&] { log << QStringLiteral("tasmee"); }};
    runRailAction(RailItem::mushaf, nav);
    runRailAction(RailItem::khatma, nav);
    runRailAction(RailItem::tafsir, nav);  // no reading position: 1 and 1
    runRailAction(RailItem::tasmee, nav);
    // Only the first half is known here. The missing half falls back on its own, so 18 and nothing
    // become s=18&a=1 rather than 1 and 1.
    nav.readingPosition = [] { return std::pair<std::optional<int>, std::optional<int>>{18, std::nullopt}; };
    runRailAction(RailItem::tafsir, nav);
    // The whole log is compared at once, so a missing, doubled or reordered call fails as well as
    // a wrong route. Of these entries only mushaf uses go.
    EXPECT_EQ(log, (QStringList{"go /mushaf?entry=home", "push /khatma", "push /mushaf/tafsir?s=1&a=1", "tasmee",
                                "push /mushaf/tafsir?s=18&a=1"}));
}

struct WidthCase {
    int width;
    bool rail;
    // In pixels. The 0 of the case without a rail is never compared, since the loop moves on
    // before the width checks.
    int railWidth;
    bool toggle;
};

TEST(LookScaffold, RailByWidth) {
    // The cases sit on both sides of two thresholds: the rail appears between 599 and 600, and
    // grows from 80 to 248 with a toggle between 1099 and 1100. The 1600 case shows that nothing
    // further changes.
    const WidthCase cases[] = {{599, false, 0, false},
                               {600, true, 80, false},
                               {1099, true, 80, false},
                               {1100, true, 248, true},
                               {1600, true, 248, true}};
    for (const WidthCase& c : cases) {
        auto w = kitWindow({.size = {c.width, 800}});
        auto* s = new LookScaffold(new QLabel(QStringLiteral("body")), {}, nullptr, w.get());
        s->resize(c.width, 800);
        w->show();
        // Fatal on purpose: the checks below dereference the rail.
        ASSERT_EQ(s->rail() != nullptr, c.rail) << c.width;
        if (!c.rail) continue;
        EXPECT_EQ(s->rail()->width(), c.railWidth) << c.width;
        EXPECT_EQ(s->rail()->toggleButton() != nullptr, c.toggle) << c.width;
        // The stack takes exactly what the rail leaves: 600 - 80 = 520, and 1100 - 248 = 852.
        EXPECT_EQ(s->stack()->width(), c.width - c.railWidth);
    }
}

TEST(LookScaffold, TheRailAndTheBodyEndAboveABarFloatingOverTheContent) {
    auto w = kitWindow({.size = {1100, 800}});
    auto* s = new LookScaffold(new QLabel(QStringLiteral("body")), {}, nullptr, w.get());
    s->resize(1100, 800);
    w->show();
    ASSERT_NE(s->rail(), nullptr);
    QWidget* settings = s->rail()->tile(RailItem::settings);
    // Measured in the scaffold's coordinates, because a tile's own y is relative to its parent and
    // would hide a move of that parent.
    const auto bottomOf = [&](QWidget* tile) { return tile->mapTo(s, QPoint(0, tile->height())).y(); };
    const int resting = bottomOf(settings);
    // The 0 comes second so that the pass also proves the space is given back once the bar is
    // gone.
    for (const int inset : {76, 0}) {
        SCOPED_TRACE(inset);
        setBottomContentInset(w.get(), inset);
        QCoreApplication::processEvents();
        // The last tile (a new one after a rebuild) stays clear of the bar's band.
        settings = s->rail()->tile(RailItem::settings);
        // Only the tiles move up; the rail itself keeps the full 800 so that its ground still
        // reaches the window's edge. The body does shrink, to 800 - 76 = 724.
        EXPECT_EQ(bottomOf(settings), resting - inset);
        EXPECT_EQ(s->rail()->height(), 800);
        EXPECT_EQ(s->body()->height(), 800 - inset);
        // Configuring the rail again must not lose the inset. The tile is fetched anew afterwards,
        // since the old pointer may belong to a tile that was replaced.
        s->rail()->configure(RailItem::search, false, true);
        QCoreApplication::processEvents();
        settings = s->rail()->tile(RailItem::settings);
        EXPECT_EQ(bottomOf(settings), resting - inset);
    }
}

TEST(LookScaffold, NoRailWhenTurnedOff) {
    // Wide enough for the expanded rail, so the option alone can be what keeps it away.
    auto w = kitWindow({.size = {1600, 800}});
    auto* s = new LookScaffold(new QLabel(QStringLiteral("body")), {.showRail = false}, nullptr, w.get());
    s->resize(1600, 800);
    w->show();
    EXPECT_EQ(s->rail(), nullptr);
}

TEST(LookScaffold, RailOnTheStartSideAndContentCentredBesideIt) {
    for (const bool arabic : {false, true}) {
        auto w = kitWindow({.arabic = arabic, .size = {1400, 800}});
        auto* body = new QLabel(QStringLiteral("body"));
        auto* s = new LookScaffold(body, {.maxWidth = 760}, nullptr, w.get());
        s->resize(1400, 800);
        w->show();
        ASSERT_NE(s->rail(), nullptr);
        // Right to left, the rail starts at 1400 - 248 = 1152 and ends at the right edge.
        EXPECT_EQ(s->rail()->x(), arabic ? 1400 - 248 : 0);
        EXPECT_EQ(s->stack()->width(), 1152);
        EXPECT_EQ(body->width(), 760);
        // Centred in the space beside the rail, not in the window: (1152 - 760) / 2 = 196.
        EXPECT_EQ(body->x(), (1152 - 760) / 2);
        // The class comes from the 1152 pixels beside the rail. The body's own 760 would be medium
        // and the window's 1400 would be large.
        EXPECT_EQ(windowClassOf(body), WindowClass::expanded);
    }
}

TEST(LookScaffold, ToggleIsStoredAndReadBack) {
    auto store = std::make_shared<PreferenceStore>();
    {
        // Declared before the window, so it is destroyed after the scaffold that was given its
        // address.
        ProviderContainer c({overrideValue(sharedPreferencesProvider, store)});
        auto w = kitWindow({.size = {1100, 800}});
        auto* s = new LookScaffold(new QLabel(QStringLiteral("b")), {}, &c, w.get());
        s->resize(1100, 800);
        w->show();
        ASSERT_EQ(s->rail()->width(), 248);
        // The click takes effect at once: width and store are both checked without running the
        // event loop.
        s->rail()->toggleButton()->click();
        EXPECT_EQ(s->rail()->width(), 80);
        EXPECT_EQ(store->getBool(QStringLiteral("ui.sidebarCollapsed")), true);
    }
    // The first container and its scaffold are gone by now, so the collapsed state can only come
    // from the shared store.
    ProviderContainer again({overrideValue(sharedPreferencesProvider, store)});
    EXPECT_TRUE(again.read(sidebarCollapsedProvider).state());
}

TEST(LookScaffold, SelectedEntryFromLocationOrOption) {
    auto w = kitWindow({.size = {1200, 800}});
    QStringList log;
    auto* s = new LookScaffold(new QLabel(QStringLiteral("b")), {}, nullptr, w.get());
    // Both callbacks log the bare location, so this test does not depend on whether an entry uses
    // go or push.
    s->setNavigator({[&](const QString& l) { log << l; }, [&](const QString& l) { log << l; }, nullptr, nullptr});
    s->resize(1200, 800);
    s->setLocation(QStringLiteral("/settings"));
    w->show();
    EXPECT_EQ(s->rail()->selected(), RailItem::settings);
    s->rail()->tile(RailItem::settings)->click();  // the selected tile does nothing
    EXPECT_TRUE(log.isEmpty());
    s->rail()->tile(RailItem::search)->click();
    EXPECT_EQ(log, QStringList{"/search"});
    // The selection must also reach assistive technology, not just the painting.
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(s->rail()->tile(RailItem::settings));
    EXPECT_TRUE(a->state().selected);

    // The location "/" alone would select home, so finding hifz shows that the fixed option wins
    // over it.
    auto* fixed = new LookScaffold(new QLabel(QStringLiteral("b")), {.railItem = RailItem::hifz}, nullptr, w.get());
    fixed->setLocation(QStringLiteral("/"));
    fixed->resize(1200, 800);
    // Needed because the window is already visible, and Qt keeps a child hidden when it is added
    // to a shown parent.
    fixed->show();
    ASSERT_NE(fixed->rail(), nullptr);
    EXPECT_EQ(fixed->rail()->selected(), RailItem::hifz);
}

// A bottom bar that paints nothing: what shows through it is the scaffold's own.
struct ClearBar : QWidget {
    QSize sizeHint() const override { return {10, 60}; }
};

TEST(LookScaffold, GroundColourEverywhereBesideTheRailWithABottomBar) {
    for (const int width : {1100, 500}) {  // with the rail and without
        for (const int inset : {0, 76}) {  // a bar floating over the content leaves a strip under the bottom bar
            SCOPED_TRACE(::testing::Message() << width << " wide, inset " << inset);
            auto w = kitWindow({.style = InterfaceStyle::handasi, .size = {width, 800}});
            // The pattern is off, so one flat colour is expected and any other pixel is a gap or a
            // leftover.
            auto* s = new LookScaffold(new QWidget, {.pattern = false}, nullptr, w.get());
            s->setBottomBar(new ClearBar);
            s->resize(width, 800);
            w->show();
            setBottomContentInset(w.get(), inset);
            QCoreApplication::processEvents();
            // Image pixels are read below with widget coordinates, which agree at a device pixel
            // ratio of one.
            const QImage img = s->grab().toImage();
            const QColor ground = lookOf(s).bg;
            const int from = s->rail() ? s->rail()->width() : 0;
            // Sampling every third row and fifth column cannot step over a strip 60 or 76 pixels
            // tall.
            for (int y = 0; y < 800; y += 3)
                for (int x = from; x < width; x += 5) ASSERT_EQ(img.pixelColor(x, y), ground) << x << "," << y;
        }
    }
}

TEST(Rail, LabelsFollowTheLanguageAndElderlyTilesAreTaller) {
    auto en = kitWindow({.arabic = false});
    // These rails live on the stack although they have a parent. They must be declared after their
    // window, so that they are destroyed first and leave its child list before it deletes its
    // children.
    Rail railEn(RailItem::home, false, true, en.get());
    EXPECT_EQ(railEn.tile(RailItem::tracker)->text(), QStringLiteral("My prayers"));
    EXPECT_EQ(railEn.tile(RailItem::home)->height(), 46);
    auto ar = kitWindow({.arabic = true, .elderly = true});
    Rail railAr(RailItem::home, false, true, ar.get());
    EXPECT_EQ(railAr.tile(RailItem::tracker)->text(), QStringLiteral("صلواتي"));
    EXPECT_EQ(railAr.tile(RailItem::home)->height(), 56);
    // Nothing is selected and the rail is collapsed: the tooltip carries the name, and tiles are
    // 56 tall even without the elderly setting.
    Rail collapsed(std::nullopt, true, false, en.get());
    EXPECT_EQ(collapsed.tile(RailItem::qibla)->toolTip(), QStringLiteral("Qibla"));
    EXPECT_EQ(collapsed.tile(RailItem::qibla)->height(), 56);
}

TEST(Rail, AShortRailFadesTheEdgeThatHidesMoreGroups) {
    auto w = kitWindow({.arabic = true, .size = {400, 820}});
    auto* rail = new Rail(RailItem::home, false, true, w.get());
    w->show();
    auto* scroll = rail->findChild<QScrollArea*>(QStringLiteral("rail-list"));
    ASSERT_NE(scroll, nullptr);
    auto* top = scroll->findChild<QWidget*>(QStringLiteral("rail-fade-top"));
    auto* bottom = scroll->findChild<QWidget*>(QStringLiteral("rail-fade-bottom"));
    ASSERT_TRUE(top && bottom);
    const struct {
        int height;
        bool scrolledToEnd;
        bool topShown, bottomShown;
    } cases[] = {{820, false, false, true}, {820, true, true, false}, {1600, false, false, false}};
    for (const auto& c : cases) {
        rail->resize(rail->width(), c.height);
        // The scroll range has to be up to date first, otherwise maximum() would still belong to
        // the previous height.
        QCoreApplication::processEvents();
        QScrollBar* bar = scroll->verticalScrollBar();
        bar->setValue(c.scrolledToEnd ? bar->maximum() : 0);
        EXPECT_EQ(top->isVisible(), c.topShown) << c.height << c.scrolledToEnd;
        EXPECT_EQ(bottom->isVisible(), c.bottomShown) << c.height << c.scrolledToEnd;
        // The fade lies over the scrolling list's own edge, never over the footer.
        if (bottom->isVisible()) {
            EXPECT_EQ(bottom->geometry().bottom(), scroll->viewport()->geometry().bottom());
        }
    }
}

TEST(Rail, TheCurrentEntryOfAShortRailIsScrolledIntoView) {
    auto w = kitWindow({.size = {400, 600}});
    auto* rail = new Rail(RailItem::tracker, false, true, w.get());
    rail->resize(rail->width(), 600);
    w->show();
    auto* scroll = rail->findChild<QScrollArea*>(QStringLiteral("rail-list"));
    ASSERT_NE(scroll, nullptr);
    QAbstractButton* tile = rail->tile(RailItem::tracker);
    // Scrolling may follow only after the layout has run, hence the wait. A value above 0 also
    // proves that the tile did not simply fit from the start.
    ASSERT_TRUE(testing::spinUntil([&] { return scroll->verticalScrollBar()->value() > 0; }, 1000));
    // Mapped into the viewport, so the check asks for the whole tile to be visible, not just a
    // part of it.
    const QRect shown(tile->mapTo(scroll->viewport(), QPoint(0, 0)), tile->size());
    EXPECT_TRUE(scroll->viewport()->rect().contains(shown));
}

// A boundary belongs to the wider class: 600 is already medium and 1280 already large, while 599
// and 1279 stay below.
TEST(WindowClass, Breakpoints) {
    EXPECT_EQ(windowClassForWidth(599), WindowClass::compact);
    EXPECT_EQ(windowClassForWidth(600), WindowClass::medium);
    EXPECT_EQ(windowClassForWidth(900), WindowClass::expanded);
    EXPECT_EQ(windowClassForWidth(1279), WindowClass::expanded);
    EXPECT_EQ(windowClassForWidth(1280), WindowClass::large);
    EXPECT_EQ(windowClassText(WindowClass::expanded), QStringLiteral("WindowClass.expanded"));
}

TEST(LookBackground, CoverageByStyle) {
    using C = LookBackground::Coverage;
    // Each row reads style, dark, pattern asked for, expected coverage. Makhtuta is covered even
    // when no pattern is asked for, handasi gets at most a band, and layli is covered when dark or
    // when asked.
    const std::tuple<InterfaceStyle, bool, bool, C> cases[] = {
        {InterfaceStyle::makhtuta, false, false, C::whole}, {InterfaceStyle::makhtuta, true, false, C::whole},
        {InterfaceStyle::handasi, false, false, C::none},   {InterfaceStyle::handasi, false, true, C::band},
        {InterfaceStyle::layli, true, false, C::whole},     {InterfaceStyle::layli, false, false, C::none},
        {InterfaceStyle::layli, false, true, C::whole},
    };
    for (const auto& [style, dark, pattern, expected] : cases)
        EXPECT_EQ(LookBackground::coverage(UiLook::resolve(style, dark), pattern), expected);
}

TEST(LookBackground, HandasiPatternOnlyInTheTopBand) {
    auto w = kitWindow({.style = InterfaceStyle::handasi, .size = {400, 600}});
    auto* bg = new LookBackground(true, w.get());
    bg->resize(400, 600);
    w->show();
    const QImage img = bg->grab().toImage();
    const QColor plain = lookOf(w.get()).bg;
    bool patternAbove = false;
    // One differing pixel is enough, and both loops stop at the first.
    for (int x = 0; x < 400 && !patternAbove; ++x)
        for (int y = 0; y < 250 && !patternAbove; ++y) patternAbove = img.pixelColor(x, y) != plain;
    EXPECT_TRUE(patternAbove);
    // Rows 250 to 269 are left unchecked, so the band may end anywhere in that gap; from 270 down
    // the ground must be plain.
    for (int x = 0; x < 400; x += 3)
        for (int y = 270; y < 600; y += 7) ASSERT_EQ(img.pixelColor(x, y), plain) << x << "," << y;
}

struct BarCase {
    bool showBack;
    bool canPop;
    // The number of 48 pixel squares put at the end of the bar.
    int actions;
    int start;
    int end;
};

TEST(LookTopBar, SlotWidths) {
    // The start slot is 48 only when back is both wanted and possible, otherwise 16. The end slot
    // holds the actions, 2 * 48 = 96, but keeps 48 when back is wanted, even if there is nothing
    // to pop.
    const BarCase cases[] = {
        {false, false, 0, 16, 16}, {true, false, 0, 16, 48}, {true, true, 2, 48, 96}, {true, true, 0, 48, 48}};
    for (const BarCase& c : cases) {
        auto w = kitWindow();
        QList<QWidget*> actions;
        for (int i = 0; i < c.actions; ++i) {
            auto* a = new QWidget;
            a->setFixedSize(48, 48);
            actions << a;
        }
        auto* bar = new LookTopBar({.title = QStringLiteral("Title"),
                                    .actions = actions,
                                    .showBack = c.showBack,
                                    .canPop = [&] { return c.canPop; }},
                                   w.get());
        // Only the width is forced; the height stays the bar's own, so the check for 64 below
        // means something.
        bar->resize(600, bar->height());
        w->show();
        EXPECT_EQ(bar->startSlot()->width(), c.start);
        EXPECT_EQ(bar->endSlot()->width(), c.end);
        EXPECT_EQ(bar->height(), 64);
    }
}

// A pushed screen builds its bar before the bar stands in the screen: the back arrow and the
// look's secondary grey must read on the bar's ground in the look the screen is drawn in.
TEST(LookTopBar, TheBackArrowAndTheGreyReadOnTheGroundOfEveryLook) {
    // Walks every style with every mode, so a newly added value is covered without touching this
    // test.
    for (const InterfaceStyle style : allValues<InterfaceStyle>()) {
        for (const ThemeModeId mode : allValues<ThemeModeId>()) {
            const QString where = toName(style) + QLatin1Char(':') + toName(mode);
            auto w = kitWindow({.style = style, .mode = mode});
            auto* bar = new LookTopBar({.title = QStringLiteral("Title"), .canPop = [] { return true; }});
            auto* dressed = new LookTheme(bar, w.get());
            dressed->resize(600, bar->height());
            w->show();
            auto* back = bar->findChild<KitIconButton*>(QStringLiteral("top-bar-back"));
            ASSERT_NE(back, nullptr) << where.toStdString();
            // Read from the bar once it stands inside the theme, so it is the look it is drawn in
            // and not the one it was built with.
            const UiLook look = lookOf(bar);
            // 4.5 to 1 is the WCAG AA minimum for text of normal size.
            EXPECT_GE(contrastRatio(back->foreground(), look.bg), 4.5) << where.toStdString();
            EXPECT_GE(contrastRatio(look.muted, look.bg), 4.5) << where.toStdString();
        }
    }
}

}  // namespace
}  // namespace norvex
