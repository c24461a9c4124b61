#pragma once

// A shortcut to the program on the user's desktop, made by the host over its own channel.

#include "core/platform/method_channel.h"
#include "core/providers/provider_container.h"

#include <QFuture>
#include <QObject>

namespace norvex {

inline const QString kDesktopShortcutChannel = QStringLiteral("app.norvex/desktop_shortcut");

class DesktopShortcut {
public:
    explicit DesktopShortcut(MethodChannelMessenger* messenger = nullptr) : messenger_(messenger) {}
    // Asks the host for a shortcut named `name`; true when the file was written. Every failure
    // (an error answer, no host handler, no messenger) gives false; it never fails itself.
    QFuture<bool> create(const QString& name) const;

    // The product name in the interface language: the shortcut's file name and label.
    static QString productName(bool english);

private:
    MethodChannelMessenger* messenger_;
};

// The host's messenger, set by start-up; none in tests that do not set it.
MethodChannelMessenger* hostMessenger();
void setHostMessenger(MethodChannelMessenger* messenger);

inline const Provider<DesktopShortcut> desktopShortcutProvider{"desktopShortcutProvider",
                                                               [](Ref&) { return DesktopShortcut(hostMessenger()); }};
inline const Provider<bool> desktopShortcutSupportedProvider{"desktopShortcutSupportedProvider",
                                                             [](Ref&) { return true; }};
// The first-run steps do not offer the shortcut in this build.
inline const Provider<bool> desktopShortcutAtFirstRunProvider{"desktopShortcutAtFirstRunProvider", [](Ref& ref) {
                                                                  (void)ref.watch(desktopShortcutSupportedProvider);
                                                                  return false;
                                                              }};

// The first-run choice of the shortcut.
class DesktopShortcutWanted : public QObject {
    Q_OBJECT
public:
    bool state() const { return state_; }
    // The check box's new value; a box that reports none counts as yes.
    void set(std::optional<bool> value);

Q_SIGNALS:
    void changed();

private:
    bool state_ = true;
};

inline const NotifierProvider<DesktopShortcutWanted> desktopShortcutWantedProvider{
    "desktopShortcutWantedProvider", [](Ref&) { return std::make_shared<DesktopShortcutWanted>(); }};

}  // namespace norvex
