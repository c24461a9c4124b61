#pragma once

// The font of a riwaya edition, registered once per process under editionFontFamily. The path
// comes from a downloaded document, so only a relative path that stays inside the pack folder
// is ever opened.

#include "core/settings/settings_enums.h"

#include <QString>

#include <optional>

namespace norvex {

// The file the riwaya document's `font` names inside the pack folder, or nothing when the name
// is absolute, climbs out ("..", a link leading outside), holds a backslash, a drive letter or
// NUL, or names no file.
std::optional<QString> riwayaFontFile(const QString& packFolder, const QString& font);

// Registers the font bytes and makes editionFontFamily(riwaya) reach the family the file
// declares. Throws FormatError when the bytes are not a font. UI thread.
void registerRiwayaFont(Riwaya riwaya, const QByteArray& bytes);

// Whether the riwaya's font has been registered in this process.
bool isRiwayaFontLoaded(Riwaya riwaya);

// The set behind isRiwayaFontLoaded; UI thread only.
bool markRiwayaFontLoaded(Riwaya riwaya);  // false when it was already marked
void unmarkRiwayaFontLoaded(Riwaya riwaya);

}  // namespace norvex
