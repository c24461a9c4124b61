#pragma once

// The texts of the interface that carry counts with grammatical number or several inserted
// values, one implementation per language, and the way every screen and service finds the text
// object of the language in force.
//
// Count arguments select the plural form only; the text of each number is an argument of its
// own, written by the caller with the digits of the language (`numbers()`).

#include "core/ui/number_formatter.h"
#include "l10n/app_locale.h"
#include "l10n/bilingual_text.h"

#include <QString>
#include <QStringView>

class QWidget;

namespace norvex {

class AppLocalizations {
public:
    virtual ~AppLocalizations() = default;

    // "ar" or "en".
    const QString& localeName() const { return localeName_; }
    AppLocale locale() const { return locale_; }

    // The text object in force at `widget`: the language of the widget's locale, which it
    // inherits from the root view. A widget outside the root view whose locale is neither
    // language speaks Arabic, the first supported language.
    static const AppLocalizations& of(const QWidget& widget);

    // True exactly for the English text object: the English literal of a fixed text is used
    // then, the Arabic one in every other case.
    bool isEnglish() const;
    // Where the language decides something other than a text: Arabic-Indic digits, and the
    // Arabic side of a bilingual record or catalogue entry, exactly when this is true.
    bool isArabicLocale() const { return localeName_ == u"ar"; }

    // The side of a fixed text for this text object.
    QString pick(const BilingualText& text) const { return isEnglish() ? text.english() : text.arabic(); }
    // Digits of the language.
    NumberFormatter numbers() const { return NumberFormatter(isArabicLocale()); }

    // Plan preset of 30 days: "Ramadan: 30 days".
    virtual QString ramadanDays(qint64 count, const QString& countText) const = 0;
    // Search results beyond those shown.
    virtual QString moreVersesHidden(qint64 count, const QString& countText) const = 0;
    // Search result summary: "12 matches in 4 verses".
    virtual QString matchesInVerses(qint64 matchCount, const QString& matchCountText, qint64 verseCount,
                                    const QString& verseCountText) const = 0;
    // New plan screen.
    virtual QString planLengthAndEnd(qint64 dayCount, const QString& countText, const QString& endDate) const = 0;
    // Reading reports: "You read on 3 of the last 7 days".
    virtual QString readDaysOfLast(const QString& readDaysText, qint64 dayCount, const QString& countText) const = 0;
    // Dhikr target.
    virtual QString timesCount(qint64 count, const QString& countText) const = 0;
    // Hard words of memorisation: count and when the word last went wrong.
    virtual QString timesAndLast(qint64 count, const QString& countText, const QString& lastTime) const = 0;
    // Pre-adhan alert.
    virtual QString minutesToAdhan(qint64 minutes, const QString& countText, const QString& prayerName) const = 0;
    // Ramadan alerts: the minutes left to imsak before fajr, and to iftar.
    virtual QString minutesToImsak(qint64 minutes, const QString& countText) const = 0;
    virtual QString minutesToIftar(qint64 minutes, const QString& countText) const = 0;
    // Prostration card timer.
    virtual QString secondsLeft(qint64 count, const QString& countText) const = 0;
    // One-verse reading mode.
    virtual QString autoAdvanceEvery(qint64 seconds, const QString& countText) const = 0;
    // Weekly report.
    virtual QString daysWithoutReadingThisWeek(qint64 count, const QString& countText) const = 0;
    // Recitation-check summary.
    virtual QString unsureWords(qint64 count, const QString& countText) const = 0;
    // Recitation-check sheet.
    virtual QString durationAndWords(const QString& minutesText, const QString& secondsText, qint64 wordCount,
                                     const QString& wordCountText) const = 0;
    // Recitation-check range summary.
    virtual QString rangeSummary(const QString& fromText, const QString& toText, qint64 verseCount,
                                 const QString& verseCountText, qint64 wordCount, const QString& wordCountText,
                                 const QString& pagesText) const = 0;
    // Memorisation goal card.
    virtual QString pagesLeftFromPastDays(qint64 count, const QString& countText) const = 0;
    virtual QString pagesLeft(qint64 count, const QString& countText) const = 0;
    // New memorisation goal.
    virtual QString planLength(qint64 dayCount, const QString& countText) const = 0;
    // Memorisation line of the home screen.
    virtual QString memorizedVerses(qint64 count, const QString& countText, const QString& masteredText) const = 0;
    // Dhikr counter rounds.
    virtual QString roundsCount(qint64 count, const QString& countText) const = 0;
    // "7 verses": index rows, verse selection, verse services, meaning search.
    virtual QString verseCountText(qint64 count, const QString& countText) const = 0;
    // Plan progress: "3 of 20 pages".
    virtual QString pageOfPages(const QString& doneText, qint64 pageCount, const QString& countText) const = 0;
    // Sources of the mushaf; the count is written with ASCII digits in both languages.
    virtual QString placesUnderReview(qint64 count) const = 0;
    // Download notices of three or more titles: "5 items finished downloading".
    virtual QString downloadsFinished(qint64 count, const QString& countText) const = 0;
    virtual QString downloadsFailed(qint64 count, const QString& countText) const = 0;

protected:
    explicit AppLocalizations(AppLocale locale) : locale_(locale), localeName_(norvex::localeName(locale)) {}
    AppLocalizations(const AppLocalizations&) = default;
    AppLocalizations& operator=(const AppLocalizations&) = default;

private:
    AppLocale locale_;
    QString localeName_;
};

// The text object of a supported locale. Both are stateless; one of each serves the whole run.
const AppLocalizations& lookupAppLocalizations(AppLocale locale);

// The text object of a locale name ("ar", "en-GB", ...). Any language other than Arabic and
// English is a fault in the caller and throws StateError.
const AppLocalizations& lookupAppLocalizations(QStringView locale);

}  // namespace norvex
