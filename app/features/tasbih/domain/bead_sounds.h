#pragma once

// Which bead recording plays: four bead clicks and two end-of-round sounds per material folder,
// picked at random without the same bead click twice in a row.

#include "features/tasbih/tasbih_settings.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace norvex {

inline const QString kTasbihSoundPrefix = QStringLiteral("assets/tasbih/");
inline const QString kTasbihClickSound = QStringLiteral("assets/tasbih/click.wav");
inline const QString kBeadSoundDir = QStringLiteral("assets/tasbih/beads");

// The folder of a material's recordings: its name, except that rosewood sounds like wood.
QString beadSoundFolder(BeadMaterial material);
// The bead recordings 1 to 4, then the end recordings 1 and 2.
QStringList beadSoundsOf(BeadMaterial material);
QString beadSoundPath(BeadMaterial material, int n);
QString beadEndSoundPath(BeadMaterial material, int n);

// Whether a path names one of the counter's own sounds: below "assets/tasbih/", relative, with
// neither ".." nor a backslash. Anything else plays nothing.
bool isTasbihSoundPath(const QString& path);

class BeadSoundPicker {
public:
    // A uniform integer from 1 to `bound`, inclusive.
    using Random = std::function<int(int bound)>;
    // Without a source, the system's generator.
    explicit BeadSoundPicker(Random random = {});

    QString bead(BeadMaterial material);
    QString end(BeadMaterial material);

private:
    Random random_;
    int last_ = 0;
};

}  // namespace norvex
