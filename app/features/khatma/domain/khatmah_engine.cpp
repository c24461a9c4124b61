/*
 * Turns plans and read ranges into changed plans and credits, storing nothing itself. Plan changes
 * come back as new records built by copyWith, so they take effect only once the caller keeps them.
 * A completed plan that does not restart keeps its primary flag until normalize clears it. Credits
 * are what remains of a reading after a plan's read set is taken away, and progress is taken from
 * a built Ledger.
 */
#include "features/khatma/domain/khatmah_engine.h"

#include <algorithm>

namespace norvex {

KhatmahEngine::KhatmahEngine(QuranIndex index, std::function<QString()> newUuid)
    : index_(std::move(index)), newUuid_(std::move(newUuid)) {}

QList<Khatmah> KhatmahEngine::normalize(const QList<Khatmah>& plans) const {
    // Runs parallel to plans, so the result keeps their order and leaves out untouched plans; an
    // empty result means nothing has to change.
    QList<std::optional<Khatmah>> changed(plans.size());
    QList<qsizetype> open;
    QList<qsizetype> primaries;
    for (qsizetype i = 0; i < plans.size(); ++i) {
        const Khatmah& plan = plans[i];
        if (!plan.isOpen()) {
            if (plan.isPrimary) changed[i] = plan.copyWith({.isPrimary = false});
            continue;
        }
        open.append(i);
        if (plan.isPrimary) primaries.append(i);
    }
    if (primaries.size() > 1) {
        // Starts at 1 because the first flagged open plan in list order keeps the flag.
        for (qsizetype k = 1; k < primaries.size(); ++k)
            changed[primaries[k]] = plans[primaries[k]].copyWith({.isPrimary = false});
    } else if (primaries.isEmpty() && !open.isEmpty()) {
        const Khatmah& first = plans[open.first()];
        KhatmahChanges change{.isPrimary = true};
        if (first.counting == CountingMode::ask) change.counting = CountingMode::automatic;
        changed[open.first()] = first.copyWith(change);
    }
    QList<Khatmah> result;
    for (const auto& plan : changed)
        if (plan) result.append(*plan);
    return result;
}

QList<Khatmah> KhatmahEngine::setPrimary(const QList<Khatmah>& plans, const QString& uuid) const {
    QList<Khatmah> result;
    result.reserve(plans.size());
    // When no plan has the uuid, the old primary still loses its flag and the result has no
    // primary.
    for (const Khatmah& plan : plans) {
        if (plan.uuid == uuid) {
            const bool keeps = plan.counting == CountingMode::manual || plan.counting == CountingMode::wirdConfirm;
            result.append(
                plan.copyWith({.counting = keeps ? plan.counting : CountingMode::automatic, .isPrimary = true}));
        } else if (plan.isPrimary) {
            // The plan stepping down asks instead of counting by itself, so attribute leaves its
            // later credits undecided.
            const CountingMode counting = plan.counting == CountingMode::automatic ? CountingMode::ask : plan.counting;
            result.append(plan.copyWith({.counting = counting, .isPrimary = false}));
        } else {
            result.append(plan);
        }
    }
    return result;
}

Khatmah KhatmahEngine::pause(const Khatmah& plan, const Day& day) const {
    if (plan.status != KhatmahStatus::active) return plan;
    QList<PausePeriod> pauses = plan.pauses;
    // The missing end marks this pause as running; resume finds it by that.
    pauses.append(PausePeriod{day, std::nullopt});
    return plan.copyWith({.status = KhatmahStatus::paused, .pauses = pauses});
}

Khatmah KhatmahEngine::resume(const Khatmah& plan, const Day& day) const {
    if (plan.status != KhatmahStatus::paused) return plan;
    QList<PausePeriod> pauses = plan.pauses;
    qint64 shift = 0;
    // Pauses are in the order they were made, so searching from the back finds the latest one
    // without an end and leaves the others alone.
    for (qsizetype i = pauses.size() - 1; i >= 0; --i) {
        if (pauses[i].to) continue;
        // The last paused day is the day before resuming: paused on the 10th and resumed on the
        // 13th gives an end on the 12th and a shift of 12 - 10 + 1 = 3 days.
        const Day end = day.add(-1);
        if (end < pauses[i].from) {
            pauses.removeAt(i);  // resumed on the day it was paused
        } else {
            pauses[i].to = end;
            shift = end.difference(pauses[i].from) + 1;
        }
        break;
    }
    std::optional<Day> target = plan.targetDate;
    if (target) target = target->add(shift);
    return plan.copyWith({.status = KhatmahStatus::active, .pauses = pauses, .targetDate = target});
}

Completion KhatmahEngine::complete(const Khatmah& plan, const QDateTime& now, const Day& today) const {
    Completion result;
    // A restarting plan hands its flag to the next cycle, so the two records never both hold it.
    result.completed = plan.copyWith({.isPrimary = plan.autoRestart ? false : plan.isPrimary,
                                      .status = KhatmahStatus::completed,
                                      .completedAt = std::optional<QDateTime>(now)});
    if (!plan.autoRestart) return result;
    std::optional<Day> target;
    // Keeps the distance from start to target, including days added by resume: a plan from the 1st
    // to the 30th gets a target 29 days after today.
    if (plan.targetDate) target = today.add(plan.targetDate->difference(plan.startDate));
    // The "read it twice" template stops after its second reading.
    const bool again = plan.presetId != QStringLiteral("ramadan_twice");
    // The new uuid makes the cycle start unread, since Ledger counts only credits carrying the
    // plan's uuid. Fields not listed here, such as the daily weight and rest days, carry over. The
    // typed empty optionals clear their fields, where leaving them out would keep the old values.
    result.next = plan.copyWith({.uuid = newUuid_(),
                                 .startAt = plan.rangeStart,
                                 .startDate = today,
                                 .isPrimary = plan.isPrimary,
                                 .status = KhatmahStatus::active,
                                 .autoRestart = again,
                                 .pauses = QList<PausePeriod>{},
                                 .targetDate = target,
                                 .planFrom = std::optional<Day>{},
                                 .aheadChoice = std::optional<AheadChoice>{},
                                 .recovery = std::optional<RecoveryChoice>{},
                                 .createdAt = std::optional<QDateTime>(now),
                                 .completedAt = std::optional<QDateTime>{}});
    return result;
}

double KhatmahEngine::progressOf(const Ledger& ledger) const {
    const Khatmah& plan = ledger.khatmah();
    const double whole = index_.weightOf(plan.rangeStart, plan.rangeEnd);
    // A range without weight would otherwise be divided by, so it reports no progress.
    if (whole <= 0) return 0.0;
    return std::clamp(ledger.readWeight() / whole, 0.0, 1.0);
}

QList<Attribution> KhatmahEngine::attribute(const IntervalSet& ranges, const QList<Khatmah>& openPlans,
                                            const std::function<IntervalSet(const Khatmah&)>& readOf) const {
    QList<Attribution> result;
    for (const Khatmah& plan : openPlans) {
        if (plan.status != KhatmahStatus::active) continue;
        if (plan.counting == CountingMode::manual || plan.counting == CountingMode::wirdConfirm) continue;
        // Reading 1..20 for a plan over 10..30 that has read 10..12 leaves 13..20. Each plan is
        // worked out separately, so several can be credited with the same verses.
        const IntervalSet share = ranges.intersect(plan.verses()).minus(readOf(plan));
        if (share.isEmpty()) continue;
        std::optional<DecidedBy> decided;
        if (plan.counting == CountingMode::automatic) decided = DecidedBy::automatic;
        result.append({.khatmaUuid = plan.uuid,
                       .ranges = share,
                       .weight = share.weight(index_.weightFunction()),
                       .decidedBy = decided});
    }
    return result;
}

std::optional<Attribution> KhatmahEngine::manualAttribution(const IntervalSet& ranges, const Khatmah& plan,
                                                            const IntervalSet& read) const {
    // The caller supplies the read set; a stale one would credit verses twice.
    const IntervalSet share = ranges.intersect(plan.verses()).minus(read);
    if (share.isEmpty()) return std::nullopt;
    return Attribution{.khatmaUuid = plan.uuid,
                       .ranges = share,
                       .weight = share.weight(index_.weightFunction()),
                       .decidedBy = DecidedBy::manual};
}

}  // namespace norvex
