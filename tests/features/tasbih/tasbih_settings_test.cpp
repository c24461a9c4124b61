/*
 * Checks how the tasbih settings are read from the preferences, copied with changes, and stored by
 * their controller. The reading tests fill a bare PreferenceStore and look at what
 * TasbihSettings::read makes of it. The controller tests run in a TasbihWorld and compare the
 * controller's state, the raw stored key and a new read of the same preferences, which have to
 * agree after a setter.
 */
#include "features/tasbih/tasbih_settings.h"
#include "features/tasbih/tasbih_support.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::TasbihWorld;

// An absent target reads as 33, which is not the same as a stored 0, meaning no target. An absent
// render stays empty, so "never chosen" can be told from either choice.
TEST(TasbihSettingsRead, FreshInstallDefaults) {
    const TasbihSettings read = TasbihSettings::read(PreferenceStore());
    EXPECT_EQ(read.style, TasbihStyle::misbaha);
    EXPECT_EQ(read.render, std::nullopt);
    EXPECT_EQ(read.material, BeadMaterial::amber);
    EXPECT_TRUE(read.haptics);
    EXPECT_FALSE(read.sound);
    EXPECT_TRUE(read.keepScreenOn);
    EXPECT_FALSE(read.volumeKeys);
    EXPECT_EQ(read.dhikr, std::nullopt);
    EXPECT_EQ(read.target, 33);
}

TEST(TasbihSettingsRead, StoredValues) {
    // One stored preference and the condition the settings read from it must meet; the name
    // identifies the case when it fails.
    struct Case {
        const char* name;
        std::function<void(PreferenceStore&)> store;
        std::function<bool(const TasbihSettings&)> holds;
    };
    // Unknown names fall back to the default, or to no choice for the render. A whole number below
    // 1 means no target, so -5 and 0 read alike, while 1 is the smallest real target. A target
    // stored as text has the wrong type and is treated as absent: "7" gives 33 and not 7.
    const QList<Case> cases{
        {"unknown style", [](PreferenceStore& p) { (void)p.setString(tasbih_keys::style, "beads"); },
         [](const TasbihSettings& s) { return s.style == TasbihStyle::misbaha; }},
        {"style", [](PreferenceStore& p) { (void)p.setString(tasbih_keys::style, "lcd"); },
         [](const TasbihSettings& s) { return s.style == TasbihStyle::lcd; }},
        {"unknown render", [](PreferenceStore& p) { (void)p.setString(tasbih_keys::render, "3d"); },
         [](const TasbihSettings& s) { return !s.render; }},
        {"render", [](PreferenceStore& p) { (void)p.setString(tasbih_keys::render, "suggested"); },
         [](const TasbihSettings& s) { return s.render == MisbahaRender::suggested; }},
        {"unknown material", [](PreferenceStore& p) { (void)p.setString(tasbih_keys::material, "glass"); },
         [](const TasbihSettings& s) { return s.material == BeadMaterial::amber; }},
        {"target -5", [](PreferenceStore& p) { (void)p.setInt(tasbih_keys::target, -5); },
         [](const TasbihSettings& s) { return !s.target; }},
        {"target 0", [](PreferenceStore& p) { (void)p.setInt(tasbih_keys::target, 0); },
         [](const TasbihSettings& s) { return !s.target; }},
        {"target 1", [](PreferenceStore& p) { (void)p.setInt(tasbih_keys::target, 1); },
         [](const TasbihSettings& s) { return s.target == 1; }},
        {"target as text", [](PreferenceStore& p) { (void)p.setString(tasbih_keys::target, "7"); },
         [](const TasbihSettings& s) { return s.target == 33; }},
        {"haptics off", [](PreferenceStore& p) { (void)p.setBool(tasbih_keys::haptics, false); },
         [](const TasbihSettings& s) { return !s.haptics; }},
    };
    for (const Case& c : cases) {
        // Each case has its own store, so a value written by one cannot affect the next.
        PreferenceStore prefs;
        c.store(prefs);
        EXPECT_TRUE(c.holds(TasbihSettings::read(prefs))) << c.name;
    }
}

