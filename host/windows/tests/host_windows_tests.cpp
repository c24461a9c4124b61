// Tests of the Windows host, run under wine: `norvex_host_tests <group>`. Groups that start the
// host run norvex.exe from the same folder against the stand-in engine and read its log.

#include "desktop_shortcut.h"
#include "engine/method_codec.h"
#include "tests/host_test_support.h"
#include "utils.h"
#include "win32_window.h"

// windows.h comes before every other Windows header.
#include <windows.h>

#include <knownfolders.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace codec = norvex::codec;

// tests/update_launch_tests.cpp.
void TestUpdateLaunch();

namespace {

using host_test::ExeFolder;
using host_test::FileExists;

// An exit code of 0xFFFFFFFF means the host could not be started, and 99 that it was ended after
// the timeout; neither matches the 0 or 1 the tests expect.
struct HostRun {
    DWORD exit_code = 0xFFFFFFFF;
    std::vector<std::string> log;
    bool Has(const std::string& line) const {
        for (const std::string& l : log)
            if (l == line) return true;
        return false;
    }
    // Searching backwards from position 0 can match only at the start of the line, so "view " does
    // not match text further along.
    bool HasPrefix(const std::string& prefix) const {
        for (const std::string& l : log)
            if (l.rfind(prefix, 0) == 0) return true;
        return false;
    }
};

// Starts norvex.exe with `arguments` (already quoted) and the stand-in's settings; waits for it.
HostRun RunHost(const std::wstring& arguments, const std::map<std::string, std::string>& settings) {
    const std::wstring folder = ExeFolder();
    const std::string log_path = Utf8FromWide((folder + L"\\stand_in.log").c_str());
    ::DeleteFileW((folder + L"\\stand_in.log").c_str());
    // The host inherits this process's environment, so optional settings from an earlier run are
    // removed. Otherwise view-failure would leave its refusal switched on for window-size, which
    // follows it when all groups run.
    const char* names[] = {"NORVEX_STAND_IN_FAIL_VIEW", "NORVEX_STAND_IN_CALLS"};
    for (const char* name : names) ::SetEnvironmentVariableA(name, nullptr);
    ::SetEnvironmentVariableA("NORVEX_STAND_IN_LOG", log_path.c_str());
    ::SetEnvironmentVariableA("NORVEX_STAND_IN_QUIT", "1");
    // Applied last, so a test can override the defaults above.
    for (const auto& [name, value] : settings) ::SetEnvironmentVariableA(name.c_str(), value.c_str());

    const std::wstring exe = folder + L"\\norvex.exe";
    // CreateProcessW may write to its command line, so it needs a mutable buffer. The arguments
    // are appended as they stand and must begin with a space, as in L" --tray".
    std::wstring command_line = L"\"" + exe + L"\"" + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    HostRun run;
    if (!::CreateProcessW(exe.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                          &startup, &process)) {
        std::fprintf(stderr, "cannot start norvex.exe (%lu)\n", ::GetLastError());
        return run;
    }
    // A host that does not end within 60 seconds is stopped with code 99, so a hang becomes a
    // failed check instead of blocking the tests.
    if (::WaitForSingleObject(process.hProcess, 60000) != WAIT_OBJECT_0) ::TerminateProcess(process.hProcess, 99);
    ::GetExitCodeProcess(process.hProcess, &run.exit_code);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    std::ifstream in(log_path, std::ios::binary);
    for (std::string line; std::getline(in, line);) run.log.push_back(line);
    return run;
}

std::string Hex(const std::vector<uint8_t>& bytes) {
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    for (uint8_t b : bytes) {
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out;
}

std::vector<uint8_t> Call(const std::string& method, const codec::Value& arguments) {
    return codec::encodeMethodCall({method, arguments});
}

codec::Value NameArgs(codec::Value name) {
    return codec::Value(codec::Map{{codec::Value("name"), std::move(name)}});
}

// Returns an empty path on failure. The buffer is released either way, since freeing null does
// nothing.
std::wstring DesktopFolder() {
    PWSTR desktop = nullptr;
    std::wstring folder;
    if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_Desktop, 0, nullptr, &desktop))) folder = desktop;
    ::CoTaskMemFree(desktop);
    return folder;
}

