#pragma once

// The fixed texts of tajweed colouring: rule labels, hue names, the colour key and the note on
// where the rule data comes from.

#include "core/quran/tajweed_rule.h"
#include "features/mushaf/domain/tajweed_hue.h"
#include "l10n/app_localizations.h"
#include "l10n/bilingual_text.h"

#include <array>

namespace norvex::tajweed_texts {

inline constexpr BilingualText colourKey{.ar = u"مفتاح ألوان التجويد", .en = u"Tajweed colour key"};
inline constexpr BilingualText more{.ar = u"المزيد", .en = u"More"};
inline constexpr BilingualText noColour{.ar = u"بلا لون", .en = u"No colour"};
// The note on the rule data (tajweed_data_note.h): the credit of a bundled data set, then its
// caveats; or, with none bundled, that there is none.
inline constexpr BilingualText dataFrom{.ar = u"مواضع الأحكام مأخوذة من ",
                                        .en = u"Where each rule applies comes from "};
inline constexpr BilingualText licence{.ar = u"الرخصة: ", .en = u"Licence: "};
inline constexpr BilingualText dataCaveats{
    .ar =
        u"البيانات مولّدة آليا ولم يراجعها متخصص بعد. وموضع الحرف داخل الكلمة تقديري، وفي الشمرلي حدود بعض "
        u"الكلمات تقديرية أيضا.",
    .en =
        u"It is machine-generated and not yet reviewed by a qualified reader. A letter\u2019s place inside its word "
        u"is estimated, and in the Shamarly edition some word bounds are estimated too."};
inline constexpr BilingualText noData{.ar = u"ألوان التجويد ومواضعها غير متوفرة في هذا الإصدار.",
                                      .en = u"Tajweed colours and their places are not included in this version."};

// Indexed by TajweedRule.
inline constexpr std::array<BilingualText, 18> ruleLabels{{
    {.ar = u"همزة الوصل", .en = u"Hamzat al-Wasl"},
    {.ar = u"اللام الشمسية", .en = u"Lam al-Shamsiyyah"},
    {.ar = u"الحروف التي لا تُنطق", .en = u"Silent"},
    {.ar = u"المد الطبيعي (حركتان)", .en = u"Madd, regular (2 harakat)"},
    {.ar = u"المد العارض واللين (٢ أو ٤ أو ٦ حركات)", .en = u"Madd al-Aarid / al-Leen (2, 4, 6 harakat)"},
    {.ar = u"المد المتصل (٤ أو ٥ حركات)", .en = u"Madd al-Muttasil (4, 5 harakat)"},
    {.ar = u"المد المنفصل (٤ أو ٥ حركات)", .en = u"Madd al-Munfasil (4, 5 harakat)"},
    {.ar = u"المد اللازم (٦ حركات)", .en = u"Madd Laazim (6 harakat)"},
    {.ar = u"الغنة", .en = u"Ghunnah"},
    {.ar = u"الإخفاء", .en = u"Ikhfa"},
    {.ar = u"الإخفاء الشفوي", .en = u"Ikhfa Shafawi"},
    {.ar = u"الإقلاب", .en = u"Iqlab"},
    {.ar = u"الإدغام بغنة", .en = u"Idghaam with Ghunnah"},
    {.ar = u"الإدغام بلا غنة", .en = u"Idghaam without Ghunnah"},
    {.ar = u"الإدغام الشفوي", .en = u"Idghaam Shafawi"},
    {.ar = u"إدغام المتجانسين", .en = u"Idghaam Mutajaanisain"},
    {.ar = u"إدغام المتقاربين", .en = u"Idghaam Mutaqaaribain"},
    {.ar = u"القلقلة", .en = u"Qalqalah"},
}};

// Indexed by TajweedHue.
inline constexpr std::array<BilingualText, 13> hueNames{{
    {.ar = u"أحمر داكن", .en = u"Dark red"},
    {.ar = u"أحمر", .en = u"Red"},
    {.ar = u"برتقالي", .en = u"Orange"},
    {.ar = u"ذهبي", .en = u"Gold"},
    {.ar = u"أخضر", .en = u"Green"},
    {.ar = u"أخضر فاتح", .en = u"Light green"},
    {.ar = u"فيروزي", .en = u"Teal"},
    {.ar = u"أزرق", .en = u"Blue"},
    {.ar = u"بنفسجي", .en = u"Purple"},
    {.ar = u"وردي", .en = u"Pink"},
    {.ar = u"رمادي", .en = u"Grey"},
    {.ar = u"ليلكي", .en = u"Violet"},
    {.ar = u"كهرماني", .en = u"Amber"},
}};

// The hue's name, or "No colour" for none.
inline const BilingualText& hueName(std::optional<TajweedHue> hue) {
    return hue ? hueNames[std::size_t(*hue)] : noColour;
}

}  // namespace norvex::tajweed_texts

namespace norvex {

// The rule's name in the interface language.
inline QString tajweedRuleLabel(const AppLocalizations& l10n, TajweedRule rule) {
    return l10n.pick(tajweed_texts::ruleLabels[std::size_t(rule)]);
}

// The title of the hue sheet of one rule: Colour of “label”.
inline QString tajweedHueSheetTitle(const AppLocalizations& l10n, TajweedRule rule) {
    const QString label = tajweedRuleLabel(l10n, rule);
    return l10n.isEnglish() ? QStringLiteral("Colour of \u201C") + label + QStringLiteral("\u201D")
                            : QStringLiteral("لون «") + label + QStringLiteral("»");
}

}  // namespace norvex
