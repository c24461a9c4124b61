/*
 * Passes each verse brought on screen to the tracker and remembers it for showing again.
 */
#include "features/khatma/bindings/one_verse_reading.h"

namespace norvex {

OneVerseReading::OneVerseReading(ProviderContainer& container, QWidget* screen, EntryPoint entry,
                                 std::function<QString()> edition)
    : VerseReadingBinding(container, screen, entry, QStringLiteral("verse"), std::move(edition)) {}

void OneVerseReading::showVerse(int verseId) {
    // current_ is empty only before the first verse, so the floor is set once, before the tracker
    // sees that verse.
    if (!current_ && looksUpVerses()) tracker().verseFloor = verseId;
    current_ = verseId;
    tracker().showVerse(verseId, edition_());
}

void OneVerseReading::showAgain() {
    if (current_) tracker().showVerse(*current_, edition_());
}

}  // namespace norvex
