// A stand-in for the UI engine, for testing the Windows host where the real engine is not
// available. It implements the engine's C interface on plain Win32 and writes what the host asked
// of it, one line at a time, to the file named by NORVEX_STAND_IN_LOG. For end-to-end runs it can
// refuse the view (NORVEX_STAND_IN_FAIL_VIEW=1), send the encoded calls listed in
// NORVEX_STAND_IN_CALLS (lines "<channel> <hex>") once the message loop runs, and then close the
// main window (NORVEX_STAND_IN_QUIT=1). The DPI is the system's, as on Windows.

#include "engine/engine_api.h"

// windows.h comes before every other Windows header.
#include <windows.h>

#include <shellscalingapi.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// Holds at most one handler per channel name; setting a channel again replaces the earlier handler
// together with its user data.
struct NorvexMessengerState {
    struct Callback {
        NorvexMessageCallback callback;
        void* user_data;
    };
    std::map<std::string, Callback> callbacks;
};

// The engine pointer does not own anything. The engine owns its registrars through its map, so the
// pointer stays valid for as long as the registrar exists.
struct NorvexPluginRegistrarState {
    NorvexEngineState* engine;
};

// Pointers to the messenger and to the registrars are handed out to callers. The messenger is a
// direct member and the registrars sit behind unique_ptr, so these addresses hold until the engine
// is deleted, even when the map grows.
struct NorvexEngineState {
    NorvexMessengerState messenger;
    std::map<std::string, std::unique_ptr<NorvexPluginRegistrarState>> registrars;
};

struct NorvexViewState {
    HWND window = nullptr;
};

// Owns the engine from the moment creation begins. The view is a member, so a view reference dies
// with its controller.
struct NorvexViewControllerState {
    std::unique_ptr<NorvexEngineState> engine;
    NorvexViewState view;
};

// One is allocated for each scripted call and freed when its answer is sent. It carries the
// channel name so that the answer can be logged under it.
struct NorvexResponseHandleState {
    std::string channel;
};

namespace {

constexpr UINT kRunCalls = WM_APP + 1;
constexpr wchar_t kViewClass[] = L"NORVEX_STAND_IN_VIEW";

// Gives an empty string for a variable that is unset, empty or too long. When the value does not
// fit, Windows returns the size it needs, which is at least sizeof(buffer), so the length check
// rejects it and the unfilled buffer is not read.
std::string Environment(const char* name) {
    char buffer[1024];
    const DWORD length = ::GetEnvironmentVariableA(name, buffer, sizeof(buffer));
    return length > 0 && length < sizeof(buffer) ? std::string(buffer, length) : std::string();
}

// Writes two lower-case digits per byte, high half first: 0x2d becomes "2d".
std::string Hex(const uint8_t* data, size_t size) {
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < size; ++i) {
        out += kDigits[data[i] >> 4];
        out += kDigits[data[i] & 15];
    }
    return out;
}

// Reads digits in pairs, so "2d74" gives 0x2d and 0x74. The bound i + 1 < size drops a single
// digit left at the end.
std::vector<uint8_t> FromHex(const std::string& text) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i + 1 < text.size(); i += 2)
        out.push_back(static_cast<uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
    return out;
}

void Log(const std::string& line) {
    const std::string path = Environment("NORVEX_STAND_IN_LOG");
    if (path.empty()) return;
    std::ofstream out(path, std::ios::app | std::ios::binary);
    out << line << "\n";
}

// The view's window procedure receives just a window handle, so the engine whose callbacks it
// should use is kept here. It is set once the view window exists and cleared when that engine's
// controller is destroyed.
NorvexEngineState* g_running_engine = nullptr;

