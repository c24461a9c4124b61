#include "features/mushaf/packs/pack_mirror.h"

#include "features/mushaf/packs/page_pack_spec.h"

namespace norvex {

namespace {

PackMirror& mirrorInForce() {
    static PackMirror mirror = PackMirror::builtIn();
    return mirror;
}

}  // namespace

PackMirror PackMirror::builtIn() {
    PackMirror mirror;
    mirror.origin = QStringLiteral("https://mirror.norvex.app");
    mirror.releasesBase = QStringLiteral("https://code.norvex.app/norvex/norvex/releases/download");
    mirror.imageSourceOrigin = QStringLiteral("https://files.lumora.org");
    // The digests of the archives the mirror serves are published with each archive; a pack whose
    // digest is not listed here never verifies and so is never installed from a download.
    for (const char* id :
         {"pages-hafs-1441-v1", "pages-hafs-1405-lumora-1024", "pages-hafs-shamarly-v1", "pages-warsh-v1",
          "pages-qalun-v1", "pages-douri-v1", "pages-shubah-v1", "semantic-e5-small-v1"})
        mirror.sha256ById.insert(QString::fromLatin1(id), QString());
    return mirror;
}

const PackMirror& PackMirror::current() {
    return mirrorInForce();
}

void PackMirror::setCurrent(PackMirror mirror) {
    mirrorInForce() = std::move(mirror);
    PagePackSpec::forgetRiwayaSpecs();
}

ScopedPackMirror::ScopedPackMirror(PackMirror mirror) : previous_(PackMirror::current()) {
    PackMirror::setCurrent(std::move(mirror));
}

ScopedPackMirror::~ScopedPackMirror() {
    PackMirror::setCurrent(std::move(previous_));
}

}  // namespace norvex
