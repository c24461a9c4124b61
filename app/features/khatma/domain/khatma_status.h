#pragma once

// One plan on one day, as the screens, the home screen, reminders and the reader see it.

#include "core/db/user/habit_tables.h"
#include "core/settings/settings_enums.h"
#include "features/khatma/domain/khatmah_engine.h"
#include "features/khatma/domain/planner.h"
#include "features/khatma/domain/recovery.h"

#include <QList>

#include <memory>
#include <mutex>
#include <optional>

namespace norvex {

// The madina1441, madina1405 and shamarly editions, whose portions snap to juz, hizb and quarter
// ends (defined with the mushaf providers, features/mushaf/data/mushaf_providers.cpp).
bool isHafsEdition(MushafEdition edition);

// The pages of today's portion still to read, and the pages from where to continue to where the
// portion ends.
struct WirdProgress {
    int pagesLeft = 0;
    IdRange span;  // pages
    bool operator==(const WirdProgress&) const = default;
};

class KhatmaStatus {
public:
    KhatmaStatus(KhatmaRow row, Khatmah khatmah, Ledger ledger, MushafEdition edition, EditionPageMap pageMap, Day day,
                 std::optional<Wird> wird, RecoveryState recovery, double progress, std::optional<Day> projectedEnd);

    // The status of a plan on a day: its portion, catch-up state, progress and projected end.
    static KhatmaStatus assemble(const KhatmaRow& row, const Khatmah& plan, const Ledger& ledger, MushafEdition edition,
                                 const EditionPageMap& pageMap, const Day& day, const KhatmahEngine& engine,
                                 const Recovery& recovery);

    const KhatmaRow& row() const { return d_->row; }
    const Khatmah& khatmah() const { return d_->khatmah; }
    const Ledger& ledger() const { return d_->ledger; }
    MushafEdition edition() const { return d_->edition; }
    const EditionPageMap& pageMap() const { return d_->pageMap; }
    const Day& day() const { return d_->day; }
    const std::optional<Wird>& wird() const { return d_->wird; }
    const RecoveryState& recovery() const { return d_->recovery; }
    double progress() const { return d_->progress; }
    const std::optional<Day>& projectedEnd() const { return d_->projectedEnd; }

    // The pages of the plan's range (computed on first use).
    const QList<int>& rangePages() const;
    // The pages of the range that are fully read (computed on first use).
    const QList<int>& readPages() const;

    bool isComplete() const { return d_->ledger.isComplete(); }
    std::optional<WirdProgress> wirdProgress() const;
    std::optional<int> wirdEndPage() const;
    std::optional<int> currentPage() const;
    int daysLeft() const;
    // Whole pages to catch up: 0 while a catch-up runs or when at most half a day's pace is missed.
    int catchUpPages() const;

private:
    struct Data {
        KhatmaRow row;
        Khatmah khatmah;
        Ledger ledger;
        MushafEdition edition = MushafEdition::madina1441;
        EditionPageMap pageMap;
        Day day;
        std::optional<Wird> wird;
        RecoveryState recovery;
        double progress = 0.0;
        std::optional<Day> projectedEnd;
        mutable std::once_flag rangeOnce;
        mutable QList<int> rangePages;
        mutable std::once_flag readOnce;
        mutable QList<int> readPages;
    };
    std::shared_ptr<const Data> d_;
};

}  // namespace norvex
