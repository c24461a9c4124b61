/*
 * Holds the user's prayer settings as a value, converts them to and from the stored JSON text, and
 * changes them through a controller. Reading is lenient: most bad members fall back to a default
 * or are skipped, while a few of the wrong kind throw VoidText, which PrayerSettings::decode turns
 * into default settings. The controller decodes the stored text once, when it is constructed.
 * After that each setter builds a changed copy with copyWith and passes through update, which
 * replaces the state, emits the signal and then stores the encoded text. Since what toJson writes
 * is what decodeObject reads at the next start, member names and value kinds in the two must
 * agree.
 */
#include "features/prayer/domain/prayer_settings.h"

#include "core/json/json.h"
#include "core/settings/settings_controller.h"
#include "features/prayer/data/adhan_catalog.h"
#include "features/prayer/domain/prayer_window.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace norvex {

using namespace Qt::Literals::StringLiterals;

// The first muezzin in the catalogue's order; an empty catalogue gives an empty id, so callers
// must cope with one.
QString defaultMuezzinId() {
    const QList<Muezzin>& muezzins = AdhanCatalog::current().muezzins;
    return muezzins.isEmpty() ? QString() : muezzins.first().id;
}

// The switch has no default label, so a compiler that checks enum switches can point out a newly
// added method; the empty text at the end is for a value outside the enumerators.
QString calcMethodLabel(const AppLocalizations& l10n, CalcMethod method) {
    switch (method) {
        case CalcMethod::egyptian:
            return l10n.pick({.ar = u"الهيئة المصرية العامة للمساحة", .en = u"Egyptian General Authority of Survey"});
        case CalcMethod::ummAlQura:
            return l10n.pick({.ar = u"أم القرى، مكة المكرمة", .en = u"Umm al-Qura, Makkah"});
        case CalcMethod::muslimWorldLeague:
            return l10n.pick({.ar = u"رابطة العالم الإسلامي", .en = u"Muslim World League"});
        case CalcMethod::karachi:
            return l10n.pick(
                {.ar = u"جامعة العلوم الإسلامية، كراتشي", .en = u"University of Islamic Sciences, Karachi"});
        case CalcMethod::northAmerica:
            return l10n.pick({.ar = u"الجمعية الإسلامية لأمريكا الشمالية", .en = u"Islamic Society of North America"});
        case CalcMethod::dubai:
            return l10n.pick({.ar = u"دبي", .en = u"Dubai"});
        case CalcMethod::kuwait:
            return l10n.pick({.ar = u"الكويت", .en = u"Kuwait"});
        case CalcMethod::qatar:
            return l10n.pick({.ar = u"قطر", .en = u"Qatar"});
        case CalcMethod::singapore:
            return l10n.pick({.ar = u"سنغافورة", .en = u"Singapore"});
        case CalcMethod::turkey:
            return l10n.pick({.ar = u"رئاسة الشؤون الدينية التركية", .en = u"Diyanet, Turkey"});
        case CalcMethod::moonsighting:
            return l10n.pick({.ar = u"لجنة رؤية الهلال", .en = u"Moonsighting Committee"});
    }
    return {};
}

QString asrRuleLabel(const AppLocalizations& l10n, AsrRule rule) {
    if (rule == AsrRule::hanafi) return l10n.pick({.ar = u"حنفي", .en = u"Hanafi"});
    return l10n.pick({.ar = u"الجمهور (شافعي)", .en = u"Majority (Shafi'i)"});
}

