#include "features/mushaf/presentation/widgets/page_turn/page_curl_programs.h"

#include "core/assets/asset_bundle.h"

namespace norvex {

PageCurlPrograms& PageCurlPrograms::instance() {
    static PageCurlPrograms programs;
    return programs;
}

void PageCurlPrograms::ensureLoading() {
    if (single_ || loading_) return;
    loading_ = true;
    // The programs are small texts mapped to built-in implementations: reading them at once
    // costs less than a frame, and the first turn frame can already use them.
    const AssetBundle assets = assetRoot_.isEmpty() ? AssetBundle::forApplication() : AssetBundle(assetRoot_);
    single_ = loadFragmentProgram(assets, QString::fromLatin1(kSingleKey));
    if (single_) warmShader(*single_);
    spread_ = loadFragmentProgram(assets, QString::fromLatin1(kSpreadKey));
    if (spread_) warmShader(*spread_);
}

void PageCurlPrograms::fail(const FragmentProgram* program) {
    if (program && single_.get() == program) single_.reset();
    if (program && spread_.get() == program) spread_.reset();
}

void PageCurlPrograms::resetForTesting() {
    loading_ = false;
    single_.reset();
    spread_.reset();
}

}  // namespace norvex
