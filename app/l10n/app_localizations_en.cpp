/*
 * Builds the English messages, which need far fewer forms than the Arabic ones: a singular, a
 * plural and, in one message, a zero form. Most go through englishCounted, which puts the count
 * text before the noun; those that drop or move the number in the singular give their forms to
 * englishPlural directly. As in Arabic, the count picks the form and the count text is what is
 * shown, so the two must agree.
 */
#include "l10n/app_localizations_en.h"

#include "l10n/plural.h"

namespace norvex {
namespace {

using namespace Qt::Literals::StringLiterals;

// Fixes the language for the messages below. A count of 0 without a zero form takes other, which
// is the English plural: "0 days".
QString englishPlural(qint64 count, const PluralForms& forms) {
    return selectPlural(AppLocale::en, count, forms);
}

// A noun after its count: "1 day", "3 days".
QString englishCounted(qint64 count, const QString& n, const QString& one, const QString& other) {
    // The count text stands in both forms, so 1 reads "1 day" and not just "day". `one` and
    // `other` may be longer phrases that begin with the noun, such as "second left", which keeps
    // the rest of the sentence with its noun.
    return englishPlural(count, {.one = n + u" "_s + one, .other = n + u" "_s + other});
}

QString englishDays(qint64 count, const QString& n) {
    return englishCounted(count, n, u"day"_s, u"days"_s);
}
QString englishVerses(qint64 count, const QString& n) {
    return englishCounted(count, n, u"verse"_s, u"verses"_s);
}
QString englishWords(qint64 count, const QString& n) {
    return englishCounted(count, n, u"word"_s, u"words"_s);
}

}  // namespace

QString AppLocalizationsEn::ramadanDays(qint64 count, const QString& countText) const {
    return u"Ramadan: "_s + englishDays(count, countText);
}

QString AppLocalizationsEn::moreVersesHidden(qint64 count, const QString& countText) const {
    // The number stands between "and" and "more", so englishCounted doesn't fit. For 3 the text is
    // "and 3 more verses; narrow the search to see them".
    return englishPlural(count, {.one = u"and "_s + countText + u" more verse"_s,
                                 .other = u"and "_s + countText + u" more verses"_s}) +
           u"; narrow the search to see them"_s;
}

QString AppLocalizationsEn::matchesInVerses(qint64 matchCount, const QString& matchCountText, qint64 verseCount,
                                            const QString& verseCountText) const {
    // Each noun follows its own count, so 1 match in 1 verse and 12 matches in 4 verses both come
    // out right.
    return englishCounted(matchCount, matchCountText, u"match"_s, u"matches"_s) + u" in "_s +
           englishVerses(verseCount, verseCountText);
}

QString AppLocalizationsEn::planLengthAndEnd(qint64 dayCount, const QString& countText, const QString& endDate) const {
    // The end date is inserted as received, after the day count: "30 days, finishing on" and then
    // the date.
    return englishDays(dayCount, countText) + u", finishing on "_s + endDate;
}

QString AppLocalizationsEn::readDaysOfLast(const QString& readDaysText, qint64 dayCount,
                                           const QString& countText) const {
    // The singular leaves the number out, giving "of the last day" and not "of the last 1 day", so
    // the forms are written out here. 3 of 7 gives "You read on 3 of the last 7 days".
    return u"You read on "_s + readDaysText + u" of the last "_s +
           englishPlural(dayCount, {.one = u"day"_s, .other = countText + u" days"_s});
}

QString AppLocalizationsEn::timesCount(qint64 count, const QString& countText) const {
    return englishCounted(count, countText, u"time"_s, u"times"_s);
}

QString AppLocalizationsEn::timesAndLast(qint64 count, const QString& countText, const QString& lastTime) const {
    // The time is added after the choice and doesn't affect it; the caller supplies it ready to
    // show.
    return englishCounted(count, countText, u"time"_s, u"times"_s) + u" · last "_s + lastTime;
}

QString AppLocalizationsEn::minutesToAdhan(qint64 minutes, const QString& countText, const QString& prayerName) const {
    // The one form spells its count: it is only ever the number one.
    return englishPlural(minutes, {.one = u"1 minute to the "_s + prayerName + u" adhan"_s,
                                   .other = countText + u" minutes to the "_s + prayerName + u" adhan"_s});
}

QString AppLocalizationsEn::minutesToImsak(qint64 minutes, const QString& countText) const {
    // The singular ignores the count text, as in minutesToAdhan.
    return englishPlural(minutes, {.one = u"1 minute to imsak"_s, .other = countText + u" minutes to imsak"_s});
}

QString AppLocalizationsEn::minutesToIftar(qint64 minutes, const QString& countText) const {
    return englishPlural(minutes, {.one = u"1 minute to iftar"_s, .other = countText + u" minutes to iftar"_s});
}

QString AppLocalizationsEn::secondsLeft(qint64 count, const QString& countText) const {
    // "left" is passed with the noun so that it lands after it: "1 second left", "5 seconds left".
    return englishCounted(count, countText, u"second left"_s, u"seconds left"_s);
}

QString AppLocalizationsEn::autoAdvanceEvery(qint64 seconds, const QString& countText) const {
    // The singular drops the number: 1 gives "every second" and 5 gives "every 5 seconds". The
    // full stop and the hint follow in either case.
    return u"Turns to the next verse every "_s +
           englishPlural(seconds, {.one = u"second"_s, .other = countText + u" seconds"_s}) + u". Tap to change"_s;
}

QString AppLocalizationsEn::daysWithoutReadingThisWeek(qint64 count, const QString& countText) const {
    // The phrase after the noun is the same in both forms and has to be edited in both.
    return englishCounted(count, countText, u"day without reading this week"_s, u"days without reading this week"_s);
}

QString AppLocalizationsEn::unsureWords(qint64 count, const QString& countText) const {
    // Noun and clause travel together as one phrase, so 2 gives "2 unsure words, not counted in
    // the accuracy".
    return englishCounted(count, countText, u"unsure word, not counted in the accuracy"_s,
                          u"unsure words, not counted in the accuracy"_s);
}

QString AppLocalizationsEn::durationAndWords(const QString& minutesText, const QString& secondsText, qint64 wordCount,
                                             const QString& wordCountText) const {
    // "min" and "s" are the same in singular and plural, so minutes and seconds need no counts: "3
    // min 20 s · 45 words".
    return minutesText + u" min "_s + secondsText + u" s · "_s + englishWords(wordCount, wordCountText);
}

QString AppLocalizationsEn::rangeSummary(const QString& fromText, const QString& toText, qint64 verseCount,
                                         const QString& verseCountText, qint64 wordCount, const QString& wordCountText,
                                         const QString& pagesText) const {
    // Verses and words each pick their own form; the pages stand after "p." as plain text and pick
    // none.
    return u"From "_s + fromText + u" to "_s + toText + u" · "_s + englishVerses(verseCount, verseCountText) +
           u" · "_s + englishWords(wordCount, wordCountText) + u" · p. "_s + pagesText;
}

QString AppLocalizationsEn::pagesLeftFromPastDays(qint64, const QString& countText) const {
    // With the number after a colon the sentence reads the same for any value, so the count goes
    // unused. The parameter stays, unnamed, because the signature is shared with Arabic, which
    // does inflect.
    return u"Pages left from past days: "_s + countText;
}

QString AppLocalizationsEn::pagesLeft(qint64, const QString& countText) const {
    // The colon layout again makes the count unnecessary.
    return u"Pages left: "_s + countText;
}

QString AppLocalizationsEn::planLength(qint64 dayCount, const QString& countText) const {
    return u"Length: "_s + englishDays(dayCount, countText);
}

QString AppLocalizationsEn::memorizedVerses(qint64 count, const QString& countText, const QString& masteredText) const {
    // Only the memorized verses decide the form; "mastered" is the same for any number: "12 verses
    // memorized, 5 mastered".
    return englishCounted(count, countText, u"verse memorized"_s, u"verses memorized"_s) + u", "_s + masteredText +
           u" mastered"_s;
}

QString AppLocalizationsEn::roundsCount(qint64 count, const QString& countText) const {
    // The one English message with a zero form: 0 reads "No rounds" where the others would show
    // the count text.
    return englishPlural(count,
                         {.zero = u"No rounds"_s, .one = countText + u" round"_s, .other = countText + u" rounds"_s});
}

QString AppLocalizationsEn::verseCountText(qint64 count, const QString& countText) const {
    return englishVerses(count, countText);
}

QString AppLocalizationsEn::pageOfPages(const QString& doneText, qint64 pageCount, const QString& countText) const {
    // The total decides the noun, so 1 of 20 still reads "1 of 20 pages".
    return doneText + u" of "_s + englishCounted(pageCount, countText, u"page"_s, u"pages"_s);
}

QString AppLocalizationsEn::placesUnderReview(qint64 count) const {
    // The number is written here from the count itself, so there is no count text to keep in
    // agreement. The breakdown in brackets is fixed and adds up to six; it has to be edited
    // together with the Arabic one if the count changes.
    return englishCounted(count, QString::number(count), u"place"_s, u"places"_s) +
           u" where the two text sources differ (two juz boundaries and four spellings) are with a qualified "
           u"reviewer. The app follows the Tanzil text until a decision is made."_s;
}

// Download notices.
QString AppLocalizationsEn::downloadsFinished(qint64 count, const QString& countText) const {
    // Has a singular form, which the Arabic notice doesn't.
    return englishPlural(count, {.one = countText + u" item finished downloading"_s,
                                 .other = countText + u" items finished downloading"_s});
}

QString AppLocalizationsEn::downloadsFailed(qint64 count, const QString& countText) const {
    return englishPlural(count, {.one = u"Couldn\u2019t download "_s + countText + u" item"_s,
                                 .other = u"Couldn\u2019t download "_s + countText + u" items"_s});
}

}  // namespace norvex
