/*
 * Loads the recitation check's settings from the preference store into one value and keeps that
 * value in step with the store as setters run. Reading turns absent or unusable entries into
 * defaults, so the controller starts with a complete state. Each setter passes a partial change
 * through `replace`, which swaps the state and signals, and then hands back the future of its own
 * key's write.
 */
#include "features/tasmee/services/tasmee_settings.h"

#include "core/json/json.h"
#include "core/settings/settings_controller.h"

#include <algorithm>

namespace norvex {

namespace {

// An absent key is looked up as a null string, so it takes the same route to `fallback` as a name
// that matches no enumerator.
template <NamedEnum E>
E storedTasmeeEnum(const PreferenceStore& prefs, const QString& key, E fallback) {
    return fromName<E>(prefs.getString(key).value_or(QString()), fallback);
}

// Only a `FormatError` counts as a damaged entry; any other exception leaves `read`. The damaged
// text stays in the store until `setLast` or `clearLast` replaces it.
std::optional<LastTasmee> storedLastTasmee(const PreferenceStore& prefs) {
    const std::optional<QString> text = prefs.getString(tasmee_keys::last);
    if (!text) return std::nullopt;
    try {
        return LastTasmee::fromJson(parseJson(text->toUtf8(), tasmee_keys::last));
    } catch (const FormatError&) {
        return std::nullopt;
    }
}

}  // namespace

// Takes 64 bits so that the clamp comes before the narrowing: a stored 4294967301 gives 10,
// whereas narrowing first would turn it into 5. A stored 0 gives 1.
int TasmeeSettings::clampToastSeconds(qint64 seconds) {
    return int(std::clamp<qint64>(seconds, kMinToastSeconds, kMaxToastSeconds));
}

TasmeeSettings TasmeeSettings::copyWith(const Changes& changes) const {
    TasmeeSettings next = *this;
    if (changes.autoUpdateModel) next.autoUpdateModel = *changes.autoUpdateModel;
    if (changes.firstUseSeen) next.firstUseSeen = *changes.firstUseSeen;
    // Tests whether a producer was given, not what it returns, so a producer returning none clears
    // the field.
    if (changes.last) next.last = changes.last();
    if (changes.mode) next.mode = *changes.mode;
    if (changes.onError) next.onError = *changes.onError;
    if (changes.strictness) next.strictness = *changes.strictness;
    if (changes.toastSeconds) next.toastSeconds = *changes.toastSeconds;
    if (changes.vibration) next.vibration = *changes.vibration;
    return next;
}

TasmeeSettings TasmeeSettings::read(const PreferenceStore& prefs) {
    const TasmeeSettings defaults;
    TasmeeSettings s;
    s.mode = storedTasmeeEnum(prefs, tasmee_keys::mode, defaults.mode);
    s.onError = storedTasmeeEnum(prefs, tasmee_keys::onError, defaults.onError);
    s.toastSeconds = clampToastSeconds(prefs.getInt(tasmee_keys::toastSeconds).value_or(defaults.toastSeconds));
    s.vibration = prefs.getBool(tasmee_keys::vibration).value_or(defaults.vibration);
    s.strictness = storedTasmeeEnum(prefs, tasmee_keys::strictness, defaults.strictness);
    s.firstUseSeen = prefs.getBool(tasmee_keys::firstUseSeen).value_or(defaults.firstUseSeen);
    s.autoUpdateModel = prefs.getBool(tasmee_keys::autoUpdateModel).value_or(defaults.autoUpdateModel);
    s.last = storedLastTasmee(prefs);
    return s;
}

// `prefs()` goes through `ref_`, so `ref_` must stay declared before `state_` in the class.
TasmeeSettingsController::TasmeeSettingsController(Ref& ref) : ref_(ref), state_(TasmeeSettings::read(prefs())) {}

PreferenceStore& TasmeeSettingsController::prefs() const {
    return readPrefs(ref_);
}

// An equal state emits nothing. The new state is stored before the signal, so a directly connected
// slot already reads it through `state()`.
void TasmeeSettingsController::replace(const TasmeeSettings::Changes& changes) {
    TasmeeSettings next = state_.copyWith(changes);
    if (next == state_) return;
    state_ = std::move(next);
    Q_EMIT changed();
}

// The write is made even when `replace` finds no change, so choosing the default still stores its
// key.
QFuture<void> TasmeeSettingsController::setMode(TasmeeMode mode) {
    replace({.mode = mode});
    return prefs().setString(tasmee_keys::mode, toName(mode));
}

QFuture<void> TasmeeSettingsController::setOnError(ErrorBehavior behaviour) {
    replace({.onError = behaviour});
    return prefs().setString(tasmee_keys::onError, toName(behaviour));
}

QFuture<void> TasmeeSettingsController::setStrictness(MatchStrictness strictness) {
    replace({.strictness = strictness});
    return prefs().setString(tasmee_keys::strictness, toName(strictness));
}

QFuture<void> TasmeeSettingsController::setToastSeconds(int seconds) {
    // Clamped once for both uses, so state and store agree: 25 becomes 10 in each.
    const int kept = TasmeeSettings::clampToastSeconds(seconds);
    replace({.toastSeconds = kept});
    return prefs().setInt(tasmee_keys::toastSeconds, kept);
}

QFuture<void> TasmeeSettingsController::setVibration(bool on) {
    replace({.vibration = on});
    return prefs().setBool(tasmee_keys::vibration, on);
}

QFuture<void> TasmeeSettingsController::setAutoUpdateModel(bool on) {
    replace({.autoUpdateModel = on});
    return prefs().setBool(tasmee_keys::autoUpdateModel, on);
}

QFuture<void> TasmeeSettingsController::setFirstUseSeen() {
    replace({.firstUseSeen = true});
    return prefs().setBool(tasmee_keys::firstUseSeen, true);
}

QFuture<void> TasmeeSettingsController::setLast(const LastTasmee& last) {
    replace({.last = [last] { return std::optional<LastTasmee>(last); }});
    return prefs().setString(tasmee_keys::last, QString::fromUtf8(dumpJson(last.toJson(), false)));
}

QFuture<void> TasmeeSettingsController::clearLast() {
    // An empty `last` function would mean "keep", hence a producer that returns none.
    replace({.last = [] { return std::optional<LastTasmee>(); }});
    return prefs().remove(tasmee_keys::last);
}

}  // namespace norvex
