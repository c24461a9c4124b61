/*
 * Holds the Arabic and English wording that the store privacy dialog picks from by interface
 * language.
 */
#pragma once

// The fixed texts of the store privacy prompt.

#include "l10n/bilingual_text.h"

namespace norvex::store_privacy_texts {

// Used twice: as the visible heading and as the panel's accessible name.
inline constexpr BilingualText title{.ar = u"سياسة الخصوصية", .en = u"Privacy policy"};
// Plain text: the dialog escapes it, so markup written here would appear literally.
inline constexpr BilingualText message{
    .ar =
        u"لا يحتاج نورفكس إلى حساب، ولا يجمع أي بيانات شخصية، وتبقى بياناتك على جهازك. يُرجى قراءة سياسة "
        u"الخصوصية قبل المتابعة.",
    .en =
        u"Norvex needs no account, collects no personal data, and keeps your data on your device. Please read "
        u"the privacy policy before you continue."};
inline constexpr BilingualText read{.ar = u"اقرأ سياسة الخصوصية", .en = u"Read the privacy policy"};
inline constexpr BilingualText accept{.ar = u"موافق", .en = u"OK"};
inline constexpr BilingualText exit{.ar = u"خروج", .en = u"Exit"};

}  // namespace norvex::store_privacy_texts
