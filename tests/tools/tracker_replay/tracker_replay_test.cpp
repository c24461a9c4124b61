// Replays scripts as a maintainer writes them: what the tool prints is what a reading screen's
// tracker credits for that sequence.

#include "tracker_replay/tracker_replay.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

using tools::replayTracker;

TEST(TrackerReplayTool, PrintsTheCreditsOfARecordedSequence) {
    struct Case {
        const char* name;
        ReadingSpeed speed;
        const char* mode;
        const char* script;
        QStringList expected;
    };
    // At medium speed page 1 is credited after 20 seconds and page 2, left after 15, is not. In
    // the paused script page 5 counts 10 seconds before the pause and 30 after it, so active is
    // 40, and the frozen last second adds nothing. In the list verse 1 goes after 1 second
    // uncredited, while 2 and 3 are credited at 2.5.
    const Case cases[] = {
        {"pages at the default speed",
         ReadingSpeed::medium,
         "page",
         "0 page 1\n20 page 2\n35 page 3\n55.5 clear\n56 end\n",
         {"page 1 at 20", "page 3 at 55.5", "session pages=2 verses={} active=56 mode=page"}},
        {"a spread at the fast speed",
         ReadingSpeed::fast,
         "page",
         "# two pages side by side\n0 page 2 3\n24 end\n",
         {"page 2 at 24", "page 3 at 24", "session pages=2 verses={} active=24 mode=page"}},
        {"a pause in the middle",
         ReadingSpeed::slow,
         "scroll",
         "0 page 5\n10 pause on\n50 pause off\n80 freeze on\n81 end\n",
         {"page 5 at 80", "session pages=1 verses={} active=40 mode=scroll"}},
        {"a continuous list",
         ReadingSpeed::medium,
         "continuous",
         "0 verses 1,2,3\n1 verses 2,3\n2.5 verses 3,4\n\n3 touch\n4.001 end\n",
         {"verses {2-3} at 2.5", "session pages=0 verses={2-3} active=4 mode=continuous"}},
        {"one verse at a time",
         ReadingSpeed::medium,
         "verse",
         "0 verse 7\n1 verse 8\n3 verse 9\n4 end\n",
         {"verses {8} at 3", "session pages=0 verses={8} active=4 mode=verse"}},
        {"an idle reader",
         ReadingSpeed::medium,
         "page",
         "0 page 1\n19 end\n0019 page 1\n500 end\n",
         {"page 1 at 500", "session pages=1 verses={} active=180 mode=page"}},
    };
    // The idle script ends twice. The first end, at 19 seconds, comes before any credit and prints
    // no line; "0019" then reads as 19, and of the 481 seconds up to 500 only 180 count as active.
    for (const Case& c : cases) {
        const tools::ReplayResult result = replayTracker(QString::fromUtf8(c.script), c.speed, c.mode);
        EXPECT_EQ(result.error, QString()) << c.name;
        EXPECT_EQ(result.lines, c.expected) << c.name;
    }
}

TEST(TrackerReplayTool, AScriptItCannotReadStopsAtItsLine) {
    struct Case {
        const char* script;
        const char* error;
    };
    // Lines are counted from 1 and the message quotes the line as written. Going from 5 back to 4
    // is refused, whereas an equal time is accepted in the test above. "end now" is unknown
    // because end takes no further word.
    for (const Case& c : {
             Case{"0 page 1\nten page 2\n", "line 2: no time: \"ten page 2\""},
             Case{"5 page 1\n4 page 2\n", "line 2: the time goes back: \"4 page 2\""},
             Case{"0 page 0\n", "line 1: a page is a number from 1: \"0 page 0\""},
             Case{"0 verses 1,x\n", "line 1: a verse id is a number from 1: \"0 verses 1,x\""},
             Case{"0 pause maybe\n", "line 1: on or off: \"0 pause maybe\""},
             Case{"0 jump 3\n", "line 1: unknown operation: \"0 jump 3\""},
             Case{"0 end now\n", "line 1: unknown operation: \"0 end now\""},
         }) {
        EXPECT_EQ(replayTracker(QString::fromUtf8(c.script), ReadingSpeed::medium, "page").error, c.error) << c.script;
    }
}

}  // namespace
}  // namespace norvex
