#pragma once

// The catalogue of downloadable book packs and the four kinds of book section that read them.
// Kinds and sizes of the eight entries are fixed here; ids and titles come from the text pack
// catalogue document, digests from the mirror in force, so an entry the document does not name
// is not listed.

#include "core/flags/feature_flags.h"
#include "features/mushaf/packs/page_pack_spec.h"

#include <QHashFunctions>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace norvex {

struct BookPackSpec {
    QString id = {};  // also the pack's folder and its download task
    QString url = {};
    QStringList fallbacks = {};
    QString sha256 = {};
    qint64 size = 0;
    QString kind = {};  // "asbab_nuzul", "munasabat", "wujuh_nazair" or "tafsir"
    QString title = {};
    bool operator==(const BookPackSpec&) const = default;
};

// The fixed facts of one catalogue place.
struct BookPackFacts {
    const char* kindWord = {};  // the word of the id
    const char* kind = {};
    qint64 size = {};
};

// The eight places of the catalogue, in order (place 1 is index 0).
const QList<BookPackFacts>& bookPackFacts();

// The entries the catalogue document names, in catalogue order.
QList<BookPackSpec> bookPackSpecs();

PagePackSpec asPagePack(const BookPackSpec& spec);
QList<BookPackEntry> asCatalogueEntries(const QList<BookPackSpec>& specs);

struct BookSectionSpec {
    QString kind = {};
    std::optional<Feature> feature = {};  // none: always on
    std::optional<QSet<QString>> entryKinds = {};
    std::optional<QString> headingKind = {};
    bool showVerseRange = false;
    QSet<QString> openingOnlyKinds = {};
    bool operator==(const BookSectionSpec&) const = default;

    static const BookSectionSpec& asbabNuzul();
    static const BookSectionSpec& munasabat();
    static const BookSectionSpec& wujuhNazair();
    static const BookSectionSpec& tafsir();

    friend size_t qHash(const BookSectionSpec& spec, size_t seed = 0) { return ::qHash(spec.kind, seed); }
};

}  // namespace norvex
