/*
 * Drives SettingsController against a PreferenceStore through SettingsHarness. Seeded entries are
 * read into an AppSettings record; a setter replaces that record at once and then writes its keys,
 * and h.rebuilt() gives a record built afresh from the store, showing what survives a restart.
 * WriteRecorder lists the writes in order, so the moment it is attached decides whether the writes
 * of the first build are counted. Tests that seed entries mostly pass them through revised(),
 * because an unmarked store goes through a one-time defaults revision that may write keys of its
 * own. The last tests cover failing saves, real files, notification and invalidation.
 */
#include "core/settings/settings_controller.h"

#include "core/errors/errors.h"
#include "settings_test_support.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace norvex {
namespace {

using testing::allFields;
using testing::field;
using testing::SettingsHarness;
using testing::waitFor;
using testing::Write;
using testing::WriteRecorder;

using Entries = std::vector<std::pair<QString, PrefValue>>;

// This and the short helpers after it pin down the stored type of a literal. The type matters as
// much as the value, because a key holding another type is read as if it were absent.
PrefValue B(bool v) {
    return PrefValue(v);
}
// Taking qint64 keeps colours such as 0xFF00FF00 intact, which do not fit a signed 32-bit integer.
PrefValue I(qint64 v) {
    return PrefValue(v);
}
// A real stays a real even when it is whole: R(2.0) and I(2) are different stored values, and the
// type tests rely on that.
PrefValue R(double v) {
    return PrefValue(v);
}
PrefValue T(const char* v) {
    return PrefValue(QString::fromUtf8(v));
}
// L({}) is a stored empty list, which is not the same as a missing key. Setters that empty a
// collection are expected to write this value rather than remove the key.
PrefValue L(std::initializer_list<const char*> items) {
    QStringList list;
    for (const char* item : items) list << QString::fromUtf8(item);
    return PrefValue(list);
}
Write W(const char* key, PrefValue value) {
    return Write{QString::fromLatin1(key), std::move(value)};
}
// A removal is recorded as a write without a value. That keeps it in the same ordered list as the
// other writes, so a test can require that it comes after a particular one.
Write Removed(const char* key) {
    return Write{QString::fromLatin1(key), std::nullopt};
}

// Entries are set before the caller can attach a WriteRecorder, so seeds do not show up among the
// recorded writes. The store is made without a path, unlike the file tests, which use
// PreferenceStore::open().
std::shared_ptr<PreferenceStore> storeWith(const Entries& entries) {
    auto store = std::make_shared<PreferenceStore>();
    for (const auto& [key, value] : entries) store->set(key, value);
    return store;
}

// Every reading test starts after the defaults revision ran once, so that only the keys under
// test decide the result.
Entries revised(Entries entries) {
    // The marker goes in front, and storeWith() sets entries in order, so an entry that a test
    // gives for the same key is set after it.
    entries.insert(entries.begin(), {QStringLiteral("settings.defaultsRev"), I(1)});
    return entries;
}

// --- reading ----------------------------------------------------------------------------------

TEST(SettingsControllerTest, EmptyStoreYieldsEveryDefault) {
    // An empty store counts as a new installation: the revision writes its marker and leaves the
    // defaults alone. The expected values are the field table's text form, in which strings are
    // quoted and a missing optional is the bare word none, so a stored string "none" could not be
    // mistaken for absence.
    const std::vector<std::pair<const char*, const char*>> expected{
        {"styleId", "\"plain\""},  // the registry's default style
        {"mode", "light"},
        {"uiFont", "changa"},
        {"language", "ar"},
        {"crashReportsOptIn", "false"},
        {"onboardingDone", "false"},
        {"edition", "madina1441"},
        {"keepScreenOn", "true"},
        {"markerStyle", "rosette16"},  // the default style has no art
        {"markerTint", "none"},
        {"highlightDivineNames", "true"},
        {"tafsirFont", "naskh"},
        {"tafsirFontScale", "1"},
        {"hiddenCommentaries", "[]"},
        {"shownCommentaries", "[]"},
        {"hiddenBookTafsirs", "[]"},
        {"englishTafsirVisibilityOverride", "none"},
        {"tafsirKashida", "false"},
        {"tafsirChoice", "none"},
        {"tafsirCompare", "false"},
        {"reciterId", "1"},
        {"riwayaReciters", "{}"},
        {"followRecitation", "true"},
        {"touchReading", "true"},
        {"versePause", "500"},
        {"tapJumpFromWord", "false"},
        {"repeat", "1"},
        {"repeatSilence", "0"},
        {"verseRepeat", "1"},
        {"playbackSpeed", "1"},
        {"underVerse", "[]"},
        {"splitTranslation", "false"},
        {"twoPageSpread", "true"},
        {"landscapeFit", "width"},
        {"oneVerseAutoSeconds", "0"},
        {"elderlyMode", "false"},
        {"forceReduceMotion", "false"},
        {"announceVerseNumber", "true"},
        {"weeklyReminder", "false"},
        {"kahfReminder", "true"},
        {"weeklyReminderWeekday", "5"},
        {"weeklyReminderMinutes", "1200"},
        {"tajweedColors", "false"},
        {"tajweedHues", "{}"},
        {"focusMode", "false"},
        {"focusTools", "button"},
        {"focusToolsShown", "false"},
        {"autoScrollSpeed", "3"},
        {"pageFill", "lines"},
        {"pageTurn", "normal"},
        {"playerStyle", "auto"},
        {"playerPosition", "none"},
        {"sajdahTimer", "false"},
        {"sajdahSeconds", "20"},
        {"dayStartHour", "3"},
        {"readingSpeed", "medium"},
        {"countListening", "true"},
        {"showWirdIndicator", "true"},
        {"khatmaCountingMode", "wirdConfirm"},
        {"interfaceStyle", "handasi"},
        {"fasilStyle", "none"},
        {"fasilPlace", "top"},
        {"fasilMaterial", "silk"},
        {"fasilTassel", "true"},
        {"cellularDownloads", "false"},
    };
    // This has to stop the test, not just report: the loop below indexes allFields() with
    // positions of the expected table, and a longer table would run past the end.
    ASSERT_EQ(expected.size(), allFields().size());
    SettingsHarness h;
    const AppSettings& s = h.settings();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // The order is checked by position while the value is looked up by name, so a misplaced
        // row is reported as an ordering mistake and not as a confusing value mismatch.
        EXPECT_STREQ(allFields()[i].name, expected[i].first) << "table out of declaration order";
        EXPECT_EQ(field(expected[i].first).read(s), QString::fromUtf8(expected[i].second)) << expected[i].first;
    }
}

// These names come from toName() itself, so the round trip proves that reading undoes toName().
// The literal spellings are pinned separately by AppSettingsTest.
template <NamedEnum E>
QStringList storedNames() {
    QStringList names;
    for (E value : allValues<E>()) names << toName(value);
    return names;
}

