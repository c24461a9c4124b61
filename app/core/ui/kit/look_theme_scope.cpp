/*
 * Installs a derived theme on the wrapper itself and lays the child out without margins or
 * spacing, so the wrapper adds no room of its own.
 */
#include "core/ui/kit/look_theme_scope.h"

#include "core/ui/kit/kit_context.h"
#include "core/ui/look_theme.h"

#include <QVBoxLayout>

namespace norvex {

LookTheme::LookTheme(QWidget* child, QWidget* parent) : QWidget(parent), child_(child) {
    ThemeScope::installDerived(this, [](const Theme& base) { return lookThemeData(base); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(child_);
}

}  // namespace norvex
