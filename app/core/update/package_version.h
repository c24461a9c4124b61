#pragma once

// The installed program's version as its package gives it: a product version text of the form
// "1.0.3+67", the version before "+" and the build number after it. On Windows the text is the
// running executable's product version (its version resource); elsewhere the project version
// and build number this build was made with.

#include <QString>

namespace norvex {

struct ProductVersion {
    QString version;
    QString build;  // empty when the text has no "+"
    bool operator==(const ProductVersion&) const = default;
};

QString installedProductVersionText();

// "1.0.3+67" → ("1.0.3", "67"); "1.0.3" → ("1.0.3", "").
ProductVersion splitProductVersion(const QString& text);

// The build number as an integer: 0 when it is missing or not one (a sign, a letter, or too
// large for 64 bits).
qint64 buildNumberOf(const ProductVersion& version);

}  // namespace norvex