namespace {

// A stored number we accept: finite and within the 32-bit range. Anything else counts as no
// number, so no conversion below can overflow.
std::optional<double> numberOf(const Json& value) {
    // A number written as text, such as "5", is refused rather than converted.
    if (!value.is_number()) return std::nullopt;
    const double number = value.get<double>();
    if (!std::isfinite(number)) return std::nullopt;
    if (number < double(std::numeric_limits<qint32>::min()) || number > double(std::numeric_limits<qint32>::max()))
        return std::nullopt;
    return number;
}

std::optional<int> wholeNumberOf(const Json& value) {
    const std::optional<double> number = numberOf(value);
    if (!number) return std::nullopt;
    // Fractions are cut towards zero: 7.9 becomes 7 and -7.9 becomes -7. The cast cannot overflow
    // because numberOf has already limited the range.
    return int(std::trunc(*number));
}

std::optional<QString> settingsTextOf(const Json& value) {
    if (!value.is_string()) return std::nullopt;
    return jsonString(value);
}

// Gives nothing both for a value that is not a text and for a name the enum does not know, so a
// stored name that has since been dropped reads as unset and the caller picks the fallback.
template <NamedEnum E>
std::optional<E> enumOf(const Json& value) {
    const std::optional<QString> text = settingsTextOf(value);
    return text ? tryFromName<E>(*text) : std::nullopt;
}

double clampVolume(double volume) {
    return std::clamp(volume, 0.0, 1.0);
}

// A truth value, "muezzin" or "volume" of the wrong kind voids the whole text.
struct VoidText {};

// A missing member and an explicit null both keep the fallback; any other kind that is not a truth
// value, such as 1 or "true", throws and so costs the whole text, not just this member.
bool readBool(const Json& object, const char* key, bool fallback) {
    const Json* value = memberOf(object, key);
    if (!value || value->is_null()) return fallback;
    if (!value->is_boolean()) throw VoidText{};
    return value->get<bool>();
}

// `read` turns one entry into an optional value. Names that are no PrayerKind and entries that
// `read` rejects are skipped one by one, so a single bad entry does not lose the others. A missing
// member or one that is not an object gives an empty map.
template <typename V, typename Read>
QMap<PrayerKind, V> readKindMap(const Json* value, Read read) {
    QMap<PrayerKind, V> map;
    if (!value || !value->is_object()) return map;
    for (auto it = value->begin(); it != value->end(); ++it) {
        const std::optional<PrayerKind> kind = tryFromName<PrayerKind>(QString::fromStdString(it.key()));
        if (!kind) continue;
        const std::optional<V> entry = read(it.value());
        if (entry) map.insert(*kind, *entry);
    }
    return map;
}

Json minutesJson(const PrayerMinutes& minutes) {
    Json object = Json::object();
    for (auto it = minutes.begin(); it != minutes.end(); ++it) object[toName(it.key()).toStdString()] = it.value();
    return object;
}

// Starts from the default settings and overwrites what the object holds, so a text that lacks a
// member, for instance one saved before the member existed, still decodes. May throw VoidText, so
// it must be called inside a handler as decode does.
PrayerSettings decodeObject(const Json& object) {
    PrayerSettings s;
    s.enabled = readBool(object, "enabled", s.enabled);
    // A place that PrayerPlace::fromJson rejects leaves the settings without a place, and with no
    // place buildPrayerPlan returns an empty plan.
    if (const Json* place = memberOf(object, "place")) s.place = PrayerPlace::fromJson(*place);
    // An unknown method becomes unset instead of a fixed default, so effectiveMethod then chooses
    // by country.
    if (const Json* method = memberOf(object, "method")) s.method = enumOf<CalcMethod>(*method);
    if (const Json* asr = memberOf(object, "asr")) s.asr = enumOf<AsrRule>(*asr).value_or(s.asr);

    // The same bounds as in setOffset, applied again because the stored text may hold anything: 45
    // is read as 30.
    s.offsets = readKindMap<int>(memberOf(object, "offsets"), [](const Json& v) -> std::optional<int> {
        const std::optional<int> minutes = wholeNumberOf(v);
        if (!minutes) return std::nullopt;
        return std::clamp(*minutes, -30, 30);
    });
    // The mere presence of "perPrayer" decides, even when it is empty or malformed; the older
    // "sounds" is then not looked at. toJson always writes "perPrayer", so a text saved here never
    // takes the older branch.
    if (const Json* perPrayer = memberOf(object, "perPrayer")) {
        s.custom = readKindMap<PrayerAdhan>(perPrayer, [](const Json& v) { return PrayerAdhan::fromJson(v); });
    } else {
        // Older texts kept only a sound per prayer; the adhan itself followed the general choice.
        s.custom =
            readKindMap<PrayerAdhan>(memberOf(object, "sounds"), [](const Json& v) -> std::optional<PrayerAdhan> {
                const std::optional<AlertSound> sound = enumOf<AlertSound>(v);
                // The adhan is what a prayer without an entry gets anyway, so storing it would add
                // nothing; the other sounds become an entry with no muezzin, length or volume of
                // its own.
                if (!sound || *sound == AlertSound::adhan) return std::nullopt;
                return PrayerAdhan{.sound = *sound};
            });
    }
    // Minutes are not clamped here. buildPrayerPlan plans a reminder just for values above 0, so 0
    // and negative values mean none.
    s.reminders = readKindMap<int>(memberOf(object, "reminders"), [](const Json& v) { return wholeNumberOf(v); });

    s.shuruqAlert = readBool(object, "shuruq", s.shuruqAlert);
    s.duhaAlert = readBool(object, "duha", s.duhaAlert);
    s.suhoorAlert = readBool(object, "suhoor", s.suhoorAlert);
    if (const Json* v = memberOf(object, "suhoorMin")) s.suhoorMinutes = wholeNumberOf(*v).value_or(s.suhoorMinutes);
    s.iftarAlert = readBool(object, "iftar", s.iftarAlert);
    if (const Json* v = memberOf(object, "iftarMin")) s.iftarMinutes = wholeNumberOf(*v).value_or(s.iftarMinutes);
    // A value that is no usable number counts as 0, and others are brought into -2..2: 5 becomes
    // 2.
    if (const Json* v = memberOf(object, "hijri")) s.hijriOffset = std::clamp(wholeNumberOf(*v).value_or(0), -2, 2);
    s.occasionReminders = readBool(object, "occasions", s.occasionReminders);
    // Null keeps the default muezzin, whereas a number or an object voids the whole text.
    if (const Json* v = memberOf(object, "muezzin"); v && !v->is_null()) {
        if (!v->is_string()) throw VoidText{};
        s.muezzin = jsonString(*v);
    }
    if (const Json* v = memberOf(object, "length")) s.length = enumOf<AdhanLength>(*v).value_or(s.length);
    if (const Json* v = memberOf(object, "inUse")) s.inUse = enumOf<InUseAdhan>(*v).value_or(s.inUse);
    s.duaAfter = readBool(object, "dua", s.duaAfter);
    // Three outcomes: a value that is not a number voids the text, a number outside the range
    // numberOf accepts keeps the default, and the rest is clamped, so 1.5 becomes 1.0.
    if (const Json* v = memberOf(object, "volume"); v && !v->is_null()) {
        if (!v->is_number()) throw VoidText{};
        s.adhanVolume = clampVolume(numberOf(*v).value_or(s.adhanVolume));
    }
    s.desktopAsked = readBool(object, "desktopAsked", s.desktopAsked);
    s.tray = readBool(object, "tray", s.tray);
    s.login = readBool(object, "login", s.login);
    return s;
}

}  // namespace

