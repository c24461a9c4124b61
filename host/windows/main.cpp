#include "engine_project.h"
#include "engine_window.h"
#include "utils.h"

// windows.h comes before every other Windows header.
#include <windows.h>

#include <objbase.h>

int APIENTRY wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
    AttachOrCreateConsole();
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    EngineProject project("data");
    project.entry_arguments = CommandLineArgumentsUtf8();

    EngineWindow window(project);
    if (!window.Open(L"\u0646\u0648\u0631\u0641\u0643\u0633", Win32Window::Point(10, 10), Win32Window::Size(1280, 820)))
        return EXIT_FAILURE;
    window.SetQuitWhenDestroyed(true);

    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    ::CoUninitialize();
    return EXIT_SUCCESS;
}
