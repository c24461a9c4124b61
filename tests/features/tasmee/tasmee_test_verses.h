#pragma once

// The real display texts of the verses recitation tests use (1:1-7, 2:1-20, 9:1, 36:1, 42:1-2,
// 68:1, as the pinned text package has them) with their juz, quarter and Madina page.

#include "features/tasmee/domain/expected_words.h"

#include <QList>

namespace norvex::testing {

struct TasmeeVerse {
    qint64 id = 0;
    qint64 surah = 0;
    qint64 number = 0;
    qint64 juz = 0;
    qint64 hizbQuarter = 0;
    qint64 page = 0;
    const char16_t* displayText = u"";
};

// The verses above, in id order.
const QList<TasmeeVerse>& tasmeeVerses();
// The verse (surah, number) of tasmeeVerses().
const TasmeeVerse& tasmeeVerse(qint64 surah, qint64 number);

// The expected words of the range over the verses above, built directly from the texts with
// every word on its verse's page: for engine tests that need no database.
QList<ExpectedWord> tasmeeWords(const VerseRange& range);

}  // namespace norvex::testing
