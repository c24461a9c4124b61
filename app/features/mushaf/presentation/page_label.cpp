/*
 * Builds a page's label from whatever is loaded at the moment of the call, and the ordered font
 * list of the reading screen.
 */
#include "features/mushaf/presentation/page_label.h"

#include "core/ui/app_theme.h"
#include "core/ui/fonts/font_families.h"
#include "l10n/pick_by_locale.h"

namespace norvex {

QString pageLabel(const AppLocalizations& l10n, int page, const std::optional<QList<AyahRow>>& rows,
                  const std::optional<QList<SurahRow>>& surahs) {
    const QString number = l10n.numbers()(page);
    if (!rows || !surahs || rows->isEmpty()) return number;
    const qint64 surah = rows->first().surah;
    // Matched by id and not by position, so the order of the list does not matter; a surah missing
    // from it leaves the number alone.
    for (const SurahRow& row : *surahs)
        if (row.id == surah) return pickByLocale(l10n, row.nameAr, row.nameEn) + QStringLiteral(" : ") + number;
    return number;
}

QStringList readerFontFamilies(UiFont font) {
    const QString own = uiFontFamily(font);
    const QString family = font == UiFont::changa ? QString(fontfamily::norvexDigits) : own;
    QStringList families{family};
    // For a font other than Changa the two are equal, and adding both would list the family twice.
    if (own != family) families << own;
    families << fontfamily::ibmPlexSansArabic << fontfamily::ibmPlexSans;
    return families;
}

}  // namespace norvex
