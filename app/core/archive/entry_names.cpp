/*
 * Judges a name by its text alone, then joins it to the folder and checks the cleaned path once
 * more.
 */
#include "core/archive/entry_names.h"

#include <QDir>

namespace norvex {

bool isSafeRelativeName(QStringView name) {
    if (name.isEmpty()) return false;
    if (name.contains(QChar(u'\0')) || name.contains(u'\\') || name.contains(u':')) return false;
    if (name.startsWith(u'/')) return false;
    for (QStringView segment : name.split(u'/')) {
        // The split keeps empty parts, so "a//b" and "a/" are refused here.
        if (segment.isEmpty() || segment == u"." || segment == u"..") return false;
    }
    return true;
}

std::optional<QString> confinedPath(const QString& folder, const QString& name) {
    if (!isSafeRelativeName(name)) return std::nullopt;
    const QString root = QDir::cleanPath(QDir(folder).absolutePath());
    const QString joined = QDir::cleanPath(root + u'/' + name);
    // Without the slash, "/packs/ab" would count as inside "/packs/a".
    if (!joined.startsWith(root + u'/')) return std::nullopt;
    return QDir::toNativeSeparators(joined);
}

}  // namespace norvex
