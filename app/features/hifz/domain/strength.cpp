/*
 * Derives a five-step strength from a stored index, a stability in days, a recitation or a single
 * mark, and turns it into labels, colours and a summary by page. The functions keep no state.
 * Several of them compare, clamp or index by the enumerator's value, so they depend on the order
 * running from none up to strong.
 */
#include "features/hifz/domain/strength.h"

#include "core/ui/contrast.h"
#include "features/hifz/domain/hifz_texts.h"
#include "l10n/app_localizations.h"

#include <algorithm>

namespace norvex {

Strength strengthOf(std::optional<qint64> index) {
    if (!index) return Strength::none;
    // The clamp keeps the cast inside the enumerators: a stored 9 reads as strong, a stored -1 as
    // none.
    return static_cast<Strength>(std::clamp<qint64>(*index, 0, 4));
}

Strength unitStrength(double stabilityDays) {
    // The thresholds are tested from the highest down, so the first match wins: 14.0 days is good,
    // 13.9 is fair.
    if (stabilityDays >= kStrongStabilityDays) return Strength::strong;
    if (stabilityDays >= kGoodStabilityDays) return Strength::good;
    if (stabilityDays >= kFairStabilityDays) return Strength::fair;
    return Strength::weak;
}

Strength strengthAfterRecitation(Strength previous, std::optional<double> accuracy) {
    if (!isMastered(accuracy)) return Strength::weak;
    // One step up, at least to good and at most to strong: none goes from 0 to 1 and is lifted to
    // 3 (good), good goes to 4 (strong), and strong stays at 4.
    const auto raised = std::min<qint64>(strengthIndex(previous) + 1, strengthIndex(Strength::strong));
    return static_cast<Strength>(std::max(raised, strengthIndex(Strength::good)));
}

Strength strengthAfterMark(Strength previous, VerseResult mark) {
    if (mark == VerseResult::missed) return Strength::weak;
    // Lifts none and weak to fair, and leaves good and strong as they are.
    return std::max(previous, Strength::fair);
}

QString strengthLabel(Strength strength, const AppLocalizations& l10n) {
    switch (strength) {
        case Strength::none:
            return l10n.pick(hifz_texts::strengthNone);
        case Strength::weak:
            return l10n.pick(hifz_texts::strengthWeak);
        case Strength::fair:
            return l10n.pick(hifz_texts::strengthFair);
        case Strength::good:
            return l10n.pick(hifz_texts::strengthGood);
        case Strength::strong:
            return l10n.pick(hifz_texts::strengthStrong);
    }
    return {};
}

QColor strengthColor(Strength strength, ThemeModeId mode) {
    // The strength's index picks the colour, so both tables must keep the enumerators' order; the
    // entry for none is fully transparent.
    static constexpr std::array<QRgb, 5> light{0x00000000, 0xFFF7D9CB, 0xFFEBB65E, 0xFF4C9A76, 0xFF1B5640};
    static constexpr std::array<QRgb, 5> other{0x00000000, 0xFF5C2A1E, 0xFF8C6418, 0xFF3F9A72, 0xFF9BE0BC};
    const auto index = static_cast<std::size_t>(strength);
    return QColor::fromRgba(mode == ThemeModeId::light ? light[index] : other[index]);
}

QColor strengthTextColor(Strength strength, ThemeModeId mode, const QColor& fallback) {
    if (strength == Strength::none) return fallback;
    return relativeLuminance(strengthColor(strength, mode)) > 0.3 ? QColor::fromRgba(0xFF1A1A1A) : QColor(Qt::white);
}

QMap<qint64, Strength> strengthByPage(const VerseStrengthMap& strengths, const PagesOfVerse& pagesOf) {
    QMap<qint64, Strength> pages;
    for (auto it = strengths.constBegin(); it != strengths.constEnd(); ++it) {
        const Strength strength = strengthOf(it.value());
        // A verse at none must not count as the weakest, or a single one would hide the strength
        // of the rest of its page.
        if (strength == Strength::none) continue;
        for (const qint64 page : pagesOf(it.key())) {
            auto found = pages.find(page);
            if (found == pages.end())
                pages.insert(page, strength);
            else if (strength < *found)
                *found = strength;
        }
    }
    return pages;
}

}  // namespace norvex
