#pragma once

// The fixed texts of the recording panel and the word-state views of a recitation check.

#include "l10n/bilingual_text.h"

namespace norvex::tasmee_texts {

inline constexpr BilingualText rereadWord{.ar = u"أعد قراءة الكلمة المعلّمة بالأحمر",
                                          .en = u"Re-read the word marked in red"};
inline constexpr BilingualText skipIt{.ar = u"تجاوزها", .en = u"Skip it"};
inline constexpr BilingualText versePrefix{.ar = u"الآية ", .en = u"Verse "};
inline constexpr BilingualText separator{.ar = u" · ", .en = u" · "};
inline constexpr BilingualText noMistakes{.ar = u"بلا أخطاء", .en = u"no mistakes"};
inline constexpr BilingualText oneMistake{.ar = u"خطأ واحد", .en = u"one mistake"};
inline constexpr BilingualText mistakesSuffix{.ar = u" أخطاء", .en = u" mistakes"};

inline constexpr BilingualText loading{.ar = u"جارٍ تجهيز النموذج", .en = u"Preparing model"};
inline constexpr BilingualText needsModel{.ar = u"نموذج التسميع غير منزّل", .en = u"The tasmee model is not downloaded"};
inline constexpr BilingualText listening{.ar = u"أستمع إليك", .en = u"Listening"};
inline constexpr BilingualText verseListeningSuffix{.ar = u": أستمع إليك", .en = u": listening"};
inline constexpr BilingualText readyContinuous{.ar = u"اضغط للبدء واقرأ من حفظك",
                                               .en = u"Tap to start and recite from memory"};
inline constexpr BilingualText verseOf{.ar = u" من ", .en = u" of "};
inline constexpr BilingualText tapAndRecite{.ar = u": اضغط وسمّعها", .en = u": tap and recite it"};
inline constexpr BilingualText paused{.ar = u"متوقف مؤقتا", .en = u"Paused"};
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
inline constexpr BilingualText thisVerse{.ar = u"دقة الآية", .en = u"this verse"};
inline constexpr BilingualText labelComma{.ar = u"، ", .en = u", "};

inline constexpr BilingualText micOffTitle{.ar = u"الميكروفون غير مسموح", .en = u"Microphone access is off"};
inline constexpr BilingualText micOffText{.ar = u"التسميع يسمع قراءتك على جهازك فقط. لا يُرسل الصوت ولا يُحفظ.",
                                          .en = u"Tasmee listens on this device only. Nothing is sent or kept."};
inline constexpr BilingualText openSettings{.ar = u"افتح إعدادات الجهاز", .en = u"Open device settings"};
inline constexpr BilingualText touchTest{.ar = u"اختبر حفظك باللمس بدلا من ذلك",
                                         .en = u"Test yourself by tapping instead"};

}  // namespace norvex::tasmee_texts
