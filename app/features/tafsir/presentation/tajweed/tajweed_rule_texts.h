/*
 * Holds each wording as a compile-time pair of Arabic and English, from which l10n.pick takes one
 * at the moment of use. Only countsLine puts a text together from pieces.
 */
#pragma once

// The fixed texts of the tajweed rule page.

#include "l10n/app_localizations.h"
#include "l10n/bilingual_text.h"

namespace norvex::tajweed_rule_texts {

// The prefixes carry their own blanks and separators, since countsLine adds none between the
// pieces.
inline constexpr BilingualText versesPrefix{.ar = u"الآيات: ", .en = u"Verses: "};
inline constexpr BilingualText lettersPrefix{.ar = u" • الحروف الملونة: ", .en = u" · Coloured letters: "};
// Shown only when a place of the rule has a mark-only letter.
inline constexpr BilingualText marksNote{
    .ar =
        u"حين يقع الحكم على علامة وحدها (مثل الميم الصغيرة) تبقى العلامة هنا بلون النص: الخط لا يلوّن العلامة دون "
        u"جزء من حرفها. وتظهر ملونة في صفحة المصحف.",
    .en =
        u"Where a rule falls on a mark alone (like the small meem), the mark stays in the text colour here: the "
        u"font cannot colour a mark without part of its letter. The mushaf page shows it in colour."};
inline constexpr BilingualText coloursNote{
    .ar = u"الألوان كما تُرسم في الصفحات الآن: اختيارك، أو اللون الافتراضي. وتُغيَّر من «شكل المصحف».",
    .en = u"Colours as the pages draw them now: your choice, or the default. Change them in Mushaf look."};
inline constexpr BilingualText placesFailed{.ar = u"تعذرت قراءة مواضع هذا الحكم.",
                                            .en = u"The places of this rule could not be read."};
// The blanks on both sides are part of the text, so numbers can be joined to it directly.
inline constexpr BilingualText pageSeparator{.ar = u" • الصفحة ", .en = u" · page "};

// "Verses: 12 · Coloured letters: 1234", numbers in the interface's digits.
inline QString countsLine(const AppLocalizations& l10n, qint64 verses, qint64 letters) {
    return l10n.pick(versesPrefix) + l10n.numbers()(verses) + l10n.pick(lettersPrefix) + l10n.numbers()(letters);
}

}  // namespace norvex::tajweed_rule_texts
