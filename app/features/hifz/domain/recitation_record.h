#pragma once

// One finished recitation, however it was made: checked by voice, verses marked by touch while
// memorising, or a line-by-line test on the page. The recitation service stores it and moves
// strengths and review units from it.

#include "core/util/enum_names.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace norvex {

enum class RecitationKind { voice, touch, test };
constexpr auto enumNames(RecitationKind) {
    return std::to_array<EnumName<RecitationKind>>(
        {{RecitationKind::voice, "voice"}, {RecitationKind::touch, "touch"}, {RecitationKind::test, "test"}});
}

// The result of one verse. Touch and test records hold 1.0 for remembered, 0.0 for missed and
// zero counts; doubtful words do not count in the accuracy.
struct VerseResultRecord {
    qint64 verse = 0;                // position 1..6236 in mushaf order
    std::optional<double> accuracy;  // 0..1, none when the verse could not be scored
    qint64 words = 0;
    qint64 wrong = 0;
    qint64 skipped = 0;
    qint64 corrected = 0;
    qint64 doubtful = 0;
    bool operator==(const VerseResultRecord&) const = default;
};

// One word that went wrong (or was skipped) in a voice check.
struct RecitationSlip {
    bool skipped = false;  // false: a wrong word
    qint64 verse = 0;      // verse position
    qint64 word = 0;       // 1-based index among the verse's display words
    bool operator==(const RecitationSlip&) const = default;
};

struct RecitationRecord {
    RecitationKind kind = RecitationKind::voice;
    QDateTime startedAt;
    QDateTime endedAt;
    QList<VerseResultRecord> verses;     // in the order recited
    QList<RecitationSlip> slips;         // empty for touch and test records
    std::optional<QString> sensitivity;  // the match strictness of a voice check

    // The smallest and largest verse position; a record without verses fails with StateError.
    qint64 fromVerse() const;
    qint64 toVerse() const;
    // The mean of the present accuracies weighted by each verse's words minus its doubtful ones
    // (never below 0); the plain mean when the weights add up to 0; none without any accuracy.
    std::optional<double> accuracy() const;

    bool operator==(const RecitationRecord&) const = default;
};

}  // namespace norvex
