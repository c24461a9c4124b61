/*
 * Keeps each text as an Arabic and English pair, so that AppLocalizations::pick can choose the
 * language when the text is shown and the two wordings are edited side by side. The pairs are
 * inline constexpr, so every source file that includes them shares one object and nothing is built
 * at startup. Some are whole sentences, others are fragments with a space at one end that are
 * joined to a name or number; that space is part of the text.
 */
#pragma once

// The recitation player's fixed texts and the names it gives reciters and readings.

#include "core/db/content/content_tables.h"
#include "core/settings/settings_enums.h"
#include "l10n/app_localizations.h"
#include "l10n/bilingual_text.h"

#include <QString>

namespace norvex {

namespace audio_texts {
// reciterTitle appends this to every reciter's name without looking at the recitation itself.
inline constexpr BilingualText murattal{.ar = u"مرتل", .en = u"Murattal"};
// The Arabic labels begin with the word for riwaya and the English ones do not, so a phrase built
// around a label needs checking in both languages. A new reading needs a text here, a case in
// riwayaLabel and a place in the order list of reciterGroups; without the last, the picker would
// offer it only while it is the open reading.
inline constexpr BilingualText riwayaHafs{.ar = u"رواية حفص عن عاصم", .en = u"Hafs from Asim"};
inline constexpr BilingualText riwayaWarsh{.ar = u"رواية ورش عن نافع", .en = u"Warsh from Nafi"};
inline constexpr BilingualText riwayaQalun{.ar = u"رواية قالون عن نافع", .en = u"Qalun from Nafi"};
inline constexpr BilingualText riwayaDouri{.ar = u"رواية الدوري عن أبي عمرو", .en = u"al-Duri from Abu Amr"};
inline constexpr BilingualText riwayaShubah{.ar = u"رواية شعبة عن عاصم", .en = u"Shu'bah from Asim"};
// The repeat sheet.
inline constexpr BilingualText repeatTitle{.ar = u"التكرار للحفظ", .en = u"Repeat for memorizing"};
// Names two remedies because a surah can be heard over the connection or from a downloaded file.
inline constexpr BilingualText couldNotPlay{
    .ar = u"تعذر تشغيل التلاوة. تأكد من الاتصال بالإنترنت أو حمّل السورة.",
    .en = u"The recitation could not play. Check the connection or download the surah."};
// Speaks of one surah, not the whole recitation: timing may exist for other surahs. Highlighting
// and verse repeat depend on it, while plain playback does not.
inline constexpr BilingualText noVerseTiming{
    .ar = u"هذه التلاوة بلا توقيت للآيات في هذه السورة: تُسمع كاملة بلا تظليل ولا تكرار آية",
    .en = u"This recitation has no verse timing for this surah: it plays whole, without highlighting or verse repeat"};
inline constexpr BilingualText fromVerse{.ar = u"من الآية", .en = u"From verse"};
inline constexpr BilingualText toVerse{.ar = u"إلى الآية", .en = u"To verse"};
// This count is for a single verse, the next one for the whole stretch; the wording has to keep
// the two apart.
inline constexpr BilingualText repeatEachVerse{.ar = u"تكرار كل آية", .en = u"Repeat each verse"};
inline constexpr BilingualText repeatPassage{.ar = u"تكرار المقطع كاملًا", .en = u"Repeat the whole passage"};
// silenceBetweenRepeats below words the same idea at greater length. They are separate texts, so
// changing one leaves the other as it is.
inline constexpr BilingualText pauseBetweenRepeats{.ar = u"سكوت بين التكرارات", .en = u"Pause between repeats"};
inline constexpr BilingualText startRepeating{.ar = u"ابدأ التكرار", .en = u"Start repeating"};
inline constexpr BilingualText untilStopped{.ar = u"بلا توقف", .en = u"Until stopped"};
inline constexpr BilingualText none{.ar = u"بلا", .en = u"None"};
// The leading space lets the suffix follow a number directly: 5 becomes "5 s".
inline constexpr BilingualText secondsSuffix{.ar = u" ث", .en = u" s"};
inline constexpr BilingualText minutesSuffix{.ar = u" د", .en = u" min"};

// The listening options.
inline constexpr BilingualText listeningSettings{.ar = u"إعدادات الاستماع", .en = u"Listening settings"};
inline constexpr BilingualText reciter{.ar = u"القارئ", .en = u"Reciter"};
// Ends in a space in both languages, ready for the name that follows.
inline constexpr BilingualText recitationsIn{.ar = u"تلاوات ", .en = u"Recitations in "};
// The reciter section when its reading has no reciter to choose.
inline constexpr BilingualText noReciterInstalled{.ar = u"لا يوجد قارئ مثبّت بعد.",
                                                  .en = u"No reciter is installed yet."};
// Narrower than the text above: reciters of other readings may still be installed.
inline constexpr BilingualText noReciterOfReading{.ar = u"لا يوجد قارئ مثبّت لهذه الرواية.",
                                                  .en = u"No reciter of this riwaya is installed."};
inline constexpr BilingualText otherReadingsReciters{.ar = u"قرّاء الروايات الأخرى", .en = u"Reciters of other riwayat"};
// Sends the listener to the other reading's mushaf. otherReadingPickerNote gives the same reason,
// different verse numbering, but another consequence, so the two are not interchangeable.
inline constexpr BilingualText otherReadingsNote{
    .ar = u"تُختار تلاواتهم من مصحف روايتهم، لأن ترقيم آياتها يختلف.",
    .en = u"Chosen from the mushaf of their riwaya, whose verses are numbered differently."};
inline constexpr BilingualText riwayaOf{.ar = u"", .en = u"Riwaya of "};
inline constexpr BilingualText repeatThisVerse{.ar = u"كرر هذه الآية", .en = u"Repeat this verse"};
inline constexpr BilingualText playToEnd{.ar = u"أكمل السورة", .en = u"Play to the end"};
inline constexpr BilingualText chooseVersesToRepeat{.ar = u"اختر آيات للتكرار", .en = u"Choose verses to repeat"};
inline constexpr BilingualText timesToRepeat{.ar = u"عدد مرات التكرار", .en = u"Times to repeat"};
// Describes the case without a stretch: with a count of 3, the verses run 1 1 1 2 2 2 and so on.
inline constexpr BilingualText timesToRepeatNote{
    .ar = u"إن لم تحدد مقطعًا تتكرر كل آية بهذا العدد ثم تليها التالية",
    .en = u"With no stretch chosen, each verse repeats this many times before the next"};
inline constexpr BilingualText silenceBetweenRepeats{.ar = u"سكوت بين كل تكرار والتالي (للترديد خلف القارئ)",
                                                     .en = u"Silence between repeats (to recite after the reciter)"};
inline constexpr BilingualText recitationSpeed{.ar = u"سرعة التلاوة", .en = u"Recitation speed"};
inline constexpr BilingualText sleepTimer{.ar = u"مؤقت النوم", .en = u"Sleep timer"};
inline constexpr BilingualText sleepOff{.ar = u"إيقاف", .en = u"Off"};
inline constexpr BilingualText endOfSurah{.ar = u"نهاية السورة", .en = u"End of surah"};
inline constexpr BilingualText versePause{.ar = u"السكتة بين الآيات", .en = u"Pause between verses"};
// Promises that only the silences change, so this holds only while the shortening leaves the
// recited sound alone.
inline constexpr BilingualText versePauseNote{
    .ar = u"يقصّر السكتات الطويلة بين الآيات دون المساس بالتلاوة نفسها",
    .en = u"Shortens the long silences between verses without touching the recitation itself"};
inline constexpr BilingualText asRecorded{.ar = u"كما سُجّلت", .en = u"As recorded"};
// The length is written out in words rather than formatted from a number, so a different length
// needs a new text here as well.
inline constexpr BilingualText oneSecond{.ar = u"ثانية", .en = u"1 second"};
inline constexpr BilingualText halfSecond{.ar = u"نصف ثانية", .en = u"Half a second"};
inline constexpr BilingualText tapVerse{.ar = u"عند لمس آية أثناء الاستماع", .en = u"Tapping a verse while listening"};
inline constexpr BilingualText tapVerseNote{.ar = u"لمسة على آية في الصفحة تنقل الشيخ إليها",
                                            .en = u"A tap on a verse on the page moves the reciter there"};
inline constexpr BilingualText fromVerseStart{.ar = u"من أول الآية", .en = u"From the verse's start"};
inline constexpr BilingualText fromWordTapped{.ar = u"من الكلمة الملموسة", .en = u"From the word tapped"};
inline constexpr BilingualText followRecitation{.ar = u"تقليب الصفحات مع التلاوة",
                                                .en = u"Turn pages with the recitation"};
inline constexpr BilingualText translationAudio{.ar = u"الترجمة المسموعة بعد كل آية",
                                                .en = u"Translation audio after each verse"};
// States a condition as well as the feature: translations are not promised while verses repeat.
inline constexpr BilingualText translationAudioNote{
    .ar = u"تُسمع ترجمة كل آية بعد تلاوتها، حين تتوالى الآيات بلا تكرار",
    .en = u"Each verse's translation is heard after it is recited, when verses play on without repeating"};
inline constexpr BilingualText sajdahTimer{.ar = u"مؤقت سجدات التلاوة", .en = u"Sajdah timer"};
// Adjacent literals are joined with nothing between them, so the space that ends the first English
// piece is what separates "counts" from "down".
inline constexpr BilingualText sajdahTimerNote{
    .ar = u"عند آية السجدة يتوقف الشيخ وتظهر بطاقة بأدعية السجود وعدّ تنازلي، ثم تُستكمل التلاوة",
    .en =
        u"At a verse of prostration the reciter pauses and a card with the supplications of prostration counts "
        u"down, then the recitation goes on"};
inline constexpr BilingualText timerLength{.ar = u"مدة المؤقت", .en = u"Timer length"};
inline constexpr BilingualText playerStyle{.ar = u"شكل المشغل", .en = u"Player style"};
inline constexpr BilingualText styleAutomatic{.ar = u"تلقائي", .en = u"Automatic"};
inline constexpr BilingualText styleNormal{.ar = u"العادي", .en = u"Normal"};
inline constexpr BilingualText styleFocus{.ar = u"وضع التركيز", .en = u"Focus"};
inline constexpr BilingualText styleSingleButton{.ar = u"الزر الواحد", .en = u"Single button"};
inline constexpr BilingualText downloadRecitations{.ar = u"تحميل التلاوات", .en = u"Download recitations"};
// The colon and space belong to the text; the credited source is appended after them.
inline constexpr BilingualText recitationsCredit{.ar = u"التلاوات وتوقيت الآيات: ",
                                                 .en = u"Recitations and verse timings: "};

// The listening page.
inline constexpr BilingualText listen{.ar = u"الاستماع", .en = u"Listen"};
// Describes the readings for which reciterGroups sets `note`, that is, those other than the open
// one.
inline constexpr BilingualText otherReadingPickerNote{
    .ar = u"لا يتابعها المصحف المفتوح لاختلاف ترقيم الآيات، ولا تُحتسب في الختمة.",
    .en =
        u"The open mushaf does not follow these (their verses are numbered differently), and they count toward no "
        u"khatma."};
inline constexpr BilingualText onThisDevice{.ar = u"محملة على الجهاز", .en = u"On this device"};
// Resume belongs to HeaderAction::resume, which needs every live task paused; if one of three
// tasks still runs, the action is pause. Cancel has no HeaderAction of its own.
inline constexpr BilingualText resume{.ar = u"استئناف", .en = u"Resume"};
// `pause` and `listen` are also POSIX functions, so a using-directive for this namespace would
// make the plain names ambiguous wherever their headers are included.
inline constexpr BilingualText pause{.ar = u"إيقاف مؤقت", .en = u"Pause"};
inline constexpr BilingualText cancel{.ar = u"إلغاء", .en = u"Cancel"};
// listenHeaderView offers this only with no live task, a remote source and fewer than 114 surahs
// on the device.
inline constexpr BilingualText downloadAll{.ar = u"تحميل الكل", .en = u"Download all"};
// A row stays `current` while its surah is paused; `playing` tells the two apart.
inline constexpr BilingualText nowPlaying{.ar = u"تُتلى الآن", .en = u"Now playing"};
inline constexpr BilingualText listenToSurah{.ar = u"استمع إلى سورة ", .en = u"Listen to surah "};
// This text and the ones below follow the SurahDownload states downloading, downloaded, failed and
// downloadable; `none` has no text because there is nothing to offer.
inline constexpr BilingualText downloadingSurah{.ar = u"تُنزَّل سورة ", .en = u"Downloading surah "};
inline constexpr BilingualText surahPrefix{.ar = u"سورة ", .en = u"Surah "};
// Goes after surahPrefix and the name, hence the leading space: "Surah ", "2" and this give "Surah
// 2 is downloaded. Delete it". The name is a number when surahNameOf finds no row for the surah.
inline constexpr BilingualText isDownloadedDeleteIt{.ar = u" منزّلة. احذفها", .en = u" is downloaded. Delete it"};
inline constexpr BilingualText retryDownloadingSurah{.ar = u"أعد تنزيل سورة ", .en = u"Retry downloading surah "};
inline constexpr BilingualText downloadSurah{.ar = u"تنزيل سورة ", .en = u"Download surah "};
inline constexpr BilingualText noRecitationsYet{.ar = u"لا توجد تلاوات على هذا الجهاز بعد",
                                                .en = u"No recitations on this device yet"};
// Gives no cause, so it fits whatever made the deletion fail.
inline constexpr BilingualText surahNotDeleted{.ar = u"تعذر حذف السورة", .en = u"The surah could not be deleted"};
}  // namespace audio_texts

// The reciter's name in the interface language, " · " and "Murattal": how the program names a
// reciter everywhere.
QString reciterTitle(const AppLocalizations& l10n, const ReciterRow& reciter);

// The label of a reading in the interface language.
QString riwayaLabel(const AppLocalizations& l10n, Riwaya riwaya);

}  // namespace norvex
