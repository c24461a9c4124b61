/*
 * Translates between stored rows and domain values, and does no database work itself. Reading is
 * lenient where a default makes sense and strict for days, where a FormatError climbs to the
 * caller. Writing fills companions with the columns a domain value owns; the store then adds what
 * belongs to the row, such as uuid, update time and deletion, before it inserts or updates.
 */
#include "features/khatma/data/khatmah_row_mapping.h"

#include "core/errors/errors.h"

#include <QStringList>

#include <algorithm>

namespace norvex {
namespace {

// A day column's value; the failure names the row and column so a log can point at it.
Day dayColumn(QStringView text, const char* table, const QString& uuid, const char* column) {
    // Only a FormatError is reworded, and it stays a FormatError, so callers that catch that type
    // to leave a row out keep working.
    try {
        return Day::parse(text);
    } catch (const FormatError&) {
        throw FormatError(QStringLiteral("%1 %2: column %3 does not hold a day")
                              .arg(QLatin1String(table), uuid, QLatin1String(column)));
    }
}

// An absent day stays nullopt instead of becoming an empty key, which khatmahFromRow would later
// try to parse as a day.
std::optional<QString> dayKeyOf(const std::optional<Day>& day) {
    if (!day) return std::nullopt;
    return day->key();
}

}  // namespace

// A QSet has no fixed iteration order, so the numbers are sorted first: {7, 5} gives "5,7" however
// the set was filled, and equal sets give equal text.
QString restWeekdaysText(const QSet<int>& weekdays) {
    QList<int> sorted(weekdays.begin(), weekdays.end());
    std::sort(sorted.begin(), sorted.end());
    QStringList parts;
    for (int day : sorted) parts.append(QString::number(day));
    return parts.join(QLatin1Char(','));
}

// "5, 7,9,x,5" gives {5, 7}: 9 is out of range, x is no number and the second 5 merges into the
// set. Empty text gives an empty set, since an empty part fails toInt.
QSet<int> parseRestWeekdays(QStringView text) {
    QSet<int> days;
    for (QStringView part : text.split(u',')) {
        bool ok = false;
        const int day = part.trimmed().toInt(&ok);
        if (ok && day >= 1 && day <= 7) days.insert(day);
    }
    return days;
}

Khatmah khatmahFromRow(const KhatmaRow& row, const QList<KhatmaPauseRow>& pauses) {
    Khatmah plan;
    plan.uuid = row.uuid;
    plan.title = row.title;
    plan.edition = row.edition;
    plan.kind = fromName(row.kind, KhatmahKind::fullQuran);
    plan.unit = fromName(row.unit, WirdUnit::page);
    plan.pacing = fromName(row.pacingMode, PacingMode::endDate);
    plan.schedule = fromName(row.scheduleMode, ScheduleMode::adaptive);
    plan.counting = fromName(row.countingMode, CountingMode::automatic);
    // The deletion and completion stamps take part in the decision next to the stored text, so the
    // status of a plan can't be told from the status column alone.
    plan.status = khatmahStatusFromStored(row.status, row.deletedAt.has_value(), row.completedAt.has_value());
    plan.rangeStart = int(row.rangeStart.value_or(1));
    plan.rangeEnd = int(row.rangeEnd.value_or(6236));
    // Falls back to the range start resolved above, so that line must run first: a row with
    // range_start 100 and no start_at starts at 100, not at 1.
    plan.startAt = int(row.startAt.value_or(plan.rangeStart));
    plan.startDate = dayColumn(row.startDate, "khatma", row.uuid, "start_date");
    // An open-ended plan keeps its start day in target_date; the column means nothing for it.
    if (plan.pacing != PacingMode::openEnded)
        plan.targetDate = dayColumn(row.targetDate, "khatma", row.uuid, "target_date");
    if (row.rebasedOn) plan.planFrom = dayColumn(*row.rebasedOn, "khatma", row.uuid, "rebased_on");
    plan.dailyWeight = row.dailyWeight;
    if (row.reminderTime) plan.reminderTime = int(*row.reminderTime);
    plan.restWeekdays = parseRestWeekdays(row.restWeekdays);
    plan.isPrimary = row.isPrimary;
    plan.autoRestart = row.autoRestart;
    plan.presetId = row.presetId;
    // Unlike the enums above, this one has no fixed default: a null column leaves the choice
    // unset.
    if (row.aheadChoice) plan.aheadChoice = tryFromName<AheadChoice>(*row.aheadChoice);
    plan.recovery = RecoveryChoice::decode(row.recovery);
    plan.createdAt = row.createdAt;
    plan.completedAt = row.completedAt;
    // The list may hold the pauses of many plans and deleted ones. Both are skipped before their
    // days are parsed, so only a bad day in a live pause of this very plan makes the plan fail.
    for (const KhatmaPauseRow& pause : pauses) {
        if (pause.khatmaUuid != row.uuid || pause.deletedAt) continue;
        PausePeriod period{.from = dayColumn(pause.fromDay, "khatma_pause", pause.uuid, "from_day"),
                           .to = std::nullopt};
        // Without a to_day the period keeps an empty end, which marks a pause that is still
        // running.
        if (pause.toDay) period.to = dayColumn(*pause.toDay, "khatma_pause", pause.uuid, "to_day");
        plan.pauses.append(period);
    }
    return plan;
}

// The pauses are not among these columns: they live in rows of their own, and saving a plan with a
// changed pause list leaves those rows as they are.
KhatmasCompanion khatmahColumns(const Khatmah& plan) {
    // A plan without a target date stores its start day there. khatmahFromRow skips the column for
    // open-ended pacing only, so under any other pacing the start day comes back as the target.
    KhatmasCompanion values = KhatmasCompanion::insert(plan.title, plan.edition, plan.startDate.key(),
                                                       plan.targetDate.value_or(plan.startDate).key());
    values.unit = toName(plan.unit);
    values.reminderTime = plan.reminderTime ? std::optional<qint64>(*plan.reminderTime) : std::nullopt;
    values.rebasedOn = dayKeyOf(plan.planFrom);
    values.completedAt = plan.completedAt;
    values.kind = toName(plan.kind);
    values.rangeStart = std::optional<qint64>(plan.rangeStart);
    values.rangeEnd = std::optional<qint64>(plan.rangeEnd);
    values.startAt = std::optional<qint64>(plan.startAt);
    values.pacingMode = toName(plan.pacing);
    values.scheduleMode = toName(plan.schedule);
    values.dailyWeight = plan.dailyWeight;
    values.restWeekdays = restWeekdaysText(plan.restWeekdays);
    values.countingMode = toName(plan.counting);
    values.isPrimary = plan.isPrimary;
    values.status = toName(plan.status);
    values.autoRestart = plan.autoRestart;
    values.presetId = plan.presetId;
    values.aheadChoice = plan.aheadChoice ? std::optional<QString>(toName(*plan.aheadChoice)) : std::nullopt;
    values.recovery = plan.recovery ? std::optional<QString>(plan.recovery->toJson()) : std::nullopt;
    return values;
}

SessionRecord sessionFromRow(const ReadingSessionRow& row) {
    return SessionRecord{.uuid = row.uuid,
                         .startedAt = row.startedAt,
                         .endedAt = row.endedAt,
                         .ranges = IntervalSet::decode(row.ranges),
                         .activeSeconds = row.activeSeconds,
                         .pages = row.pages,
                         .source = fromName(row.source, SessionSource::reader),
                         .entryPoint = fromName(row.entryPoint, EntryPoint::other),
                         .mode = row.mode,
                         .edition = row.edition};
}

// The uuid is left out because saveSessionOn sets it on insert alone; an update finds its row by
// uuid and has no need to write it.
ReadingSessionsCompanion sessionColumns(const SessionRecord& session) {
    ReadingSessionsCompanion values =
        ReadingSessionsCompanion::insert(session.startedAt, session.endedAt, session.pages);
    values.ranges = session.ranges.toJson();
    values.activeSeconds = session.activeSeconds;
    values.source = toName(session.source);
    values.entryPoint = toName(session.entryPoint);
    values.mode = session.mode;
    values.edition = session.edition;
    return values;
}

// Whatever FormatError Credit::fromRow raises is replaced by this text. The store counts on it to
// get a log line with the row's uuid.
Credit creditFromRow(const SessionAttributionRow& row) {
    try {
        return Credit::fromRow(row);
    } catch (const FormatError&) {
        throw FormatError(QStringLiteral("session_attribution %1: column day does not hold a day").arg(row.uuid));
    }
}

}  // namespace norvex
