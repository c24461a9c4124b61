/*
 * Runs the reader's khatma prompts, which are the line asking to count a reading, the completion
 * banner and the wird indicator, against a recording service and ready-made provider values. The
 * harness puts the values into a container, and each widget reads them from there once it has been
 * added to the window and the event loop has run. Clicks then travel back to the recording
 * service, where the tests look up what was stored. Time is moved by hand through the manual
 * clock. The last test leaves the harness aside and reads the wird provider itself.
 */
#include "core/async/clock.h"
#include "core/prefs/preference_store.h"
#include "core/settings/settings_controller.h"
#include "core/settings/settings_test_support.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/snack_bar.h"
#include "features/khatma/data/khatma_providers.h"
#include "features/khatma/data/reader_wird_provider.h"
#include "features/khatma/presentation/ask_credit_line.h"
#include "features/khatma/presentation/wird_completion_banner.h"
#include "features/khatma/presentation/wird_indicator.h"
#include "khatma_test_support.h"
#include "recording_khatma.h"
#include "support/await_future.h"

#include <QAccessible>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace norvex::prompt_views_test {
namespace {

// The plans, the credits and the harness clock share this date, so the portion is today's and the
// credits are an hour old or less.
const Day kToday{2025, 2, 10};

// Keeps the answers the prompts give; a confirmation can be made to fail.
class PromptKhatma : public testing::RecordingKhatma {
public:
    QStringList accepted, declined;  // "session/plan"
    QList<std::optional<QString>> confirmed;
    bool failConfirm = false;

    QFuture<void> acceptPending(const PendingCredit& p) override {
        // The answer is recorded and the future is already finished, so a test can check the list
        // right after the click.
        accepted.append(p.sessionUuid + u'/' + p.khatmaUuid);
        return QtFuture::makeReadyFuture();
    }
    QFuture<void> declinePending(const PendingCredit& p) override {
        declined.append(p.sessionUuid + u'/' + p.khatmaUuid);
        return QtFuture::makeReadyFuture();
    }
    QFuture<void> confirmWird(const std::optional<QString>& uuid) override {
        confirmed.append(uuid);
        // The uuid is recorded before the failure, so a test can tell a confirmation that failed
        // from one that was never requested.
        if (failConfirm)
            return QtFuture::makeExceptionalFuture(std::make_exception_ptr(std::runtime_error("disk full")));
        return QtFuture::makeReadyFuture();
    }
};

// A plan on today's portion of pages 10..14 of which `read` are read, with its own uuid, title
// and counting.
KhatmaStatus planStatus(const QString& uuid, const QString& title, CountingMode counting, const QList<int>& read = {}) {
    // The status is rebuilt from its parts with a changed row and plan. The uuid goes into both,
    // so that they keep describing the same plan.
    const KhatmaStatus s = testing::portionStatus(kToday, 10, 14, read);
    Khatmah plan = s.khatmah();
    plan.uuid = uuid;
    plan.counting = counting;
    KhatmaRow row = s.row();
    row.uuid = uuid;
    row.title = title;
    return KhatmaStatus(row, plan, s.ledger(), s.edition(), s.pageMap(), s.day(), s.wird(), s.recovery(), s.progress(),
                        s.projectedEnd());
}

// The minutes count from 8:00 and decide which of several credits is the latest.
PendingCredit pending(const QString& session, const QString& plan, int minute) {
    return {.sessionUuid = session,
            .khatmaUuid = plan,
            .ranges = IntervalSet::range(1, 7),
            .day = kToday,
            .at = QDateTime(QDate(2025, 2, 10), QTime(8, 0), Qt::UTC).addSecs(minute * 60)};
}

// The order of the members matters: they are destroyed from last to first, so the window and the
// widgets in it go before the container and the clock they were given.
struct Harness {
    std::shared_ptr<PromptKhatma> khatma = std::make_shared<PromptKhatma>();
    std::shared_ptr<PreferenceStore> prefs = std::make_shared<PreferenceStore>();
    ManualClock clock{QDateTime(QDate(2025, 2, 10), QTime(9, 0), Qt::UTC)};
    std::unique_ptr<ProviderContainer> container;
    QWidget window;

