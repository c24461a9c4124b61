/*
 * Joins a fixed table of kinds and sizes with ids, titles and digests looked up at run time to
 * give the download list, and defines the section specs that steer how entries are filtered. The
 * place number links the table to the catalogue document, and the kind strings link packs to
 * sections.
 */
#include "features/books/data/book_pack_catalogue.h"

#include "features/mushaf/packs/pack_mirror.h"
#include "features/tafsir/data/text_pack_catalogue.h"
#include "features/tafsir/data/text_pack_spec.h"

namespace norvex {

const QList<BookPackFacts>& bookPackFacts() {
    // Position is the key: moving a row would pair its size and kind with the text of another
    // place.
    static const QList<BookPackFacts> facts{
        {"asbab", "asbab_nuzul", 1241088}, {"munasabat", "munasabat", 18100224}, {"wujuh", "wujuh_nazair", 1363968},
        {"tafsir", "tafsir", 28868608},    {"tafsir", "tafsir", 21159936},       {"tafsir", "tafsir", 15282176},
        {"tafsir", "tafsir", 9334784},     {"tafsir", "tafsir", 6770688},
    };
    return facts;
}

QList<BookPackSpec> bookPackSpecs() {
    const PackMirror& mirror = PackMirror::current();
    const TextPackCatalogue& document = TextPackCatalogue::current();
    QList<BookPackSpec> specs;
    for (int place = 1; place <= bookPackFacts().size(); ++place) {
        // Places count from 1 and the list from 0, so place 3 takes index 2, with kind
        // wujuh_nazair and size 1363968. A place without a text is skipped, and those after it
        // keep their numbers.
        const BookPackText* text = document.bookText(place);
        if (!text) continue;
        const BookPackFacts& facts = bookPackFacts()[place - 1];
        specs.append(BookPackSpec{
            .id = text->id,
            .url = mirror.origin + QStringLiteral("/mirror/test/books/") + text->id + QStringLiteral(".pack.db"),
            .sha256 = mirror.sha256Of(text->id),
            .size = facts.size,
            .kind = QString::fromLatin1(facts.kind),
            .title = text->title});
    }
    return specs;
}

PagePackSpec asPagePack(const BookPackSpec& spec) {
    return textPackAsPagePack(spec);
}

QList<BookPackEntry> asCatalogueEntries(const QList<BookPackSpec>& specs) {
    return textPackCatalogueEntries(specs);
}

const BookSectionSpec& BookSectionSpec::asbabNuzul() {
    static const BookSectionSpec spec{.kind = QStringLiteral("asbab_nuzul"), .feature = Feature::asbabNuzul};
    return spec;
}

const BookSectionSpec& BookSectionSpec::munasabat() {
    // The surah_intro restriction is applied by bookEntries, which compares the link's first verse
    // with the verse asked for.
    static const BookSectionSpec spec{.kind = QStringLiteral("munasabat"),
                                      .feature = Feature::munasabat,
                                      .showVerseRange = true,
                                      .openingOnlyKinds = {QStringLiteral("surah_intro")}};
    return spec;
}

const BookSectionSpec& BookSectionSpec::wujuhNazair() {
    // The entry filter leaves out the word kind, which BookPack::readHeading looks up separately
    // as a heading.
    static const BookSectionSpec spec{.kind = QStringLiteral("wujuh_nazair"),
                                      .feature = Feature::wujuhNazair,
                                      .entryKinds = QSet<QString>{QStringLiteral("wajh")},
                                      .headingKind = QStringLiteral("word")};
    return spec;
}

const BookSectionSpec& BookSectionSpec::tafsir() {
    // No feature is named, so bookEntries skips its flag test for this section.
    static const BookSectionSpec spec{
        .kind = QStringLiteral("tafsir"), .showVerseRange = true, .openingOnlyKinds = {QStringLiteral("surah_intro")}};
    return spec;
}

}  // namespace norvex
