/*
 * Holds the wording of the first-run steps as compile-time pairs of Arabic and English; the step
 * screens hand an entry to AppLocalizations::pick to get the text to show. The entries are inline
 * constexpr, so several sources can include the header and still share one definition of each.
 */
#pragma once

// The fixed texts of the first-run steps.

#include "l10n/bilingual_text.h"

namespace norvex::onboarding_texts {

// The frame.
inline constexpr BilingualText skipAll{.ar = u"تخطَّ الكل", .en = u"Skip all"};
inline constexpr BilingualText continueLabel{.ar = u"متابعة", .en = u"Continue"};
inline constexpr BilingualText startReading{.ar = u"ابدأ القراءة", .en = u"Start reading"};
inline constexpr BilingualText desktopShortcut{.ar = u"إضافة اختصار على سطح المكتب",
                                               .en = u"Add a shortcut to the desktop"};
// "Step 3 of 8": the words around the two numbers.
inline constexpr BilingualText stepPrefix{.ar = u"الخطوة ", .en = u"Step "};
// The spaces inside the two step strings are part of the text: prefix, 3, middle and 8 joined give
// "Step 3 of 8", and without them the numbers would run into the words.
inline constexpr BilingualText stepOf{.ar = u" من ", .en = u" of "};

inline constexpr BilingualText changeAnytime{.ar = u"يمكنك تغييره في أي وقت من الإعدادات",
                                             .en = u"You can change it anytime in Settings"};

// The language step: one title in both languages at once.
inline constexpr BilingualText languageTitle{.ar = u"اختر اللغة\nChoose your language",
                                             .en = u"اختر اللغة\nChoose your language"};
// Each of the two languages is named in itself in both members, so readers find their own whatever
// language the interface is in. The device language entry, by contrast, is translated.
inline constexpr BilingualText arabic{.ar = u"العربية", .en = u"العربية"};
inline constexpr BilingualText english{.ar = u"English", .en = u"English"};
inline constexpr BilingualText deviceLanguage{.ar = u"لغة الجهاز", .en = u"Device language"};

// The look step.
inline constexpr BilingualText styleTitle{.ar = u"اختر شكل الواجهة وإضاءتها",
                                          .en = u"Choose the interface style and its light"};
inline constexpr BilingualText mode{.ar = u"وضع الإضاءة", .en = u"Mode"};
// The style step shows these four as segments in the order light, white, night, black, which has
// to agree with kModeSegments.
inline constexpr BilingualText modeLight{.ar = u"فاتح", .en = u"Light"};
inline constexpr BilingualText modeWhite{.ar = u"أبيض زاهي", .en = u"Bright white"};
inline constexpr BilingualText modeNight{.ar = u"ليلي", .en = u"Night"};
inline constexpr BilingualText modeBlack{.ar = u"أسود", .en = u"Black"};
// Used twice by the style step, as the visible heading of the row and as the text given to the
// switch, so the two cannot drift apart.
inline constexpr BilingualText elderlyTitle{.ar = u"وضع كبار السن", .en = u"Elderly mode"};
// The adjacent literals are joined into one string by the compiler; the space before a closing
// quote is what keeps the words apart at the seam.
inline constexpr BilingualText elderlySubtitle{
    .ar =
        u"خط أكبر، وأزرار أكبر بأسمائها، وألوان أوضح، وصفحة رئيسية فيها المهم فقط، وصفحة المصحف بأكبر حجم، "
        u"وانتقالات أهدأ",
    .en =
        u"Larger text, larger buttons with their names, clearer colours, a home with only the essentials, the "
        u"mushaf page as large as possible, and calmer transitions"};

// The titles of the later steps.
inline constexpr BilingualText pageTitle{.ar = u"اختر شكل صفحة المصحف", .en = u"Choose how the mushaf page looks"};
inline constexpr BilingualText pageTurnTitle{.ar = u"اختر كيف تُقلب صفحات المصحف",
                                             .en = u"Choose how the mushaf turns its pages"};
inline constexpr BilingualText editionTitle{.ar = u"اختر طبعة المصحف", .en = u"Choose the mushaf edition"};
// This is the heading of the whole step. The reciter step also calls a function of the same name,
// which gives the title of a single reciter, so this one is written with its namespace there.
inline constexpr BilingualText reciterTitle{.ar = u"اسمع المصحف بصوت من تحب",
                                            .en = u"Listen to the mushaf in a voice you love"};
inline constexpr BilingualText prayerTitle{.ar = u"مواقيت الصلاة والأذان", .en = u"Prayer times and the adhan"};
inline constexpr BilingualText prayerSubtitle{
    .ar = u"تُحسب المواقيت على جهازك دون اتصال، ويصلك تنبيه عند كل صلاة.",
    .en = u"Times are calculated on your device, offline, and you are alerted at each prayer."};
inline constexpr BilingualText tasmeeTitle{.ar = u"التسميع بصوتك", .en = u"Recite and be checked"};

}  // namespace norvex::onboarding_texts