// All or nothing: a place with a missing name, country, time zone or coordinate is refused as a
// whole, since the prayer times could not be computed or shown from a part of it.
std::optional<PrayerPlace> PrayerPlace::fromJson(const Json& value) {
    if (!value.is_object()) return std::nullopt;
    const Json* n = memberOf(value, "n");
    const Json* a = memberOf(value, "a");
    const Json* c = memberOf(value, "c");
    const Json* tz = memberOf(value, "tz");
    const Json* lat = memberOf(value, "lat");
    const Json* lon = memberOf(value, "lon");
    if (!n || !n->is_string() || !c || !c->is_string() || !tz || !tz->is_string()) return std::nullopt;
    // The Arabic name may be absent and is then empty, but if present it must be a text; a null
    // here rejects the place.
    if (a && !a->is_string()) return std::nullopt;
    const std::optional<double> latitude = lat ? numberOf(*lat) : std::nullopt;
    const std::optional<double> longitude = lon ? numberOf(*lon) : std::nullopt;
    if (!latitude || !longitude) return std::nullopt;
    return PrayerPlace{.name = jsonString(*n),
                       .nameAr = a ? jsonString(*a) : QString(),
                       .countryCode = jsonString(*c),
                       .latitude = *latitude,
                       .longitude = *longitude,
                       .timeZone = jsonString(*tz)};
}

