#include "engine_window.h"

#include "plugin_registrant.h"

NorvexEngineRef CreateEngine(const EngineProject& project) {
    std::vector<const char*> arguments;
    for (const std::string& argument : project.entry_arguments) arguments.push_back(argument.c_str());
    NorvexEngineProperties properties{};
    properties.assets_path = project.assets_path.c_str();
    properties.icu_data_path = project.icu_data_path.c_str();
    properties.module_path = project.module_path.c_str();
    properties.entry_point = project.entry_point.empty() ? nullptr : project.entry_point.c_str();
    properties.entry_argument_count = static_cast<int>(arguments.size());
    properties.entry_arguments = arguments.data();
    for (size_t i = 0; i < project.options.size(); ++i) properties.options[i] = project.options[i];
    return NorvexEngineCreate(&properties);
}

EngineWindow::EngineWindow(const EngineProject& project) : project_(project) {}

EngineWindow::~EngineWindow() {
    // Release here, while the overrides still exist.
    Release();
}

bool EngineWindow::OnOpened() {
    if (!Win32Window::OnOpened()) return false;
    const RECT frame = ContentArea();
    if (view_controller_) {
        NorvexViewControllerDestroy(view_controller_);
        view_controller_ = nullptr;
    }
    if (NorvexEngineRef engine = CreateEngine(project_))
        view_controller_ = NorvexViewControllerCreate(frame.right - frame.left, frame.bottom - frame.top, engine);
    NorvexEngineRef engine = view_controller_ ? NorvexViewControllerGetEngine(view_controller_) : nullptr;
    NorvexViewRef view = view_controller_ ? NorvexViewControllerGetView(view_controller_) : nullptr;
    if (!engine || !view) return false;

    RegisterNativePlugins(engine);
    desktop_shortcut_channel_ = std::make_unique<DesktopShortcutChannel>(NorvexEngineGetMessenger(engine));
    SetContent(reinterpret_cast<HWND>(NorvexViewGetNativeWindow(view)));
    NorvexViewControllerForceRedraw(view_controller_);
    return true;
}

void EngineWindow::OnReleased() {
    desktop_shortcut_channel_.reset();
    if (view_controller_) {
        NorvexViewControllerDestroy(view_controller_);
        view_controller_ = nullptr;
    }
}

LRESULT EngineWindow::HandleMessage(HWND hwnd, UINT const message, WPARAM const wparam, LPARAM const lparam) noexcept {
    if (view_controller_) {
        intptr_t result = 0;
        if (NorvexViewControllerHandleTopLevelWindowMessage(view_controller_, hwnd, message, wparam, lparam, &result))
            return result;
    }
    if (message == WM_FONTCHANGE && view_controller_)
        NorvexEngineReloadSystemFonts(NorvexViewControllerGetEngine(view_controller_));
    return Win32Window::HandleMessage(hwnd, message, wparam, lparam);
}