// Reads a link back: its target path and working folder.
bool ReadLink(const std::wstring& path, std::wstring* target, std::wstring* working_folder) {
    // Needs COM to be initialised on this thread. The shell link object is loaded from the file
    // through its IPersistFile interface, and each step runs only if the one before it succeeded.
    // On failure the outputs may be unset or only partly set.
    IShellLinkW* link = nullptr;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                  reinterpret_cast<void**>(&link))))
        return false;
    IPersistFile* file = nullptr;
    bool ok = SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
              SUCCEEDED(file->Load(path.c_str(), STGM_READ));
    wchar_t buffer[MAX_PATH] = {};
    if (ok) ok = SUCCEEDED(link->GetPath(buffer, MAX_PATH, nullptr, SLGP_RAWPATH));
    if (ok) *target = buffer;
    if (ok) ok = SUCCEEDED(link->GetWorkingDirectory(buffer, MAX_PATH));
    if (ok) *working_folder = buffer;
    if (file) file->Release();
    link->Release();
    return ok;
}

void TestConversions() {
    CHECK(Utf8FromWide(nullptr).empty());
    CHECK(Utf8FromWide(L"").empty());
    CHECK(Utf8FromWide(L"--tray") == "--tray");
    // U+0646 is 11001 000110 in binary, which UTF-8 carries as D9 86; the other two letters follow
    // the same pattern.
    CHECK(Utf8FromWide(L"\u0646\u0648\u0631") == "\xD9\x86\xD9\x88\xD8\xB1");
    // One bad unit empties the whole result; the valid letters around it are not kept.
    CHECK(Utf8FromWide(L"a\xD800z").empty());  // a lone surrogate
    // The surrogate pair joins into U+1F600, which takes four bytes in UTF-8.
    CHECK(Utf8FromWide(L"\xD83D\xDE00") == "\xF0\x9F\x98\x80");
    CHECK(WideFromUtf8("").empty());
    CHECK(WideFromUtf8("\xD9\x86\xD9\x88\xD8\xB1") == L"\u0646\u0648\u0631");
    // C3 opens a two-byte sequence, but 28 is not a continuation byte.
    CHECK(WideFromUtf8("\xC3\x28").empty());
    CHECK(WideFromUtf8("\xED\xA0\x80").empty());  // an encoded surrogate
    // The length is carried through, so an embedded zero does not cut the text short.
    CHECK(WideFromUtf8(std::string("a\0b", 3)) == std::wstring(L"a\0b", 3));

    using Args = std::vector<std::string>;
    // The first word is the program's own path and is left out, also when it is quoted and holds
    // spaces.
    CHECK(CommandLineArgumentsUtf8(L"norvex.exe") == Args{});
    CHECK(CommandLineArgumentsUtf8(L"\"C:\\Program Files\\Norvex\\norvex.exe\" --tray") == Args{"--tray"});
    CHECK((CommandLineArgumentsUtf8(L"norvex.exe \"a b\" c") == Args{"a b", "c"}));
    // An argument that cannot be converted becomes an empty string and keeps its place, so the
    // ones after it do not shift.
    CHECK((CommandLineArgumentsUtf8(L"norvex.exe x\xD800 --tray") == Args{"", "--tray"}));
}

