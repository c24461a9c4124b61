#include "desktop_shortcut.h"

#include "common/desktop_shortcut_call.h"
#include "utils.h"

// windows.h comes before every other Windows header.
#include <windows.h>

#include <knownfolders.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

namespace {

// Releases a COM interface on every path.
template <typename T>
class ComRef {
public:
    ComRef() = default;
    ~ComRef() {
        if (p_) p_->Release();
    }
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;
    T** out() { return &p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }

private:
    T* p_ = nullptr;
};

// The link path must name a file directly inside the Desktop folder, whatever the name spells.
bool StaysInsideFolder(const std::wstring& folder, const std::wstring& path) {
    wchar_t full[MAX_PATH];
    wchar_t* file_part = nullptr;
    const DWORD length = ::GetFullPathNameW(path.c_str(), MAX_PATH, full, &file_part);
    if (length == 0 || length >= MAX_PATH || file_part == nullptr) return false;
    const std::wstring parent(full, static_cast<size_t>(file_part - full));
    std::wstring expected = folder;
    if (expected.empty() || expected.back() != L'\\') expected += L'\\';
    return ::CompareStringOrdinal(parent.c_str(), -1, expected.c_str(), -1, TRUE) == CSTR_EQUAL;
}

void OnMessage(NorvexMessengerRef messenger, const NorvexMessage* message, void*) {
    const std::vector<std::uint8_t> answer = HandleDesktopShortcutCall(message->message, message->message_size);
    NorvexMessengerSendResponse(messenger, message->response_handle, answer.data(), answer.size());
}

}  // namespace

std::vector<std::uint8_t> HandleDesktopShortcutCall(const std::uint8_t* message, std::size_t size) {
    return norvex::host::answerDesktopShortcutCall(message, size, [](const std::string& name) {
        const std::wstring wide = WideFromUtf8(name);
        return !wide.empty() && CreateDesktopShortcut(wide);
    });
}

bool CreateDesktopShortcut(const std::wstring& name) {
    PWSTR desktop = nullptr;
    if (FAILED(::SHGetKnownFolderPath(FOLDERID_Desktop, 0, nullptr, &desktop))) {
        ::CoTaskMemFree(desktop);
        return false;
    }
    const std::wstring folder(desktop);
    const std::wstring link_path = folder + L"\\" + name + L".lnk";
    ::CoTaskMemFree(desktop);
    if (!StaysInsideFolder(folder, link_path)) return false;

    ComRef<IShellLinkW> link;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                  reinterpret_cast<void**>(link.out()))))
        return false;

    const std::wstring app_id = CurrentAppUserModelId();
    if (!app_id.empty()) {
        PIDLIST_ABSOLUTE items = nullptr;
        const std::wstring display_name = L"shell:AppsFolder\\" + app_id;
        if (FAILED(::SHParseDisplayName(display_name.c_str(), nullptr, &items, 0, nullptr))) return false;
        const HRESULT set = link->SetIDList(items);
        ::CoTaskMemFree(items);
        if (FAILED(set)) return false;
    } else {
        wchar_t exe_path[MAX_PATH] = {};
        const DWORD length = ::GetModuleFileNameW(nullptr, exe_path, MAX_PATH);
        if (length == 0 || length == MAX_PATH) return false;
        std::wstring working_folder(exe_path, length);
        const size_t slash = working_folder.find_last_of(L'\\');
        if (slash != std::wstring::npos) working_folder.resize(slash);
        if (FAILED(link->SetPath(exe_path))) return false;
        if (FAILED(link->SetWorkingDirectory(working_folder.c_str()))) return false;
    }

    ComRef<IPersistFile> file;
    if (FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(file.out()))) || !file) return false;
    return SUCCEEDED(file->Save(link_path.c_str(), TRUE));
}

std::wstring CurrentAppUserModelId() {
    HMODULE kernel = ::GetModuleHandleW(L"kernel32.dll");
    if (!kernel) return {};
    using GetId = LONG(WINAPI*)(UINT32*, PWSTR);
    auto get_id =
        reinterpret_cast<GetId>(reinterpret_cast<void*>(::GetProcAddress(kernel, "GetCurrentApplicationUserModelId")));
    if (!get_id) return {};
    UINT32 length = 0;
    if (get_id(&length, nullptr) != ERROR_INSUFFICIENT_BUFFER || length == 0) return {};
    std::wstring buffer(length, L'\0');
    if (get_id(&length, buffer.data()) != 0) return {};
    const size_t end = buffer.find(L'\0');
    if (end != std::wstring::npos) buffer.resize(end);
    return buffer;
}

DesktopShortcutChannel::DesktopShortcutChannel(NorvexMessengerRef messenger) : messenger_(messenger) {
    NorvexMessengerSetCallback(messenger_, norvex::host::kDesktopShortcutChannel, &OnMessage, nullptr);
}

DesktopShortcutChannel::~DesktopShortcutChannel() {
    NorvexMessengerSetCallback(messenger_, norvex::host::kDesktopShortcutChannel, nullptr, nullptr);
}
