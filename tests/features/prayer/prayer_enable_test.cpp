// The flow that turns prayer alerts on: the place, the alerts, the muezzin's recording and the
// once-only tray question.

#include "features/prayer/presentation/prayer_enable.h"
#include "features/prayer/city_picker_support.h"

#include "core/async/future_utils.h"
#include "core/settings/settings_controller.h"
#include "core/ui/kit/alert_dialog.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_test_support.h"
#include "features/khatma/services/reminder_scheduler.h"
#include "features/prayer/data/cities.h"
#include "features/prayer/presentation/city_picker_results.h"
#include "features/prayer/presentation/city_picker_screen.h"
#include "features/prayer/services/adhan_downloads.h"
#include "features/settings/services/desktop_background.h"
#include "support/await_future.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::awaitFuture;
using testing::spinUntil;

const PrayerPlace kPlace{"Cairo", "القاهرة", "EG", 30.06263, 31.24967, "Africa/Cairo"};

class FakeAdhan : public AdhanDownloads {
public:
    QList<Muezzin> muezzins() const override {
        return {{"m1", QStringLiteral("الأول"), QStringLiteral("First")},
                {"m2", QStringLiteral("الثاني"), QStringLiteral("Second")}};
    }
    AdhanState stateOf(const QString& id) const override {
        return {.phase = installed.contains(id) ? AdhanPhase::installed : AdhanPhase::idle};
    }
    QFuture<bool> download(const QString& id, const QString& label, bool) override {
        started.append({id, label});
        return readyFuture(true);
    }
    QSet<QString> installed;
    QList<std::pair<QString, QString>> started;
};

struct EnableHarness {
    struct Options {
        bool arabic = false;
        std::optional<PrayerPlace> place = kPlace;
        std::optional<CloseAction> close{};  // none: nothing stored
        bool desktopAsked = false;
        bool installed = true;
    };
    explicit EnableHarness(Options o)
        : prefs(std::make_shared<PreferenceStore>()),
          scheduler(std::make_shared<NoReminders>()),
          adhan(std::make_shared<FakeAdhan>()) {
        scheduler->granted = false;  // a refusal changes nothing
        if (o.close) awaitFuture(prefs->setString(desktop_keys::close, toName(*o.close)));
        if (o.installed) adhan->installed.insert(QStringLiteral("m1"));
        container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            overrideValue(sharedPreferencesProvider, prefs),
            overrideValue(reminderSchedulerProvider, std::shared_ptr<ReminderScheduler>(scheduler)),
            overrideFactory(adhanDownloadsProvider, [this](Ref&) { return adhan; }),
            testing::cityListOf({kPlace}, {{"EG", "Egypt"}}),
        });
        awaitFuture(settings().update([o](const PrayerSettings& s) {
            PrayerSettings next = s.copyWith({.muezzin = QStringLiteral("m1"), .desktopAsked = o.desktopAsked});
            next.place = o.place;
            return next;
        }));
        window = test::kitWindow({.arabic = o.arabic, .size = {720, 900}});
        window->show();
        QApplication::setActiveWindow(window.get());
    }
    ~EnableHarness() {
        window.reset();  // a flow still waiting ends here, before the container it reads
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    PrayerSettingsController& settings() { return container->read(prayerSettingsProvider); }
    const DesktopBackground& desktop() { return container->read(desktopBackgroundProvider).state(); }
    QList<CityPickerRoute*> pickers() { return norvex::testing::openCityPickers(*window); }
    QList<AlertDialog*> questions() {
        QList<AlertDialog*> open;
        for (AlertDialog* d : window->findChildren<AlertDialog*>(QStringLiteral("prayer-tray-question")))
            if (!d->isClosed()) open.append(d);
        return open;
    }

    std::shared_ptr<PreferenceStore> prefs;
    std::shared_ptr<NoReminders> scheduler;
    std::shared_ptr<FakeAdhan> adhan;
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<QWidget> window;
};

TEST(PrayerEnableFlow, WithoutAPlaceLeavingThePickerChangesNothing) {
    for (const bool arabic : {false, true}) {
        EnableHarness h({.arabic = arabic, .place = std::nullopt, .close = CloseAction::ask, .installed = false});
        const QFuture<void> done = enablePrayerAlerts(h.window.get(), *h.container);
        ASSERT_TRUE(spinUntil([&] { return h.pickers().size() == 1; }));
        // A second call while the first runs opens nothing more.
        const QFuture<void> twice = enablePrayerAlerts(h.window.get(), *h.container);
        EXPECT_TRUE(twice.isFinished());
        testing::spinFor(20);
        EXPECT_EQ(h.pickers().size(), 1);
        auto* back = h.pickers().at(0)->screen()->findChild<QAbstractButton*>(QStringLiteral("top-bar-back"));
        ASSERT_NE(back, nullptr);
        back->click();
        ASSERT_TRUE(spinUntil([&] { return done.isFinished(); }));
        EXPECT_FALSE(h.settings().state().enabled);
        EXPECT_EQ(h.settings().state().place, std::nullopt);
        EXPECT_TRUE(h.adhan->started.isEmpty());
        EXPECT_TRUE(h.questions().isEmpty());
        EXPECT_FALSE(h.settings().state().desktopAsked);
    }
}

