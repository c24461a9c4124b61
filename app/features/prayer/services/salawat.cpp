/*
 * Works out when the reminder falls due and what to play for it. salawatTimes walks day by day,
 * steps through the allowed window in wall-clock minutes and turns each step into an instant
 * through WallDay. salawatDue asks it for the times after the previous beat and tests them against
 * the present one. Minutes may run past 1440 here, which stands for the following day.
 */
#include "features/prayer/services/salawat.h"

#include "core/util/wall_time.h"
#include "features/prayer/services/adhan_downloads.h"
#include "l10n/app_localizations.h"

#include <QFileInfo>
#include <QTimeZone>

#include <algorithm>

namespace norvex {

namespace {

using namespace Qt::Literals::StringLiterals;
using adhkar::AdhkarSettings;

constexpr int kMinutesPerDay = 1440;
constexpr qint64 kSalawatSpanSecs = 48 * 3600;

// The window includes its start and excludes its end, and equal ends mean the whole day. When the
// start is the larger number the window runs over midnight: from 1320 to 120, minutes 1380 and 60
// are inside and 120 is outside.
bool insideWindow(const AdhkarSettings& s, int minute) {
    if (!s.windowOn || s.windowFrom == s.windowTo) return true;
    if (s.windowFrom < s.windowTo) return minute >= s.windowFrom && minute < s.windowTo;
    return minute >= s.windowFrom || minute < s.windowTo;
}

// The wall times of one day and the next in a zone: the offset is read twice per day, and only
// a day with a change of offset near it takes each time through the zone's rules.
class WallDay {
public:
    // midnight_ is the day's midnight counted as if in UTC, so subtracting the zone's offset gives
    // the real instant. The offset is sampled a day before and three days after, because secsAt
    // also takes minutes of the following day; equal samples allow plain arithmetic.
    WallDay(const QDate& day, const QTimeZone& zone)
        : day_(day), zone_(zone), midnight_(QDate(1970, 1, 1).daysTo(day) * 86400) {
        const auto offsetAt = [&zone](qint64 secs) {
            return zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(secs, QTimeZone::utc()));
        };
        const int before = offsetAt(midnight_ - 86400);
        steady_ = before == offsetAt(midnight_ + 3 * 86400);
        offset_ = before;
    }
    qint64 startSecs() const { return midnight_ - offset_; }
    qint64 secsAt(int minutes) const {
        // With an offset of 10800, minute 1500 is 01:00 of the next day, 22 hours after this UTC
        // midnight.
        if (steady_) return midnight_ + qint64(minutes) * 60 - offset_;
        return atWallTime(day_, minutes, zone_).toSecsSinceEpoch();
    }

private:
    QDate day_;
    QTimeZone zone_;
    qint64 midnight_;
    bool steady_ = true;
    int offset_ = 0;
};

}  // namespace

QList<QDateTime> salawatTimes(const AdhkarSettings& settings, const QDateTime& from, int count) {
    if (!settings.salawatOn || count <= 0 || !from.isValid()) return {};
    const int every =
        settings.salawatUnit == adhkar::RepeatUnit::hours ? settings.salawatEvery * 60 : settings.salawatEvery;
    // The lower bound also keeps the loop below moving when the setting is zero or negative; a
    // setting of 5 minutes becomes 15, while 2 hours gives 120.
    const int interval = std::max(every, kShortestSalawatInterval);
    const int start = settings.windowOn ? settings.windowFrom : 0;
    const QTimeZone zone = from.timeZone();
    const qint64 fromSecs = from.toSecsSinceEpoch();
    const qint64 endSecs = fromSecs + kSalawatSpanSecs;
    QList<qint64> found;
    // Starts a day early because a window that opened yesterday evening may still run: at 01:00, a
    // window from 22:00 to 02:00 belongs to yesterday's pass.
    for (QDate day = from.date().addDays(-1); found.size() < count; day = day.addDays(1)) {
        const WallDay wall(day, zone);
        if (wall.startSecs() >= endSecs) break;
        // Steps count from the window's start, not from midnight. From 1320 to 120 with an
        // interval of 60, h takes 1320, 1380, 1440 and 1500, and 1560 wraps to 120 and ends the
        // day's pass.
        for (int h = start; h < start + kMinutesPerDay && found.size() < count; h += interval) {
            if (!insideWindow(settings, h % kMinutesPerDay)) break;
            const qint64 at = wall.secsAt(h);
            // Every wall time inside a skipped hour lands on its first minute: counted once.
            if (at > fromSecs && at < endSecs && (found.isEmpty() || found.last() != at)) found.append(at);
        }
    }
    // The check above compares only with the last entry found. Sorting brings all equal instants
    // together, which std::unique needs to remove them.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    QList<QDateTime> times;
    for (qsizetype i = 0; i < found.size() && i < count; ++i)
        times.append(QDateTime::fromSecsSinceEpoch(found[i], zone));
    return times;
}

// A time equal to `prev` is not returned by salawatTimes, so consecutive beats do not both take
// it. For a time of 12:00:00 with `prev` at 11:59:50, a beat at 12:00:10 is 10,000 ms late and
// plays; one at 12:03:00 is 180,000 ms late and does not.
std::optional<SalawatPlayback> salawatDue(const AdhkarSettings& settings, const AdhanDownloads& downloads, bool playing,
                                          const QDateTime& prev, const QDateTime& now, const AppLocalizations& texts) {
    if (!settings.salawatOn || playing || !downloads.isInstalled(AdhanDownloads::kSalawatId)) return std::nullopt;
    const QList<QDateTime> times = salawatTimes(settings, prev);
    const bool due = std::any_of(times.cbegin(), times.cend(),
                                 [&now](const QDateTime& t) { return t <= now && t.msecsTo(now) <= kSalawatLateMs; });
    if (!due) return std::nullopt;
    const QStringList files = AdhanDownloads::filesOf(AdhanDownloads::kSalawatId);
    const QString file = files.isEmpty() ? QString() : downloads.fileFor(AdhanDownloads::kSalawatId, files.first());
    // Besides the installed check, the recording must exist as a regular file at this moment.
    if (file.isEmpty() || !QFileInfo(file).isFile()) return std::nullopt;
    const QString title = texts.pick({.ar = u"الصلاة على النبي", .en = u"Salawat on the Prophet"});
    const std::optional<Muezzin> reciter = downloads.salawat();
    const QString name = reciter ? reciter->name(texts.isArabicLocale()) : QString();
    return SalawatPlayback{.sources = {file}, .title = title, .body = name.isEmpty() ? title : title + u" — "_s + name};
}

}  // namespace norvex
