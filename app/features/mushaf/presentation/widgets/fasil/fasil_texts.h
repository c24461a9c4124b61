/*
 * Holds the Arabic and English wording as compile-time constants, each pair in one object so that
 * both languages change together. Texts around a number or a name are split into pieces, and the
 * caller joins them in the order given above each group. The spaces and quotation marks at the
 * ends of the pieces belong to the sentence, so the caller adds none.
 */
#pragma once

// The fixed texts of the bookmark sheets, the name dialog, the style chooser and the delete
// with undo.

#include "l10n/bilingual_text.h"

namespace norvex::fasil_texts {

inline constexpr BilingualText saveHere{.ar = u"احفظ الموضع الحالي في فاصل",
                                        .en = u"Save the current place to a bookmark"};
inline constexpr BilingualText newBookmark{.ar = u"فاصل جديد", .en = u"New bookmark"};
inline constexpr BilingualText saved{.ar = u"تم الحفظ", .en = u"Saved"};
inline constexpr BilingualText rename{.ar = u"إعادة تسمية", .en = u"Rename"};

// The name dialog's suggestions, in order.
inline constexpr BilingualText memorize{.ar = u"حفظ", .en = u"Memorize"};
inline constexpr BilingualText recitation{.ar = u"تلاوة", .en = u"Recitation"};
inline constexpr BilingualText review{.ar = u"مراجعة", .en = u"Review"};
inline constexpr BilingualText nameLabel{.ar = u"اسم الفاصل", .en = u"Bookmark name"};
inline constexpr BilingualText nameHint{
    .ar = u"لكل فاصل لون واسم، ويتحرك إلى آخر موضع قرأت عنده.",
    .en = u"Each bookmark has a name and colour, and moves to where you last read with it."};
// The Arabic is the same word as in memorize, but the English differs, so the two cannot share one
// constant.
inline constexpr BilingualText save{.ar = u"حفظ", .en = u"Save"};

inline constexpr BilingualText colours{.ar = u"اللون", .en = u"Colour"};
// "Colour " + i + " of " + n.
inline constexpr BilingualText colourPrefix{.ar = u"اللون ", .en = u"Colour "};
// With 3 and 8 the pieces give "Colour 3 of 8"; the spaces on both sides of this one keep the
// numbers apart from the words.
inline constexpr BilingualText colourOf{.ar = u" من ", .en = u" of "};
inline constexpr BilingualText changeStyle{.ar = u"غيّر الشكل والخامة واللون", .en = u"Change look, cloth and colour"};
inline constexpr BilingualText moveHere{.ar = u"نقل إلى الصفحة الحالية", .en = u"Move to this page"};
// "Delete the bookmark “" + name + "”?".
inline constexpr BilingualText deleteOpen{.ar = u"حذف الفاصلة «", .en = u"Delete the bookmark “"};
// Closes the quotation mark that deleteOpen leaves open: the name Review gives "Delete the
// bookmark “Review”?". Arabic uses its own marks, so neither half can be shared between the
// languages.
inline constexpr BilingualText deleteClose{.ar = u"»؟", .en = u"”?"};

inline constexpr BilingualText chooserHeading{.ar = u"اختر شكل فواصلك", .en = u"Choose how your bookmarks look"};
// Names a path through the settings in words, so it has to change along with the titles shown
// there.
inline constexpr BilingualText chooserNote{.ar = u"تقدر تغيّره في أي وقت من الإعدادات › المصحف",
                                           .en = u"You can change it any time in Settings › Mushaf"};
inline constexpr BilingualText tintStyle{.ar = u"صفحة ملوّنة", .en = u"Tinted verse"};
inline constexpr BilingualText ribbonStyle{.ar = u"شريطة قماش", .en = u"Fabric ribbon"};
inline constexpr BilingualText tabStyle{.ar = u"لسان مقوّى", .en = u"Card tab"};

inline constexpr BilingualText bookmarkDeleted{.ar = u"حُذفت الفاصلة", .en = u"Bookmark deleted"};
inline constexpr BilingualText undo{.ar = u"تراجع", .en = u"Undo"};
inline constexpr BilingualText notRestored{.ar = u"تعذّر استرجاع الفاصلة", .en = u"Could not restore the bookmark"};
inline constexpr BilingualText notSaved{.ar = u"تعذّر حفظ الفاصلة", .en = u"Could not save the bookmark"};
// "You have reached the limit of " + 8 + " bookmarks, fixed marks included".
inline constexpr BilingualText limitOpen{.ar = u"بلغت الحدّ الأقصى: ", .en = u"You have reached the limit of "};
// The Arabic noun is the plural used after 3 to 10, which suits a limit of 8; a limit of 11 or
// more would need another form.
inline constexpr BilingualText limitClose{.ar = u" فواصل، منها العلامات الثابتة",
                                          .en = u" bookmarks, fixed marks included"};

}  // namespace norvex::fasil_texts
