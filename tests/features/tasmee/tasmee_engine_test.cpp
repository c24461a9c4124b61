/*
 * Checks how the engine lines up heard words with the expected words of a verse range and what
 * status each expected word ends with. Heard words go in through feed(), which may hold an
 * uncertain one back until later words confirm it; flush() settles what is still waiting. The
 * cursor is the next word to be read, and under stopToCorrect it stays on the awaited word until
 * that is said or given up. Results are compared as event texts or as a line of status letters, so
 * the order and the wording of the events matter.
 */
#include "features/tasmee/domain/tasmee_engine.h"

#include "features/tasmee/tasmee_test_verses.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

using namespace Qt::StringLiterals;
using testing::tasmeeWords;

// Al-Fatiha word by word, as a recogniser writes it (index in the range = position here):
//  0 بسم  1 الله  2 الرحمن  3 الرحيم | 4 الحمد  5 لله  6 رب  7 العالمين | 8 الرحمن  9 الرحيم |
// 10 مالك 11 يوم 12 الدين | 13 إياك 14 نعبد 15 وإياك 16 نستعين | 17 اهدنا 18 الصراط 19 المستقيم |
// 20 صراط 21 الذين 22 أنعمت 23 عليهم 24 غير 25 المغضوب 26 عليهم 27 ولا 28 الضالين
const QStringList kFatiha = QStringLiteral(
                                u"بسم الله الرحمن الرحيم الحمد لله رب العالمين الرحمن الرحيم مالك يوم "
                                u"الدين إياك نعبد وإياك نستعين اهدنا الصراط المستقيم صراط الذين أنعمت "
                                u"عليهم غير المغضوب عليهم ولا الضالين")
                                .split(QLatin1Char(' '));

// Verses 1:1 to 1:7, which are the 29 words of kFatiha, so an index means the same word in both.
const VerseRange kFatihaRange{1, 1, 1, 7};

TasmeeEngineOptions optionsOf(MatchStrictness strictness, ErrorBehavior behavior = ErrorBehavior::continueReading) {
    TasmeeEngineOptions options;
    options.strictness = strictness;
    options.errorBehavior = behavior;
    return options;
}

// One letter per word: . hidden, c correct, w wrong, s skipped, r corrected after an error,
// d doubtful.
std::string statusLine(const TasmeeEngine& engine, qint64 from, qint64 to) {
    // `to` is not included: 4, 8 gives the four words 4 to 7.
    std::string line;
    for (qint64 i = from; i < to; ++i) {
        // A status without a case here would add no letter and shift all that follow, so a new
        // WordStatus needs its own.
        switch (engine.statusOf(i)) {
            case WordStatus::hidden:
                line += '.';
                break;
            case WordStatus::correct:
                line += 'c';
                break;
            case WordStatus::wrong:
                line += 'w';
                break;
            case WordStatus::skipped:
                line += 's';
                break;
            case WordStatus::correctedAfterError:
                line += 'r';
                break;
            case WordStatus::doubtful:
                line += 'd';
                break;
        }
    }
    return line;
}

// Comparing texts lets one expected list mix events of different types, and a failure prints
// readably.
QStringList textsTasmeeEngine(const QList<TasmeeEvent>& events) {
    QStringList out;
    for (const TasmeeEvent& e : events) out.append(eventText(e));
    return out;
}

// Feeds the words one at a time (as separate transcripts) and collects every event's text.
QStringList feedEach(TasmeeEngine& engine, const QStringList& words) {
    QStringList out;
    for (const QString& w : words) out += textsTasmeeEngine(engine.feed({w}));
    return out;
}

QStringList settledOnly(const QStringList& events) {
    QStringList out;
    for (const QString& e : events)
        if (e.startsWith(QStringLiteral("WordSettled"))) out.append(e);
    return out;
}

