#pragma once

// The uuid of a memorisation row derived from its natural key, the same on every device and in
// every run, so that backups and synchronisation merge the rows of one unit or verse. Laid out
// as a name-based version 5 UUID (SHA-1), without a namespace.

#include <QString>

namespace norvex {

// Keys: "srs:<unit>:<fromRef>:<toRef>" for a review unit, "memo:ayah:<ref>" for a verse strength.
QString stableUuid(const QString& key);

}  // namespace norvex
