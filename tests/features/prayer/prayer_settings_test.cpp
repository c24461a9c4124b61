/*
 * Checks how the prayer settings are read from stored text, written back and changed, first on the
 * plain record and then through the controller. The decode tests fix which bad values cost only
 * their own field and which make the whole text fall back to the defaults. The encode tests fix
 * the key order and the round trip, and the copyWith tests fix what is kept, cleared and clamped.
 * The controller tests run on a harness that puts a preference store into a provider container and
 * logs the texts written under the settings key, so that state, signals and writes can be
 * compared.
 */
#include "features/prayer/domain/prayer_settings.h"

#include "core/errors/errors.h"
#include "core/json/json.h"
#include "core/settings/settings_controller.h"
#include "core/settings/settings_test_support.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

namespace norvex {
namespace {

using namespace Qt::Literals::StringLiterals;

// Bytes that are not valid UTF-8 become replacement characters here, so such input reaches decode
// as text that is not JSON.
PrayerSettings decoded(const char* json) {
    return PrayerSettings::decode(QString::fromUtf8(json));
}

// Shared by the tests below, which copy it before changing a field.
const PrayerPlace kMakkah{.name = u"Makkah"_s,
                          .nameAr = u"مكة"_s,
                          .countryCode = u"SA"_s,
                          .latitude = 21.4225,
                          .longitude = 39.8262,
                          .timeZone = u"Asia/Riyadh"_s};

TEST(PrayerSettingsDecodeTest, NoTextOrAnEmptyStoreGivesTheDefaults) {
    // No stored value and a stored empty text are different inputs, and both must lead to the
    // defaults.
    for (const std::optional<QString>& text : {std::optional<QString>(), std::optional<QString>(u""_s)}) {
        const PrayerSettings s = PrayerSettings::decode(text);
        EXPECT_FALSE(s.enabled);
        EXPECT_FALSE(s.place);
        EXPECT_FALSE(s.method);
        EXPECT_EQ(s.asr, AsrRule::shafii);
        EXPECT_TRUE(s.suhoorAlert);
        EXPECT_EQ(s.suhoorMinutes, 10);
        EXPECT_TRUE(s.iftarAlert);
        EXPECT_EQ(s.iftarMinutes, 15);
        EXPECT_DOUBLE_EQ(s.adhanVolume, 0.7);
        EXPECT_EQ(s.length, AdhanLength::full);
        EXPECT_EQ(s.inUse, InUseAdhan::notify);
        EXPECT_EQ(s.muezzin, defaultMuezzinId());
        // The single checks above pin the values of the defaults; this one ties decode to the
        // default-constructed record, so the two cannot drift apart.
        EXPECT_EQ(s, PrayerSettings{});
    }
}

TEST(PrayerSettingsDecodeTest, TextsThatAreNotAnObjectGiveTheDefaults) {
    // "null", "12" and the array are valid JSON, so it is not enough for decode to catch parse
    // errors: it must also ask for an object.
    for (const char* text : {"{", "[1,2]", "12", "\"x\"", "null", "\xff\xfe"})
        EXPECT_EQ(decoded(text), PrayerSettings{}) << text;
}

TEST(PrayerSettingsDecodeTest, HijriOffsetIsTruncatedAndClamped) {
    struct Case {
        const char* json;
        int expected;
    };
    for (const Case& c : {Case{R"({"hijri": 7})", 2}, Case{R"({"hijri": -9})", -2}, Case{R"({"hijri": 1.9})", 1},
                          Case{R"({"hijri": -1.9})", -1}, Case{R"({"hijri": "1"})", 0}, Case{R"({"hijri": 1e300})", 0},
                          Case{R"({"hijri": -3000000000})", 0}})
        EXPECT_EQ(decoded(c.json).hijriOffset, c.expected) << c.json;
}

// Fajr 45 is held at 30; isha -31.5 is cut to -31 and then held at -30; duha 4.7 becomes 4. An
// unknown kind, a text and a number too large for an int lose their entry, while the other entries
// stay.
TEST(PrayerSettingsDecodeTest, OffsetsDropUnknownKindsAndClampToThirtyMinutes) {
    const PrayerSettings s =
        decoded(R"({"offsets": {"fajr": 45, "isha": -31.5, "noon": 3, "asr": "2", "dhuhr": 1e99, "duha": 4.7}})");
    EXPECT_EQ(s.offsets, (PrayerMinutes{{PrayerKind::fajr, 30}, {PrayerKind::isha, -30}, {PrayerKind::duha, 4}}));
}

// Reminders have no range of their own: 45.8 becomes 45, and -5 stays negative, so code that reads
// them must expect that. Kinds are matched with their case, which drops "Isha". A text for the
// minutes gives that field's default, 15 for iftar.
TEST(PrayerSettingsDecodeTest, RemindersAreTruncatedNotClamped) {
    const PrayerSettings s = decoded(R"({"reminders": {"maghrib": 45.8, "fajr": -5, "Isha": 10}, "suhoorMin": 12.9})");
    EXPECT_EQ(s.reminders, (PrayerMinutes{{PrayerKind::maghrib, 45}, {PrayerKind::fajr, -5}}));
    EXPECT_EQ(s.suhoorMinutes, 12);
    EXPECT_EQ(decoded(R"({"iftarMin": "20"})").iftarMinutes, 15);
}

// 1.5 and -2 are moved to the nearest limit, but 1e300 falls back to the default 0.7. A text is
// treated more harshly: it also costs the valid "enabled" in the same object.
TEST(PrayerSettingsDecodeTest, VolumeIsClampedAndATextVolumeVoidsTheWholeText) {
    EXPECT_DOUBLE_EQ(decoded(R"({"volume": 1.5})").adhanVolume, 1.0);
    EXPECT_DOUBLE_EQ(decoded(R"({"volume": -2})").adhanVolume, 0.0);
    EXPECT_DOUBLE_EQ(decoded(R"({"volume": 1e300})").adhanVolume, 0.7);
    EXPECT_EQ(decoded(R"({"enabled": true, "volume": "loud"})"), PrayerSettings{});
}

// Each text carries a valid "asr": "hanafi", which shows that a good field is lost along with the
// bad one. Code that adds a truth value to the record has to choose knowingly between this rule
// and the milder one in the next test.
TEST(PrayerSettingsDecodeTest, AWrongKindOfTruthValueOrMuezzinVoidsTheWholeText) {
    for (const char* json : {R"({"enabled": "true", "asr": "hanafi"})", R"({"asr": "hanafi", "tray": 1})",
                             R"({"asr": "hanafi", "muezzin": 7})", R"({"asr": "hanafi", "occasions": []})"})
        EXPECT_EQ(decoded(json), PrayerSettings{}) << json;
    // Null is a missing value, not a wrong kind.
    const PrayerSettings s = decoded(R"({"enabled": null, "suhoor": null, "muezzin": null, "asr": "hanafi"})");
    EXPECT_EQ(s.asr, AsrRule::hanafi);
    EXPECT_TRUE(s.suhoorAlert);
}

// Names that are unknown or of the wrong type cost only their own field. An unknown method becomes
// no method at all, not a fixed one, so effectiveMethod can still follow the country. The stored
// name is "short", although the enumerator needs an underscore because short is a C++ keyword.
TEST(PrayerSettingsDecodeTest, OtherBadValuesFallBackForTheirOwnField) {
    const PrayerSettings s =
        decoded(R"({"enabled": true, "method": "tehran", "asr": 2, "length": "long", "inUse": "short"})");
    EXPECT_TRUE(s.enabled);
    EXPECT_FALSE(s.method);
    EXPECT_EQ(s.asr, AsrRule::shafii);
    EXPECT_EQ(s.length, AdhanLength::full);
    EXPECT_EQ(s.inUse, InUseAdhan::short_);
    EXPECT_EQ(decoded(R"({"method": "turkey"})").method, CalcMethod::turkey);
}

// Of the old values only "silent" and "tone" make an entry. "adhan" leaves none, and neither do
// the unknown sound "bell" or the unknown kind "noon".
TEST(PrayerSettingsDecodeTest, LegacySoundsAreReadOnlyWithoutPerPrayer) {
    const PrayerSettings legacy = decoded(R"({"sounds": {"fajr": "silent", "asr": "adhan", "noon": "tone",
                                                         "isha": "bell", "dhuhr": "tone"}})");
    EXPECT_EQ(legacy.custom, (PrayerAdhanMap{{PrayerKind::fajr, PrayerAdhan{.sound = AlertSound::silent}},
                                             {PrayerKind::dhuhr, PrayerAdhan{.sound = AlertSound::tone}}}));
    // "perPrayer" present, even when it is not an object, hides "sounds".
    EXPECT_TRUE(decoded(R"({"perPrayer": 3, "sounds": {"fajr": "silent"}})").custom.isEmpty());
}