    // Every provider value is fixed before a widget exists. Without a wird the provider yields an
    // empty value, which is enough for the credit line tests.
    Harness(QList<PendingCredit> credits, QList<KhatmaStatus> statuses, std::optional<ReaderWird> wird = std::nullopt) {
        container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            overrideValue(khatmaServiceProvider, std::static_pointer_cast<KhatmaService>(khatma)),
            overrideValue(sharedPreferencesProvider, prefs),
            overrideValue(pendingCreditsProvider, QtFuture::makeReadyFuture(credits)),
            overrideValue(khatmaStatusesProvider, QtFuture::makeReadyFuture(statuses)),
            overrideValue(readerWirdProvider, QtFuture::makeReadyFuture(wird))});
        // Fixes the language, as the expected texts are English whatever the locale of the
        // machine.
        window.setLocale(QLocale(QLocale::English));
        window.resize(700, 300);
        new QVBoxLayout(&window);
    }
    template <typename W>
    W* add(W* widget) {
        // The layout makes the window the widget's parent, so widgets passed in with new are
        // deleted with the window. The short spin lets the provider futures deliver before the
        // test looks.
        window.layout()->addWidget(widget);
        window.show();
        testing::spinFor(5);
        return widget;
    }
    // Null while no snack bar with this object name is in the window, which the tests use as the
    // sign that nothing was confirmed.
    SnackBar* snack() const { return window.findChild<SnackBar*>(QStringLiteral("wird-confirmed")); }
};

// A hidden line counts as an empty pair, so one comparison covers both whether the line shows and
// which credit it asks about.
CreditPair shownPair(const AskCreditLine& line) {
    if (!line.isVisible() || !line.credit()) return {};
    return {line.credit()->sessionUuid, line.credit()->khatmaUuid};
}

const QList<KhatmaStatus> twoAskingPlans() {
    return {planStatus("a", "Ramadan", CountingMode::ask), planStatus("b", "Weekly", CountingMode::ask)};
}

TEST(AskCreditLineWidget, AnswersOneCreditAtATimeAndStoresEachAnswer) {
    // One session that touches two plans gives two credits of the same time, and each needs its
    // own answer.
    Harness h({pending("s", "a", 0), pending("s", "b", 0)}, twoAskingPlans());
    auto* line = h.add(new AskCreditLine(*h.container, h.clock, [] { return QString(); }));
    EXPECT_EQ(shownPair(*line), (CreditPair{"s", "a"}));
    EXPECT_EQ(line->text(), QStringLiteral("Your last reading is part of “Ramadan”. Count it?"));
    EXPECT_EQ(line->noButton()->text(), "No");
    EXPECT_EQ(line->countButton()->text(), "Count it");
    line->noButton()->click();
    EXPECT_EQ(h.khatma->declined, QStringList{"s/a"});
    // The declined credit is done with and the line moves on to plan b without being rebuilt.
    EXPECT_EQ(shownPair(*line), (CreditPair{"s", "b"}));
    line->countButton()->click();
    EXPECT_EQ(h.khatma->accepted, QStringList{"s/b"});
    EXPECT_FALSE(line->isVisible());
}

TEST(AskCreditLineWidget, TheRunningSessionIsNeverAskedAbout) {
    Harness h({pending("s", "a", 0)}, twoAskingPlans());
    QString running = QStringLiteral("s");
    // The callback refers to the local variable, so clearing it below changes the answer. The line
    // asks again when refreshed.
    auto* line = h.add(new AskCreditLine(*h.container, h.clock, [&running] { return running; }));
    EXPECT_FALSE(line->isVisible());
    running.clear();  // the session ended and was stored
    line->refresh();
    EXPECT_EQ(shownPair(*line), (CreditPair{"s", "a"}));
}

