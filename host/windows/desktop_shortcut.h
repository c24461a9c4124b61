#pragma once

#include "engine/engine_api.h"

#include <cstdint>
#include <string>
#include <vector>

// The answer to one encoded call on "app.norvex/desktop_shortcut".
std::vector<std::uint8_t> HandleDesktopShortcutCall(const std::uint8_t* message, std::size_t size);
// Saves "<Desktop>\<name>.lnk" pointing at this program; false when any step fails.
bool CreateDesktopShortcut(const std::wstring& name);
// The application user model id of a packaged process; empty otherwise.
std::wstring CurrentAppUserModelId();

// The channel object: installs the handler on the messenger, removes it when destroyed.
class DesktopShortcutChannel {
public:
    explicit DesktopShortcutChannel(NorvexMessengerRef messenger);
    ~DesktopShortcutChannel();
    DesktopShortcutChannel(const DesktopShortcutChannel&) = delete;
    DesktopShortcutChannel& operator=(const DesktopShortcutChannel&) = delete;

private:
    NorvexMessengerRef messenger_;
};
