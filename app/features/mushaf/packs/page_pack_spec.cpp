/*
 * Builds the specs that give the installer a pack's id, sources, digest, size and format, and
 * finds one by id. For page and semantic packs, addresses and digests come from the mirror in
 * force at the time of building. The specs of four editions are built once and shared, so a change
 * of mirror has to drop them; the others are built anew on each call. Book packs come from
 * catalogues registered at run time, which the lookup by id asks last.
 */
#include "features/mushaf/packs/page_pack_spec.h"

#include "features/mushaf/packs/pack_mirror.h"

#include <QMap>

#include <memory>

namespace norvex {

namespace {

struct RiwayaSpecs {
    std::unique_ptr<PagePackSpec> warsh, qalun, douri, shubah;
};

RiwayaSpecs& riwayaSpecs() {
    static RiwayaSpecs specs;
    return specs;
}

// Builds the spec on the first call and hands out the same object until forgetRiwayaSpecs()
// empties the slot. The digest is looked up by an id that riwaya() forms again, so both must build
// it alike: "warsh" gives "pages-warsh-v1" in each.
const PagePackSpec& sharedRiwaya(std::unique_ptr<PagePackSpec>& slot, const char* name) {
    if (!slot) {
        const QString riwayaName = QString::fromLatin1(name);
        const QString id = QStringLiteral("pages-") + riwayaName + QStringLiteral("-v1");
        // A name with no size below keeps 0, and the extraction limits then go by the download's
        // own size.
        qint64 size = 0;
        if (riwayaName == u"warsh") size = 78608758;
        if (riwayaName == u"qalun") size = 82756503;
        if (riwayaName == u"douri") size = 70224157;
        if (riwayaName == u"shubah") size = 72332382;
        slot =
            std::make_unique<PagePackSpec>(PagePackSpec::riwaya(riwayaName, PackMirror::current().sha256Of(id), size));
    }
    return *slot;
}

struct Catalogues {
    int nextHandle = 1;
    QMap<int, BookPackCatalogue> byHandle;  // ascending handle = order of adding
};

Catalogues& catalogues() {
    static Catalogues all;
    return all;
}

}  // namespace

PagePackSpec PagePackSpec::riwaya(const QString& riwayaName, const QString& digest, qint64 size) {
    const QString id = QStringLiteral("pages-") + riwayaName + QStringLiteral("-v1");
    PagePackSpec spec;
    spec.id = id;
    spec.url = PackMirror::current().origin + QStringLiteral("/mirror/packs/") + id + QStringLiteral(".zip");
    spec.sha256 = digest;
    spec.size = size;
    spec.format = PackFormat::svgXz;
    return spec;
}

const PagePackSpec& PagePackSpec::warsh() {
    return sharedRiwaya(riwayaSpecs().warsh, "warsh");
}
const PagePackSpec& PagePackSpec::qalun() {
    return sharedRiwaya(riwayaSpecs().qalun, "qalun");
}
const PagePackSpec& PagePackSpec::douri() {
    return sharedRiwaya(riwayaSpecs().douri, "douri");
}
const PagePackSpec& PagePackSpec::shubah() {
    return sharedRiwaya(riwayaSpecs().shubah, "shubah");
}

// Destroys the shared specs, so a reference from warsh() or its siblings must not be kept across a
// change of mirror. The next call builds the spec from the new origin and digests.
void PagePackSpec::forgetRiwayaSpecs() {
    riwayaSpecs() = RiwayaSpecs{};
}

PagePackSpec pagePackSpecOf(MushafEdition edition) {
    const PackMirror& mirror = PackMirror::current();
    PagePackSpec spec;
    switch (edition) {
        case MushafEdition::madina1441:
            spec.id = QStringLiteral("pages-hafs-1441-v1");
            spec.url = mirror.origin + QStringLiteral("/mirror/packs/pages-hafs-1441-v1.zip");
            spec.fallbackUrls = {mirror.releasesBase + QStringLiteral("/pages-hafs-1441-v1/pages-hafs-1441-v1.zip")};
            spec.size = 65649525;
            spec.format = PackFormat::svgXz;
            spec.assetPrefix = QStringLiteral("assets/pages/hafs-1441/");
            break;
        case MushafEdition::madina1405:
            spec.id = QStringLiteral("pages-hafs-1405-lumora-1024");
            spec.url = mirror.origin + QStringLiteral("/mirror/packs/pages-hafs-1405-lumora-1024.zip");
            spec.fallbackUrls = {mirror.imageSourceOrigin + QStringLiteral("/hafs/madani/zips/images_1024.zip")};
            spec.size = 63441877;
            spec.format = PackFormat::pngLumora;
            break;
        case MushafEdition::shamarly:
            spec.id = QStringLiteral("pages-hafs-shamarly-v1");
            spec.url = mirror.origin + QStringLiteral("/mirror/sources/shamarly/shamarly-pages-522.zip");
            spec.size = 214988080;
            spec.format = PackFormat::pngShamarly;
            break;
        case MushafEdition::warsh:
            // The shared spec already has its digest, so these cases return a copy and skip the
            // lookup below.
            return PagePackSpec::warsh();
        case MushafEdition::qalun:
            return PagePackSpec::qalun();
        case MushafEdition::douri:
            return PagePackSpec::douri();
        case MushafEdition::shubah:
            return PagePackSpec::shubah();
    }
    // Keyed by pack id, not by archive name; the two differ for shamarly.
    spec.sha256 = mirror.sha256Of(spec.id);
    return spec;
}

PagePackSpec semanticPackSpec() {
    const PackMirror& mirror = PackMirror::current();
    PagePackSpec spec;
    spec.id = QStringLiteral("semantic-e5-small-v1");
    spec.url = mirror.origin + QStringLiteral("/mirror/packs/semantic-e5-small-v1.zip");
    spec.sha256 = mirror.sha256Of(spec.id);
    spec.size = 134489900;
    spec.format = PackFormat::semantic;
    return spec;
}

// Handles start at 1 and are not reused: add two, remove 1, and the next gets 3, so a stale handle
// cannot remove a later catalogue.
int addBookPackCatalogue(BookPackCatalogue catalogue) {
    Catalogues& all = catalogues();
    const int handle = all.nextHandle++;
    all.byHandle.insert(handle, std::move(catalogue));
    return handle;
}

void removeBookPackCatalogue(int handle) {
    catalogues().byHandle.remove(handle);
}

// The first match wins: editions, then the semantic pack, then catalogues by ascending handle, so
// a book entry cannot take over a built-in id. Catalogues are called while the map is being
// walked, so they must not add or remove one.
std::optional<PagePackSpec> packSpecById(const QString& id) {
    for (MushafEdition edition : allValues<MushafEdition>()) {
        PagePackSpec spec = pagePackSpecOf(edition);
        if (spec.id == id) return spec;
    }
    if (PagePackSpec semantic = semanticPackSpec(); semantic.id == id) return semantic;
    for (const BookPackCatalogue& catalogue : catalogues().byHandle) {
        if (!catalogue) continue;
        for (const BookPackEntry& entry : catalogue()) {
            if (entry.id != id) continue;
            PagePackSpec spec;
            spec.id = entry.id;
            spec.url = entry.url;
            spec.sha256 = entry.sha256;
            spec.size = entry.size;
            spec.format = PackFormat::book;
            return spec;
        }
    }
    return std::nullopt;
}

}  // namespace norvex
