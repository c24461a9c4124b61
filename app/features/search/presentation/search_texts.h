/*
 * Constant pairs of Arabic and English text; code picks one side of a pair by the interface
 * language, as verse_card.cpp does with `pickText`. Some are whole sentences or labels, others are
 * fragments that a caller puts before, between or after values. The spaces, commas, brackets and
 * quotes at the edges of a fragment are therefore part of its contract: changing them in one
 * language or one half alone breaks the joined line.
 */
#pragma once

// The fixed texts of the search screen and of its meaning results, in both languages.

#include "l10n/bilingual_text.h"

namespace norvex::search_texts {

inline constexpr BilingualText clear{.ar = u"مسح البحث", .en = u"Clear the search"};
inline constexpr BilingualText byWords{.ar = u"بالكلمات", .en = u"By words"};
inline constexpr BilingualText byRoot{.ar = u"بالجذر", .en = u"By root"};
inline constexpr BilingualText byMeaning{.ar = u"بالمعنى", .en = u"By meaning"};

// The two languages show different sample places on purpose of form: the Arabic uses a surah name
// and number, the English uses the numeric form.
inline constexpr BilingualText hintWords{.ar = u"ابحث في القرآن، أو اكتب «البقرة ٢٥٥»",
                                         .en = u"Search the Quran, or type “2:255”"};
// Shows the same root twice, joined and with spaces between its letters.
inline constexpr BilingualText hintRoot{.ar = u"اكتب جذرًا، مثل «رحم» أو «ر ح م»",
                                        .en = u"Type a root, such as رحم or ر ح م"};
inline constexpr BilingualText hintMeaning{.ar = u"اكتب فكرة أو سؤالا بكلماتك",
                                           .en = u"Describe an idea in your own words"};

// Ends in a space so that a scope's name can follow directly, as in "Scope: " and "The whole
// mushaf".
inline constexpr BilingualText scopePrefix{.ar = u"النطاق: ", .en = u"Scope: "};
inline constexpr BilingualText wholeMushaf{.ar = u"كل المصحف", .en = u"The whole mushaf"};
// `verseCardHeader` and `verseCardHeaderLabel` append the surah's name straight after this, so the
// final space is the only gap between the two.
inline constexpr BilingualText surahPrefix{.ar = u"سورة ", .en = u"Surah "};
inline constexpr BilingualText juzPrefix{.ar = u"الجزء ", .en = u"Juz "};
// Complete labels without a trailing space, unlike `juzPrefix` and `surahPrefix`, which expect a
// value after them.
inline constexpr BilingualText inJuz{.ar = u"في جزء", .en = u"In a juz"};
inline constexpr BilingualText inSurah{.ar = u"في سورة", .en = u"In a surah"};
inline constexpr BilingualText scopeSheet{.ar = u"نطاق البحث", .en = u"Search scope"};

inline constexpr BilingualText goToPlace{.ar = u"اذهب إلى الموضع", .en = u"Go to this place"};
// Sits between name and number in `verseCardHeaderLabel` and brings its own comma and spaces:
// "Surah " + "al-Baqara" + ", verse " + "255" reads "Surah al-Baqara, verse 255".
inline constexpr BilingualText verseSeparator{.ar = u"، الآية ", .en = u", verse "};
inline constexpr BilingualText noResults{.ar = u"لا نتائج", .en = u"No results"};

// Leaves the guillemet open in both languages, so the text put after the root has to close it.
inline constexpr BilingualText rootPrefix{.ar = u"الجذر «", .en = u"Root «"};
inline constexpr BilingualText noRoot{.ar = u"لا جذر بهذه الحروف", .en = u"No root with these letters"};

inline constexpr BilingualText recent{.ar = u"عمليات البحث السابقة", .en = u"Recent searches"};
// The bare verb does not say what is cleared, unlike `clear`, so the two are not interchangeable.
inline constexpr BilingualText clearHistory{.ar = u"مسح", .en = u"Clear"};
// Adjacent literals are joined with nothing between them, so the space after "or" must stay inside
// the first piece.
inline constexpr BilingualText wordsHelp{
    .ar = u"اكتب كلمة أو أكثر من القرآن، بتشكيل أو دونه، أو اكتب موضعا مثل «٢:٢٥٥» أو «البقرة ٢٥٥».",
    .en =
        u"Type one or more words of the Quran, with or without diacritics, or a place such as “2:255” or "
        u"“al-Baqara 255”."};

// Meaning results.
inline constexpr BilingualText packCouldNotOpen{
    .ar = u"تعذّر فتح حزمة البحث بالمعنى، فالبحث الآن بالكلمات.",
    .en = u"The search-by-meaning pack could not be opened; searching by words instead."};
inline constexpr BilingualText preparing{.ar = u"يُجهَّز البحث بالمعنى…", .en = u"Preparing search by meaning…"};
// Names al-Tafsir al-Muyassar as well as the translations, so it is true only of content that
// holds both. Its other sentences match `meaningHelpTranslations`; a change to one usually belongs
// in both.
inline constexpr BilingualText meaningHelp{
    .ar =
        u"اكتب فكرة بكلماتك، بالعربية أو بالإنجليزية، مثل «الصبر على البلاء» أو «بر الوالدين»، فتظهر الآيات "
        u"التي يتناولها معناها في التفسير الميسر والترجمتين. تظهر كل آية بنصها، ومعها النص الذي طابق كما هو من "
        u"مصدره.",
    .en =
        u"Describe an idea in your own words, in Arabic or English, such as “patience in hardship” or "
        u"“kindness to parents”, and the verses whose meaning in al-Tafsir al-Muyassar and the translations is "
        u"closest appear. Each verse is shown with its text, and the text that matched exactly as its source "
        u"has it."};
// The same help while the content holds translations only: it names no commentary it lacks.
inline constexpr BilingualText meaningHelpTranslations{
    .ar =
        u"اكتب فكرة بكلماتك، بالعربية أو بالإنجليزية، مثل «الصبر على البلاء» أو «بر الوالدين»، فتظهر الآيات "
        u"التي يتناولها معناها في الترجمات. تظهر كل آية بنصها، ومعها النص الذي طابق كما هو من مصدره.",
    .en =
        u"Describe an idea in your own words, in Arabic or English, such as “patience in hardship” or "
        u"“kindness to parents”, and the verses whose meaning in the translations is closest appear. Each verse "
        u"is shown with its text, and the text that matched exactly as its source has it."};
// "Closest first" agrees with the order `bestPerVerse` gives, highest score first.
inline constexpr BilingualText approximate{
    .ar = u"نتائج تقريبية مرتبة بقرب المعنى. راجع الآية في موضعها وفي تفسيرها.",
    .en = u"Approximate results, closest meaning first. Read each verse in its place and in its tafsir."};
// Ends in a space because the edition's name follows it in `MatchedText::line`.
inline constexpr BilingualText matchedIn{.ar = u"طابق في: ", .en = u"Matched in: "};

// The meaning pack card.
inline constexpr BilingualText packOfferStart{.ar =
                                                  u"البحث الآن بالكلمات داخل نصوص المعاني. نزّل حزمة البحث "
                                                  u"بالمعنى (نحو ",
                                              .en =
                                                  u"This searches the words of the meaning texts for now. "
                                                  u"Download the search-by-meaning pack (about "};
// Second half of one sentence split around the pack's size: `packOfferStart` ends with "(about "
// and this begins with " MB)", so a size of 120 reads "(about 120 MB)". The bracket opens in one
// half and closes in the other, so edit them together.
inline constexpr BilingualText packOfferEnd{.ar = u" ميجا) ليجد البحث الآيات بمعناها وإن اختلفت الكلمات، دون اتصال.",
                                            .en =
                                                u" MB) to find verses by their meaning even in other words, "
                                                u"offline."};
inline constexpr BilingualText downloadingPrefix{.ar = u"يُنزَّل: ", .en = u"Downloading: "};
inline constexpr BilingualText checking{.ar = u"يُتحقَّق من الحزمة ويُثبَّت…", .en = u"Checking and installing the pack…"};
inline constexpr BilingualText downloadFailed{.ar = u"تعذّر التنزيل. حاول مرة أخرى.",
                                              .en = u"The download failed. Please try again."};
inline constexpr BilingualText downloadPack{.ar = u"تنزيل الحزمة", .en = u"Download the pack"};

}  // namespace norvex::search_texts
