/*
 * Checks how the recitation settings pass between the preference store and their typed form.
 * Reading is tested as a plain function over a store: unusable values fall back to the defaults
 * and seconds out of range are clamped. Writing goes through the controller of a provider
 * container, where a setter has to change the state, signal the change and store the value under
 * its key. Both directions meet where the controller's state is compared with a fresh read of the
 * same store. The summary of the last session is also tested alone, made from a request and a
 * report.
 */
#include "features/tasmee/services/tasmee_settings.h"

#include "core/json/json.h"
#include "core/settings/settings_controller.h"

#include <gtest/gtest.h>

#include "support/await_future.h"

namespace norvex {
namespace {

using testing::awaitFuture;

// An empty store has none of the keys, so this pins each default. The fallback cases of the next
// test expect these same values.
TEST(TasmeeSettingsRead, NothingStoredGivesTheDefaults) {
    const TasmeeSettings s = TasmeeSettings::read(PreferenceStore());
    EXPECT_EQ(s.mode, TasmeeMode::continuous);
    EXPECT_EQ(s.onError, ErrorBehavior::continueReading);
    EXPECT_EQ(s.toastSeconds, 3);
    EXPECT_TRUE(s.vibration);
    EXPECT_EQ(s.strictness, MatchStrictness::medium);
    EXPECT_FALSE(s.firstUseSeen);
    EXPECT_TRUE(s.autoUpdateModel);
    EXPECT_EQ(s.last, std::nullopt);
}

// Each case stores one value under one key and checks the field it should lead to. A bad value
// must not make the read fail; it costs only its own setting.
TEST(TasmeeSettingsRead, StoredValuesAreJudgedAsOutsideInput) {
    // Recited from 2:1 to 2:5, reached 2:3, with 87 % accuracy. The case "last" sends it through
    // toJson and dumpJson and expects an equal value back from the read.
    const LastTasmee last{{2, 1}, {2, 5}, {2, 3}, 87};
    struct Case {
        const char* name;
        QString key;
        PrefValue value;
        // The check is a function, so a case can look at one field and leave the others alone.
        std::function<bool(const TasmeeSettings&)> holds;
    };
    // Seconds are kept within 1 to 10: 0 becomes 1, 25 becomes 10 and 7 stays. The value 1 << 40
    // has only zeros in its low 32 bits, so narrowing it to int before clamping would give 0 and
    // then 1; the expected 10 proves that the clamp comes first. The stored last session is all or
    // nothing: a real such as 1.0 or 90.0, a third item in a pair or a missing "reached" drops the
    // whole record, while a missing "accuracy" is allowed.
    const QList<Case> cases{
        {"mode", tasmee_keys::mode, QString("verseByVerse"),
         [](const TasmeeSettings& s) { return s.mode == TasmeeMode::verseByVerse; }},
        {"unknown mode", tasmee_keys::mode, QString("Continuous"),
         [](const TasmeeSettings& s) { return s.mode == TasmeeMode::continuous; }},
        {"unknown behaviour", tasmee_keys::onError, QString("stop"),
         [](const TasmeeSettings& s) { return s.onError == ErrorBehavior::continueReading; }},
        {"behaviour", tasmee_keys::onError, QString("stopToCorrect"),
         [](const TasmeeSettings& s) { return s.onError == ErrorBehavior::stopToCorrect; }},
        {"unknown strictness", tasmee_keys::strictness, QString("loose"),
         [](const TasmeeSettings& s) { return s.strictness == MatchStrictness::medium; }},
        {"strictness", tasmee_keys::strictness, QString("lenient"),
         [](const TasmeeSettings& s) { return s.strictness == MatchStrictness::lenient; }},
        {"strictness of another type", tasmee_keys::strictness, qint64(2),
         [](const TasmeeSettings& s) { return s.strictness == MatchStrictness::medium; }},
        {"seconds 0", tasmee_keys::toastSeconds, qint64(0),
         [](const TasmeeSettings& s) { return s.toastSeconds == 1; }},
        {"seconds 25", tasmee_keys::toastSeconds, qint64(25),
         [](const TasmeeSettings& s) { return s.toastSeconds == 10; }},
        {"seconds beyond int", tasmee_keys::toastSeconds, qint64(1) << 40,
         [](const TasmeeSettings& s) { return s.toastSeconds == 10; }},
        {"seconds 7", tasmee_keys::toastSeconds, qint64(7),
         [](const TasmeeSettings& s) { return s.toastSeconds == 7; }},
        {"vibration off", tasmee_keys::vibration, false, [](const TasmeeSettings& s) { return !s.vibration; }},
        {"auto update off", tasmee_keys::autoUpdateModel, false,
         [](const TasmeeSettings& s) { return !s.autoUpdateModel; }},
        {"first use seen", tasmee_keys::firstUseSeen, true, [](const TasmeeSettings& s) { return s.firstUseSeen; }},
        {"last", tasmee_keys::last, QString::fromUtf8(dumpJson(last.toJson(), false)),
         [last](const TasmeeSettings& s) { return s.last == last; }},
        {"last without accuracy", tasmee_keys::last, QString(R"({"from":[1,1],"to":[1,7],"reached":[1,7]})"),
         [](const TasmeeSettings& s) { return s.last && !s.last->accuracy && s.last->reachedEnd(); }},
        {"last, not JSON", tasmee_keys::last, QString("{from"), [](const TasmeeSettings& s) { return !s.last; }},
        {"last, not an object", tasmee_keys::last, QString("[1,2]"), [](const TasmeeSettings& s) { return !s.last; }},
        {"last, a real", tasmee_keys::last, QString(R"({"from":[1,1.0],"to":[1,7],"reached":[1,7],"accuracy":9})"),
         [](const TasmeeSettings& s) { return !s.last; }},
        {"last, a third item", tasmee_keys::last,
         QString(R"({"from":[1,1],"to":[1,7,2],"reached":[1,7],"accuracy":9})"),
         [](const TasmeeSettings& s) { return !s.last; }},
        {"last, accuracy real", tasmee_keys::last,
         QString(R"({"from":[1,1],"to":[1,7],"reached":[1,7],"accuracy":90.0})"),
         [](const TasmeeSettings& s) { return !s.last; }},
        {"last, accuracy text", tasmee_keys::last,
         QString(R"({"from":[1,1],"to":[1,7],"reached":[1,7],"accuracy":"90"})"),
         [](const TasmeeSettings& s) { return !s.last; }},
        {"last, reached missing", tasmee_keys::last, QString(R"({"from":[1,1],"to":[1,7]})"),
         [](const TasmeeSettings& s) { return !s.last; }},
    };
    for (const Case& c : cases) {
        // A new store for each case keeps an earlier value from affecting the next one. What set
        // returns is not awaited, so this relies on the value being readable as soon as the call
        // returns.
        PreferenceStore prefs;
        (void)prefs.set(c.key, c.value);
        EXPECT_TRUE(c.holds(TasmeeSettings::read(prefs))) << c.name;
    }
}

TEST(LastTasmee, IsMadeFromTheRequestAndTheReport) {
    TasmeeSessionRequest request;
    // Three words, one in each of the verses 2:1, 2:2 and 2:3, with the verse ids 8, 9 and 10. The
    // first and last of them give the start and end of the expected record.
    for (qint64 i = 0; i < 3; ++i) {
        ExpectedWord word;
        word.index = i;
        word.verseId = 8 + i;
        word.surah = 2;
        word.ayah = 1 + i;
        request.words << word;
    }
    // 179 of 200: 89.5 % rounds away from zero.
    TasmeeReport report{{VerseReport{.verseId = 8, .surah = 2, .ayah = 1, .correct = 179, .reached = 200},
                         VerseReport{.verseId = 9, .surah = 2, .ayah = 2, .doubtful = 1, .reached = 1}}};
    // The reached verse is the last one in the report, 2:2, although the request goes on to 2:3.
    // The doubtful word is left out of the accuracy: 179 of 200 gives 90, whereas 179 of 201 would
    // be about 89.05 and give 89.
    EXPECT_EQ(LastTasmee::of(request, report), (LastTasmee{{2, 1}, {2, 3}, {2, 2}, 90}));
    // Without a reported verse there is no place that was reached, so no record is made at all.
    EXPECT_EQ(LastTasmee::of(request, TasmeeReport{}), std::nullopt);
    report.verses = {VerseReport{.verseId = 8, .surah = 2, .ayah = 1, .doubtful = 1, .reached = 1}};
    // The only reached word is doubtful, which leaves nothing to divide by: the accuracy is
    // absent, not 0, and the record is still made.
    EXPECT_EQ(LastTasmee::of(request, report), (LastTasmee{{2, 1}, {2, 3}, {2, 1}, std::nullopt}));
}

// The container gets the same store that the tests hold, so a test can check what the controller
// wrote or change a value behind its back. prefs has to be declared before container, whose
// initialiser uses it.
struct TasmeeSettingsWriting : ::testing::Test {
    std::shared_ptr<PreferenceStore> prefs = std::make_shared<PreferenceStore>();
    ProviderContainer container{{overrideValue(sharedPreferencesProvider, prefs)}};
    // Reads the provider on each call instead of keeping a reference, so that a test also gets the
    // right controller after an invalidation.
    TasmeeSettingsController& controller() { return container.read(tasmeeSettingsProvider); }
};

// Each value set here differs from its default, so each of the seven calls is a real change and
// must signal exactly once.
TEST_F(TasmeeSettingsWriting, EachSetterChangesTheStateAndWritesItsKey) {
    int changes = 0;
    QObject::connect(&controller(), &TasmeeSettingsController::changed, [&] { ++changes; });
    awaitFuture(controller().setMode(TasmeeMode::verseByVerse));
    awaitFuture(controller().setOnError(ErrorBehavior::stopToCorrect));
    awaitFuture(controller().setStrictness(MatchStrictness::strict));
    awaitFuture(controller().setVibration(false));
    awaitFuture(controller().setAutoUpdateModel(false));
    awaitFuture(controller().setFirstUseSeen());
    const LastTasmee last{{1, 1}, {1, 7}, {1, 4}, 75};
    awaitFuture(controller().setLast(last));
    EXPECT_EQ(changes, 7);
    EXPECT_EQ(prefs->getString(tasmee_keys::mode), "verseByVerse");
    EXPECT_EQ(prefs->getString(tasmee_keys::onError), "stopToCorrect");
    EXPECT_EQ(prefs->getString(tasmee_keys::strictness), "strict");
    EXPECT_EQ(prefs->getBool(tasmee_keys::vibration), false);
    EXPECT_EQ(prefs->getBool(tasmee_keys::autoUpdateModel), false);
    EXPECT_EQ(prefs->getBool(tasmee_keys::firstUseSeen), true);
    // The text is compared exactly, so the compact form and the order of the keys are pinned too.
    EXPECT_EQ(prefs->getString(tasmee_keys::last), R"({"from":[1,1],"to":[1,7],"reached":[1,4],"accuracy":75})");
    // Reading the store afresh must give the state the controller already holds; a setter that
    // updated only one of the two would show here.
    EXPECT_EQ(controller().state(), TasmeeSettings::read(*prefs));
}

TEST_F(TasmeeSettingsWriting, ResultSecondsAreClampedWhenSet) {
    // The first pair fixes the element type, which lets the others be written as plain braces.
    for (const auto& [given, kept] : {std::pair{0, 1}, {25, 10}, {-3, 1}, {4, 4}}) {
        awaitFuture(controller().setToastSeconds(given));
        EXPECT_EQ(controller().state().toastSeconds, kept) << given;
        // The clamped number is stored, not the given one: for 25 both the state and the store
        // hold 10.
        EXPECT_EQ(prefs->getInt(tasmee_keys::toastSeconds), kept) << given;
    }
}

TEST_F(TasmeeSettingsWriting, ClearLastRemovesTheKey) {
    awaitFuture(controller().setLast(LastTasmee{{1, 1}, {1, 7}, {1, 7}, std::nullopt}));
    // Makes sure that there is a key to remove; without it the check after clearLast() would also
    // pass on a store that was never written.
    ASSERT_TRUE(prefs->containsKey(tasmee_keys::last));
    awaitFuture(controller().clearLast());
    EXPECT_FALSE(prefs->containsKey(tasmee_keys::last));
    EXPECT_EQ(controller().state().last, std::nullopt);
}

TEST_F(TasmeeSettingsWriting, InvalidatingReadsTheStoreAgain) {
    // This first read matters: it makes the controller take its state from the still empty store,
    // so the direct write below can only show after the invalidation.
    ASSERT_EQ(controller().state().mode, TasmeeMode::continuous);
    awaitFuture(prefs->setString(tasmee_keys::mode, "verseByVerse"));
    container.invalidate(tasmeeSettingsProvider);
    EXPECT_EQ(controller().state().mode, TasmeeMode::verseByVerse);
}

}  // namespace
}  // namespace norvex