// The sound decides about the entry: without a known one, as for asr, or when the entry is not an
// object, as for maghrib, it is dropped. Other bad values cost only themselves, so a text volume
// here does not void the whole text as the top-level one does. An empty muezzin counts as none,
// and volume 3 is held at 1.0.
TEST(PrayerSettingsDecodeTest, PerPrayerEntriesAreReadByTheirOwnRules) {
    const PrayerSettings s = decoded(R"({"perPrayer": {
        "fajr": {"sound": "adhan", "muezzin": "", "length": "short", "volume": 3},
        "asr": {"sound": "loud"},
        "isha": {"sound": "tone", "muezzin": "someone", "length": "half", "volume": "x"},
        "maghrib": 5}})");
    EXPECT_EQ(s.custom,
              (PrayerAdhanMap{{PrayerKind::fajr,
                               PrayerAdhan{.sound = AlertSound::adhan, .length = AdhanLength::short_, .volume = 1.0}},
                              {PrayerKind::isha, PrayerAdhan{.sound = AlertSound::tone, .muezzin = u"someone"_s}}}));
}

// A place is taken whole or not at all. The first text lacks "tz"; the three below have a latitude
// as text, an Arabic name that is a number and a longitude of 3e9. Only the Arabic name may be
// missing, and it then becomes an empty text.
TEST(PrayerSettingsDecodeTest, APlaceWithAMissingOrMistypedFieldIsDroppedAlone) {
    const PrayerSettings s = decoded(R"({"enabled": true, "asr": "hanafi",
        "place": {"n": "Makkah", "a": "مكة", "c": "SA", "lat": 21.4, "lon": 39.8}})");
    EXPECT_FALSE(s.place);
    EXPECT_TRUE(s.enabled);
    EXPECT_EQ(s.asr, AsrRule::hanafi);
    for (const char* place : {R"({"n": "X", "c": "SA", "lat": "21", "lon": 39.8, "tz": "UTC"})",
                              R"({"n": "X", "a": 1, "c": "SA", "lat": 21, "lon": 39.8, "tz": "UTC"})",
                              R"({"n": "X", "c": "SA", "lat": 21, "lon": 3e9, "tz": "UTC"})"})
        EXPECT_FALSE(PrayerPlace::fromJson(Json::parse(place))) << place;
    // JSON has no way to write infinity, so the value is put into the parsed object to reach this
    // check.
    Json infinite = Json::parse(R"({"n": "X", "c": "SA", "lat": 21, "lon": 39.8, "tz": "UTC"})");
    infinite["lat"] = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(PrayerPlace::fromJson(infinite));
    // A number too large for a real is unreadable text: the defaults.
    EXPECT_EQ(decoded(R"({"enabled": true, "hijri": 1e400})"), PrayerSettings{});
    const std::optional<PrayerPlace> noArabic =
        PrayerPlace::fromJson(Json::parse(R"({"n": "X", "c": "SA", "lat": 21, "lon": 39.8, "tz": "UTC"})"));
    ASSERT_TRUE(noArabic);
    EXPECT_EQ(noArabic->nameAr, u""_s);
    EXPECT_DOUBLE_EQ(noArabic->latitude, 21.0);
}