TEST(SettingsControllerTest, EveryEnumerationRoundTripsByNameAndUnknownNamesReadAsTheFallback) {
    struct Case {
        // Key and field are given separately because they do not always match:
        // "settings.khatma.countingMode" fills khatmaCountingMode.
        const char* key;
        const char* field;
        QStringList names;
        const char* fallback;
    };
    // Two fallbacks are not plain constants. The rosette16 for markerStyle follows from the
    // default style having no art, and fasilStyle has no default value, so an unreadable name
    // leaves it unset and the field table shows none.
    const std::vector<Case> cases{
        {"settings.mode", "mode", storedNames<ModeSetting>(), "light"},
        {"settings.uiFont", "uiFont", storedNames<UiFont>(), "changa"},
        {"settings.language", "language", storedNames<LanguageSetting>(), "ar"},
        {"settings.edition", "edition", storedNames<MushafEdition>(), "madina1441"},
        {"settings.markerStyle", "markerStyle", storedNames<MarkerStyle>(), "rosette16"},
        {"settings.tafsirFont", "tafsirFont", storedNames<TafsirFont>(), "naskh"},
        {"settings.landscapeFit", "landscapeFit", storedNames<LandscapeFit>(), "width"},
        {"settings.focusTools", "focusTools", storedNames<FocusTools>(), "button"},
        {"settings.pageFill", "pageFill", storedNames<PageFill>(), "lines"},
        {"settings.pageTurn", "pageTurn", storedNames<PageTurn>(), "normal"},
        {"settings.playerStyle", "playerStyle", storedNames<PlayerStyle>(), "auto"},
        {"settings.khatma.readingSpeed", "readingSpeed", storedNames<ReadingSpeed>(), "medium"},
        {"settings.khatma.countingMode", "khatmaCountingMode", storedNames<CountingMode>(), "wirdConfirm"},
        {"settings.interfaceStyle", "interfaceStyle", storedNames<InterfaceStyle>(), "handasi"},
        {"settings.fasilStyle", "fasilStyle", storedNames<FasilStyle>(), "none"},
        {"settings.fasilPlace", "fasilPlace", storedNames<FasilPlace>(), "top"},
        {"settings.fasilMaterial", "fasilMaterial", storedNames<FasilMaterial>(), "silk"},
    };
    for (const Case& c : cases) {
        const QString key = QString::fromLatin1(c.key);
        for (const QString& name : c.names) {
            // A new harness is needed for each name, since the record is built from the store once
            // and later changes to the store do not reach it by themselves.
            SettingsHarness h(storeWith(revised({{key, PrefValue(name)}})));
            EXPECT_EQ(field(c.field).read(h.settings()), name) << c.key;
        }
        // Names match exactly: another case or an unlisted name is the fallback, as is a value
        // of another type.
        for (const PrefValue& unknown : {PrefValue(QStringLiteral("bogus")), PrefValue(c.names.first().toUpper()),
                                         PrefValue(QString()), PrefValue(qint64(1))}) {
            // For uiFont the four probes are "bogus", "PLEX", an empty string and the integer 1,
            // and the result is changa for each. The integer shows that values are not taken as
            // positions: position 1 in that enumeration is kfgqpcAn.
            SettingsHarness h(storeWith(revised({{key, unknown}})));
            EXPECT_EQ(field(c.field).read(h.settings()), QString::fromLatin1(c.fallback))
                << c.key << " = " << testing::describe(unknown);
        }
    }
}

TEST(SettingsControllerTest, ClampsAndTheSajdahRuleApplyOnReading) {
    struct Case {
        const char* key;
        PrefValue stored;
        const char* field;
        const char* expected;
    };
    // Numbers with a range are pulled to the nearest bound: weekday 9 becomes 7, and 1500 minutes
    // become 1439, which is 24 * 60 - 1, the last minute of a day. sajdahSeconds follows another
    // rule: it accepts particular values and turns the rest into the default. That is why 0 gives
    // 20 and not the smaller accepted value 10. The row with dayStartHour 0 makes sure that a
    // valid zero is not taken for a missing value.
    const std::vector<Case> cases{
        {"settings.weeklyReminderWeekday", I(0), "weeklyReminderWeekday", "1"},
        {"settings.weeklyReminderWeekday", I(9), "weeklyReminderWeekday", "7"},
        {"settings.weeklyReminderWeekday", I(3), "weeklyReminderWeekday", "3"},
        {"settings.weeklyReminderMinutes", I(1500), "weeklyReminderMinutes", "1439"},
        {"settings.weeklyReminderMinutes", I(-5), "weeklyReminderMinutes", "0"},
        {"settings.autoScrollSpeed", I(0), "autoScrollSpeed", "1"},
        {"settings.autoScrollSpeed", I(12), "autoScrollSpeed", "10"},
        {"settings.khatma.dayStartHour", I(30), "dayStartHour", "23"},
        {"settings.khatma.dayStartHour", I(-1), "dayStartHour", "0"},
        {"settings.khatma.dayStartHour", I(0), "dayStartHour", "0"},
        {"settings.sajdahSeconds", I(25), "sajdahSeconds", "20"},
        {"settings.sajdahSeconds", I(0), "sajdahSeconds", "20"},
        {"settings.sajdahSeconds", I(45), "sajdahSeconds", "45"},
        {"settings.sajdahSeconds", I(10), "sajdahSeconds", "10"},
        {"settings.sajdahSeconds", I(60), "sajdahSeconds", "60"},
    };
    for (const Case& c : cases) {
        // Each row gets its own store, so the value under test is the one key besides the revision
        // marker.
        SettingsHarness h(storeWith(revised({{QString::fromLatin1(c.key), c.stored}})));
        EXPECT_EQ(field(c.field).read(h.settings()), QString::fromLatin1(c.expected))
            << c.key << " = " << testing::describe(c.stored);
    }
}

TEST(SettingsControllerTest, AKeyHoldingAnotherTypeReadsAsAbsent) {
    struct Case {
        const char* key;
        PrefValue stored;
        const char* field;
        const char* expected;
    };
    // No conversion is attempted, however obvious it looks: the text "false" leaves keepScreenOn
    // at true. The last row shows that the type is checked before the range: the integer 9 would
    // be clamped to 7, but the real 9.0 is ignored and the default 5 stands.
    const std::vector<Case> cases{
        {"settings.keepScreenOn", T("false"), "keepScreenOn", "true"},
        {"settings.reciterId", R(2.0), "reciterId", "1"},        // integers and reals are apart
        {"settings.playbackSpeed", I(2), "playbackSpeed", "1"},  // likewise
        {"settings.markerTint", R(5.0), "markerTint", "none"},
        {"settings.tafsirChoice", I(3), "tafsirChoice", "none"},
        {"settings.hiddenCommentaries", T("3"), "hiddenCommentaries", "[]"},
        {"settings.englishTafsirVisibility", I(1), "englishTafsirVisibilityOverride", "none"},
        {"settings.weeklyReminderWeekday", R(9.0), "weeklyReminderWeekday", "5"},
    };
    for (const Case& c : cases) {
        SettingsHarness h(storeWith(revised({{QString::fromLatin1(c.key), c.stored}})));
        EXPECT_EQ(field(c.field).read(h.settings()), QString::fromLatin1(c.expected)) << c.key;
    }
}

