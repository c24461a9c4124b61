#pragma once

// Small content databases for recitation tests: the verses of tasmee_test_verses.h with their
// surah rows and one generated word box per display word, on the verse's page unless a test
// moves single words to other pages.

#include "core/db/content/content_database.h"
#include "features/tasmee/tasmee_test_verses.h"

#include <QList>
#include <QMap>
#include <QTemporaryDir>

#include <memory>
#include <tuple>

namespace norvex::testing {

// (surah, ayah, word) -> page, for words that do not stand on their verse's page.
using WordPages = QMap<std::tuple<qint64, qint64, qint64>, qint64>;

struct TasmeeContent {
    // Verses of `surah` from `fromAyah` to `toAyah` (only those of tasmeeVerses()).
    struct Span {
        qint64 surah = 1;
        qint64 fromAyah = 1;
        qint64 toAyah = 1;
    };
    // A content database in `dir` with the verses of the spans, their surah rows and word
    // boxes (none when `withWordBoxes` is false).
    static std::shared_ptr<ContentDatabase> make(const QTemporaryDir& dir, const QList<Span>& spans,
                                                 const WordPages& moved = {}, bool withWordBoxes = true);
};

}  // namespace norvex::testing