TEST(TasmeeEngineTest, ExactRecitationSettlesEachWordAsItIsHeard) {
    TasmeeEngine engine(tasmeeWords(kFatihaRange), optionsOf(MatchStrictness::strict));
    // The loop below uses one index for both lists, so a difference in length has to stop the test
    // here.
    ASSERT_EQ(engine.words().size(), kFatiha.size());
    for (qsizetype i = 0; i < kFatiha.size(); ++i) {
        const QStringList events = textsTasmeeEngine(engine.feed({kFatiha.at(i)}));
        ASSERT_FALSE(events.isEmpty()) << i;
        // The settled word comes first because the last word of a verse also brings VerseCompleted
        // in the same list. The null is the heard text, which is not kept for a correct word.
        EXPECT_EQ(events.first(), QStringLiteral("WordSettled(%1, correct, null)").arg(i));
        EXPECT_EQ(engine.cursor(), i + 1);
    }
    EXPECT_TRUE(engine.isDone());
    EXPECT_EQ(statusLine(engine, 0, kFatiha.size()), std::string(size_t(kFatiha.size()), 'c'));

    // Verses are announced as they complete, with their scores.
    TasmeeEngine again(tasmeeWords(kFatihaRange), optionsOf(MatchStrictness::medium));
    // The four words are joined into a single transcript, so feed() has to split it at the spaces
    // itself.
    const QStringList events = textsTasmeeEngine(again.feed({kFatiha.mid(0, 4).join(QLatin1Char(' '))}));
    EXPECT_EQ(events.last(), QStringLiteral("VerseCompleted(VerseScore(1:1 4/4, wrong 0, skipped 0, corrected 0, "
                                            "doubtful 0))"));
}

