/*
 * Pins how the reminder settings travel between stored JSON text and AdhkarSettings. Decoding
 * starts from the defaults and clamps a number, falls back for an unknown unit, or discards the
 * whole object when a field has the wrong type. The update test sends a stored text through
 * PreferenceStore and the controller and reads the same key back, so fields that were not changed
 * have to survive both directions.
 */
#include "features/adhkar/domain/adhkar_settings.h"
#include "features/adhkar/data/adhkar_settings_controller.h"

#include "support/await_future.h"

#include <gtest/gtest.h>

namespace norvex::adhkar {
namespace {

TEST(AdhkarSettings, DecodesEachKeyByItsRule) {
    struct Case {
        const char* name;
        std::optional<QString> stored;
        std::function<void(AdhkarSettings&)> expected;  // applied to the defaults
    };
    // Times are minutes of the day, so 1500 stops at 1439, which is 23:59. A fraction is cut, not
    // rounded: 2.7 gives 2. 1e300 has to be bounded while it is still a double, since converting
    // it to an integer first is undefined in C++.
    const QList<Case> cases{
        {"nothing stored", std::nullopt, [](AdhkarSettings&) {}},
        {"empty text", QString(), [](AdhkarSettings&) {}},
        {"morningAt 1500 is kept in the day", R"({"morningAt":1500})", [](AdhkarSettings& s) { s.morningAt = 1439; }},
        {"eveningAt below the day", R"({"eveningAt":-20})", [](AdhkarSettings& s) { s.eveningAt = 0; }},
        {"salawatEvery 0", R"({"salawatEvery":0})", [](AdhkarSettings& s) { s.salawatEvery = 1; }},
        {"salawatEvery 2.7", R"({"salawatEvery":2.7})", [](AdhkarSettings& s) { s.salawatEvery = 2; }},
        {"salawatEvery far beyond 32 bits", R"({"salawatEvery":1e300})",
         [](AdhkarSettings& s) { s.salawatEvery = 999; }},
        {"salawatUnit days", R"({"salawatUnit":"days"})", [](AdhkarSettings& s) { s.salawatUnit = RepeatUnit::hours; }},
        {"salawatUnit minutes", R"({"salawatUnit":"minutes"})",
         [](AdhkarSettings& s) { s.salawatUnit = RepeatUnit::minutes; }},
        {"nulls are the defaults", R"({"morningOn":null,"morningAt":null})", [](AdhkarSettings&) {}},
        {"morningOn yes voids every field", R"({"morningOn":"yes","eveningOn":true,"eveningAt":600})",
         [](AdhkarSettings&) {}},
        {"a time as text voids every field", R"({"eveningOn":true,"morningAt":"06:00"})", [](AdhkarSettings&) {}},
        {"not an object", "[true]", [](AdhkarSettings&) {}},
        {"not JSON", "{", [](AdhkarSettings&) {}},
        {"both on", R"({"morningOn":true,"morningAt":300,"eveningOn":true,"eveningAt":1200})",
         [](AdhkarSettings& s) {
             s.morningOn = true;
             s.morningAt = 300;
             s.eveningOn = true;
             s.eveningAt = 1200;
         }},
    };
    for (const Case& c : cases) {
        AdhkarSettings expected;
        c.expected(expected);
        EXPECT_EQ(AdhkarSettings::decode(c.stored), expected) << c.name;
    }
}

TEST(AdhkarSettings, WritesTheTenKeysInOrder) {
    EXPECT_EQ(AdhkarSettings().toJson(),
              QStringLiteral(R"({"morningOn":false,"morningAt":360,"eveningOn":false,"eveningAt":1020,)"
                             R"("salawatOn":false,"salawatEvery":2,"salawatUnit":"hours","windowOn":false,)"
                             R"("windowFrom":540,"windowTo":1260})"));
}

TEST(AdhkarSettings, AnUpdateKeepsTheSalawatFieldsAsStored) {
    PreferenceStore prefs;
    // The salawat and window values all differ from the defaults; an update that dropped them
    // would write 2 and hours instead of 45 and minutes.
    const QString stored = QStringLiteral(
        R"({"morningOn":false,"morningAt":360,"eveningOn":false,"eveningAt":1020,"salawatOn":true,)"
        R"("salawatEvery":45,"salawatUnit":"minutes","windowOn":true,"windowFrom":600,"windowTo":1200})");
    (void)prefs.setString(kAdhkarSettingsKey, stored);
    AdhkarSettingsController controller(prefs);
    testing::awaitFuture(controller.update([](const AdhkarSettings& s) { return s.copyWith({.morningOn = true}); }));
    // Built by replacing one pair in the stored text, so a change in key order or spacing fails as
    // well.
    QString expected = stored;
    expected.replace(QStringLiteral(R"("morningOn":false)"), QStringLiteral(R"("morningOn":true)"));
    EXPECT_EQ(prefs.getString(kAdhkarSettingsKey), std::optional<QString>(expected));
    EXPECT_TRUE(controller.state().morningOn);
}

TEST(AdhkarSettings, CopyWithKeepsTimesInTheDay) {
    // copyWith has the same bounds as decode: 2000 becomes 1439 and -1 becomes 0.
    const AdhkarSettings changed = AdhkarSettings().copyWith({.morningAt = 2000, .eveningAt = -1});
    EXPECT_EQ(changed.morningAt, 1439);
    EXPECT_EQ(changed.eveningAt, 0);
}

}  // namespace
}  // namespace norvex::adhkar