TEST(SettingsControllerTest, CollectionsAreParsedFromTheirStoredLists) {
    // Each list mixes good entries with a repeat, and several add an entry that cannot be parsed,
    // so one read shows that a bad entry costs itself and not the whole list.
    SettingsHarness h(storeWith(revised({
        {QStringLiteral("settings.hiddenCommentaries"), L({"3", "x", "3"})},
        {QStringLiteral("settings.shownCommentaries"), L({"8", "2", "8", ""})},
        {QStringLiteral("settings.underVerse"), L({"5", "5", "x", "2"})},
        {QStringLiteral("settings.hiddenBookTafsirs"), L({"b", "a", "b"})},
        {QStringLiteral("settings.tajweedHues"),
         L({"=red", "ghunna", "madd=blue=dark", "ikhfa=green", "qalqala=", "ikhfa=gold"})},
    })));
    const AppSettings& s = h.settings();
    // "x" is not a number and is dropped, and the second "3" is a repeat, which leaves one id.
    EXPECT_EQ(s.hiddenCommentaries, (QList<qint64>{3}));
    // The first occurrence fixes the position: 8, 2, 8 becomes 8, 2 and is not sorted. The empty
    // string is dropped like other text that is not a number.
    EXPECT_EQ(s.shownCommentaries, (QList<qint64>{8, 2}));
    // Three ids come back, although setUnderVerse() keeps no more than two. The limit belongs to
    // the setter; reading does not cut the list.
    EXPECT_EQ(s.underVerse, (QList<qint64>{5, 5, 2}));  // order and duplicates kept
    // These entries are names, not numbers, so nothing is filtered by content and just the
    // repeated "b" goes.
    EXPECT_EQ(s.hiddenBookTafsirs, (QStringList{QStringLiteral("b"), QStringLiteral("a")}));
    // "=red" and "ghunna" are dropped; everything after the first "=" is the hue; a later
    // entry for a rule replaces the earlier one in its place.
    EXPECT_EQ(testing::text(s.tajweedHues), QStringLiteral("{madd=blue=dark,ikhfa=gold,qalqala=}"));
}

TEST(SettingsControllerTest, RiwayaRecitersComeFromOneIntegerKeyPerReading) {
    // The keys are seeded with douri before warsh, qalun as text and a key for hafs, so that
    // order, type and the special place of hafs are tested in one record.
    SettingsHarness h(storeWith(revised({
        {QStringLiteral("settings.reciterId"), I(4)},
        {QStringLiteral("settings.reciterId.douri"), I(9)},
        {QStringLiteral("settings.reciterId.warsh"), I(7)},
        {QStringLiteral("settings.reciterId.qalun"), T("8")},
        {QStringLiteral("settings.reciterId.hafs"), I(5)},
    })));
    const AppSettings& s = h.settings();
    // The map is ordered by the enumeration, so warsh precedes douri whatever order the keys were
    // set in. The text "8" for qalun has the wrong type and gives no entry.
    EXPECT_EQ(testing::text(s.riwayaReciters), QStringLiteral("{warsh:7,douri:9}"));
    // Hafs takes its reciter from "settings.reciterId" alone. The 5 stored under
    // "settings.reciterId.hafs" is ignored and does not appear in the map above either.
    EXPECT_EQ(s.reciterFor(Riwaya::hafs), 4);
    EXPECT_EQ(s.reciterFor(Riwaya::qalun), std::nullopt);
}

TEST(SettingsControllerTest, PlayerPositionNeedsTwoReals) {
    struct Case {
        Entries entries;
        const char* expected;
    };
    // The position exists as a pair or not at all. In the third row x is the integer 1, which does
    // not count as a real, and that discards the good y as well; the missing half is not filled
    // with a default.
    const std::vector<Case> cases{
        {{{QStringLiteral("settings.playerX"), R(0.5)}}, "none"},
        {{{QStringLiteral("settings.playerY"), R(0.5)}}, "none"},
        {{{QStringLiteral("settings.playerX"), I(1)}, {QStringLiteral("settings.playerY"), R(0.5)}}, "none"},
        {{{QStringLiteral("settings.playerX"), R(0.25)}, {QStringLiteral("settings.playerY"), R(0.5)}}, "(0.25,0.5)"},
    };
    for (const Case& c : cases) {
        SettingsHarness h(storeWith(revised(c.entries)));
        EXPECT_EQ(testing::text(h.settings().playerPosition), QString::fromLatin1(c.expected));
    }
}

TEST(SettingsControllerTest, StyleMustBeInTheRegistryAndTheMarkerFollowsTheStyle) {
    struct Case {
        Entries entries;
        const char* styleId;
        MarkerStyle marker;
    };
    // A marker style that is stored and known wins. Otherwise the marker comes from the style that
    // was actually resolved: "gone" is not registered, so the style becomes plain and the marker
    // rosette16. With mosaic, an unknown marker name gives theme, the choice for a style with art,
    // and not one fixed fallback.
    const std::vector<Case> cases{
        {{{QStringLiteral("settings.style"), T("zakhrafa")}}, "zakhrafa", MarkerStyle::theme},
        {{{QStringLiteral("settings.style"), T("gone")}}, "plain", MarkerStyle::rosette16},
        {{{QStringLiteral("settings.style"), T("mosaic")}, {QStringLiteral("settings.markerStyle"), T("traditional")}},
         "mosaic",
         MarkerStyle::traditional},
        {{{QStringLiteral("settings.style"), T("mosaic")}, {QStringLiteral("settings.markerStyle"), T("bogus")}},
         "mosaic",
         MarkerStyle::theme},
    };
    for (const Case& c : cases) {
        SettingsHarness h(storeWith(revised(c.entries)));
        EXPECT_EQ(h.settings().styleId, QString::fromLatin1(c.styleId));
        // Checked after the style because it depends on it; a wrong style id above usually
        // explains a wrong marker here.
        EXPECT_EQ(h.settings().markerStyle, c.marker) << c.styleId;
    }
}

TEST(SettingsControllerTest, OnboardingDoneDefaultsToWhetherWhatsNewWasSeen) {
    struct Case {
        Entries entries;
        bool expected;
    };
    // The stored flag decides when it is present, so an explicit false holds even though the news
    // key exists. Without the flag, the mere presence of "app.whatsNewSeen" counts as done. Its
    // value and type play no part, as the integer 3 shows.
    const std::vector<Case> cases{
        {{}, false},
        {{{QStringLiteral("app.whatsNewSeen"), T("any")}}, true},
        {{{QStringLiteral("app.whatsNewSeen"), I(3)}}, true},  // any value
        {{{QStringLiteral("settings.onboardingDone"), B(false)}, {QStringLiteral("app.whatsNewSeen"), T("x")}}, false},
        {{{QStringLiteral("settings.onboardingDone"), B(true)}}, true},
    };
    for (const Case& c : cases) {
        SettingsHarness h(storeWith(revised(c.entries)));
        EXPECT_EQ(h.settings().onboardingDone, c.expected);
    }
}

// --- defaults revision ------------------------------------------------------------------------

