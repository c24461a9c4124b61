/*
 * Runs the real report screen against a local HTTP server and checks what the reader sees in each
 * outcome: sent, queued while offline, refused, or stopped by the form's own checks. ReportHarness
 * wires the server, preferences, clock and providers together, builds the screen through the
 * registry and returns once the opening flush of the queue is over. Tests then fill the form,
 * press send and wait for the snack bar, which marks the end of a send. Most scenarios run in both
 * English and Arabic.
 */
#include "features/settings/presentation/report/report_screen.h"

#include "core/crash/crash_consent.h"
#include "core/prefs/preference_store.h"
#include "core/router/screen_registry.h"
#include "core/settings/settings_test_support.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/kit_switch.h"
#include "core/ui/kit/kit_test_support.h"
#include "core/ui/kit/kit_text_area.h"
#include "core/ui/kit/look_theme_scope.h"
#include "core/ui/kit/snack_bar.h"
#include "core/ui/kit/text_field.h"
#include "features/settings/presentation/app_version.h"
#include "features/settings/presentation/report/report_texts.h"
#include "support/answer_gate.h"
#include "support/await_future.h"
#include "support/http_test_server.h"

#include <QDir>
#include <QLineEdit>
#include <QPromise>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::AnswerGate;
using testing::CannedResponse;
using testing::HttpTestServer;
using testing::ReceivedRequest;
using testing::spinFor;
using testing::spinUntil;

const QString kPath = QStringLiteral("/api/reports");
// The manual clock starts here, so queue entries can be dated relative to it instead of to the
// real time.
const QDateTime kStart(QDate(2026, 3, 1), QTime(9, 0));

QString pick(bool arabic, const BilingualText& text) {
    return pickText(text, arabic);
}

// Builds one stored queue entry dated a minute before the clock's start, 2026-03-01T08:59:00.000.
// The body goes into the JSON unescaped, so it must be plain text without quotes or backslashes.
QString queueItem(const QString& body) {
    return QStringLiteral(R"({"at":"%1","body":"%2"})").arg(reportTimeText(reportTimeOf(kStart.addSecs(-60))), body);
}

// The defaults describe the plain case: English, a reachable server that answers 201, no crash
// reporting and an empty queue. Each test names only what differs.
struct ReportScreenOptions {
    bool arabic = false;
    bool crashAvailable = false;
    bool refused = false;  // nothing listens at the report address
    int status = 201;      // the server's answer
    // Left empty, the harness supplies a future that already holds "1.0.3 (67)"; a test passes its
    // own to keep the version pending.
    std::optional<QFuture<QString>> version{};
    QStringList queue{};
};

// Owns everything a screen test needs. Construction blocks until the screen is built and its
// opening flush has ended, so requests for a preset queue have already been made when a test body
// starts.
struct ReportHarness {
    HttpTestServer server;
    std::shared_ptr<PreferenceStore> prefs = std::make_shared<PreferenceStore>();
    ManualClock clock{kStart};
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<QWidget> window;
    ReportScreen* screen = nullptr;
    bool arabic = false;

