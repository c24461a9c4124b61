/*
 * Checks that an action run under the keep-alive is bracketed by "begin" and "end" messages to the
 * host, and that trouble with the hold does not stop the action. A recording host logs each
 * message as text and supplies the answer to "begin", whose integer token must come back in "end".
 * The table test compares the log after the action with a copy taken while it ran, which proves
 * the order as well as the content.
 */
#include "features/audio/services/recitation_keep_alive.h"

#include "core/async/future_utils.h"
#include "support/await_future.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::awaitFuture;

// Records every call on the keep-alive channel and answers "begin" as told.
struct RecordingHost {
    // The handler installed below captures this object's address, so a host must stay where it was
    // constructed.
    MethodChannelMessenger messenger;
    QStringList calls;
    // Looked up when the message arrives, so a test can replace it after construction. The default
    // token 41 shows up later as "end:41".
    std::function<QFuture<QVariant>()> begin = [] { return readyFuture(QVariant(qint64(41))); };

    RecordingHost() {
        messenger.setHandler(kKeepAliveChannel, [this](const QString& method, const QVariant& args) {
            // A call without arguments is logged by its bare name, and one with an argument as
            // name, colon and value.
            calls << (args.isValid() ? method + u':' + args.toString() : method);
            if (method == u"begin") return begin();
            return readyFuture(QVariant());
        });
    }
};

TEST(RecitationKeepAlive, HoldsOnlyWhereAHostAnswers) {
    enum class Action { succeeds, fails };
    struct Case {
        const char* name;
        bool enabled;
        bool hostFailsBegin;
        Action action;
        QStringList expectedCalls;
    };
    const Case cases[] = {
        {"disabled: no message at all", false, false, Action::succeeds, {}},
        {"enabled: begin, then end with the token", true, false, Action::succeeds, {"begin", "end:41"}},
        {"a failed begin: no end", true, true, Action::succeeds, {"begin"}},
        {"a failing action still ends the hold", true, false, Action::fails, {"begin", "end:41"}},
    };
    for (const Case& c : cases) {
        RecordingHost host;
        if (c.hostFailsBegin) host.begin = [] { return failedFuture<QVariant>(PlatformError("failed", "no hold")); };
        const RecitationKeepAlive keepAlive(&host.messenger, c.enabled);
        int ran = 0;
        QStringList callsWhenActionRan;
        QFuture<int> result = keepAlive.run<int>([&]() -> QFuture<int> {
            ++ran;
            // A copy, because the log goes on growing when the hold ends.
            callsWhenActionRan = host.calls;
            if (c.action == Action::fails) return failedFuture<int>(StateError("the action failed"));
            return readyFuture(7);
        });
        if (c.action == Action::fails) {
            // The action's own error has to reach the caller through the future, even though the
            // hold is ended as well.
            EXPECT_THROW(awaitFuture(result), StateError) << c.name;
        } else {
            EXPECT_EQ(awaitFuture(result), 7) << c.name;
        }
        // The action runs exactly once in every case, including when the hold is disabled or
        // "begin" fails.
        EXPECT_EQ(ran, 1) << c.name;
        EXPECT_EQ(host.calls, c.expectedCalls) << c.name;
        // The hold is taken before the action and ended only after it.
        if (c.enabled) {
            EXPECT_EQ(callsWhenActionRan, QStringList{"begin"}) << c.name;
        }
    }
}

TEST(RecitationKeepAlive, BeginGivesNoTokenForAnAnswerThatIsNoInteger) {
    RecordingHost host;
    // The text "41" could be converted to a number, but it must still give no token: the answer's
    // type counts.
    host.begin = [] { return readyFuture(QVariant(QStringLiteral("41"))); };
    EXPECT_EQ(awaitFuture(RecitationKeepAlive(&host.messenger, true).begin()), std::nullopt);
    MethodChannelMessenger unanswered;  // no host handler at all
    EXPECT_EQ(awaitFuture(RecitationKeepAlive(&unanswered, true).begin()), std::nullopt);
    EXPECT_FALSE(ProviderContainer().read(keepAliveProvider).enabled());
}

}  // namespace
}  // namespace norvex
