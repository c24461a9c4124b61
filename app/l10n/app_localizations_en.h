/*
 * Declares the English side of the interface's counted sentences: a final subclass of
 * AppLocalizations that passes AppLocale::en to its base and overrides one method for each
 * sentence. The methods are const and return a finished QString, so a caller can work through the
 * base class without knowing the language in force. All but one take a count both as a number and
 * as text.
 */
#pragma once

// The English texts.

#include "l10n/app_localizations.h"

namespace norvex {

class AppLocalizationsEn final : public AppLocalizations {
public:
    AppLocalizationsEn() : AppLocalizations(AppLocale::en) {}

    QString ramadanDays(qint64 count, const QString& countText) const override;
    QString moreVersesHidden(qint64 count, const QString& countText) const override;
    // Each number is followed by its own text. Two pairs of the same types stand side by side
    // here, so swapped arguments still compile; keep the order in step with the base class.
    QString matchesInVerses(qint64 matchCount, const QString& matchCountText, qint64 verseCount,
                            const QString& verseCountText) const override;
    QString planLengthAndEnd(qint64 dayCount, const QString& countText, const QString& endDate) const override;
    // The read days come as text alone, while the length of the period comes as both number and
    // text.
    QString readDaysOfLast(const QString& readDaysText, qint64 dayCount, const QString& countText) const override;
    QString timesCount(qint64 count, const QString& countText) const override;
    QString timesAndLast(qint64 count, const QString& countText, const QString& lastTime) const override;
    QString minutesToAdhan(qint64 minutes, const QString& countText, const QString& prayerName) const override;
    QString minutesToImsak(qint64 minutes, const QString& countText) const override;
    QString minutesToIftar(qint64 minutes, const QString& countText) const override;
    QString secondsLeft(qint64 count, const QString& countText) const override;
    QString autoAdvanceEvery(qint64 seconds, const QString& countText) const override;
    QString daysWithoutReadingThisWeek(qint64 count, const QString& countText) const override;
    QString unsureWords(qint64 count, const QString& countText) const override;
    // Minutes and seconds arrive as text only; the word count is the one number passed.
    QString durationAndWords(const QString& minutesText, const QString& secondsText, qint64 wordCount,
                             const QString& wordCountText) const override;
    QString rangeSummary(const QString& fromText, const QString& toText, qint64 verseCount,
                         const QString& verseCountText, qint64 wordCount, const QString& wordCountText,
                         const QString& pagesText) const override;
    QString pagesLeftFromPastDays(qint64 count, const QString& countText) const override;
    QString pagesLeft(qint64 count, const QString& countText) const override;
    QString planLength(qint64 dayCount, const QString& countText) const override;
    QString memorizedVerses(qint64 count, const QString& countText, const QString& masteredText) const override;
    QString roundsCount(qint64 count, const QString& countText) const override;
    QString verseCountText(qint64 count, const QString& countText) const override;
    QString pageOfPages(const QString& doneText, qint64 pageCount, const QString& countText) const override;
    // The one method that gets no ready text for its count.
    QString placesUnderReview(qint64 count) const override;
    QString downloadsFinished(qint64 count, const QString& countText) const override;
    QString downloadsFailed(qint64 count, const QString& countText) const override;
};

}  // namespace norvex
