/*
 * Builds the download records of the commentary packs by joining three sources: a table compiled
 * in here, the text catalogue document and the mirror in force. The table decides the order and
 * the sizes, the document decides which library packs appear, and the mirror supplies the address
 * and digest. Nothing is cached beyond the table, so each call reflects the mirror and document in
 * force at that moment. The last two functions convert the finished records for the downloader and
 * for the pack search.
 */
#include "features/tafsir/data/tafsir_pack_catalogue.h"

#include "features/mushaf/packs/pack_mirror.h"
#include "features/tafsir/data/text_pack_catalogue.h"
#include "features/tafsir/data/text_pack_spec.h"

namespace norvex {

const QList<LibraryPackFacts>& libraryPackFacts() {
    // After the first row, which has no death year, the rows ascend by death year;
    // tafsirLibrarySpecs keeps this order. An id here also forms the file name in the download
    // address.
    static const QList<LibraryPackFacts> facts{
        {"tafsir-jami-wajiz-v1", 18075648, std::nullopt, 6236},
        {"tafsir-qp-27755", 41631744, 150, 6236},
        {"tafsir-qp-329", 31322112, 283, 4492},
        {"tafsir-qp-4", 74641408, 310, 6236},
        {"tafsir-qp-468", 34541568, 333, 6125},
        {"tafsir-qp-324", 48500736, 373, 6236},
        {"tafsir-qp-520", 7618560, 399, 5437},
        {"tafsir-qp-313", 132038656, 427, 6236},
        {"tafsir-qp-367", 65081344, 437, 6226},
        {"tafsir-qp-347", 26374144, 465, 5326},
        {"tafsir-qp-72", 4771840, 468, 6236},
        {"tafsir-qp-134", 16900096, 489, 6014},
        {"tafsir-qp-2", 55181312, 516, 6236},
        {"tafsir-qp-346", 46424064, 538, 6233},
        {"tafsir-qp-350", 61120512, 542, 6236},
        {"tafsir-qp-340", 69083136, 597, 6234},
        {"tafsir-qp-352", 139702272, 606, 6236},
        {"tafsir-qp-319", 49672192, 685, 6236},
        {"tafsir-qp-26", 15851520, 710, 6236},
        {"tafsir-qp-345", 32108544, 741, 5945},
        {"tafsir-qp-507", 29585408, 741, 6059},
        {"tafsir-qp-27762", 95174656, 745, 6227},
        {"tafsir-qp-136", 52232192, 774, 6054},
        {"tafsir-qp-169", 70664192, 775, 6086},
        {"tafsir-qp-363", 9187328, 817, 6185},
        {"tafsir-qp-339", 59707392, 875, 6236},
        {"tafsir-qp-168", 104652800, 885, 6236},
        {"tafsir-qp-273", 33792000, 911, 4427},
        {"tafsir-qp-27763", 64966656, 923, 6227},
        {"tafsir-qp-27787", 24637440, 977, 6231},
        {"tafsir-qp-37", 22028288, 982, 6205},
        {"tafsir-qp-336", 76652544, 1127, 6236},
        {"tafsir-qp-27757", 40566784, 1241, 6224},
        {"tafsir-qp-343", 81600512, 1250, 6214},
    };
    return facts;
}

// TextPackCatalogue::parse calls this while the catalogue in force may still be initialising, so
// it must rely on the table alone: reading TextPackCatalogue::current() here would re-enter that
// initialisation.
bool isLibraryPackId(const QString& id) {
    for (const LibraryPackFacts& facts : libraryPackFacts())
        if (id == QLatin1String(facts.id)) return true;
    return false;
}

QList<TafsirTextPackSpec> tafsirLibrarySpecs() {
    const PackMirror& mirror = PackMirror::current();
    const TextPackCatalogue& document = TextPackCatalogue::current();
    QList<TafsirTextPackSpec> specs;
    for (const LibraryPackFacts& facts : libraryPackFacts()) {
        const QString id = QString::fromLatin1(facts.id);
        const LibraryPackText* text = document.libraryText(id);
        // A row without a title is skipped, so a document naming two packs yields two records and
        // an empty one yields none.
        if (!text) continue;
        // For "tafsir-qp-4" the address is the mirror's origin followed by
        // "/mirror/packs/tafsir/tafsir-qp-4.pack.db". The fallbacks stay empty.
        specs.append(TafsirTextPackSpec{
            .id = id,
            .url = mirror.origin + QStringLiteral("/mirror/packs/tafsir/") + id + QStringLiteral(".pack.db"),
            .sha256 = mirror.sha256Of(id),
            .size = facts.size,
            .title = text->title,
            .author = text->author,
            .deathYear = facts.deathYear,
            .coveredVerses = facts.coveredVerses});
    }
    return specs;
}

QList<TafsirTextPackSpec> englishTafsirSpecs() {
    const PackMirror& mirror = PackMirror::current();
    // This record does not depend on the document, so it is listed even when that is empty.
    // Author, death year and coverage stay unset.
    return {TafsirTextPackSpec{.id = kEnglishTafsirPackId,
                               .url = mirror.origin + QStringLiteral("/mirror/test/books/") + kEnglishTafsirPackId +
                                      QStringLiteral(".pack.db"),
                               .sha256 = mirror.sha256Of(kEnglishTafsirPackId),
                               .size = 2150400,
                               .title = QStringLiteral("Al-Mukhtasar fi Tafsir al-Quran al-Karim (English)")}};
}

PagePackSpec asPagePack(const TafsirTextPackSpec& spec) {
    // Title, author, death year and coverage are not carried over; a caller that wants to show
    // them must keep the spec.
    return textPackAsPagePack(spec);
}

QList<BookPackEntry> asCatalogueEntries(const QList<TafsirTextPackSpec>& specs) {
    return textPackCatalogueEntries(specs);
}

}  // namespace norvex
