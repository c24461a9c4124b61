/*
 * Checks the player bar twice over: first the mapping from a playback state to its two lines of
 * text and its skip and avatar flags, then the built widget in a harness window. The mapping test
 * applies one set of changes per row to a default state and needs no widget. The widget tests push
 * states into the harness's player or start a recitation, settle, and read the controls back. The
 * full player tests hold the future returned on opening and wait for it to finish, which tells
 * them that the sheet has closed.
 */
#include "features/audio/presentation/player_bar.h"

#include "core/ui/kit/bottom_sheet.h"
#include "features/audio/presentation/player_bar_lines.h"
#include "features/audio/presentation/player_views_harness.h"
#include "features/mushaf/domain/source_credits.h"
#include "l10n/app_localizations.h"
#include "support/await_future.h"

#include <gtest/gtest.h>

namespace norvex::audio_test {
namespace {

// The clip is fixed at surah 2, verse 3, so a row whose state has no verse of its own can still
// expect "Surah Name 2 | 3": that 3 comes from the clip. With wholeSurah set, the verse is left
// out of the title.
RecitationClip clip(const char* kind, bool wholeSurah) {
    return {.kind = QString::fromLatin1(kind),
            .surah = 2,
            .ayah = 3,
            .titleAr = QStringLiteral("عنوان"),
            .titleEn = QStringLiteral("Clip title"),
            .source = QStringLiteral("clip-source"),
            .wholeSurah = wholeSurah};
}

// The last two rows fix the precedence: an error replaces both the credit of a clip and the
// repetition counts in the subtitle, while the title stays as it was.
TEST(PlayerBarLines, TitleAndSubtitleRulesInTheirOrder) {
    ReciterRow reciter;
    reciter.id = 7;
    reciter.nameAr = QStringLiteral("القارئ");
    reciter.nameEn = QStringLiteral("The Reciter");
    // The expected credit goes through the same lookup as the source key of the clip, so the rows
    // check that the credit is chosen as the subtitle and not how it is worded.
    const QString credit = sourceCreditLine(u"clip-source", u"en");
    struct Case {
        const char* name;
        RecitationState::Changes changes;
        bool arabic;
        bool withReciter;
        QString title, subtitle;
        bool skips, avatar;
    };
    // The verse and range fields of Changes take a callable that returns an optional. The value is
    // captured by copy, so the inner lambda stays valid after this helper returns.
    const auto some = [](qint64 v) { return [v] { return std::optional<qint64>(v); }; };
    // Counts show the round in progress, which is the number done plus one: repeat 3 with
    // repeatDone 1 reads "Repeat 2 of 3", and verseRepeatDone 4 reads "Verse 5". A total of 0
    // means no end and prints as ∞. An end of range alone is enough for the passage form with both
    // counts. An untimed state drops the counts and the skips even when repeat is 3.
    const Case cases[] = {
        {"no verse yet",
         {.active = true, .surah = 2},
         false,
         true,
         "Surah Name 2",
         "The Reciter · Murattal",
         false,
         true},
        {"a verse, once",
         {.active = true, .surah = 2, .ayah = some(5), .timed = true},
         false,
         true,
         "Surah Name 2 | 5",
         "The Reciter · Murattal",
         true,
         true},
        {"no reciter known",
         {.active = true, .surah = 2, .ayah = some(5), .timed = true},
         false,
         false,
         "Surah Name 2 | 5",
         "",
         true,
         false},
        {"repeat 3, no passage",
         {.active = true, .surah = 2, .ayah = some(5), .timed = true, .repeat = 3, .repeatDone = 1},
         false,
         true,
         "Surah Name 2 | 5",
         "Repeat 2 of 3",
         true,
         true},
        {"repeat without end",
         {.active = true, .surah = 2, .ayah = some(5), .timed = true, .repeat = 0},
         false,
         true,
         "Surah Name 2 | 5",
         "Repeat 1 of ∞",
         true,
         true},
        {"repeat without end in Arabic digits",
         {.active = true, .surah = 2, .ayah = some(15), .timed = true, .repeat = 0},
         true,
         true,
         "سورة الاسم ٢ | ١٥",
         "التكرار ١ من ∞",
         true,
         true},
        {"a passage once with each verse 3 times",
         {.active = true,
          .surah = 2,
          .ayah = some(5),
          .timed = true,
          .rangeFrom = some(4),
          .rangeTo = some(6),
          .repeat = 1,
          .verseRepeat = 3},
         false,
         true,
         "Surah Name 2 | 5",
         "Verse 1/3 · Repeat 1/1",
         true,
         true},
        {"a passage, each verse without end",
         {.active = true,
          .surah = 2,
          .ayah = some(5),
          .timed = true,
          .rangeTo = some(6),
          .repeat = 2,
          .repeatDone = 1,
          .verseRepeat = 0,
          .verseRepeatDone = 4},
         false,
         true,
         "Surah Name 2 | 5",
         "Verse 5/∞ · Repeat 2/2",
         true,
         true},
        {"untimed: no counts, no skips",
         {.active = true, .surah = 2, .timed = false, .rangeTo = some(6), .repeat = 3, .verseRepeat = 3},
         false,
         true,
         "Surah Name 2",
         "The Reciter · Murattal",
         false,
         true},
        {"a translation clip",
         {.active = true,
          .surah = 2,
          .ayah = some(3),
          .timed = true,
          .clip = [] { return std::optional(clip("translation_audio", false)); }},
         false,
         true,
         "Surah Name 2 | Translation of verse 3",
         credit,
         true,
         false},
        {"a verse clip",
         {.active = true, .surah = 2, .clip = [] { return std::optional(clip("tafsir", false)); }},
         false,
         true,
         "Clip title · Surah Name 2 | 3",
         credit,
         false,
         false},
        {"a whole-surah clip",
         {.active = true, .surah = 2, .clip = [] { return std::optional(clip("tafsir", true)); }},
         false,
         true,
         "Clip title · Surah Name 2",
         credit,
         false,
         false},
        {"an error wins over the clip",
         {.active = true,
          .surah = 2,
          .error = [] { return std::optional(QStringLiteral("x")); },
          .clip = [] { return std::optional(clip("tafsir", true)); }},
         false,
         true,
         "Clip title · Surah Name 2",
         "The recitation could not play. Check the connection or download the surah.",
         false,
         false},
        {"an error wins over the repetition",
         {.active = true,
          .surah = 2,
          .ayah = some(5),
          .timed = true,
          .repeat = 3,
          .error = [] { return std::optional(QStringLiteral("x")); }},
         true,
         true,
         "سورة الاسم ٢ | ٥",
         "تعذر تشغيل التلاوة. تأكد من الاتصال بالإنترنت أو حمّل السورة.",
         true,
         true},
    };
    // Every row copies from this one default state, so no field set by a row can leak into the
    // next.
    const RecitationState base;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AppLocalizations& l10n = lookupAppLocalizations(c.arabic ? AppLocale::ar : AppLocale::en);
        // The name is passed without the word for surah; the title adds it in the interface
        // language, so "Name 2" becomes "Surah Name 2".
        const QString name = c.arabic ? QStringLiteral("الاسم ٢") : QStringLiteral("Name 2");
        // Without a reciter and without an error, clip or repetition to report, the subtitle is
        // empty and the avatar is off, as the "no reciter known" row expects.
        const PlayerBarLines lines = playerBarLines(*base.copyWith(c.changes), name,
                                                    c.withReciter ? std::optional(reciter) : std::nullopt, l10n);
        EXPECT_EQ(lines.title, c.title);
        EXPECT_EQ(lines.subtitle, c.subtitle);
        EXPECT_EQ(lines.skips, c.skips);
        EXPECT_EQ(lines.avatar, c.avatar);
    }
}

struct BarHarness : ViewHarness {
    explicit BarHarness(bool arabic = false) : ViewHarness(arabic) {}
    // The bar is a child of the window, which deletes it, so tests keep only a plain pointer. The
    // geometry is set by hand because no layout holds the bar; without a real width the button
    // positions read later would mean nothing.
    PlayerBar* bar() {
        auto* made = new PlayerBar(container(), {}, window.get());
        made->setGeometry(10, 10, 700, made->sizeHint().height());
        made->show();
        settle();
        return made;
    }
};

TEST(PlayerBar, ShowsTheSurahNameAndFollowsTheState) {
    BarHarness h;
    // The state is set before the bar is built, so the first build already has a verse and timing
    // to show.
    h.player().show({.active = true, .surah = 2, .ayah = [] { return std::optional<qint64>(4); }, .timed = true});
    PlayerBar* bar = h.bar();
    // The surah list arrives from the content database's worker.
    testing::spinUntil([&] { return bar->lines().title == QStringLiteral("Surah Surah 2 | 4"); }, 5000);
    // The result of the wait is not used; if the name never arrives, this comparison fails and
    // prints the title the bar really has.
    EXPECT_EQ(bar->lines().title, QStringLiteral("Surah Surah 2 | 4"));
    // isVisibleTo asks whether the button would show if the bar did, so the answer does not depend
    // on the window being on screen.
    EXPECT_TRUE(bar->previousButton()->isVisibleTo(bar));
    EXPECT_TRUE(bar->playButton()->isVisibleTo(bar));
    EXPECT_FALSE(bar->spinner()->isVisibleTo(bar));

    // Loading: the ring stands in place of play.
    h.player().show({.loading = true, .timed = false});
    h.settle();
    EXPECT_FALSE(bar->playButton()->isVisibleTo(bar));
    EXPECT_TRUE(bar->spinner()->isVisibleTo(bar));
    // The skips go because the same change also made the state untimed.
    EXPECT_FALSE(bar->previousButton()->isVisibleTo(bar));
    EXPECT_FALSE(bar->nextButton()->isVisibleTo(bar));

    // A change of position alone says nothing new: the bar is not built again.
    h.player().show({.loading = false, .timed = true});
    h.settle();
    // The count is taken after the return from loading has settled, since that change alters the
    // controls and its rebuild must not be charged to the word change below.
    const int builds = bar->builds();
    h.player().show({.word = [] { return std::optional<qint64>(2); }});
    h.settle();
    EXPECT_EQ(bar->builds(), builds);
}

TEST(PlayerBar, RightToLeftPutsPreviousRightOfPlayWithTheMirroredGlyph) {
    for (const bool arabic : {false, true}) {
        SCOPED_TRACE(arabic ? "ar" : "en");
        BarHarness h(arabic);
        h.player().show({.active = true, .surah = 1, .ayah = [] { return std::optional<qint64>(2); }, .timed = true});
        PlayerBar* bar = h.bar();
        const int previous = bar->previousButton()->geometry().center().x();
        const int play = bar->playButton()->geometry().center().x();
        const int next = bar->nextButton()->geometry().center().x();
        // One comparison serves both directions: in English it demands that previous is not right
        // of play, in Arabic that it is.
        EXPECT_EQ(previous > play, arabic);
        EXPECT_EQ(next < play, arabic);
        // The icon names swap along with the positions, so in Arabic the previous button on the
        // right carries the skip_next glyph and the arrows still point outwards.
        EXPECT_EQ(bar->previousButton()->iconName(),
                  arabic ? QStringLiteral("skip_next") : QStringLiteral("skip_previous"));
        EXPECT_EQ(bar->nextButton()->iconName(),
                  arabic ? QStringLiteral("skip_previous") : QStringLiteral("skip_next"));
        EXPECT_EQ(bar->stopButton()->accessibleName(),
                  arabic ? QStringLiteral("إيقاف الاستماع") : QStringLiteral("Stop listening"));
    }
}

TEST(PlayerBar, StoppingClosesTheFullPlayer) {
    for (const bool arabic : {false, true}) {
        SCOPED_TRACE(arabic ? "ar" : "en");
        BarHarness h(arabic);
        // Playback starts through the recitation here instead of a pushed state, so that the stop
        // button has a running recitation to end.
        h.rec.play(1);
        h.settle();
        // This must hold before the sheet is opened, because a full player opened with nothing
        // active closes at once and the lookup below would find no sheet.
        ASSERT_TRUE(h.rec.state().active);
        QFuture<void> closed = showFullPlayer(h.window.get(), h.container());
        h.settle();
        BottomSheet* sheet = h.sheet(QStringLiteral("full-player-sheet"));
        ASSERT_NE(sheet, nullptr);
        auto* content = sheet->findChild<FullPlayerSheet*>();
        ASSERT_NE(content, nullptr);
        const QString title = arabic ? QStringLiteral("سورة سورة 1 | ١") : QStringLiteral("Surah Surah 1 | 1");
        testing::spinUntil([&] { return content->bar()->lines().title == title; }, 5000);
        EXPECT_EQ(content->bar()->lines().title, title);
        ViewHarness::keep(*h.window, arabic ? QStringLiteral("full-player-ar") : QStringLiteral("full-player-en"));
        // The bar's own stop control.
        content->bar()->stopButton()->click();
        // Closing needs the event loop to run, so the test spins until the future finishes before
        // it looks for the sheet again. The lookup goes by name, as the old pointer may no longer
        // be valid.
        EXPECT_TRUE(testing::spinUntil([&] { return closed.isFinished(); }));
        EXPECT_EQ(h.sheet(QStringLiteral("full-player-sheet")), nullptr);
    }
}

// Nothing has been played in this harness, so the state is inactive from the start and the future
// must finish without any click.
TEST(PlayerBar, FullPlayerOpenedAfterTheStopClosesAtOnce) {
    BarHarness h;
    QFuture<void> closed = showFullPlayer(h.window.get(), h.container());
    EXPECT_TRUE(testing::spinUntil([&] { return closed.isFinished(); }));
}

}  // namespace
}  // namespace norvex::audio_test