// Runs inside the message loop: scripted calls first, then the font change, then the window
// report, and the optional close last, because closing destroys the windows that the report
// describes.
void RunScriptedCalls(HWND view) {
    const std::string script = Environment("NORVEX_STAND_IN_CALLS");
    if (!script.empty() && g_running_engine) {
        std::ifstream in(script, std::ios::binary);
        std::string channel, hex;
        // Fields are split on whitespace and read in pairs, so an entry needs a non-empty hex
        // field; a missing one would make the next channel name be read as hex.
        while (in >> channel >> hex) {
            const std::vector<uint8_t> bytes = FromHex(hex);
            const auto found = g_running_engine->messenger.callbacks.find(channel);
            if (found == g_running_engine->messenger.callbacks.end()) {
                Log("no-handler " + channel);
                continue;
            }
            // Ownership goes to the handler with the message. NorvexMessengerSendResponse frees
            // the handle, so the handler has to answer exactly once.
            auto* handle = new NorvexResponseHandleState{channel};
            // The message points into this iteration's channel and bytes, so a handler that needs
            // them after it returns must copy them.
            const NorvexMessage message{channel.c_str(), bytes.data(), bytes.size(), handle};
            found->second.callback(&g_running_engine->messenger, &message, found->second.user_data);
        }
    }
    // The view starts as a window of its own, and the host is expected to place it inside its main
    // window. If it has not, the root is the view itself, and content-parent below is logged as 0.
    HWND top = ::GetAncestor(view, GA_ROOT);
    // The system's font list changed: the host must pass it on (logged by ReloadSystemFonts).
    ::SendMessageW(top, WM_FONTCHANGE, 0, 0);
    // Screen coordinates; the report gives left, top, width and height, so edges 10, 10, 1290, 830
    // are logged as "window 10 10 1280 820".
    RECT frame{};
    ::GetWindowRect(top, &frame);
    std::ostringstream line;
    line << "window " << frame.left << " " << frame.top << " " << (frame.right - frame.left) << " "
         << (frame.bottom - frame.top) << " visible=" << (::IsWindowVisible(top) ? 1 : 0)
         << " content-parent=" << (::GetAncestor(view, GA_PARENT) == top ? 1 : 0);
    Log(line.str());
    if (Environment("NORVEX_STAND_IN_QUIT") == "1") ::DestroyWindow(top);
}

LRESULT CALLBACK ViewProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == kRunCalls) {
        RunScriptedCalls(window);
        return 0;
    }
    return ::DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

