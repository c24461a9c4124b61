/*
 * Pins down the small decision functions behind the reader with tables of inputs and expected
 * answers: keys, wheel steps, spreads, route arguments, layers and fonts. The functions get what
 * they need as arguments, so no screen is opened. WheelTurns is the exception that keeps state:
 * its answer depends on the steps and times it was given before, so the order of those calls
 * matters. Route tests go through the real location parser and route matcher first, which means a
 * changed route pattern can fail them as well.
 */
#include "features/mushaf/presentation/reader_input.h"

#include "features/mushaf/presentation/mushaf_route_args.h"
#include "features/mushaf/presentation/mushaf_screen.h"
#include "features/mushaf/presentation/mushaf_screen_state.h"
#include "features/mushaf/presentation/page_label.h"

#include "core/router/location.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

TEST(MushafPagerInput, KeyTable) {
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        // An empty value means the reader leaves the key alone.
        std::optional<ReaderKey> action;
    };
    // Apart from the keypad flag, modifiers must match exactly. F searches with Ctrl or Meta, but
    // plain F and Ctrl+Shift+F give nothing, and Left stops turning the page once Shift is held.
    const Case cases[] = {
        {Qt::Key_Left, Qt::NoModifier, ReaderKey::next},
        {Qt::Key_PageDown, Qt::NoModifier, ReaderKey::next},
        {Qt::Key_Right, Qt::NoModifier, ReaderKey::previous},
        {Qt::Key_PageUp, Qt::KeypadModifier, ReaderKey::previous},  // Num Lock changes nothing
        {Qt::Key_Space, Qt::NoModifier, ReaderKey::listen},
        {Qt::Key_G, Qt::NoModifier, ReaderKey::goToPage},
        {Qt::Key_Slash, Qt::KeypadModifier, ReaderKey::search},
        {Qt::Key_F, Qt::ControlModifier, ReaderKey::search},
        {Qt::Key_F, Qt::MetaModifier, ReaderKey::search},
        {Qt::Key_Escape, Qt::NoModifier, ReaderKey::escape},
        {Qt::Key_F, Qt::NoModifier, std::nullopt},
        {Qt::Key_Left, Qt::ShiftModifier, std::nullopt},
        {Qt::Key_G, Qt::ControlModifier, std::nullopt},
        {Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier, std::nullopt},
    };
    // The rows have no names, so the key and modifiers are printed to identify a failing one.
    for (const Case& c : cases) EXPECT_EQ(readerKeyOf(c.key, c.modifiers), c.action) << c.key << " " << c.modifiers;
}

TEST(MushafPagerInput, OneTurnPerWheelBurst) {
    WheelTurns wheel;
    // Times are passed in rather than read from a clock, so burst timing is tested without
    // waiting.
    const QDateTime t0 = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000);
    const auto at = [&](int ms) { return t0.addMSecs(ms); };
    EXPECT_EQ(wheel.step({.dy = 100}, at(0)), 1);               // a notch turned down: next
    EXPECT_EQ(wheel.step({.dy = 100}, at(200)), std::nullopt);  // same burst
    // The burst is measured from the last turn, at 0, and not from the swallowed step at 200. If
    // swallowed steps extended it, this step would be only 200 ms late and give nothing, as the
    // one before did.
    EXPECT_EQ(wheel.step({.dy = 100}, at(400)), 1);
    EXPECT_EQ(wheel.step({.dy = -100}, at(800)), -1);
    EXPECT_EQ(wheel.step({.dx = 100}, at(1200)), -1);                       // to the right: back
    EXPECT_EQ(wheel.step({.dx = -100}, at(1600)), 1);                       // to the left: next
    EXPECT_EQ(wheel.step({.dx = 30, .dy = -60}, at(2000)), -1);             // the larger part decides
    EXPECT_EQ(wheel.step({.dx = 0.2, .dy = 0.5}, at(2400)), std::nullopt);  // too small
    EXPECT_EQ(wheel.step({.dy = 100}, at(2500)), 1);                        // a dropped step starts no burst
    // Qt's angle delta: 120 a notch, positive away from the user and to the left.
    EXPECT_EQ(wheelInputOf(QPoint(0, -120)), (WheelInput{.dx = 0, .dy = 100}));
    // Two notches of 120 become 2 * 100 with the sign flipped. Qt's positive x is to the left, and
    // the resulting negative dx is what step() takes as next.
    EXPECT_EQ(wheelInputOf(QPoint(240, 0)), (WheelInput{.dx = -200, .dy = 0}));
}

