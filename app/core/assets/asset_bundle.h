#pragma once

// Read-only access to the files shipped with the program. Asset keys are the paths the rest of
// the program names them by ("assets/themes/index.json"); they are resolved below a root
// folder: the folder of the executable in the program, the source tree in tests.

#include <QByteArray>
#include <QFuture>
#include <QHash>
#include <QMutex>
#include <QString>

namespace norvex {

class AssetBundle {
public:
    explicit AssetBundle(QString rootDir);

    // The bundle of the running program: "assets/" beside the executable.
    static AssetBundle forApplication();

    const QString& rootDir() const { return rootDir_; }

    // The absolute file of an asset key. A key that is absolute or climbs out of the root with
    // ".." fails with a FormatError: asset keys are ours, never user input.
    QString filePath(const QString& key) const;
    bool exists(const QString& key) const;

    // Bytes of an asset; a missing or unreadable file fails with NorvexError
    // "Unable to load asset: <key>".
    QByteArray load(const QString& key) const;

    // UTF-8 text of an asset; bytes that are not UTF-8 fail with FormatError. With `cache`, later loads of the same key
    // give the same text without touching the disk.
    QString loadString(const QString& key, bool cache = true) const;

    // Asynchronous forms, for start-up code that awaits its steps.
    QFuture<QString> loadStringAsync(const QString& key, bool cache = true) const;

private:
    QString rootDir_;
    mutable QMutex cacheMutex_;
    mutable QHash<QString, QString> textCache_;
};

}  // namespace norvex
