#pragma once

// Keeping the display awake through the desktop's screen saver service on the session bus
// (org.freedesktop.ScreenSaver: Inhibit gives a cookie, UnInhibit hands it back). A bus
// without that service is ignored: the display then sleeps as the desktop decides.

#include "core/platform/display_keep_awake.h"

#include <QDBusConnection>
#include <QObject>

#include <optional>

namespace norvex::host {

inline const QString kScreenSaverService = QStringLiteral("org.freedesktop.ScreenSaver");
inline const QString kScreenSaverPath = QStringLiteral("/org/freedesktop/ScreenSaver");

class ScreenSaverKeepAwake final : public QObject, public DisplayKeepAwake {
    Q_OBJECT
public:
    ScreenSaverKeepAwake(QDBusConnection bus, QString application);
    ~ScreenSaverKeepAwake() override;

    void keep(const QString& reason) override;
    void release() override;

    // The cookie of the inhibition in force, if the service answered one.
    std::optional<uint> cookie() const { return cookie_; }

private:
    void inhibit(const QString& reason);
    void uninhibit();

    QDBusConnection bus_;
    QString application_;
    int keeps_ = 0;
    bool asking_ = false;  // an Inhibit call awaits its answer
    std::optional<uint> cookie_;
};

}  // namespace norvex::host
