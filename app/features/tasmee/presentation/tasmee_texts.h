/*
 * Holds the wording as compile-time pairs of Arabic and English, from which callers take one side
 * with pickText. Many entries are fragments that are joined with a number or a name at run time,
 * so their leading and trailing spaces, colons and brackets are part of the text. Being inline
 * constexpr, the constants can be included by several sources without clashing definitions. A
 * change of meaning has to be made on both sides of a pair.
 */
#pragma once

// The fixed texts of the recording panel and the word-state views of a recitation check.

#include "l10n/bilingual_text.h"

namespace norvex::tasmee_texts {

// The text names the colour, so it holds only while the marked word is drawn in a red, as the
// bases of TasmeeStateColors::mistake are.
inline constexpr BilingualText rereadWord{.ar = u"أعد قراءة الكلمة المعلّمة بالأحمر",
                                          .en = u"Re-read the word marked in red"};
inline constexpr BilingualText skipIt{.ar = u"تجاوزها", .en = u"Skip it"};
// The trailing space lets a number follow directly: "Verse " and "3" give "Verse 3".
inline constexpr BilingualText versePrefix{.ar = u"الآية ", .en = u"Verse "};
// Carries its own spaces on both sides, so the parts around it must bring none: "Verse 3 · 90% ·
// no mistakes".
inline constexpr BilingualText separator{.ar = u" · ", .en = u" · "};
// The zero and one cases are whole phrases that need no digit; the suffix below them goes after a
// number, as in "3 mistakes".
inline constexpr BilingualText noMistakes{.ar = u"بلا أخطاء", .en = u"no mistakes"};
inline constexpr BilingualText oneMistake{.ar = u"خطأ واحد", .en = u"one mistake"};
inline constexpr BilingualText mistakesSuffix{.ar = u" أخطاء", .en = u" mistakes"};

inline constexpr BilingualText loading{.ar = u"جارٍ تجهيز النموذج", .en = u"Preparing model"};
inline constexpr BilingualText needsModel{.ar = u"نموذج التسميع غير منزّل", .en = u"The tasmee model is not downloaded"};
inline constexpr BilingualText listening{.ar = u"أستمع إليك", .en = u"Listening"};
// Begins with a colon because it attaches to a verse label, giving "Verse 3: listening". The entry
// above is the form that stands alone, hence its capital in English.
inline constexpr BilingualText verseListeningSuffix{.ar = u": أستمع إليك", .en = u": listening"};
inline constexpr BilingualText readyContinuous{.ar = u"اضغط للبدء واقرأ من حفظك",
                                               .en = u"Tap to start and recite from memory"};
// Spaced on both sides to join two numbers: 2 and 5 become "2 of 5".
inline constexpr BilingualText verseOf{.ar = u" من ", .en = u" of "};
// Another ending for a verse label, with the colon included; a caller that adds its own would show
// two.
inline constexpr BilingualText tapAndRecite{.ar = u": اضغط وسمّعها", .en = u": tap and recite it"};
inline constexpr BilingualText paused{.ar = u"متوقف مؤقتا", .en = u"Paused"};
// The ellipsis is one character of the text, not three dots.
inline constexpr BilingualText finishing{.ar = u"أنهي التسميع…", .en = u"Finishing…"};
inline constexpr BilingualText finished{.ar = u"انتهى التسميع", .en = u"Recitation complete"};
inline constexpr BilingualText time{.ar = u"المدة", .en = u"Time"};

inline constexpr BilingualText getModel{.ar = u"نزّل النموذج", .en = u"Get model"};
inline constexpr BilingualText verseDone{.ar = u"انتهت الآية", .en = u"Verse done"};
inline constexpr BilingualText pause{.ar = u"إيقاف مؤقت", .en = u"Pause"};
inline constexpr BilingualText resume{.ar = u"متابعة", .en = u"Resume"};
inline constexpr BilingualText summary{.ar = u"الملخص", .en = u"Summary"};
inline constexpr BilingualText reciteVerse{.ar = u"سمّع الآية", .en = u"Recite verse"};
inline constexpr BilingualText start{.ar = u"ابدأ", .en = u"Start"};
inline constexpr BilingualText hint{.ar = u"تلميح", .en = u"Hint"};
inline constexpr BilingualText finish{.ar = u"إنهاء", .en = u"Finish"};
inline constexpr BilingualText close{.ar = u"إغلاق", .en = u"Close"};

inline constexpr BilingualText accuracy{.ar = u"الدقة", .en = u"Accuracy"};
inline constexpr BilingualText wholeTasmee{.ar = u"للتسميع كله", .en = u"whole tasmee"};
// The sides are not word for word: the Arabic names the accuracy itself, while the English relies
// on a nearby text to say what is measured.
inline constexpr BilingualText thisVerse{.ar = u"دقة الآية", .en = u"this verse"};
// The Arabic side uses the Arabic comma, so a label put together with a literal ", " would look
// wrong in that language.
inline constexpr BilingualText labelComma{.ar = u"، ", .en = u", "};

inline constexpr BilingualText micOffTitle{.ar = u"الميكروفون غير مسموح", .en = u"Microphone access is off"};
// A promise to the user that audio is neither sent nor stored. footnote, point3Body and factVoice
// repeat it in whole or in part, so a change in how audio is handled touches all four.
inline constexpr BilingualText micOffText{.ar = u"التسميع يسمع قراءتك على جهازك فقط. لا يُرسل الصوت ولا يُحفظ.",
                                          .en = u"Tasmee listens on this device only. Nothing is sent or kept."};
inline constexpr BilingualText openSettings{.ar = u"افتح إعدادات الجهاز", .en = u"Open device settings"};
inline constexpr BilingualText touchTest{.ar = u"اختبر حفظك باللمس بدلا من ذلك",
                                         .en = u"Test yourself by tapping instead"};

// The result, model and first-use sheets and the training card.
inline constexpr BilingualText accuracyCaption{.ar = u"الدقة", .en = u"accuracy"};
// Same words as `finished` in both languages but a separate constant, so rewording one leaves the
// other as it was.
inline constexpr BilingualText summaryTitle{.ar = u"انتهى التسميع", .en = u"Recitation complete"};
// The chips cover mistaken, skipped, corrected and hinted words. Doubtful words have no chip text,
// in keeping with point4Body, which says they do not count.
inline constexpr BilingualText chipMistake{.ar = u"خطأ", .en = u"Mistake"};
inline constexpr BilingualText chipSkipped{.ar = u"متجاوزة", .en = u"Skipped"};
inline constexpr BilingualText chipCorrected{.ar = u"صُحّحت", .en = u"Corrected"};
inline constexpr BilingualText chipHinted{.ar = u"بتلميح", .en = u"Hinted"};
inline constexpr BilingualText reviewSection{.ar = u"آيات تحتاج مراجعة", .en = u"Verses to review"};
inline constexpr BilingualText noReview{.ar = u"أحسنت، لا آيات تحتاج مراجعة.",
                                        .en = u"Well done: no verse needs review."};
inline constexpr BilingualText done{.ar = u"تم", .en = u"Done"};
inline constexpr BilingualText reciteAgain{.ar = u"سمّع هذه الآيات ثانية", .en = u"Recite these again"};
// Two different things are stated: the last session is stored so that it can be continued, its
// sound is not.
inline constexpr BilingualText footnote{.ar = u"يُحفظ آخر تسميع لتكمل منه. لا يُحفظ أي صوت.",
                                        .en = u"The last tasmee is kept so you can continue. No audio is kept."};
// Opens with a comma and ends with a space, so it sits between a verse label and a percent: "Verse
// 3, accuracy 90%".
inline constexpr BilingualText reviewAccuracy{.ar = u"، الدقة ", .en = u", accuracy "};

inline constexpr BilingualText firstUseHeading{.ar = u"التسميع يختبر حفظك، لا تجويدك",
                                               .en = u"Tasmee checks your memorisation, not your tajweed"};
inline constexpr BilingualText point1Title{.ar = u"يتحقق من الكلمات وترتيبها",
                                           .en = u"It checks the words and their order"};
inline constexpr BilingualText point1Body{.ar = u"هل قرأت ما في المصحف كلمة كلمة؟",
                                          .en = u"Did you read what is in the mushaf, word by word?"};
inline constexpr BilingualText point2Title{.ar = u"لا يقيّم التجويد ولا أحكام الأداء",
                                           .en = u"It does not judge tajweed"};
// Continues the sentence of point2Title in both languages ("Nor …"), so it makes no sense without
// that title before it.
inline constexpr BilingualText point2Body{.ar = u"ولا المخارج ولا المدود ولا الوقف والابتداء.",
                                          .en = u"Nor makharij, madd, or where you stop and start."};
inline constexpr BilingualText point3Title{.ar = u"يعمل على جهازك", .en = u"It runs on your device"};
inline constexpr BilingualText point3Body{.ar = u"صوتك لا يُرسل إلى أي خادم ولا يُحفظ.",
                                          .en = u"Your voice is never sent anywhere or kept."};
inline constexpr BilingualText point4Title{.ar = u"قد يخطئ في السماع", .en = u"It can mishear"};
// Describes the marking and the scoring of doubtful words. It agrees with the rule of mistakesOf,
// which counts wrong, skipped and corrected words; a new rule there would make this text untrue.
inline constexpr BilingualText point4Body{
    .ar = u"الكلمة التي يشك فيها تُعلَّم بنقاط خفيفة ولا تُحسب عليك.",
    .en = u"A word it is unsure of gets a dotted line and does not count against you."};
// Not interchangeable with the shorter form below: this one tells the user that pressing it goes
// on to the recitation.
inline constexpr BilingualText gotItStart{.ar = u"فهمت، ابدأ", .en = u"Got it, start"};
inline constexpr BilingualText gotIt{.ar = u"فهمت", .en = u"Got it"};

inline constexpr BilingualText modelTitle{.ar = u"نموذج التسميع", .en = u"Tasmee model"};
inline constexpr BilingualText modelUpdateTitle{.ar = u"تحديث نموذج التسميع", .en = u"Update the tasmee model"};
// Follows a size, as in "40 MB · one time". The entry after it says the same without a number and
// so starts with a capital in English.
inline constexpr BilingualText megabytesOneTime{.ar = u" م.ب · مرة واحدة", .en = u" MB · one time"};
inline constexpr BilingualText oneTime{.ar = u"مرة واحدة", .en = u"One time"};
// States an order the update has to keep: the new model is complete first, and the old one is
// deleted after that.
inline constexpr BilingualText updateFact{
    .ar = u"يبقى النموذج الحالي يعمل حتى يكتمل تنزيل الجديد، ثم يُحذف",
    .en = u"The current model keeps working until the new one is fully downloaded, then it is removed"};
inline constexpr BilingualText factOffline{.ar = u"يعمل بعدها بلا إنترنت", .en = u"Works offline afterwards"};
inline constexpr BilingualText factVoice{.ar = u"صوتك يبقى على جهازك، لا يُرسل ولا يُحفظ",
                                         .en = u"Your voice stays on this device, never sent or kept"};
// Spells out a path through the settings, so it has to follow the names shown there in each
// language.
inline constexpr BilingualText factRemove{.ar = u"تحذفه متى شئت من الإعدادات › التسميع",
                                          .en = u"Remove it any time in Settings › Tasmee"};
// The hyphen in "Wi‑Fi" is the non-breaking one, which keeps the word whole when the line wraps.
// An ordinary hyphen would allow a break there.
inline constexpr BilingualText factWifi{.ar = u"يُفضَّل التنزيل عبر Wi‑Fi؛ قد تُحسب بيانات الهاتف",
                                        .en = u"Best on Wi‑Fi; mobile data may be charged"};
// With the unit below it makes a progress text: 12 and 40 give "12 of 40 MB". The unit brings its
// own leading space.
inline constexpr BilingualText progressOf{.ar = u" من ", .en = u" of "};
inline constexpr BilingualText megabytes{.ar = u" م.ب", .en = u" MB"};
inline constexpr BilingualText modelError{.ar = u"تعذر الاتصال. تحقق من الإنترنت وحاول ثانية.",
                                          .en = u"Could not connect. Check the internet and try again."};
// Names a place in the app, like factRemove, and has to match the titles found there.
inline constexpr BilingualText sourcesLink{.ar = u"المصدر والرخصة في «عن المصحف» › المصادر",
                                           .en = u"Source and licence in About this mushaf › Sources"};
inline constexpr BilingualText notNow{.ar = u"ليس الآن", .en = u"Not now"};
// Opens a bracket that downloadClose shuts, so the two are used together around a size: "Download
// (40 MB)".
inline constexpr BilingualText downloadOpen{.ar = u"نزّل (", .en = u"Download ("};
inline constexpr BilingualText downloadClose{.ar = u" م.ب)", .en = u" MB)"};
inline constexpr BilingualText checkingSize{.ar = u"جارٍ معرفة الحجم…", .en = u"Checking the size…"};
inline constexpr BilingualText tryAgain{.ar = u"حاول ثانية", .en = u"Try again"};
inline constexpr BilingualText cancelDownload{.ar = u"إلغاء التنزيل", .en = u"Cancel download"};

inline constexpr BilingualText cardHeading{.ar = u"ساعدنا في تحسين النموذج وتدريبه بتسجيلاتك",
                                           .en = u"Help us improve and train the model with your recordings"};
// Adjacent literals are joined by the compiler with nothing between them, so the space at the end
// of each piece keeps the words apart. The same holds for the other split texts below.
inline constexpr BilingualText cardParagraph{
    .ar =
        u"على منصة «تدريب التسميع» تقرأ آيات من حفظك وتتبرّع بتسجيلك، ليتعلّم نموذج التسميع ويصبح أدق. المشاركة "
        u"اختيارية بالكامل.",
    .en =
        u"On the «Tasmee training» platform you recite verses from memory and donate your recording, so the tasmee "
        u"model learns and gets more accurate. Taking part is entirely optional."};
inline constexpr BilingualText cardSection{.ar = u"كيف تشارك؟", .en = u"How to take part?"};
// The steps carry no number of their own; the card numbers them by their place in its list.
inline constexpr BilingualText step1{.ar = u"أنشئ حسابًا ببريدك الإلكتروني ووافق على شروط المشاركة.",
                                     .en = u"Create an account with your email and accept the participation terms."};
inline constexpr BilingualText step2{
    .ar = u"اختر سورة ونطاق آيات، واقرأها من حفظك في الميكروفون. التسجيل الواحد حتى دقيقتين.",
    .en =
        u"Pick a surah and a range of verses, and recite them from memory into the microphone. Each recording can be "
        u"up to two minutes."};
inline constexpr BilingualText step3{
    .ar =
        u"سجّل في مكان هادئ وقريبًا من الميكروفون، بوضوح وبسرعة مريحة. القراءة الصحيحة والخطأ المتعمّد كلاهما "
        u"مطلوب للتدريب.",
    .en =
        u"Record in a quiet place, close to the microphone, clearly and at a comfortable pace. Both correct "
        u"recitations and deliberate mistakes are needed for training."};
inline constexpr BilingualText step4{.ar = u"يراجع متطوعون تسجيلك قبل دخوله بيانات التدريب.",
                                     .en = u"Volunteers review your recording before it joins the training data."};
// The Arabic digits are typed into the text and do not pass through number formatting. What it
// says about collected data, age, licence and deletion describes the platform, so the wording
// depends on the platform's terms.
inline constexpr BilingualText privacy{
    .ar =
        u"الخصوصية: نطلب بريدك الإلكتروني وسنة ميلادك فقط، ومن هم دون ١٨ يحتاجون موافقة ولي الأمر. التسجيلات "
        u"المقبولة تُشارك برخصة CC BY 4.0، والملفات الخام لا تُعرض للعامة، وتقدر تمسح تسجيلاتك في أي وقت.",
    .en =
        u"Privacy: we ask only for your email and birth year; anyone under 18 needs parental consent. Accepted "
        u"recordings are shared under CC BY 4.0, raw files are never public, and you can delete your recordings at "
        u"any time."};
inline constexpr BilingualText cardButton{.ar = u"افتح منصة التدريب", .en = u"Open the training platform"};
// The card puts the platform's host between this and browserFailClose; the spaces around the host
// come from the two fragments.
inline constexpr BilingualText browserFailOpen{.ar = u"تعذّر فتح المتصفح. افتح ",
                                               .en = u"Couldn't open the browser. Open "};
inline constexpr BilingualText browserFailClose{.ar = u" يدويًا.", .en = u" manually."};

// The session screen.
inline constexpr BilingualText titleOneSurah{.ar = u"تسميع · ", .en = u"Tasmee · "};
// Ends with a space because a range follows it; versesLabel is the same word without one, for use
// alone.
inline constexpr BilingualText subtitleVerses{.ar = u"الآيات ", .en = u"Verses "};
// A complete title, unlike titleOneSurah, whose trailing separator expects a surah's name.
inline constexpr BilingualText titleAcross{.ar = u"التسميع", .en = u"Recitation practice"};
inline constexpr BilingualText modeContinuous{.ar = u"متصل", .en = u"Continuous"};
inline constexpr BilingualText modeVerseByVerse{.ar = u"آية بآية", .en = u"Verse by verse"};
inline constexpr BilingualText help{.ar = u"المساعدة", .en = u"Help"};
inline constexpr BilingualText rangeRecited{.ar = u"ما سُمّع من النطاق", .en = u"Range recited"};
// The year 1441 is written out in each side's own digits, so both need changing if the edition
// does.
inline constexpr BilingualText wordsViewNote{
    .ar = u"التسميع يتبع صفحات مصحف المدينة الجديد (١٤٤١)؛ في طبعتك تظهر الكلمات هنا متتابعة.",
    .en =
        u"Tasmee follows the pages of the new Madina mushaf (1441); with your edition the words appear here in "
        u"order."};
inline constexpr BilingualText versesLabel{.ar = u"الآيات", .en = u"Verses"};
inline constexpr BilingualText micSettingsSnack{
    .ar = u"افتح إعدادات الجهاز، ثم اسمح لنورفكس باستخدام الميكروفون.",
    .en = u"Open the device settings and allow Norvex to use the microphone."};

}  // namespace norvex::tasmee_texts
