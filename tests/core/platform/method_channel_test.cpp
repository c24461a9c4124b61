/*
 * Drives a MethodChannelMessenger from the caller's side: a handler is set under a channel name, a
 * method is invoked on that name, and the outcome is read from the returned future. Refusals show
 * up while waiting, because waitForFinished rethrows the exception that a failed QFuture holds.
 */
#include "core/platform/method_channel.h"

#include "core/async/future_utils.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

TEST(MethodChannelTest, HandlersAnswerTheirChannel) {
    MethodChannelMessenger messenger;
    messenger.setHandler(QStringLiteral("app.norvex/echo"), [](const QString& method, const QVariant& args) {
        if (method == QLatin1String("echo")) return readyFuture(args);
        if (method == QLatin1String("fail"))
            return failedFuture<QVariant>(
                PlatformError(QStringLiteral("bad-args"), QStringLiteral("a name is needed")));
        // A method the handler does not know ends in the same MissingPluginError as a channel
        // without a handler.
        return MethodChannelMessenger::notImplemented(QStringLiteral("app.norvex/echo"), method);
    });

    EXPECT_EQ(messenger.invoke(QStringLiteral("app.norvex/echo"), QStringLiteral("echo"), 42).result(), QVariant(42));
    try {
        messenger.invoke(QStringLiteral("app.norvex/echo"), QStringLiteral("fail")).waitForFinished();
        FAIL();
    } catch (const PlatformError& e) {
        EXPECT_EQ(e.code(), QStringLiteral("bad-args"));
        EXPECT_EQ(e.message(), QStringLiteral("a name is needed"));
    }
    EXPECT_THROW(messenger.invoke(QStringLiteral("app.norvex/echo"), QStringLiteral("remove")).waitForFinished(),
                 MissingPluginError);
}

TEST(MethodChannelTest, UnansweredChannelFailsAsAMissingPlugin) {
    MethodChannelMessenger messenger;
    EXPECT_THROW(messenger.invoke(QStringLiteral("app.norvex/none"), QStringLiteral("x")).waitForFinished(),
                 MissingPluginError);
    // The body only throws, so without the written return type the lambda would return void and
    // could not serve as a handler.
    messenger.setHandler(QStringLiteral("c"), [](const QString&, const QVariant&) -> QFuture<QVariant> {
        throw StateError(QStringLiteral("thrown, not returned"));
    });
    EXPECT_THROW(messenger.invoke(QStringLiteral("c"), QStringLiteral("x")).waitForFinished(), StateError);
    // Setting a null handler takes the channel away again.
    messenger.setHandler(QStringLiteral("c"), nullptr);
    EXPECT_FALSE(messenger.hasHandler(QStringLiteral("c")));
}

}  // namespace
}  // namespace norvex