    explicit ReportHarness(const ReportScreenOptions& o = {}) : arabic(o.arabic) {
        // The answer and the queue are set up before the screen exists, because the screen flushes
        // the queue as it opens and would otherwise miss them.
        answer(o.status);
        if (!o.queue.isEmpty()) (void)prefs->setStringList(kReportQueueKey, o.queue);
        const QUrl endpoint = o.refused ? HttpTestServer::refusedUrl(kPath) : server.url(kPath);
        container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            overrideValue(sharedPreferencesProvider, prefs),
            overrideValue(themeRegistryProvider, testing::standardRegistry()),
            overrideValue(reportEndpointProvider, endpoint),
            overrideValue(reportClockProvider, static_cast<Clock*>(&clock)),
            overrideValue(crashReportingAvailableProvider, o.crashAvailable),
            overrideValue(appVersionProvider,
                          o.version.value_or(QtFuture::makeReadyFuture(QStringLiteral("1.0.3 (67)"))))});
        // The registry can only build the screen by name after this, so it has to come before
        // ScreenRegistry::build().
        registerReportScreen();
        window = test::kitWindow({.arabic = arabic, .size = {900, 1100}});
        auto* column = new QVBoxLayout(window.get());
        column->setContentsMargins(0, 0, 0, 0);
        RouteMatch match;
        match.screen = QStringLiteral("ReportScreen");
        screen = qobject_cast<ReportScreen*>(ScreenRegistry::build(match, *container));
        EXPECT_NE(screen, nullptr);
        column->addWidget(new LookTheme(screen));
        window->show();
        // Waiting for the flush as well as the build keeps its traffic and its effect on the
        // waiting line from mixing with what the test does next.
        EXPECT_TRUE(spinUntil([this] { return screen->isBuilt() && screen->openingFlushDone(); }));
        spinFor(20);
    }
    // The window goes first, while the container, clock and server that its screen works with are
    // still alive.
    ~ReportHarness() { window.reset(); }

    ReportForm* form() const { return screen->form(); }
    // Can be called again after construction: it sets the responder for the report path, and the
    // status is captured by value, so it needs nothing from the caller later.
    void answer(int status) {
        server.setResponder(kPath, [status](const ReceivedRequest&) {
            return CannedResponse{.status = status, .body = "{}", .contentType = "application/json", .headers = {}};
        });
    }
    // Sets all three fields each time; a phone or e-mail left out is emptied, not kept from an
    // earlier fill.
    void fill(const QString& description, const QString& phone = {}, const QString& email = {}) {
        form()->descriptionField()->setText(description);
        form()->phoneField()->setText(phone);
        form()->emailField()->setText(email);
    }
    // Goes through the button's click(), which does nothing while the button is disabled, so it
    // behaves as a real press would.
    void pressSend() {
        form()->sendButton()->click();
        spinFor(10);
    }
    // An absent snack bar and an empty message both give an empty string, which is what
    // waitForSnack() polls on.
    QString snack() const {
        auto* bar = window->findChild<SnackBar*>(QStringLiteral("report-snack"));
        return bar ? bar->message() : QString();
    }
    bool waitForSnack() {
        return spinUntil([this] { return !snack().isEmpty(); });
    }
    // Saved where NORVEX_SCREENSHOT_DIR points, for a look at it.
    void keep(const QString& name) {
        // Without the variable this returns at once, so ordinary runs write no pictures and skip
        // the pause.
        const QString dir = qEnvironmentVariable("NORVEX_SCREENSHOT_DIR");
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        spinFor(300);
        window->grab().save(
            QDir(dir).filePath(name + (arabic ? QStringLiteral("-ar.png") : QStringLiteral("-en.png"))));
    }
};

TEST(ReportScreen, ASendShowsTheSpinnerIgnoresASecondPressAndThanksWhenItArrives) {
    for (const bool arabic : {false, true}) {
        SCOPED_TRACE(arabic ? "ar" : "en");
        ReportHarness h({.arabic = arabic});
        AnswerGate gate;
        // Replaces the harness's immediate answer with one that waits for the gate. The request
        // stays in flight until gate.release(), so the sending state can be examined without
        // racing the reply.
        h.server.setResponder(kPath, [opened = gate.opened](const ReceivedRequest&) {
            opened.wait();
            return CannedResponse{.status = 201, .body = "{}", .contentType = "application/json", .headers = {}};
        });
        h.fill(QStringLiteral("The page turns twice"), QStringLiteral("+20 100 200 300"), QStringLiteral("a@b.co"));
        h.pressSend();
        // Once the server has counted the request, the screen is surely between sending and
        // answer, which the next checks rely on.
        ASSERT_TRUE(spinUntil([&] { return h.server.requestCount(kPath) == 1; }));
        EXPECT_TRUE(h.screen->sending());
        EXPECT_FALSE(h.form()->sendButton()->isEnabled());
        EXPECT_TRUE(h.form()->spinner()->isVisible());
        h.keep(QStringLiteral("report-sending"));
        h.form()->sendButton()->setEnabled(true);  // even a press that got through does nothing
        h.pressSend();
        // Gives a second request time to reach the server; reading the count at once could pass
        // merely because it had not arrived yet.
        spinFor(50);
        EXPECT_EQ(h.server.requestCount(kPath), 1);

        gate.release();
        ASSERT_TRUE(h.waitForSnack());
        EXPECT_EQ(h.snack(), pick(arabic, report_texts::sent));
        EXPECT_FALSE(h.screen->sending());
        EXPECT_FALSE(h.form()->spinner()->isVisible());
        EXPECT_TRUE(h.form()->sendButton()->isEnabled());
        // A delivered report empties the form, ready for another one.
        EXPECT_EQ(h.form()->texts().description, QString());
        EXPECT_EQ(h.form()->texts().phone, QString());
        EXPECT_FALSE(h.form()->waitingLine()->isVisible());
    }
}

