/*
 * Checks the value types behind recitation: how an audio index picks a clip for a verse, how those
 * clips are woven into a queue after their verses, and how the player state is copied. The queue
 * tests share one small sample index whose verses each take a different path through the lookup.
 * The state tests show that a copy leaves its source alone and that a fresh initial state is read
 * from the settings at that moment.
 */
#include "core/settings/app_settings.h"
#include "features/audio/domain/queue_item.h"
#include "features/audio/domain/recitation_state.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

// Surah 2: verse 1 has its own file, verses 2 and 3 spans of the surah file, verse 4 neither.
// Surah 3 has a verse file but no surah file.
VerseAudioIndex sampleIndex() {
    VerseAudioIndex index;
    index.id = QStringLiteral("en-translation");
    index.kind = QStringLiteral("translation_audio");
    index.verseFiles = {{{2, 1}, QStringLiteral("v/002001.mp3")}, {{3, 1}, QStringLiteral("v/003001.mp3")}};
    index.surahFiles = {{2, QStringLiteral("s/002.mp3")}};
    // Span ends are in milliseconds. Verse 1 has a span as well as its own file, so the lookup
    // test can tell which of the two wins.
    index.verseSpans = {{{2, 1}, {0, 900}}, {{2, 2}, {1000, 4500}}, {{2, 3}, {4500, 9000}}};
    return index;
}

TEST(VerseAudioIndexClipFor, PrefersTheVerseFileThenASpanThenTheWholeSurah) {
    struct Case {
        qint64 surah, ayah;
        bool wholeSurahs;
        std::optional<VerseAudioClip> expected;
    };
    // Start and end keep their defaults here, which stand for the beginning and for no set end;
    // the flag tells this clip from a span of the same file.
    const VerseAudioClip whole{.url = QStringLiteral("s/002.mp3"), .wholeSurah = true};
    // The flag matters just for a verse with neither file nor span: 2:4 gives the whole surah when
    // it is true and nothing when it is false, while 2:2 gives the same span both times.
    const Case cases[] = {
        {2, 1, true, VerseAudioClip{.url = QStringLiteral("v/002001.mp3")}},  // own file beats its span
        {2, 2, true, VerseAudioClip{QStringLiteral("s/002.mp3"), milliseconds(1000), milliseconds(4500), false}},
        {2, 2, false, VerseAudioClip{QStringLiteral("s/002.mp3"), milliseconds(1000), milliseconds(4500), false}},
        {2, 4, true, whole},
        {2, 4, false, std::nullopt},                                           // never the whole file
        {3, 1, false, VerseAudioClip{.url = QStringLiteral("v/003001.mp3")}},  // own file, no surah file
        {3, 2, true, std::nullopt},                                            // no surah file at all
        {9, 1, true, std::nullopt},
    };
    const VerseAudioIndex index = sampleIndex();
    for (const Case& c : cases)
        EXPECT_EQ(index.clipFor(c.surah, c.ayah, c.wholeSurahs), c.expected) << c.surah << ':' << c.ayah;
}

