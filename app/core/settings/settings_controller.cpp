/*
 * Loads the user's settings from the preference store into one record and changes them through
 * setters. The constructor builds the record, first applying a one-time defaults revision, then
 * reading field by field with a fallback for what is absent or unusable. A setter that accepts its
 * value first replaces the record and emits changed, then starts the store write and returns its
 * future; the record is not rolled back if that write fails. Where a setter makes two writes, the
 * second waits for the first. The reading and writing side of a field must agree on its key and
 * text form.
 */
#include "core/settings/settings_controller.h"

#include "core/async/future_utils.h"
#include "core/async/then_on.h"
#include "core/errors/errors.h"
#include "core/theme/theme_registry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace norvex {

namespace {

// Keys of the record's fields that are not simply "settings." + the field name, and the keys
// the controller reads or writes besides the record.
const QString kDefaultsRev = QStringLiteral("settings.defaultsRev");
// Its mere presence also counts as a sign of a finished first run when no onboardingDone flag is
// stored.
const QString kWhatsNewSeen = QStringLiteral("app.whatsNewSeen");
const QString kStyle = QStringLiteral("settings.style");
// The field is called englishTafsirVisibilityOverride, so key() with the field's name would miss
// the stored value.
const QString kEnglishTafsirVisibility = QStringLiteral("settings.englishTafsirVisibility");
// Holds the hafs reciter itself and is also the prefix of the keys for the other readings.
const QString kReciterId = QStringLiteral("settings.reciterId");
const QString kPlayerX = QStringLiteral("settings.playerX");
const QString kPlayerY = QStringLiteral("settings.playerY");
const QString kDayStartHour = QStringLiteral("settings.khatma.dayStartHour");
const QString kReadingSpeed = QStringLiteral("settings.khatma.readingSpeed");
const QString kCountListening = QStringLiteral("settings.khatma.countListening");
const QString kShowWirdIndicator = QStringLiteral("settings.khatma.showWirdIndicator");
const QString kCountingMode = QStringLiteral("settings.khatma.countingMode");

// What completeOnboarding records as the release whose news the user has seen.
const QString kOnboardedBuild = QStringLiteral("build-42b");

// The only durations accepted, both when reading the store and in setSajdahSeconds.
constexpr std::array<qint64, 6> kSajdahSeconds{10, 15, 20, 30, 45, 60};
// Must itself be in the list above, since build uses it in place of a stored value that is not.
constexpr qint64 kDefaultSajdahSeconds = 20;

// key("mode") gives "settings.mode". The name is taken as Latin-1, so it must be plain ASCII. A
// misspelt name is not noticed by the compiler: the setting would just fail to be found at the
// next start.
QString key(const char* field) {
    return QStringLiteral("settings.") + QLatin1String(field);
}

// Gives "settings.reciterId." plus the reading's name. Hafs does not come through here: build
// skips it and setReciter uses the bare key.
QString riwayaKey(Riwaya riwaya) {
    return kReciterId + QLatin1Char('.') + toName(riwaya);
}

bool isSajdahSeconds(qint64 seconds) {
    return std::find(kSajdahSeconds.begin(), kSajdahSeconds.end(), seconds) != kSajdahSeconds.end();
}

// --- reading ----------------------------------------------------------------------------------

template <NamedEnum E>
E readEnum(const PreferenceStore& prefs, const QString& k, E fallback) {
    // An absent key and a text that names no value of E both lead to the fallback, so a stored
    // name that has since been dropped does no harm.
    const std::optional<QString> text = prefs.getString(k);
    return text ? fromName<E>(*text, fallback) : fallback;
}

// For settings where "nothing usable stored" must stay distinct from a value: the marker style,
// whose default depends on the theme style, and the fasil style, which may be none.
template <NamedEnum E>
std::optional<E> readOptionalEnum(const PreferenceStore& prefs, const QString& k) {
    const std::optional<QString> text = prefs.getString(k);
    return text ? tryFromName<E>(*text) : std::nullopt;
}

// The flag is needed because toLongLong returns 0 on failure, which could pass for an id. "12"
// gives 12; "12x", an empty text or a number beyond 64 bits gives none.
std::optional<qint64> parseId(const QString& text) {
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

// Entries that are not numbers are dropped one by one, so one bad entry does not lose the list.
// ["3", "x", "7", "3"] gives 3, 7 with `unique` and 3, 7, 3 without.
QList<qint64> readIdList(const PreferenceStore& prefs, const QString& k, bool unique) {
    QList<qint64> ids;
    for (const QString& text : prefs.getStringList(k).value_or(QStringList())) {
        const std::optional<qint64> id = parseId(text);
        if (!id || (unique && ids.contains(*id))) continue;
        ids.append(*id);
    }
    return ids;
}

// Keeps the first occurrence of each text, so the result meets the record's rule that sets are
// lists without duplicates.
QStringList readTextSet(const PreferenceStore& prefs, const QString& k) {
    QStringList texts;
    for (const QString& text : prefs.getStringList(k).value_or(QStringList()))
        if (!texts.contains(text)) texts.append(text);
    return texts;
}

TajweedHueMap readHues(const PreferenceStore& prefs, const QString& k) {
    TajweedHueMap hues;
    for (const QString& text : prefs.getStringList(k).value_or(QStringList())) {
        // Splits at the first '=', so a hue may contain one: "a=b=c" gives rule "a" with hue
        // "b=c". An entry without '=' (-1) or with an empty rule (0) is skipped.
        const qsizetype at = text.indexOf(QLatin1Char('='));
        if (at <= 0) continue;
        hues.set(text.left(at), text.mid(at + 1));
    }
    return hues;
}

// The fallback is clamped as well, and `low` must not exceed `high`, as std::clamp requires. The
// corrected value goes into the record only; the store keeps what it had.
qint64 readClamped(const PreferenceStore& prefs, const QString& k, qint64 fallback, qint64 low, qint64 high) {
    return std::clamp(prefs.getInt(k).value_or(fallback), low, high);
}

// --- writing ----------------------------------------------------------------------------------

QStringList idTexts(const QList<qint64>& ids) {
    QStringList texts;
    texts.reserve(ids.size());
    for (qint64 id : ids) texts.append(QString::number(id));
    return texts;
}

// The counterpart of readHues. A rule name must not contain '=', or reading would split the entry
// too early; the order of the list is the order of the map.
QStringList hueTexts(const TajweedHueMap& hues) {
    QStringList texts;
    texts.reserve(hues.size());
    for (const auto& [rule, hue] : hues.entries()) texts.append(rule + QLatin1Char('=') + hue);
    return texts;
}

// Stores the name and not the number, so values of E can be reordered freely, but a renamed value
// no longer matches what is already stored.
template <NamedEnum E>
QFuture<void> writeEnum(PreferenceStore& prefs, const QString& k, E value) {
    return prefs.setString(k, toName(value));
}

// Starts the second write once the first has completed; fails with the first failure. The
// store is the context and the second write uses only the store: the controller may be
// replaced (by an invalidation) in between, and the write already promised is still made.
QFuture<void> andThen(PreferenceStore& store, QFuture<void> first, std::function<QFuture<void>()> second) {
    // The continuation itself returns a future, so the chain is a future of a future. unwrap
    // flattens it, and the caller's future finishes only when the second write has.
    return (first | thenOn(&store, std::move(second))).unwrap();
}

}  // namespace

PreferenceStore& readPrefs(Ref& ref) {
    // Providers hand their values out as const; the store is the one shared service that is
    // written through. The object the override holds is never itself const.
    return const_cast<PreferenceStore&>(ref.read(sharedPreferencesProvider));
}

// Members are initialized in the order they are declared, so ref_ has to be declared before
// state_: build already reads through it.
SettingsController::SettingsController(Ref& ref) : ref_(ref), state_(build()) {}

// Must run before the fields are read, because the page turn and the style are among the values it
// may write.
void SettingsController::applyDefaultsRevision(PreferenceStore& prefs) {
    // An absent revision counts as 0, and the early return makes the rest a one-time step.
    if (prefs.getInt(kDefaultsRev).value_or(0) >= 1) return;
    // An installation that predates the revision keeps the page turn and style it had as
    // defaults then; a new one gets the record's defaults. Writes are not waited for.
    const bool existing = prefs.getBool(key("onboardingDone")).value_or(prefs.containsKey(kWhatsNewSeen));
    if (existing) {
        const std::array<std::pair<QString, QString>, 2> formerDefaults{
            {{key("pageTurn"), QStringLiteral("fold")}, {kStyle, QStringLiteral("zakhrafa")}}};
        // A key that is already stored is the user's own choice and is left alone.
        for (const auto& [k, value] : formerDefaults)
            if (!prefs.containsKey(k)) prefs.setString(k, value);
    }
    // Written for new installations too. Without it, a new user who has finished onboarding would
    // look like an existing one at the next start and be given the former defaults.
    prefs.setInt(kDefaultsRev, 1);
}

// Starts from a default-made record and passes its own fields as fallbacks, so the fixed defaults
// are stated once, in AppSettings. Values corrected on the way are not written back. A new setting
// needs its line here, with the same key as in its setter.
AppSettings SettingsController::build() {
    PreferenceStore& p = prefs();
    applyDefaultsRevision(p);
    const ThemeRegistry& registry = ref_.read(themeRegistryProvider);

    AppSettings s;
    const std::optional<QString> storedStyle = p.getString(kStyle);
    // A stored style the registry does not have gives way to the registry's default. The lookup
    // comes before the marker's, which needs a resolved style id.
    s.styleId = storedStyle && registry.hasStyle(*storedStyle) ? *storedStyle : registry.defaultId();
    s.mode = readEnum(p, key("mode"), s.mode);
    s.uiFont = readEnum(p, key("uiFont"), s.uiFont);
    s.language = readEnum(p, key("language"), s.language);
    s.crashReportsOptIn = p.getBool(key("crashReportsOptIn")).value_or(s.crashReportsOptIn);
    // Without a stored flag, the what's-new key decides; applyDefaultsRevision uses the same test
    // to recognise an existing installation.
    s.onboardingDone = p.getBool(key("onboardingDone")).value_or(p.containsKey(kWhatsNewSeen));
    s.edition = readEnum(p, key("edition"), s.edition);
    s.keepScreenOn = p.getBool(key("keepScreenOn")).value_or(s.keepScreenOn);
    const std::optional<MarkerStyle> storedMarker = readOptionalEnum<MarkerStyle>(p, key("markerStyle"));
    // With no usable stored marker the style decides. That is why setStyle removes the marker key
    // instead of storing the derived marker.
    s.markerStyle = storedMarker ? *storedMarker : AppSettings::defaultMarkerFor(registry, s.styleId);
    s.markerTint = p.getInt(key("markerTint"));
    s.highlightDivineNames = p.getBool(key("highlightDivineNames")).value_or(s.highlightDivineNames);
    s.tafsirFont = readEnum(p, key("tafsirFont"), s.tafsirFont);
    s.tafsirFontScale = p.getDouble(key("tafsirFontScale")).value_or(s.tafsirFontScale);
    s.hiddenCommentaries = readIdList(p, key("hiddenCommentaries"), true);
    s.shownCommentaries = readIdList(p, key("shownCommentaries"), true);
    s.hiddenBookTafsirs = readTextSet(p, key("hiddenBookTafsirs"));
    // No fallback here: an absent key stays none, meaning that the user has not decided.
    s.englishTafsirVisibilityOverride = p.getBool(kEnglishTafsirVisibility);
    s.tafsirKashida = p.getBool(key("tafsirKashida")).value_or(s.tafsirKashida);
    s.tafsirChoice = p.getString(key("tafsirChoice"));
    s.tafsirCompare = p.getBool(key("tafsirCompare")).value_or(s.tafsirCompare);
    s.reciterId = p.getInt(kReciterId).value_or(s.reciterId);
    // Readings without a stored reciter get no entry, so reciterFor answers none for them instead
    // of a made-up id. Hafs is skipped because its reciter is in reciterId.
    for (Riwaya riwaya : allValues<Riwaya>()) {
        if (riwaya == Riwaya::hafs) continue;
        if (const std::optional<qint64> reciter = p.getInt(riwayaKey(riwaya)))
            s.riwayaReciters.insert(riwaya, *reciter);
    }
    s.followRecitation = p.getBool(key("followRecitation")).value_or(s.followRecitation);
    s.touchReading = p.getBool(key("touchReading")).value_or(s.touchReading);
    s.versePause = p.getInt(key("versePause")).value_or(s.versePause);
    s.tapJumpFromWord = p.getBool(key("tapJumpFromWord")).value_or(s.tapJumpFromWord);
    s.repeat = p.getInt(key("repeat")).value_or(s.repeat);
    s.repeatSilence = p.getInt(key("repeatSilence")).value_or(s.repeatSilence);
    s.verseRepeat = p.getInt(key("verseRepeat")).value_or(s.verseRepeat);
    s.playbackSpeed = p.getDouble(key("playbackSpeed")).value_or(s.playbackSpeed);
    // Passing false keeps duplicates and order, which the record promises for this list.
    s.underVerse = readIdList(p, key("underVerse"), false);
    s.splitTranslation = p.getBool(key("splitTranslation")).value_or(s.splitTranslation);
    s.twoPageSpread = p.getBool(key("twoPageSpread")).value_or(s.twoPageSpread);
    s.landscapeFit = readEnum(p, key("landscapeFit"), s.landscapeFit);
    s.oneVerseAutoSeconds = p.getInt(key("oneVerseAutoSeconds")).value_or(s.oneVerseAutoSeconds);
    s.elderlyMode = p.getBool(key("elderlyMode")).value_or(s.elderlyMode);
    s.forceReduceMotion = p.getBool(key("forceReduceMotion")).value_or(s.forceReduceMotion);
    s.announceVerseNumber = p.getBool(key("announceVerseNumber")).value_or(s.announceVerseNumber);
    s.weeklyReminder = p.getBool(key("weeklyReminder")).value_or(s.weeklyReminder);
    s.kahfReminder = p.getBool(key("kahfReminder")).value_or(s.kahfReminder);
    // Out-of-range values move to the nearest end: a stored weekday of 9 becomes 7, and 0 becomes
    // 1.
    s.weeklyReminderWeekday = readClamped(p, key("weeklyReminderWeekday"), s.weeklyReminderWeekday, 1, 7);
    // 1439 is 23 * 60 + 59, the last minute of the day; the default 1200 is 20:00.
    s.weeklyReminderMinutes = readClamped(p, key("weeklyReminderMinutes"), s.weeklyReminderMinutes, 0, 1439);
    s.tajweedColors = p.getBool(key("tajweedColors")).value_or(s.tajweedColors);
    s.tajweedHues = readHues(p, key("tajweedHues"));
    s.focusMode = p.getBool(key("focusMode")).value_or(s.focusMode);
    s.focusTools = readEnum(p, key("focusTools"), s.focusTools);
    s.focusToolsShown = p.getBool(key("focusToolsShown")).value_or(s.focusToolsShown);
    s.autoScrollSpeed = readClamped(p, key("autoScrollSpeed"), s.autoScrollSpeed, 1, 10);
    s.pageFill = readEnum(p, key("pageFill"), s.pageFill);
    s.pageTurn = readEnum(p, key("pageTurn"), s.pageTurn);
    s.playerStyle = readEnum(p, key("playerStyle"), s.playerStyle);
    const std::optional<double> playerX = p.getDouble(kPlayerX);
    const std::optional<double> playerY = p.getDouble(kPlayerY);
    // Both coordinates must be there. If only x was stored because the second write of
    // setPlayerPosition did not happen, the player has no position at all.
    if (playerX && playerY) s.playerPosition = QPointF(*playerX, *playerY);
    s.sajdahTimer = p.getBool(key("sajdahTimer")).value_or(s.sajdahTimer);
    const qint64 sajdahSeconds = p.getInt(key("sajdahSeconds")).value_or(kDefaultSajdahSeconds);
    // Checked against the list and not clamped, since a range would let values between the choices
    // through: 25 becomes 20, while 45 stays.
    s.sajdahSeconds = isSajdahSeconds(sajdahSeconds) ? sajdahSeconds : kDefaultSajdahSeconds;
    // Read here but not changed by a setter in this class; copyWith carries it and the reading
    // speed over from record to record.
    s.dayStartHour = readClamped(p, kDayStartHour, s.dayStartHour, 0, 23);
    s.readingSpeed = readEnum(p, kReadingSpeed, s.readingSpeed);
    s.countListening = p.getBool(kCountListening).value_or(s.countListening);
    s.showWirdIndicator = p.getBool(kShowWirdIndicator).value_or(s.showWirdIndicator);
    s.khatmaCountingMode = readEnum(p, kCountingMode, s.khatmaCountingMode);
    s.interfaceStyle = readEnum(p, key("interfaceStyle"), s.interfaceStyle);
    s.fasilStyle = readOptionalEnum<FasilStyle>(p, key("fasilStyle"));
    s.fasilPlace = readEnum(p, key("fasilPlace"), s.fasilPlace);
    s.fasilMaterial = readEnum(p, key("fasilMaterial"), s.fasilMaterial);
    s.fasilTassel = p.getBool(key("fasilTassel")).value_or(s.fasilTassel);
    s.cellularDownloads = p.getBool(key("cellularDownloads")).value_or(s.cellularDownloads);
    return s;
}

// The record is stored before the signal, so a slot that reads the state sees the new one. There
// is no comparison, so setting an equal value still emits. Directly connected slots run before the
// calling setter has started its store write.
void SettingsController::replace(AppSettings next) {
    state_ = std::move(next);
    Q_EMIT changed();
}

// --- setters ----------------------------------------------------------------------------------

QFuture<void> SettingsController::setStyle(const QString& styleId) {
    // Compared before replace, which overwrites state_ with the new style.
    const bool differs = styleId != state_.styleId;
    AppSettings::Changes changes{.styleId = styleId};
    if (differs) {
        // Looking up the marker can throw. This happens before anything is changed, so on failure
        // the record and the store are untouched, and the caller gets the error through the future
        // like any other.
        try {
            // A change of style also discards the marker the user had picked. Setting the same
            // style again skips this and keeps it.
            changes.markerStyle = AppSettings::defaultMarkerFor(ref_.read(themeRegistryProvider), styleId);
        } catch (...) {
            return failedFuture(std::current_exception());
        }
    }
    replace(state_.copyWith(changes));
    // The reference is captured by the second write, which may run after this method has returned,
    // so the store has to outlive the writes still pending.
    PreferenceStore& store = prefs();
    QFuture<void> written = store.setString(kStyle, styleId);
    // Without a stored marker the next start derives it from the style again.
    if (!differs) return written;
    // The marker key is removed only once the style is stored, so if storing the style fails, the
    // stored marker still goes with the stored style.
    return andThen(store, written, [&store] { return store.remove(key("markerStyle")); });
}

// The usual shape of a setter: record and signal first, then the write. Watchers see the change at
// once, and the returned future tells only how the write went.
QFuture<void> SettingsController::setMode(ModeSetting mode) {
    replace(state_.copyWith({.mode = mode}));
    return writeEnum(prefs(), key("mode"), mode);
}

QFuture<void> SettingsController::setUiFont(UiFont font) {
    replace(state_.copyWith({.uiFont = font}));
    return writeEnum(prefs(), key("uiFont"), font);
}

QFuture<void> SettingsController::setLanguage(LanguageSetting language) {
    replace(state_.copyWith({.language = language}));
    return writeEnum(prefs(), key("language"), language);
}

QFuture<void> SettingsController::setCrashReportsOptIn(bool optIn) {
    replace(state_.copyWith({.crashReportsOptIn = optIn}));
    return prefs().setBool(key("crashReportsOptIn"), optIn);
}

// The flag is written first and is enough for the next start to count onboarding as done, even if
// the second write never happens.
QFuture<void> SettingsController::completeOnboarding() {
    replace(state_.copyWith({.onboardingDone = true}));
    PreferenceStore& store = prefs();
    return andThen(store, store.setBool(key("onboardingDone"), true),
                   [&store] { return store.setString(kWhatsNewSeen, kOnboardedBuild); });
}

QFuture<void> SettingsController::setEdition(MushafEdition edition) {
    replace(state_.copyWith({.edition = edition}));
    return writeEnum(prefs(), key("edition"), edition);
}

QFuture<void> SettingsController::setKeepScreenOn(bool on) {
    replace(state_.copyWith({.keepScreenOn = on}));
    return prefs().setBool(key("keepScreenOn"), on);
}

// Once stored, the marker no longer follows the style's default, until setStyle switches to a
// different style and removes the key.
QFuture<void> SettingsController::setMarkerStyle(MarkerStyle style) {
    replace(state_.copyWith({.markerStyle = style}));
    return writeEnum(prefs(), key("markerStyle"), style);
}

QFuture<void> SettingsController::setMarkerTint(std::optional<qint64> argb) {
    // Wrapped in a function so that none can be passed on; a plain empty optional would tell
    // copyWith to keep the old tint.
    replace(state_.copyWith({.markerTint = [argb] { return argb; }}));
    // None has no stored form, so the key is removed and build then reads none again.
    if (!argb) return prefs().remove(key("markerTint"));
    return prefs().setInt(key("markerTint"), *argb);
}

QFuture<void> SettingsController::setHighlightDivineNames(bool on) {
    replace(state_.copyWith({.highlightDivineNames = on}));
    return prefs().setBool(key("highlightDivineNames"), on);
}

QFuture<void> SettingsController::setTafsirFont(TafsirFont font) {
    replace(state_.copyWith({.tafsirFont = font}));
    return writeEnum(prefs(), key("tafsirFont"), font);
}

namespace {
// A real that is not finite cannot be stored (nor clamped: std::clamp passes NaN through); the
// setter refuses it and the record stays as it was.
QFuture<void> refusedReal(const char* setter) {
    return failedFuture(TypeError(QStringLiteral("%1: the value must be a finite number").arg(QLatin1String(setter))));
}
}  // namespace

QFuture<void> SettingsController::setTafsirFontScale(double scale) {
    if (!std::isfinite(scale)) return refusedReal("setTafsirFontScale");
    // The clamped value goes to both the record and the store, so they agree: 2.5 is kept as 1.8
    // and 0.5 as 0.8.
    const double clamped = std::clamp(scale, 0.8, 1.8);
    replace(state_.copyWith({.tafsirFontScale = clamped}));
    return prefs().setDouble(key("tafsirFontScale"), clamped);
}

// Moves the id from one list to the other, so after a call it is in exactly one of them. With
// hidden [4] and shown [], showing 4 gives hidden [] and shown [4].
QFuture<void> SettingsController::setCommentaryShown(qint64 editionId, bool shown) {
    QList<qint64> hidden = state_.hiddenCommentaries;
    QList<qint64> visible = state_.shownCommentaries;
    // References to the local copies, so the moves below are written once for both directions. The
    // record's own lists stay untouched until replace.
    QList<qint64>& joins = shown ? visible : hidden;
    QList<qint64>& leaves = shown ? hidden : visible;
    leaves.removeAll(editionId);
    if (!joins.contains(editionId)) joins.append(editionId);
    replace(state_.copyWith({.hiddenCommentaries = hidden, .shownCommentaries = visible}));
    PreferenceStore& store = prefs();
    // `visible` is captured by value because the second write can start after this method has
    // returned. If that write is missed while hiding, the id may be stored in both lists, and
    // hidden wins.
    return andThen(store, store.setStringList(key("hiddenCommentaries"), idTexts(hidden)),
                   [&store, visible] { return store.setStringList(key("shownCommentaries"), idTexts(visible)); });
}

// Only hidden packs are listed, so showing one means taking it off the list, and a pack never
// mentioned counts as not hidden.
QFuture<void> SettingsController::setBookTafsirShown(const QString& packId, bool shown) {
    QStringList hidden = state_.hiddenBookTafsirs;
    if (shown)
        hidden.removeAll(packId);
    else if (!hidden.contains(packId))
        hidden.append(packId);
    replace(state_.copyWith({.hiddenBookTafsirs = hidden}));
    return prefs().setStringList(key("hiddenBookTafsirs"), hidden);
}

QFuture<void> SettingsController::setEnglishTafsirShown(bool shown) {
    replace(state_.copyWith({.englishTafsirVisibilityOverride = shown}));
    return prefs().setBool(kEnglishTafsirVisibility, shown);
}

QFuture<void> SettingsController::setTafsirKashida(bool on) {
    replace(state_.copyWith({.tafsirKashida = on}));
    return prefs().setBool(key("tafsirKashida"), on);
}

QFuture<void> SettingsController::setTafsirChoice(const QString& choice) {
    replace(state_.copyWith({.tafsirChoice = choice}));
    return prefs().setString(key("tafsirChoice"), choice);
}

QFuture<void> SettingsController::setTafsirCompare(bool on) {
    replace(state_.copyWith({.tafsirCompare = on}));
    return prefs().setBool(key("tafsirCompare"), on);
}

// Hafs and the other readings live in different fields and keys. The split must match build and
// reciterFor: a hafs entry in the map would never be read.
QFuture<void> SettingsController::setReciter(qint64 reciterId, Riwaya riwaya) {
    if (riwaya == Riwaya::hafs) {
        replace(state_.copyWith({.reciterId = reciterId}));
        return prefs().setInt(kReciterId, reciterId);
    }
    QMap<Riwaya, qint64> reciters = state_.riwayaReciters;
    reciters.insert(riwaya, reciterId);
    replace(state_.copyWith({.riwayaReciters = reciters}));
    // Each reading has its own key, so only the changed one is written and the other readings'
    // stored reciters are not touched.
    return prefs().setInt(riwayaKey(riwaya), reciterId);
}

QFuture<void> SettingsController::setFollowRecitation(bool on) {
    replace(state_.copyWith({.followRecitation = on}));
    return prefs().setBool(key("followRecitation"), on);
}

QFuture<void> SettingsController::setTouchReading(bool on) {
    replace(state_.copyWith({.touchReading = on}));
    return prefs().setBool(key("touchReading"), on);
}

// Taken as given: neither this setter nor build applies a range, and the same goes for the repeat
// counts, the repeat silence and the one-verse seconds. Callers must pass sensible values.
QFuture<void> SettingsController::setVersePause(qint64 milliseconds) {
    replace(state_.copyWith({.versePause = milliseconds}));
    return prefs().setInt(key("versePause"), milliseconds);
}

QFuture<void> SettingsController::setTapJumpFromWord(bool on) {
    replace(state_.copyWith({.tapJumpFromWord = on}));
    return prefs().setBool(key("tapJumpFromWord"), on);
}

QFuture<void> SettingsController::setRepeat(qint64 count) {
    replace(state_.copyWith({.repeat = count}));
    return prefs().setInt(key("repeat"), count);
}

QFuture<void> SettingsController::setRepeatSilence(qint64 seconds) {
    replace(state_.copyWith({.repeatSilence = seconds}));
    return prefs().setInt(key("repeatSilence"), seconds);
}

QFuture<void> SettingsController::setVerseRepeat(qint64 count) {
    replace(state_.copyWith({.verseRepeat = count}));
    return prefs().setInt(key("verseRepeat"), count);
}

// Only finiteness is checked; unlike the tafsir font scale, the speed is not clamped.
QFuture<void> SettingsController::setPlaybackSpeed(double speed) {
    if (!std::isfinite(speed)) return refusedReal("setPlaybackSpeed");
    replace(state_.copyWith({.playbackSpeed = speed}));
    return prefs().setDouble(key("playbackSpeed"), speed);
}

QFuture<void> SettingsController::setUnderVerse(const QList<qint64>& editionIds) {
    // Keeps the first two entries with their order and duplicates: [5, 5, 9] gives [5, 5]. The
    // minimum is needed because QList::first must not be asked for more than the list holds.
    const QList<qint64> kept = editionIds.first(std::min<qsizetype>(editionIds.size(), 2));
    replace(state_.copyWith({.underVerse = kept}));
    return prefs().setStringList(key("underVerse"), idTexts(kept));
}

QFuture<void> SettingsController::setSplitTranslation(bool on) {
    replace(state_.copyWith({.splitTranslation = on}));
    return prefs().setBool(key("splitTranslation"), on);
}

QFuture<void> SettingsController::setTwoPageSpread(bool on) {
    replace(state_.copyWith({.twoPageSpread = on}));
    return prefs().setBool(key("twoPageSpread"), on);
}

QFuture<void> SettingsController::setLandscapeFit(LandscapeFit fit) {
    replace(state_.copyWith({.landscapeFit = fit}));
    return writeEnum(prefs(), key("landscapeFit"), fit);
}

QFuture<void> SettingsController::setOneVerseAutoSeconds(qint64 seconds) {
    replace(state_.copyWith({.oneVerseAutoSeconds = seconds}));
    return prefs().setInt(key("oneVerseAutoSeconds"), seconds);
}

QFuture<void> SettingsController::setElderlyMode(bool on) {
    replace(state_.copyWith({.elderlyMode = on}));
    return prefs().setBool(key("elderlyMode"), on);
}

QFuture<void> SettingsController::setForceReduceMotion(bool on) {
    replace(state_.copyWith({.forceReduceMotion = on}));
    return prefs().setBool(key("forceReduceMotion"), on);
}

QFuture<void> SettingsController::setAnnounceVerseNumber(bool on) {
    replace(state_.copyWith({.announceVerseNumber = on}));
    return prefs().setBool(key("announceVerseNumber"), on);
}

QFuture<void> SettingsController::setWeeklyReminder(bool on) {
    replace(state_.copyWith({.weeklyReminder = on}));
    return prefs().setBool(key("weeklyReminder"), on);
}

QFuture<void> SettingsController::setKahfReminder(bool on) {
    replace(state_.copyWith({.kahfReminder = on}));
    return prefs().setBool(key("kahfReminder"), on);
}

// Minutes come first and the weekday second, both of the same type, so swapped arguments still
// compile. (1290, 7) means Sunday at 21:30.
QFuture<void> SettingsController::setWeeklyReminderTime(qint64 minutes, qint64 weekday) {
    // Not clamped here: reading clamps.
    replace(state_.copyWith({.weeklyReminderWeekday = weekday, .weeklyReminderMinutes = minutes}));
    // Both values reach watchers in a single change, but they are stored one after the other,
    // weekday first.
    PreferenceStore& store = prefs();
    return andThen(store, store.setInt(key("weeklyReminderWeekday"), weekday),
                   [&store, minutes] { return store.setInt(key("weeklyReminderMinutes"), minutes); });
}

QFuture<void> SettingsController::setTajweedColors(bool on) {
    replace(state_.copyWith({.tajweedColors = on}));
    return prefs().setBool(key("tajweedColors"), on);
}

// Replaces the whole map and the whole stored list. An empty map is stored as an empty list, which
// readHues turns back into an empty map.
QFuture<void> SettingsController::setTajweedHues(const TajweedHueMap& hues) {
    replace(state_.copyWith({.tajweedHues = hues}));
    return prefs().setStringList(key("tajweedHues"), hueTexts(hues));
}

// None takes the rule out of the map, so it has no hue of its own. Works on a copy and leaves the
// record change and the write to setTajweedHues.
QFuture<void> SettingsController::setTajweedHue(const QString& rule, const std::optional<QString>& hue) {
    TajweedHueMap hues = state_.tajweedHues;
    if (hue)
        hues.set(rule, *hue);
    else
        hues.remove(rule);
    return setTajweedHues(hues);
}

QFuture<void> SettingsController::resetTajweedHues() {
    return setTajweedHues(TajweedHueMap());
}

// Turning focus mode on also switches touch reading off, and turning it off does not bring touch
// reading back. setTouchReading does not look at focus mode, so it can be switched on again
// meanwhile.
QFuture<void> SettingsController::setFocusMode(bool on) {
    if (!on) {
        replace(state_.copyWith({.focusMode = false}));
        return prefs().setBool(key("focusMode"), false);
    }
    // One replace for both fields, so watchers never see focus mode on with the old touch setting.
    // The initializers must follow the order of declaration in Changes, as C++ requires.
    replace(state_.copyWith({.touchReading = false, .focusMode = true}));
    PreferenceStore& store = prefs();
    return andThen(store, store.setBool(key("focusMode"), true),
                   [&store] { return store.setBool(key("touchReading"), false); });
}

QFuture<void> SettingsController::setFocusTools(FocusTools tools) {
    replace(state_.copyWith({.focusTools = tools}));
    return writeEnum(prefs(), key("focusTools"), tools);
}

QFuture<void> SettingsController::setFocusToolsShown(bool shown) {
    replace(state_.copyWith({.focusToolsShown = shown}));
    return prefs().setBool(key("focusToolsShown"), shown);
}

QFuture<void> SettingsController::setAutoScrollSpeed(qint64 speed) {
    // The same range as in build, so a value stored here comes back unchanged; 0 becomes 1 and 15
    // becomes 10.
    const qint64 clamped = std::clamp<qint64>(speed, 1, 10);
    replace(state_.copyWith({.autoScrollSpeed = clamped}));
    return prefs().setInt(key("autoScrollSpeed"), clamped);
}

QFuture<void> SettingsController::setPageFill(PageFill fill) {
    replace(state_.copyWith({.pageFill = fill}));
    return writeEnum(prefs(), key("pageFill"), fill);
}

QFuture<void> SettingsController::setPageTurn(PageTurn turn) {
    replace(state_.copyWith({.pageTurn = turn}));
    return writeEnum(prefs(), key("pageTurn"), turn);
}

QFuture<void> SettingsController::setPlayerStyle(PlayerStyle style) {
    replace(state_.copyWith({.playerStyle = style}));
    return writeEnum(prefs(), key("playerStyle"), style);
}

QFuture<void> SettingsController::setPlayerPosition(QPointF position) {
    // Both coordinates are checked before anything changes, so one bad coordinate rejects the
    // whole position.
    if (!std::isfinite(position.x()) || !std::isfinite(position.y())) return refusedReal("setPlayerPosition");
    // Positions are fractions, so a drag past an edge ends on it: (1.2, -0.1) becomes (1.0, 0.0).
    const QPointF clamped(std::clamp(position.x(), 0.0, 1.0), std::clamp(position.y(), 0.0, 1.0));
    replace(state_.copyWith({.playerPosition = [clamped] { return std::optional<QPointF>(clamped); }}));
    PreferenceStore& store = prefs();
    // The pair takes two keys, as build reads them. y is captured by value, since the second write
    // may start after this method has returned.
    return andThen(store, store.setDouble(kPlayerX, clamped.x()),
                   [&store, y = clamped.y()] { return store.setDouble(kPlayerY, y); });
}

QFuture<void> SettingsController::setSajdahTimer(bool on) {
    replace(state_.copyWith({.sajdahTimer = on}));
    return prefs().setBool(key("sajdahTimer"), on);
}

QFuture<void> SettingsController::setSajdahSeconds(qint64 seconds) {
    // A duration outside the list is ignored: no record change, no signal, no write. The future is
    // a finished one, so the caller cannot tell this from success.
    if (!isSajdahSeconds(seconds)) return readyFuture();
    replace(state_.copyWith({.sajdahSeconds = seconds}));
    return prefs().setInt(key("sajdahSeconds"), seconds);
}

// The khatma settings use their own key constants: key("countListening") would lack the "khatma."
// part and write where build does not look.
QFuture<void> SettingsController::setCountListening(bool on) {
    replace(state_.copyWith({.countListening = on}));
    return prefs().setBool(kCountListening, on);
}

QFuture<void> SettingsController::setShowWirdIndicator(bool on) {
    replace(state_.copyWith({.showWirdIndicator = on}));
    return prefs().setBool(kShowWirdIndicator, on);
}

QFuture<void> SettingsController::setKhatmaCountingMode(CountingMode mode) {
    replace(state_.copyWith({.khatmaCountingMode = mode}));
    return writeEnum(prefs(), kCountingMode, mode);
}

QFuture<void> SettingsController::setInterfaceStyle(InterfaceStyle style) {
    replace(state_.copyWith({.interfaceStyle = style}));
    return writeEnum(prefs(), key("interfaceStyle"), style);
}

// Takes a value and not an optional, so the style can be changed here but not set back to none.
QFuture<void> SettingsController::setFasilStyle(FasilStyle style) {
    replace(state_.copyWith({.fasilStyle = style}));
    return writeEnum(prefs(), key("fasilStyle"), style);
}

QFuture<void> SettingsController::setFasilPlace(FasilPlace place) {
    replace(state_.copyWith({.fasilPlace = place}));
    return writeEnum(prefs(), key("fasilPlace"), place);
}

QFuture<void> SettingsController::setFasilMaterial(FasilMaterial material) {
    replace(state_.copyWith({.fasilMaterial = material}));
    return writeEnum(prefs(), key("fasilMaterial"), material);
}

QFuture<void> SettingsController::setFasilTassel(bool on) {
    replace(state_.copyWith({.fasilTassel = on}));
    return prefs().setBool(key("fasilTassel"), on);
}

}  // namespace norvex
