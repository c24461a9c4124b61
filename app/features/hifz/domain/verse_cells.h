#pragma once

// Whole-mushaf lists memorisation reads from the content database once.

#include <QString>

namespace norvex {

// A verse's page in each page numbering of the content database (in the shamarly edition a verse
// may run from page_shamarly to page_shamarly_end).
struct VerseCell {
    QString key;
    qint64 surah = 0;
    qint64 page = 0;
    qint64 page1405 = 0;
    qint64 pageShamarly = 0;
    qint64 pageShamarlyEnd = 0;
    bool operator==(const VerseCell&) const = default;
};

struct VerseJuzEntry {
    QString key;
    qint64 id = 0;
    qint64 juz = 0;
    bool operator==(const VerseJuzEntry&) const = default;
};

}  // namespace norvex
