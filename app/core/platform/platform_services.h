#pragma once

// The smaller platform services: opening links outside the program, choosing files, the network
// state, the local time zone, audio output devices and links handed to the program from
// outside.

#include <QFuture>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace norvex {

class UrlLauncher {
public:
    virtual ~UrlLauncher() = default;
    // Opens `url` with the desktop's handler; false when none took it.
    virtual bool launch(const QUrl& url) = 0;
};

class FileSelector {
public:
    virtual ~FileSelector() = default;
    // A file to read, or none when the user cancelled. `filters` like "Backups (*.json)".
    virtual QFuture<std::optional<QString>> openFile(const QString& title, const QStringList& filters) = 0;
    // Where to write a file of `suggestedName`, or none when the user cancelled.
    virtual QFuture<std::optional<QString>> saveFile(const QString& title, const QString& suggestedName,
                                                     const QStringList& filters) = 0;
};

class Connectivity : public QObject {
    Q_OBJECT
public:
    enum class State { unknown, offline, online };
    // The link the traffic goes over.
    enum class Medium { unknown, wifi, ethernet, cellular, bluetooth, other };
    virtual State state() const = 0;
    virtual Medium medium() const { return Medium::unknown; }
    // Traffic is paid by the amount (a phone's hotspot, a capped plan).
    virtual bool metered() const { return false; }

    // Whether Wi-Fi-only transfers may run: over Wi-Fi or Ethernet, or an unknown medium, as long
    // as the link is not metered; never over cellular or Bluetooth links.
    bool allowsWiFiOnly() const {
        if (metered()) return false;
        const Medium m = medium();
        return m == Medium::wifi || m == Medium::ethernet || m == Medium::unknown;
    }

Q_SIGNALS:
    // The state, the medium or the metered flag changed.
    void changed();
};

class LocalTimeZone {
public:
    virtual ~LocalTimeZone() = default;
    // The IANA name of the local time zone, e.g. "Asia/Riyadh".
    virtual QString identifier() const = 0;
};

class AudioOutput : public QObject {
    Q_OBJECT
public:
    // Names of the output devices, the default one first; empty when unknown.
    virtual QStringList devices() const = 0;

Q_SIGNALS:
    void devicesChanged();
};

class AppLinks : public QObject {
    Q_OBJECT
public:
    // The link the program was started with, if any.
    virtual std::optional<QUrl> initialLink() const = 0;

Q_SIGNALS:
    // A link handed over while the program runs (a second start, the desktop).
    void linkReceived(const QUrl& link);
};

}  // namespace norvex