extern "C" {

// Logs what the host passed in and returns an engine that the caller owns until it is given to a
// view controller or to NorvexEngineDestroy.
NorvexEngineRef NorvexEngineCreate(const NorvexEngineProperties* properties) {
    if (!properties) return nullptr;
    // A std::string must not be built from a null pointer, so a missing property is logged as
    // "(null)"; the tests expect this for the entry point.
    auto text = [](const char* s) { return std::string(s ? s : "(null)"); };
    Log("engine assets=" + text(properties->assets_path) + " icu=" + text(properties->icu_data_path) +
        " module=" + text(properties->module_path) + " entry=" + text(properties->entry_point));
    Log("arguments " + std::to_string(properties->entry_argument_count));
    for (int i = 0; i < properties->entry_argument_count; ++i) {
        const char* arg = properties->entry_arguments[i];
        // Hex keeps an argument on one log line whatever bytes it holds, and an empty argument
        // still shows, as "[]".
        Log("argument [" + Hex(reinterpret_cast<const uint8_t*>(arg), std::strlen(arg)) + "]");
    }
    bool defaults = true;
    for (int64_t option : properties->options) defaults = defaults && option == 0;
    Log(defaults ? "options default" : "options set");
    return new NorvexEngineState;
}

// For an engine that no view controller has taken; a controller deletes its own engine, and a
// second delete would free it twice.
bool NorvexEngineDestroy(NorvexEngineRef engine) {
    delete engine;
    return true;
}

void NorvexEngineReloadSystemFonts(NorvexEngineRef) {
    Log("reload-fonts");
}

NorvexMessengerRef NorvexEngineGetMessenger(NorvexEngineRef engine) {
    return engine ? &engine->messenger : nullptr;
}

// Creates the registrar on the first request for a name and returns the same one afterwards. The
// request is logged each time, so a repeated one is visible to the tests.
NorvexPluginRegistrarRef NorvexEngineGetPluginRegistrar(NorvexEngineRef engine, const char* plugin_name) {
    Log(std::string("registrar ") + plugin_name);
    auto& slot = engine->registrars[plugin_name];
    if (!slot) slot = std::make_unique<NorvexPluginRegistrarState>(NorvexPluginRegistrarState{engine});
    return slot.get();
}

NorvexMessengerRef NorvexPluginRegistrarGetMessenger(NorvexPluginRegistrarRef registrar) {
    return registrar ? &registrar->engine->messenger : nullptr;
}

NorvexViewControllerRef NorvexViewControllerCreate(int width, int height, NorvexEngineRef engine) {
    auto controller = std::make_unique<NorvexViewControllerState>();
    // Ownership is taken before anything can fail, so both nullptr returns below also delete the
    // engine, and the caller must not use it afterwards.
    controller->engine.reset(engine);
    Log("view " + std::to_string(width) + " " + std::to_string(height));
    if (Environment("NORVEX_STAND_IN_FAIL_VIEW") == "1") {
        std::fputs("stand-in engine: the view was refused\n", stderr);
        return nullptr;
    }
    // The result of registering is not checked: a second view in the same process finds the class
    // already registered, and creating the window still works.
    WNDCLASSW view_class{};
    view_class.lpfnWndProc = ViewProcedure;
    view_class.hInstance = ::GetModuleHandleW(nullptr);
    view_class.lpszClassName = kViewClass;
    ::RegisterClassW(&view_class);
    controller->view.window = ::CreateWindowExW(0, kViewClass, L"", WS_POPUP, 0, 0, width, height, nullptr, nullptr,
                                                ::GetModuleHandleW(nullptr), nullptr);
    if (!controller->view.window) return nullptr;
    // Set before the message is posted. Posting rather than sending delays the script until the
    // host's loop dispatches it, after the host has had time to register plugins, set its channel
    // handlers and place the view.
    g_running_engine = controller->engine.get();
    ::PostMessageW(controller->view.window, kRunCalls, 0, 0);
    return controller.release();
}

// Destroying the main window also destroys a view placed inside it, so IsWindow is asked before
// the handle is destroyed here. The global engine pointer is cleared before the delete so that it
// does not dangle.
void NorvexViewControllerDestroy(NorvexViewControllerRef controller) {
    if (!controller) return;
    Log("view-destroyed");
    if (controller->view.window && ::IsWindow(controller->view.window)) ::DestroyWindow(controller->view.window);
    if (g_running_engine == controller->engine.get()) g_running_engine = nullptr;
    delete controller;
}

NorvexEngineRef NorvexViewControllerGetEngine(NorvexViewControllerRef controller) {
    return controller ? controller->engine.get() : nullptr;
}

NorvexViewRef NorvexViewControllerGetView(NorvexViewControllerRef controller) {
    return controller && controller->view.window ? &controller->view : nullptr;
}

void NorvexViewControllerForceRedraw(NorvexViewControllerRef controller) {
    if (controller && controller->view.window) ::InvalidateRect(controller->view.window, nullptr, FALSE);
}

// Returning false claims no message, which leaves the host to handle each one itself.
bool NorvexViewControllerHandleTopLevelWindowMessage(NorvexViewControllerRef, void*, uint32_t, uintptr_t, intptr_t,
                                                     intptr_t*) {
    return false;
}

uintptr_t NorvexViewGetNativeWindow(NorvexViewRef view) {
    return view ? reinterpret_cast<uintptr_t>(view->window) : 0;
}

void* NorvexViewGetToolkitWidget(NorvexViewRef) {
    return nullptr;
}

// Looks the function up at run time and falls back to 96, the unscaled DPI, when the library or
// function is missing or the call fails.
uint32_t NorvexGetDpiForMonitor(void* monitor) {
    UINT dpi_x = 96, dpi_y = 96;
    HMODULE shcore = ::LoadLibraryA("shcore.dll");
    if (shcore) {
        using GetDpi = HRESULT(WINAPI*)(HMONITOR, MONITOR_DPI_TYPE, UINT*, UINT*);
        auto get_dpi = reinterpret_cast<GetDpi>(reinterpret_cast<void*>(::GetProcAddress(shcore, "GetDpiForMonitor")));
        if (!get_dpi || FAILED(get_dpi(static_cast<HMONITOR>(monitor), MDT_EFFECTIVE_DPI, &dpi_x, &dpi_y))) dpi_x = 96;
        ::FreeLibrary(shcore);
    }
    return dpi_x;
}

void NorvexResyncOutputStreams(void) {
    Log("resync-streams");
}

// A null callback removes the channel; a scripted call to it is then logged as "no-handler".
void NorvexMessengerSetCallback(NorvexMessengerRef messenger, const char* channel, NorvexMessageCallback callback,
                                void* user_data) {
    if (callback)
        messenger->callbacks[channel] = {callback, user_data};
    else
        messenger->callbacks.erase(channel);
}

void NorvexMessengerSendResponse(NorvexMessengerRef, NorvexResponseHandleRef response_handle, const uint8_t* data,
                                 size_t data_size) {
    // Takes the handle back, so it is freed on return and must not be used for a second answer. An
    // answer without bytes is logged as "[]".
    std::unique_ptr<NorvexResponseHandleState> handle(response_handle);
    Log("answer " + handle->channel + " [" + Hex(data, data_size) + "]");
}

}  // extern "C"
