/*
 * Shows the settings pickers and switch rows as real widgets over a TasbihWorld and checks both
 * directions: a click reaches the preferences and the state, and a change made through the
 * controller reaches the checked row. Comparing refreshes() before and after shows that a change
 * to another field leaves a tile alone. BeadShader is one shared instance, so the render tests put
 * it in a known condition themselves and TearDown resets it.
 */
#include "features/tasbih/presentation/tasbih_settings_tiles.h"

#include "core/ui/kit/kit_switch.h"
#include "core/ui/kit/kit_test_support.h"
#include "core/ui/kit/radio_tile.h"
#include "features/tasbih/misbaha_support.h"
#include "features/tasbih/tasbih_support.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::TasbihWorld;

// A picker of the world's settings in a window of its own.
class TasbihTilesTest : public ::testing::Test {
protected:
    // The window goes first, so that no living picker is there when the shader is reset. Without
    // the reset, the shader's availability would carry over into the next test.
    void TearDown() override {
        window.reset();
        BeadShader::instance().resetForTesting();
    }
    // Builds a tile from the container, the given arguments and, last, its parent window. The new
    // window replaces the old one and destroys its tile, so a pointer from an earlier show() must
    // not be used again.
    template <typename Tile, typename... Args>
    Tile* show(test::KitWindowOptions options, Args&&... args) {
        window = test::kitWindow(options);
        auto* tile = new Tile(world.container(), std::forward<Args>(args)..., window.get());
        tile->resize(400, 300);
        window->show();
        return tile;
    }
    TasbihSettingsController& settings() { return world.container().read(tasbihSettingsProvider); }
    // Gives the first checked button, or -1 when none is checked.
    static int checkedIndex(const QList<QAbstractButton*>& rows) {
        for (qsizetype i = 0; i < rows.size(); ++i)
            if (rows[i]->isChecked()) return int(i);
        return -1;
    }

    TasbihWorld world;
    std::unique_ptr<QWidget> window;
};

// The suites of the three pickers and the switch rows.
class TasbihRenderPickerTest : public TasbihTilesTest {};
class TasbihStylePickerTest : public TasbihTilesTest {};
class BeadMaterialPickerTest : public TasbihTilesTest {};
class TasbihSwitchTest : public TasbihTilesTest {};

// Positions of the two choices in the render picker's rows().
constexpr int kSuggested = 0;
constexpr int kReal = 1;

// The true 3D row is selected unless the flat one was chosen or the shader is known to be missing.
// While availability is unknown it counts as usable, so no stored choice and no answer yet select
// kReal; a stored real with a failed shader selects kSuggested.
TEST_F(TasbihRenderPickerTest, ShowsTheRenderInEffect) {
    // The shader's availability: none while unknown, then yes or no.
    const struct {
        std::optional<MisbahaRender> stored;
        std::optional<bool> available;
        int selected;
    } cases[] = {{std::nullopt, std::nullopt, kReal},
                 {std::nullopt, true, kReal},
                 {std::nullopt, false, kSuggested},
                 {MisbahaRender::real, false, kSuggested},
                 {MisbahaRender::suggested, true, kSuggested},
                 {MisbahaRender::real, true, kReal}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.available) + " " +
                     (c.stored ? toName(*c.stored).toStdString() : std::string("none")));
        // The cases store a render only from the fourth on.
        if (c.stored) (void)settings().setRender(*c.stored);
        // The world is shared by all the cases and a stored render is not cleared between them, so
        // the cases without one have to stay ahead of the others. This check fails if the order is
        // broken.
        EXPECT_EQ(settings().state().render, c.stored);
        // A recording program plays a shader that loads, and a null one plays a shader that fails.
        if (c.available)
            norvex::testing::restartBeadShader(*c.available ? std::make_shared<testing::RecordingBeadProgram>()
                                                            : nullptr);
        else
            BeadShader::instance().resetForTesting();
        auto* picker = show<TasbihRenderPicker>({});
        // The load is finished after the picker is shown, so the picker has to take in the result
        // while it is open.
        if (c.available) norvex::testing::finishBeadShaderLoad();
        ASSERT_EQ(picker->rows().size(), 2);
        EXPECT_EQ(checkedIndex(picker->rows()), c.selected);
        EXPECT_EQ(BeadShader::instance().available(), c.available);
    }
}

TEST_F(TasbihRenderPickerTest, FollowsTheShaderOnceItIsAvailable) {
    (void)settings().setRender(MisbahaRender::real);
    BeadShader& shader = BeadShader::instance();
    norvex::testing::restartBeadShader(nullptr);
    auto* picker = show<TasbihRenderPicker>({});
    norvex::testing::finishBeadShaderLoad();
    ASSERT_EQ(shader.available(), std::optional<bool>(false));
    EXPECT_EQ(checkedIndex(picker->rows()), kSuggested);
    // Choosing "True 3D" stores it, yet the flat chain stays in effect.
    picker->rows()[kReal]->click();
    EXPECT_EQ(world.prefs().getString(tasbih_keys::render), QStringLiteral("real"));
    EXPECT_EQ(checkedIndex(picker->rows()), kSuggested);
    // A shader that loads after all shows the stored choice.
    norvex::testing::restartBeadShader(std::make_shared<testing::RecordingBeadProgram>());
    // The picker from above stays open and the load is started by hand, so the row can move to the
    // stored choice only through the shader's news.
    shader.load();
    norvex::testing::finishBeadShaderLoad();
    EXPECT_EQ(checkedIndex(picker->rows()), kReal);
    // A change that carries no value changes nothing.
    picker->choose(std::nullopt);
    EXPECT_EQ(settings().state().render, MisbahaRender::real);
    EXPECT_EQ(checkedIndex(picker->rows()), kReal);
    picker->rows()[kSuggested]->click();
    EXPECT_EQ(settings().state().render, MisbahaRender::suggested);
    EXPECT_EQ(checkedIndex(picker->rows()), kSuggested);
}

