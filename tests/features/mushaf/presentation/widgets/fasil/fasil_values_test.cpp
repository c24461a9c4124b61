/*
 * Pins the value behaviour of a bookmark's mark and of the look it is drawn with, without building
 * a widget. The first test treats the last-touched time as the one field outside equality and
 * hash. The others follow the look from settings, tokens and the reduced-motion flag through of(),
 * then through forMark(), where a mark's own style and material replace those of the look. Each
 * test builds its values afresh, so nothing is shared between them.
 */
#include "features/mushaf/presentation/widgets/fasil/fasil_look.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_mark.h"

#include "core/settings/app_settings.h"
#include "core/ui/contrast.h"
#include "core/ui/norvex_tokens.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

FasilMark sampleFasilValues() {
    return {.id = 7, .name = QStringLiteral("مراجعة"), .color = rgb(0x2F5E9E), .page = 42};
}

TEST(FasilMark, EqualityAndHashIgnoreWhenItWasLastTouched) {
    FasilMark a = sampleFasilValues();
    FasilMark b = sampleFasilValues();
    a.updatedAt = QDateTime(QDate(2025, 3, 1), QTime(10, 0));
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    // One field is changed per case. Setting the style to tint must also make the mark unequal, so
    // an unset style is distinct from tint, although tint is what the look falls back to.
    for (const auto& change : std::vector<std::function<void(FasilMark&)>>{
             [](FasilMark& m) { m.id = 8; }, [](FasilMark& m) { m.name = QStringLiteral("x"); },
             [](FasilMark& m) { m.color = rgb(0x2F5E9F); }, [](FasilMark& m) { m.page = 43; },
             [](FasilMark& m) { m.style = FasilStyle::tint; },
             [](FasilMark& m) { m.material = FasilMaterial::silk; }}) {
        FasilMark c = sampleFasilValues();
        change(c);
        EXPECT_NE(c, b);
    }
}

TEST(FasilLook, ReadsTheSettingsUnderTheTokensInForce) {
    AppSettings settings;
    NorvexTokens tokens;
    EXPECT_EQ(FasilLook::of(tokens, false, settings).style, FasilStyle::tint);  // no stored style
    settings.fasilStyle = FasilStyle::ribbon;
    settings.fasilPlace = FasilPlace::side;
    settings.fasilMaterial = FasilMaterial::velvet;
    settings.fasilTassel = false;
    const FasilLook look = FasilLook::of(tokens, false, settings);
    // The single true at the end is animate; tassel, dark and elderly are all false here.
    EXPECT_EQ(look,
              (FasilLook{FasilStyle::ribbon, FasilPlace::side, FasilMaterial::velvet, false, false, false, true}));

    struct Case {
        ThemeModeId mode;
        bool elderly, reduced, dark, animate;
    };
    // Night and black count as dark, light and white do not. Either reduced motion or the elderly
    // layout alone stops animation: black with reduced set and light with elderly set both expect
    // animate to be false.
    for (const Case& c :
         {Case{ThemeModeId::light, false, false, false, true}, Case{ThemeModeId::white, false, false, false, true},
          Case{ThemeModeId::night, false, false, true, true}, Case{ThemeModeId::black, false, true, true, false},
          Case{ThemeModeId::light, true, false, false, false}}) {
        tokens.mode = c.mode;
        tokens.elderly = c.elderly;
        const FasilLook l = FasilLook::of(tokens, c.reduced, settings);
        EXPECT_EQ(l.dark, c.dark) << toName(c.mode).toStdString();
        EXPECT_EQ(l.animate, c.animate) << toName(c.mode).toStdString();
        EXPECT_EQ(l.elderly, c.elderly);
    }
}

TEST(FasilLook, AMarksOwnStyleAndClothOverrideTheLook) {
    const FasilLook look{.style = FasilStyle::tab, .material = FasilMaterial::linen, .dark = true};
    FasilMark mark = sampleFasilValues();
    // The sample mark sets neither style nor material, so the look comes back unchanged.
    EXPECT_EQ(FasilLook::forMark(look, mark), look);
    mark.style = FasilStyle::ribbon;
    mark.material = FasilMaterial::velvet;
    FasilLook expected = look;
    expected.style = FasilStyle::ribbon;
    expected.material = FasilMaterial::velvet;
    EXPECT_EQ(FasilLook::forMark(look, mark), expected);
    EXPECT_NE(qHash(expected), qHash(look));
}

}  // namespace
}  // namespace norvex