Json PrayerPlace::toJson() const {
    Json object = Json::object();
    object["n"] = name.toStdString();
    object["a"] = nameAr.toStdString();
    object["c"] = countryCode.toStdString();
    object["lat"] = latitude;
    object["lon"] = longitude;
    object["tz"] = timeZone.toStdString();
    return object;
}

// `muezzin`, `length` and `volume` are optional in the entry itself, so the change carries a
// callable for each: no callable leaves the field as it is, while a callable that returns nothing
// clears it. `sound` always has a value and needs just a plain optional.
PrayerAdhan PrayerAdhan::copyWith(const Change& change) const {
    PrayerAdhan next = *this;
    if (change.sound) next.sound = *change.sound;
    if (change.muezzin) next.muezzin = change.muezzin();
    if (change.length) next.length = change.length();
    if (change.volume) {
        next.volume = change.volume();
        if (next.volume) next.volume = clampVolume(*next.volume);
    }
    return next;
}

// A known sound is the one requirement. The other members are optional, and a bad one is left
// unset without rejecting the entry.
std::optional<PrayerAdhan> PrayerAdhan::fromJson(const Json& value) {
    if (!value.is_object()) return std::nullopt;
    const Json* sound = memberOf(value, "sound");
    const std::optional<AlertSound> kind = sound ? enumOf<AlertSound>(*sound) : std::nullopt;
    if (!kind) return std::nullopt;
    PrayerAdhan adhan{.sound = *kind};
    // An empty id is treated as no choice, the same as a missing member.
    if (const Json* m = memberOf(value, "muezzin"); m && m->is_string() && !m->get_ref<const std::string&>().empty())
        adhan.muezzin = jsonString(*m);
    if (const Json* l = memberOf(value, "length")) adhan.length = enumOf<AdhanLength>(*l);
    if (const Json* v = memberOf(value, "volume")) {
        if (const std::optional<double> volume = numberOf(*v)) adhan.volume = clampVolume(*volume);
    }
    return adhan;
}

// Unset fields are left out instead of being written as null, and fromJson reads a missing member
// back as unset.
Json PrayerAdhan::toJson() const {
    Json object = Json::object();
    object["sound"] = toName(sound).toStdString();
    if (muezzin) object["muezzin"] = muezzin->toStdString();
    if (length) object["length"] = toName(*length).toStdString();
    if (volume) object["volume"] = *volume;
    return object;
}

