#pragma once

// The folders a pack install works in, beside the pack folder: ".<id>.installing", where the
// pack is put together, and ".<id>.replaced", where the folder it replaces waits while the new
// one takes its place. A kill leaves them behind, and a pack that is installed is never
// installed again to clean its own, so every install also removes those of the other packs
// that no install is working in at that moment. Installs of different packs run side by side
// on workers: each holds a `RunningInstall` while it works, and the removal never touches the
// folders of a pack that holds one.

#include <QString>

namespace norvex {

QString stagingFolder(const QString& packsDir, const QString& id);
QString replacedFolder(const QString& packsDir, const QString& id);

// Marks the pack as being installed for as long as it lives; made before the install touches
// its folders. Making it removes, in the same step (so no install can start in between), the
// ".<id>.installing" and ".<id>.replaced" entries of the packs folder for every id that no
// install is working on; the pack folders themselves are never touched.
class RunningInstall {
public:
    RunningInstall(const QString& packsDir, const QString& id);
    ~RunningInstall();
    RunningInstall(const RunningInstall&) = delete;
    RunningInstall& operator=(const RunningInstall&) = delete;

private:
    QString key_;
};

// Removes a folder with its content, or a file or a link (never what a link points to).
void removeAll(const QString& path);

}  // namespace norvex
