/*
 * Maps each edition its switch names to a fixed pair of Arabic and English titles, then lets the
 * caller's localizations pick one of the two. Nothing is cached, so a title follows the
 * localizations passed in each call.
 */
#include "features/mushaf/packs/edition_title.h"

#include "l10n/app_localizations.h"

namespace norvex {

BilingualText editionTitleTexts(MushafEdition edition) {
    switch (edition) {
        case MushafEdition::madina1441:
            return {.ar = u"مصحف المدينة: الطبعة الحديثة", .en = u"Madina Mushaf: new edition"};
        case MushafEdition::madina1405:
            return {.ar = u"مصحف المدينة: الطبعة القديمة", .en = u"Madina Mushaf: classic edition"};
        case MushafEdition::shamarly:
            return {.ar = u"مصحف الشمرلي (الطبعة المصرية)", .en = u"Shamarly (Egyptian edition)"};
        case MushafEdition::warsh:
            return {.ar = u"مصحف المدينة برواية ورش عن نافع", .en = u"Madina Mushaf: Warsh from Nafi'"};
        case MushafEdition::qalun:
            return {.ar = u"مصحف المدينة برواية قالون عن نافع", .en = u"Madina Mushaf: Qalun from Nafi'"};
        case MushafEdition::douri:
            return {.ar = u"مصحف المدينة برواية الدوري عن أبي عمرو", .en = u"Madina Mushaf: al-Duri from Abu 'Amr"};
        case MushafEdition::shubah:
            return {.ar = u"مصحف المدينة برواية شعبة عن عاصم", .en = u"Madina Mushaf: Shu'bah from 'Asim"};
    }
    // Reached only by a value that no case names, such as an unlisted integer cast to the enum;
    // the caller then gets a default pair instead of undefined behaviour.
    return {};
}

QString editionTitle(const AppLocalizations& texts, MushafEdition edition) {
    return texts.pick(editionTitleTexts(edition));
}

}  // namespace norvex
