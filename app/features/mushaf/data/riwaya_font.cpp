/*
 * Turns the font name given by a riwaya pack into a real file path, registers font bytes with Qt
 * and remembers which editions are loaded. The path check and the registration are separate steps:
 * reading the file into bytes lies between them and belongs to the caller. Registration does not
 * touch the set of loaded editions either, so the set follows the mark and unmark calls alone.
 */
#include "features/mushaf/data/riwaya_font.h"

#include "core/errors/errors.h"
#include "features/mushaf/data/riwaya_data.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QSet>

namespace norvex {
namespace {

QSet<int>& loadedRiwayaFonts() {
    static QSet<int> loaded;
    return loaded;
}

bool isDriveLetterPath(const QString& path) {
    return path.size() >= 2 && path[1] == QLatin1Char(':') && path[0].isLetter();
}

}  // namespace

std::optional<QString> riwayaFontFile(const QString& packFolder, const QString& font) {
    if (font.isEmpty() || font.contains(QChar(0)) || font.contains(QLatin1Char('\\')) || isDriveLetterPath(font) ||
        font.startsWith(QLatin1Char('/')) || QDir::isAbsolutePath(font))
        return std::nullopt;
    for (const QString& part : font.split(QLatin1Char('/')))
        if (part == QLatin1String("..")) return std::nullopt;
    const QString root = QFileInfo(packFolder).canonicalFilePath();
    if (root.isEmpty()) return std::nullopt;
    // Resolves links and gives an empty string for a file that does not exist. The slash added to
    // the root in the test below keeps a root "/packs/a" from accepting "/packs/ab/x".
    const QString resolved = QFileInfo(QDir(root).filePath(font)).canonicalFilePath();
    // A link inside the pack may still lead elsewhere: the resolved file must lie under the root.
    if (resolved.isEmpty() || !resolved.startsWith(root + QLatin1Char('/'))) return std::nullopt;
    if (!QFileInfo(resolved).isFile()) return std::nullopt;
    return resolved;
}

void registerRiwayaFont(Riwaya riwaya, const QByteArray& bytes) {
    const int id = QFontDatabase::addApplicationFontFromData(bytes);
    if (id < 0) throw FormatError(QStringLiteral("The riwaya font could not be registered"));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) {
        QFontDatabase::removeApplicationFont(id);
        throw FormatError(QStringLiteral("The riwaya font declares no family"));
    }
    const QString family = editionFontFamily(riwaya);
    if (families.first() != family) {
        // Substitutions form a list that is tried in order, so an entry left from an earlier font
        // would win over the new one.
        QFont::removeSubstitutions(family);
        QFont::insertSubstitution(family, families.first());
    }
}

bool isRiwayaFontLoaded(Riwaya riwaya) {
    return loadedRiwayaFonts().contains(int(riwaya));
}

bool markRiwayaFontLoaded(Riwaya riwaya) {
    if (loadedRiwayaFonts().contains(int(riwaya))) return false;
    loadedRiwayaFonts().insert(int(riwaya));
    return true;
}

void unmarkRiwayaFontLoaded(Riwaya riwaya) {
    loadedRiwayaFonts().remove(int(riwaya));
}

}  // namespace norvex
