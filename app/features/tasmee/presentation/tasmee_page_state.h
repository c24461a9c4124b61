#pragma once

// What the page view and the words view of a recitation session read of it, made afresh on
// every build of the session screen: each word's status, the hinted words, the next word (only
// while listening), the word awaiting a correction and whether the session is finished.

#include "features/tasmee/domain/expected_words.h"
#include "features/tasmee/domain/tasmee_engine.h"

#include <QSet>

#include <functional>
#include <optional>

namespace norvex {

struct TasmeePageState {
    std::function<WordStatus(qint64)> statusOf = [](qint64) { return WordStatus::hidden; };
    QSet<qint64> hinted = {};
    std::optional<qint64> nextWord = {};
    std::optional<qint64> awaitedWord = {};
    bool revealAll = false;

    WordStatus status(qint64 index) const { return statusOf ? statusOf(index) : WordStatus::hidden; }
    bool isHinted(qint64 index) const { return hinted.contains(index); }
    // Shown: settled, hinted, or every word once the session is finished.
    bool shown(qint64 index) const { return revealAll || isHinted(index) || status(index) != WordStatus::hidden; }
};

}  // namespace norvex
