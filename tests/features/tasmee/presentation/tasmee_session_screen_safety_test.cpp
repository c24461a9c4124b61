// What the session screen guards: the model updater's hold released however the screen goes,
// the range never shown uncovered when the page has no word positions, and the system
// settings' question answered false whenever nobody says yes.

#include "features/tasmee/presentation/session/tasmee_session_screen.h"

#include "core/async/future_utils.h"
#include "core/platform/method_channel.h"
#include "core/settings/settings_controller.h"
#include "core/ui/kit/snack_bar.h"
#include "features/tasmee/presentation/tasmee_session_screen_support.h"
#include "features/tasmee/services/model_update.h"
#include "features/tasmee/services/tasmee_backend.h"

#include <gtest/gtest.h>

#include "support/await_future.h"

using namespace Qt::StringLiterals;

namespace norvex {
namespace {

using testing::SessionScreenHarness;
using testing::spinUntil;

// Two containers are used: one whose screen opens and is then destroyed, and one whose services
// cannot be made. Each has its own updater, so the hold counts do not mix.
TEST(TasmeeSessionScreenSafety, TheUpdaterHoldEndsWithTheScreenAlsoWhenItsStartFails) {
    SessionScreenHarness h({});
    ModelAutoUpdater& updater = h.container->read(tasmeeModelAutoUpdaterProvider);
    h.open(VerseRange{1, 1, 1, 2});
    EXPECT_EQ(updater.holdCount(), 1);
    // Destroying the window destroys the screen inside it, and that must give the hold back. From
    // here `h.screen` dangles and must not be used.
    h.window.reset();
    EXPECT_EQ(updater.holdCount(), 0);

    // A session that cannot be made: the screen is not built and holds nothing.
    ProviderContainer failing({overrideValue(sharedPreferencesProvider, h.prefs),
                               overrideValue(tasmeeSessionServicesProvider,
                                             TasmeeServicesMaker([](ProviderContainer&) -> TasmeeSessionServices {
                                                 throw StateError(u"no capture"_s);
                                             })),
                               overrideFactory(tasmeeModelAutoUpdaterProvider, [&h](Ref&) {
                                   // The lambda captures `h` by reference. `failing` is declared
                                   // after `h` and so destroyed first, which keeps that reference
                                   // valid.
                                   return std::make_shared<ModelAutoUpdater>(*h.prefs, BackgroundWifiFetcher(nullptr),
                                                                             ModelAutoUpdater::Services{});
                               })});
    // Read before the screen is tried, so that there is an updater whose count can be checked
    // after the throw.
    ModelAutoUpdater& other = failing.read(tasmeeModelAutoUpdaterProvider);
    // C++ runs no destructor for an object whose constructor throws, so a release written in the
    // screen's own destructor would not cover this path.
    EXPECT_THROW(TasmeeSessionScreen(TasmeeSessionRequest{}, failing), StateError);
    EXPECT_EQ(other.holdCount(), 0);
}

TEST(TasmeeSessionScreenSafety, APageWithoutWordPositionsShowsTheWordsViewInstead) {
    for (const bool boxes : {true, false}) {
        // The edition is set because the harness default, shamarly, gives the words view whether
        // or not there are word positions.
        SessionScreenHarness h({.edition = MushafEdition::madina1441, .wordBoxes = boxes});
        h.open(VerseRange{1, 2, 1, 4});
        // Either view ends the wait, so a wrong choice fails at the comparison below rather than
        // as a timeout.
        ASSERT_TRUE(spinUntil([&] {
            return h.screen->wordsView() || (h.screen->tasmeePage() && h.screen->tasmeePage()->pageView());
        })) << boxes;
        EXPECT_EQ(h.screen->wordsView() != nullptr, !boxes) << boxes;
        if (boxes) {
            // With word positions the page itself is shown, and it must already have verses
            // masked.
            EXPECT_FALSE(h.screen->tasmeePage()->layers().maskedVerses.isEmpty());
        }
    }
}

TEST(TasmeeSessionScreenSafety, OpenAppSettingsIsTrueOnlyWhenTheHostSaysSo) {
    struct Case {
        const char* name;
        // The handler is a std::function, and the empty one in the first row tests as false, so
        // the loop below registers nothing for it.
        MethodChannelMessenger::Handler handler;  // none: no host answers the channel
        bool opened;
    };
    const Case cases[] = {
        {"no handler", {}, false},
        {"yes", [](const QString&, const QVariant&) { return readyFuture(QVariant(true)); }, true},
        {"no", [](const QString&, const QVariant&) { return readyFuture(QVariant(false)); }, false},
        {"not a boolean", [](const QString&, const QVariant&) { return readyFuture(QVariant(u"yes"_s)); }, false},
        {"an error answer",
         [](const QString& method, const QVariant&) {
             return MethodChannelMessenger::notImplemented(kAppSettingsChannel, method);
         },
         false},
    };
    for (const Case& c : cases) {
        // A new messenger for each case keeps a handler from answering in the next one. It is
        // declared before the backend, which points to it.
        MethodChannelMessenger messenger;
        QString asked;
        if (c.handler)
            messenger.setHandler(kAppSettingsChannel, [&](const QString& method, const QVariant& args) {
                asked = method;
                return c.handler(method, args);
            });
        TasmeeBackend backend;
        backend.messenger = &messenger;
        EXPECT_EQ(testing::awaitFuture(backend.openAppSettings()), c.opened) << c.name;
        if (c.handler) {
            // Several cases expect false, which an unasked host would give as well. The recorded
            // method name proves that the call reached the handler.
            EXPECT_EQ(asked, u"openAppSettings"_s) << c.name;
        }
    }
    // Here no messenger is set at all, unlike the "no handler" case, where there is one without a
    // handler.
    EXPECT_FALSE(testing::awaitFuture(TasmeeBackend{}.openAppSettings()));
}

TEST(TasmeeSessionScreenSafety, UnopenedSettingsShowTheSnackBar) {
    for (const bool arabic : {false, true}) {
        SessionScreenHarness h({.arabic = arabic});
        h.open(VerseRange{1, 1, 1, 2});
        // The harness builds its backend without a messenger, so the settings cannot be opened and
        // the message has to appear.
        h.screen->openSettings();
        ASSERT_TRUE(spinUntil([&] { return h.window->findChild<SnackBar*>() != nullptr; }));
        EXPECT_EQ(h.window->findChild<SnackBar*>()->message(),
                  arabic ? u"افتح إعدادات الجهاز، ثم اسمح لنورفكس باستخدام الميكروفون."_s
                         : u"Open the device settings and allow Norvex to use the microphone."_s);
    }
}

}  // namespace
}  // namespace norvex
