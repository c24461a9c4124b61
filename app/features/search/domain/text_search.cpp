#include "features/search/domain/text_search.h"

#include "features/search/domain/arabic_normalizer.h"

#include <algorithm>

namespace norvex {

namespace {

bool inScope(const SearchVerse& verse, const SearchScope& scope) {
    if (const auto* juz = std::get_if<InJuz>(&scope)) return verse.juz == juz->juz;
    if (const auto* surah = std::get_if<InSurah>(&scope)) return verse.surah == surah->surah;
    return true;
}

// The hit of one verse, or a hit with a count of 0 when the query does not occur in it.
SearchHit hitIn(const SearchVerse& verse, const QString& q) {
    SearchHit hit{verse.surah, verse.ayah, {}, 0, false};
    const QStringView text(verse.text);
    qsizetype a = text.indexOf(q, 0, Qt::CaseSensitive);
    // Spaces are counted once, moving forward only, across all occurrences.
    qsizetype counted = 0;
    qint64 spaces = 0;
    const auto spacesBefore = [&](qsizetype end) {
        for (; counted < end; ++counted)
            if (text[counted] == u' ') ++spaces;
        return spaces;
    };
    while (a >= 0) {
        const qint64 first = spacesBefore(a);
        const qint64 last = spacesBefore(a + q.size());
        // Occurrences move forward, so only the last word added can be touched again.
        for (qint64 w = hit.words.isEmpty() ? first : std::max(first, hit.words.last() + 1); w <= last; ++w)
            hit.words.append(w);
        ++hit.count;
        a = text.indexOf(q, a + q.size(), Qt::CaseSensitive);
    }
    return hit;
}

}  // namespace

SearchVerse searchVerseOf(const AyahRow& row) {
    // A damaged prefix count must neither read past the text nor shift its words.
    const qsizetype prefix = std::clamp<qint64>(row.searchBasmalaPrefix, 0, row.textSearch.size());
    return SearchVerse{row.surah, row.number, row.juz, normalizeArabic(QStringView(row.textSearch).mid(prefix))};
}

QList<SearchVerse> indexVerses(const QList<AyahRow>& rows) {
    QList<SearchVerse> verses;
    verses.reserve(rows.size());
    for (const AyahRow& row : rows) verses.append(searchVerseOf(row));
    return verses;
}

QList<SearchHit> matchVerses(const QList<SearchVerse>& verses, QStringView query) {
    const QString q = normalizeArabic(query);
    if (q.size() < 2) return {};
    QList<SearchHit> hits;
    for (const SearchVerse& verse : verses) {
        SearchHit hit = hitIn(verse, q);
        if (hit.count > 0) hits.append(std::move(hit));
    }
    return hits;
}

QList<SearchHit> searchText(const QList<SearchVerse>& verses, QStringView query, const SearchScope& scope) {
    if (std::holds_alternative<WholeMushaf>(scope)) return matchVerses(verses, query);
    QList<SearchVerse> inside;
    for (const SearchVerse& verse : verses)
        if (inScope(verse, scope)) inside.append(verse);
    return matchVerses(inside, query);
}

}  // namespace norvex
