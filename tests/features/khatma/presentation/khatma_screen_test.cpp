/*
 * Drives the khatma screen through a harness that holds its router, providers, service and
 * database, and checks which body it shows and what its buttons do. A test usually makes plans,
 * goes to a route and waits for the expected body, then acts and waits again, because changes
 * reach the widgets later and not within the call. Reading verses 1 to 7 completes a plan over
 * them, which leaves a completion event that the screen turns into a dialog. Tests that want a
 * completed plan without that dialog clear the event right after the reading.
 */
#include "core/ui/kit/content_dialog.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/snack_bar.h"
#include "features/khatma/presentation/khatma_active.h"
#include "features/khatma/presentation/khatma_overview.h"
#include "features/khatma/presentation/khatma_pieces.h"
#include "features/khatma/presentation/khatma_screen_harness.h"

#include <QTest>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::awaitFuture;
using testing::KhatmaScreenHarness;

// Tests that loop over these build a fresh harness for each language, so plans of one round do not
// reach the next.
constexpr LanguageSetting kScreenLanguages[] = {LanguageSetting::en, LanguageSetting::ar};

// By default the plan covers all 6236 verses and has no reminder, so a single short reading does
// not complete it and it does not count towards the limit on reminders. A test that depends on the
// range, reminder or target passes its own.
Khatmah makeScreenPlan(KhatmaScreenHarness& h, const QString& title, int from = 1, int to = 6236,
                       std::optional<int> reminder = std::nullopt, std::optional<Day> target = Day{2024, 4, 1}) {
    return h.makePlan({.title = title, .from = from, .to = to, .reminder = reminder, .target = target});
}

// Reads the plan's verses 1..7 through the reader, which completes a plan over them.
void readFatiha(KhatmaScreenHarness& h, const QString& session = u"s-fatiha"_s) {
    // One reading counts for more than one open plan covering these verses, which is how two plans
    // can complete at once. A plan that starts at verse 8 is not touched.
    h.world.read(session, IntervalSet::range(1, 7));
}

// A closed dialog can still be a child of the window until it is deleted, so counting the children
// alone would give too many; isClosed() leaves those out.
int openCompletionDialogs(KhatmaScreenHarness& h) {
    int n = 0;
    for (ContentDialog* d : h.window->findChildren<ContentDialog*>(u"khatma-complete-dialog"_s))
        if (!d->isClosed()) ++n;
    return n;
}

// Gives null when no such button is found, so tests use it both to press a button and to check
// that one is absent.
KitButton* screenButton(KhatmaScreenHarness& h, const QString& key) {
    return h.find<KitButton>(key);
}

// The screen is opened before the plan exists, so the past plans have to appear on a screen
// already shown and not just on a newly opened one.
TEST(KhatmaScreenTest, WithoutPlansTheEmptyStateShowsAndPastPlansFollowIt) {
    for (const LanguageSetting language : kScreenLanguages) {
        KhatmaScreenHarness h({.language = language});
        h.go(u"/khatma"_s);
        ASSERT_TRUE(h.waitForBody(KhatmaBody::empty));
        EXPECT_EQ(h.find(u"khatma-past-heading"_s), nullptr);
        ASSERT_NE(screenButton(h, u"khatma-new"_s), nullptr);
        EXPECT_GE(screenButton(h, u"khatma-new"_s)->height(), 48);

        // A plan completed: the empty state stays, with the past plan under it.
        makeScreenPlan(h, u"<b>First</b>"_s, 1, 7);
        readFatiha(h);
        // Takes the completion event away so that no offer dialog stands over the screen. Here the
        // past plan alone matters.
        h.container().read(khatmahEventsProvider).set(std::nullopt);
        ASSERT_TRUE(h.waitFor([&] { return h.find(u"khatma-past-heading"_s) != nullptr; }));
        // A completed plan is no longer open, so it does not turn the empty state into the
        // overview.
        EXPECT_EQ(h.screen()->bodyKind(), KhatmaBody::empty);
        auto* past = h.find<KhatmaTile>(u"khatma-past-plan"_s);
        ASSERT_NE(past, nullptr);
        // A title from another device is plain text, never markup.
        EXPECT_EQ(past->titleLabel()->text(), u"<b>First</b>"_s);
        EXPECT_EQ(past->titleLabel()->textFormat(), Qt::PlainText);
        // Only the start of the line is compared, because the day of completion follows it.
        EXPECT_TRUE(past->subtitleLabel()->text().startsWith(language == LanguageSetting::en ? u"Completed on "_s
                                                                                             : u"اكتملت يوم "_s));
    }
}

