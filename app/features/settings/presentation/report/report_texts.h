/*
 * Holds each text as a constant Arabic and English pair, from which the screen takes one when it
 * builds a view or shows a message. The initialisers name their members, and C++ requires these in
 * declaration order, so .ar stays before .en. Texts that end in a colon and a space are leads,
 * meant to have a value put straight after them.
 */
#pragma once

// The report screen's fixed texts in both languages.

#include "l10n/bilingual_text.h"

namespace norvex::report_texts {

inline constexpr BilingualText title{.ar = u"الإبلاغ عن مشكلة", .en = u"Report a problem"};
inline constexpr BilingualText typeLabel{.ar = u"نوع البلاغ", .en = u"Report type"};
inline constexpr BilingualText typeBug{.ar = u"عطل", .en = u"Bug"};
inline constexpr BilingualText typeProblem{.ar = u"مشكلة", .en = u"Problem"};
inline constexpr BilingualText typeSuggestion{.ar = u"تحسين مقترح", .en = u"Suggested improvement"};
inline constexpr BilingualText typeOther{.ar = u"أخرى", .en = u"Other"};
inline constexpr BilingualText description{.ar = u"الوصف", .en = u"Description"};
inline constexpr BilingualText descriptionHint{.ar = u"اكتب ما حدث، وأين، وما توقعت أن يحدث",
                                               .en = u"What happened, where, and what you expected"};
inline constexpr BilingualText phone{.ar = u"رقم الهاتف (اختياري)", .en = u"Phone (optional)"};
inline constexpr BilingualText email{.ar = u"البريد الإلكتروني (اختياري)", .en = u"Email (optional)"};
// This tells the user how contact details are handled, so the wording has to change whenever that
// handling does.
inline constexpr BilingualText contactNote{
    .ar = u"الهاتف والبريد اختياريان، نستخدمهما للرد عليك فقط، ويُحذفان من جهازك بعد إرسال البلاغ.",
    .en =
        u"Phone and email are optional. We use them only to reply to you, and they are deleted from your device "
        u"once the report is sent."};
inline constexpr BilingualText attached{.ar = u"يُرفق مع البلاغ", .en = u"Attached to the report"};
// The closing space belongs to the text; without it the value would touch the colon.
inline constexpr BilingualText appVersion{.ar = u"إصدار التطبيق: ", .en = u"App version: "};
inline constexpr BilingualText system{.ar = u"النظام: ", .en = u"System: "};
inline constexpr BilingualText waiting{.ar = u"بلاغات تنتظر الإرسال: ", .en = u"Reports waiting to be sent: "};
inline constexpr BilingualText send{.ar = u"إرسال البلاغ", .en = u"Send report"};
inline constexpr BilingualText crashTitle{.ar = u"إرسال تقارير الأعطال", .en = u"Send crash reports"};
// "Off until you agree" goes with crashOptIn, which starts as false in ReportFormState.
inline constexpr BilingualText crashSubtitle{
    .ar = u"يرسل تفاصيل تقنية عن الأعطال فقط، بلا أي بيانات شخصية. متوقف حتى توافق.",
    .en = u"Sends technical crash details only, with no personal data. Off until you agree."};

// Validation.
inline constexpr BilingualText descriptionTooShort{.ar = u"اكتب خمسة أحرف على الأقل",
                                                   .en = u"Write at least five characters"};
// An empty field passes, so this answers typed text only, such as "12345", one character short of
// the six the pattern asks for.
inline constexpr BilingualText invalidPhone{.ar = u"رقم الهاتف غير صحيح", .en = u"Invalid phone number"};
inline constexpr BilingualText invalidEmail{.ar = u"البريد الإلكتروني غير صحيح", .en = u"Invalid email address"};

// What came of a send.
inline constexpr BilingualText sent{.ar = u"وصل بلاغك، شكرا لك.", .en = u"Your report arrived, thank you."};
// The form is emptied after this outcome too, so the text has to say that the report was saved.
inline constexpr BilingualText queued{
    .ar = u"لا اتصال الآن. حُفظ البلاغ وسيُرسل وحده حين يعود الاتصال.",
    .en = u"You're offline. The report is saved and will be sent when you're back online."};
inline constexpr BilingualText rateLimited{.ar = u"أرسلت بلاغات كثيرة للتو. حاول بعد قليل.",
                                           .en = u"You've just sent several reports. Try again shortly."};
// Also shown when the send ends in an exception. The typed texts are still in the form, so the
// user can follow the advice.
inline constexpr BilingualText failed{.ar = u"تعذّر إرسال البلاغ. راجع ما كتبت وحاول مرة أخرى.",
                                      .en = u"The report couldn't be sent. Check what you wrote and try again."};

}  // namespace norvex::report_texts
