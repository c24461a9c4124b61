#include "features/audio/services/recitation_controller.h"

#include "core/platform/platform_plugins.h"
#include "features/audio/data/reciter_providers.h"
#include "features/audio/support/recitation_harness.h"

#include <gtest/gtest.h>

#include <vector>

namespace norvex {
namespace {

using audio_test::HarnessOptions;
using audio_test::RecitationHarness;
using std::chrono::milliseconds;
using std::chrono::minutes;
using std::chrono::seconds;

ReciterRow reciterRow(RecitationHarness& h, qint64 id) {
    for (const ReciterRow& row : h.run(QFuture<QList<ReciterRow>>(h.container->read(allRecitersProvider))))
        if (row.id == id) return row;
    ADD_FAILURE() << "no reciter " << id;
    return {};
}

// Pushes positions one by one, letting continuations run after each.
void positions(RecitationHarness& h, std::initializer_list<qint64> ms) {
    for (qint64 p : ms) {
        h.audio->position(p);
        h.turn();
    }
}

// ----- loading

TEST(RecitationControllerLoading, StartPositionAndPublishedVerse) {
    struct Case {
        const char* name;
        qint64 surah;
        PlayRequest request;
        qint64 startMs;
        std::optional<qint64> ayah;
        bool timed;
    };
    const std::vector<Case> cases{
        {"untimed: no verse, from the start", 3, {.from = 3, .to = 4}, 0, std::nullopt, false},
        {"verse 1 starts at 0 though its timing is later", 1, {.from = 1}, 0, 1, true},
        {"no verse given: the first", 1, {}, 0, 1, true},
        {"a later verse at its timing", 1, {.from = 3}, 30000, 3, true},
        {"a word of the verse", 1, {.from = 2, .word = 2}, 21500, 2, true},
        {"a word without timing: the verse", 1, {.from = 2, .word = 9}, 20000, 2, true},
        {"near the voice, speech well after the start", 2, {.from = 2, .nearSpeech = true}, 21150, 2, true},
        {"near the voice, speech right at the start", 2, {.from = 3, .nearSpeech = true}, 30000, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecitationHarness h;
        h.play(c.surah, c.request);
        ASSERT_EQ(h.audio->opens.size(), 1);
        EXPECT_EQ(h.lastOpen(), h.fileUrl(1, c.surah));
        EXPECT_EQ(h.audio->opens.last().startMs, c.startMs);
        EXPECT_EQ(h.state().ayah, c.ayah);
        EXPECT_EQ(h.state().timed, c.timed);
        EXPECT_TRUE(h.state().active);
        EXPECT_FALSE(h.state().loading);
        EXPECT_TRUE(h.state().playing);
        EXPECT_EQ(h.state().reciterId, 1);
        if (!c.timed) {
            EXPECT_FALSE(h.state().rangeTo.has_value());
        }
    }
}

TEST(RecitationControllerLoading, PassageBounds) {
    RecitationHarness h;
    h.play(1, {.to = 5});
    EXPECT_EQ(h.state().rangeFrom, 1);
    EXPECT_EQ(h.state().rangeTo, 5);
    h.play(1, {.from = 3, .to = 6});
    EXPECT_EQ(h.state().rangeFrom, 3);
    EXPECT_EQ(h.state().rangeTo, 6);
    h.play(1, {.from = 3});
    EXPECT_FALSE(h.state().rangeFrom.has_value());
    EXPECT_FALSE(h.state().rangeTo.has_value());
}

TEST(RecitationControllerLoading, OfTwoQuickPlaysOnlyTheSecondOpens) {
    RecitationHarness h;
    QFuture<void> first = h.player().play(1, {.from = 4});
    QFuture<void> second = h.player().play(2, {.from = 2});
    h.run(first);
    h.run(second);
    ASSERT_EQ(h.audio->opens.size(), 1);
    EXPECT_EQ(h.lastOpen(), h.fileUrl(1, 2));
    EXPECT_EQ(h.state().surah, 2);
    EXPECT_EQ(h.state().ayah, 2);
}

TEST(RecitationControllerLoading, FailedSourcesLeaveThePlayerActiveWithTheLastError) {
    RecitationHarness h;
    const ReciterRow four = reciterRow(h, 4);
    const QList<QUrl> urls = h.container->read(audioHostsProvider).urlsFor(four, 2);
    ASSERT_EQ(urls.size(), 2);
    h.audio->failing.insert(urls[0].toString(), QStringLiteral("mirror down"));
    h.audio->failing.insert(urls[1].toString(), QStringLiteral("source down"));
    h.play(2, {.reciter = four});
    EXPECT_EQ(h.audio->opens.size(), 2);
    EXPECT_EQ(h.state().error, QStringLiteral("source down"));
    EXPECT_TRUE(h.state().active);
    EXPECT_FALSE(h.state().loading);
    EXPECT_FALSE(h.state().playing);

    // The next play clears the error.
    h.play(1);
    EXPECT_FALSE(h.state().error.has_value());
    EXPECT_TRUE(h.state().playing);
}

TEST(RecitationControllerLoading, AReciterWithNoSourceAtAllSaysSo) {
    RecitationHarness h;
    h.play(2, {.reciter = reciterRow(h, 3)});
    EXPECT_TRUE(h.audio->opens.isEmpty());
    EXPECT_EQ(h.state().error, QStringLiteral("No source"));
    EXPECT_TRUE(h.state().active);
    EXPECT_FALSE(h.state().loading);
}

TEST(RecitationControllerLoading, WithoutAnyReciterNothingChanges) {
    RecitationHarness h;
    h.setEdition(MushafEdition::qalun);  // no reciter reads qalun
    const auto before = h.player().state();
    h.play(1);
    EXPECT_EQ(h.player().state(), before);
    EXPECT_TRUE(h.audio->opens.isEmpty());
}

TEST(RecitationControllerLoading, ForeignAndOwnReciters) {
    RecitationHarness h;
    h.play(1, {.reciter = reciterRow(h, 2)});
    EXPECT_TRUE(h.state().foreign);
    EXPECT_EQ(h.state().reciterId, 2);
    EXPECT_EQ(h.settings().state().reciterId, 1);
    EXPECT_FALSE(h.settings().state().riwayaReciters.contains(Riwaya::warsh));
    EXPECT_EQ(h.player().currentReciterId(), 2);

    h.setEdition(MushafEdition::shubah);  // another narration: a foreign reciter plays on
    h.turn();
    EXPECT_TRUE(h.state().active);

    h.run(h.player().stop());
    EXPECT_FALSE(h.state().active);
    EXPECT_EQ(h.player().currentReciterId(), 1);  // forgotten

    h.setEdition(MushafEdition::madina1441);
    h.turn();
    h.play(1, {.reciter = reciterRow(h, 4)});
    EXPECT_FALSE(h.state().foreign);
    EXPECT_EQ(h.settings().state().reciterId, 4);  // stored as the hafs reciter

    h.setEdition(MushafEdition::warsh);  // the narration changes under its own reciter: stopped
    EXPECT_TRUE(testing::spinUntil([&] { return !h.state().active; }));
}

// ----- repetition

TEST(RecitationControllerRepetition, OncePerVerseGoesOnToTheNextSurah) {
    RecitationHarness h;
    h.play(1, {.from = 6});
    positions(h, {60100, 65000, 70100, 77900});
    EXPECT_EQ(h.state().ayah, 7);
    EXPECT_EQ(h.audio->countOf(QStringLiteral("pause")), 0);  // no stop point
    h.audio->finishSource();
    EXPECT_TRUE(testing::spinUntil([&] { return h.state().surah == 2 && !h.state().loading; }));
    EXPECT_EQ(h.lastOpen(), h.fileUrl(1, 2));
    EXPECT_EQ(h.state().ayah, 1);
    EXPECT_EQ(h.plans->heard, (QList<QPair<qint64, qint64>>{{1, 6}, {1, 7}}));
}

TEST(RecitationControllerRepetition, TwicePerVerseRepeatsEveryVerseAndTheLastBeforeTheNextSurah) {
    RecitationHarness h;
    h.play(1, {.from = 6, .repeat = 2});
    positions(h, {60100, 67959});
    EXPECT_EQ(h.state().repeatDone, 0);
    const qsizetype mark = h.audio->calls.size();
    positions(h, {67960});  // 40 ms before the end of verse 6
    EXPECT_EQ(h.audio->callsSince(mark), (QStringList{"pause", "seek 60000", "play"}));
    EXPECT_EQ(h.state().repeatDone, 1);
    EXPECT_EQ(h.state().ayah, 6);
    EXPECT_TRUE(h.state().playing);

    const qsizetype second = h.audio->calls.size();
    positions(h, {60100, 67970});  // its second play ends: on into verse 7
    EXPECT_TRUE(h.audio->callsSince(second).isEmpty());
    EXPECT_EQ(h.state().repeatDone, 0);
    positions(h, {70100});
    EXPECT_EQ(h.state().ayah, 7);

    // The file's end is verse 7's stop point: repeated first, then the next surah.
    h.audio->finishSource();
    h.turn();
    EXPECT_EQ(h.state().repeatDone, 1);
    EXPECT_EQ(h.state().surah, 1);
    EXPECT_EQ(h.audio->calls.last(), QStringLiteral("play"));
    positions(h, {70100, 76000});
    h.audio->finishSource();
    EXPECT_TRUE(testing::spinUntil([&] { return h.state().surah == 2 && !h.state().loading; }));
    EXPECT_EQ(h.state().repeat, 2);  // kept for the next surah
}

TEST(RecitationControllerRepetition, PassageRepeatsAndPausesAtItsEnd) {
    // Passage 3..4, each verse twice, the passage twice: 3 3 4 4, 3 3 4 4, paused.
    RecitationHarness h;
    h.play(1, {.from = 3, .to = 4, .repeat = 2, .verseRepeat = 2});
    const auto playThrough = [&h](qint64 verse) { positions(h, {verse * 10000 + 100, verse * 10000 + 7970}); };
    for (qint64 round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        playThrough(3);
        EXPECT_EQ(h.state().ayah, 3);
        EXPECT_EQ(h.state().verseRepeatDone, 1);
        playThrough(3);
        positions(h, {40100});
        EXPECT_EQ(h.state().ayah, 4);
        playThrough(4);
        EXPECT_EQ(h.state().verseRepeatDone, 1);
        playThrough(4);
        EXPECT_EQ(h.state().repeatDone, round);
    }
    EXPECT_FALSE(h.audio->playerState().playing);
    EXPECT_EQ(h.audio->countOf(QStringLiteral("seek 30000")), 3);
    EXPECT_EQ(h.audio->countOf(QStringLiteral("seek 40000")), 2);
    EXPECT_EQ(h.audio->opens.size(), 1);
}

TEST(RecitationControllerRepetition, EndlessPassageShowsNoProstrationCard) {
    RecitationHarness h;
    h.run(h.settings().setSajdahTimer(true));
    h.play(1, {.from = 2, .to = 3, .repeat = 0});
    for (int round = 1; round <= 3; ++round) {
        positions(h, {20100, 27000, 30100, 37970});
        EXPECT_EQ(h.state().repeatDone, round);
        EXPECT_EQ(h.state().ayah, 2);
    }
    EXPECT_FALSE(h.container->read(sajdahCardProvider).state().has_value());
}

TEST(RecitationControllerRepetition, APassageEndingAtTheLastVerseNeverGoesOn) {
    RecitationHarness h;
    h.play(1, {.from = 6, .to = 7});
    positions(h, {60100, 70100, 76000});
    h.audio->finishSource();
    h.turn();
    EXPECT_EQ(h.audio->opens.size(), 1);
    EXPECT_EQ(h.state().surah, 1);
    EXPECT_EQ(h.state().repeatDone, 1);
    EXPECT_TRUE(h.state().active);
}

TEST(RecitationControllerRepetition, StopPointsAndSilenceCutsFollowTheVersePause) {
    struct Case {
        const char* name;
        qint64 versePause;
        QList<qint64> push;
        QStringList calls;
    };
    // Surah 2: verse 3's voice ends at 36.0 s, verse 4's starts at 40.5 s.
    const std::vector<Case> cases{
        {"pause 0: no cut", 0, {30100, 36500}, {}},
        {"pause 800: the long silence is cut to the pause", 800, {30100, 36400}, {"seek 40100"}},
        {"pause 800: before half the pause nothing is cut", 800, {30100, 36300}, {}},
        {"pause 4300: the silence is short enough", 4300, {30100, 36000, 38200}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecitationHarness h;
        h.run(h.settings().setVersePause(c.versePause));
        h.play(2, {.from = 3});
        const qsizetype mark = h.audio->calls.size();
        for (qint64 p : c.push) positions(h, {p});
        EXPECT_EQ(h.audio->callsSince(mark), c.calls);
    }

    // Pause 0: the stop point is the verse timing's end − 40 ms, not the end of the voice.
    RecitationHarness h;
    h.run(h.settings().setVersePause(0));
    h.play(2, {.from = 3, .repeat = 2});
    positions(h, {30100, 36500, 37959});
    EXPECT_EQ(h.state().repeatDone, 0);
    positions(h, {37960});
    EXPECT_EQ(h.state().repeatDone, 1);
}

// ----- tracking

TEST(RecitationControllerTracking, WordsLastUntil400MsAfterTheirEnd) {
    RecitationHarness h;
    h.play(1, {.from = 2});
    struct Step {
        qint64 ms;
        std::optional<qint64> word;
    };
    for (const Step& s : std::vector<Step>{{20100, 1},
                                           {21300, 1},
                                           {21600, 2},
                                           {22900, 2},
                                           {23000, std::nullopt},
                                           {24100, 3},
                                           {27500, std::nullopt}}) {  // a word of verse 3 inside verse 2
        SCOPED_TRACE(s.ms);
        positions(h, {s.ms});
        EXPECT_EQ(h.state().ayah, 2);
        EXPECT_EQ(h.state().word, s.word);
    }
}

TEST(RecitationControllerTracking, AStateIsPublishedOnlyWhenVerseOrWordChanges) {
    RecitationHarness h;
    h.play(1, {.from = 2});
    int published = 0;
    QObject::connect(&h.player(), &RecitationController::changed, [&published] { ++published; });
    positions(h, {20100, 20200, 20300, 20900, 21300});  // word 1 throughout
    EXPECT_EQ(published, 1);
    positions(h, {21600, 21700, 30100, 30200});  // word 2; verse 3
    EXPECT_EQ(published, 3);
}

TEST(RecitationControllerTracking, LastSurahOrSleepAtSurahEndPausesAtZero) {
    for (const bool sleep : {false, true}) {
        SCOPED_TRACE(sleep ? "sleep at surah end" : "surah 114");
        RecitationHarness h;
        h.play(sleep ? 1 : 114, {.from = sleep ? 7 : 6});
        if (sleep) h.player().setSleep(SleepAtSurahEnd{});
        positions(h, {sleep ? 70100 : 60100});
        const qsizetype mark = h.audio->calls.size();
        h.audio->finishSource();
        h.turn();
        EXPECT_EQ(h.audio->callsSince(mark), (QStringList{"pause", "seek 0"}));
        EXPECT_EQ(h.audio->opens.size(), 1);
        EXPECT_TRUE(h.state().active);
        EXPECT_FALSE(h.state().sleep.has_value());
    }
}

TEST(RecitationControllerTracking, ProstrationPauseResumesAtTheNextVerseOnceOnly) {
    RecitationHarness h;
    h.run(h.settings().setSajdahTimer(true));
    h.play(1, {.from = 2});
    positions(h, {20100, 30100});  // from the verse of prostration into the next
    SajdahCardController& card = h.container->read(sajdahCardProvider);
    ASSERT_TRUE(card.state().has_value());
    EXPECT_EQ(card.state()->ayah, 2);
    EXPECT_EQ(card.state()->seconds, 20);
    EXPECT_EQ(h.audio->calls.last(), QStringLiteral("pause"));
    positions(h, {30200});  // ignored while the card is shown
    EXPECT_EQ(h.state().ayah, 2);

    const qsizetype mark = h.audio->calls.size();
    h.clock.advance(20000);  // the card closes by itself
    h.turn();
    EXPECT_FALSE(card.state().has_value());
    EXPECT_EQ(h.audio->callsSince(mark), (QStringList{"seek 30000", "play"}));
    positions(h, {30100});
    EXPECT_EQ(h.state().ayah, 3);

    // Back to the verse of prostration and on again: no second card.
    h.run(h.player().skipVerse(-1));
    positions(h, {20100, 30100});
    EXPECT_FALSE(card.state().has_value());
    EXPECT_EQ(h.state().ayah, 3);
}

TEST(RecitationControllerTracking, EachVerseIsCreditedOnceAndNotBySkipping) {
    RecitationHarness h;
    h.play(1, {.from = 1});
    positions(h, {10100, 20100, 20200, 21000});
    h.run(h.player().skipVerse(1));  // 2 → 3 by a skip: 2 is not credited
    positions(h, {30100, 40100});
    EXPECT_EQ(h.plans->heard, (QList<QPair<qint64, qint64>>{{1, 1}, {1, 3}}));
    EXPECT_EQ(h.plans->listening, (QList<bool>{true}));
}

// ----- clips

VerseAudioIndex translationIndexFor(QMap<QPair<qint64, qint64>, QString> files) {
    VerseAudioIndex index;
    index.id = QStringLiteral("en-audio");
    index.kind = QStringLiteral("translation_audio");
    index.titleAr = QStringLiteral("ترجمة");
    index.titleEn = QStringLiteral("Translation");
    for (auto it = files.begin(); it != files.end(); ++it) index.verseFiles[{it.key().first, it.key().second}] = *it;
    return index;
}

const QString kClip2 = QStringLiteral("file:///clips/1-2.mp3");
const QString kClip7 = QStringLiteral("file:///clips/1-7.mp3");

HarnessOptions withTranslation(bool on = true) {
    return {.translationIndex = translationIndexFor({{{1, 2}, kClip2}, {{1, 7}, kClip7}}), .translationAudio = on};
}

TEST(RecitationControllerClips, NoClipsWithRepeatsPassagesOrAnotherReading) {
    struct Case {
        const char* name;
        PlayRequest request;
        std::optional<MushafEdition> edition;
    };
    for (const Case& c : std::vector<Case>{{"repeat 2", {.from = 2, .repeat = 2}, std::nullopt},
                                           {"a passage", {.from = 2, .to = 5}, std::nullopt},
                                           {"a warsh edition", {.from = 2}, MushafEdition::warsh}}) {
        SCOPED_TRACE(c.name);
        RecitationHarness h(withTranslation());
        if (c.edition) h.setEdition(*c.edition);
        h.turn();
        PlayRequest request = c.request;
        if (c.edition) request.reciter = reciterRow(h, 2);
        h.play(1, request);
        positions(h, {20100, 30100});
        EXPECT_EQ(h.audio->opens.size(), 1);
        EXPECT_FALSE(h.state().clip.has_value());
    }
}

TEST(RecitationControllerClips, TheLastVersesClipThenTheNextSurah) {
    RecitationHarness h(withTranslation());
    h.play(1, {.from = 7});
    positions(h, {70100});
    h.audio->finishSource();
    EXPECT_TRUE(testing::spinUntil([&] { return h.lastOpen() == kClip7 && !h.state().loading; }));
    ASSERT_TRUE(h.state().clip.has_value());
    EXPECT_FALSE(h.state().clip->standalone);
    EXPECT_EQ(h.audio->opens.last().item.title, QStringLiteral("ترجمة – ") + h.audio->opens.first().item.title + " 7");
    EXPECT_EQ(h.plans->heard.last(), (QPair<qint64, qint64>{1, 7}));
    h.audio->finishSource();
    EXPECT_TRUE(testing::spinUntil([&] { return h.state().surah == 2 && !h.state().loading; }));
    EXPECT_FALSE(h.state().clip.has_value());
    EXPECT_EQ(h.lastOpen(), h.fileUrl(1, 2));
}

TEST(RecitationControllerClips, SkippingDuringAClip) {
    for (const int delta : {1, -1}) {
        SCOPED_TRACE(delta);
        RecitationHarness h(withTranslation());
        h.play(1, {.from = 2});
        positions(h, {20100, 30100});
        ASSERT_TRUE(testing::spinUntil([&] { return h.lastOpen() == kClip2 && !h.state().loading; }));
        h.run(h.player().skipVerse(delta));
        EXPECT_EQ(h.lastOpen(), h.fileUrl(1, 1));
        EXPECT_EQ(h.audio->opens.last().startMs, delta > 0 ? 30000 : 20000);
        EXPECT_EQ(h.state().ayah, delta > 0 ? 3 : 2);
        EXPECT_FALSE(h.state().clip.has_value());
    }
}

TEST(RecitationControllerClips, AStandaloneSpanPausesAtItsStartAtItsEnd) {
    RecitationHarness h;
    auto commentary = std::make_shared<VerseAudioIndex>();
    commentary->id = QStringLiteral("tafsir-audio");
    commentary->kind = QStringLiteral("tafsir_audio");
    commentary->surahFiles[1] = QStringLiteral("file:///tafsir/001.mp3");
    commentary->verseSpans[{1, 3}] = VerseSpan{5000, 12000};
    h.run(h.player().playVerse(commentary, 1, 3));
    EXPECT_EQ(h.lastOpen(), QStringLiteral("file:///tafsir/001.mp3"));
    EXPECT_EQ(h.audio->opens.last().startMs, 5000);
    ASSERT_TRUE(h.state().clip.has_value());
    EXPECT_TRUE(h.state().clip->standalone);
    EXPECT_FALSE(h.state().timed);
    const qsizetype mark = h.audio->calls.size();
    positions(h, {11900});
    EXPECT_TRUE(h.audio->callsSince(mark).isEmpty());
    positions(h, {12000});
    EXPECT_EQ(h.audio->callsSince(mark), (QStringList{"pause", "seek 5000"}));
    EXPECT_TRUE(h.state().clip.has_value());
    EXPECT_EQ(h.run(h.player().jumpTo(1, 3)), VerseJump::ignored);
}

TEST(RecitationControllerClips, SwitchingTranslationOnActsAtTheNextBoundaryWithoutReopening) {
    RecitationHarness h(withTranslation(false));
    h.play(1, {.from = 1});
    positions(h, {10100});
    h.run(h.player().setTranslationAfterVerses(true));
    EXPECT_EQ(h.audio->opens.size(), 1);
    positions(h, {20100, 30100});
    EXPECT_TRUE(testing::spinUntil([&] { return h.lastOpen() == kClip2; }));
    EXPECT_EQ(h.audio->opens.size(), 2);
    EXPECT_TRUE(h.container->read(translationAudioChoiceProvider).state());
}

// ----- transport

TEST(RecitationControllerTransport, ToggleDoesNothingWhileInactiveOrLoading) {
    RecitationHarness h;
    h.run(h.player().toggle());
    EXPECT_TRUE(h.audio->calls.isEmpty());
    h.audio->holdOpens = true;
    QFuture<void> load = h.player().play(1);
    ASSERT_TRUE(testing::spinUntil([&] { return h.state().loading; }));
    const qsizetype mark = h.audio->calls.size();
    h.run(h.player().toggle());
    EXPECT_TRUE(h.audio->callsSince(mark).isEmpty());
    h.audio->completeOpen();
    h.run(load);
    EXPECT_TRUE(h.state().playing);
}

TEST(RecitationControllerTransport, ToggleAfterAFinishedPassageRestartsIt) {
    RecitationHarness h;
    h.play(1, {.from = 2, .to = 3});
    positions(h, {20100, 30100, 37970});
    ASSERT_EQ(h.state().repeatDone, 1);
    ASSERT_FALSE(h.state().playing);
    const qsizetype mark = h.audio->calls.size();
    h.run(h.player().toggle());
    EXPECT_EQ(h.audio->callsSince(mark), (QStringList{"seek 20000", "play"}));
    EXPECT_EQ(h.state().ayah, 2);
    EXPECT_EQ(h.state().repeatDone, 0);
}

TEST(RecitationControllerTransport, PauseInASilenceResumesTheRepetitionNearTheVoice) {
    RecitationHarness h;
    h.play(2, {.from = 2, .repeat = 2, .silence = seconds(3)});
    positions(h, {21500, 27970});
    ASSERT_TRUE(h.state().playing);  // the silence counts as playing
    h.run(h.player().toggle());
    EXPECT_FALSE(h.state().playing);
    const qsizetype mark = h.audio->calls.size();
    h.clock.advance(3000);  // the silence's continuation finds the pause
    h.turn();
    EXPECT_TRUE(h.audio->callsSince(mark).isEmpty());
    h.run(h.player().toggle());
    EXPECT_EQ(h.audio->callsSince(mark), (QStringList{"seek 21150", "play"}));
    EXPECT_EQ(h.state().ayah, 2);
    EXPECT_TRUE(h.state().playing);
}

TEST(RecitationControllerTransport, StopRestoresTheSettingsAndSurvivesAFailingAdapter) {
    RecitationHarness h;
    h.run(h.settings().setRepeat(3));
    h.play(1, {.repeat = 5, .verseRepeat = 2, .silence = seconds(4)});
    h.audio->failStop = true;
    h.run(h.player().stop());
    EXPECT_FALSE(h.state().active);
    EXPECT_EQ(h.state().repeat, 3);
    EXPECT_EQ(h.state().verseRepeat, 1);
    EXPECT_EQ(h.state().silence, seconds(0));
}

TEST(RecitationControllerTransport, RepeatCurrentVerse) {
    struct Case {
        qint64 surah;
        qint64 repeat;
        std::optional<qint64> range;
        qint64 repeatAfter;
    };
    for (const Case& c : std::vector<Case>{{1, 1, 4, 0}, {1, 3, 4, 3}, {3, 1, std::nullopt, 1}}) {
        SCOPED_TRACE(c.surah * 10 + c.repeat);
        RecitationHarness h;
        h.play(c.surah, {.from = 4, .repeat = c.repeat});
        h.player().repeatCurrentVerse();
        EXPECT_EQ(h.state().rangeFrom, c.range);
        EXPECT_EQ(h.state().rangeTo, c.range);
        EXPECT_EQ(h.state().repeat, c.repeatAfter);
    }
}

TEST(RecitationControllerTransport, SkippingAtTheEndsAndWhilePaused) {
    RecitationHarness h;
    h.play(1, {.from = 1});
    qsizetype mark = h.audio->calls.size();
    h.run(h.player().skipVerse(-1));
    EXPECT_TRUE(h.audio->callsSince(mark).isEmpty());
    h.play(1, {.from = 7});
    mark = h.audio->calls.size();
    h.run(h.player().skipVerse(1));
    EXPECT_TRUE(h.audio->callsSince(mark).isEmpty());

    h.run(h.player().toggle());  // paused at 7
    mark = h.audio->calls.size();
    h.run(h.player().skipVerse(-1));
    EXPECT_EQ(h.audio->callsSince(mark), (QStringList{"seek 60000"}));  // stays paused
    EXPECT_EQ(h.state().ayah, 6);
    EXPECT_FALSE(h.state().playing);
}

TEST(RecitationControllerTransport, SleepAfterPausesAndCanBeCancelled) {
    RecitationHarness h;
    h.play(1);
    h.player().setSleep(SleepAfter{minutes(10)});
    h.clock.advance(9 * 60 * 1000);
    EXPECT_TRUE(h.state().playing);
    h.clock.advance(60 * 1000);
    h.turn();
    EXPECT_FALSE(h.state().playing);
    EXPECT_FALSE(h.state().sleep.has_value());

    h.run(h.player().toggle());
    h.player().setSleep(SleepAfter{minutes(10)});
    h.player().setSleep(std::nullopt);
    h.clock.advance(11 * 60 * 1000);
    h.turn();
    EXPECT_TRUE(h.state().playing);
}

TEST(RecitationControllerTransport, ChangeReciterWhilePausedReloadsPaused) {
    RecitationHarness h;
    h.play(1, {.from = 3});
    h.run(h.player().toggle());
    const qsizetype mark = h.audio->calls.size();
    h.run(h.player().changeReciter(4));
    EXPECT_EQ(h.settings().state().reciterId, 4);
    EXPECT_EQ(h.lastOpen(), h.fileUrl(4, 1));
    EXPECT_EQ(h.audio->opens.last().startMs, 30000);
    EXPECT_FALSE(h.audio->callsSince(mark).contains(QStringLiteral("play")));
    EXPECT_EQ(h.state().reciterId, 4);
    EXPECT_FALSE(h.state().playing);
}

TEST(RecitationControllerTransport, AFailedSeekInARepetitionEndsTheSilence) {
    RecitationHarness h;
    h.play(1, {.from = 2, .repeat = 2});
    h.audio->failSeeks = 1;
    positions(h, {20100, 27970});
    EXPECT_FALSE(h.state().playing);  // as the adapter has it, not a silence without end
    // Positions count again: the verse's stop point is taken (its plays are done), then verse 3.
    positions(h, {30100, 30200});
    EXPECT_EQ(h.state().ayah, 3);
}

class CommandSession : public MediaSession {
public:
    void setItem(const std::optional<MediaItem>&) override {}
    void setPlaying(bool) override {}
    void setPosition(std::chrono::microseconds) override {}
    void send(MediaCommand command) { Q_EMIT commandReceived(command); }
};

TEST(RecitationControllerTransport, MediaSessionCommands) {
    auto session = std::make_shared<CommandSession>();
    PlatformPlugins plugins = currentPlatformPlugins();
    plugins.mediaSession = session;
    HarnessOptions options;
    options.more.push_back(overrideValue(platformPluginsProvider, std::make_shared<PlatformPlugins>(plugins)));
    RecitationHarness h(std::move(options));
    h.play(1, {.from = 2});
    session->send(MediaCommand::next);
    EXPECT_TRUE(testing::spinUntil([&] { return h.state().ayah == 3; }));
    session->send(MediaCommand::toggle);
    EXPECT_TRUE(testing::spinUntil([&] { return !h.state().playing; }));
    session->send(MediaCommand::previous);
    EXPECT_TRUE(testing::spinUntil([&] { return h.state().ayah == 2; }));
    session->send(MediaCommand::stop);
    EXPECT_TRUE(testing::spinUntil([&] { return !h.state().active; }));
}

// ----- jump

TEST(RecitationControllerJump, AnswersAndEffects) {
    {
        RecitationHarness h;
        EXPECT_EQ(h.run(h.player().jumpTo(1, 3)), VerseJump::ignored);  // inactive
        h.play(1, {.reciter = reciterRow(h, 2)});
        EXPECT_EQ(h.run(h.player().jumpTo(1, 3)), VerseJump::ignored);  // foreign
    }
    {
        RecitationHarness h;
        h.play(3);
        EXPECT_EQ(h.run(h.player().jumpTo(3, 2)), VerseJump::noTiming);  // untimed
        EXPECT_EQ(h.run(h.player().jumpTo(1, 99)), VerseJump::noTiming);
    }
    {
        RecitationHarness h;
        h.play(1, {.from = 2});
        EXPECT_EQ(h.run(h.player().jumpTo(2, 2)), VerseJump::jumped);  // another surah: reloaded near the voice
        EXPECT_EQ(h.lastOpen(), h.fileUrl(1, 2));
        EXPECT_EQ(h.audio->opens.last().startMs, 21150);
        EXPECT_EQ(h.state().ayah, 2);
    }
    {
        RecitationHarness h;
        h.play(1, {.from = 2});
        h.run(h.player().toggle());
        const qsizetype mark = h.audio->calls.size();
        EXPECT_EQ(h.run(h.player().jumpTo(1, 4)), VerseJump::jumped);  // paused: plays
        EXPECT_EQ(h.audio->callsSince(mark), (QStringList{"seek 40000", "play"}));
        EXPECT_EQ(h.state().ayah, 4);
        EXPECT_EQ(h.audio->opens.size(), 1);
    }
    {
        RecitationHarness h;
        h.play(1, {.from = 2, .to = 4, .repeat = 3});
        EXPECT_EQ(h.run(h.player().jumpTo(1, 3)), VerseJump::jumped);  // inside: passage kept
        EXPECT_EQ(h.state().rangeTo, 4);
        EXPECT_EQ(h.state().repeat, 3);
        EXPECT_EQ(h.run(h.player().jumpTo(1, 6)), VerseJump::jumped);  // outside: the settings' repeat
        EXPECT_FALSE(h.state().rangeTo.has_value());
        EXPECT_EQ(h.state().repeat, 1);
    }
}

}  // namespace
}  // namespace norvex
