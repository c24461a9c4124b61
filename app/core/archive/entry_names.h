#pragma once

// Names inside archives and pack manifests come from outside the program. A name is used as a
// path below a pack folder only when it is a plain relative path: not empty, no NUL, no
// backslash, no colon (drive letters, alternate streams), not absolute, and made of segments
// that are neither empty, "." nor "..".

#include <QString>
#include <QStringView>

#include <optional>

namespace norvex {

bool isSafeRelativeName(QStringView name);

// The file `name` inside `folder`, or none when the name is not safe or would leave the folder.
std::optional<QString> confinedPath(const QString& folder, const QString& name);

}  // namespace norvex