// One screen stays open while plans are added, the primary one changes and the flags are removed,
// so every check but the first also tests that the list refreshes.
TEST(KhatmaScreenTest, TheOverviewLeadsWithThePrimaryPlanAndListsTheOthers) {
    KhatmaScreenHarness h;
    const Khatmah a = makeScreenPlan(h, u"Alpha"_s);
    h.go(u"/khatma"_s);
    ASSERT_TRUE(h.waitForBody(KhatmaBody::overview));
    EXPECT_NE(h.find(u"khatma-primary-heading"_s), nullptr);
    // One open plan: no heading for others.
    EXPECT_EQ(h.find(u"khatma-others-heading"_s), nullptr);

    const Khatmah b = makeScreenPlan(h, u"Beta"_s);
    ASSERT_TRUE(h.waitFor([&] { return h.find(u"khatma-others-heading"_s) != nullptr; }));
    // The cards come back in the order of their parent's children, which the test takes as their
    // order on the screen.
    QList<PlanCard*> cards = h.screen()->bodyWidget()->findChildren<PlanCard*>();
    ASSERT_EQ(cards.size(), 2);
    // The first plan became the primary one; it leads.
    EXPECT_EQ(cards[0]->uuid(), a.uuid);
    EXPECT_EQ(cards[1]->uuid(), b.uuid);
    EXPECT_TRUE(cards[0]->texts().contains(u"0 of 604 pages"_s));
    awaitFuture(h.service().makePrimary(b.uuid));
    // The cards may be rebuilt after the change, so the condition fetches them anew on each try.
    // Asking for two cards first keeps now[0] from being read on a list that is empty for a
    // moment.
    ASSERT_TRUE(h.waitFor([&] {
        QList<PlanCard*> now = h.screen()->bodyWidget()->findChildren<PlanCard*>();
        return now.size() == 2 && now[0]->uuid() == b.uuid;
    }));

    // Rows from a device that flags no plan primary: the first plan of the list leads.
    h.world.dbs.exec(u"UPDATE khatma SET is_primary = 0"_s);
    // The SQL above goes past the service, so nothing has announced the change. Without this bump
    // the screen would have no reason to read the rows again.
    h.container().read(khatmahChangesProvider).bump();
    ASSERT_TRUE(h.waitFor([&] {
        QList<PlanCard*> now = h.screen()->bodyWidget()->findChildren<PlanCard*>();
        return now.size() == 2 && now[0]->uuid() == a.uuid;
    }));
    EXPECT_NE(h.find(u"khatma-primary-heading"_s), nullptr);

    // A card opens its plan.
    QList<PlanCard*> now = h.screen()->bodyWidget()->findChildren<PlanCard*>();
    // Alpha leads again at this point, so the second card is Beta, and its uuid is the one
    // expected in the route.
    QTest::mouseClick(now[1], Qt::LeftButton);
    h.settle();
    EXPECT_EQ(h.router().location(), khatmaPlanLocation(b.uuid));
}

// The same screen is sent through four routes in turn: an open plan, a completed one, an unknown
// uuid and a deleted plan.
TEST(KhatmaScreenTest, ThePlanInTheRouteChoosesTheActiveOrCompletedViewOrFallsBack) {
    for (const LanguageSetting language : kScreenLanguages) {
        KhatmaScreenHarness h({.language = language});
        const Khatmah done = makeScreenPlan(h, u"Done"_s, 1, 7);
        // The reading comes before the second plan is made. That plan covers verses 1 to 7 too and
        // would otherwise get credit for them.
        readFatiha(h);
        h.container().read(khatmahEventsProvider).set(std::nullopt);
        const Khatmah paused = makeScreenPlan(h, u"Paused"_s);
        awaitFuture(h.service().pauseKhatmah(paused.uuid));

        h.go(khatmaPlanLocation(paused.uuid));
        ASSERT_TRUE(h.waitForBody(KhatmaBody::active));
        // Pausing swaps the pause button for resume but keeps the way to read on, and a paused
        // plan is not asked to catch up.
        EXPECT_NE(screenButton(h, u"khatma-resume"_s), nullptr);
        EXPECT_EQ(screenButton(h, u"khatma-pause"_s), nullptr);
        EXPECT_NE(screenButton(h, u"khatma-keep-reading"_s), nullptr);
        EXPECT_EQ(h.find(u"khatma-catch-up-card"_s), nullptr);

        h.go(khatmaPlanLocation(done.uuid));
        ASSERT_TRUE(h.waitForBody(KhatmaBody::completed));
        auto* head = h.find<KhatmaTile>(u"khatma-completed-title"_s);
        ASSERT_NE(head, nullptr);
        EXPECT_EQ(head->titleLabel()->text(), u"Done"_s);
        EXPECT_NE(h.find(u"khatma-stats"_s), nullptr);

        h.go(khatmaPlanLocation(u"0b0c7e0e-0000-4000-8000-000000000000"_s));
        // The unknown uuid matches neither an open nor a completed plan. The paused plan still
        // counts as open, so the fallback is the overview and not the empty state.
        ASSERT_TRUE(h.waitForBody(KhatmaBody::overview));

        // A deleted plan named by the route: the overview, then the empty state when none is open.
        awaitFuture(h.service().deleteKhatmah(paused.uuid));
        h.go(khatmaPlanLocation(paused.uuid));
        // With the paused plan deleted only the completed one is left, and that does not count as
        // open.
        ASSERT_TRUE(h.waitForBody(KhatmaBody::empty));
    }
}