// A field that the change leaves empty keeps its current value. For `place` this means that an
// empty one in the change does not remove the chosen place.
PrayerSettings PrayerSettings::copyWith(const Change& c) const {
    PrayerSettings n = *this;
    if (c.enabled) n.enabled = *c.enabled;
    if (c.place) n.place = c.place;
    // An empty `method` in the change already means "keep", so going back to the method of the
    // country needs its own flag, which wins when both are given.
    if (c.clearMethod)
        n.method.reset();
    else if (c.method)
        n.method = c.method;
    if (c.asr) n.asr = *c.asr;
    if (c.offsets) n.offsets = *c.offsets;
    if (c.custom) n.custom = *c.custom;
    if (c.reminders) n.reminders = *c.reminders;
    if (c.shuruqAlert) n.shuruqAlert = *c.shuruqAlert;
    if (c.duhaAlert) n.duhaAlert = *c.duhaAlert;
    if (c.suhoorAlert) n.suhoorAlert = *c.suhoorAlert;
    if (c.suhoorMinutes) n.suhoorMinutes = *c.suhoorMinutes;
    if (c.iftarAlert) n.iftarAlert = *c.iftarAlert;
    if (c.iftarMinutes) n.iftarMinutes = *c.iftarMinutes;
    // Bounded here as well as in decodeObject, so the offset stays within -2..2 whichever way it
    // arrives.
    if (c.hijriOffset) n.hijriOffset = std::clamp(*c.hijriOffset, -2, 2);
    if (c.occasionReminders) n.occasionReminders = *c.occasionReminders;
    if (c.muezzin) n.muezzin = *c.muezzin;
    if (c.length) n.length = *c.length;
    if (c.inUse) n.inUse = *c.inUse;
    if (c.duaAfter) n.duaAfter = *c.duaAfter;
    // std::clamp would let a NaN through, because its comparisons with NaN are false; the old
    // volume stays instead.
    if (c.adhanVolume) n.adhanVolume = std::isnan(*c.adhanVolume) ? n.adhanVolume : clampVolume(*c.adhanVolume);
    if (c.desktopAsked) n.desktopAsked = *c.desktopAsked;
    return n;
}

// The user's own choice wins; otherwise the country of the place decides, and without a place
// defaultCalcMethod is asked with no country. The result is computed on each call, so for an unset
// method it follows a change of place.
CalcMethod PrayerSettings::effectiveMethod() const {
    if (method) return *method;
    return defaultCalcMethod(place ? std::optional<QString>(place->countryCode) : std::nullopt);
}

// Does not fail on bad input: a missing or empty text, one that does not parse, one whose top
// level is not an object, and one voided by VoidText all give the default settings.
PrayerSettings PrayerSettings::decode(const std::optional<QString>& text) {
    if (!text || text->isEmpty()) return {};
    Json parsed;
    try {
        parsed = parseJson(text->toUtf8(), kPrayerSettingsKey);
    } catch (const NorvexError&) {
        return {};
    }
    if (!parsed.is_object()) return {};
    try {
        return decodeObject(parsed);
    } catch (const VoidText&) {
        return {};
    }
}

// The unset place and method are written as null, which decodeObject reads back as unset.
Json PrayerSettings::toJson() const {
    Json object = Json::object();
    object["enabled"] = enabled;
    object["place"] = place ? place->toJson() : Json(nullptr);
    object["method"] = method ? Json(toName(*method).toStdString()) : Json(nullptr);
    object["asr"] = toName(asr).toStdString();
    object["offsets"] = minutesJson(offsets);
    Json perPrayer = Json::object();
    for (auto it = custom.begin(); it != custom.end(); ++it) perPrayer[toName(it.key()).toStdString()] = it->toJson();
    object["perPrayer"] = perPrayer;
    object["reminders"] = minutesJson(reminders);
    object["shuruq"] = shuruqAlert;
    object["duha"] = duhaAlert;
    object["suhoor"] = suhoorAlert;
    object["suhoorMin"] = suhoorMinutes;
    object["iftar"] = iftarAlert;
    object["iftarMin"] = iftarMinutes;
    object["hijri"] = hijriOffset;
    object["occasions"] = occasionReminders;
    object["muezzin"] = muezzin.toStdString();
    object["length"] = toName(length).toStdString();
    object["inUse"] = toName(inUse).toStdString();
    object["dua"] = duaAfter;
    object["volume"] = adhanVolume;
    object["desktopAsked"] = desktopAsked;
    object["tray"] = tray;
    object["login"] = login;
    return object;
}

QString PrayerSettings::encode() const {
    return QString::fromUtf8(dumpJson(toJson(), false));
}

// --- controller -------------------------------------------------------------------------------

PrayerSettingsController::PrayerSettingsController(Ref& ref)
    : ref_(ref), state_(PrayerSettings::decode(readPrefs(ref).getString(kPrayerSettingsKey))) {}