TEST(ReportScreen, OfflineTheReportWaitsTheFieldsEmptyAndTheWaitingLineShowsOne) {
    for (const bool arabic : {false, true}) {
        SCOPED_TRACE(arabic ? "ar" : "en");
        // The refused address makes the connection itself fail. That is the case in which a report
        // is kept for later, so the fields can be emptied without losing it.
        ReportHarness h({.arabic = arabic, .refused = true});
        EXPECT_FALSE(h.form()->waitingLine()->isVisible());
        h.fill(QStringLiteral("Audio stops after a page"), {}, QStringLiteral("reader@example.org"));
        h.pressSend();
        ASSERT_TRUE(h.waitForSnack());
        EXPECT_EQ(h.snack(), pick(arabic, report_texts::queued));
        EXPECT_EQ(h.form()->texts().description, QString());
        EXPECT_EQ(h.form()->texts().email, QString());
        EXPECT_TRUE(h.form()->waitingLine()->isVisible());
        // The line is a translated label with the number of waiting reports appended, here 1.
        EXPECT_EQ(h.form()->waitingLine()->text(), pick(arabic, report_texts::waiting) + QStringLiteral("1"));
        h.keep(QStringLiteral("report-queued"));
    }
}

TEST(ReportScreen, ARefusedReportSaysSoAndKeepsTheTextsForCorrection) {
    for (const bool arabic : {false, true}) {
        SCOPED_TRACE(arabic ? "ar" : "en");
        // Here the server does answer, with 400. Unlike a failed connection this does not queue
        // the report: the texts stay in the form and the waiting line stays hidden.
        ReportHarness h({.arabic = arabic, .status = 400});
        h.fill(QStringLiteral("Something odd"), QStringLiteral("0100 200"));
        h.pressSend();
        ASSERT_TRUE(h.waitForSnack());
        EXPECT_EQ(h.snack(), pick(arabic, report_texts::failed));
        EXPECT_EQ(h.form()->texts().description, QStringLiteral("Something odd"));
        EXPECT_EQ(h.form()->texts().phone, QStringLiteral("0100 200"));
        EXPECT_FALSE(h.form()->waitingLine()->isVisible());
    }
}

TEST(ReportScreen, TheFormIsCheckedOnlyOnSendAndNothingGoesOutWhileARuleFails) {
    for (const bool arabic : {false, true}) {
        SCOPED_TRACE(arabic ? "ar" : "en");
        ReportHarness h({.arabic = arabic});
        h.answer(201);
        // Typed into the line edit, unlike the fields set below, so that a check made on each
        // keystroke would show its error.
        test::typeText(h.form()->phoneField()->lineEdit(), QStringLiteral("12a"));
        h.form()->emailField()->setText(QStringLiteral("a@b.c"));
        h.form()->descriptionField()->setText(QStringLiteral(" abcd "));
        spinFor(20);
        EXPECT_TRUE(h.form()->phoneField()->errorText().isEmpty());  // not while typing
        h.pressSend();
        EXPECT_EQ(h.form()->descriptionField()->errorText(), pick(arabic, report_texts::descriptionTooShort));
        EXPECT_EQ(h.form()->phoneField()->errorText(), pick(arabic, report_texts::invalidPhone));
        EXPECT_EQ(h.form()->emailField()->errorText(), pick(arabic, report_texts::invalidEmail));
        EXPECT_FALSE(h.screen->sending());
        spinFor(50);
        // Counts requests on every path, after a pause long enough for a stray one to arrive.
        EXPECT_EQ(h.server.totalRequestCount(), 0);
        h.keep(QStringLiteral("report-errors"));

        // Corrected, the messages go with the next send.
        h.fill(QStringLiteral("abcde"), QStringLiteral("+20 100 200"), QStringLiteral("a@b.co"));
        h.pressSend();
        EXPECT_TRUE(h.form()->descriptionField()->errorText().isEmpty());
        EXPECT_TRUE(h.form()->phoneField()->errorText().isEmpty());
        ASSERT_TRUE(h.waitForSnack());
        EXPECT_EQ(h.snack(), pick(arabic, report_texts::sent));
    }
}