// Two places that differ only in the Arabic name compare equal, so a comparison of places cannot
// tell that this name changed. An empty Arabic name falls back to the Latin one, so a place read
// without "a" still shows a name.
TEST(PrayerPlaceTest, EqualityIgnoresTheArabicNameAndNameForPicksIt) {
    PrayerPlace other = kMakkah;
    other.nameAr = u"مكة المكرمة"_s;
    EXPECT_EQ(other, kMakkah);
    other.timeZone = u"UTC"_s;
    EXPECT_NE(other, kMakkah);
    EXPECT_EQ(kMakkah.nameFor(true), u"مكة"_s);
    EXPECT_EQ(kMakkah.nameFor(false), u"Makkah"_s);
    PrayerPlace latin = kMakkah;
    latin.nameAr.clear();
    EXPECT_EQ(latin.nameFor(true), u"Makkah"_s);
}

// The expected order is not alphabetical, so the Json type has to keep the order of insertion, and
// a new field must be inserted at its intended position in toJson and in this list.
TEST(PrayerSettingsEncodeTest, WritesTheTwentyThreeKeysInOrder) {
    const Json json = PrayerSettings{}.copyWith({.place = kMakkah}).toJson();
    std::vector<std::string> keys;
    for (auto it = json.begin(); it != json.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "enabled", "place",  "method",    "asr",    "offsets",      "perPrayer", "reminders", "shuruq",
                        "duha",    "suhoor", "suhoorMin", "iftar",  "iftarMin",     "hijri",     "occasions", "muezzin",
                        "length",  "inUse",  "dua",       "volume", "desktopAsked", "tray",      "login"}));
    std::vector<std::string> placeKeys;
    for (auto it = json["place"].begin(); it != json["place"].end(); ++it) placeKeys.push_back(it.key());
    EXPECT_EQ(placeKeys, (std::vector<std::string>{"n", "a", "c", "lat", "lon", "tz"}));
    EXPECT_TRUE(json["method"].is_null());
    EXPECT_TRUE(json["volume"].is_number_float());
    // A whole volume must still be written as a real, 1.0 and not 1.
    EXPECT_EQ(PrayerSettings{}.copyWith({.adhanVolume = 1.0}).encode().count(u"\"volume\":1.0"_s), 1);
    EXPECT_TRUE(PrayerSettings{}.toJson()["place"].is_null());
}

