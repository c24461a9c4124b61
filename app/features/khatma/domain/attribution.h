#pragma once

// A proposal to credit one plan with verses of one reading, and what a plan write did.

#include "features/khatma/domain/interval_set.h"
#include "features/khatma/domain/khatmah.h"
#include "features/khatma/domain/khatmah_enums.h"

#include <QList>
#include <QString>

#include <optional>

namespace norvex {

struct Attribution {
    QString khatmaUuid{};
    IntervalSet ranges{};  // verses of the plan not yet read
    double weight = 0.0;
    std::optional<DecidedBy> decidedBy{};  // none: the user is to be asked
    bool operator==(const Attribution&) const = default;
};

// The plans a write completed (as saved) and the plans that automatic restarts created (as stored).
struct BookChange {
    QList<Khatmah> completed{};
    QList<Khatmah> restarted{};
    bool isEmpty() const { return completed.isEmpty() && restarted.isEmpty(); }
    bool operator==(const BookChange&) const = default;
};

}  // namespace norvex
