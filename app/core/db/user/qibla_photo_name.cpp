/*
 * Tests a photo name against a series of refusals and accepts it when none applies.
 */
#include "core/db/user/qibla_photo_name.h"

namespace norvex {

bool isBarePhotoName(const QString& name) {
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
    // Counts UTF-16 units, not bytes; exactly 200 still passes.
    if (name.size() > 200) return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 0x20 ||
            c.unicode() == 0x7F)
            return false;
    }
    // Hidden names such as .a.jpg fail here.
    return !name.startsWith(QLatin1Char('.'));
}

}  // namespace norvex