// The group action comes first when its flag is on, which moves the reports from index 0 to 1. The
// journal is last either way.
TEST(KhatmaScreenTest, TheTopBarOffersGroupReadingOnlyWithItsFlag) {
    for (const bool flag : {true, false}) {
        KhatmaScreenHarness h({.groupReading = flag});
        h.go(u"/khatma"_s);
        ASSERT_TRUE(h.waitForBody(KhatmaBody::empty));
        const QList<LabeledAction*>& actions = h.screen()->topActions();
        ASSERT_EQ(actions.size(), flag ? 3 : 2);
        EXPECT_EQ(h.find(u"group-khatma-entry"_s) != nullptr, flag);
        EXPECT_EQ(actions.last()->accessibleName(), u"Tadabbur journal"_s);
        for (LabeledAction* a : actions) {
            EXPECT_GE(a->width(), 52);
            EXPECT_GE(a->height(), 48);
            // An action's tooltip repeats the name given to screen readers, so both must change
            // together.
            EXPECT_EQ(a->toolTip(), a->accessibleName());
        }
        // Enter on a focused action pushes its screen.
        actions[flag ? 1 : 0]->setFocus(Qt::TabFocusReason);
        QTest::keyClick(actions[flag ? 1 : 0], Qt::Key_Return);
        h.settle();
        EXPECT_EQ(h.router().location(), u"/khatma/reports"_s);
    }
}

// The completed plan is there to show that deleting the open one removes just that one: its
// heading must still follow.
TEST(KhatmaScreenTest, DeletingTheLastOpenPlanFromItsViewLeavesTheEmptyStateWithThePastPlans) {
    KhatmaScreenHarness h;
    makeScreenPlan(h, u"Done"_s, 1, 7);
    readFatiha(h);
    h.container().read(khatmahEventsProvider).set(std::nullopt);
    const Khatmah open = makeScreenPlan(h, u"Open"_s);
    h.go(khatmaPlanLocation(open.uuid));
    ASSERT_TRUE(h.waitForBody(KhatmaBody::active));
    QTest::mouseClick(screenButton(h, u"khatma-delete"_s), Qt::LeftButton);
    h.settle();
    // Cancel keeps the plan.
    ASSERT_NE(screenButton(h, u"khatma-delete-cancel"_s), nullptr);
    QTest::mouseClick(screenButton(h, u"khatma-delete-cancel"_s), Qt::LeftButton);
    h.settle();
    EXPECT_EQ(h.screen()->bodyKind(), KhatmaBody::active);
    QTest::mouseClick(screenButton(h, u"khatma-delete"_s), Qt::LeftButton);
    h.settle();
    QTest::mouseClick(screenButton(h, u"khatma-delete-confirm"_s), Qt::LeftButton);
    ASSERT_TRUE(h.waitForBody(KhatmaBody::empty));
    // Deleting does not navigate. The route still names the deleted plan, and the screen falls
    // back by itself because the plan is not found.
    EXPECT_EQ(h.router().location(), khatmaPlanLocation(open.uuid));
    EXPECT_NE(h.find(u"khatma-past-heading"_s), nullptr);
}