TEST(MushafPagerInput, SpreadsNeedAWideColumn) {
    // A spread needs the first flag set, the second clear, and a column that is both wider than
    // high and wide enough. At these heights 780 is too narrow and 1000 is enough.
    EXPECT_TRUE(wantSpreads({1000, 700}, true, false));
    EXPECT_TRUE(wantSpreads({1280, 820}, true, false));
    EXPECT_FALSE(wantSpreads({700, 1000}, true, false));
    EXPECT_FALSE(wantSpreads({780, 600}, true, false));  // wider than high but narrow
    EXPECT_FALSE(wantSpreads({1000, 700}, false, false));
    EXPECT_FALSE(wantSpreads({1000, 700}, true, true));  // a recitation test never spreads
}

RouteMatch matchOf(const QString& location) {
    // The location must match a route, because the result is dereferenced at once. The last match
    // is the one that carries the arguments.
    return matchRoute(Location::parse(location))->last();
}

TEST(MushafScreenRoute, ArgumentsAndTheirChecks) {
    const MushafRouteArgs full = MushafRouteArgs::of(
        matchOf("/mushaf?page=12&v=7&s=2&a=255&hifz=quarter&from=2:1&to=2:5&listen=1&memorize=1&entry=search"));
    EXPECT_EQ(full.page, 12);
    EXPECT_EQ(full.nonce, QStringLiteral("7"));
    // The verse is built from two arguments, s for the surah and a for the ayah, and exists only
    // when both are there.
    EXPECT_EQ(full.verse(), (VerseKey{2, 255}));
    EXPECT_TRUE(full.listen);
    EXPECT_TRUE(full.memorize);
    EXPECT_EQ(full.entry, EntryPoint::search);
    EXPECT_TRUE(full.testing());

    // A bad argument falls back on its own value without rejecting the whole location: page
    // becomes absent, listen false and entry other.
    const MushafRouteArgs odd =
        MushafRouteArgs::of(matchOf("/mushaf?page=x&s=2&hifz=juz&from=1:1&listen=yes&entry=nowhere"));
    EXPECT_EQ(odd.page, std::nullopt);
    EXPECT_EQ(odd.verse(), std::nullopt);  // "a" missing
    EXPECT_FALSE(odd.testing());           // not a unit kind
    EXPECT_FALSE(odd.listen);
    EXPECT_EQ(odd.entry, EntryPoint::other);
    EXPECT_FALSE(MushafRouteArgs::of(matchOf("/mushaf?hifz=page")).testing());  // no "from"
    // A start is enough for a test; "to" may be left out.
    EXPECT_TRUE(MushafRouteArgs::of(matchOf("/mushaf?hifz=page&from=3:1")).testing());

    // Verses that name nothing count as absent: surah outside 1..114, ayah 0 or beyond the count.
    const auto count = [](qint64 surah) -> std::optional<qint64> { return surah == 1 ? 7 : surah <= 114 ? 20 : 0; };
    // The counting function answers 20 for surah 0, so 0:1 would pass a check against the count
    // alone. It is refused only if namesVerse tests the surah range itself. For 115 the count is
    // 0, and 1:8 is one past the 7 verses of surah 1.
    for (const auto& [verse, names] : {std::pair{VerseKey{1, 7}, true},
                                       {VerseKey{1, 8}, false},
                                       {VerseKey{0, 1}, false},
                                       {VerseKey{115, 1}, false},
                                       {VerseKey{2, 0}, false}})
        EXPECT_EQ(namesVerse(verse, count(verse.surah)), names) << verse.surah << ":" << verse.ayah;
    // With no count known, the upper limit on the ayah is not applied, so a valid link is not
    // dropped while data is loading.
    EXPECT_TRUE(namesVerse({2, 286}, std::nullopt));  // the surah list not loaded yet
    // One end that names no verse empties the whole scope. 1:9 is past verse 7, and the range is
    // neither cut to 1:7 nor kept as an open start at 1:2.
    EXPECT_EQ(MushafRouteArgs::of(matchOf("/mushaf?from=1:2&to=1:9&memorize=1")).memorizeScope(count), MemorizeScope{});
    EXPECT_EQ(MushafRouteArgs::of(matchOf("/mushaf?from=1:2&to=1:6&memorize=1")).memorizeScope(count),
              (MemorizeScope{VerseKey{1, 2}, VerseKey{1, 6}}));
    // The same holds for a start that can't be parsed, even though 1:6 is a real verse.
    EXPECT_EQ(MushafRouteArgs::of(matchOf("/mushaf?from=1:x&to=1:6&memorize=1")).memorizeScope(count), MemorizeScope{});
}

