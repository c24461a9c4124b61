#pragma once

// The two catalogues of downloadable commentary text packs: the commentary library (34 packs)
// and the English commentary (one pack). Ids, sizes, death years and coverage are fixed here;
// titles and authors of the library come from the text pack catalogue document, digests from
// the mirror in force, so a library pack the document does not name is not listed.

#include "features/mushaf/packs/page_pack_spec.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace norvex {

struct TafsirTextPackSpec {
    QString id = {};  // also the pack's folder and its download task
    QString url = {};
    QStringList fallbacks = {};
    QString sha256 = {};
    qint64 size = 0;
    QString title = {};
    std::optional<QString> author = {};
    std::optional<int> deathYear = {};  // Hijri
    std::optional<int> coveredVerses = {};
    bool operator==(const TafsirTextPackSpec&) const = default;
};

// The fixed facts of one library pack.
struct LibraryPackFacts {
    const char* id = {};
    qint64 size = {};
    std::optional<int> deathYear = {};
    int coveredVerses = {};
};

// The 34 library packs in catalogue order.
const QList<LibraryPackFacts>& libraryPackFacts();
bool isLibraryPackId(const QString& id);

inline const QString kEnglishTafsirPackId = QStringLiteral("test-english-mokhtasar");

// The library packs the catalogue document names, in catalogue order.
QList<TafsirTextPackSpec> tafsirLibrarySpecs();
// The English commentary's one entry.
QList<TafsirTextPackSpec> englishTafsirSpecs();

// The description the background downloader takes: one SQLite file installed as "book.db".
PagePackSpec asPagePack(const TafsirTextPackSpec& spec);
// The entries of packSpecById's search.
QList<BookPackEntry> asCatalogueEntries(const QList<TafsirTextPackSpec>& specs);

}  // namespace norvex
