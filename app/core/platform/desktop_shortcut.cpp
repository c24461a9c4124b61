/*
 * Asks the host, through a messenger kept in one process-wide pointer, to make the shortcut, and
 * turns a missing messenger, a throw or a failed call into false.
 */
#include "core/platform/desktop_shortcut.h"

#include "core/async/future_utils.h"

#include <QVariantMap>

namespace norvex {

namespace {
MethodChannelMessenger* g_hostMessenger = nullptr;
}

MethodChannelMessenger* hostMessenger() {
    return g_hostMessenger;
}

void setHostMessenger(MethodChannelMessenger* messenger) {
    g_hostMessenger = messenger;
}

QFuture<bool> DesktopShortcut::create(const QString& name) const {
    if (!messenger_) return readyFuture(false);
    QFuture<QVariant> call;
    try {
        call = messenger_->invoke(kDesktopShortcutChannel, QStringLiteral("create"),
                                  QVariantMap{{QStringLiteral("name"), name}});
    } catch (...) {
        return readyFuture(false);
    }
    // Only a real boolean counts: the string "true" would pass toBool but fails the type check. A
    // failed call skips this step and lands in onFailed.
    return call.then([](const QVariant& answer) { return answer.typeId() == QMetaType::Bool && answer.toBool(); })
        .onFailed([] { return false; });
}

QString DesktopShortcut::productName(bool english) {
    return english ? QStringLiteral("Norvex") : QStringLiteral("نورفكس");
}

void DesktopShortcutWanted::set(std::optional<bool> value) {
    const bool next = value.value_or(true);
    // Setting the same value again emits nothing.
    if (next == state_) return;
    state_ = next;
    Q_EMIT changed();
}

}  // namespace norvex
