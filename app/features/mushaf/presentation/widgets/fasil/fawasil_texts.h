#pragma once

// The fixed texts of the bookmark screens: the limit sheet, the place line, the move dialog,
// the look editor, the bookmarks tab of the index and the bookmarks screen.

#include "l10n/bilingual_text.h"

namespace norvex::fawasil_texts {

// The place line: "Last at: " + surah + " " + verse + " · page " + page.
inline constexpr BilingualText lastAt{.ar = u"آخر موضع: ", .en = u"Last at: "};
inline constexpr BilingualText placePage{.ar = u" • الصفحة ", .en = u" · page "};

// The limit sheet.
inline constexpr BilingualText limitUpTo8{
    .ar =
        u"تُحسب العلامات الثابتة التي وضعتها (قراءة، مراجعة، حفظ، تدبر) ضمن الحدّ. انقل إحدى فواصلك إلى هذا "
        u"الموضع، أو احذف واحدة لتضيف فاصلة جديدة.",
    .en =
        u"Fixed marks you have placed (reading, review, memorizing, reflection) count toward the limit. Move one "
        u"of your bookmarks here, or delete one to add a new bookmark."};
// "You have " + total + " bookmarks from before the limit, and all are kept. To add a new one,
// delete until " + 7 + " or fewer remain."
inline constexpr BilingualText limitOverOpen{.ar = u"لديك ", .en = u"You have "};
inline constexpr BilingualText limitOverMiddle{
    .ar = u" فواصل وُضعت قبل تحديد الحدّ، وهي محفوظة كلها. لتضيف فاصلة جديدة احذف حتى يبقى ",
    .en = u" bookmarks from before the limit, and all are kept. To add a new one, delete until "};
inline constexpr BilingualText limitOverClose{.ar = u" أو أقل.", .en = u" or fewer remain."};
inline constexpr BilingualText moveHere{.ar = u"انقلها إلى هنا", .en = u"Move here"};
inline constexpr BilingualText bookmarkMoved{.ar = u"نُقلت الفاصلة", .en = u"Bookmark moved"};
inline constexpr BilingualText notChanged{.ar = u"لم تتغيّر الفاصلة", .en = u"The bookmark was not changed"};

// The move dialog: "Move «" + name + "» to".
inline constexpr BilingualText moveOpen{.ar = u"انقل «", .en = u"Move «"};
inline constexpr BilingualText moveClose{.ar = u"» إلى", .en = u"» to"};
inline constexpr BilingualText whereReading{.ar = u"موضع القراءة الحالي", .en = u"Where you are reading"};
inline constexpr BilingualText surahAndVerse{.ar = u"سورة وآية", .en = u"Surah and verse"};
inline constexpr BilingualText pageNumber{.ar = u"رقم الصفحة", .en = u"Page number"};
inline constexpr BilingualText surah{.ar = u"السورة", .en = u"Surah"};
inline constexpr BilingualText verse{.ar = u"الآية", .en = u"Verse"};
inline constexpr BilingualText page{.ar = u"الصفحة", .en = u"Page"};
inline constexpr BilingualText of{.ar = u" من ", .en = u" of "};
inline constexpr BilingualText notValid{.ar = u"موضع غير صحيح", .en = u"Not a valid place"};
inline constexpr BilingualText move{.ar = u"انقل", .en = u"Move"};

// The look editor: "Look of «" + name + "»".
inline constexpr BilingualText lookOpen{.ar = u"مظهر «", .en = u"Look of «"};
inline constexpr BilingualText lookClose{.ar = u"»", .en = u"»"};
inline constexpr BilingualText bookmarkLook{.ar = u"شكل الفاصلة", .en = u"Bookmark look"};
inline constexpr BilingualText cloth{.ar = u"الخامة", .en = u"Cloth"};
inline constexpr BilingualText defaultChip{.ar = u"الافتراضي", .en = u"Default"};
inline constexpr BilingualText followDefault{.ar = u"اتبع الإعداد الافتراضي", .en = u"Follow the default"};
inline constexpr BilingualText silk{.ar = u"حرير", .en = u"Silk"};
inline constexpr BilingualText linen{.ar = u"كتّان", .en = u"Linen"};
inline constexpr BilingualText velvet{.ar = u"قطيفة", .en = u"Velvet"};

// The bookmarks tab.
inline constexpr BilingualText noBookmarks{.ar = u"لا توجد فواصل بعد", .en = u"No bookmarks yet"};
inline constexpr BilingualText openMushaf{.ar = u"افتح المصحف حيث توقفت", .en = u"Open the mushaf where you stopped"};
inline constexpr BilingualText dragHint{.ar = u"اسحب الفاصلة لترتيبها كما تظهر على حافة الصفحة.",
                                        .en = u"Drag a bookmark to order it as it appears on the page edge."};
inline constexpr BilingualText moveTo{.ar = u"انقل إلى…", .en = u"Move to…"};
inline constexpr BilingualText rename{.ar = u"أعد التسمية", .en = u"Rename"};
inline constexpr BilingualText moveEarlier{.ar = u"قدّمها", .en = u"Move earlier"};
inline constexpr BilingualText moveLater{.ar = u"أخّرها", .en = u"Move later"};
// "Bookmark " + name + ", " + surah + " verse " + n + ", page " + p.
inline constexpr BilingualText spokenOpen{.ar = u"فاصلة ", .en = u"Bookmark "};
inline constexpr BilingualText spokenComma{.ar = u"، ", .en = u", "};
inline constexpr BilingualText spokenVerse{.ar = u" الآية ", .en = u" verse "};
inline constexpr BilingualText spokenPage{.ar = u"، الصفحة ", .en = u", page "};

// The bookmarks screen.
inline constexpr BilingualText screenTitle{.ar = u"الفواصل", .en = u"Bookmarks"};
inline constexpr BilingualText lastPosition{.ar = u"آخر موضع قراءة، يُحفظ تلقائيا",
                                            .en = u"Last reading position, saved automatically"};
inline constexpr BilingualText yourBookmarks{.ar = u"فواصلك", .en = u"Your bookmarks"};

}  // namespace norvex::fawasil_texts
