#pragma once

// The two curl programs of the run: "shaders/page_curl.frag" for single pages and
// "shaders/page_curl_spread.frag" for spreads. Loaded together on first use by a paper-curl
// turn, each warmed once as it arrives; a program that is missing, unknown or fails while
// painting stays absent for the rest of the run, and its turns fall back. UI thread only.

#include "features/mushaf/presentation/widgets/page_turn/fragment_program.h"

#include <QString>

#include <memory>

namespace norvex {

class PageCurlPrograms {
public:
    static constexpr const char* kSingleKey = "assets/shaders/page_curl.frag";
    static constexpr const char* kSpreadKey = "assets/shaders/page_curl_spread.frag";

    static PageCurlPrograms& instance();

    // Starts loading both programs unless a load already started.
    void ensureLoading();
    bool loading() const { return loading_; }
    const std::shared_ptr<const FragmentProgram>& single() const { return single_; }
    const std::shared_ptr<const FragmentProgram>& spread() const { return spread_; }
    // A program that failed while painting counts as absent from now on.
    void fail(const FragmentProgram* program);

    // Tests and tools: the asset root programs load from (empty: the program's assets), and a
    // fresh start (nothing loaded, not loading).
    void setAssetRoot(const QString& root) { assetRoot_ = root; }
    void resetForTesting();
    // Tests: `single` stands for the loaded single-page program.
    void setSingleForTesting(std::shared_ptr<const FragmentProgram> single) {
        loading_ = true;
        single_ = std::move(single);
    }
    // Tests: `spread` stands for the loaded spread program.
    void setSpreadForTesting(std::shared_ptr<const FragmentProgram> spread) {
        loading_ = true;
        spread_ = std::move(spread);
    }

private:
    PageCurlPrograms() = default;
    bool loading_ = false;
    QString assetRoot_;
    std::shared_ptr<const FragmentProgram> single_;
    std::shared_ptr<const FragmentProgram> spread_;
};

}  // namespace norvex
