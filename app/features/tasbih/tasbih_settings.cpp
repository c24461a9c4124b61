/*
 * Loads the tasbih settings from the preference store into one value and changes them a field at a
 * time. Each setter first calls replace, which swaps the value in memory and signals a real
 * difference, then starts the save and returns its future. Listeners therefore see the new value
 * without waiting for the save.
 */
#include "features/tasbih/tasbih_settings.h"

#include "core/settings/settings_controller.h"

namespace norvex {

namespace {
// Gives none for a missing key as well as for text that tryFromName does not turn into a value, so
// the caller decides on the fallback.
template <NamedEnum E>
std::optional<E> storedEnum(const PreferenceStore& prefs, const QString& key) {
    const std::optional<QString> text = prefs.getString(key);
    if (!text) return std::nullopt;
    return tryFromName<E>(*text);
}
}  // namespace

TasbihSettings TasbihSettings::copyWith(const Changes& changes) const {
    TasbihSettings next = *this;
    if (changes.style) next.style = *changes.style;
    // The setting is itself optional, as is dhikr below: an unset change keeps the old value, so
    // neither can be cleared this way.
    if (changes.render) next.render = changes.render;
    if (changes.material) next.material = *changes.material;
    if (changes.haptics) next.haptics = *changes.haptics;
    if (changes.sound) next.sound = *changes.sound;
    if (changes.keepScreenOn) next.keepScreenOn = *changes.keepScreenOn;
    if (changes.volumeKeys) next.volumeKeys = *changes.volumeKeys;
    if (changes.dhikr) next.dhikr = changes.dhikr;
    // A function, because the new target may itself be none: no function keeps the old target,
    // while one returning nullopt clears it.
    if (changes.target) next.target = changes.target();
    return next;
}

TasbihSettings TasbihSettings::read(const PreferenceStore& prefs) {
    const TasbihSettings defaults;
    TasbihSettings settings;
    settings.style = storedEnum<TasbihStyle>(prefs, tasbih_keys::style).value_or(defaults.style);
    // Stays none when no usable name is stored, where style and material take a default.
    settings.render = storedEnum<MisbahaRender>(prefs, tasbih_keys::render);
    settings.material = storedEnum<BeadMaterial>(prefs, tasbih_keys::material).value_or(defaults.material);
    settings.haptics = prefs.getBool(tasbih_keys::haptics).value_or(defaults.haptics);
    settings.sound = prefs.getBool(tasbih_keys::sound).value_or(defaults.sound);
    settings.keepScreenOn = prefs.getBool(tasbih_keys::keepScreenOn).value_or(defaults.keepScreenOn);
    settings.volumeKeys = prefs.getBool(tasbih_keys::volumeKeys).value_or(defaults.volumeKeys);
    settings.dhikr = prefs.getString(tasbih_keys::dhikr);
    // A missing key and a stored 0 differ: the first gives the default target, the second means no
    // target. A stored 33 reads as 33, and -5 as none.
    if (!prefs.containsKey(tasbih_keys::target)) {
        settings.target = kDefaultTasbihTarget;
    } else {
        // A value of another type reads as missing, the way every typed read does.
        const std::optional<qint64> stored = prefs.getInt(tasbih_keys::target);
        if (!stored)
            settings.target = kDefaultTasbihTarget;
        else if (*stored < 1)
            settings.target = std::nullopt;
        else
            settings.target = stored;
    }
    return settings;
}

TasbihSettingsController::TasbihSettingsController(Ref& ref)
    : ref_(ref), state_(TasbihSettings::read(readPrefs(ref))) {}

void TasbihSettingsController::replace(const TasbihSettings::Changes& changes) {
    TasbihSettings next = state_.copyWith(changes);
    // Setting the value already held signals nothing, though the calling setter still saves it.
    if (next == state_) return;
    state_ = std::move(next);
    Q_EMIT changed();
}

QFuture<void> TasbihSettingsController::setStyle(TasbihStyle style) {
    replace({.style = style});
    return readPrefs(ref_).setString(tasbih_keys::style, toName(style));
}

QFuture<void> TasbihSettingsController::setRender(MisbahaRender render) {
    replace({.render = render});
    return readPrefs(ref_).setString(tasbih_keys::render, toName(render));
}

QFuture<void> TasbihSettingsController::setMaterial(BeadMaterial material) {
    replace({.material = material});
    return readPrefs(ref_).setString(tasbih_keys::material, toName(material));
}

QFuture<void> TasbihSettingsController::setHaptics(bool on) {
    replace({.haptics = on});
    return readPrefs(ref_).setBool(tasbih_keys::haptics, on);
}

QFuture<void> TasbihSettingsController::setSound(bool on) {
    replace({.sound = on});
    return readPrefs(ref_).setBool(tasbih_keys::sound, on);
}

QFuture<void> TasbihSettingsController::setKeepScreenOn(bool on) {
    replace({.keepScreenOn = on});
    return readPrefs(ref_).setBool(tasbih_keys::keepScreenOn, on);
}

QFuture<void> TasbihSettingsController::setVolumeKeys(bool on) {
    replace({.volumeKeys = on});
    return readPrefs(ref_).setBool(tasbih_keys::volumeKeys, on);
}

QFuture<void> TasbihSettingsController::setDhikr(const QString& id) {
    replace({.dhikr = id});
    // The id is saved without checking that it is on offer; chosenDhikr falls back to the first
    // entry if it is not.
    return readPrefs(ref_).setString(tasbih_keys::dhikr, id);
}

QFuture<void> TasbihSettingsController::setTarget(std::optional<qint64> target) {
    replace({.target = [target] { return target; }});
    // None is saved as 0, which read turns back into none. Removing the key instead would bring
    // the default target back at the next load.
    return readPrefs(ref_).setInt(tasbih_keys::target, target.value_or(0));
}

}  // namespace norvex
