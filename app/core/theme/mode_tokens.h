#pragma once

// The colour tokens of one theme mode of a style, and the four theme modes.

#include "core/util/enum_names.h"

#include <QColor>

#include <array>
#include <optional>
#include <utility>

namespace norvex {

enum class ThemeModeId { light, white, night, black };

constexpr auto enumNames(ThemeModeId) {
    return std::to_array<EnumName<ThemeModeId>>({{ThemeModeId::light, "light"},
                                                 {ThemeModeId::white, "white"},
                                                 {ThemeModeId::night, "night"},
                                                 {ThemeModeId::black, "black"}});
}

// `night` and `black` are the dark family.
constexpr bool isDark(ThemeModeId mode) {
    return mode == ThemeModeId::night || mode == ThemeModeId::black;
}

struct ModeTokens {
    QColor bg;
    QColor paper;
    QColor ink;
    QColor muted;
    QColor border;
    QColor frame;
    QColor marker;
    QColor goldText;
    QColor headBg;
    QColor headFg;
    QColor accent;
    QColor accentFg;
    QColor player;
    QColor playerFg;
    QColor highlight;
    QColor control;
    QColor onControl;
    std::optional<std::pair<QColor, QColor>> artTint;

    bool operator==(const ModeTokens&) const = default;
};

// One value per theme mode, indexed by ThemeModeId.
template <typename T>
struct PerMode {
    std::array<T, 4> values{};
    const T& operator[](ThemeModeId mode) const { return values[std::size_t(mode)]; }
    T& operator[](ThemeModeId mode) { return values[std::size_t(mode)]; }
    bool operator==(const PerMode&) const = default;
};

}  // namespace norvex
