/*
 * Composes the short texts of the memorisation screens from content rows and the current language.
 * The functions hold no state and build on one another: passagePlaceText hands longer passages to
 * verseRangeText, which, like unitTitleText, takes its surah names from surahNameOf.
 */
#include "features/hifz/presentation/hifz_display.h"

#include "features/hifz/presentation/hifz_screen_texts.h"
#include "l10n/app_localizations.h"
#include "l10n/shared_formats.h"

#include <cmath>

namespace norvex {

QString percentText(const AppLocalizations& l10n, double fraction) {
    // std::llround rounds halves away from zero.
    return percentText(qint64(std::llround(fraction * 100)), l10n);
}

QString surahNameOf(const AppLocalizations& l10n, const SurahRows& surahs, qint64 surah) {
    // Rows are matched by id, not by position, so their order does not matter.
    if (surahs)
        for (const SurahRow& row : *surahs)
            if (row.id == surah) return l10n.isArabicLocale() ? row.nameAr : row.nameEn;
    return l10n.numbers()(surah);
}

QString verseRangeText(const AppLocalizations& l10n, const SurahRows& surahs, SurahAyah from, SurahAyah to) {
    const NumberFormatter n = l10n.numbers();
    const QString first = surahNameOf(l10n, surahs, from.surah) + u' ' + n(from.ayah);
    if (from.surah == to.surah) return first + u'–' + n(to.ayah);
    return first + QStringLiteral(" – ") + surahNameOf(l10n, surahs, to.surah) + u' ' + n(to.ayah);
}

QString passagePlaceText(const AppLocalizations& l10n, const SurahRows& surahs, const QList<AyahRow>& verses) {
    if (verses.isEmpty()) return {};
    const AyahRow& first = verses.first();
    const AyahRow& last = verses.last();
    if (verses.size() == 1) return surahNameOf(l10n, surahs, first.surah) + u' ' + l10n.numbers()(first.number);
    // Only the two ends are read, so the verses must come in reading order.
    return verseRangeText(l10n, surahs, {first.surah, first.number}, {last.surah, last.number});
}

qint64 pageInEdition(const AyahRow& verse, MushafEdition edition) {
    switch (edition) {
        case MushafEdition::madina1405:
            return verse.page1405;
        case MushafEdition::shamarly:
            return verse.pageShamarly;
        default:
            return verse.page;
    }
}

QString unitTitleText(const AppLocalizations& l10n, HifzUnitKind kind, const std::optional<AyahRow>& first,
                      const SurahRows& surahs, MushafEdition edition) {
    if (!first) return {};
    using namespace hifz_screen_texts;
    const NumberFormatter n = l10n.numbers();
    switch (kind) {
        case HifzUnitKind::page:
            // The number follows the picked text directly, so that text has to end with its own
            // space. Of the three kinds, only the page title depends on the edition.
            return l10n.pick(unitPage) + n(pageInEdition(*first, edition));
        case HifzUnitKind::quarter:
            return l10n.pick(unitQuarter) + n(first->hizbQuarter);
        case HifzUnitKind::surah:
            return l10n.pick(unitSurah) + surahNameOf(l10n, surahs, first->surah);
    }
    return {};
}

}  // namespace norvex
