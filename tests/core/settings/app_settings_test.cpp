/*
 * Checks the AppSettings record in memory, with no store involved: the names its enumerations are
 * saved under, how copyWith() derives a new record from an old one, and the values computed from
 * the fields. everyFieldChanged() supplies the change set for the copy tests, and allFields() from
 * the test support lets them compare two records field by field as text. The later tests fill
 * small records by hand to pin down precedence and fallback rules.
 */
#include "core/settings/app_settings.h"

#include "core/errors/errors.h"
#include "core/theme/theme_registry.h"
#include "settings_test_support.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::allFields;
using testing::styleNamed;

// Walks allValues<E>() in its own order, so comparing the result checks spelling, order and count
// together: an enumerator added without touching the expected table makes the two lists differ.
template <NamedEnum E>
QStringList namesOf() {
    QStringList names;
    for (E value : allValues<E>()) names << toName(value);
    return names;
}

// The settings store holds these names, so renaming one would make values already saved read as
// the fallback. A name need not match its enumerator: CountingMode::automatic is stored as "auto",
// which C++ reserves as a keyword.
TEST(AppSettingsTest, EnumerationsHaveTheirStoredNamesInDeclarationOrder) {
    struct Case {
        const char* enumeration;
        QStringList names;
        QStringList expected;
    };
    const std::vector<Case> cases{
        {"ModeSetting", namesOf<ModeSetting>(), {"system", "light", "white", "night", "black"}},
        {"LanguageSetting", namesOf<LanguageSetting>(), {"system", "ar", "en"}},
        {"MushafEdition",
         namesOf<MushafEdition>(),
         {"madina1441", "madina1405", "shamarly", "warsh", "qalun", "douri", "shubah"}},
        {"Riwaya", namesOf<Riwaya>(), {"hafs", "warsh", "qalun", "douri", "shubah"}},
        {"MarkerStyle", namesOf<MarkerStyle>(), {"theme", "traditional", "rosette7", "rosette9", "rosette16"}},
        {"TafsirFont", namesOf<TafsirFont>(), {"naskh", "interface"}},
        {"FocusTools", namesOf<FocusTools>(), {"button", "menu"}},
        {"PageFill", namesOf<PageFill>(), {"lines", "stretch", "full"}},
        {"PageTurn", namesOf<PageTurn>(), {"normal", "curl", "bend", "fold", "fade"}},
        {"LandscapeFit", namesOf<LandscapeFit>(), {"width", "page"}},
        {"FasilStyle", namesOf<FasilStyle>(), {"tint", "ribbon", "tab"}},
        {"FasilPlace", namesOf<FasilPlace>(), {"top", "side"}},
        {"FasilMaterial", namesOf<FasilMaterial>(), {"silk", "linen", "velvet"}},
        {"PlayerStyle", namesOf<PlayerStyle>(), {"auto", "normal", "pill", "button"}},
        {"ReadingSpeed", namesOf<ReadingSpeed>(), {"slow", "medium", "fast"}},
        {"UiFont", namesOf<UiFont>(), {"plex", "kfgqpcAn", "changa"}},
        {"InterfaceStyle", namesOf<InterfaceStyle>(), {"makhtuta", "handasi", "layli"}},
        {"CountingMode", namesOf<CountingMode>(), {"wirdConfirm", "auto", "ask", "manual"}},
        {"Brightness", namesOf<Brightness>(), {"light", "dark"}},
    };
    // The enumeration's name is printed because two differing lists do not say which row they came
    // from.
    for (const Case& c : cases) EXPECT_EQ(c.names, c.expected) << c.enumeration;
}

