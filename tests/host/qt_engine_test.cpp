/*
 * Drives the engine's C interface from the host side and the application's messenger from the
 * other, with method codec bytes crossing between them. The engine is held by a smart pointer that
 * destroys it through the C call. In the channel test, a handler registered on the engine's
 * messenger stores the decoded call and replies from a byte buffer. The test fills that buffer
 * before a call and then reads the outcome from the future, as a value or as a thrown error.
 */
#include "engine/qt_engine.h"
#include "core/platform/method_channel.h"
#include "engine/engine_api.h"
#include "engine/method_codec.h"

#include <QVariantMap>

#include <gtest/gtest.h>

#include <memory>

namespace norvex {
namespace {

// unique_ptr skips the deleter for a null pointer, so a failed create never reaches
// NorvexEngineDestroy.
struct EngineDeleter {
    void operator()(NorvexEngineState* engine) const { NorvexEngineDestroy(engine); }
};
using Engine = std::unique_ptr<NorvexEngineState, EngineDeleter>;

Engine makeEngine() {
    // The braces zero the struct, so entry_argument_count is 0 and no argument array is expected.
    NorvexEngineProperties properties{};
    properties.assets_path = "";
    return Engine(NorvexEngineCreate(&properties));
}

// The host side of a channel: remembers the last call and answers with fixed bytes.
struct HostSide {
    std::vector<std::uint8_t> answer;
    std::optional<codec::MethodCall> lastCall;
    static void onMessage(NorvexMessengerRef messenger, const NorvexMessage* message, void* user_data) {
        // The object comes back through user_data as a bare pointer, so it must stay at its
        // address while calls can still arrive.
        auto* self = static_cast<HostSide*>(user_data);
        self->lastCall = codec::decodeMethodCall(message->message, message->message_size);
        // An empty answer goes out as a response of size 0, which the messenger reports as a
        // missing plugin.
        NorvexMessengerSendResponse(messenger, message->response_handle, self->answer.data(), self->answer.size());
    }
};

TEST(QtEngineTest, PropertiesAreCheckedAndCopied) {
    EXPECT_EQ(NorvexEngineCreate(nullptr), nullptr);
    NorvexEngineProperties properties{};
    properties.entry_argument_count = 2;  // without the arguments
    EXPECT_EQ(NorvexEngineCreate(&properties), nullptr);
    // A valid size is not enough: without an engine there is no controller.
    EXPECT_EQ(NorvexViewControllerCreate(1280, 820, nullptr), nullptr);
    // A view that cannot be made destroys the engine it was given.
    EXPECT_EQ(NorvexViewControllerCreate(0, 820, makeEngine().release()), nullptr);
}

TEST(QtEngineTest, RegistrarsAreKeptByNameAndShareTheEngineMessenger) {
    const Engine engine = makeEngine();
    NorvexPluginRegistrarRef tray = NorvexEngineGetPluginRegistrar(engine.get(), "TrayManagerPlugin");
    EXPECT_EQ(NorvexEngineGetPluginRegistrar(engine.get(), "TrayManagerPlugin"), tray);
    EXPECT_NE(NorvexEngineGetPluginRegistrar(engine.get(), "UrlLauncherPlugin"), tray);
    // One messenger serves the engine and its registrars, so a callback set through a plugin's
    // registrar is seen on the engine too.
    EXPECT_EQ(NorvexPluginRegistrarGetMessenger(tray), NorvexEngineGetMessenger(engine.get()));
}

TEST(QtEngineTest, HostCallbacksAnswerTheApplicationsCalls) {
    const Engine engine = makeEngine();
    MethodChannelMessenger* messenger = engineMessenger(engine.get());
    const QString channel = QStringLiteral("app.norvex/desktop_shortcut");
    HostSide host;
    NorvexMessengerSetCallback(NorvexEngineGetMessenger(engine.get()), "app.norvex/desktop_shortcut",
                               &HostSide::onMessage, &host);

    // Set before invoke, because onMessage sends whatever the buffer holds when the call reaches
    // it.
    host.answer = codec::encodeSuccess(codec::Value(true));
    // The name is UTF-16 here and UTF-8 in the expected map below: six letters, two bytes each,
    // the first being D9 86.
    const QVariantMap args{{QStringLiteral("name"), QStringLiteral("نورفكس")}};
    EXPECT_EQ(messenger->invoke(channel, QStringLiteral("create"), args).result(), QVariant(true));
    ASSERT_TRUE(host.lastCall.has_value());
    EXPECT_EQ(host.lastCall->method, "create");
    EXPECT_EQ(host.lastCall->arguments,
              codec::Value(codec::Map{
                  {codec::Value("name"), codec::Value("\xD9\x86\xD9\x88\xD8\xB1\xD9\x81\xD9\x83\xD8\xB3")}}));

    // An error envelope surfaces as a PlatformError when the future is waited on; its null details
    // become an invalid QVariant.
    host.answer = codec::encodeError({"bad-args", std::string("a name is needed"), codec::Value()});
    try {
        messenger->invoke(channel, QStringLiteral("create"), QVariant()).waitForFinished();
        ADD_FAILURE() << "no error";
    } catch (const PlatformError& e) {
        EXPECT_EQ(e.code(), QStringLiteral("bad-args"));
        EXPECT_EQ(e.message(), QStringLiteral("a name is needed"));
        EXPECT_FALSE(e.details().isValid());
    }

    host.answer.clear();
    EXPECT_THROW(messenger->invoke(channel, QStringLiteral("remove")).waitForFinished(), MissingPluginError);
    // A byte that forms no envelope is a format error, kept apart from the empty reply above.
    host.answer = {0x42};
    EXPECT_THROW(messenger->invoke(channel, QStringLiteral("create")).waitForFinished(), FormatError);

    // Registering a null callback removes the handler for that channel.
    NorvexMessengerSetCallback(NorvexEngineGetMessenger(engine.get()), "app.norvex/desktop_shortcut", nullptr, nullptr);
    EXPECT_FALSE(messenger->hasHandler(channel));
}

}  // namespace
}  // namespace norvex