TEST(ReportScreen, TheOpeningFlushDeliversTheQueueAndTheWaitingLineGoes) {
    for (const bool offline : {true, false}) {
        SCOPED_TRACE(offline ? "offline" : "online");
        // The queue is stored before the screen opens, so the flush runs inside the harness
        // constructor and its result can be checked without further waiting.
        ReportHarness h({.refused = offline, .queue = {queueItem("first"), queueItem("second")}});
        if (offline) {
            EXPECT_TRUE(h.form()->waitingLine()->isVisible());
            // Neither entry is lost when the flush cannot connect: both are still counted.
            EXPECT_EQ(h.form()->waitingLine()->text(), QStringLiteral("Reports waiting to be sent: 2"));
        } else {
            EXPECT_EQ(h.server.requestCount(kPath), 2);
            EXPECT_FALSE(h.form()->waitingLine()->isVisible());
            // Once the queue is empty its key is removed, not left behind holding an empty list.
            EXPECT_FALSE(h.prefs->containsKey(kReportQueueKey));
        }
    }
}

TEST(ReportScreen, WithoutAVersionYetTheCardShowsNoneAndTheReportCarriesAnEmptyOne) {
    for (const bool arabic : {false, true}) {
        SCOPED_TRACE(arabic ? "ar" : "en");
        // A started promise without a result keeps its future pending, which stands for a version
        // that has not been read yet.
        QPromise<QString> version;
        version.start();
        ReportHarness h({.arabic = arabic, .version = version.future()});
        h.answer(201);
        auto* card = h.form()->findChild<QWidget*>(report_keys::device);
        ASSERT_NE(card, nullptr);
        QStringList lines;
        for (const KitLabel* label : card->findChildren<KitLabel*>()) lines << label->text();
        // The expected line is built from the running machine's own system text, so the test does
        // not depend on where it runs.
        const QString system =
            pick(arabic, report_texts::system) + QStringLiteral("linux ") + ReportDevice::current({}).osVersion;
        // The version line consists of its label alone while the version is pending, and the order
        // of the lines is checked too.
        EXPECT_EQ(lines,
                  (QStringList{pick(arabic, report_texts::attached), pick(arabic, report_texts::appVersion), system}));
        h.fill(QStringLiteral("Before the version"));
        h.pressSend();
        ASSERT_TRUE(h.waitForSnack());
        // The send does not wait for the version: the key is present in the body with an empty
        // value.
        EXPECT_TRUE(h.server.lastRequest(kPath).body.contains(R"("app_version":"")"));

        version.addResult(QStringLiteral("1.0.3 (67)"));
        version.finish();
        // The result reaches the form through its future, so the state is polled and not read at
        // once.
        ASSERT_TRUE(spinUntil([&] { return h.form()->state().device.appVersion == QStringLiteral("1.0.3 (67)"); }));
        bool shown = false;
        // The card found earlier is searched again for its labels, so the card itself must survive
        // the update even if its labels are replaced.
        for (const KitLabel* label : card->findChildren<KitLabel*>())
            shown |= label->text() == pick(arabic, report_texts::appVersion) + QStringLiteral("1.0.3 (67)");
        EXPECT_TRUE(shown);
    }
}

TEST(ReportScreen, TheCrashSwitchShowsOnlyWhereCrashReportingExistsAndFollowsTheSetting) {
    for (const bool arabic : {false, true}) {
        SCOPED_TRACE(arabic ? "ar" : "en");
        {
            // This harness lives in its own scope, so its window and server are gone before the
            // next one is built.
            ReportHarness h({.arabic = arabic});
            EXPECT_EQ(h.form()->crashSwitch(), nullptr);
            EXPECT_EQ(h.screen->findChild<QWidget*>(report_keys::crashSwitch), nullptr);
        }
        ReportHarness h({.arabic = arabic, .crashAvailable = true});
        KitSwitch* toggle = h.form()->crashSwitch();
        ASSERT_NE(toggle, nullptr);
        EXPECT_FALSE(toggle->isChecked());
        toggle->click();
        EXPECT_EQ(h.prefs->getBool(kCrashReportsOptInKey), true);  // stored at once
        EXPECT_TRUE(h.container->read(settingsProvider).state().crashReportsOptIn);
        h.keep(QStringLiteral("report-crash-switch"));
        // Changed elsewhere (the consent sheet, say): the switch follows.
        (void)h.container->read(settingsProvider).setCrashReportsOptIn(false);
        spinFor(10);
        // The switch is fetched again from the form, since the change of settings may have rebuilt
        // it and left the earlier pointer stale.
        EXPECT_FALSE(h.form()->crashSwitch()->isChecked());
    }
}

}  // namespace
}  // namespace norvex
