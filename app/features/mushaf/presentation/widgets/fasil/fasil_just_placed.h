#pragma once

// The process-wide signal that a bookmark has just been added, placed or moved. The sheets call
// markFasilJustPlaced right before they write the bookmark set; the first mark whose
// `updatedAt` then lies within 3 seconds of the signal takes it and plays its entrance.

#include <QDateTime>
#include <QObject>

#include <optional>

namespace norvex {

class Clock;
struct FasilMark;

class FasilJustPlaced : public QObject {
    Q_OBJECT
public:
    static FasilJustPlaced& instance();

    const std::optional<QDateTime>& value() const { return value_; }
    void set(std::optional<QDateTime> value);

Q_SIGNALS:
    void changed();

private:
    std::optional<QDateTime> value_;
};

// Stores the clock's current time as the signal and gives it back.
QDateTime markFasilJustPlaced(Clock& clock);
QDateTime markFasilJustPlaced();

// Whether `mark` was the one just placed, as of `now`; a mark that passes clears the signal,
// so one placing animates one mark. A signal older than 3 seconds stays stored but no longer
// starts anything.
bool takeFasilJustPlaced(const FasilMark& mark, const QDateTime& now);

}  // namespace norvex