// Holds only for values that decode leaves alone, so all of them are whole and in range; an offset
// of 45 would come back as 30. Values such as 25 suhoor minutes or volume 0.35 differ from the
// defaults, so a key that is written but not read back makes the comparison fail.
TEST(PrayerSettingsEncodeTest, ValidSettingsSurviveARoundTrip) {
    const PrayerSettings s = PrayerSettings{}.copyWith({
        .enabled = true,
        .place = kMakkah,
        .method = CalcMethod::moonsighting,
        .asr = AsrRule::hanafi,
        .offsets = PrayerMinutes{{PrayerKind::fajr, -30}, {PrayerKind::duha, 12}},
        .custom = PrayerAdhanMap{{PrayerKind::asr, PrayerAdhan{.sound = AlertSound::adhan,
                                                               .muezzin = u"other"_s,
                                                               .length = AdhanLength::short_,
                                                               .volume = 0.25}},
                                 {PrayerKind::fajr, PrayerAdhan{.sound = AlertSound::silent}}},
        .reminders = PrayerMinutes{{PrayerKind::isha, 90}},
        .shuruqAlert = true,
        .duhaAlert = true,
        .suhoorAlert = false,
        .suhoorMinutes = 25,
        .iftarAlert = false,
        .iftarMinutes = 5,
        .hijriOffset = -2,
        .occasionReminders = true,
        .muezzin = u"other"_s,
        .length = AdhanLength::short_,
        .inUse = InUseAdhan::full,
        .duaAfter = true,
        .adhanVolume = 0.35,
        .desktopAsked = true,
    });
    EXPECT_EQ(PrayerSettings::decode(s.encode()), s);
    // These two fields are assigned directly on a copy, to show that they survive the text as
    // well.
    PrayerSettings legacy = s;
    legacy.tray = true;
    legacy.login = true;
    EXPECT_EQ(PrayerSettings::decode(legacy.encode()), legacy);
}