TEST(SettingsControllerTest, DefaultsRevisionKeepsFormerDefaultsOnlyForExistingInstallations) {
    struct Case {
        const char* name;
        Entries entries;
        // The revision writes the style id without regard to the registry. When this is false,
        // "zakhrafa" is still written but cannot be resolved on reading, so the record shows
        // plain.
        bool registryHasZakhrafa;
        // The exact writes in order. The marker is last wherever other keys are written, so a
        // store that has the marker already received those keys before it.
        std::vector<Write> writes;
        PageTurn pageTurn;
        const char* styleId;
    };
    // An installation counts as existing by the same rule that fills onboardingDone: the stored
    // flag if there is one, else whether the news was seen. Existing ones get "fold" and
    // "zakhrafa" written out, so they keep those values although the defaults are now normal and
    // plain. A page turn that is already stored is left alone: "curl" stays and no pageTurn write
    // appears. New installations receive the marker and nothing else.
    const std::vector<Case> cases{
        {"existing (onboarding done)",
         {{QStringLiteral("settings.onboardingDone"), B(true)}},
         true,
         {W("settings.pageTurn", T("fold")), W("settings.style", T("zakhrafa")), W("settings.defaultsRev", I(1))},
         PageTurn::fold,
         "zakhrafa"},
        {"existing (news seen, onboarding key absent)",
         {{QStringLiteral("app.whatsNewSeen"), T("build-1")}},
         true,
         {W("settings.pageTurn", T("fold")), W("settings.style", T("zakhrafa")), W("settings.defaultsRev", I(1))},
         PageTurn::fold,
         "zakhrafa"},
        {"existing with its own page turn",
         {{QStringLiteral("settings.onboardingDone"), B(true)}, {QStringLiteral("settings.pageTurn"), T("curl")}},
         true,
         {W("settings.style", T("zakhrafa")), W("settings.defaultsRev", I(1))},
         PageTurn::curl,
         "zakhrafa"},
        {"existing, registry without zakhrafa",
         {{QStringLiteral("settings.onboardingDone"), B(true)}},
         false,
         {W("settings.pageTurn", T("fold")), W("settings.style", T("zakhrafa")), W("settings.defaultsRev", I(1))},
         PageTurn::fold,
         "plain"},
        {"new installation", {}, true, {W("settings.defaultsRev", I(1))}, PageTurn::normal, "plain"},
        {"onboarding not done although news seen",
         {{QStringLiteral("settings.onboardingDone"), B(false)}, {QStringLiteral("app.whatsNewSeen"), T("x")}},
         true,
         {W("settings.defaultsRev", I(1))},
         PageTurn::normal,
         "plain"},
        {"already revised",
         {{QStringLiteral("settings.defaultsRev"), I(1)}, {QStringLiteral("settings.onboardingDone"), B(true)}},
         true,
         {},
         PageTurn::normal,
         "plain"},
    };
    for (const Case& c : cases) {
        auto store = storeWith(c.entries);
        // Attached after seeding and before the harness exists, so the list holds what the build
        // writes and nothing the test stored. Attached any later, it could miss the revision.
        WriteRecorder recorder(*store);
        const ThemeRegistry registry =
            c.registryHasZakhrafa
                ? testing::standardRegistry()
                : ThemeRegistry(QStringLiteral("plain"), {testing::styleNamed(QStringLiteral("plain"), false)});
        SettingsHarness h(store, registry);
        // Reading the record makes sure the controller has been built, and the revision run,
        // before the writes are compared.
        const AppSettings& s = h.settings();
        EXPECT_EQ(recorder.writes(), c.writes) << c.name;
        // The record must already reflect the revision in this same build: an existing
        // installation sees fold at once and not after the next start.
        EXPECT_EQ(s.pageTurn, c.pageTurn) << c.name;
        EXPECT_EQ(s.styleId, QString::fromLatin1(c.styleId)) << c.name;
    }
}

// --- setters ----------------------------------------------------------------------------------

struct SetterCase {
    const char* name;
    // Stored before the controller is built, together with the revision marker, so the setter acts
    // on a record that was read from these entries.
    Entries initial;
    // The returned future finishes when the setter's writes are done, and it carries the failure
    // if one of them fails.
    std::function<QFuture<void>(SettingsController&)> call;
    // The full list in the order of writing; an empty list means that the setter may not touch the
    // store. Values are those left after limiting: a font scale of 2.5 is written as 1.8 and 0.5
    // as 0.8, and a player position of (1.4, -0.2) is written as 1.0 and 0.0. Record and store
    // must therefore agree on the limited value.
    std::vector<Write> writes;
    // Fields that change, as the record holds them right after the call and after a fresh
    // build from the store. Every other field must stay as it was.
    std::vector<std::pair<const char*, const char*>> changed;
};

