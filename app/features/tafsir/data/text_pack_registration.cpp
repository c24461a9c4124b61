// The book and commentary catalogues join the search of packSpecById when the program is
// loaded, in the order their tasks are matched: the books, the English commentary, then the
// commentary library. Each is asked afresh on every lookup, so the mirror and the catalogue
// document in force at that moment decide.

#include "features/books/data/book_pack_catalogue.h"
#include "features/tafsir/data/tafsir_pack_catalogue.h"

namespace norvex {

namespace {

[[maybe_unused]] const bool registered = [] {
    addBookPackCatalogue([] { return asCatalogueEntries(bookPackSpecs()); });
    addBookPackCatalogue([] { return asCatalogueEntries(englishTafsirSpecs()); });
    addBookPackCatalogue([] { return asCatalogueEntries(tafsirLibrarySpecs()); });
    return true;
}();

}  // namespace

}  // namespace norvex
