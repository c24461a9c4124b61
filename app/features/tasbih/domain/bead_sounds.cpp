/*
 * Builds the asset paths of the bead recordings and picks which one plays next. Both path builders
 * take their folder from beadSoundFolder(), so a material that shares another's recordings needs a
 * change only there.
 */
#include "features/tasbih/domain/bead_sounds.h"

#include <QDir>
#include <QRandomGenerator>

namespace norvex {

QString beadSoundFolder(BeadMaterial material) {
    if (material == BeadMaterial::rosewood) return toName(BeadMaterial::wood);
    return toName(material);
}

QString beadSoundPath(BeadMaterial material, int n) {
    return QStringLiteral("%1/%2_%3.wav").arg(kBeadSoundDir, beadSoundFolder(material)).arg(n);
}

QString beadEndSoundPath(BeadMaterial material, int n) {
    return QStringLiteral("%1/%2_end_%3.wav").arg(kBeadSoundDir, beadSoundFolder(material)).arg(n);
}

QStringList beadSoundsOf(BeadMaterial material) {
    QStringList paths;
    for (int n = 1; n <= 4; ++n) paths.append(beadSoundPath(material, n));
    for (int n = 1; n <= 2; ++n) paths.append(beadEndSoundPath(material, n));
    return paths;
}

bool isTasbihSoundPath(const QString& path) {
    return path.startsWith(kTasbihSoundPrefix) && !path.contains(QLatin1String("..")) &&
           !path.contains(QLatin1Char('\\')) && !QDir::isAbsolutePath(path);
}

BeadSoundPicker::BeadSoundPicker(Random random) : random_(std::move(random)) {
    // bounded() gives 0 to bound - 1; the added 1 matches recording numbers that start at 1.
    if (!random_) random_ = [](int bound) { return int(QRandomGenerator::global()->bounded(bound)) + 1; };
}

QString BeadSoundPicker::bead(BeadMaterial material) {
    int n = random_(4);
    // A repeat steps to the next recording instead of drawing again: 2 after 2 gives 3, and 4
    // after 4 wraps to 1. The last number is kept across materials.
    if (n == last_) n = (n % 4) + 1;
    last_ = n;
    return beadSoundPath(material, n);
}

QString BeadSoundPicker::end(BeadMaterial material) {
    return beadEndSoundPath(material, random_(2));
}

}  // namespace norvex
