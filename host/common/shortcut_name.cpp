#include "shortcut_name.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace norvex::host {

namespace {

bool isReservedDeviceName(std::string_view name) {
    // Windows treats "CON.txt" and "con .lnk" like "CON": the stem before the first dot counts,
    // without trailing spaces.
    std::string stem(name.substr(0, name.find('.')));
    while (!stem.empty() && stem.back() == ' ') stem.pop_back();
    std::transform(stem.begin(), stem.end(), stem.begin(), [](unsigned char c) { return std::toupper(c); });
    static constexpr std::array<std::string_view, 6> kPlain = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    if (std::find(kPlain.begin(), kPlain.end(), stem) != kPlain.end()) return true;
    if (stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")))
        return stem[3] >= '0' && stem[3] <= '9';
    // COM and LPT with a superscript digit (¹ ² ³ in UTF-8) are devices too.
    if (stem.size() == 5 && (stem.starts_with("COM") || stem.starts_with("LPT"))) {
        const std::string_view tail = std::string_view(stem).substr(3);
        return tail == "\xC2\xB9" || tail == "\xC2\xB2" || tail == "\xC2\xB3";
    }
    return false;
}

}  // namespace

bool isSafeShortcutName(const std::string& name) {
    if (name.empty()) return false;
    if (name.find("..") != std::string::npos) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || c == 0x7F) return false;
        // C1 control characters U+0080..U+009F are 0xC2 0x80..0x9F in UTF-8.
        if (c == 0xC2 && i + 1 < name.size()) {
            const auto next = static_cast<unsigned char>(name[i + 1]);
            if (next >= 0x80 && next <= 0x9F) return false;
        }
        switch (c) {
            case '<':
            case '>':
            case ':':
            case '"':
            case '/':
            case '\\':
            case '|':
            case '?':
            case '*':
                return false;
            default:
                break;
        }
    }
    return !isReservedDeviceName(name);
}

}  // namespace norvex::host
