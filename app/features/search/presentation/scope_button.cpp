/*
 * Draws a filter icon button that turns gold, filled and dotted while the search is narrowed.
 * setScope() stores the state and updates name, icon and colour together; paintEvent() adds the
 * dot from the stored flag.
 */
#include "features/search/presentation/scope_button.h"

#include "core/ui/kit/kit_context.h"
#include "core/ui/norvex_tokens.h"
#include "core/ui/theme.h"
#include "features/search/presentation/search_texts.h"
#include "l10n/app_localizations.h"

#include <QPainter>

namespace norvex {

ScopeButton::ScopeButton(QWidget* parent) : KitIconButton(QStringLiteral("filter_alt_outlined"), {}, parent) {
    setObjectName(QStringLiteral("search-scope"));
}

void ScopeButton::setScope(const QString& label, bool narrowed) {
    // Tooltip and accessible name carry the same text, so the current scope is also told without
    // the icon.
    const QString name = AppLocalizations::of(*this).pick(search_texts::scopePrefix) + label;
    setToolTip(name);
    setAccessibleName(name);
    narrowed_ = narrowed;
    setIcon(narrowed ? QStringLiteral("filter_alt") : QStringLiteral("filter_alt_outlined"));
    // No value means the button has no colour of its own set.
    setColour(narrowed ? std::optional<QColor>(tokenGoldText(ThemeScope::of(this))) : std::nullopt);
    update();
}

void ScopeButton::paintEvent(QPaintEvent* e) {
    // The base paints first, so the dot lies over the icon.
    KitIconButton::paintEvent(e);
    if (!narrowed_) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(tokenGoldText(ThemeScope::of(this)));
    // The dot sits 12 from the trailing edge: at width 48 its centre is at 36, or at 12 in
    // right-to-left.
    const double x = isRtl(this) ? 12 : width() - 12;
    p.drawEllipse(QPointF(x, 13), 3.5, 3.5);
}

}  // namespace norvex
