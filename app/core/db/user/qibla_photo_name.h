#pragma once

// Photo names of qibla rooms arrive with rows made on other devices. A name is used as a file
// name inside the photo folder only when it is a bare name: no folder part, no "." or "..",
// no separator or drive, nothing that could lead outside that folder.

#include <QString>

namespace norvex {

bool isBarePhotoName(const QString& name);

}  // namespace norvex