TEST(VerseAudioIndexQueue, ClipsFollowTheirVersesAndAnIndexWithoutTheSurahGivesVersesOnly) {
    auto index = std::make_shared<const VerseAudioIndex>(sampleIndex());
    // Verse 4 gets a VerseItem but no ClipItem, although the surah has a file: the queue never
    // falls back to the whole surah, which would play all the other verses after this one.
    const QList<QueueItem> queue = buildVerseQueue(index, 2, 4);
    QStringList texts;
    for (const QueueItem& item : queue) std::visit([&](const auto& i) { texts << i.toString(); }, item);
    EXPECT_EQ(texts, (QStringList{"VerseItem(2:1)", "ClipItem(2:1, v/002001.mp3)", "VerseItem(2:2)",
                                  "ClipItem(2:2, s/002.mp3)", "VerseItem(2:3)", "ClipItem(2:3, s/002.mp3)",
                                  "VerseItem(2:4)"}));
    const QMap<qint64, ClipItem> byVerse = clipItemsByVerse(queue);
    EXPECT_EQ(byVerse.keys(), (QList<qint64>{1, 2, 3}));
    // The map is keyed by verse number, so key 3 leads to the span that starts at 4500 ms.
    EXPECT_EQ(byVerse.value(3).clip.start, milliseconds(4500));

    // A null index and an index holding nothing but an id must both be accepted and give a queue
    // of plain verses.
    for (const auto& without : {std::shared_ptr<const VerseAudioIndex>(),
                                std::make_shared<const VerseAudioIndex>(VerseAudioIndex{.id = QStringLiteral("x")})}) {
        const QList<QueueItem> plain = buildVerseQueue(without, 2, 3);
        ASSERT_EQ(plain.size(), 3);
        for (const QueueItem& item : plain) EXPECT_TRUE(std::holds_alternative<VerseItem>(item));
        EXPECT_TRUE(clipItemsByVerse(plain).isEmpty());
    }
    // A clip that does not directly follow a verse is not the verse's clip.
    const QueueItem clip = queue[1];
    // The same clip that was found for 2:1 above is put before its verse here, so position decides
    // and not the matching surah and verse numbers.
    EXPECT_TRUE(clipItemsByVerse({clip, VerseItem{2, 1}}).isEmpty());
}

TEST(VerseAudioIndexQueue, EqualityAndTaggedHashes) {
    auto index = std::make_shared<const VerseAudioIndex>(sampleIndex());
    VerseAudioIndex renamedData = sampleIndex();
    renamedData.id = QStringLiteral("other");
    auto renamed = std::make_shared<const VerseAudioIndex>(renamedData);
    // This index shares the id but has no files or spans, so the equality below can hold only if
    // the contents are ignored. Equal items must also hash alike, or a hash container would keep
    // both.
    VerseAudioIndex sameIdData;
    sameIdData.id = index->id;
    auto sameId = std::make_shared<const VerseAudioIndex>(sameIdData);
    const VerseAudioClip clip{.url = QStringLiteral("a.mp3"), .start = microseconds(1)};

    EXPECT_EQ((VerseItem{2, 5}), (VerseItem{2, 5}));
    EXPECT_NE((VerseItem{2, 5}), (VerseItem{2, 6}));
    EXPECT_EQ(qHash(VerseItem{2, 5}), qHash(VerseItem{2, 5}));
    EXPECT_EQ((ClipItem{2, 5, clip, index}), (ClipItem{2, 5, clip, sameId}));  // the index counts by id
    EXPECT_EQ(qHash(ClipItem{2, 5, clip, index}), qHash(ClipItem{2, 5, clip, sameId}));
    EXPECT_NE((ClipItem{2, 5, clip, index}), (ClipItem{2, 5, clip, renamed}));
    VerseAudioClip later = clip;
    later.start = microseconds(2);  // equal only to the microsecond
    EXPECT_NE((ClipItem{2, 5, clip, index}), (ClipItem{2, 5, later, index}));
    // Both items carry the same surah and verse, so the hash has to mix in the kind of item as
    // well.
    EXPECT_NE(qHash(VerseItem{2, 5}), qHash(ClipItem{2, 5, clip, index}));
}

TEST(VerseAudioIndexQueue, ClipTextForm) {
    // 61500 ms is 1 min 1.5 s, and 3723004 ms is 3600 + 120 + 3 s and 4 ms. The fraction is padded
    // to six digits, so 4 ms reads 004000.
    EXPECT_EQ(
        (VerseAudioClip{QStringLiteral("s/002.mp3"), milliseconds(61500), milliseconds(3723004), false}).toString(),
        QStringLiteral("VerseAudioClip(s/002.mp3, 0:01:01.500000..1:02:03.004000)"));
    EXPECT_EQ((VerseAudioClip{.url = QStringLiteral("s/036.mp3"), .wholeSurah = true}).toString(),
              QStringLiteral("VerseAudioClip(s/036.mp3, 0:00:00.000000.., whole surah)"));
    const RecitationClip clip{.titleAr = QStringLiteral("ترجمة"), .titleEn = QStringLiteral("Translation")};
    EXPECT_EQ(clip.title(QStringLiteral("ar")), QStringLiteral("ترجمة"));
    EXPECT_EQ(clip.title(QStringLiteral("en")), QStringLiteral("Translation"));
    // A language other than Arabic gets the English title.
    EXPECT_EQ(clip.title(QStringLiteral("fr")), QStringLiteral("Translation"));
}

