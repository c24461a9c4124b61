#include "features/hifz/presentation/similar_verses_sheet.h"

#include <QDebug>

namespace norvex {

void showSimilarVersesSheet(QWidget* context, qint64 surah, qint64 ayah) {
    (void)context;
    qDebug().noquote() << QStringLiteral("showSimilarVersesSheet: %1:%2").arg(surah).arg(ayah);
}

}  // namespace norvex