TEST(TasbihSettingsRead, CopyWithKeepsAbsentFieldsAndClearsTargetThroughProducer) {
    const TasbihSettings base;
    const TasbihSettings styled = base.copyWith({.style = TasbihStyle::button});
    EXPECT_EQ(styled.style, TasbihStyle::button);
    EXPECT_EQ(styled.target, base.target);
    // The target is itself optional, so an empty value could not say whether to keep it or to
    // clear it. The change therefore carries a function: without one the target stays, and one
    // that returns an empty optional clears it.
    EXPECT_EQ(base.copyWith({.target = [] { return std::optional<qint64>(); }}).target, std::nullopt);
    EXPECT_EQ(base.copyWith({}), base);
}

TEST(TasbihSettingsController, SettersStoreAndNotify) {
    TasbihWorld world;
    TasbihSettingsController& settings = world.container().read(tasbihSettingsProvider);
    int changes = 0;
    QObject::connect(&settings, &TasbihSettingsController::changed, [&] { ++changes; });
    (void)settings.setStyle(TasbihStyle::screen);
    (void)settings.setRender(MisbahaRender::real);
    (void)settings.setMaterial(BeadMaterial::rosewood);
    (void)settings.setHaptics(false);
    (void)settings.setSound(true);
    (void)settings.setKeepScreenOn(false);
    (void)settings.setVolumeKeys(true);
    (void)settings.setDhikr("app:x");
    // One notification for each of the eight setters. Every value above differs from its default,
    // so every call is a real change.
    EXPECT_EQ(changes, 8);
    PreferenceStore& prefs = world.prefs();
    // The setters' results are dropped and nothing is awaited, so this also checks that a stored
    // value can be read back as soon as its setter has returned.
    EXPECT_EQ(prefs.getString(tasbih_keys::style), "screen");
    EXPECT_EQ(prefs.getString(tasbih_keys::render), "real");
    EXPECT_EQ(prefs.getString(tasbih_keys::material), "rosewood");
    EXPECT_EQ(prefs.getBool(tasbih_keys::haptics), false);
    EXPECT_EQ(prefs.getBool(tasbih_keys::sound), true);
    EXPECT_EQ(prefs.getBool(tasbih_keys::keepScreenOn), false);
    EXPECT_EQ(prefs.getBool(tasbih_keys::volumeKeys), true);
    EXPECT_EQ(prefs.getString(tasbih_keys::dhikr), "app:x");
    // Reading the preferences afresh has to give the state in memory; a field stored under the
    // wrong key or name would differ here.
    EXPECT_EQ(TasbihSettings::read(prefs), settings.state());
}

// No target is stored as 0 and the key is not removed, because a missing key would come back as
// the default 33.
TEST(TasbihSettingsController, TargetNoneStoresZeroAndReadsNone) {
    TasbihWorld world;
    TasbihSettingsController& settings = world.container().read(tasbihSettingsProvider);
    (void)settings.setTarget(std::nullopt);
    EXPECT_EQ(settings.state().target, std::nullopt);
    EXPECT_EQ(world.prefs().getInt(tasbih_keys::target), 0);
    EXPECT_EQ(TasbihSettings::read(world.prefs()).target, std::nullopt);
    (void)settings.setTarget(100);
    EXPECT_EQ(TasbihSettings::read(world.prefs()).target, 100);
}

TEST(TasbihSettingsController, VanishedChoiceFallsBackWithoutChangingTheStoredId) {
    TasbihWorld world;
    (void)world.container().read(tasbihSettingsProvider).setDhikr("user:gone");
    // The fallback is judged against the loaded adhkar, so they have to be in before the current
    // dhikr is read.
    world.settle();
    const std::optional<Dhikr> current = world.container().read(currentDhikrProvider);
    ASSERT_TRUE(current);
    EXPECT_EQ(current->id, "app:a");
    // The fallback is made while reading and is not written back, so the user's choice stays in
    // the preferences.
    EXPECT_EQ(world.prefs().getString(tasbih_keys::dhikr), "user:gone");
}

}  // namespace
}  // namespace norvex
