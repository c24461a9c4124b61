#pragma once

// The icon in the system tray with its menu.

#include <QList>
#include <QObject>
#include <QString>

namespace norvex {

struct TrayMenuItem {
    QString key{};  // what menuItemActivated reports; empty: a separator
    QString label{};
    bool operator==(const TrayMenuItem&) const = default;
};

class TrayIcon : public QObject {
    Q_OBJECT
public:
    // False where the desktop has no tray.
    virtual bool isAvailable() const = 0;
    virtual void setToolTip(const QString& text) = 0;
    // The picture of the icon, from an image file (an ".ico" with several sizes); a tray that
    // draws no picture of its own ignores it.
    virtual void setIcon(const QString& path) { (void)path; }
    virtual void setMenu(const QList<TrayMenuItem>& items) = 0;
    virtual void show() = 0;
    virtual void remove() = 0;
    virtual bool isShown() const = 0;

Q_SIGNALS:
    // The icon itself was clicked.
    void activated();
    void menuItemActivated(const QString& key);
};

}  // namespace norvex