// Rows that list writes but no changed fields are deliberate: setting the current style again, or
// removing a hue that is not there, still writes its key. setSajdahSeconds(25) is different, as a
// refused value writes nothing and changes nothing. When a setter is added, add a row here, since
// the field comparison also catches side effects on fields that the row does not name.
std::vector<SetterCase> setterCases() {
    using C = SettingsController;
    // Shared by the single-hue rows. Having two rules shows position as well as content: a new hue
    // for ghunna stays in front of madd, a rule not yet present is appended, and passing nullopt
    // removes the entry, whereas an empty string is stored as "ikhfa=".
    const Entries hues{{QStringLiteral("settings.tajweedHues"), L({"ghunna=red", "madd=blue"})}};
    // Some setters touch more than their own key. Choosing another style removes the stored marker
    // style, so the marker follows the new style: traditional gives way to theme with zakhrafa.
    // Choosing the current style leaves the marker alone. Turning focus mode on also turns touch
    // reading off, while turning it off does not switch touch reading back on.
    // setCommentaryShown() writes both lists even when one of them did not change, and the moved
    // id goes to the end of its new list.
    return {
        {"setStyle with another id",
         {{QStringLiteral("settings.markerStyle"), T("traditional")}},
         [](C& c) { return c.setStyle(QStringLiteral("zakhrafa")); },
         {W("settings.style", T("zakhrafa")), Removed("settings.markerStyle")},
         {{"styleId", "\"zakhrafa\""}, {"markerStyle", "theme"}}},
        {"setStyle with the current id",
         {{QStringLiteral("settings.markerStyle"), T("traditional")}},
         [](C& c) { return c.setStyle(QStringLiteral("plain")); },
         {W("settings.style", T("plain"))},
         {}},
        {"setMode",
         {},
         [](C& c) { return c.setMode(ModeSetting::night); },
         {W("settings.mode", T("night"))},
         {{"mode", "night"}}},
        {"setUiFont",
         {},
         [](C& c) { return c.setUiFont(UiFont::kfgqpcAn); },
         {W("settings.uiFont", T("kfgqpcAn"))},
         {{"uiFont", "kfgqpcAn"}}},
        {"setLanguage",
         {},
         [](C& c) { return c.setLanguage(LanguageSetting::en); },
         {W("settings.language", T("en"))},
         {{"language", "en"}}},
        {"setCrashReportsOptIn",
         {},
         [](C& c) { return c.setCrashReportsOptIn(true); },
         {W("settings.crashReportsOptIn", B(true))},
         {{"crashReportsOptIn", "true"}}},
        {"completeOnboarding",
         {},
         [](C& c) { return c.completeOnboarding(); },
         {W("settings.onboardingDone", B(true)), W("app.whatsNewSeen", T("build-42b"))},
         {{"onboardingDone", "true"}}},
        {"setEdition",
         {},
         [](C& c) { return c.setEdition(MushafEdition::shamarly); },
         {W("settings.edition", T("shamarly"))},
         {{"edition", "shamarly"}}},
        {"setKeepScreenOn",
         {},
         [](C& c) { return c.setKeepScreenOn(false); },
         {W("settings.keepScreenOn", B(false))},
         {{"keepScreenOn", "false"}}},
        {"setMarkerStyle",
         {},
         [](C& c) { return c.setMarkerStyle(MarkerStyle::rosette9); },
         {W("settings.markerStyle", T("rosette9"))},
         {{"markerStyle", "rosette9"}}},
        {"setMarkerTint with a colour",
         {},
         [](C& c) { return c.setMarkerTint(0xFF00FF00); },
         {W("settings.markerTint", I(4278255360))},
         {{"markerTint", "4278255360"}}},
        {"setMarkerTint with none",
         {{QStringLiteral("settings.markerTint"), I(42)}},
         [](C& c) { return c.setMarkerTint(std::nullopt); },
         {Removed("settings.markerTint")},
         {{"markerTint", "none"}}},
        {"setHighlightDivineNames",
         {},
         [](C& c) { return c.setHighlightDivineNames(false); },
         {W("settings.highlightDivineNames", B(false))},
         {{"highlightDivineNames", "false"}}},
        {"setTafsirFont",
         {},
         [](C& c) { return c.setTafsirFont(TafsirFont::interface); },
         {W("settings.tafsirFont", T("interface"))},
         {{"tafsirFont", "interface"}}},
        {"setTafsirFontScale",
         {},
         [](C& c) { return c.setTafsirFontScale(1.25); },
         {W("settings.tafsirFontScale", R(1.25))},
         {{"tafsirFontScale", "1.25"}}},
        {"setTafsirFontScale above the range",
         {},
         [](C& c) { return c.setTafsirFontScale(2.5); },
         {W("settings.tafsirFontScale", R(1.8))},
         {{"tafsirFontScale", "1.8"}}},
        {"setTafsirFontScale below the range",
         {},
         [](C& c) { return c.setTafsirFontScale(0.5); },
         {W("settings.tafsirFontScale", R(0.8))},
         {{"tafsirFontScale", "0.8"}}},
        {"setCommentaryShown for an id in neither set",
         {},
         [](C& c) { return c.setCommentaryShown(7, true); },
         {W("settings.hiddenCommentaries", L({})), W("settings.shownCommentaries", L({"7"}))},
         {{"shownCommentaries", "[7]"}}},
        {"setCommentaryShown moves a hidden id to the shown ones",
         {{QStringLiteral("settings.hiddenCommentaries"), L({"7", "8"})},
          {QStringLiteral("settings.shownCommentaries"), L({"9"})}},
         [](C& c) { return c.setCommentaryShown(7, true); },
         {W("settings.hiddenCommentaries", L({"8"})), W("settings.shownCommentaries", L({"9", "7"}))},
         {{"hiddenCommentaries", "[8]"}, {"shownCommentaries", "[9,7]"}}},
        {"setCommentaryShown hides a shown id",
         {{QStringLiteral("settings.hiddenCommentaries"), L({"8"})},
          {QStringLiteral("settings.shownCommentaries"), L({"9"})}},
         [](C& c) { return c.setCommentaryShown(9, false); },
         {W("settings.hiddenCommentaries", L({"8", "9"})), W("settings.shownCommentaries", L({}))},
         {{"hiddenCommentaries", "[8,9]"}, {"shownCommentaries", "[]"}}},
        {"setBookTafsirShown false",
         {},
         [](C& c) { return c.setBookTafsirShown(QStringLiteral("a"), false); },
         {W("settings.hiddenBookTafsirs", L({"a"}))},
         {{"hiddenBookTafsirs", "[a]"}}},
        {"setBookTafsirShown true",
         {{QStringLiteral("settings.hiddenBookTafsirs"), L({"a", "b"})}},
         [](C& c) { return c.setBookTafsirShown(QStringLiteral("a"), true); },
         {W("settings.hiddenBookTafsirs", L({"b"}))},
         {{"hiddenBookTafsirs", "[b]"}}},
        {"setEnglishTafsirShown",
         {},
         [](C& c) { return c.setEnglishTafsirShown(false); },
         {W("settings.englishTafsirVisibility", B(false))},
         {{"englishTafsirVisibilityOverride", "false"}}},
        {"setTafsirKashida",
         {},
         [](C& c) { return c.setTafsirKashida(true); },
         {W("settings.tafsirKashida", B(true))},
         {{"tafsirKashida", "true"}}},
        {"setTafsirChoice",
         {},
         [](C& c) { return c.setTafsirChoice(QStringLiteral("saadi")); },
         {W("settings.tafsirChoice", T("saadi"))},
         {{"tafsirChoice", "\"saadi\""}}},
        {"setTafsirCompare",
         {},
         [](C& c) { return c.setTafsirCompare(true); },
         {W("settings.tafsirCompare", B(true))},
         {{"tafsirCompare", "true"}}},
        {"setReciter for hafs",
         {},
         [](C& c) { return c.setReciter(12, Riwaya::hafs); },
         {W("settings.reciterId", I(12))},
         {{"reciterId", "12"}}},
        {"setReciter for another reading",
         {},
         [](C& c) { return c.setReciter(5, Riwaya::warsh); },
         {W("settings.reciterId.warsh", I(5))},
         {{"riwayaReciters", "{warsh:5}"}}},
        {"setFollowRecitation",
         {},
         [](C& c) { return c.setFollowRecitation(false); },
         {W("settings.followRecitation", B(false))},
         {{"followRecitation", "false"}}},
        {"setTouchReading",
         {},
         [](C& c) { return c.setTouchReading(false); },
         {W("settings.touchReading", B(false))},
         {{"touchReading", "false"}}},
        {"setVersePause",
         {},
         [](C& c) { return c.setVersePause(0); },
         {W("settings.versePause", I(0))},
         {{"versePause", "0"}}},
        {"setTapJumpFromWord",
         {},
         [](C& c) { return c.setTapJumpFromWord(true); },
         {W("settings.tapJumpFromWord", B(true))},
         {{"tapJumpFromWord", "true"}}},
        {"setRepeat", {}, [](C& c) { return c.setRepeat(3); }, {W("settings.repeat", I(3))}, {{"repeat", "3"}}},
        {"setRepeatSilence",
         {},
         [](C& c) { return c.setRepeatSilence(2); },
         {W("settings.repeatSilence", I(2))},
         {{"repeatSilence", "2"}}},
        {"setVerseRepeat",
         {},
         [](C& c) { return c.setVerseRepeat(4); },
         {W("settings.verseRepeat", I(4))},
         {{"verseRepeat", "4"}}},
        {"setPlaybackSpeed",
         {},
         [](C& c) { return c.setPlaybackSpeed(1.5); },
         {W("settings.playbackSpeed", R(1.5))},
         {{"playbackSpeed", "1.5"}}},
        {"setUnderVerse with three ids",
         {},
         [](C& c) {
             // The list is cut to its first two ids, so 6 is dropped from the record and from the
             // store alike.
             return c.setUnderVerse({4, 5, 6});
         },
         {W("settings.underVerse", L({"4", "5"}))},
         {{"underVerse", "[4,5]"}}},
        {"setSplitTranslation",
         {},
         [](C& c) { return c.setSplitTranslation(true); },
         {W("settings.splitTranslation", B(true))},
         {{"splitTranslation", "true"}}},
        {"setTwoPageSpread",
         {},
         [](C& c) { return c.setTwoPageSpread(false); },
         {W("settings.twoPageSpread", B(false))},
         {{"twoPageSpread", "false"}}},
        {"setLandscapeFit",
         {},
         [](C& c) { return c.setLandscapeFit(LandscapeFit::page); },
         {W("settings.landscapeFit", T("page"))},
         {{"landscapeFit", "page"}}},
        {"setOneVerseAutoSeconds",
         {},
         [](C& c) { return c.setOneVerseAutoSeconds(10); },
         {W("settings.oneVerseAutoSeconds", I(10))},
         {{"oneVerseAutoSeconds", "10"}}},
        {"setElderlyMode",
         {},
         [](C& c) { return c.setElderlyMode(true); },
         {W("settings.elderlyMode", B(true))},
         {{"elderlyMode", "true"}}},
        {"setForceReduceMotion",
         {},
         [](C& c) { return c.setForceReduceMotion(true); },
         {W("settings.forceReduceMotion", B(true))},
         {{"forceReduceMotion", "true"}}},
        {"setAnnounceVerseNumber",
         {},
         [](C& c) { return c.setAnnounceVerseNumber(false); },
         {W("settings.announceVerseNumber", B(false))},
         {{"announceVerseNumber", "false"}}},
        {"setWeeklyReminder",
         {},
         [](C& c) { return c.setWeeklyReminder(true); },
         {W("settings.weeklyReminder", B(true))},
         {{"weeklyReminder", "true"}}},
        {"setKahfReminder",
         {},
         [](C& c) { return c.setKahfReminder(false); },
         {W("settings.kahfReminder", B(false))},
         {{"kahfReminder", "false"}}},
        {"setWeeklyReminderTime",
         {},
         [](C& c) { return c.setWeeklyReminderTime(600, 3); },
         {W("settings.weeklyReminderWeekday", I(3)), W("settings.weeklyReminderMinutes", I(600))},
         {{"weeklyReminderWeekday", "3"}, {"weeklyReminderMinutes", "600"}}},
        {"setTajweedColors",
         {},
         [](C& c) { return c.setTajweedColors(true); },
         {W("settings.tajweedColors", B(true))},
         {{"tajweedColors", "true"}}},
        {"setTajweedHues",
         {},
         [](C& c) {
             // The hues are stored in the order given, one "rule=hue" string per entry. Here madd
             // comes first although it is alphabetically later, so a sorted container would be
             // caught.
             return c.setTajweedHues(TajweedHueMap{{QStringLiteral("madd"), QStringLiteral("blue")},
                                                   {QStringLiteral("ghunna"), QStringLiteral("red")}});
         },
         {W("settings.tajweedHues", L({"madd=blue", "ghunna=red"}))},
         {{"tajweedHues", "{madd=blue,ghunna=red}"}}},
        {"setTajweedHue replaces a rule's hue in place",
         hues,
         [](C& c) { return c.setTajweedHue(QStringLiteral("ghunna"), QStringLiteral("gold")); },
         {W("settings.tajweedHues", L({"ghunna=gold", "madd=blue"}))},
         {{"tajweedHues", "{ghunna=gold,madd=blue}"}}},
        {"setTajweedHue stores an empty hue",
         hues,
         [](C& c) { return c.setTajweedHue(QStringLiteral("ikhfa"), QString()); },
         {W("settings.tajweedHues", L({"ghunna=red", "madd=blue", "ikhfa="}))},
         {{"tajweedHues", "{ghunna=red,madd=blue,ikhfa=}"}}},
        {"setTajweedHue none removes the rule",
         hues,
         [](C& c) { return c.setTajweedHue(QStringLiteral("ghunna"), std::nullopt); },
         {W("settings.tajweedHues", L({"madd=blue"}))},
         {{"tajweedHues", "{madd=blue}"}}},
        {"setTajweedHue none for a rule without an entry",
         hues,
         [](C& c) { return c.setTajweedHue(QStringLiteral("qalqala"), std::nullopt); },
         {W("settings.tajweedHues", L({"ghunna=red", "madd=blue"}))},
         {}},
        {"resetTajweedHues",
         hues,
         [](C& c) { return c.resetTajweedHues(); },
         {W("settings.tajweedHues", L({}))},
         {{"tajweedHues", "{}"}}},
        {"setFocusMode on",
         {},
         [](C& c) { return c.setFocusMode(true); },
         {W("settings.focusMode", B(true)), W("settings.touchReading", B(false))},
         {{"focusMode", "true"}, {"touchReading", "false"}}},
        {"setFocusMode off",
         {{QStringLiteral("settings.focusMode"), B(true)}},
         [](C& c) { return c.setFocusMode(false); },
         {W("settings.focusMode", B(false))},
         {{"focusMode", "false"}}},
        {"setFocusTools",
         {},
         [](C& c) { return c.setFocusTools(FocusTools::menu); },
         {W("settings.focusTools", T("menu"))},
         {{"focusTools", "menu"}}},
        {"setFocusToolsShown",
         {},
         [](C& c) { return c.setFocusToolsShown(true); },
         {W("settings.focusToolsShown", B(true))},
         {{"focusToolsShown", "true"}}},
        {"setAutoScrollSpeed",
         {},
         [](C& c) { return c.setAutoScrollSpeed(6); },
         {W("settings.autoScrollSpeed", I(6))},
         {{"autoScrollSpeed", "6"}}},
        {"setAutoScrollSpeed below the range",
         {},
         [](C& c) { return c.setAutoScrollSpeed(0); },
         {W("settings.autoScrollSpeed", I(1))},
         {{"autoScrollSpeed", "1"}}},
        {"setAutoScrollSpeed above the range",
         {},
         [](C& c) { return c.setAutoScrollSpeed(15); },
         {W("settings.autoScrollSpeed", I(10))},
         {{"autoScrollSpeed", "10"}}},
        {"setPageFill",
         {},
         [](C& c) { return c.setPageFill(PageFill::stretch); },
         {W("settings.pageFill", T("stretch"))},
         {{"pageFill", "stretch"}}},
        {"setPageTurn",
         {},
         [](C& c) { return c.setPageTurn(PageTurn::fade); },
         {W("settings.pageTurn", T("fade"))},
         {{"pageTurn", "fade"}}},
        {"setPlayerStyle",
         {},
         [](C& c) { return c.setPlayerStyle(PlayerStyle::pill); },
         {W("settings.playerStyle", T("pill"))},
         {{"playerStyle", "pill"}}},
        {"setPlayerPosition",
         {},
         [](C& c) { return c.setPlayerPosition(QPointF(0.25, 0.5)); },
         {W("settings.playerX", R(0.25)), W("settings.playerY", R(0.5))},
         {{"playerPosition", "(0.25,0.5)"}}},
        {"setPlayerPosition outside the range",
         {},
         [](C& c) { return c.setPlayerPosition(QPointF(1.4, -0.2)); },
         {W("settings.playerX", R(1.0)), W("settings.playerY", R(0.0))},
         {{"playerPosition", "(1,0)"}}},
        {"setSajdahTimer",
         {},
         [](C& c) { return c.setSajdahTimer(true); },
         {W("settings.sajdahTimer", B(true))},
         {{"sajdahTimer", "true"}}},
        {"setSajdahSeconds with an accepted value",
         {},
         [](C& c) { return c.setSajdahSeconds(45); },
         {W("settings.sajdahSeconds", I(45))},
         {{"sajdahSeconds", "45"}}},
        {"setSajdahSeconds with another value", {}, [](C& c) { return c.setSajdahSeconds(25); }, {}, {}},
        {"setCountListening",
         {},
         [](C& c) { return c.setCountListening(false); },
         {W("settings.khatma.countListening", B(false))},
         {{"countListening", "false"}}},
        {"setShowWirdIndicator",
         {},
         [](C& c) { return c.setShowWirdIndicator(false); },
         {W("settings.khatma.showWirdIndicator", B(false))},
         {{"showWirdIndicator", "false"}}},
        {"setKhatmaCountingMode",
         {},
         [](C& c) { return c.setKhatmaCountingMode(CountingMode::automatic); },
         {W("settings.khatma.countingMode", T("auto"))},
         {{"khatmaCountingMode", "auto"}}},
        {"setInterfaceStyle",
         {},
         [](C& c) { return c.setInterfaceStyle(InterfaceStyle::makhtuta); },
         {W("settings.interfaceStyle", T("makhtuta"))},
         {{"interfaceStyle", "makhtuta"}}},
        {"setFasilStyle",
         {},
         [](C& c) { return c.setFasilStyle(FasilStyle::ribbon); },
         {W("settings.fasilStyle", T("ribbon"))},
         {{"fasilStyle", "ribbon"}}},
        {"setFasilPlace",
         {},
         [](C& c) { return c.setFasilPlace(FasilPlace::side); },
         {W("settings.fasilPlace", T("side"))},
         {{"fasilPlace", "side"}}},
        {"setFasilMaterial",
         {},
         [](C& c) { return c.setFasilMaterial(FasilMaterial::linen); },
         {W("settings.fasilMaterial", T("linen"))},
         {{"fasilMaterial", "linen"}}},
        {"setFasilTassel",
         {},
         [](C& c) { return c.setFasilTassel(false); },
         {W("settings.fasilTassel", B(false))},
         {{"fasilTassel", "false"}}},
    };
}

