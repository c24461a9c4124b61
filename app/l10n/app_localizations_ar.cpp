/*
 * Builds the Arabic messages, in which a count changes the noun and often the verb, pronoun or
 * adjective around it. A message hands its count and a set of complete phrases to arabicPlural,
 * then joins the chosen phrase to its fixed text. The count only picks the phrase and the count
 * text is what the reader sees, so a caller must pass two that agree. The one and two forms leave
 * the count text out, because the Arabic singular and dual already tell the number.
 */
#include "l10n/app_localizations_ar.h"

#include "l10n/plural.h"

namespace norvex {
namespace {

using namespace Qt::Literals::StringLiterals;

// Fixes the language, so that messages supply just the count and the forms. The forms are named
// with designated initializers, which C++ accepts only in the order the members are declared, so a
// new form must go in its proper place.
QString arabicPlural(qint64 count, const PluralForms& forms) {
    return selectPlural(AppLocale::ar, count, forms);
}

// Plural sets several messages share; n is the count text.
QString arabicDays(qint64 count, const QString& n) {
    // The noun has three shapes after a written number, following the Arabic plural categories: 5
    // gives "٥ أيام", 30 gives "٣٠ يومًا" and 100 gives "١٠٠ يوم". That is why many and other are
    // separate here.
    return arabicPlural(count, {.zero = u"لا أيام"_s,
                                .one = u"يوم واحد"_s,
                                .two = u"يومان"_s,
                                .few = n + u" أيام"_s,
                                .many = n + u" يومًا"_s,
                                .other = n + u" يوم"_s});
}

QString arabicVerses(qint64 count, const QString& n) {
    // A noun ending in ة is written the same after 11 and after 100, so many and other match.
    // Several messages below with such nouns leave many out and count on other to serve for it.
    return arabicPlural(count, {.zero = u"لا آيات"_s,
                                .one = u"آية واحدة"_s,
                                .two = u"آيتان"_s,
                                .few = n + u" آيات"_s,
                                .many = n + u" آية"_s,
                                .other = n + u" آية"_s});
}

QString arabicWords(qint64 count, const QString& n) {
    return arabicPlural(count, {.zero = u"لا كلمات"_s,
                                .one = u"كلمة واحدة"_s,
                                .two = u"كلمتان"_s,
                                .few = n + u" كلمات"_s,
                                .many = n + u" كلمة"_s,
                                .other = n + u" كلمة"_s});
}

QString places(qint64 count, const QString& n) {
    // A masculine noun, so many takes the written ending of "موضعًا" while other stays "موضع".
    return arabicPlural(count, {.zero = u"لا مواضع"_s,
                                .one = u"موضع واحد"_s,
                                .two = u"موضعان"_s,
                                .few = n + u" مواضع"_s,
                                .many = n + u" موضعًا"_s,
                                .other = n + u" موضع"_s});
}

// "مرة": without a zero form the count 0 takes the other form.
PluralForms times(const QString& n) {
    // Returns the forms rather than the chosen text, so that timesAndLast can add a zero form
    // before the choice is made.
    return {.one = u"مرة واحدة"_s, .two = u"مرتان"_s, .few = n + u" مرات"_s, .other = n + u" مرة"_s};
}

}  // namespace

QString AppLocalizationsAr::ramadanDays(qint64 count, const QString& countText) const {
    return u"رمضان: "_s + arabicDays(count, countText);
}

QString AppLocalizationsAr::moreVersesHidden(qint64 count, const QString& countText) const {
    const QString& n = countText;
    // The "و" is written joined to what follows it, so it belongs inside the forms: 3 gives "و٣
    // آيات أخرى". The advice to narrow the search is added after the choice, whatever the count.
    return arabicPlural(count, {.zero = QString(),
                                .one = u"وآية أخرى"_s,
                                .two = u"وآيتان أخريان"_s,
                                .few = u"و"_s + n + u" آيات أخرى"_s,
                                .other = u"و"_s + n + u" آية أخرى"_s}) +
           u"، ضيّق البحث لرؤيتها"_s;
}

QString AppLocalizationsAr::matchesInVerses(qint64 matchCount, const QString& matchCountText, qint64 verseCount,
                                            const QString& verseCountText) const {
    const QString& n = verseCountText;
    // Two counts are inflected independently: 12 matches in 4 verses gives "١٢ موضعًا في ٤ آيات".
    // The verses can't come from arabicVerses, because after "في" the dual is "آيتين" and not
    // "آيتان".
    return places(matchCount, matchCountText) + u" "_s +
           arabicPlural(verseCount, {.zero = u"في لا آيات"_s,
                                     .one = u"في آية واحدة"_s,
                                     .two = u"في آيتين"_s,
                                     .few = u"في "_s + n + u" آيات"_s,
                                     .other = u"في "_s + n + u" آية"_s});
}

QString AppLocalizationsAr::planLengthAndEnd(qint64 dayCount, const QString& countText, const QString& endDate) const {
    // The end date goes in as received, so the caller must have formatted it for Arabic.
    return u"المدة: "_s + arabicDays(dayCount, countText) + u"، والختم يوم "_s + endDate;
}

QString AppLocalizationsAr::readDaysOfLast(const QString& readDaysText, qint64 dayCount,
                                           const QString& countText) const {
    const QString& n = countText;
    // The set is separate from arabicDays because "آخر" changes the noun: one becomes "آخر يوم"
    // and the dual "يومين". The days read are not inflected, so they come without a count: 3 of 7
    // gives "قرأت ٣ من آخر ٧ أيام".
    return u"قرأت "_s + readDaysText + u" من "_s +
           arabicPlural(dayCount, {.zero = u"لا أيام"_s,
                                   .one = u"آخر يوم"_s,
                                   .two = u"آخر يومين"_s,
                                   .few = u"آخر "_s + n + u" أيام"_s,
                                   .many = u"آخر "_s + n + u" يومًا"_s,
                                   .other = u"آخر "_s + n + u" يوم"_s});
}

QString AppLocalizationsAr::timesCount(qint64 count, const QString& countText) const {
    // With no zero form in times, a count of 0 reads "٠ مرة".
    return arabicPlural(count, times(countText));
}

QString AppLocalizationsAr::timesAndLast(qint64 count, const QString& countText, const QString& lastTime) const {
    PluralForms forms = times(countText);
    // Changes this call's own copy of the forms, so 0 reads "لا مرات" here while timesCount keeps
    // its wording.
    forms.zero = u"لا مرات"_s;
    return arabicPlural(count, forms) + u" • آخرها "_s + lastTime;
}

QString AppLocalizationsAr::minutesToAdhan(qint64 minutes, const QString& countText, const QString& prayerName) const {
    const QString& n = countText;
    // The verb is feminine, "بقيت", where the noun follows it directly, and masculine, "بقي",
    // where a number does. It therefore has to sit inside the forms. There is no zero form, so 0
    // minutes takes the wording of other.
    return arabicPlural(minutes, {.one = u"بقيت دقيقة على أذان "_s + prayerName,
                                  .two = u"بقيت دقيقتان على أذان "_s + prayerName,
                                  .few = u"بقي "_s + n + u" دقائق على أذان "_s + prayerName,
                                  .other = u"بقي "_s + n + u" دقيقة على أذان "_s + prayerName});
}

// "… على " + what: the minutes left before imsak or iftar.
static QString arabicMinutesLeft(qint64 minutes, const QString& n, const QString& what) {
    // Follows the same verb pattern as minutesToAdhan. The text in `what` comes straight after
    // "على" and must bring its own article, as "الإمساك" and "الإفطار" do.
    return arabicPlural(minutes, {.one = u"بقيت دقيقة على "_s + what,
                                  .two = u"بقيت دقيقتان على "_s + what,
                                  .few = u"بقي "_s + n + u" دقائق على "_s + what,
                                  .other = u"بقي "_s + n + u" دقيقة على "_s + what});
}

QString AppLocalizationsAr::minutesToImsak(qint64 minutes, const QString& countText) const {
    return arabicMinutesLeft(minutes, countText, u"الإمساك"_s);
}

QString AppLocalizationsAr::minutesToIftar(qint64 minutes, const QString& countText) const {
    return arabicMinutesLeft(minutes, countText, u"الإفطار"_s);
}

QString AppLocalizationsAr::secondsLeft(qint64 count, const QString& countText) const {
    const QString& n = countText;
    // The adjective agrees with the noun, "متبقيتان" in the dual and "متبقية" elsewhere, so it
    // can't be moved out into a shared ending.
    return arabicPlural(count, {.zero = u"لم تبقَ ثوانٍ"_s,
                                .one = u"ثانية واحدة متبقية"_s,
                                .two = u"ثانيتان متبقيتان"_s,
                                .few = n + u" ثوانٍ متبقية"_s,
                                .other = n + u" ثانية متبقية"_s});
}

QString AppLocalizationsAr::autoAdvanceEvery(qint64 seconds, const QString& countText) const {
    const QString& n = countText;
    // "كل" is part of the forms because zero replaces it with "فورًا". For 5 the text is "ينتقل
    // للآية التالية كل ٥ ثوانٍ. اضغط للتغيير".
    return u"ينتقل للآية التالية "_s +
           arabicPlural(seconds, {.zero = u"فورًا"_s,
                                  .one = u"كل ثانية"_s,
                                  .two = u"كل ثانيتين"_s,
                                  .few = u"كل "_s + n + u" ثوانٍ"_s,
                                  .other = u"كل "_s + n + u" ثانية"_s}) +
           u". اضغط للتغيير"_s;
}

QString AppLocalizationsAr::daysWithoutReadingThisWeek(qint64 count, const QString& countText) const {
    const QString& n = countText;
    // The ending is the same in all the forms; a change to its wording has to be made in each of
    // them.
    return arabicPlural(count, {.one = u"يوم واحد بلا ورد هذا الأسبوع"_s,
                                .two = u"يومان بلا ورد هذا الأسبوع"_s,
                                .few = n + u" أيام بلا ورد هذا الأسبوع"_s,
                                .many = n + u" يومًا بلا ورد هذا الأسبوع"_s,
                                .other = n + u" يوم بلا ورد هذا الأسبوع"_s});
}

QString AppLocalizationsAr::unsureWords(qint64 count, const QString& countText) const {
    const QString& n = countText;
    // The zero form drops the clause about accuracy, as there is no word left out of it. The dual
    // changes both the pronoun and the verb, "فيهما" and "تُحسبا", so the clause is written out in
    // each of the other forms.
    return arabicPlural(count, {.zero = u"لا كلمات مشكوك فيها"_s,
                                .one = u"كلمة واحدة مشكوك فيها، لم تُحسب في الدقة"_s,
                                .two = u"كلمتان مشكوك فيهما، لم تُحسبا في الدقة"_s,
                                .few = n + u" كلمات مشكوك فيها، لم تُحسب في الدقة"_s,
                                .other = n + u" كلمة مشكوك فيها، لم تُحسب في الدقة"_s});
}

QString AppLocalizationsAr::durationAndWords(const QString& minutesText, const QString& secondsText, qint64 wordCount,
                                             const QString& wordCountText) const {
    // Minutes and seconds stand before the abbreviations "د" and "ث", which don't change with the
    // number, so they need no counts; only the words are inflected.
    return u"المدة "_s + minutesText + u" د "_s + secondsText + u" ث • "_s + arabicWords(wordCount, wordCountText);
}

QString AppLocalizationsAr::rangeSummary(const QString& fromText, const QString& toText, qint64 verseCount,
                                         const QString& verseCountText, qint64 wordCount, const QString& wordCountText,
                                         const QString& pagesText) const {
    // Verses and words are inflected separately. The pages follow the abbreviation "ص", which
    // stays the same for one page or several, so they come as text without a count.
    return u"من "_s + fromText + u" إلى "_s + toText + u" • "_s + arabicVerses(verseCount, verseCountText) + u" • "_s +
           arabicWords(wordCount, wordCountText) + u" • ص "_s + pagesText;
}

QString AppLocalizationsAr::pagesLeftFromPastDays(qint64 count, const QString& countText) const {
    const QString& n = countText;
    // The verb lies in the fixed opening and doesn't vary, so the forms hold just the amount, with
    // "لا شيء" for 0.
    return u"تبقّى من الأيام الماضية "_s + arabicPlural(count, {.zero = u"لا شيء"_s,
                                                               .one = u"صفحة واحدة"_s,
                                                               .two = u"صفحتان"_s,
                                                               .few = n + u" صفحات"_s,
                                                               .other = n + u" صفحة"_s});
}

QString AppLocalizationsAr::pagesLeft(qint64 count, const QString& countText) const {
    const QString& n = countText;
    // Here the verb varies, "تبقّت" up to few and "تبقّى" in other, so it is part of the forms,
    // unlike in pagesLeftFromPastDays.
    return arabicPlural(count, {.zero = u"لم تبقَ صفحات"_s,
                                .one = u"تبقّت صفحة واحدة"_s,
                                .two = u"تبقّت صفحتان"_s,
                                .few = u"تبقّت "_s + n + u" صفحات"_s,
                                .other = u"تبقّى "_s + n + u" صفحة"_s});
}

QString AppLocalizationsAr::planLength(qint64 dayCount, const QString& countText) const {
    // Uses the opening and the day forms of planLengthAndEnd; keep the two wordings in step.
    return u"المدة: "_s + arabicDays(dayCount, countText);
}

QString AppLocalizationsAr::memorizedVerses(qint64 count, const QString& countText, const QString& masteredText) const {
    // The mastered number has no count of its own, so "متقنة" stays as it is for any number.
    return u"محفوظ "_s + arabicVerses(count, countText) + u"، منها "_s + masteredText + u" متقنة"_s;
}

QString AppLocalizationsAr::roundsCount(qint64 count, const QString& countText) const {
    const QString& n = countText;
    return arabicPlural(count, {.zero = u"لا دورات"_s,
                                .one = u"دورة واحدة"_s,
                                .two = u"دورتان"_s,
                                .few = n + u" دورات"_s,
                                .other = n + u" دورة"_s});
}

QString AppLocalizationsAr::verseCountText(qint64 count, const QString& countText) const {
    return arabicVerses(count, countText);
}

QString AppLocalizationsAr::pageOfPages(const QString& doneText, qint64 pageCount, const QString& countText) const {
    const QString& n = countText;
    // The noun agrees with the total, not with the pages done: 3 of 20 gives "٣ من ٢٠ صفحة". After
    // "من" the dual is "صفحتين", where the other page messages use "صفحتان".
    return doneText + u" من "_s +
           arabicPlural(pageCount, {.zero = u"لا صفحات"_s,
                                    .one = u"صفحة واحدة"_s,
                                    .two = u"صفحتين"_s,
                                    .few = n + u" صفحات"_s,
                                    .other = n + u" صفحة"_s});
}

QString AppLocalizationsAr::placesUnderReview(qint64 count) const {
    // QString::number writes ASCII digits whatever the language. The breakdown in brackets is
    // fixed text, two boundaries and four spellings, which makes six; a different count needs that
    // text changed too, here and in the English message.
    return places(count, QString::number(count)) +
           u" يختلف فيها مصدرا النص (حدود جزأين، وأربعة مواضع في الرسم) معروضة على مراجع متخصص، ويتبع التطبيق نص "
           u"تنزيل حتى يصدر القرار."_s;
}

// Download notices.
QString AppLocalizationsAr::downloadsFinished(qint64 count, const QString& countText) const {
    const QString& n = countText;
    // Neither zero nor one has a form, since the notice is meant for several titles. The dual is
    // "عنصرين" because it follows "تنزيل": 5 gives "اكتمل تنزيل ٥ عناصر".
    return arabicPlural(count, {.two = u"اكتمل تنزيل عنصرين"_s,
                                .few = u"اكتمل تنزيل "_s + n + u" عناصر"_s,
                                .other = u"اكتمل تنزيل "_s + n + u" عنصرًا"_s});
}

QString AppLocalizationsAr::downloadsFailed(qint64 count, const QString& countText) const {
    const QString& n = countText;
    // The same forms as in downloadsFinished with another verb, so a change to the noun belongs in
    // both.
    return arabicPlural(count, {.two = u"تعذّر تنزيل عنصرين"_s,
                                .few = u"تعذّر تنزيل "_s + n + u" عناصر"_s,
                                .other = u"تعذّر تنزيل "_s + n + u" عنصرًا"_s});
}

}  // namespace norvex
