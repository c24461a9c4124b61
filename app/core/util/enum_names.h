#pragma once

// Enums stored by name. Each enum declares, next to itself, a constexpr function found by
// argument-dependent lookup:
//
//   enum class PageFill { lines, stretch, full };
//   constexpr auto enumNames(PageFill) {
//       return std::to_array<EnumName<PageFill>>({{PageFill::lines, "lines"}, ...});
//   }
//
// The table order is the declaration order; `toName` and `fromName` work for every such enum.
// A name that is not listed reads back as the caller's fixed fallback.

#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <string_view>

namespace norvex {

template <typename E>
struct EnumName {
    E value;
    std::string_view name;
};

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires {
    enumNames(E{});
};

template <NamedEnum E>
constexpr auto allValues() {
    constexpr auto table = enumNames(E{});
    std::array<E, table.size()> values{};
    for (std::size_t i = 0; i < table.size(); ++i) values[i] = table[i].value;
    return values;
}

template <NamedEnum E>
QString toName(E value) {
    for (const auto& entry : enumNames(E{}))
        if (entry.value == value) return QString::fromLatin1(entry.name.data(), qsizetype(entry.name.size()));
    return {};
}

// Exact, case-sensitive match against the names in declaration order.
template <NamedEnum E>
std::optional<E> tryFromName(QStringView text) {
    for (const auto& entry : enumNames(E{}))
        if (text == QLatin1StringView(entry.name.data(), qsizetype(entry.name.size()))) return entry.value;
    return std::nullopt;
}

template <NamedEnum E>
E fromName(QStringView text, E fallback) {
    return tryFromName<E>(text).value_or(fallback);
}

}  // namespace norvex
