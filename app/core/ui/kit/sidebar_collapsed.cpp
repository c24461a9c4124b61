/*
 * Holds the collapsed flag in memory, read from the preference store once at construction and
 * written back on each toggle; a null store skips both.
 */
#include "core/ui/kit/sidebar_collapsed.h"

#include "core/errors/errors.h"
#include "core/prefs/preference_store.h"
#include "core/settings/settings_controller.h"

namespace norvex {

SidebarCollapsed::SidebarCollapsed(PreferenceStore* store) : store_(store) {
    if (store_) collapsed_ = store_->getBool(key).value_or(false);
}

void SidebarCollapsed::toggle() {
    collapsed_ = !collapsed_;
    if (store_) (void)store_->setBool(key, collapsed_);
    // Emitted after the flip, so a listener reading `state()` sees the new value.
    Q_EMIT changed();
}

std::shared_ptr<SidebarCollapsed> makeSidebarCollapsed(Ref& ref) {
    PreferenceStore* store = nullptr;
    try {
        store = &readPrefs(ref);
    } catch (const NorvexError&) {
        // No store: the choice is kept for this run only.
    }
    return std::make_shared<SidebarCollapsed>(store);
}

}  // namespace norvex
