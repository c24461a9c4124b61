// The recitation session screen over scripted session parts: start-up sheets, titles, layout,
// hints, the end of a session, the summary and what is stored, in both languages.

#include "features/tasmee/presentation/session/tasmee_session_screen.h"

#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/modal_route.h"
#include "features/hifz/data/recitation_store.h"
#include "features/tasmee/presentation/first_use_sheet.h"
#include "features/tasmee/presentation/model_sheet.h"
#include "features/tasmee/presentation/session/session_rules.h"
#include "features/tasmee/presentation/summary_sheet.h"
#include "features/tasmee/presentation/tasmee_session_screen_support.h"
#include "features/tasmee/services/tasmee_settings.h"
#include "features/tasmee/tasmee_test_verses.h"

#include <gtest/gtest.h>

#include "support/await_future.h"

using namespace Qt::StringLiterals;

namespace norvex {
namespace {

using testing::SessionScreenHarness;
using testing::spinUntil;

// Climbs from any widget inside a sheet to the nearest enclosing modal route and closes that.
// Without such a route nothing happens. The default value is an invalid QVariant, so the sheet
// closes without a result.
void closeSheet(QWidget* inside, const QVariant& value = {}) {
    for (QWidget* w = inside; w; w = w->parentWidget())
        if (auto* route = qobject_cast<ModalRoute*>(w)) return route->close(value);
}

// Both ends are included: 1 to 3 recites three verses, one utterance per verse.
void reciteAll(SessionScreenHarness& h, qint64 surah, qint64 from, qint64 to) {
    for (qint64 ayah = from; ayah <= to; ++ayah) h.recite(surah, ayah);
}

// Ends a session that has already heard something and runs the scripted clock past the wait for
// late transcripts. A failed ASSERT here returns from this helper alone, so the calling test
// carries on and needs its own checks.
void finish(SessionScreenHarness& h) {
    h.screen->endAction();
    h.drainOut();
    ASSERT_TRUE(spinUntil([&] { return h.session().phase() == TasmeePhase::finished; }));
}

// Verse 1 recited, then a word of no verse of the range: the summary, once it shows.
SummarySheet* finishWithAMistake(SessionScreenHarness& h) {
    // The main button starts the listening; the settle lets that take effect before words are
    // spoken.
    h.screen->mainAction();
    testing::SessionRig::settle();
    h.recite(1, 1);
    h.rig.speak(u"كلمة أخرى"_s);
    h.screen->endAction();
    h.drainOut();
    // Returns null instead of failing, so callers must check the pointer before they use the
    // summary.
    if (!spinUntil([&] { return h.sheetOf<SummarySheet>() != nullptr; })) return nullptr;
    return h.sheetOf<SummarySheet>();
}

TEST(TasmeeSessionTitles, OneSurahAcrossSurahsAndBeforeTheListLoads) {
    // Plain digits keep the expected strings independent of how the app writes numbers in either
    // language.
    const auto digits = [](qint64 n) { return QString::number(n); };
    const auto surah = [](qint64 id, const QString& ar, const QString& en) {
        SurahRow row;
        row.id = id;
        row.nameAr = ar;
        row.nameEn = en;
        return row;
    };
    const QList<SurahRow> surahs{surah(1, u"الفاتحة"_s, u"Al-Fatihah"_s), surah(2, u"البقرة"_s, u"Al-Baqarah"_s)};
    struct Case {
        VerseRange range;
        TasmeeMode mode;
        bool loaded;
        bool arabic;
        QString title;
        QString subtitle;
    };
    // A range within one surah puts its name in the title and the verses in the subtitle. A range
    // across two has a general title and names both ends below. Before the list is loaded the
    // surah's number stands in for its name, as in "Tasmee · 1" and "1 6 – 2 2".
    const Case cases[] = {
        {{1, 2, 1, 5}, TasmeeMode::continuous, true, false, u"Tasmee · Al-Fatihah"_s, u"Verses 2–5 · Continuous"_s},
        {{1, 2, 1, 5}, TasmeeMode::verseByVerse, true, true, u"تسميع · الفاتحة"_s, u"الآيات 2–5 · آية بآية"_s},
        {{1, 6, 2, 2},
         TasmeeMode::continuous,
         true,
         false,
         u"Recitation practice"_s,
         u"Al-Fatihah 6 – Al-Baqarah 2 · Continuous"_s},
        {{1, 6, 2, 2}, TasmeeMode::continuous, true, true, u"التسميع"_s, u"الفاتحة 6 – البقرة 2 · متصل"_s},
        {{1, 2, 1, 5}, TasmeeMode::continuous, false, false, u"Tasmee · 1"_s, u"Verses 2–5 · Continuous"_s},
        {{1, 6, 2, 2}, TasmeeMode::continuous, false, false, u"Recitation practice"_s, u"1 6 – 2 2 · Continuous"_s},
    };
    for (const Case& c : cases) {
        TasmeeSessionRequest request;
        request.range = c.range;
        request.words = testing::tasmeeWords(c.range);
        request.mode = c.mode;
        const auto titles =
            tasmee_session::titlesOf(request, c.loaded ? std::optional(surahs) : std::nullopt, c.arabic, digits);
        EXPECT_EQ(titles.title, c.title);
        EXPECT_EQ(titles.subtitle, c.subtitle);
    }
}

TEST(TasmeeSessionRules, AgainKeepsTheReviewVersesTouchTestKindAndBlankWidths) {
    TasmeeSessionRequest request;
    request.range = VerseRange{2, 1, 2, 8};
    request.words = testing::tasmeeWords(VerseRange{2, 1, 2, 8});
    const qint64 v3 = testing::tasmeeVerse(2, 3).id;
    const qint64 v7 = testing::tasmeeVerse(2, 7).id;
    const auto next = tasmee_session::againRequest(request, {VerseReport{.verseId = v3}, VerseReport{.verseId = v7}});
    ASSERT_TRUE(next);
    // The new range runs from the first reviewed verse to the last, so it spans 4 to 6 as well,
    // but the words below come from verses 3 and 7 alone.
    EXPECT_EQ(next->range, RecitationRange(VerseRange{2, 3, 2, 7}));
    for (qsizetype i = 0; i < next->words.size(); ++i) {
        // Words are numbered again from 0. Keeping the old indexes would leave a gap where verses
        // 4 to 6 were dropped.
        EXPECT_EQ(next->words[i].index, i);
        EXPECT_TRUE(next->words[i].verseId == v3 || next->words[i].verseId == v7);
    }
    // With no verses to review there is no request at all, rather than one with no words.
    EXPECT_FALSE(tasmee_session::againRequest(request, {}));

    // The type of the range decides, not the verses it covers: 1:1–7 is the whole of the first
    // surah but, given as a verse range, counts as a page. A half also becomes a page, while a
    // quarter and a surah keep their kind.
    EXPECT_EQ(tasmee_session::touchTestKind(HizbPartRange::quarter(5)), HifzUnitKind::quarter);
    EXPECT_EQ(tasmee_session::touchTestKind(HizbPartRange::half(3, 1)), HifzUnitKind::page);
    EXPECT_EQ(tasmee_session::touchTestKind(SurahRange{18}), HifzUnitKind::surah);
    EXPECT_EQ(tasmee_session::touchTestKind(VerseRange{1, 1, 1, 7}), HifzUnitKind::page);

    // The results fit 10 per character held between 28 and 96: 2 characters give 20, raised to 28,
    // and 12 give 120, cut to 96. The last word has 3 characters in 6 UTF-16 units, and its 30
    // shows that characters are counted, not units.
    EXPECT_EQ(tasmee_session::blankWidth(u"ab"_s), 28);
    EXPECT_EQ(tasmee_session::blankWidth(u"abcdefghijkl"_s), 96);
    EXPECT_EQ(tasmee_session::blankWidth(QString::fromUcs4(U"\U0001D400\U0001D401\U0001D402")), 30);
}

TEST(TasmeeSessionRules, WordsViewColourByTheFirstRuleThatMatches) {
    using S = WordStatus;
    // All the colours differ, ink and muted included, so a wrong rule cannot give the right answer
    // by chance.
    const TasmeeStateColors colours{Qt::red, QColor(220, 120, 0), Qt::darkGreen, Qt::blue, QColor(120, 0, 160)};
    const QColor ink(20, 20, 20);
    const QColor muted(120, 120, 120);
    struct Case {
        WordStatus status;
        bool hinted;
        QColor colour;
    };
    // The first row and the fourth have the same status and differ in the hint alone, which shows
    // that a hint outranks a mistake.
    const Case cases[] = {
        {S::wrong, true, colours.hinted},
        {S::hidden, false, muted},
        {S::correct, false, ink},
        {S::wrong, false, colours.mistake},
        {S::skipped, false, colours.skipped},
        {S::correctedAfterError, false, colours.corrected},
        {S::doubtful, false, colours.unsure},
    };
    for (const Case& c : cases) {
        TasmeePageState state;
        state.statusOf = [&c](qint64) { return c.status; };
        if (c.hinted) state.hinted = {0};
        // Revealing everything does not change the colour of a hidden word: the second row still
        // expects the muted one.
        state.revealAll = true;
        EXPECT_EQ(tasmee_session::wordsViewColour(state, 0, colours, ink, muted), c.colour)
            << toName(c.status).toStdString();
    }
}

TEST(TasmeeSessionScreenTest, FinishBeforeAnythingClosesAndStoresNothing) {
    for (const bool arabic : {false, true}) {
        SessionScreenHarness h({.arabic = arabic});
        h.open(VerseRange{1, 1, 1, 7});
        ASSERT_EQ(h.session().phase(), TasmeePhase::ready);
        // The session is ready but has not started, so ending it leaves at once, with no drain and
        // no summary.
        h.screen->endAction();
        EXPECT_EQ(h.leaving, 1);
        EXPECT_FALSE(h.screen->finishHandled());
        EXPECT_TRUE(testing::awaitFuture(recitationSessions(*h.user)).isEmpty());
        // The key for the last session must be absent, not merely empty, since its presence would
        // mean that a session was stored.
        EXPECT_FALSE(h.prefs->containsKey(tasmee_keys::last));
    }
}

TEST(TasmeeSessionScreenTest, LayoutFollowsTheWidth) {
    // The two widths lie on either side of the limit: 1000 still has the side panel, and 999 is
    // the first to use the bottom one.
    for (const int width : {1000, 999}) {
        SessionScreenHarness h({.width = width});
        h.open(VerseRange{1, 1, 1, 7});
        EXPECT_EQ(h.screen->sidePanel() != nullptr, width >= 1000) << width;
        EXPECT_EQ(h.screen->bottomPanel() != nullptr, width < 1000) << width;
        // Another edition than the new Madina mushaf: the words view, with its note.
        ASSERT_NE(h.screen->wordsView(), nullptr);
        EXPECT_EQ(h.screen->pageArea()->objectName(), u"tasmee-page"_s);
    }
}

TEST(TasmeeSessionScreenTest, HintsFollowTheFlagAndHintingEveryWordFillsTheBar) {
    {
        SessionScreenHarness h({.hints = false});
        h.open(VerseRange{1, 1, 1, 2});
        // With the flag off the callback itself is empty, so callers must test it before calling.
        EXPECT_FALSE(bool(h.screen->actions().onHint));
    }
    for (const bool arabic : {false, true}) {
        SessionScreenHarness h({.arabic = arabic});
        h.open(VerseRange{1, 1, 1, 2});
        ASSERT_TRUE(bool(h.screen->actions().onHint));
        h.screen->mainAction();
        testing::SessionRig::settle();
        ASSERT_EQ(h.session().phase(), TasmeePhase::listening);
        // One call per word of the request. No words are spoken, so the full bar shows that hinted
        // words count as progress.
        for (qsizetype i = 0; i < h.session().request().words.size(); ++i) h.screen->actions().onHint();
        testing::SessionRig::settle();
        EXPECT_DOUBLE_EQ(h.screen->topBar()->progress(), 1.0);
    }
}

TEST(TasmeeSessionScreenTest, FirstUseSheetOpensUntilItsButtonIsPressed) {
    for (const bool byButton : {false, true}) {
        SessionScreenHarness h({.firstUseSeen = false});
        h.open(VerseRange{1, 1, 1, 2});
        ASSERT_TRUE(spinUntil([&] { return h.sheetOf<FirstUseSheet>() != nullptr; }));
        FirstUseSheet* sheet = h.sheetOf<FirstUseSheet>();
        EXPECT_EQ(sheet->button()->text(), u"Got it, start"_s);
        if (byButton)
            sheet->button()->click();
        else
            closeSheet(sheet);  // a tap outside it
        ASSERT_TRUE(spinUntil([&] { return !h.screen->sheetOpen(); }));
        EXPECT_EQ(h.prefs->getBool(tasmee_keys::firstUseSeen).value_or(false), byButton);
    }
}

TEST(TasmeeSessionScreenTest, WithoutAModelTheModelSheetOpensAfterStartUp) {
    SessionScreenHarness h({.withModel = false});
    h.open(VerseRange{1, 1, 1, 2});
    // `open` waits for the loading phase to end, and a missing model ends it too, so the phase can
    // be checked directly. The sheet comes later and needs its own wait.
    EXPECT_EQ(h.session().phase(), TasmeePhase::needsModel);
    EXPECT_TRUE(spinUntil([&] { return h.sheetOf<ModelSheet>() != nullptr; }));
}

// The end of the session is handled while another sheet is up, but the summary is not stacked on
// top of it. Closing the help sheet does not bring the summary either; the main button does.
TEST(TasmeeSessionScreenTest, AFinishWhileTheHelpSheetIsOpenWaitsForTheMainButton) {
    SessionScreenHarness h({});
    h.open(VerseRange{1, 1, 1, 3});
    h.screen->mainAction();
    testing::SessionRig::settle();
    h.recite(1, 1);
    (void)h.screen->showFirstUse(false);
    ASSERT_TRUE(h.screen->sheetOpen());
    finish(h);
    testing::SessionRig::settle();
    // True although no summary has been shown: handling the end and showing the result are
    // separate steps.
    EXPECT_TRUE(h.screen->finishHandled());
    EXPECT_EQ(h.sheetOf<SummarySheet>(), nullptr);
    FirstUseSheet* help = h.sheetOf<FirstUseSheet>();
    ASSERT_NE(help, nullptr);
    // Opened with false, the sheet's button says "Got it" and not "Got it, start" as at first use.
    EXPECT_EQ(help->button()->text(), u"Got it"_s);
    help->button()->click();
    ASSERT_TRUE(spinUntil([&] { return !h.screen->sheetOpen(); }));
    EXPECT_EQ(h.sheetOf<SummarySheet>(), nullptr);
    h.screen->mainAction();
    EXPECT_TRUE(spinUntil([&] { return h.sheetOf<SummarySheet>() != nullptr; }));
}

TEST(TasmeeSessionScreenTest, PerfectVersesOfALongerRangeOfferNoAgainAndRecordTheReachedVerse) {
    for (const bool arabic : {false, true}) {
        SessionScreenHarness h({.arabic = arabic});
        h.open(VerseRange{2, 1, 2, 10});
        h.screen->mainAction();
        testing::SessionRig::settle();
        // Three of the ten verses are recited, all without a slip, so the range is left unfinished
        // but nothing needs review.
        reciteAll(h, 2, 1, 3);
        finish(h);
        ASSERT_TRUE(spinUntil([&] { return h.sheetOf<SummarySheet>() != nullptr; }));
        SummarySheet* summary = h.sheetOf<SummarySheet>();
        EXPECT_EQ(summary->againButton(), nullptr);
        // `to` keeps the end that was asked for and `reached` the last verse recited. The accuracy
        // is 100 because the seven verses not reached do not count against it.
        EXPECT_EQ(h.prefs->getString(tasmee_keys::last),
                  std::optional<QString>(uR"({"from":[2,1],"to":[2,10],"reached":[2,3],"accuracy":100})"_s));
        // One record of the three verses.
        const auto sessions = testing::awaitFuture(recitationSessions(*h.user));
        ASSERT_EQ(sessions.size(), 1);
        EXPECT_EQ(sessions[0].sensitivity, std::optional<QString>(u"medium"_s));
        // Later notifications change nothing: the end is handled once.
        h.screen->endAction();
        testing::SessionRig::settle();
        EXPECT_EQ(testing::awaitFuture(recitationSessions(*h.user)).size(), 1);
    }
}

TEST(TasmeeSessionScreenTest, AVerseTappedInTheSummaryLeavesTheWordsViewWhereItIs) {
    SessionScreenHarness h({});
    h.open(VerseRange{1, 1, 1, 3});
    // Kept from before the session so that the comparison at the end shows the same widget
    // survived, not an equal new one.
    auto* words = h.screen->wordsView();
    SummarySheet* summary = finishWithAMistake(h);
    ASSERT_NE(summary, nullptr);
    ASSERT_FALSE(summary->reviewRows().isEmpty());
    ASSERT_NE(summary->againButton(), nullptr);
    static_cast<QAbstractButton*>(summary->reviewRows().front())->click();
    ASSERT_TRUE(spinUntil([&] { return !h.screen->sheetOpen(); }));
    // The tap still sets the page override, though the words view has no page to turn.
    EXPECT_TRUE(h.screen->pageOverride().has_value());
    EXPECT_EQ(h.screen->wordsView(), words);
    EXPECT_EQ(h.leaving, 0);
}

TEST(TasmeeSessionScreenTest, AgainReplacesTheSessionWithTheVersesToReview) {
    SessionScreenHarness h({});
    // The harness shows the screen outside the router, so a route for it is pushed by hand to give
    // the replacement something to replace.
    h.router->go(u"/"_s);
    (void)h.router->push(u"/tasmee/session"_s);
    const qsizetype depth = h.router->stack().size();
    h.open(VerseRange{1, 1, 1, 4});
    SummarySheet* summary = finishWithAMistake(h);
    ASSERT_NE(summary, nullptr);
    ASSERT_NE(summary->againButton(), nullptr);
    // Collected before the button is pressed, while this session's report is still the one at
    // hand.
    QSet<qint64> review;
    for (const VerseReport& v : h.session().report().needingReview()) review.insert(v.verseId);
    summary->againButton()->click();
    // The route pushed above carries no extra, so a valid one means that the new session's route
    // is on top.
    ASSERT_TRUE(spinUntil([&] { return h.router->stack().last().match.extra.isValid(); }));
    // An unchanged depth shows that the route was replaced; a push would have made the stack one
    // deeper.
    EXPECT_EQ(h.router->stack().size(), depth);
    const RouteMatch& top = h.router->stack().last().match;
    EXPECT_EQ(top.screen, u"TasmeeSessionScreen"_s);
    const auto next = top.extra.value<TasmeeSessionRequest>();
    ASSERT_FALSE(next.words.isEmpty());
    for (qsizetype i = 0; i < next.words.size(); ++i) {
        EXPECT_EQ(next.words[i].index, i);
        EXPECT_TRUE(review.contains(next.words[i].verseId));
    }
}

}  // namespace
}  // namespace norvex
