#pragma once

// After a file is renamed into place, the rename itself survives a power cut only once the
// folder that holds it has been synced. Best effort: a folder that cannot be opened or synced
// changes nothing (the data itself was synced before the rename).

#include <QString>

namespace norvex {

void syncFolder(const QString& folder);

}  // namespace norvex