// The path each setter takes. `change` runs before this returns, which is why the setters' lambdas
// may capture their arguments by reference.
QFuture<void> PrayerSettingsController::update(const std::function<PrayerSettings(const PrayerSettings&)>& change) {
    state_ = change(state_);
    // Listeners run after the state is replaced but before it is stored, so they already see the
    // new settings. The text is encoded after they return; if one of them calls update again, the
    // outer write stores the newest state too. The returned future is that of the write.
    Q_EMIT changed();
    return readPrefs(ref_).setString(kPrayerSettingsKey, state_.encode());
}

QFuture<void> PrayerSettingsController::setOffset(PrayerKind kind, int minutes) {
    return update([&](const PrayerSettings& s) {
        PrayerMinutes offsets = s.offsets;
        // Brought into -30..30 before it is stored, so that the running state matches what a later
        // decode would give.
        offsets.insert(kind, std::clamp(minutes, -30, 30));
        return s.copyWith({.offsets = offsets});
    });
}

QFuture<void> PrayerSettingsController::setReminder(PrayerKind kind, int minutes) {
    return update([&](const PrayerSettings& s) {
        PrayerMinutes reminders = s.reminders;
        // Turning a reminder off stores 0 rather than removing the entry; readers treat a missing
        // entry and 0 alike.
        reminders.insert(kind, minutes);
        return s.copyWith({.reminders = reminders});
    });
}

// Without an `adhan` the prayer's entry is removed, and the prayer goes back to the general
// choice.
QFuture<void> PrayerSettingsController::setCustom(PrayerKind kind, const std::optional<PrayerAdhan>& adhan) {
    return update([&](const PrayerSettings& s) {
        PrayerAdhanMap custom = s.custom;
        custom.remove(kind);
        if (adhan) custom.insert(kind, *adhan);
        return s.copyWith({.custom = custom});
    });
}

QFuture<void> PrayerSettingsController::setSound(PrayerKind kind, AlertSound sound) {
    return update([&](const PrayerSettings& s) {
        PrayerAdhanMap custom = s.custom;
        // Changing the sound keeps the entry's own muezzin, length and volume, so they are still
        // there when the user returns to the adhan. A prayer without an entry starts from the
        // adhan with nothing else set.
        custom.insert(kind, custom.value(kind, PrayerAdhan{.sound = AlertSound::adhan}).copyWith({.sound = sound}));
        return s.copyWith({.custom = custom});
    });
}

// Copies one prayer's entry and reminder to all five. Both maps are built anew and replace the old
// ones, so entries for kinds outside kFivePrayers are dropped. With a fajr reminder of 10 and no
// fajr entry, every prayer ends with a reminder of 10 and no entry of its own: the empty `custom`
// map still counts as a change in copyWith.
QFuture<void> PrayerSettingsController::applyToAllPrayers(PrayerKind kind) {
    return update([&](const PrayerSettings& s) {
        PrayerAdhanMap custom;
        PrayerMinutes reminders;
        const std::optional<PrayerAdhan> own =
            s.custom.contains(kind) ? std::optional<PrayerAdhan>(s.custom.value(kind)) : std::nullopt;
        const int minutes = s.reminders.value(kind, 0);
        for (PrayerKind prayer : kFivePrayers) {
            if (own) custom.insert(prayer, *own);
            reminders.insert(prayer, minutes);
        }
        return s.copyWith({.custom = custom, .reminders = reminders});
    });
}

// --- texts ------------------------------------------------------------------------------------

const AppLocalizations& localizationsFor(Ref& ref) {
    return localizationsFor(ref.container());
}

// The language is read at the time of the call, and a setting that follows the system is resolved
// against the current system locales. A caller that keeps the result does not see a later change
// of language and has to ask again.
const AppLocalizations& localizationsFor(ProviderContainer& container) {
    const LanguageSetting language = container.read(settingsProvider).state().language;
    return lookupAppLocalizations(resolveLanguageSetting(language, systemPreferredLocales()));
}

}  // namespace norvex
