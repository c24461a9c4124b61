#pragma once

// Sheets, dialogs and screens that no route reaches, opened by name for the screen renderer
// (tools/screens, "--open NAME[:ARGS]"). Each feature registers the openers its pictures need,
// beside its screens in ScreenRegistry.

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace norvex {

class ProviderContainer;

// Opens over `context` (the top page of the window) with the text after "NAME:" (empty without
// one) and gives the widget that shows what opened, or null when `args` name nothing it can open.
using ScreenOpener = std::function<QWidget*(QWidget* context, ProviderContainer& container, const QString& args)>;

namespace ScreenOpeners {
void add(const QString& name, ScreenOpener opener);
bool has(const QString& name);
QStringList names();
// The opened widget; null for an unknown name or arguments the opener refused.
QWidget* open(const QString& name, QWidget* context, ProviderContainer& container, const QString& args);
}  // namespace ScreenOpeners

}  // namespace norvex
