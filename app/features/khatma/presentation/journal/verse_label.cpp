/*
 * Turns a verse's numbers and a note's timestamp into the texts shown to the reader. The overload
 * taking a container fetches the surah list and passes it to the other, which does the formatting.
 */
#include "features/khatma/presentation/journal/verse_label.h"

#include "core/async/ready_value.h"
#include "features/khatma/domain/day.h"
#include "features/khatma/presentation/khatma_texts.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "l10n/pick_by_locale.h"
#include "l10n/shared_formats.h"

namespace norvex {

QString verseLabel(const AppLocalizations& l10n, const std::optional<QList<SurahRow>>& surahs, qint64 surah,
                   qint64 ayah) {
    using namespace khatma_screen_texts;
    QString name = QString::number(surah);
    // Rows are found by position, so the list must be in surah order without gaps: surah 2 is at
    // index 1. A number outside the list keeps its digits.
    if (surahs && surah >= 1 && surah <= surahs->size()) {
        const SurahRow& row = surahs->at(surah - 1);
        name = pickByLocale(l10n, row.nameAr, row.nameEn);
    }
    return l10n.pick(verseLabelPrefix) + name + l10n.pick(verseLabelVerse) + l10n.numbers()(ayah);
}

QString verseLabel(const QWidget& context, ProviderContainer& container, qint64 surah, qint64 ayah) {
    std::optional<QList<SurahRow>> surahs;
    try {
        surahs = readyValue(container.read(surahsProvider));
    } catch (const std::exception&) {
        // No content database: the number stands in for the name.
    }
    return verseLabel(AppLocalizations::of(context), surahs, surah, ayah);
}

QString noteDateText(const AppLocalizations& l10n, const QDateTime& createdAt) {
    // Converted first so that the day follows the local clock: 22:30 UTC is already 01:30 of the
    // next day at UTC+3.
    return shortDateText(l10n, Day::fromDateTime(createdAt.toLocalTime()).date());
}

}  // namespace norvex
