#pragma once

// Catch-up: how far a plan is behind, and the four ways back onto it. `today` adds the missed
// weight to today's portion, `gradually` spreads it over the next days (at most a quarter of the
// pace a day), `spread` restarts the pacing today over the days left, and `extend` (replan)
// keeps the daily amount and moves the target date.

#include "features/khatma/domain/planner.h"

#include <optional>

namespace norvex {

// How a plan stands on a day.
struct RecoveryState {
    double remaining = 0.0;       // weight of the range not yet read
    std::optional<int> daysLeft;  // reading days to the target date (0 after it); none without one
    double missed = 0.0;          // behind plan at the end of the previous day, never below 0
    double pace = 0.0;
    bool running = false;  // a catch-up runs on the day
    bool operator==(const RecoveryState&) const = default;
};

// What a catch-up on a day would be.
struct RecoveryOptions {
    std::optional<int> days;  // days of a gradual catch-up; none when none fits
    std::optional<double> extra;
    std::optional<Day> extendTo;  // the day the plan finishes at its pace; none when nothing is left
    bool operator==(const RecoveryOptions&) const = default;
};

class Recovery {
public:
    explicit Recovery(Planner planner) : planner_(std::move(planner)) {}

    const Planner& planner() const { return planner_; }

    RecoveryState stateOf(const Khatmah& plan, const Ledger& ledger, const Day& day) const;
    // Weight the plan expected to be read by the end of the day.
    double expectedBy(const Khatmah& plan, const Ledger& ledger, const Day& day) const;
    // Weight newly read from the plan start to the day, both included.
    double readBetween(const Khatmah& plan, const Ledger& ledger, const Day& day) const;
    std::optional<Day> extendTo(const Khatmah& plan, const Ledger& ledger, const Day& day) const;
    RecoveryOptions options(const Khatmah& plan, const Ledger& ledger, const Day& day) const;

    Khatmah catchUpToday(const Khatmah& plan, const Ledger& ledger, const Day& day) const;
    Khatmah catchUpGradually(const Khatmah& plan, const Ledger& ledger, const Day& day) const;
    Khatmah spread(const Khatmah& plan, const Ledger& ledger, const Day& day) const;
    Khatmah replan(const Khatmah& plan, const Ledger& ledger, const Day& day) const;

private:
    Planner planner_;
};

}  // namespace norvex
