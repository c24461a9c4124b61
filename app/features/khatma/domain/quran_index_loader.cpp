/*
 * Reads the verse table with one query and turns each row into the facts the index is built from.
 * The work after the query runs as a continuation of its future, so the caller gets a future at
 * once and errors travel through it.
 */
#include "features/khatma/domain/quran_index_loader.h"

#include "core/db/content/content_database.h"

namespace norvex {

int verseLetters(const QString& textSearch, qint64 searchBasmalaPrefix) {
    // Only the two fields that ownLetters is given here are filled, so the rule for stripping a
    // verse's text stays in AyahRow.
    AyahRow row;
    row.textSearch = textSearch;
    row.searchBasmalaPrefix = searchBasmalaPrefix;
    return int(row.ownLetters().size());
}

QFuture<QuranIndex> loadQuranIndex(const ContentDatabase& db) {
    return db.customSelect(QString::fromLatin1(kQuranIndexQuery)).then([](const sql::ResultRows& rows) {
        QList<AyahFacts> facts;
        facts.reserve(rows.size());
        // Editions whose pages the database lacks hold NULL or 0; both read as 0 (no page).
        const auto page = [](const sql::ResultRow& row, QStringView column) {
            // A 0 in the 1405 or Shamarly columns is what later makes fromFacts leave out that
            // edition's map.
            return int(row.optionalInteger(column).value_or(0));
        };
        for (const sql::ResultRow& row : rows) {
            facts.append(AyahFacts{
                .id = int(row.integer(u"id")),
                .surah = int(row.integer(u"surah")),
                .ayah = int(row.integer(u"number")),
                .page = page(row, u"page"),
                .page1405 = page(row, u"page_1405"),
                .pageShamarly = page(row, u"page_shamarly"),
                .pageShamarlyEnd = page(row, u"page_shamarly_end"),
                .juz = int(row.integer(u"juz")),
                .hizbQuarter = int(row.integer(u"hizb_quarter")),
                .letters = verseLetters(row.optionalText(u"text_search").value_or(QString()),
                                        row.optionalInteger(u"search_basmala_prefix").value_or(0)),
            });
        }
        // An ArgumentError thrown here is stored in the returned future and surfaces when its
        // result is taken.
        return QuranIndex::fromFacts(std::move(facts));
    });
}

}  // namespace norvex
