#pragma once

// The verse of the day for home widgets: one verse per calendar day, chosen from the date alone
// (so every device shows the same verse on the same day), computed 30 days ahead so a widget can
// show it while the program is not running.

#include "core/db/content/content_tables.h"
#include "core/providers/provider_container.h"
#include "features/home_widgets/services/widget_data.h"
#include "features/khatma/domain/day.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QUrl>

#include <functional>

namespace norvex {

class AppLocalizations;

inline constexpr int kVerseOfDayDays = 30;
inline constexpr int kVerseOfDayMaxLength = 260;
inline constexpr int kVerseOfDayLastAttempt = 50;

// The verse id (1..6236) of attempt `attempt` for day `day`.
int verseOfDayCandidate(const Day& day, int attempt);

// "<surah> | verse <n>" / "سورة <surah> | آية <n>", the number in the language's digits.
QString verseReference(const AppLocalizations& l10n, const QString& surahName, qint64 number);

// A verse's display text without its basmala prefix.
QString verseTextWithoutBasmala(const AyahRow& verse);

// "norvex://verse?s=2&a=255[&listen=1]&homeWidget": the marker key is written bare.
QUrl verseOfDayLink(qint64 surah, qint64 number, bool listen = false);

// Reads one verse row by id.
using VerseReader = std::function<QFuture<AyahRow>(qint64 id)>;

// The series for today and the next 29 days ("lang", "vod_title", "vod_days" and the
// "vod_*_<day key>" entries). `context` runs the continuations.
QFuture<VerseOfDaySeries> verseOfDayData(VerseReader reader, const Day& today, const AppLocalizations& l10n,
                                         const QList<SurahRow>& surahs, QObject* context);

// The preference that says which language and day the pushed series was built for
// ("<lang>|<day key>"; read by verseOfDayDue, app_entry.h).
inline const QString kVerseOfDayWrittenKey = QStringLiteral("widget.verseOfDay.written");

// Builds the series for `today` in the interface language from the content database, pushes it
// to the home widgets and then writes the marker; on a failure the marker stays as it was, so
// the next refresh tries again.
QFuture<void> pushVerseOfDay(ProviderContainer& container, const Day& today, QObject* context);

}  // namespace norvex