TEST(MushafScreenLayers, ShowConditions) {
    using L = MushafLayer;
    const MushafLayerInputs idle{};
    const MushafLayerInputs chrome{.chromeVisible = true};
    // playerNormal keeps its default here, and that default has to be true: this input expects the
    // player bar, while the next one differs only by setting it to false and expects the floating
    // player.
    const MushafLayerInputs playing{.playerActive = true};
    const MushafLayerInputs pill{.playerActive = true, .playerNormal = false};
    // A selection wins over an active player, so the verse services take the place of the bar.
    const MushafLayerInputs selected{.selection = true, .playerActive = true};
    const MushafLayerInputs other{.editionDiffers = true};
    const MushafLayerInputs otherWithBars{.chromeVisible = true, .editionDiffers = true};
    const MushafLayerInputs test{.testing = true, .memorizing = true};
    const MushafLayerInputs focusPanel{.playerActive = true, .focusMode = true, .focusToolsShown = true};
    struct Case {
        const char* name;
        // Rows refer to the inputs above instead of copying them, so those must stay alive as long
        // as the table.
        const MushafLayerInputs& in;
        QList<L> shown;
    };
    // These two layers show whatever the inputs are; each row adds only what its state brings. The
    // plan banner is the first to give way, as bars, a player, a selection or a test remove it.
    const QList<L> always{L::pageArea, L::prostrationCards};
    const Case cases[] = {
        {"idle", idle, always + QList<L>{L::planBanner}},
        {"chrome", chrome, always + QList<L>{L::scrim, L::topControls, L::bottomControls}},
        {"playing", playing, always + QList<L>{L::playerBar}},
        {"pill", pill, always + QList<L>{L::floatingPlayer}},
        {"selected", selected, always + QList<L>{L::verseServices}},
        {"other edition", other, always + QList<L>{L::downloadingBanner, L::planBanner}},
        {"other edition, bars", otherWithBars, always + QList<L>{L::scrim, L::topControls, L::bottomControls}},
        {"test", test, always + QList<L>{L::testBar}},
        {"focus panel", focusPanel, always},
    };
    for (const Case& c : cases) {
        QList<L> shown;
        // The walk ends at prostrationCards, which therefore has to stay the last value of the
        // enum. A layer added after it would not be checked here.
        for (int i = 0; i <= int(L::prostrationCards); ++i)
            if (mushafLayerShown(L(i), c.in)) shown.append(L(i));
        // Both lists are sorted so that the rows can name layers in any order.
        std::sort(shown.begin(), shown.end());
        QList<L> want = c.shown;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(shown, want) << c.name;
    }
    // 900 is the first width that has room for the pane. Below it the flags don't matter, and
    // above it a cleared second flag or a set third flag still hides the pane.
    EXPECT_TRUE(sidePaneShown(true, true, false, 900));
    EXPECT_FALSE(sidePaneShown(true, true, false, 899));
    EXPECT_FALSE(sidePaneShown(true, false, false, 1200));
    EXPECT_FALSE(sidePaneShown(true, true, true, 1200));
}

TEST(MushafScreenLabels, FontFamilies) {
    // The whole list is compared because order matters: Qt takes a glyph from the first family
    // that has it and uses the later ones as fallbacks.
    EXPECT_EQ(readerFontFamilies(UiFont::changa),
              (QStringList{"NorvexDigits", "Changa", "IBMPlexSansArabic", "IBMPlexSans"}));
    EXPECT_EQ(readerFontFamilies(UiFont::kfgqpcAn), (QStringList{"KFGQPCAN", "IBMPlexSansArabic", "IBMPlexSans"}));
    EXPECT_EQ(readerFontFamilies(UiFont::plex).first(), QStringLiteral("IBMPlexSansArabic"));
}

}  // namespace
}  // namespace norvex
