/*
 * Supplies a keep-awake object that ignores both calls, so the balance of keeps and releases has
 * no effect.
 */
#include "core/platform/display_keep_awake.h"

namespace norvex {

namespace {
class NoDisplayKeepAwake final : public DisplayKeepAwake {
public:
    void keep(const QString&) override {}
    void release() override {}
};
}  // namespace

std::shared_ptr<DisplayKeepAwake> makeNoDisplayKeepAwake() {
    return std::make_shared<NoDisplayKeepAwake>();
}

}  // namespace norvex