// A record in which every field differs from the default-made one.
AppSettings::Changes everyFieldChanged() {
    // Designated initialisers must follow the declaration order of Changes, so a new field goes in
    // at its declared place. markerTint and playerPosition are given as functions, which leaves
    // room for three requests: no function keeps the old value, a function with a value sets it,
    // and a function returning an empty optional clears it. dayStartHour and readingSpeed are not
    // part of this set; tests that need them assign them on the record.
    return {
        .styleId = QStringLiteral("mosaic"),
        .mode = ModeSetting::night,
        .uiFont = UiFont::plex,
        .language = LanguageSetting::en,
        .crashReportsOptIn = true,
        .onboardingDone = true,
        .edition = MushafEdition::warsh,
        .keepScreenOn = false,
        .markerStyle = MarkerStyle::rosette7,
        .markerTint = [] { return std::optional<qint64>(0xFF112233); },
        .highlightDivineNames = false,
        .tafsirFont = TafsirFont::interface,
        .tafsirFontScale = 1.5,
        .hiddenCommentaries = QList<qint64>{4},
        .shownCommentaries = QList<qint64>{5},
        .hiddenBookTafsirs = QStringList{QStringLiteral("pack")},
        .englishTafsirVisibilityOverride = false,
        .tafsirKashida = true,
        .tafsirChoice = QStringLiteral("muyassar"),
        .tafsirCompare = true,
        .reciterId = 9,
        .riwayaReciters = QMap<Riwaya, qint64>{{Riwaya::warsh, 3}},
        .followRecitation = false,
        .touchReading = false,
        .versePause = 0,
        .tapJumpFromWord = true,
        .repeat = 3,
        .repeatSilence = 2,
        .verseRepeat = 2,
        .playbackSpeed = 1.25,
        .underVerse = QList<qint64>{7, 7},
        .splitTranslation = true,
        .twoPageSpread = false,
        .landscapeFit = LandscapeFit::page,
        .oneVerseAutoSeconds = 8,
        .elderlyMode = true,
        .forceReduceMotion = true,
        .announceVerseNumber = false,
        .weeklyReminder = true,
        .kahfReminder = false,
        .weeklyReminderWeekday = 2,
        .weeklyReminderMinutes = 60,
        .tajweedColors = true,
        .tajweedHues = TajweedHueMap{{QStringLiteral("ghunna"), QStringLiteral("red")}},
        .focusMode = true,
        .focusTools = FocusTools::menu,
        .focusToolsShown = true,
        .autoScrollSpeed = 7,
        .pageFill = PageFill::full,
        .pageTurn = PageTurn::curl,
        .playerStyle = PlayerStyle::pill,
        .playerPosition = [] { return std::optional<QPointF>(QPointF(0.25, 0.75)); },
        .sajdahTimer = true,
        .sajdahSeconds = 45,
        .countListening = false,
        .showWirdIndicator = false,
        .khatmaCountingMode = CountingMode::manual,
        .interfaceStyle = InterfaceStyle::layli,
        .fasilStyle = FasilStyle::tab,
        .fasilPlace = FasilPlace::side,
        .fasilMaterial = FasilMaterial::velvet,
        .fasilTassel = false,
        .cellularDownloads = true,
    };
}

TEST(AppSettingsTest, CopyWithReplacesEveryFieldButCarriesDayStartHourAndReadingSpeedOver) {
    AppSettings old;
    // These two are assigned directly because the change set does not carry them. Giving them
    // values here lets the checks below see the same values arrive in the copy.
    old.dayStartHour = 5;
    old.readingSpeed = ReadingSpeed::fast;

    const AppSettings next = old.copyWith(everyFieldChanged());
    // Going through the field table means that a listed field which copyWith() or
    // everyFieldChanged() leaves out fails here under its own name.
    for (const auto& f : allFields()) {
        const std::string_view name = f.name;
        // The name is held as a string_view so that == compares characters; on the plain char
        // pointers it would compare addresses.
        if (name == "dayStartHour" || name == "readingSpeed")
            EXPECT_EQ(f.read(next), f.read(old)) << name;
        else
            EXPECT_NE(f.read(next), f.read(old)) << name << " was not replaced";
    }
    EXPECT_EQ(next.dayStartHour, 5);
    EXPECT_EQ(next.readingSpeed, ReadingSpeed::fast);
}