// Row 1 is the button style, the one row that can carry a subtitle here, and it does so in the
// elderly look alone.
TEST_F(TasbihStylePickerTest, SuggestsTheButtonOnlyInTheElderlyLook) {
    for (const bool elderly : {false, true}) {
        for (const bool arabic : {false, true}) {
            // Numbers the four combinations from 0 to 3; the elderly look in English, for
            // instance, is 2.
            SCOPED_TRACE(elderly * 2 + arabic);
            auto* picker = show<TasbihStylePicker>({.arabic = arabic, .elderly = elderly});
            ASSERT_EQ(picker->rows().size(), 4);
            const QString suggestion = elderly ? (arabic ? QStringLiteral("مقترح لوضع كبار السن")
                                                         : QStringLiteral("Suggested for elderly mode"))
                                               : QString();
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(static_cast<RadioTile*>(picker->rows()[i])->subtitle(), i == 1 ? suggestion : QString());
            EXPECT_EQ(picker->rows()[2]->text(),
                      arabic ? QStringLiteral("عداد إلكتروني") : QStringLiteral("Electronic counter"));
        }
    }
}

TEST_F(TasbihStylePickerTest, WritesTheStyleAndIgnoresOtherChanges) {
    auto* picker = show<TasbihStylePicker>({});
    EXPECT_EQ(checkedIndex(picker->rows()), 0);
    // The count is taken once the picker is up, so the comparisons below leave out the refreshes
    // of building it.
    const int shown = picker->refreshes();
    // The target bar and the other controls change other values: the picker stays as it is.
    (void)settings().setTarget(99);
    (void)settings().setMaterial(BeadMaterial::pearl);
    (void)settings().setSound(true);
    EXPECT_EQ(picker->refreshes(), shown);
    picker->rows()[2]->click();
    EXPECT_EQ(world.prefs().getString(tasbih_keys::style), QStringLiteral("lcd"));
    // The click must cost exactly one refresh: none would mean that the picker missed the change,
    // and two that it handled it twice.
    EXPECT_EQ(picker->refreshes(), shown + 1);
    // A change made elsewhere shows.
    (void)settings().setStyle(TasbihStyle::screen);
    EXPECT_EQ(checkedIndex(picker->rows()), 3);
}

// Amber is checked at first because it is the default, with nothing stored. Clicking it must still
// write the key, though the selection does not change, which is why the key's absence is asserted
// beforehand.
TEST_F(BeadMaterialPickerTest, WritesEvenTheSelectedChip) {
    auto* picker = show<BeadMaterialPicker>({.arabic = true});
    ASSERT_EQ(picker->chips().size(), 6);
    EXPECT_EQ(picker->chips()[5]->text(), QStringLiteral("يُسر"));
    EXPECT_EQ(checkedIndex(picker->chips()), 0);
    ASSERT_FALSE(world.prefs().containsKey(tasbih_keys::material));
    picker->chips()[0]->click();
    EXPECT_EQ(world.prefs().getString(tasbih_keys::material), QStringLiteral("amber"));
    picker->chips()[3]->click();
    EXPECT_EQ(settings().state().material, BeadMaterial::rosewood);
    EXPECT_EQ(checkedIndex(picker->chips()), 3);
    const int shown = picker->refreshes();
    (void)settings().setTarget(7);
    EXPECT_EQ(picker->refreshes(), shown);
}

// The full list has four rows and the offered one three, as the volume button row at index 0 is
// held back. Index 2 below counts in the full list.
TEST_F(TasbihSwitchTest, RowsWriteTheirOwnFieldAndVolumeKeysAreNotOffered) {
    const QList<TasbihSwitchRow>& rows = tasbihSwitchRows();
    ASSERT_EQ(rows.size(), 4);
    EXPECT_FALSE(rows[0].offered);
    EXPECT_EQ(rows[0].title.english(), QStringLiteral("Count with the volume buttons"));
    ASSERT_EQ(offeredTasbihSwitchRows().size(), 3);
    for (const TasbihSwitchRow& row : offeredTasbihSwitchRows()) EXPECT_NE(row.title, rows[0].title);
    // Sound is off at first; its switch turns it on and nothing else.
    auto* sound = show<TasbihSwitch>({}, rows[2]);
    ASSERT_NE(sound->toggle(), nullptr);
    EXPECT_FALSE(sound->toggle()->isChecked());
    // The whole state is copied and compared with sound as the one difference, so a switch that
    // also wrote another field would fail here.
    const TasbihSettings before = settings().state();
    sound->toggle()->click();
    TasbihSettings expected = before;
    expected.sound = true;
    EXPECT_EQ(settings().state(), expected);
    EXPECT_TRUE(world.prefs().getBool(tasbih_keys::sound).value_or(false));
    const int shown = sound->refreshes();
    (void)settings().setHaptics(false);
    // Haptics belong to another row, so this switch stays as it is; turning sound off through the
    // controller must uncheck it without a click.
    EXPECT_EQ(sound->refreshes(), shown);
    (void)settings().setSound(false);
    EXPECT_FALSE(sound->toggle()->isChecked());
}

}  // namespace
}  // namespace norvex
