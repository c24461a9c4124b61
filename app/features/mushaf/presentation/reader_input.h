#pragma once

// The reading screen's keyboard table and mouse-wheel rule, as plain functions of their input.

#include "core/ui/pager/pager_view.h"

#include <QDateTime>
#include <Qt>

#include <optional>

namespace norvex {

enum class ReaderKey { next, previous, listen, goToPage, search, escape };

// The action of a key with its modifiers; none for a key the screen does not take. The keypad
// modifier is ignored (Num Lock never changes a key), and auto-repeat counts like a press.
std::optional<ReaderKey> readerKeyOf(int key, Qt::KeyboardModifiers modifiers);

// One page per notch burst: a wheel step is accepted 350 ms or more after the last accepted
// one; tiny deltas are dropped. Trackpads never come here (they drag the pager).
class WheelTurns {
public:
    static constexpr qint64 kBurstMs = 350;

    // The turn (+1 next, -1 previous) for a step at `now`, or none.
    std::optional<int> step(const WheelInput& input, const QDateTime& now);

private:
    // Long before any wheel step, so the first is always accepted.
    QDateTime last_ = QDateTime(QDate(1, 1, 1), QTime(0, 0));
};

}  // namespace norvex