// Takes the record as text before a setter runs. The position of each text is the field's position
// in allFields(), which expectFields() relies on when it indexes the list.
QStringList fieldTexts(const AppSettings& s) {
    QStringList texts;
    for (const auto& f : allFields()) texts << f.read(s);
    return texts;
}

// Compares the whole record and not just the fields a setter is meant to change. The when text
// tells a failure in memory from one that appears after reading the store back.
void expectFields(const AppSettings& s, const QStringList& before, const SetterCase& c, const char* when) {
    for (std::size_t i = 0; i < allFields().size(); ++i) {
        const char* name = allFields()[i].name;
        // The earlier text is the expectation unless the row names the field, so a case with an
        // empty changed list demands an untouched record. The cast is there because Qt containers
        // are indexed with a signed type.
        QString expected = before[qsizetype(i)];
        for (const auto& [changedName, value] : c.changed)
            if (std::string_view(changedName) == name) expected = QString::fromUtf8(value);
        EXPECT_EQ(allFields()[i].read(s), expected) << c.name << " (" << when << "): " << name;
    }
}

TEST(SettingsControllerTest, EverySetterReplacesTheRecordAtOnceAndWritesItsKeysInOrder) {
    for (const SetterCase& c : setterCases()) {
        // Each setter starts from its own store and controller; otherwise changes made by one row
        // would become the starting point of the next.
        SettingsHarness h(storeWith(revised(c.initial)));
        SettingsController& controller = h.controller();
        // Taken before the call, because the setter replaces the state immediately and the old
        // record could no longer be read from the controller.
        const QStringList before = fieldTexts(controller.state());
        // Attached once the controller has been built and read, so the list contains the setter's
        // own writes.
        WriteRecorder recorder(*h.store);

        const QFuture<void> done = c.call(controller);
        // This check comes before any waiting: the interface may rely on the new record while the
        // store is still being written.
        expectFields(controller.state(), before, c, "at once");
        // Waiting comes before the writes are compared, because a setter with two keys starts the
        // second write after the first has completed. Checked earlier, the list could still be
        // short.
        ASSERT_TRUE(waitFor(done)) << c.name;
        // waitForFinished() rethrows a failure kept in the future, but it is not a const function.
        // The temporary copy shares the same result and can be waited on.
        EXPECT_NO_THROW(QFuture<void>(done).waitForFinished()) << c.name;
        EXPECT_EQ(recorder.writes(), c.writes) << c.name;

        // What was written reads back as the same record.
        expectFields(h.rebuilt(), before, c, "after a new build");
    }
}

