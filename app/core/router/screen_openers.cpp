/*
 * Keeps one process-wide table from name to opener: registering fills it and opening looks the
 * name up. Adding a name again replaces its earlier opener.
 */
#include "core/router/screen_openers.h"

#include <QHash>

#include <algorithm>

namespace norvex {

namespace {
// A function-local static is built on first use, so openers can be registered even during static
// initialization.
QHash<QString, ScreenOpener>& openers() {
    static QHash<QString, ScreenOpener> map;
    return map;
}
}  // namespace

void ScreenOpeners::add(const QString& name, ScreenOpener opener) {
    openers().insert(name, std::move(opener));
}

bool ScreenOpeners::has(const QString& name) {
    return openers().contains(name);
}

QStringList ScreenOpeners::names() {
    QStringList out = openers().keys();
    std::sort(out.begin(), out.end());
    return out;
}

QWidget* ScreenOpeners::open(const QString& name, QWidget* context, ProviderContainer& container, const QString& args) {
    const auto it = openers().constFind(name);
    return it == openers().constEnd() ? nullptr : (*it)(context, container, args);
}

}  // namespace norvex