TEST(PrayerEnableFlow, APlaceChosenInThePickerIsStoredAndTheMissingRecordingFetched) {
    for (const bool arabic : {false, true}) {
        EnableHarness h({.arabic = arabic, .place = std::nullopt, .close = CloseAction::quit, .installed = false});
        const QFuture<void> done = enablePrayerAlerts(h.window.get(), *h.container);
        ASSERT_TRUE(spinUntil([&] { return h.pickers().size() == 1; }));
        ASSERT_TRUE(spinUntil([&] { return !h.pickers().at(0)->screen()->results()->rows().isEmpty(); }));
        h.pickers().at(0)->screen()->results()->rows().at(0)->click();
        ASSERT_TRUE(spinUntil([&] { return done.isFinished(); }));
        EXPECT_EQ(h.settings().state().place, std::optional(kPlace));
        EXPECT_TRUE(h.settings().state().enabled);
        EXPECT_EQ(
            h.adhan->started,
            (QList<std::pair<QString, QString>>{{"m1", arabic ? QStringLiteral("الأول") : QStringLiteral("First")}}));
    }
}

TEST(PrayerEnableFlow, TheTrayQuestionIsAskedOnceAndOnlyWhileTheCloseActionIsAsk) {
    struct Case {
        const char* what;
        std::optional<CloseAction> close;
        bool desktopAsked;
        QString answer;  // the button pressed; "escape" for a dismissal; empty: no question expected
        CloseAction closeAfter;
        bool loginAfter;
        bool askedAfter;
    };
    const QList<Case> cases{
        {"not now", CloseAction::ask, false, "prayer-tray-not-now", CloseAction::ask, false, true},
        {"dismissed", CloseAction::ask, false, "escape", CloseAction::ask, false, true},
        {"nothing stored is ask", std::nullopt, false, "prayer-tray-not-now", CloseAction::ask, false, true},
        {"yes", CloseAction::ask, false, "prayer-tray-yes", CloseAction::background, true, true},
        {"already asked", CloseAction::ask, true, "", CloseAction::ask, false, true},
        {"background", CloseAction::background, false, "", CloseAction::background, false, false},
        {"quit", CloseAction::quit, false, "", CloseAction::quit, false, false},
    };
    for (const bool arabic : {false, true}) {
        for (const Case& c : cases) {
            EnableHarness h({.arabic = arabic, .close = c.close, .desktopAsked = c.desktopAsked});
            const QFuture<void> done = enablePrayerAlerts(h.window.get(), *h.container);
            if (!c.answer.isEmpty()) {
                ASSERT_TRUE(spinUntil([&] { return h.questions().size() == 1; })) << c.what;
                AlertDialog* question = h.questions().at(0);
                auto* yes = question->findChild<KitButton*>(QStringLiteral("prayer-tray-yes"));
                ASSERT_NE(yes, nullptr);
                EXPECT_TRUE(yes->hasFocus()) << c.what;
                EXPECT_EQ(yes->text(), arabic ? QStringLiteral("نعم") : QStringLiteral("Yes"));
                if (c.answer == u"escape")
                    test::keyClick(question, Qt::Key_Escape);
                else
                    question->findChild<KitButton*>(c.answer)->click();
            }
            ASSERT_TRUE(spinUntil([&] { return done.isFinished(); })) << c.what;
            EXPECT_TRUE(h.questions().isEmpty()) << c.what;
            EXPECT_TRUE(h.settings().state().enabled) << c.what;
            EXPECT_TRUE(h.adhan->started.isEmpty()) << c.what;
            EXPECT_EQ(h.desktop().closeAction, c.closeAfter) << c.what;
            EXPECT_EQ(h.desktop().launchAtLogin, c.loginAfter) << c.what;
            EXPECT_EQ(h.settings().state().desktopAsked, c.askedAfter) << c.what;
            if (c.answer == u"prayer-tray-yes") {
                EXPECT_EQ(h.prefs->getString(desktop_keys::close), std::optional<QString>("background"));
                EXPECT_EQ(h.prefs->getBool(desktop_keys::login), std::optional(true));
            }
            // A later run asks nothing.
            const QFuture<void> again = enablePrayerAlerts(h.window.get(), *h.container);
            testing::spinFor(30);
            EXPECT_TRUE(h.questions().isEmpty()) << c.what;
            ASSERT_TRUE(spinUntil([&] { return again.isFinished(); })) << c.what;
        }
    }
}

}  // namespace
}  // namespace norvex