void TestArguments() {
    const HostRun none = RunHost(L"", {});
    CHECK(none.exit_code == 0);
    CHECK(none.Has("arguments 0"));
    CHECK(none.Has("engine assets=data\\norvex_assets icu=data\\icudtl.dat module=data\\app.so entry=(null)"));
    CHECK(none.Has("options default"));

    const HostRun tray = RunHost(L" --tray", {});
    CHECK(tray.exit_code == 0);
    CHECK(tray.Has("arguments 1"));
    // Arguments are logged in hex, so this looks for [2d2d74726179].
    CHECK(tray.Has("argument [" + Hex({'-', '-', 't', 'r', 'a', 'y'}) + "]"));

    // The same bad argument as in the conversion test, now through the real process: the engine
    // still receives two arguments, the first empty.
    const HostRun surrogate = RunHost(L" a\xD800z --tray", {});
    CHECK(surrogate.exit_code == 0);
    CHECK(surrogate.Has("arguments 2"));
    CHECK(surrogate.Has("argument []"));

    // The window stays hidden (the application shows it) and holds the engine's view.
    CHECK(none.HasPrefix("window ") && none.log.size() > 0);
    bool hidden_with_content = false;
    for (const std::string& line : none.log)
        if (line.rfind("window ", 0) == 0)
            hidden_with_content = line.find("visible=0 content-parent=1") != std::string::npos;
    CHECK(hidden_with_content);

    // Plugins: every registrar is asked in order; crash reporting registers nothing.
    std::vector<std::string> order;
    // Keeps registrar and plugin lines in log order, so the comparison below catches a missing,
    // repeated or misplaced registration.
    for (const std::string& line : none.log)
        if (line.rfind("registrar ", 0) == 0 || line.rfind("plugin ", 0) == 0) order.push_back(line);
    const std::vector<std::string> names = {"AppLinks",  "Connectivity",  "FileSelector",    "LocalTimeZone",
                                            "AudioLibs", "AudioRecorder", "ScreenRetriever", "CrashReporting",
                                            "Share",     "TrayManager",   "UrlLauncher",     "WindowManager"};
    // Twelve registrar lines and eleven plugin lines, 23 in all, each plugin line directly after
    // its registrar.
    std::vector<std::string> expected;
    for (const std::string& name : names) {
        expected.push_back("registrar " + name + "Plugin");
        if (name != "CrashReporting") expected.push_back("plugin " + name + "Plugin");
    }
    CHECK(order == expected);
    CHECK(none.Has("reload-fonts"));
    // Released on the way out.
    CHECK(none.Has("view-destroyed"));
}

// The monitor's DPI comes from the system setting (LogPixels), which wine applies to new processes.
void SetSystemDpi(DWORD dpi) {
    ::RegSetKeyValueW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", L"LogPixels", REG_DWORD, &dpi, sizeof(dpi));
}

// The window is 1280 by 820 at 10, 10 at 96 DPI and scales by dpi / 96. At 120 the factor is 1.25:
// 10 becomes 12.5, cut to 12, and the size becomes 1600 by 1025. At 144 it is 1.5, giving 15, 15,
// 1920 and 1230.
void TestWindowSize() {
    struct Case {
        DWORD dpi;
        const char* window;
    };
    // The space ending each prefix stops a longer height from matching. The 96 case stays last so
    // that the system setting is back at 96 when the group ends.
    const Case cases[] = {
        {120, "window 12 12 1600 1025 "},
        {144, "window 15 15 1920 1230 "},
        {96, "window 10 10 1280 820 "},
    };
    for (const Case& c : cases) {
        SetSystemDpi(c.dpi);
        const HostRun run = RunHost(L"", {});
        CHECK(run.exit_code == 0);
        const bool found = run.HasPrefix(c.window);
        if (!found)
            for (const std::string& line : run.log) std::fprintf(stderr, "  dpi %lu: %s\n", c.dpi, line.c_str());
        CHECK(found);
    }
}

void TestViewFailure() {
    const HostRun run = RunHost(L"", {{"NORVEX_STAND_IN_FAIL_VIEW", "1"}});
    CHECK(run.exit_code == 1);
    CHECK(run.HasPrefix("view "));
    CHECK(!run.HasPrefix("window "));  // no message loop ran
    CHECK(!run.HasPrefix("registrar "));
}

// The registry value says whether apps use the light theme, so the expected answer is its inverse:
// 0 means dark and 1 means light. A missing value gives no preference, which differs from false.
// The group changes the current user's setting and leaves the value deleted.
void TestTitleBar() {
    const wchar_t* key = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
    auto set_dword = [&](DWORD value) {
        ::RegSetKeyValueW(HKEY_CURRENT_USER, key, L"AppsUseLightTheme", REG_DWORD, &value, sizeof(value));
    };
    set_dword(0);
    CHECK(UserPrefersDarkTitleBar() == std::optional<bool>(true));
    set_dword(1);
    CHECK(UserPrefersDarkTitleBar() == std::optional<bool>(false));
    // Same name, but stored as text, so its type alone has to rule it out.
    const wchar_t text[] = L"0";
    ::RegSetKeyValueW(HKEY_CURRENT_USER, key, L"AppsUseLightTheme", REG_SZ, text, sizeof(text));
    CHECK(UserPrefersDarkTitleBar() == std::nullopt);  // only a DWORD counts
    ::RegDeleteKeyValueW(HKEY_CURRENT_USER, key, L"AppsUseLightTheme");
    CHECK(UserPrefersDarkTitleBar() == std::nullopt);

    // The host starts with each of them.
    set_dword(0);
    CHECK(RunHost(L"", {}).exit_code == 0);
    ::RegDeleteKeyValueW(HKEY_CURRENT_USER, key, L"AppsUseLightTheme");
    CHECK(RunHost(L"", {}).exit_code == 0);
}

