#pragma once

// The commentary sheet of one verse. The reader opens it from a verse; until the commentary view
// is built the call only notes itself in the debug log.

#include "core/settings/settings_enums.h"

#include <QWidget>

#include <optional>

namespace norvex {

// The sheet for the Hafs verse (hafsSurah, hafsAyah); a narration edition also passes its
// narration and the verse's own number there.
void showTafsirSheet(QWidget* context, qint64 hafsAyah, std::optional<Riwaya> riwaya, std::optional<qint64> riwayaAyah,
                     qint64 hafsSurah);

}  // namespace norvex
