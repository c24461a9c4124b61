#include "features/tasmee/recognizer/segment_joiner.h"

#include "features/tasmee/domain/tasmee_engine.h"
#include "features/tasmee/domain/tasmee_normalizer.h"
#include "features/tasmee/recognizer/transcript_stabilizer.h"
#include "features/tasmee/tasmee_test_verses.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::tasmeeWords;

// The skeletons of the words of 1:2 ("the praise …"), as a recogniser writes them.
QStringList heardWordsOf(qint64 surah, qint64 ayah) {
    QStringList out;
    for (const ExpectedWord& word : tasmeeWords(VerseRange{surah, ayah, surah, ayah})) out << word.normalized;
    return out;
}

struct JoinerRig {
    TasmeeEngine engine{tasmeeWords(VerseRange{1, 2, 1, 2}), TasmeeEngineOptions{}};
    SegmentJoiner joiner{[this](const QString& normalized) { return engine.expectedSimilarity(normalized); },
                         thresholdOf(MatchStrictness::medium)};
};

TEST(SegmentJoiner, TheLastWordIsHeldBackUnlessItMatchesExactly) {
    const QStringList words = heardWordsOf(1, 2);
    JoinerRig rig;
    // An exact last word goes on at once.
    EXPECT_EQ(rig.joiner.add(words.mid(0, 2)), words.mid(0, 2));
    EXPECT_FALSE(rig.joiner.pending());
    // A cut-off last word waits.
    const QString cutOff = words[3].left(3);
    EXPECT_EQ(rig.joiner.add({words[2], cutOff}), QStringList{words[2]});
    EXPECT_EQ(rig.joiner.pending(), cutOff);
    EXPECT_EQ(rig.joiner.flush(), QStringList{cutOff});
    EXPECT_EQ(rig.joiner.flush(), QStringList{});
}

TEST(SegmentJoiner, AWordCutBetweenSegmentsIsJoined) {
    const QString whole = heardWordsOf(1, 2)[3];
    struct Case {
        const char* name;
        QString prev;
        QString next;
    };
    const Case cases[] = {
        {"a clean cut", whole.left(3), whole.mid(3)},
        // The 0.3 s overlap makes both segments hear the letters around the cut.
        {"an overlapping cut", whole.left(4), whole.mid(2)},
    };
    for (const Case& c : cases) {
        JoinerRig rig;
        EXPECT_TRUE(rig.joiner.add({c.prev}).isEmpty()) << c.name;
        EXPECT_EQ(rig.joiner.add({c.next}), QStringList{whole}) << c.name;
        EXPECT_FALSE(rig.joiner.pending()) << c.name;
    }
}

TEST(SegmentJoiner, AJoinNoBetterThanItsFirstPartKeepsBothWordsHeldBackFirst) {
    const QStringList words = heardWordsOf(1, 2);
    const QString cutOff = words[1].left(2);
    JoinerRig rig;
    rig.joiner.add({cutOff});
    // The next segment starts with a whole word: joining them matches nothing better.
    EXPECT_EQ(rig.joiner.add({words[0], words[1]}), (QStringList{cutOff, words[0], words[1]}));
}

TEST(SegmentJoiner, AHeldBackWordIsReleasedByAnEmptySegment) {
    const QStringList words = heardWordsOf(1, 2);
    JoinerRig rig;
    rig.joiner.add({words[3].left(3)});
    // Words without letters (digits, punctuation) are dropped first.
    EXPECT_EQ(rig.joiner.add({"123", "…"}), QStringList{words[3].left(3)});
    EXPECT_FALSE(rig.joiner.pending());
    EXPECT_TRUE(rig.joiner.add({}).isEmpty());
}

TEST(TranscriptStabilizer, WordsAreThePiecesBetweenRunsOfWhiteSpace) {
    const QStringList words = heardWordsOf(1, 2);
    const TranscriptStabilizer stabilizer;
    EXPECT_TRUE(stabilizer.onFinal("   \t ").isEmpty());
    EXPECT_EQ(stabilizer.onFinal("  " + words[0] + "   \n " + words[1] + " "), words.mid(0, 2));
}

}  // namespace
}  // namespace norvex