// In copyWith a missing method means "keep the present one", so removing it needs a flag of its
// own, and that flag wins even when a method is given too. Hijri offset and volume are clamped
// here with the same limits as in decode.
TEST(PrayerSettingsCopyWithTest, ClearMethodWinsAndValuesAreClamped) {
    const PrayerSettings chosen = PrayerSettings{}.copyWith({.method = CalcMethod::karachi});
    EXPECT_EQ(chosen.method, CalcMethod::karachi);
    EXPECT_FALSE(chosen.copyWith({.method = CalcMethod::turkey, .clearMethod = true}).method);
    EXPECT_EQ(chosen.copyWith({.hijriOffset = 5}).hijriOffset, 2);
    EXPECT_EQ(chosen.copyWith({.hijriOffset = -5}).hijriOffset, -2);
    EXPECT_DOUBLE_EQ(chosen.copyWith({.adhanVolume = 1.7}).adhanVolume, 1.0);
    EXPECT_DOUBLE_EQ(chosen.copyWith({.adhanVolume = -0.1}).adhanVolume, 0.0);
    PrayerSettings old = chosen;
    old.tray = true;
    old.login = true;
    // Fields that are not named in the change, here tray, login and the method, must come through
    // from the old record.
    const PrayerSettings next = old.copyWith({.enabled = true, .place = kMakkah});
    EXPECT_TRUE(next.tray);
    EXPECT_TRUE(next.login);
    EXPECT_EQ(next.method, CalcMethod::karachi);
}

// The optional fields are passed as functions to tell three cases apart: no function keeps the
// value, a function returning nothing clears it, and one returning a value sets it. Here the
// muezzin is cleared, the length is kept, and volume 4.0 is clamped to 1.0.
TEST(PrayerAdhanTest, CopyWithSetsAndClearsThroughFunctions) {
    const PrayerAdhan full{.sound = AlertSound::adhan, .muezzin = u"m"_s, .length = AdhanLength::full, .volume = 0.5};
    const PrayerAdhan cleared = full.copyWith(
        {.muezzin = [] { return std::optional<QString>(); }, .volume = [] { return std::optional<double>(4.0); }});
    EXPECT_EQ(cleared, (PrayerAdhan{.sound = AlertSound::adhan, .length = AdhanLength::full, .volume = 1.0}));
    EXPECT_EQ(full.copyWith({.sound = AlertSound::tone}).sound, AlertSound::tone);
    EXPECT_EQ(full.copyWith({}), full);
}

// A chosen method comes first, then the one for the country of the place. Without a place, or for
// a country such as FR, muslimWorldLeague is used.
TEST(PrayerSettingsTest, EffectiveMethodFollowsThePlaceCountry) {
    PrayerSettings s;
    EXPECT_EQ(s.effectiveMethod(), CalcMethod::muslimWorldLeague);
    PrayerPlace place = kMakkah;
    place.countryCode = u"TR"_s;
    EXPECT_EQ(s.copyWith({.place = place}).effectiveMethod(), CalcMethod::turkey);
    place.countryCode = u"FR"_s;
    EXPECT_EQ(s.copyWith({.place = place}).effectiveMethod(), CalcMethod::muslimWorldLeague);
    EXPECT_EQ(s.copyWith({.place = place, .method = CalcMethod::qatar}).effectiveMethod(), CalcMethod::qatar);
    // A kind without an entry has offset 0, so callers need not look into the map first.
    EXPECT_EQ(s.offsetFor(PrayerKind::asr), 0);
}

TEST(PrayerSettingsLabelsTest, LabelsFollowTheLanguage) {
    const AppLocalizations& ar = lookupAppLocalizations(AppLocale::ar);
    const AppLocalizations& en = lookupAppLocalizations(AppLocale::en);
    EXPECT_EQ(calcMethodLabel(en, CalcMethod::turkey), u"Diyanet, Turkey"_s);
    EXPECT_EQ(calcMethodLabel(ar, CalcMethod::ummAlQura), u"أم القرى، مكة المكرمة"_s);
    EXPECT_EQ(asrRuleLabel(en, AsrRule::shafii), u"Majority (Shafi'i)"_s);
    EXPECT_EQ(asrRuleLabel(ar, AsrRule::hanafi), u"حنفي"_s);
    // Runs over all enum values, so a new method fails here until it has an Arabic label that
    // differs from the English one.
    for (CalcMethod method : allValues<CalcMethod>()) {
        EXPECT_FALSE(calcMethodLabel(ar, method).isEmpty());
        EXPECT_NE(calcMethodLabel(ar, method), calcMethodLabel(en, method));
    }
}

