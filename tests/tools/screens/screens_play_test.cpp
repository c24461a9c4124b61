/*
 * Checks two small conversions: a --play argument into a surah with an optional ayah, and a
 * recitation state into the status line that exists only while the state is active.
 */
#include "screens/screens_play.h"

#include <gtest/gtest.h>

#include <vector>

namespace norvex::screens {
namespace {

TEST(ScreensPlay, ReadsTheTargetOrSaysWhatIsWrong) {
    EXPECT_EQ(std::get<PlayTarget>(parsePlayArgument(QStringLiteral("1"))), (PlayTarget{1, std::nullopt}));
    EXPECT_EQ(std::get<PlayTarget>(parsePlayArgument(QStringLiteral("114:6"))), (PlayTarget{114, 6}));
    // Surahs run from 1 to 114, so 0 and 115 lie just outside. An ayah of 0, letters and a third
    // part are refused as well, each with the expected form at the start of the message.
    for (const char* bad : {"0", "115", "2:0", "2:x", "two", "1:2:3", ""}) {
        SCOPED_TRACE(bad);
        const auto parsed = parsePlayArgument(QString::fromLatin1(bad));
        ASSERT_TRUE(std::holds_alternative<QString>(parsed));
        EXPECT_TRUE(std::get<QString>(parsed).startsWith(QStringLiteral("--play is SURAH or SURAH:AYAH")));
    }
}

TEST(ScreensPlay, StateLineOnlyWhileActive) {
    RecitationState state;
    EXPECT_FALSE(recitationLine(state).has_value());
    state.active = true;
    state.playing = true;
    state.surah = 2;
    state.timed = true;
    EXPECT_EQ(recitationLine(state),
              QStringLiteral("recitation: active=1 playing=1 loading=0 surah=2 ayah=- timed=1 error=-"));
    // Once set, ayah and error replace their dashes. The error comes last, so the spaces in its
    // text cannot shift the fields before it.
    state.ayah = 5;
    state.playing = false;
    state.error = QStringLiteral("No source");
    EXPECT_EQ(recitationLine(state),
              QStringLiteral("recitation: active=1 playing=0 loading=0 surah=2 ayah=5 timed=1 error=No source"));
}

}  // namespace
}  // namespace norvex::screens
