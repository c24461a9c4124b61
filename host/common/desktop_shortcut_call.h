#pragma once

// The platform-free half of the "app.norvex/desktop_shortcut" channel: decoding the call,
// checking its arguments and the name, and encoding the answer. The platform half only makes the
// shortcut file.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace norvex::host {

inline constexpr char kDesktopShortcutChannel[] = "app.norvex/desktop_shortcut";

// Makes a shortcut named `nameUtf8` on the Desktop; true when the file was saved.
using CreateShortcut = std::function<bool(const std::string& nameUtf8)>;

// Answers one encoded method call: "create" with {"name": text} gives the boolean from `create`;
// an unsafe name gives false without calling it; arguments that are not a map, a missing or
// non-text "name", invalid UTF-8 or an empty text give the error "bad-args" / "a name is needed";
// any other method and an undecodable message give the empty ("not implemented") answer.
std::vector<std::uint8_t> answerDesktopShortcutCall(const std::uint8_t* message, std::size_t size,
                                                    const CreateShortcut& create);

}  // namespace norvex::host
