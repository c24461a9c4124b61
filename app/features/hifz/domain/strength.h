#pragma once

// A verse's memorisation strength in five steps, how it moves after each kind of result, and
// how the page maps show it.

#include "core/theme/mode_tokens.h"
#include "core/util/enum_names.h"
#include "features/hifz/domain/mastery.h"

#include <QColor>
#include <QHash>
#include <QMap>
#include <QString>

#include <functional>
#include <optional>

namespace norvex {

class AppLocalizations;

// Stored as its index (0..4) in memorization.strength.
enum class Strength { none, weak, fair, good, strong };
constexpr auto enumNames(Strength) {
    return std::to_array<EnumName<Strength>>({{Strength::none, "none"},
                                              {Strength::weak, "weak"},
                                              {Strength::fair, "fair"},
                                              {Strength::good, "good"},
                                              {Strength::strong, "strong"}});
}
constexpr qint64 strengthIndex(Strength strength) {
    return static_cast<qint64>(strength);
}

// Unit stability thresholds in days: fair from 3, good from 14, strong from 60.
inline constexpr double kFairStabilityDays = 3.0;
inline constexpr double kGoodStabilityDays = 14.0;
inline constexpr double kStrongStabilityDays = 60.0;

// None gives none; an index is clamped to 0..4.
Strength strengthOf(std::optional<qint64> index);
Strength unitStrength(double stabilityDays);
Strength strengthAfterRecitation(Strength previous, std::optional<double> accuracy);
Strength strengthAfterMark(Strength previous, VerseResult mark);

QString strengthLabel(Strength strength, const AppLocalizations& l10n);
// The first column of the palette only in the light mode.
QColor strengthColor(Strength strength, ThemeModeId mode);
// Dark text over light strength colours, white over dark ones; `fallback` for none.
QColor strengthTextColor(Strength strength, ThemeModeId mode, const QColor& fallback);

// Verse key -> stored strength index, and the pages of a verse key (a verse may lie on two).
using VerseStrengthMap = QHash<QString, qint64>;
using PagesOfVerse = std::function<QList<qint64>(const QString& verseKey)>;
// The weakest stored strength of each page, skipping none; pages without one are absent.
QMap<qint64, Strength> strengthByPage(const VerseStrengthMap& strengths, const PagesOfVerse& pagesOf);

}  // namespace norvex