TEST(AskCreditLineWidget, UnansweredItGivesWayAfterFifteenSecondsAndComesBackOnReopening) {
    Harness h({pending("s1", "a", 0), pending("s2", "a", 30)}, twoAskingPlans());
    // Owned by the test and not left to the window, because it has to be deleted while the window
    // lives on. Deleting it also takes it out of its parent, so it is not deleted twice.
    auto line = std::make_unique<AskCreditLine>(*h.container, h.clock, [] { return QString(); });
    h.add(line.get());
    // s2 was read at 8:30 and s1 at 8:00; the latest comes first.
    EXPECT_EQ(shownPair(*line), (CreditPair{"s2", "a"}));
    // One millisecond short of fifteen seconds the line still stands; the single millisecond after
    // it brings the next credit.
    h.clock.advance(14'999);
    EXPECT_EQ(shownPair(*line), (CreditPair{"s2", "a"}));
    h.clock.advance(1);
    EXPECT_EQ(shownPair(*line), (CreditPair{"s1", "a"}));
    // The second credit gets a full fifteen seconds of its own, counted from when it appeared.
    h.clock.advance(15'000);
    EXPECT_FALSE(line->isVisible());
    // Running out of time is not an answer. Nothing is stored, which is why a new line can ask
    // again.
    EXPECT_TRUE(h.khatma->accepted.isEmpty());
    EXPECT_TRUE(h.khatma->declined.isEmpty());
    // The reader opens again: a new line with nothing handled.
    line.reset();
    auto* again = h.add(new AskCreditLine(*h.container, h.clock, [] { return QString(); }));
    EXPECT_EQ(shownPair(*again), (CreditPair{"s2", "a"}));
}

TEST(AskCreditLineWidget, NothingForAPlanNoLongerOpenOrWhileTheReaderDisallows) {
    // The credit of plan "gone" is five minutes newer than that of plan a. The line does not fall
    // back to the older one, although its plan is open.
    Harness h({pending("s", "gone", 5), pending("s", "a", 0)}, twoAskingPlans());
    auto* line = h.add(new AskCreditLine(*h.container, h.clock, [] { return QString(); }));
    // The latest credit's plan is not among the open ones: nothing is asked.
    EXPECT_FALSE(line->isVisible());
    Harness other({pending("s", "a", 0)}, twoAskingPlans());
    auto* allowed = other.add(new AskCreditLine(*other.container, other.clock, [] { return QString(); }));
    allowed->setAllowed(false);
    EXPECT_FALSE(allowed->isVisible());
    allowed->setAllowed(true);
    // Disallowing only hides the line; the credit is kept and shown again.
    EXPECT_TRUE(allowed->isVisible());
}

std::optional<ReaderWird> wirdOf(const KhatmaStatus& s) {
    return readerWirdOf(s);
}

TEST(WirdCompletionBannerWidget, LaterHidesItForThePlanAndDay) {
    const KhatmaStatus s = planStatus("p", "Khatma", CountingMode::automatic, {10});
    Harness h({}, {s}, wirdOf(s));
    auto* banner = h.add(new WirdCompletionBanner(*h.container));
    // The portion is pages 10 to 14. Pages 12 and 13 do not reach its last page, so the banner
    // stays hidden; 14 and 15 include it.
    banner->setPages({12, 13});
    EXPECT_FALSE(banner->isVisible());
    banner->setPages({14, 15});
    ASSERT_TRUE(banner->isVisible());
    EXPECT_EQ(banner->laterButton()->text(), "Later");
    EXPECT_EQ(banner->confirmButton()->text(), "Confirm wird completion");
    banner->laterButton()->click();
    EXPECT_FALSE(banner->isVisible());
    // The stored value joins the plan's uuid and the day, so another plan or the next day does not
    // match it.
    EXPECT_EQ(h.prefs->getString("khatma.wirdBannerDismissed"), "p_" + kToday.key());
    // A second banner knows of the dismissal only through the preferences, so this shows that it
    // outlives the widget.
    auto* again = h.add(new WirdCompletionBanner(*h.container));
    again->setPages({14});
    EXPECT_FALSE(again->isVisible());
}

TEST(WirdCompletionBannerWidget, ConfirmingCongratulatesOnlyWhenTheConfirmationIsStored) {
    for (const bool fail : {false, true}) {
        const KhatmaStatus s = planStatus("p", "Khatma", CountingMode::wirdConfirm, {10});
        Harness h({}, {s}, wirdOf(s));
        h.khatma->failConfirm = fail;
        auto* banner = h.add(new WirdCompletionBanner(*h.container));
        banner->setPages({14});
        ASSERT_TRUE(banner->isVisible());
        banner->confirmButton()->click();
        // The outcome of the confirmation arrives through the event loop, so the snack bar is
        // looked for after a short spin.
        testing::spinFor(20);
        EXPECT_EQ(h.khatma->confirmed, (QList<std::optional<QString>>{QStringLiteral("p")}));
        // The dismissal is stored in both rounds: a failed confirmation hides the banner for the
        // day too, and only the congratulation is withheld.
        EXPECT_EQ(h.prefs->getString("khatma.wirdBannerDismissed"), "p_" + kToday.key()) << fail;
        EXPECT_EQ(h.snack() != nullptr, !fail) << fail;
        if (h.snack()) {
            EXPECT_EQ(h.snack()->message(), "Congratulations! Today's wird is marked complete");
        }
    }
}

TEST(WirdIndicatorWidget, TextsChipAndAccessibleLabel) {
    struct Case {
        const char* name;
        CountingMode counting;
        QList<int> read;
        bool compact;
        QLocale::Language language;
        QString portion, status, label;
        bool chip;
    };
    // The chip needs three things together: counting by confirmation, a portion not yet fully
    // read, and the full form. The rows drop them one at a time. The portion counts pages read, so
    // 10, 12 and 13 of 10..14 give 3 of 5 despite the gap. When all is read the status changes,
    // but the accessible label keeps the words for continuing.
    const std::vector<Case> cases{
        {"part read, by confirmation",
         CountingMode::wirdConfirm,
         {10, 12, 13},
         false,
         QLocale::English,
         "Today's portion: 3 of 5",
         "Continue my khatma",
         "Today's portion: 3 of 5. Continue my khatma",
         true},
        {"part read, counted at once",
         CountingMode::automatic,
         {10, 12, 13},
         false,
         QLocale::English,
         "Today's portion: 3 of 5",
         "Continue my khatma",
         "Today's portion: 3 of 5. Continue my khatma",
         false},
        {"all read",
         CountingMode::wirdConfirm,
         {10, 11, 12, 13, 14},
         false,
         QLocale::English,
         "Today's portion: 5 of 5",
         "Today's wird completed",
         "Today's portion: 5 of 5. Continue my khatma",
         false},
        {"compact has no chip",
         CountingMode::wirdConfirm,
         {10},
         true,
         QLocale::English,
         "Today's portion: 1 of 5",
         "Continue my khatma",
         "Today's portion: 1 of 5. Continue my khatma",
         false},
        {"arabic",
         CountingMode::wirdConfirm,
         {10, 12, 13},
         false,
         QLocale::Arabic,
         "ورد اليوم: ٣ من ٥",
         "متابعة ختمتي",
         "ورد اليوم: ٣ من ٥. متابعة ختمتي",
         true},
    };
    for (const Case& c : cases) {
        const KhatmaStatus s = planStatus("p", "Khatma", c.counting, c.read);
        Harness h({}, {s}, wirdOf(s));
        // Replaces the harness's English before the indicator is added, so its texts and digits
        // follow the row's language.
        h.window.setLocale(QLocale(c.language));
        auto* indicator = h.add(new WirdIndicator(*h.container, c.compact));
        ASSERT_TRUE(indicator->isVisible()) << c.name;
        EXPECT_EQ(indicator->portionText(), c.portion) << c.name;
        EXPECT_EQ(indicator->statusText(), c.status) << c.name;
        EXPECT_EQ(indicator->chipShown(), c.chip) << c.name;
        EXPECT_EQ(indicator->accessibleName(), c.label) << c.name;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(indicator);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->role(), QAccessible::Button) << c.name;
        // The width checks below are about the full pill, so the compact row ends here.
        if (c.compact) continue;
        // At the size it asks for the pill shows both texts whole; narrower, the state gives way first.
        indicator->resize(indicator->sizeHint());
        EXPECT_EQ(indicator->shownPortionText(), c.portion) << c.name;
        EXPECT_EQ(indicator->shownStatusText(), c.status) << c.name;
        // Thirty pixels less than the size it asks for must shorten the status and leave the
        // portion whole.
        indicator->resize(indicator->sizeHint().width() - 30, indicator->height());
        EXPECT_EQ(indicator->shownPortionText(), c.portion) << c.name;
        EXPECT_NE(indicator->shownStatusText(), c.status) << c.name;
    }
}

TEST(WirdIndicatorWidget, ATapOpensThePlanAndTheChipConfirms) {
    const KhatmaStatus s = planStatus("p", "Khatma", CountingMode::wirdConfirm, {10});
    Harness h({}, {s}, wirdOf(s));
    auto* indicator = h.add(new WirdIndicator(*h.container, false));
    // At its full size the chip has its proper place, so the centre of its rectangle is a point
    // that can be clicked.
    indicator->resize(indicator->sizeHint());
    QTest::mouseClick(indicator, Qt::LeftButton, {}, indicator->chipRect().center());
    testing::spinFor(20);
    EXPECT_EQ(h.khatma->confirmed, (QList<std::optional<QString>>{QStringLiteral("p")}));
    ASSERT_NE(h.snack(), nullptr);
    // The click on the chip must confirm without also counting as a tap on the pill, which would
    // open the plan.
    EXPECT_TRUE(h.khatma->routesAsked.isEmpty());
    h.khatma->holdRoutes = true;  // the router's answer is not this test's business
    // A point near the left edge, away from the chip, stands for a tap on the rest of the pill.
    QTest::mouseClick(indicator, Qt::LeftButton, {}, QPoint(20, indicator->height() / 2));
    EXPECT_EQ(h.khatma->routesAsked, (QList<testing::RecordingKhatma::RouteAsked>{
                                         {QUrl("norvex://khatmah/p/continue"), EntryPoint::khatmahContinue}}));
}

TEST(ReaderWirdProvider, NoneWhileTheIndicatorSettingIsOff) {
    // The plan is the same in both rounds, so the setting alone decides whether there is a wird.
    for (const bool on : {true, false}) {
        auto prefs = std::make_shared<PreferenceStore>();
        prefs->setBool("settings.khatma.showWirdIndicator", on);
        ProviderContainer c({overrideValue(sharedPreferencesProvider, prefs),
                             overrideValue(themeRegistryProvider, testing::standardRegistry()),
                             overrideValue(khatmaStatusProvider, QtFuture::makeReadyFuture(std::optional<KhatmaStatus>(
                                                                     planStatus("p", "K", CountingMode::automatic))))});
        // The provider is not overridden here, unlike in the harness; it computes its value from
        // the preferences and the plan status given above.
        const auto wird = testing::awaitFuture(c.read(readerWirdProvider));
        EXPECT_EQ(wird.has_value(), on);
    }
}

}  // namespace
}  // namespace norvex::prompt_views_test
