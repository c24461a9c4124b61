/*
 * Creates top-level windows and routes their messages to C++ objects. Open registers the shared
 * window class when needed and passes the object to CreateWindowExW; WindowProcedure stores that
 * pointer in the window's user data on WM_NCCREATE, and later messages go through it to
 * HandleMessage. The destructor, a repeated Open and WM_DESTROY all tear down through Release,
 * which uses the global object count to decide when the class can go.
 */
#include "win32_window.h"

#include "engine/engine_api.h"
#include "resources/resource.h"

#include <dwmapi.h>

namespace {

constexpr const wchar_t kWindowClassName[] = L"NORVEX_HOST_WINDOW";
// Immersive dark mode; older SDK headers do not name it.
constexpr DWORD kDwmUseImmersiveDarkMode = 20;
constexpr UINT kDwmColorizationColorChanged = 0x0320;

bool g_class_registered = false;
// Counts Win32Window objects from constructor to destructor, whether or not they have a window
// open.
int g_active_window_count = 0;

// The function is looked up at run time because a direct import would stop the program from
// loading on Windows versions whose User32 lacks it. It has to be called while WM_NCCREATE is
// handled.
void EnableFullDpiSupportIfAvailable(HWND window) {
    HMODULE user32 = ::LoadLibraryA("User32.dll");
    if (!user32) return;
    using EnableNonClientDpiScaling = BOOL(WINAPI*)(HWND);
    auto enable = reinterpret_cast<EnableNonClientDpiScaling>(
        reinterpret_cast<void*>(::GetProcAddress(user32, "EnableNonClientDpiScaling")));
    if (enable) enable(window);
    ::FreeLibrary(user32);
}

// Drops the fraction: at 144 DPI the scale is 1.5, so 101 becomes 151.
int Scale(unsigned int source, double scale) {
    return static_cast<int>(source * scale);
}

}  // namespace

std::optional<bool> UserPrefersDarkTitleBar() {
    DWORD light = 0;
    DWORD size = sizeof(light);
    const LSTATUS result =
        ::RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                       L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &light, &size);
    if (result != ERROR_SUCCESS) return std::nullopt;
    return light == 0;
}

void ApplyTitleBarTheme(HWND window) {
    const std::optional<bool> dark = UserPrefersDarkTitleBar();
    if (!dark) return;
    // The attribute is a four-byte BOOL, so a C++ bool would have the wrong size.
    const BOOL value = *dark ? TRUE : FALSE;
    ::DwmSetWindowAttribute(window, kDwmUseImmersiveDarkMode, &value, sizeof(value));
}

Win32Window::Win32Window() {
    ++g_active_window_count;
}

Win32Window::~Win32Window() {
    // Lowered before Release, so the last object finds 0 there and unregisters the class. Virtual
    // calls made from here reach the base versions, so a derived OnReleased does not run.
    --g_active_window_count;
    Release();
}

bool Win32Window::Open(const std::wstring& title, const Point& origin, const Size& size) {
    // This object is itself counted, so the class stays registered here. OnReleased runs even
    // before a first window exists, and overrides must cope with that.
    Release();
    if (!g_class_registered) {
        WNDCLASSW window_class{};
        window_class.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        window_class.lpszClassName = kWindowClassName;
        window_class.style = CS_HREDRAW | CS_VREDRAW;
        window_class.hInstance = ::GetModuleHandleW(nullptr);
        window_class.hIcon = ::LoadIconW(window_class.hInstance, MAKEINTRESOURCEW(IDI_APP_ICON));
        window_class.lpfnWndProc = WindowProcedure;
        ::RegisterClassW(&window_class);
        g_class_registered = true;
    }

    // The unscaled origin picks the monitor, whose DPI then scales that same origin: 10 at 120 DPI
    // becomes 12.
    const POINT target{static_cast<LONG>(origin.x), static_cast<LONG>(origin.y)};
    HMONITOR monitor = ::MonitorFromPoint(target, MONITOR_DEFAULTTONEAREST);
    const double scale = NorvexGetDpiForMonitor(monitor) / 96.0;

    HWND window = ::CreateWindowExW(0, kWindowClassName, title.c_str(), WS_OVERLAPPEDWINDOW, Scale(origin.x, scale),
                                    Scale(origin.y, scale), Scale(size.width, scale), Scale(size.height, scale),
                                    nullptr, nullptr, ::GetModuleHandleW(nullptr), this);
    if (!window) return false;
    ApplyTitleBarTheme(window);
    // A false from OnOpened leaves the window in existence until Release or the next Open.
    return OnOpened();
}

void Win32Window::Release() {
    OnReleased();
    // DestroyWindow sends WM_DESTROY before it returns, and that handler calls Release again. It
    // clears the handle first, so the inner call skips this block, but OnReleased runs a second
    // time.
    if (window_handle_) {
        ::DestroyWindow(window_handle_);
        window_handle_ = nullptr;
    }
    if (g_active_window_count == 0 && g_class_registered) {
        ::UnregisterClassW(kWindowClassName, nullptr);
        g_class_registered = false;
    }
}

// Needs an open window: with a null parent, SetParent would make the desktop the parent.
void Win32Window::SetContent(HWND content) {
    child_content_ = content;
    ::SetParent(content, window_handle_);
    const RECT frame = ContentArea();
    ::MoveWindow(content, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top, TRUE);
    ::SetFocus(child_content_);
}

RECT Win32Window::ContentArea() const {
    RECT frame{};
    ::GetClientRect(window_handle_, &frame);
    return frame;
}

bool Win32Window::OnOpened() {
    return true;
}

void Win32Window::OnReleased() {}

Win32Window* Win32Window::FromHandle(HWND window) noexcept {
    return reinterpret_cast<Win32Window*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
}

LRESULT CALLBACK WindowProcedure(HWND window, UINT const message, WPARAM const wparam, LPARAM const lparam) noexcept {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        auto* that = static_cast<Win32Window*>(create->lpCreateParams);
        EnableFullDpiSupportIfAvailable(window);
        // Stored here, not in Open, because messages such as WM_CREATE reach HandleMessage before
        // CreateWindowExW returns.
        that->window_handle_ = window;
    } else if (Win32Window* that = Win32Window::FromHandle(window)) {
        return that->HandleMessage(window, message, wparam, lparam);
    }
    return ::DefWindowProcW(window, message, wparam, lparam);
}

LRESULT Win32Window::HandleMessage(HWND window, UINT const message, WPARAM const wparam, LPARAM const lparam) noexcept {
    switch (message) {
        case WM_DESTROY:
            window_handle_ = nullptr;
            Release();
            if (quit_when_destroyed_) ::PostQuitMessage(0);
            return 0;
        case WM_SIZE: {
            if (child_content_) {
                const RECT frame = ContentArea();
                ::MoveWindow(child_content_, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top,
                             TRUE);
            }
            return 0;
        }
        case WM_ACTIVATE:
            if (child_content_) ::SetFocus(child_content_);
            return 0;
        case WM_DPICHANGED: {
            const auto* suggested = reinterpret_cast<const RECT*>(lparam);
            ::SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                           suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        case kDwmColorizationColorChanged:
            ApplyTitleBarTheme(window);
            return 0;
        default:
            return ::DefWindowProcW(window_handle_, message, wparam, lparam);
    }
}