TEST(SettingsControllerTest, RejectedSajdahSecondsNotifyNobody) {
    SettingsHarness h;
    int changes = 0;
    // Counts notifications through the signal itself, since comparing the record could not show
    // that a needless one was sent.
    QObject::connect(&h.controller(), &SettingsController::changed, [&changes] { ++changes; });
    // A refused number of seconds is not an error: the future finishes, and the record is simply
    // not replaced.
    ASSERT_TRUE(waitFor(h.controller().setSajdahSeconds(25)));
    EXPECT_EQ(changes, 0);
    // The accepted value proves that the connection works; without it, the zero above would also
    // be seen if the signal were never delivered.
    ASSERT_TRUE(waitFor(h.controller().setSajdahSeconds(30)));
    EXPECT_EQ(changes, 1);
}

// A real that is not finite would be written as null and lost at the next start; std::clamp
// lets NaN through. Each real setter refuses it and the record and the store stay as they were.
TEST(SettingsControllerTest, RealSettersRefuseWhatIsNotFinite) {
    // The store starts empty, which is what allows the last loop to treat the presence of a key as
    // proof of a write.
    SettingsHarness h;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Row {
        const char* setter;
        std::function<QFuture<void>(SettingsController&)> call;
    };
    // The infinite rows matter because clamping alone would turn infinity into a bound and accept
    // it. The two position rows put the bad number in x once and in y once, so both coordinates
    // have to be checked.
    const Row rows[] = {
        {"playback speed NaN", [&](SettingsController& c) { return c.setPlaybackSpeed(nan); }},
        {"playback speed infinite", [&](SettingsController& c) { return c.setPlaybackSpeed(-inf); }},
        {"commentary font scale NaN", [&](SettingsController& c) { return c.setTafsirFontScale(nan); }},
        {"player position NaN", [&](SettingsController& c) { return c.setPlayerPosition(QPointF(nan, 0.5)); }},
        {"player position infinite", [&](SettingsController& c) { return c.setPlayerPosition(QPointF(0.5, inf)); }},
    };
    // Kept from before the calls and compared after each row, so that a setter which changes the
    // record first and refuses afterwards is caught.
    const double speed = h.settings().playbackSpeed;
    const double scale = h.settings().tafsirFontScale;
    const std::optional<QPointF> position = h.settings().playerPosition;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.setter);
        QFuture<void> write = row.call(h.controller());
        ASSERT_TRUE(waitFor(write));
        // The refusal arrives through the future and is not thrown by the call itself, so a caller
        // that drops the future does not see it.
        EXPECT_THROW(write.waitForFinished(), TypeError);
        EXPECT_EQ(h.settings().playbackSpeed, speed);
        EXPECT_EQ(h.settings().tafsirFontScale, scale);
        EXPECT_EQ(h.settings().playerPosition, position);
    }
    // In the last row x is a good 0.5 and just y is infinite. Finding no "settings.playerX" shows
    // that both coordinates are checked before either is written, so half a position cannot be
    // stored.
    for (const char* key :
         {"settings.playbackSpeed", "settings.tafsirFontScale", "settings.playerX", "settings.playerY"})
        EXPECT_FALSE(h.store->containsKey(QString::fromLatin1(key))) << key;
}

TEST(SettingsControllerTest, WeeklyReminderTimeIsStoredAsGivenAndClampedOnReading) {
    SettingsHarness h;
    // Minutes come first and the weekday second, although the weekday is the first key written.
    // Both values are out of range here.
    ASSERT_TRUE(waitFor(h.controller().setWeeklyReminderTime(2000, 9)));
    // The record in memory takes the 9 as it is, unlike the setters that limit their argument.
    // This has to be looked at before the rebuild below, where the range rule of reading turns 9
    // into 7.
    EXPECT_EQ(h.settings().weeklyReminderWeekday, 9);
    EXPECT_EQ(h.store->getInt(QStringLiteral("settings.weeklyReminderWeekday")), 9);
    EXPECT_EQ(h.rebuilt().weeklyReminderWeekday, 7);
    EXPECT_EQ(h.settings().weeklyReminderMinutes, 1439);
}