TEST(AppSettingsTest, CopyWithOnlyMarkerTintNoneKeepsTheOther64Fields) {
    // Starting from a record full of changed values makes a field that falls back to its default
    // during the copy visible as a difference.
    AppSettings old = AppSettings().copyWith(everyFieldChanged());
    old.dayStartHour = 5;
    old.readingSpeed = ReadingSpeed::slow;

    // The function is present but returns nothing, which means "clear". Leaving markerTint out of
    // the change set would mean "keep".
    const AppSettings next = old.copyWith({.markerTint = [] { return std::optional<qint64>(); }});
    EXPECT_FALSE(next.markerTint.has_value());
    for (const auto& f : allFields()) {
        if (std::string_view(f.name) == "markerTint") continue;
        EXPECT_EQ(f.read(next), f.read(old)) << f.name;
    }
}

TEST(AppSettingsTest, CopyWithoutArgumentsKeepsOptionalFieldsAndFunctionsMayClearPlayerPosition) {
    const AppSettings old = AppSettings().copyWith(everyFieldChanged());

    // With an empty change set even the optional fields must survive: an absent function or value
    // may not be taken for a request to clear.
    const AppSettings kept = old.copyWith({});
    EXPECT_EQ(kept.markerTint, old.markerTint);
    EXPECT_EQ(kept.playerPosition, old.playerPosition);
    EXPECT_EQ(kept.fasilStyle, old.fasilStyle);
    EXPECT_EQ(kept.tafsirChoice, old.tafsirChoice);
    EXPECT_EQ(kept.englishTafsirVisibilityOverride, old.englishTafsirVisibilityOverride);

    // Clearing one optional field by its function must not disturb the other, so markerTint is
    // compared afterwards.
    const AppSettings cleared = old.copyWith({.playerPosition = [] { return std::optional<QPointF>(); }});
    EXPECT_FALSE(cleared.playerPosition.has_value());
    EXPECT_EQ(cleared.markerTint, old.markerTint);
}

TEST(AppSettingsTest, IsCommentaryShownPrefersHiddenThenShownThenFallback) {
    AppSettings s;
    // Id 2 is in both lists on purpose. The controller's setCommentaryShown() takes an id out of
    // one list when it puts it in the other, but the two lists are stored under separate keys and
    // can overlap when read.
    s.hiddenCommentaries = {1, 2};
    s.shownCommentaries = {2, 3};
    struct Case {
        qint64 id;
        bool fallback;
        bool expected;
    };
    const std::vector<Case> cases{
        {2, true, false},   // in both sets: hidden wins
        {1, true, false},   // hidden only
        {3, false, true},   // shown only
        {4, true, true},    // neither: the fallback
        {4, false, false},  // neither: the fallback
    };
    for (const Case& c : cases) EXPECT_EQ(s.isCommentaryShown(c.id, c.fallback), c.expected) << c.id << c.fallback;
}

TEST(AppSettingsTest, DefaultCommentaryShownOnlyForArabicTafsir) {
    // Language and kind must both match. The two negative checks change one argument at a time, so
    // neither condition can be dropped unnoticed.
    EXPECT_TRUE(AppSettings::defaultCommentaryShown(QStringLiteral("ar"), QStringLiteral("tafsir")));
    EXPECT_FALSE(AppSettings::defaultCommentaryShown(QStringLiteral("en"), QStringLiteral("tafsir")));
    EXPECT_FALSE(AppSettings::defaultCommentaryShown(QStringLiteral("ar"), QStringLiteral("translation")));
}

TEST(AppSettingsTest, ReciterForHafsIsReciterIdAndOtherReadingsTheirEntry) {
    AppSettings s;
    s.reciterId = 4;
    s.riwayaReciters = {{Riwaya::warsh, 11}};
    EXPECT_EQ(s.reciterFor(Riwaya::hafs), 4);
    EXPECT_EQ(s.reciterFor(Riwaya::warsh), 11);
    // A reading without an entry has no reciter. It does not borrow reciterId, which is 4 here and
    // belongs to hafs.
    EXPECT_EQ(s.reciterFor(Riwaya::qalun), std::nullopt);
}