TEST(RecitationStateCopy, OptionalFieldsClearWithAFunctionGivingNoneAndKeepWithoutOne) {
    AppSettings settings;
    // An optional field takes a function that returns an optional. This keeps two cases apart: no
    // function leaves the field as it is, and a function returning nullopt clears it.
    const auto start = initialRecitationState(settings)->copyWith(
        {.reciterId = [] { return std::optional<qint64>(7); },
         .ayah = [] { return std::optional<qint64>(5); },
         .word = [] { return std::optional<qint64>(2); },
         .sleep = [] { return std::optional<SleepTimer>(SleepAtSurahEnd{}); },
         .error = [] { return std::optional<QString>(QStringLiteral("loading failed")); }});
    // Clearing the verse must not clear the word, the sleep timer or the error with it; the checks
    // below go through them one by one.
    const auto cleared = start->copyWith({.playing = true, .ayah = [] { return std::optional<qint64>(); }});
    EXPECT_EQ(cleared->ayah, std::nullopt);
    EXPECT_TRUE(cleared->playing);
    EXPECT_EQ(cleared->reciterId, 7);
    EXPECT_EQ(cleared->word, 2);
    EXPECT_TRUE(cleared->sleep && std::holds_alternative<SleepAtSurahEnd>(*cleared->sleep));
    EXPECT_EQ(cleared->error, QStringLiteral("loading failed"));
    const auto kept = cleared->copyWith({.surah = 36});
    EXPECT_EQ(kept->surah, 36);
    EXPECT_EQ(kept->reciterId, 7);
    EXPECT_TRUE(kept->playing);
    EXPECT_NE(kept.get(), cleared.get());  // every copy is a new state
    EXPECT_EQ(start->ayah, 5);             // and the old one stays as it was
}

TEST(RecitationStateInitial, ReadsTheSettingsAsTheyAreWhenMade) {
    AppSettings settings;
    settings.repeat = 3;
    settings.verseRepeat = 2;
    settings.repeatSilence = 4;
    const auto first = initialRecitationState(settings);
    // This copy changes the running state only. The settings object still holds repeat 3 until the
    // next lines change it, and neither existing state follows that change.
    const auto playing = first->copyWith({.active = true, .repeat = 9, .repeatDone = 2, .silence = microseconds(1)});
    settings.repeat = 0;
    settings.verseRepeat = 5;
    settings.repeatSilence = 0;
    const auto afterStop = initialRecitationState(settings);  // a stop makes a new initial state
    EXPECT_EQ(first->repeat, 3);
    // The setting counts whole seconds while the state holds a duration, so 4 becomes 4 s and not
    // 4 µs.
    EXPECT_EQ(first->silence, std::chrono::seconds(4));
    EXPECT_EQ(playing->repeat, 9);
    EXPECT_EQ(afterStop->repeat, 0);
    EXPECT_EQ(afterStop->verseRepeat, 5);
    EXPECT_EQ(afterStop->silence, microseconds(0));
    EXPECT_EQ(afterStop->surah, 1);
    EXPECT_FALSE(afterStop->active || afterStop->playing || afterStop->loading || afterStop->timed ||
                 afterStop->foreign);
    EXPECT_EQ(afterStop->repeatDone, 0);
    EXPECT_EQ(afterStop->verseRepeatDone, 0);
    EXPECT_FALSE(afterStop->reciterId || afterStop->ayah || afterStop->word || afterStop->rangeFrom ||
                 afterStop->rangeTo || afterStop->sleep || afterStop->error || afterStop->clip);
}

}  // namespace
}  // namespace norvex
