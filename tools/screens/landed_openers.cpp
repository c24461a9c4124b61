#include "screens/landed_openers.h"

#include "core/router/screen_openers.h"
#include "core/ui/kit/overlay_layer.h"
#include "core/util/enum_names.h"
#include "features/mushaf/domain/tajweed_rule.h"
#include "features/mushaf/presentation/widgets/tajweed/tajweed_hue_sheet.h"
#include "features/mushaf/presentation/widgets/tajweed/tajweed_legend.h"

namespace norvex::screens {

namespace {
// The content of the sheet just added to the window's overlay.
template <typename Content>
QWidget* newestSheetContent(QWidget* context) {
    const QList<QWidget*> entries = OverlayLayer::of(context)->entries();
    return entries.isEmpty() ? nullptr : entries.last()->findChild<Content*>();
}
}  // namespace

void registerLandedOpeners() {
    static const bool once = [] {
        ScreenOpeners::add(QStringLiteral("tajweedLegend"),
                           [](QWidget* context, ProviderContainer& container, const QString& args) -> QWidget* {
                               if (!args.isEmpty()) return nullptr;
                               (void)showTajweedLegend(context, container);
                               return newestSheetContent<TajweedLegend>(context);
                           });
        ScreenOpeners::add(QStringLiteral("tajweedHueSheet"),
                           [](QWidget* context, ProviderContainer& container, const QString& args) -> QWidget* {
                               const std::optional<TajweedRule> rule = tryFromName<TajweedRule>(args);
                               if (!rule) return nullptr;
                               (void)showTajweedHueSheet(context, container, *rule);
                               return newestSheetContent<TajweedHueSheet>(context);
                           });
        return true;
    }();
    (void)once;
}

}  // namespace norvex::screens