TEST(AppSettingsTest, LookKeyJoinsSixteenPartsWithEmptyPartsForNone) {
    AppSettings s;
    // The other fields keep the record's built-in defaults, so the expected string below also
    // fixes those defaults for the parts it contains.
    s.styleId = QStringLiteral("plain");
    // No tint and no bookmark style: the seventh and fourteenth parts are empty.
    EXPECT_EQ(s.lookKey(Brightness::dark), QStringLiteral("plain|handasi|light|dark|lines|rosette16||false|true|true|"
                                                          "width|false|false||top|silk"));

    // Changes the record's contribution to the key apart from styleId. Mode is set to black while
    // lookKey() is asked for light brightness, which shows that the stored mode and the brightness
    // passed in are separate parts.
    const AppSettings changed = s.copyWith({.mode = ModeSetting::black,
                                            .markerStyle = MarkerStyle::theme,
                                            .markerTint = [] { return std::optional<qint64>(0xFF112233); },
                                            .highlightDivineNames = false,
                                            .twoPageSpread = false,
                                            .landscapeFit = LandscapeFit::page,
                                            .elderlyMode = true,
                                            .tajweedColors = true,
                                            .focusMode = true,
                                            .pageFill = PageFill::stretch,
                                            .interfaceStyle = InterfaceStyle::layli,
                                            .fasilStyle = FasilStyle::ribbon,
                                            .fasilPlace = FasilPlace::side,
                                            .fasilMaterial = FasilMaterial::linen});
    // The tint is written in decimal: 0xFF112233 is 4278190080 + 1122867 = 4279312947. That is
    // beyond a signed 32-bit integer, hence the qint64.
    EXPECT_EQ(changed.lookKey(Brightness::light),
              QStringLiteral("plain|layli|black|light|stretch|theme|4279312947|true|false|false|page|true|true|"
                             "ribbon|side|linen"));
}

TEST(AppSettingsTest, DefaultMarkerIsThemeForStylesWithArtElseRosette16) {
    const ThemeRegistry plainDefault = testing::standardRegistry();
    // The default style here has art, unlike the default of the standard registry. The same
    // unknown id can then be looked up in both and must give different markers.
    const ThemeRegistry artDefault(QStringLiteral("zakhrafa"), {styleNamed(QStringLiteral("plain"), false),
                                                                styleNamed(QStringLiteral("zakhrafa"), true)});
    struct Case {
        const ThemeRegistry* registry;
        const char* styleId;
        MarkerStyle expected;
    };
    // An id missing from the registry is first replaced by the registry's default style, and that
    // style's art then decides. So "unknown" gives rosette16 in one registry and theme in the
    // other.
    const std::vector<Case> cases{
        {&plainDefault, "zakhrafa", MarkerStyle::theme},
        {&plainDefault, "plain", MarkerStyle::rosette16},
        {&plainDefault, "unknown", MarkerStyle::rosette16},  // the default style, without art
        {&artDefault, "unknown", MarkerStyle::theme},        // the default style, with art
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppSettings::defaultMarkerFor(*c.registry, QString::fromLatin1(c.styleId)), c.expected) << c.styleId;

    // With no styles at all, even the default id "plain" cannot be found, so there is nothing left
    // to fall back to and the call throws.
    EXPECT_THROW(AppSettings::defaultMarkerFor(ThemeRegistry(QStringLiteral("plain"), {}), QStringLiteral("plain")),
                 StateError);
}

TEST(AppSettingsTest, TajweedHueMapKeepsFirstPositionWhenARuleIsSetAgain) {
    TajweedHueMap hues{{QStringLiteral("a"), QStringLiteral("red")}, {QStringLiteral("b"), QStringLiteral("blue")}};
    // Setting a rule again changes its hue where it stands: a stays before b. A map that removed
    // and appended would give b before a.
    hues.set(QStringLiteral("a"), QStringLiteral("gold"));
    hues.set(QStringLiteral("c"), QString());
    EXPECT_EQ(testing::text(hues), QStringLiteral("{a=gold,b=blue,c=}"));
    hues.remove(QStringLiteral("b"));
    EXPECT_EQ(testing::text(hues), QStringLiteral("{a=gold,c=}"));
    // A rule with an empty hue and a rule without an entry are different answers: c yields an
    // empty string, while b, removed above, yields nullopt.
    EXPECT_EQ(hues.value(QStringLiteral("c")), QString());
    EXPECT_EQ(hues.value(QStringLiteral("b")), std::nullopt);
}

}  // namespace
}  // namespace norvex
