/*
 * Supplies a notifier that drops each notice and emits nothing itself, so callers need no null
 * check.
 */
#include "core/platform/desktop_notifier.h"

namespace norvex {

namespace {

class NoDesktopNotifier final : public DesktopNotifier {
public:
    void show(const DesktopNotice&) override {}
    void close(int) override {}
};

}  // namespace

std::shared_ptr<DesktopNotifier> makeNoDesktopNotifier() {
    return std::make_shared<NoDesktopNotifier>();
}

}  // namespace norvex
