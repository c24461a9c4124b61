#pragma once

// The description of one downloadable pack and the catalogue of every pack the program knows:
// the page pack of each mushaf edition, the meaning-search pack, and the book and commentary
// packs whose catalogues their own feature registers.

#include "core/settings/settings_enums.h"
#include "features/mushaf/packs/pack_format.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace norvex {

struct PagePackSpec {
    // The pack id: also the pack folder, the downloaded file (id + ".zip") and the task id.
    QString id;
    // Primary address on the maker's mirror.
    QString url;
    // Further addresses of the same file, tried in order after the primary one fails.
    QStringList fallbackUrls;
    // Expected SHA-256 of the whole download, lower-case hex, compared as text.
    QString sha256;
    // Size of the download in bytes (the total of its progress).
    qint64 size = 0;
    PackFormat format = PackFormat::svgXz;
    // When present the pack ships with the assets under this prefix and needs no download.
    std::optional<QString> assetPrefix;

    bool operator==(const PagePackSpec&) const = default;

    // The spec of a riwaya's vector pack ("warsh", "qalun", "douri", "shubah").
    static PagePackSpec riwaya(const QString& riwayaName, const QString& digest, qint64 size);

    // The four riwaya packs, each built on first use and shared afterwards.
    static const PagePackSpec& warsh();
    static const PagePackSpec& qalun();
    static const PagePackSpec& douri();
    static const PagePackSpec& shubah();

    // Drops the shared riwaya specs so that they are rebuilt from the mirror now in force.
    static void forgetRiwayaSpecs();
};

// The page pack of an edition.
PagePackSpec pagePackSpecOf(MushafEdition edition);

// The meaning-search model pack.
PagePackSpec semanticPackSpec();

// One entry of a book or commentary pack catalogue; only these fields make its pack spec.
struct BookPackEntry {
    QString id;
    QString url;
    QString sha256;
    qint64 size = 0;
    bool operator==(const BookPackEntry&) const = default;
};

// A catalogue of book or commentary packs, asked each time a pack is looked up by id.
using BookPackCatalogue = std::function<QList<BookPackEntry>()>;

// Adds a catalogue to the search of packSpecById, after those added before it: the book packs,
// then the English commentary pack, then the commentary text packs. Returns its handle.
int addBookPackCatalogue(BookPackCatalogue catalogue);
void removeBookPackCatalogue(int handle);

// The spec with this id: the seven edition packs, the meaning-search pack, then the book and
// commentary catalogues in the order they were added; the first match wins.
std::optional<PagePackSpec> packSpecById(const QString& id);

}  // namespace norvex