// Calls the handler directly first, then through a running host. Three answers are told apart: an
// encoded error for unusable arguments, an encoded true or false for a create request, and no
// bytes for an unknown method or an undecodable message.
void TestDesktopShortcut() {
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const codec::ErrorAnswer bad_args{"bad-args", std::string("a name is needed"), codec::Value()};
    const std::vector<uint8_t> bad = codec::encodeError(bad_args);
    auto answer = [](const std::vector<uint8_t>& message) {
        return HandleDesktopShortcutCall(message.data(), message.size());
    };

    // Arguments that give no name.
    const codec::Value no_names[] = {NameArgs(codec::Value("")),
                                     codec::Value("Norvex"),
                                     NameArgs(codec::Value(std::int32_t{5})),
                                     codec::Value(),
                                     NameArgs(codec::Value("\xFF")),
                                     codec::Value(codec::Map{})};
    for (const codec::Value& arguments : no_names) CHECK(answer(Call("create", arguments)) == bad);
    CHECK(answer(Call("remove", NameArgs(codec::Value("Norvex")))).empty());
    const std::vector<uint8_t> garbage = {0x07, 0x09, 'x'};
    CHECK(answer(garbage).empty());

    const std::wstring desktop = DesktopFolder();
    CHECK(!desktop.empty());
    const std::vector<uint8_t> yes = codec::encodeSuccess(codec::Value(true));
    const std::vector<uint8_t> no = codec::encodeSuccess(codec::Value(false));

    const std::wstring link = desktop + L"\\Norvex.lnk";
    ::DeleteFileW(link.c_str());
    CHECK(answer(Call("create", NameArgs(codec::Value("Norvex")))) == yes);
    CHECK(FileExists(link));
    std::wstring target, working;
    CHECK(ReadLink(link, &target, &working));
    wchar_t exe[MAX_PATH];
    const DWORD length = ::GetModuleFileNameW(nullptr, exe, MAX_PATH);
    // Compared without regard to case, as Windows paths are. Called in this process, the handler
    // links to the test executable; through the host further down, the target is norvex.exe.
    CHECK(::CompareStringOrdinal(target.c_str(), -1, exe, static_cast<int>(length), TRUE) == CSTR_EQUAL);
    CHECK(::CompareStringOrdinal(working.c_str(), -1, ExeFolder().c_str(), -1, TRUE) == CSTR_EQUAL);
    ::DeleteFileW(link.c_str());

    const std::wstring arabic = desktop + L"\\\u0646\u0648\u0631\u0641\u0643\u0633.lnk";
    CHECK(answer(Call("create", NameArgs(codec::Value("\xD9\x86\xD9\x88\xD8\xB1\xD9\x81\xD9\x83\xD8\xB3")))) == yes);
    CHECK(FileExists(arabic));
    ::DeleteFileW(arabic.c_str());

    // Unsafe names are refused before anything is written.
    const char* unsafe[] = {"a|b?", "..\\Norvex", "../Norvex", "sub\\Norvex", "CON", "com1", "C:Norvex", "a\tb"};
    for (const char* name : unsafe) CHECK(answer(Call("create", NameArgs(codec::Value(name)))) == no);
    CHECK(!FileExists(desktop + L"\\a|b?.lnk"));
    // Resolves where "..\Norvex" would have put the link, one folder above the desktop, and checks
    // that nothing is there.
    wchar_t parent[MAX_PATH];
    CHECK(::GetFullPathNameW((desktop + L"\\..\\Norvex.lnk").c_str(), MAX_PATH, parent, nullptr) > 0);
    CHECK(!FileExists(parent));

    // Through the running host: the channel lives on the engine's messenger.
    const std::wstring script = ExeFolder() + L"\\calls.txt";
    {
        // The inner block closes the stream, so the script is fully written before the host starts
        // and reads it.
        std::ofstream out(Utf8FromWide(script.c_str()), std::ios::binary);
        out << "app.norvex/desktop_shortcut " << Hex(Call("create", NameArgs(codec::Value("Norvex")))) << "\n";
        out << "app.norvex/desktop_shortcut " << Hex(Call("remove", codec::Value())) << "\n";
    }
    const HostRun run = RunHost(L"", {{"NORVEX_STAND_IN_CALLS", Utf8FromWide(script.c_str())}});
    CHECK(run.exit_code == 0);
    CHECK(run.Has("answer app.norvex/desktop_shortcut [" + Hex(yes) + "]"));
    CHECK(run.Has("answer app.norvex/desktop_shortcut []"));
    // The earlier link was deleted, so finding it again shows that the host created it.
    CHECK(ReadLink(link, &target, &working));
    CHECK(::CompareStringOrdinal(target.c_str(), -1, (ExeFolder() + L"\\norvex.exe").c_str(), -1, TRUE) == CSTR_EQUAL);
    ::DeleteFileW(link.c_str());
    ::CoUninitialize();
}

