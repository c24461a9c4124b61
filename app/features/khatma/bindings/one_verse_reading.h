#pragma once

// The reading tracker's binding for the one-verse screen: each verse brought on screen (the first
// one loaded and every swipe) is the verse being read, and it is shown again when the application
// comes back. Opened to look a verse up, that first verse itself earns no credit.

#include "features/khatma/bindings/verse_reading_binding.h"

#include <optional>

namespace norvex {

class OneVerseReading : public VerseReadingBinding {
    Q_OBJECT
public:
    OneVerseReading(ProviderContainer& container, QWidget* screen, EntryPoint entry, std::function<QString()> edition);

    // A verse was brought on screen.
    void showVerse(int verseId);

protected:
    void showAgain() override;

private:
    std::optional<int> current_;
};

}  // namespace norvex
