/*
 * Decodes a method call, checks the shortcut name in it, runs the caller's callback only for an
 * accepted name and encodes the outcome as the reply.
 */
#include "desktop_shortcut_call.h"

#include "engine/method_codec.h"
#include "shortcut_name.h"

namespace norvex::host {

std::vector<std::uint8_t> answerDesktopShortcutCall(const std::uint8_t* message, std::size_t size,
                                                    const CreateShortcut& create) {
    const auto call = codec::decodeMethodCall(message, size);
    if (!call || call->method != "create") return {};

    // Stays empty when the name is absent, not a string or not valid UTF-8, so these cases share
    // the error for an empty name.
    std::string name;
    if (const codec::Value* value = call->arguments.find("name")) {
        if (const auto* text = value->get<std::string>(); text && codec::isValidUtf8(*text)) name = *text;
    }
    if (name.empty()) return codec::encodeError({"bad-args", std::string("a name is needed"), codec::Value()});
    // A refused name is a successful reply carrying false, not an error.
    if (!isSafeShortcutName(name)) return codec::encodeSuccess(codec::Value(false));
    return codec::encodeSuccess(codec::Value(create(name)));
}

}  // namespace norvex::host
