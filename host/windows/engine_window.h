#pragma once

#include "desktop_shortcut.h"
#include "engine/engine_api.h"
#include "engine_project.h"
#include "win32_window.h"

#include <memory>

// The main window: the engine's view as its content.
class EngineWindow : public Win32Window {
public:
    explicit EngineWindow(const EngineProject& project);
    ~EngineWindow() override;

protected:
    bool OnOpened() override;
    void OnReleased() override;
    LRESULT HandleMessage(HWND window, UINT const message, WPARAM const wparam, LPARAM const lparam) noexcept override;

private:
    EngineProject project_;
    NorvexViewControllerRef view_controller_ = nullptr;
    std::unique_ptr<DesktopShortcutChannel> desktop_shortcut_channel_;
};
