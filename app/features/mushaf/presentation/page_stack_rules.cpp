/*
 * Works out small answers for the page stack as functions of their arguments, with no state kept
 * between calls. Lists that may still be loading come in as optionals, and a missing one is
 * answered for at once instead of waited for.
 */
#include "features/mushaf/presentation/page_stack_rules.h"

#include "features/mushaf/presentation/mushaf_screen_texts.h"
#include "l10n/app_localizations.h"
#include "l10n/pick_by_locale.h"

#include <algorithm>

namespace norvex {

std::optional<int> openingNumberOf(MushafEdition edition, int page) {
    // Shamarly counts from page 2, so there page 3 gives 3 - 2 + 1 = 2 and page 1 gives none.
    const int first = edition == MushafEdition::shamarly ? 2 : 1;
    if (page == first || page == first + 1) return page - first + 1;
    return std::nullopt;
}

QColor touchTintOf(bool dark) {
    return QColor::fromRgba(dark ? 0x40FF8A80 : 0x33D0453B);
}

QColor divineNameColourOf(bool dark) {
    return QColor::fromRgba(dark ? 0xFFFF8A80 : 0xFFC62828);
}

QString verseSpokenLabel(const AppLocalizations& l10n, const VerseKey& verse,
                         const std::optional<QList<SurahRow>>& surahs, bool announceVerseNumber,
                         const std::optional<QList<AyahRow>>& pageRows) {
    // Silence needs the verse to be found among the loaded rows: while they are missing the label
    // is spoken even with the announcement off.
    if (!announceVerseNumber && pageRows && std::any_of(pageRows->begin(), pageRows->end(), [&verse](const AyahRow& r) {
            return r.surah == verse.surah && r.number == verse.ayah;
        }))
        return {};
    QString name;
    // The list is indexed by surah number less one, so it must run in surah order from 1; a number
    // outside it leaves the name empty instead of reading past the ends.
    if (surahs && verse.surah >= 1 && verse.surah <= surahs->size()) {
        const SurahRow& row = (*surahs)[verse.surah - 1];
        name = pickByLocale(l10n, row.nameAr, row.nameEn);
    }
    return l10n.pick(mushaf_screen_texts::spokenSurah) + name + l10n.pick(mushaf_screen_texts::spokenVerse) +
           l10n.numbers()(verse.ayah);
}

HiddenVerses reciteHiddenVerses(const QList<VerseKey>& pageVerses, const WordBoxes& boxes,
                                const QSet<VerseKey>& revealed) {
    HiddenVerses hidden;
    for (const VerseKey& verse : pageVerses)
        if (!revealed.contains(verse)) hidden.verses.insert(verse);
    // A hidden verse without word boxes stays in `verses` but gets no entry in `rects`.
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        const VerseKey verse = boxes.keys()[i].verse();
        if (hidden.verses.contains(verse)) hidden.rects[verse].append(boxes.rectsAt(i));
    }
    return hidden;
}

}  // namespace norvex
