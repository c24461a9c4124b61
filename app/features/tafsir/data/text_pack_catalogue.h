#pragma once

// What the catalogues of downloadable commentary and book packs take from the mirror's own
// files: the titles and authors of the commentary library's packs and the ids and titles of the
// book packs. They live in one document, "assets/config/text_pack_catalogue.json"; a pack the
// document does not name is not offered. Tests put their own document in force with
// ScopedTextPackCatalogue. Used on the UI thread only.
//
//   {"library": [{"id": "tafsir-qp-4", "title": "…", "author": "…"}],
//    "books": [{"entry": 1, "id": "test-asbab-…", "title": "…"}]}

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace norvex {

struct LibraryPackText {
    QString id = {};  // one of the library's ids
    QString title = {};
    std::optional<QString> author = {};
    bool operator==(const LibraryPackText&) const = default;
};

struct BookPackText {
    int entry = 0;    // 1..8: the place in the book catalogue, which gives the kind and the size
    QString id = {};  // "test-" + the entry's kind word + "-" + lower-case words joined by hyphens
    QString title = {};
    bool operator==(const BookPackText&) const = default;
};

struct TextPackCatalogue {
    QList<LibraryPackText> library = {};
    QList<BookPackText> books = {};
    bool operator==(const TextPackCatalogue&) const = default;

    static inline const QString kAssetKey = QStringLiteral("assets/config/text_pack_catalogue.json");

    // Reads the document strictly: a member of the wrong type, an id outside the library, a
    // book entry outside 1..8 or an id of another form fails with an error naming the member.
    static TextPackCatalogue parse(const QByteArray& json);
    // The document shipped with the program; an unreadable one counts as empty (logged).
    static TextPackCatalogue builtIn();
    // The catalogue in force (the shipped one until replaced).
    static const TextPackCatalogue& current();
    static void setCurrent(TextPackCatalogue catalogue);

    const LibraryPackText* libraryText(const QString& id) const;
    const BookPackText* bookText(int entry) const;
};

// Puts a catalogue in force for one scope and restores the previous one at its end.
class ScopedTextPackCatalogue {
public:
    explicit ScopedTextPackCatalogue(TextPackCatalogue catalogue);
    ~ScopedTextPackCatalogue();
    ScopedTextPackCatalogue(const ScopedTextPackCatalogue&) = delete;
    ScopedTextPackCatalogue& operator=(const ScopedTextPackCatalogue&) = delete;

private:
    TextPackCatalogue previous_ = {};
};

}  // namespace norvex