TEST(SettingsControllerTest, AFailedWriteFailsTheSetterButTheNewRecordStays) {
    // Declared first, so it is destroyed last and the folder outlives the store and the harness
    // that use a path in it.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The store's folder would have to be inside a regular file: every save fails.
    const QString blocker = dir.filePath(QStringLiteral("blocker"));
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Opening succeeds even though nothing can be saved there; the failure comes out later,
    // through the future of a write.
    std::shared_ptr<PreferenceStore> store = PreferenceStore::open(blocker + QStringLiteral("/prefs.json"));
    SettingsHarness h(store);  // the defaults revision's failing writes are not waited for

    const QFuture<void> single = h.controller().setMode(ModeSetting::black);
    EXPECT_EQ(h.settings().mode, ModeSetting::black);
    ASSERT_TRUE(waitFor(single));
    EXPECT_THROW(QFuture<void>(single).waitForFinished(), NorvexError);
    // Checked a second time after the failure: the choice stays in force for the running session
    // and is not rolled back, although it was not saved.
    EXPECT_EQ(h.settings().mode, ModeSetting::black);

    // Two keys are involved here, the onboarding flag and then the news key, so this case also
    // shows what a failure of the first means for the second.
    const QFuture<void> twoKeys = h.controller().completeOnboarding();
    ASSERT_TRUE(waitFor(twoKeys));
    EXPECT_THROW(QFuture<void>(twoKeys).waitForFinished(), NorvexError);
    // The flag in the record is set regardless, as with the single key above.
    EXPECT_TRUE(h.settings().onboardingDone);
    // The second key waits for the first write, which failed.
    EXPECT_FALSE(store->containsKey(QStringLiteral("app.whatsNewSeen")));
    store->flush();
}

TEST(SettingsControllerTest, SettersCompleteWhenBothWritesAreOnDisk) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("prefs.json"));
    {
        // The inner block ends the first harness before the next one opens the same path, which
        // stands for closing and restarting the application.
        SettingsHarness h(PreferenceStore::open(path));
        const QFuture<void> done = h.controller().completeOnboarding();
        // A finished future has to mean that the data is in the file, for both keys; the reopened
        // store below depends on this.
        ASSERT_TRUE(waitFor(done));
        EXPECT_NO_THROW(QFuture<void>(done).waitForFinished());
        const QFuture<void> position = h.controller().setPlayerPosition(QPointF(0.5, 0.75));
        ASSERT_TRUE(waitFor(position));

        // Without waiting for anything else, the file already holds what the setters wrote.
        const std::unique_ptr<PreferenceStore> reopened = PreferenceStore::open(path);
        // These values come from a second store that loaded the file for itself, so they cannot be
        // the first store's copy in memory. The news key and playerY are each the second write of
        // their setter, so finding them shows that the future did not finish after the first.
        EXPECT_EQ(reopened->getBool(QStringLiteral("settings.onboardingDone")), true);
        EXPECT_EQ(reopened->getString(QStringLiteral("app.whatsNewSeen")), QStringLiteral("build-42b"));
        EXPECT_EQ(reopened->getDouble(QStringLiteral("settings.playerY")), 0.75);
        h.store->flush();
    }
    SettingsHarness next(PreferenceStore::open(path));
    EXPECT_TRUE(next.settings().onboardingDone);
    // Plain equality is enough because 0.5 and 0.75 are exact in binary and come back from the
    // file unchanged.
    EXPECT_EQ(next.settings().playerPosition, QPointF(0.5, 0.75));
}

TEST(SettingsControllerTest, ASelectedFieldIsReportedOnlyWhenItChanges) {
    SettingsHarness h;
    std::vector<ModeSetting> modes;
    int wholeRecord = 0;
    // Watches one value picked out of the record. The selector is applied to the new state, and
    // the callback runs when its result differs from the previous one.
    Subscription selected = h.container.listenSelected(
        settingsProvider, [](SettingsController& c) { return c.state().mode; }, nullptr,
        std::function<void(const ModeSetting&)>([&modes](const ModeSetting& mode) { modes.push_back(mode); }));
    Subscription all = h.container.listen(settingsProvider, nullptr, [&wholeRecord] { ++wholeRecord; });

    // The futures are not waited for, since the record is replaced and listeners are told during
    // the call itself.
    h.controller().setPageFill(PageFill::full);
    h.controller().setMode(ModeSetting::light);  // the value it already has
    h.controller().setMode(ModeSetting::night);
    h.controller().setTouchReading(false);
    h.controller().setMode(ModeSetting::night);

    // Of the five calls, three set the mode: light while it is light, night, and night again. One
    // of them changes the value, so one report is expected, and the page fill and touch reading
    // calls add none.
    EXPECT_EQ(modes, std::vector<ModeSetting>{ModeSetting::night});
    EXPECT_EQ(wholeRecord, 5);  // a new record is a change for watchers of the whole record
}

TEST(SettingsControllerTest, InvalidationReadsTheStoreAgain) {
    SettingsHarness h;
    // Besides checking the default, this first read builds the controller, so the revision writes
    // its marker before the recorder below is attached.
    EXPECT_EQ(h.settings().mode, ModeSetting::light);

    WriteRecorder recorder(*h.store);
    // Written straight to the store, past the controller. It leaves the controller's record
    // unaware of the change until it is built again.
    h.store->setString(QStringLiteral("settings.mode"), QStringLiteral("black"));
    // copyWith() cannot replace dayStartHour, so the store is the way to give it a new value here.
    h.store->setInt(QStringLiteral("settings.khatma.dayStartHour"), 6);
    EXPECT_EQ(h.settings().mode, ModeSetting::light);  // the record in memory is the authority

    std::vector<ModeSetting> modes;
    // Subscribed while the mode is still light, so the rebuild has an old value to be compared
    // with and the move to black counts as a change.
    Subscription selected = h.container.listenSelected(
        settingsProvider, [](SettingsController& c) { return c.state().mode; }, nullptr,
        std::function<void(const ModeSetting&)>([&modes](const ModeSetting& mode) { modes.push_back(mode); }));
    // Discards the built state so that it is read from the store anew. The subscription made above
    // stays in place and hears about the result.
    h.container.invalidate(settingsProvider);

    EXPECT_EQ(h.settings().mode, ModeSetting::black);
    EXPECT_EQ(h.settings().dayStartHour, 6);
    EXPECT_EQ(modes, std::vector<ModeSetting>{ModeSetting::black});
    // The revision ran already: the new build wrote nothing.
    EXPECT_EQ(recorder.writes().size(), 2u);
}

TEST(SettingsControllerTest, WithoutTheStoreOverrideReadingFailsNamingTheProvider) {
    // The theme registry is overridden, so the missing store is what is left to fail on.
    ProviderContainer container({overrideValue(themeRegistryProvider, testing::standardRegistry())});
    try {
        // The container can be made without the store; the failure comes when the settings are
        // first read. A try block is used because the message is checked as well as the type.
        container.read(settingsProvider);
        FAIL() << "expected a failure";
    } catch (const NotImplementedError& error) {
        // The message names the provider, so whoever forgets the override at start-up learns which
        // one is missing. An exception of another type is not caught here and fails the test.
        EXPECT_EQ(error.message(), QStringLiteral("sharedPreferencesProvider not overridden"));
    }
}

}  // namespace
}  // namespace norvex