// Both answers to the dialog are tried. Either one has to ask for the review once, and neither may
// open a second offer.
TEST(KhatmaScreenTest, TwoPlansCompletedAtOnceOpenOneOfferAndTheReviewIsAskedAfterEitherAnswer) {
    for (const bool again : {false, true}) {
        KhatmaScreenHarness h;
        makeScreenPlan(h, u"One"_s, 1, 7);
        makeScreenPlan(h, u"Two"_s, 1, 7);
        h.go(u"/khatma"_s);
        ASSERT_TRUE(h.waitForBody(KhatmaBody::overview));
        readFatiha(h);
        ASSERT_TRUE(h.waitFor([&] { return openCompletionDialogs(h) == 1; }));
        // The wait above ends as soon as one dialog is open. Settling gives a second one the time
        // to appear before the count is checked again.
        h.settle();
        EXPECT_EQ(openCompletionDialogs(h), 1);
        EXPECT_TRUE(h.screen()->completionShown());
        // The event is cleared once the dialog is up, so a rebuild of the screen does not find it
        // a second time.
        EXPECT_FALSE(h.container().read(khatmahEventsProvider).state());
        // The review waits for the answer, so nothing is recorded while the dialog is open.
        EXPECT_TRUE(h.reviews->empty());
        QTest::mouseClick(screenButton(h, again ? u"khatma-complete-again"_s : u"khatma-complete-cancel"_s),
                          Qt::LeftButton);
        ASSERT_TRUE(h.waitFor([&] { return !h.screen()->completionShown(); }));
        ASSERT_EQ(h.reviews->size(), 1u);
        EXPECT_EQ(h.reviews->front(), ReviewPrompt::ReviewMoment::khatmaComplete);
        EXPECT_EQ(openCompletionDialogs(h), 0);
        const QList<KhatmaStatus> open = awaitFuture(h.service().statuses());
        // "Again" restarts a single plan although two were completed; cancelling leaves none open.
        EXPECT_EQ(open.size(), again ? 1 : 0);
    }
}

TEST(KhatmaScreenTest, UsingAPlanAgainStartsTodayWithItsSpanOrWithoutATarget) {
    for (const bool target : {true, false}) {
        KhatmaScreenHarness h;
        // The missing target is passed explicitly, since leaving the argument out would give the
        // default of 1 April.
        makeScreenPlan(h, u"Again"_s, 1, 7, std::nullopt, target ? std::optional(Day{2024, 3, 30}) : std::nullopt);
        h.go(u"/khatma"_s);
        ASSERT_TRUE(h.waitForBody(KhatmaBody::overview));
        readFatiha(h);
        ASSERT_TRUE(h.waitFor([&] { return openCompletionDialogs(h) == 1; }));
        QTest::mouseClick(screenButton(h, u"khatma-complete-again"_s), Qt::LeftButton);
        ASSERT_TRUE(h.waitFor([&] { return !h.screen()->completionShown(); }));
        const QList<KhatmaStatus> open = awaitFuture(h.service().statuses());
        ASSERT_EQ(open.size(), 1);
        // This refers into the list held by open, so that list must stay a named value for as long
        // as k is used.
        const Khatmah& k = open.first().khatmah();
        EXPECT_EQ(k.title, u"Again"_s);
        EXPECT_EQ(k.startDate, (Day{2024, 3, 10}));
        // The new target is 29 days after 10 March, the same span as from 1 March to 30 March. The
        // old date itself is not reused.
        EXPECT_EQ(k.targetDate, target ? std::optional(Day{2024, 4, 8}) : std::nullopt);
        EXPECT_TRUE(k.isPrimary);
        EXPECT_EQ(k.status, KhatmahStatus::active);
    }
}

// With the first plan completed and a new one added, 20 open plans have reminders again, so the
// restarted plan would be the twenty-first.
TEST(KhatmaScreenTest, UsingAPlanAgainPastTheReminderLimitSaysSoAndCreatesNothing) {
    KhatmaScreenHarness h;
    makeScreenPlan(h, u"Reminded"_s, 1, 7, 480);
    // These start at verse 8, so the reading below completes the first plan alone. Together with
    // it they are exactly at the limit of 20.
    for (int i = 0; i < 19; ++i) makeScreenPlan(h, u"Plan %1"_s.arg(i), 8, 6236, 480);
    h.go(u"/khatma"_s);
    ASSERT_TRUE(h.waitForBody(KhatmaBody::overview));
    readFatiha(h);
    ASSERT_TRUE(h.waitFor([&] { return openCompletionDialogs(h) == 1; }));
    // The completed plan leaves 19 reminders; one more open plan with one makes 20.
    makeScreenPlan(h, u"Twentieth"_s, 8, 6236, 480);
    QTest::mouseClick(screenButton(h, u"khatma-complete-again"_s), Qt::LeftButton);
    // The dialog also closes when the restart fails; the reason is then given in the snack bar.
    ASSERT_TRUE(h.waitFor([&] { return !h.screen()->completionShown(); }));
    auto* snack = h.find<SnackBar>(u"khatma-failure"_s);
    ASSERT_NE(snack, nullptr);
    EXPECT_EQ(snack->message(), u"Couldn't create the khatma: Reminders can be enabled for up to 20 open khatmas."_s);
    // 19 plans and the twentieth are open, so the refused restart has left no plan behind.
    EXPECT_EQ(awaitFuture(h.service().statuses()).size(), 20);
}

}  // namespace
}  // namespace norvex