// --- controller -------------------------------------------------------------------------------

bool waitFor(const QFuture<void>& future) {
    // Runs the event loop while waiting, since a plain blocking wait would hold up whatever must
    // be delivered on this thread. After ten seconds it gives up and returns false, so callers
    // have to check the result.
    QDeadlineTimer deadline(10000);
    while (!future.isFinished() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return future.isFinished();
}

// Ties a controller to a store the test can look into. The store is declared before the container
// because members are initialised in that order and the container's override uses it.
struct ControllerHarness {
    explicit ControllerHarness(std::shared_ptr<PreferenceStore> s = std::make_shared<PreferenceStore>())
        : store(std::move(s)), container({overrideValue(sharedPreferencesProvider, store)}) {
        // Logs the text as the store holds it at each change of the settings key, in the order of
        // the writes. A removed key is logged as an empty text.
        QObject::connect(store.get(), &PreferenceStore::changed, [this](const QString& key) {
            if (key == kPrayerSettingsKey) written << store->getString(key).value_or(QString());
        });
    }
    PrayerSettingsController& controller() { return container.read(prayerSettingsProvider); }
    const PrayerSettings& state() { return controller().state(); }

    std::shared_ptr<PreferenceStore> store;
    ProviderContainer container;
    QStringList written;
};

TEST(PrayerSettingsControllerTest, BuildsFromTheStoredText) {
    auto store = std::make_shared<PreferenceStore>();
    // The text must be in the store before the controller is first read, because its first state
    // is built from it.
    store->setString(kPrayerSettingsKey, uR"({"enabled": true, "method": "kuwait"})"_s);
    ControllerHarness h(store);
    EXPECT_TRUE(h.state().enabled);
    EXPECT_EQ(h.state().method, CalcMethod::kuwait);
}

// Six calls must give six change signals and six stored texts, with none merged or skipped.
// Waiting for the last future is enough because the writes finish in the order of the calls.
TEST(PrayerSettingsControllerTest, EachOperationIsOneUpdateAndOneWriteInCallOrder) {
    ControllerHarness h;
    int changes = 0;
    QObject::connect(&h.controller(), &PrayerSettingsController::changed, [&] { ++changes; });
    h.controller().setOffset(PrayerKind::fajr, 45);
    h.controller().setReminder(PrayerKind::asr, 15);
    h.controller().setCustom(PrayerKind::asr, PrayerAdhan{.sound = AlertSound::tone, .muezzin = u"m"_s});
    h.controller().setSound(PrayerKind::isha, AlertSound::silent);
    // Changes only the sound of the entry set two calls earlier, so its muezzin "m" must remain;
    // for isha, which had no entry, the call before made a new one.
    h.controller().setSound(PrayerKind::asr, AlertSound::adhan);
    const QFuture<void> last = h.controller().applyToAllPrayers(PrayerKind::asr);
    ASSERT_TRUE(waitFor(last));
    EXPECT_EQ(changes, 6);
    ASSERT_EQ(h.written.size(), 6);
    EXPECT_EQ(PrayerSettings::decode(h.written[0]).offsets, (PrayerMinutes{{PrayerKind::fajr, 30}}));
    // Index 3 is the fourth call, the silent isha. It is checked in the log because
    // applyToAllPrayers replaces that entry afterwards and the final state no longer shows it.
    EXPECT_EQ(PrayerSettings::decode(h.written[3]).custom.value(PrayerKind::isha),
              (PrayerAdhan{.sound = AlertSound::silent}));
    EXPECT_EQ(PrayerSettings::decode(h.written[4]).custom.value(PrayerKind::asr),
              (PrayerAdhan{.sound = AlertSound::adhan, .muezzin = u"m"_s}));
    EXPECT_EQ(h.written.last(), h.state().encode());

    const PrayerAdhan asr{.sound = AlertSound::adhan, .muezzin = u"m"_s};
    PrayerAdhanMap custom;
    PrayerMinutes reminders;
    // All five prayers end up with asr's adhan and its 15-minute reminder. The offsets are not
    // part of the copy, so fajr keeps its 30, clamped from 45.
    for (PrayerKind kind : kFivePrayers) {
        custom.insert(kind, asr);
        reminders.insert(kind, 15);
    }
    EXPECT_EQ(h.state().custom, custom);
    EXPECT_EQ(h.state().reminders, reminders);
    EXPECT_EQ(h.state().offsets, (PrayerMinutes{{PrayerKind::fajr, 30}}));
}

// Dhuhr has neither an adhan entry nor a reminder. Copying it therefore empties the custom map,
// including the entry for fajr, and writes a reminder of 0 for each of the five prayers, while
// shuruq and duha lose theirs.
TEST(PrayerSettingsControllerTest, ApplyToAllPrayersDropsShuruqAndDuhaAndUsesNoneWhenTheKindHasNone) {
    ControllerHarness h;
    h.controller().setCustom(PrayerKind::shuruq, PrayerAdhan{.sound = AlertSound::tone});
    h.controller().setReminder(PrayerKind::duha, 5);
    h.controller().setCustom(PrayerKind::fajr, PrayerAdhan{.sound = AlertSound::silent});
    ASSERT_TRUE(waitFor(h.controller().applyToAllPrayers(PrayerKind::dhuhr)));
    EXPECT_TRUE(h.state().custom.isEmpty());
    EXPECT_EQ(h.state().reminders.size(), 5);
    // The fallback -1 tells a stored 0 from a missing entry.
    EXPECT_EQ(h.state().reminders.value(PrayerKind::fajr, -1), 0);
    EXPECT_FALSE(h.state().reminders.contains(PrayerKind::duha));
    h.controller().setCustom(PrayerKind::fajr, PrayerAdhan{.sound = AlertSound::silent});
    // Passing no value removes the entry instead of storing an empty one.
    ASSERT_TRUE(waitFor(h.controller().setCustom(PrayerKind::fajr, std::nullopt)));
    EXPECT_TRUE(h.state().custom.isEmpty());
}

TEST(PrayerSettingsControllerTest, AFailedWriteReachesTheCallerAndTheStateStays) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A plain file stands where the path of the store needs a folder, so the write has to fail
    // whatever the rights of the user.
    const QString blocker = dir.filePath(u"blocker"_s);
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ControllerHarness h(PreferenceStore::open(blocker + u"/prefs.json"_s));
    const QFuture<void> write =
        h.controller().update([](const PrayerSettings& s) { return s.copyWith({.enabled = true}); });
    // Checked before the wait: the state changes at once and does not depend on the write. The
    // check after the failure shows that it is not rolled back either.
    EXPECT_TRUE(h.state().enabled);
    ASSERT_TRUE(waitFor(write));
    // Waiting on a future rethrows the exception stored in it. The copy is needed because the
    // future is const and waitForFinished is not a const method; both share the same result.
    EXPECT_THROW(QFuture<void>(write).waitForFinished(), NorvexError);
    EXPECT_TRUE(h.state().enabled);
    h.store->flush();
}

// Only the stored language differs between the two runs, and each has its own store and container,
// so nothing carries over from one to the next.
TEST(LocalizationsForTest, FollowsTheLanguageOfTheSettingsRecord) {
    for (const auto& [stored, english] : {std::pair(u"en"_s, true), std::pair(u"ar"_s, false)}) {
        auto store = std::make_shared<PreferenceStore>();
        store->setString(u"settings.language"_s, stored);
        ProviderContainer container({overrideValue(sharedPreferencesProvider, store),
                                     overrideValue(themeRegistryProvider, testing::standardRegistry())});
        EXPECT_EQ(localizationsFor(container).isEnglish(), english) << stored.toStdString();
    }
}

}  // namespace
}  // namespace norvex
