#pragma once

#include <windows.h>

#include <optional>
#include <string>

// A top-level Win32 window with one child content window.
class Win32Window {
public:
    struct Point {
        Point(unsigned int px, unsigned int py) : x(px), y(py) {}
        unsigned int x;
        unsigned int y;
    };
    struct Size {
        Size(unsigned int w, unsigned int h) : width(w), height(h) {}
        unsigned int width;
        unsigned int height;
    };

    Win32Window();
    virtual ~Win32Window();
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    // Creates the window, hidden, at origin and size in logical pixels scaled by the monitor's
    // DPI; true when it exists and OnOpened succeeded.
    bool Open(const std::wstring& title, const Point& origin, const Size& size);
    // Runs OnReleased, destroys the window and unregisters the class after the last window.
    void Release();
    void SetContent(HWND content);
    HWND GetHandle() const { return window_handle_; }
    void SetQuitWhenDestroyed(bool quit_when_destroyed) { quit_when_destroyed_ = quit_when_destroyed; }
    RECT ContentArea() const;

protected:
    virtual LRESULT HandleMessage(HWND window, UINT const message, WPARAM const wparam, LPARAM const lparam) noexcept;
    virtual bool OnOpened();
    virtual void OnReleased();

private:
    friend LRESULT CALLBACK WindowProcedure(HWND window, UINT const message, WPARAM const wparam,
                                            LPARAM const lparam) noexcept;
    static Win32Window* FromHandle(HWND window) noexcept;

    bool quit_when_destroyed_ = false;
    HWND window_handle_ = nullptr;
    HWND child_content_ = nullptr;
};

LRESULT CALLBACK WindowProcedure(HWND window, UINT const message, WPARAM const wparam, LPARAM const lparam) noexcept;

// Whether the user's apps use the dark theme: the DWORD "AppsUseLightTheme" is 0. Nothing when
// the value cannot be read as a DWORD.
std::optional<bool> UserPrefersDarkTitleBar();
// Sets the dark or light title bar from the user's app theme; nothing when it is unknown.
void ApplyTitleBarTheme(HWND window);
