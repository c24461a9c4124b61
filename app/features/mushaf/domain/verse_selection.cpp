#include "features/mushaf/domain/verse_selection.h"

#include <QHash>

#include <algorithm>

namespace norvex {

QList<VerseKey> selectedVersesIn(const QList<PageRows>& pages, const VerseKey& start, const VerseKey& end) {
    QList<VerseKey> order;
    for (const PageRows& page : pages) {
        if (!page) return {start};
        for (const AyahRow& row : *page) {
            // A verse that runs over a page break is listed at the end of one page and the start of
            // the next: it counts once.
            const VerseKey verse{row.surah, row.number};
            if (order.isEmpty() || order.last() != verse) order.append(verse);
        }
    }
    const qsizetype from = order.indexOf(start);
    const qsizetype to = order.indexOf(end);
    if (from < 0 || to < 0) return {start};
    return order.mid(std::min(from, to), std::abs(to - from) + 1);
}

QList<AyahRow> rowsOfVerses(const QList<PageRows>& pages, const QList<VerseKey>& verses) {
    // A verse that runs over two pages is listed on both; its text is taken once, from the first.
    QHash<VerseKey, const AyahRow*> byVerse;
    for (const PageRows& page : pages) {
        if (!page) continue;
        for (const AyahRow& row : *page) {
            const VerseKey verse{row.surah, row.number};
            if (!byVerse.contains(verse)) byVerse.insert(verse, &row);
        }
    }
    QList<AyahRow> rows;
    for (const VerseKey& verse : verses)
        if (const AyahRow* row = byVerse.value(verse)) rows.append(*row);
    return rows;
}

}  // namespace norvex