void TestVersion() {
    const std::wstring exe = ExeFolder() + L"\\norvex.exe";
    DWORD handle = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(exe.c_str(), &handle);
    CHECK(size > 0);
    std::vector<char> data(size);
    CHECK(::GetFileVersionInfoW(exe.c_str(), 0, size, data.data()));
    const wchar_t* fields[][2] = {{L"ProductVersion", L"1.0.3+67"},
                                  {L"FileVersion", L"1.0.3+67"},
                                  {L"CompanyName", L"app.norvex"},
                                  {L"ProductName", L"norvex"},
                                  {L"OriginalFilename", L"norvex.exe"}};
    for (const auto& field : fields) {
        // The block name joins language 0409 (US English) and code page 04e4 (1252), both in hex;
        // the query finds nothing if the resource is built under another pair.
        const std::wstring query = std::wstring(L"\\StringFileInfo\\040904e4\\") + field[0];
        wchar_t* value = nullptr;
        UINT value_length = 0;
        const bool ok = ::VerQueryValueW(data.data(), query.c_str(), reinterpret_cast<void**>(&value), &value_length);
        // The value pointer stays null when the query fails, so ok has to be tested before the
        // string is built.
        CHECK(ok && std::wstring(value) == field[1]);
    }
    // Loaded as data, so the icon can be looked up without running the program's code.
    HMODULE module = ::LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    CHECK(module != nullptr);
    CHECK(::FindResourceW(module, MAKEINTRESOURCEW(101), reinterpret_cast<LPCWSTR>(RT_GROUP_ICON)) != nullptr);
    ::FreeLibrary(module);
}

}  // namespace

// Runs the one group named on the command line, or all of them in the map's alphabetical order
// when no name is given. Returns 0 when no check failed, 1 when one did and 2 for an unknown
// group, so a misspelt name cannot pass as success.
int main(int argc, char** argv) {
    const std::map<std::string, std::function<void()>> groups = {
        {"conversions", TestConversions}, {"arguments", TestArguments},
        {"window-size", TestWindowSize},  {"view-failure", TestViewFailure},
        {"title-bar", TestTitleBar},      {"desktop-shortcut", TestDesktopShortcut},
        {"version", TestVersion},         {"update-launch", TestUpdateLaunch},
    };
    int ran = 0;
    for (const auto& [name, run] : groups) {
        if (argc > 1 && name != argv[1]) continue;
        run();
        ++ran;
    }
    if (ran == 0) {
        std::fprintf(stderr, "no test group named %s\n", argc > 1 ? argv[1] : "");
        return 2;
    }
    std::fprintf(stderr, "%d failure(s)\n", host_test::Failures());
    return host_test::Failures() == 0 ? 0 : 1;
}