TEST(TasmeeEngineTest, EdgeCasesOfTheAlignment) {
    struct Case {
        const char* what;
        VerseRange range;
        TasmeeEngineOptions options;
        QStringList heard;  // fed one word at a time
        // `to` is not included, and `statuses` has one letter for each word from `from` on.
        qint64 from, to;    // the words whose statuses are checked
        std::string statuses;
        bool flush = false;  // flush at the end
    };
    const auto medium = optionsOf(MatchStrictness::medium);
    const auto lenient = optionsOf(MatchStrictness::lenient);
    const auto strict = optionsOf(MatchStrictness::strict);
    // Reading these four first puts the cursor on word 4, clear of the special treatment of a
    // session's opening.
    const QStringList basmala = kFatiha.mid(0, 4);
    // The cases show how much later evidence a departure from the text needs. After kFatiha.mid(0,
    // 11) the cursor is on 11, and hearing word 13 would skip 11 and 12. One word is too little,
    // so all stay hidden: "c.....". Word 14 confirms it, and everything settles together:
    // "csscc.". A jump from 5 to 13 skips eight words and needs a third. Cases that begin with
    // "..." carry on the one before them, with a word or a flush added or another strictness.
    const QList<Case> cases{
        {"a doubtful match waits for the next word", kFatihaRange, medium,
         basmala + QStringList{u"الحمد"_s, u"لله"_s, u"رب"_s, u"العلمين"_s}, 4, 9, "ccc..", false},
        {"... which confirms it", kFatihaRange, medium,
         basmala + QStringList{u"الحمد"_s, u"لله"_s, u"رب"_s, u"العلمين"_s, u"الرحمن"_s}, 4, 10, "cccdc.", false},
        {"... or flush settles it", kFatihaRange, medium,
         basmala + QStringList{u"الحمد"_s, u"لله"_s, u"رب"_s, u"العلمين"_s}, 4, 9, "cccd.", true},
        {"a word heard in two parts (merge), exact", kFatihaRange, medium, basmala + QStringList{u"ال"_s, u"حمد"_s}, 4,
         6, "c.", false},
        {"a merge that is not exact is doubtful", kFatihaRange, medium,
         basmala + QStringList{u"ال"_s, u"حمض"_s, u"لله"_s}, 4, 7, "dc.", false},
        {"two words heard as one (split), exact", kFatihaRange, medium,
         kFatiha.mid(0, 8) + QStringList{u"الرحمنالرحيم"_s}, 8, 11, "cc.", false},
        {"a split that is not exact is doubtful", kFatihaRange, medium,
         kFatiha.mid(0, 8) + QStringList{u"الرحمنالرحم"_s, u"مالك"_s}, 8, 11, "ddc", false},
        {"a wrong word waits: one short word is not enough", kFatihaRange, medium,
         basmala + QStringList{u"الحمد"_s, u"كتب"_s, u"رب"_s}, 4, 8, "c...", false},
        {"... a second word confirms it", kFatihaRange, medium,
         basmala + QStringList{u"الحمد"_s, u"كتب"_s, u"رب"_s, u"العالمين"_s}, 4, 8, "cwcc", false},
        {"a wrong word followed by a word of three letters or more", kFatihaRange, medium,
         basmala + QStringList{u"الحمد"_s, u"لله"_s, u"رد"_s, u"العالمين"_s}, 4, 8, "ccwc", false},
        {"a skip of two words is not taken on one word", kFatihaRange, medium,
         kFatiha.mid(0, 11) + QStringList{u"إياك"_s}, 10, 16, "c.....", false},
        {"... but on two", kFatihaRange, medium, kFatiha.mid(0, 11) + QStringList{u"إياك"_s, u"نعبد"_s}, 10, 16,
         "csscc.", false},
        {"a skip of eight words is not taken on two words", kFatihaRange, medium,
         basmala + QStringList{u"الحمد"_s, u"إياك"_s, u"نعبد"_s}, 4, 16, "c...........", false},
        {"... but on three", kFatihaRange, medium, basmala + QStringList{u"الحمد"_s, u"إياك"_s, u"نعبد"_s, u"وإياك"_s},
         4, 16, "cssssssssccc", false},
        {"going back over a wrong word corrects it", kFatihaRange, medium,
         basmala +
             QStringList{u"الحمد"_s, u"كتب"_s, u"رب"_s, u"العالمين"_s, u"لله"_s, u"رب"_s, u"العالمين"_s, u"الرحمن"_s},
         4, 10, "crccc.", false},
        {"a range starting at 1:1 matches the basmala", kFatihaRange, strict, basmala, 0, 5, "cccc.", false},
        {"beginning at 1:2 settles 1:1 doubtful", kFatihaRange, medium, {u"الحمد"_s, u"لله"_s}, 0, 7, "ddddcc.", false},
        {"a three-letter word one letter off: lenient matches, doubtful", kFatihaRange, lenient,
         kFatiha.mid(0, 11) + QStringList{u"يوح"_s, u"الدين"_s}, 10, 13, "cdc", false},
        {"... medium takes it as a mistake", kFatihaRange, medium,
         kFatiha.mid(0, 11) + QStringList{u"يوح"_s, u"الدين"_s}, 10, 13, "cwc", false},
        {"a leading waw: lenient, doubtful",
         kFatihaRange,
         lenient,
         {u"بسم"_s, u"والله"_s, u"الرحمن"_s},
         0,
         3,
         "cdc",
         false},
        {"a leading waw: medium, wrong", kFatihaRange, medium, {u"بسم"_s, u"والله"_s, u"الرحمن"_s}, 0, 3, "cwc", false},
        {"a leading waw: strict, wrong", kFatihaRange, strict, {u"بسم"_s, u"والله"_s, u"الرحمن"_s}, 0, 3, "cwc", false},
        {"the opening letters spelled out",
         VerseRange{2, 1, 2, 2},
         medium,
         {u"ألف"_s, u"لام"_s, u"ميم"_s, u"ذلك"_s},
         0,
         3,
         "cc.",
         false},
        {"the opening letters as written", VerseRange{2, 1, 2, 2}, medium, {u"الم"_s, u"ذلك"_s}, 0, 3, "cc.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new engine per case, because cursor, statuses and waiting words carry over from feed
        // to feed.
        TasmeeEngine engine(tasmeeWords(c.range), c.options);
        feedEach(engine, c.heard);
        // Flushed only where the case asks for it; elsewhere the dots show that a word is still
        // waiting.
        if (c.flush) engine.flush();
        EXPECT_EQ(statusLine(engine, c.from, c.to), c.statuses);
    }
}

TEST(TasmeeEngineTest, AWrongWordKeepsTheHeardTextAndExtraWordsAreReported) {
    TasmeeEngine engine(tasmeeWords(kFatihaRange), optionsOf(MatchStrictness::medium));
    // Reads up to word 4, so the wrong word below is heard in place of word 5.
    feedEach(engine, kFatiha.mid(0, 5));
    const QStringList events = feedEach(engine, {u"كتب"_s, u"رب"_s, u"العالمين"_s});
    // The wrong word carries what was heard in its place, so a listener can show it; the correct
    // words carry null.
    EXPECT_EQ(settledOnly(events), (QStringList{u"WordSettled(5, wrong, كتب)"_s, u"WordSettled(6, correct, null)"_s,
                                                u"WordSettled(7, correct, null)"_s}));
    // Verse 1:2 is words 4 to 7. Word 5 is wrong, which leaves 3 of 4.
    EXPECT_TRUE(events.contains(u"VerseCompleted(VerseScore(1:2 3/4, wrong 1, skipped 0, corrected 0, doubtful 0))"_s));

    // An extra word between two expected ones.
    const QStringList extra = feedEach(engine, {u"الرحمن"_s, u"سبحان"_s, u"الرحيم"_s, u"مالك"_s});
    // The index names the expected word the extra one came before: 8 had been read and 9 was next.
    EXPECT_TRUE(extra.contains(u"ExtraWord(سبحان, before 9)"_s)) << extra.join(u" | ").toStdString();
    // An extra word is reported but changes no status.
    EXPECT_EQ(statusLine(engine, 8, 11), "ccc");
}

TEST(TasmeeEngineTest, StopToCorrectAwaitsTheWord) {
    const auto options = optionsOf(MatchStrictness::medium, ErrorBehavior::stopToCorrect);
    {
        SCOPED_TRACE("corrected alone");
        TasmeeEngine engine(tasmeeWords(kFatihaRange), options);
        feedEach(engine, kFatiha.mid(0, 5));
        // As when reading on, a mistake is not declared at once: كتب and the short رب leave it
        // open, and the next word decides.
        EXPECT_TRUE(feedEach(engine, {u"كتب"_s, u"رب"_s}).isEmpty());
        // The confirming words already heard are dropped.
        EXPECT_EQ(feedEach(engine, {u"العالمين"_s}),
                  (QStringList{u"WordSettled(5, wrong, كتب)"_s, u"IgnoredWord(رب, whileStopped)"_s,
                               u"IgnoredWord(العالمين, whileStopped)"_s}));
        EXPECT_EQ(engine.awaited(), 5);
        // The cursor stays on the wrong word. When reading on it would have moved past the
        // confirming words.
        EXPECT_EQ(engine.cursor(), 5);
        EXPECT_FALSE(engine.isDone());
        // Re-reading a word before it is a repetition; anything else is ignored while stopped.
        EXPECT_EQ(feedEach(engine, {u"الحمد"_s, u"نعبد"_s}),
                  (QStringList{u"IgnoredWord(الحمد, repetition)"_s, u"IgnoredWord(نعبد, whileStopped)"_s}));
        EXPECT_EQ(feedEach(engine, {u"لله"_s}), QStringList{u"WordSettled(5, correctedAfterError, null)"_s});
        EXPECT_EQ(engine.awaited(), std::nullopt);
        EXPECT_EQ(engine.cursor(), 6);
        // Words 6 and 7 have to be read again, since they were dropped when heard the first time.
        feedEach(engine, {u"رب"_s, u"العالمين"_s});
        EXPECT_EQ(statusLine(engine, 4, 8), "crcc");
    }
    {
        SCOPED_TRACE("corrected in two parts");
        TasmeeEngine engine(tasmeeWords(kFatihaRange), options);
        feedEach(engine, kFatiha.mid(0, 5) + QStringList{u"كتب"_s, u"العالمين"_s, u"الرحمن"_s});
        ASSERT_EQ(engine.awaited(), 5);
        // The first part is reported as ignored straight away, yet it is remembered: joined with
        // the next part it makes لله, which releases the word.
        EXPECT_EQ(feedEach(engine, {u"ل"_s}), QStringList{u"IgnoredWord(ل, whileStopped)"_s});
        EXPECT_EQ(feedEach(engine, {u"له"_s}), QStringList{u"WordSettled(5, correctedAfterError, null)"_s});
    }
    {
        SCOPED_TRACE("a skip under stop-to-correct settles only its first word");
        TasmeeEngine engine(tasmeeWords(kFatihaRange), options);
        feedEach(engine, kFatiha.mid(0, 5) + QStringList{u"رب"_s, u"العالمين"_s});
        EXPECT_EQ(statusLine(engine, 4, 9), "c....");  // a weight of 1.5 does not confirm a skip
        feedEach(engine, {u"الرحمن"_s});
        // Words 6 to 8 were heard and proved the skip, but they stay hidden: the reader is held at
        // 5 and has to say them again afterwards.
        EXPECT_EQ(statusLine(engine, 4, 9), "cs...");
        EXPECT_EQ(engine.awaited(), 5);
        // Giving it up moves on; the word stays skipped.
        engine.skipAwaited();
        EXPECT_EQ(engine.awaited(), std::nullopt);
        EXPECT_EQ(engine.cursor(), 6);
        EXPECT_EQ(engine.statusOf(5), WordStatus::skipped);
        // With nothing awaited the call does nothing and returns no events.
        EXPECT_TRUE(engine.skipAwaited().isEmpty());
    }
}

TEST(TasmeeEngineTest, OpeningFormulas) {
    const auto medium = optionsOf(MatchStrictness::medium);
    const QStringList isti3adha{u"أعوذ"_s, u"بالله"_s, u"من"_s, u"الشيطان"_s, u"الرجيم"_s};
    const QStringList basmala{u"بسم"_s, u"الله"_s, u"الرحمن"_s, u"الرحيم"_s};
    // Finds the ignored-word events by the reason at the end of their text, so it depends on the
    // wording of eventText.
    auto preambleCount = [](const QStringList& events) { return events.filter(QStringLiteral(", preamble)")).size(); };
    {
        SCOPED_TRACE("both at the start of a session, whatever its first verse");
        TasmeeEngine engine(tasmeeWords(VerseRange{2, 3, 2, 4}), medium);
        // Five words of the one formula and four of the other, none of them in the range 2:3 to
        // 2:4. All nine are set aside and the cursor doesn't move.
        EXPECT_EQ(preambleCount(feedEach(engine, isti3adha + basmala)), 9);
        feedEach(engine, {u"الذين"_s, u"يؤمنون"_s});
        EXPECT_EQ(statusLine(engine, 0, 3), "cc.");
    }
    {
        SCOPED_TRACE("the basmala before verse 1 of a later surah");
        TasmeeEngine engine(tasmeeWords(VerseRange{1, 7, 2, 2}), medium);
        feedEach(engine, kFatiha.mid(20));
        // Verse 1:7 has nine words (20 to 28 of kFatiha), so the cursor is now on the first word
        // of 2:1. Here the basmala is accepted although the range doesn't contain it.
        ASSERT_EQ(engine.cursor(), 9);
        EXPECT_EQ(preambleCount(feedEach(engine, basmala)), 4);
        feedEach(engine, {u"الم"_s, u"ذلك"_s});
        EXPECT_EQ(statusLine(engine, 9, 11), "cc");
    }
    {
        SCOPED_TRACE("elsewhere the formulas are words like any other");
        TasmeeEngine engine(tasmeeWords(VerseRange{2, 1, 2, 5}), medium);
        // Two words in, the cursor is inside verse 2:2, so the basmala no longer stands at an
        // opening.
        feedEach(engine, {u"الم"_s, u"ذلك"_s});
        EXPECT_EQ(preambleCount(feedEach(engine, basmala)), 0);
        // The four words may still be waiting for confirmation, so the flush makes the engine
        // decide on them before they are counted.
        EXPECT_EQ(preambleCount(textsTasmeeEngine(engine.flush())), 0);
        // Which status word 2 gets is left open; it must only have been settled.
        EXPECT_NE(engine.statusOf(2), WordStatus::hidden);
    }
}

TEST(TasmeeEngineTest, UnconfirmableWordsCommitOneStepPerHeardWordBeyondSix) {
    TasmeeEngine engine(tasmeeWords(kFatihaRange), optionsOf(MatchStrictness::medium));
    feedEach(engine, kFatiha.mid(0, 4));
    // Six words that resemble nothing expected, so no later word can confirm any reading of them.
    const QStringList noise{u"زخز"_s, u"ظغظ"_s, u"ثشث"_s, u"خزخ"_s, u"غظغ"_s, u"شثش"_s};
    // Up to six words are held back without a single event.
    EXPECT_TRUE(feedEach(engine, noise).isEmpty());
    // The seventh forces one decision: the oldest, زخز, is taken as a wrong reading of word 4. The
    // eighth does the same for ظغظ and word 5. The backlog stays at six, and the engine can't wait
    // forever.
    EXPECT_EQ(settledOnly(feedEach(engine, {u"ززز"_s})), QStringList{u"WordSettled(4, wrong, زخز)"_s});
    EXPECT_EQ(settledOnly(feedEach(engine, {u"ظظظ"_s})), QStringList{u"WordSettled(5, wrong, ظغظ)"_s});
    EXPECT_EQ(engine.cursor(), 6);
}

TEST(TasmeeEngineTest, FinishingAVerseAndTheEnd) {
    const auto medium = optionsOf(MatchStrictness::medium);
    {
        SCOPED_TRACE("the last word, doubtful, settles on flush");
        TasmeeEngine engine(tasmeeWords(kFatihaRange), medium);
        // The last word is said with a different ending. No word follows that could confirm the
        // doubtful match, so without a flush the session would never be done.
        feedEach(engine, kFatiha.mid(0, 28) + QStringList{u"الضالون"_s});
        EXPECT_EQ(engine.statusOf(28), WordStatus::hidden);
        EXPECT_FALSE(engine.isDone());
        const QStringList events = textsTasmeeEngine(engine.flush());
        EXPECT_EQ(events.first(), u"WordSettled(28, doubtful, null)"_s);
        EXPECT_TRUE(engine.isDone());
    }
    {
        SCOPED_TRACE("finishVerse skips what was not said and moves past the verse");
        TasmeeEngine engine(tasmeeWords(kFatihaRange), medium);
        feedEach(engine, kFatiha.mid(0, 2));
        // The argument names the verse, not a word: 1 is verse 1:1 here, and 2 further down is
        // verse 1:2.
        const QStringList events = textsTasmeeEngine(engine.finishVerse(1));
        // Words 0 and 1 were read and keep their status; 2 and 3 settle as skipped before the
        // verse is scored, hence 2/4.
        EXPECT_EQ(events,
                  (QStringList{u"WordSettled(2, skipped, null)"_s, u"WordSettled(3, skipped, null)"_s,
                               u"VerseCompleted(VerseScore(1:1 2/4, wrong 0, skipped 2, corrected 0, doubtful 0))"_s}));
        EXPECT_EQ(engine.cursor(), 4);
        // A verse that isn't in the range gives no events.
        EXPECT_TRUE(engine.finishVerse(999).isEmpty());
    }
    {
        SCOPED_TRACE("finishVerse releases an awaited word inside the verse");
        TasmeeEngine engine(tasmeeWords(kFatihaRange),
                            optionsOf(MatchStrictness::medium, ErrorBehavior::stopToCorrect));
        // رد stands for word 6, and العالمين confirms the mistake, so the engine now waits for
        // word 6.
        feedEach(engine, kFatiha.mid(0, 6) + QStringList{u"رد"_s, u"العالمين"_s});
        ASSERT_EQ(engine.awaited(), 6);
        engine.finishVerse(2);
        EXPECT_EQ(engine.awaited(), std::nullopt);
        EXPECT_EQ(engine.cursor(), 8);
        // Word 7 counts as skipped although it was heard: it only served to confirm the mistake
        // and was dropped while the engine stood still.
        EXPECT_EQ(statusLine(engine, 4, 8), "ccws");
    }
    {
        SCOPED_TRACE("words after the end are extra or re-reads");
        TasmeeEngine engine(tasmeeWords(VerseRange{1, 1, 1, 1}), medium);
        feedEach(engine, kFatiha.mid(0, 4));
        ASSERT_TRUE(engine.isDone());
        // Even past the end a word is held back first, as it could belong to a re-read; the flush
        // then reports it as extra. "before 4" is the position after the last word, 3.
        EXPECT_TRUE(engine.feed({u"الحمد"_s}).isEmpty());
        EXPECT_EQ(textsTasmeeEngine(engine.flush()), QStringList{u"ExtraWord(الحمد, before 4)"_s});
    }
}

TEST(TasmeeEngineTest, SimilarityQueriesAndTextForms) {
    TasmeeEngine engine(tasmeeWords(VerseRange{2, 1, 2, 2}), optionsOf(MatchStrictness::medium));
    // The names of the letters, written together as one word, match word 0 fully, as they do when
    // heard one by one.
    EXPECT_DOUBLE_EQ(engine.wordSimilarity(u"الفلامميم"_s, 0), 1.0);  // the spelled letters
    EXPECT_LT(engine.wordSimilarity(u"والم"_s, 0), 0.8);              // a leading waw, outside lenient
    // Nothing has been fed, so the cursor is on word 0; الكتاب comes later, in verse 2:2.
    EXPECT_TRUE(engine.matchesAhead(u"الكتاب"_s));
    EXPECT_FALSE(engine.matchesAhead(u"سبحان"_s));
    // ذلك is word 1 while the cursor is on 0, so the comparison reaches beyond the very next word.
    EXPECT_DOUBLE_EQ(engine.expectedSimilarity(u"ذلك"_s), 1.0);
    // An engine without words has nothing to compare with and answers 0.
    EXPECT_DOUBLE_EQ(TasmeeEngine({}, {}).expectedSimilarity(u"ذلك"_s), 0.0);

    // The text shows the kind and the first two numbers; the last one is left out, as the 5 in the
    // next line shows.
    EXPECT_EQ((AlignmentOp{AlignmentOpKind::match, 1, 1, -1}.toText()), u"match(1/1)"_s);
    EXPECT_EQ((AlignmentOp{AlignmentOpKind::repeat, 3, 0, 5}.toText()), u"repeat(3/0)"_s);
    EXPECT_EQ(eventText(IgnoredWord{u"بسم"_s, IgnoredReason::preamble}), u"IgnoredWord(بسم, preamble)"_s);
    // At 1.0 only a full match passes, while lenient accepts a similarity from 0.65.
    EXPECT_DOUBLE_EQ(thresholdOf(MatchStrictness::strict), 1.0);
    EXPECT_DOUBLE_EQ(thresholdOf(MatchStrictness::lenient), 0.65);
    // A known name wins over the value passed beside it.
    EXPECT_EQ(fromName(u"lenient", MatchStrictness::medium), MatchStrictness::lenient);
}

}  // namespace
}  // namespace norvex
