#pragma once

// Builds the morning and evening remembrances documents (assets/adhkar/ar.json and en.json) from
// two real sources only: the Quranic items are verses of content.db taken by reference, the
// others records of Debian's monajat-data taken by their collection letter and number. Nothing
// of the text is written here; when and how often each item is said is what its record states.

#include "core/json/json.h"

#include <QList>
#include <QString>

namespace norvex::remembrance_assets {

// One item of the documents, as it is made.
struct RemembranceRecipe {
    int order = 0;
    // Whole surahs (1 to lastVerse) are Quranic items; otherwise the record T `record`.
    int surah = 0;
    int lastVerse = 0;
    int record = 0;
    // The record's text ends in asterisks and the count in words, which the count shows.
    bool countAtEnd = false;
    int type = 0;   // 0 both times, 1 morning, 2 evening
    int count = 1;  // 1 or 3
    // The virtue is the record's merits; a Quranic item's virtue is the text of T 3499.
    bool merits = false;
};

// The eight items in their order.
const QList<RemembranceRecipe>& remembranceRecipes();

// The record that names the three surahs for both times.
inline constexpr int kQulsRecord = 3499;

// "مرة واحدة" / "ثلاث مرات" and "Once" / "Three times"; a FormatError for another count.
QString countDescription(int count, bool arabic);

// The text of a record whose end repeats its count ("… ***** ثلاث مرات") without that end. A
// record that does not end so fails with a FormatError naming it.
QString withoutCountAtEnd(const QString& text, int count, const QString& what);

struct RemembranceDocuments {
    Json arabic;   // ar.json
    Json english;  // en.json
};

// Both documents from data.db (not checked here: see checkMonajatDatabase) and the built
// content.db. A missing verse, translation or package record fails with a FormatError naming it.
RemembranceDocuments remembranceDocuments(const QString& monajatPath, const QString& contentDbPath);

}  // namespace norvex::remembrance_assets
