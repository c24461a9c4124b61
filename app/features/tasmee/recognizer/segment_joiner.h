#pragma once

// Between the recogniser's word lists and the alignment engine: a cut can fall inside a word,
// so the last word of each segment is held back unless it already matches an expected word
// exactly, and is joined with the first word of the next segment when the join matches the
// expected text better than its first part alone.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace norvex {

class SegmentJoiner {
public:
    // `similarity` scores a normalised word against the expected words near the engine's cursor
    // (1 is an exact match); `threshold` is the session strictness's.
    SegmentJoiner(std::function<double(const QString&)> similarity, double threshold);

    // The words of one segment, in order; gives the words to hand to the engine now.
    QStringList add(const QStringList& words);
    // The held-back word as a one-word list (empty when none), forgotten.
    QStringList flush();

    const std::optional<QString>& pending() const { return pending_; }

private:
    std::optional<QString> join(const QString& prev, const QString& next) const;

    std::function<double(const QString&)> similarity_;
    double threshold_;
    std::optional<QString> pending_;
};

}  // namespace norvex
