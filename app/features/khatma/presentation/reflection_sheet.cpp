#include "features/khatma/presentation/reflection_sheet.h"

#include <QDebug>

namespace norvex {

void showReflectionSheet(QWidget* context, qint64 surah, qint64 ayah) {
    (void)context;
    qDebug().noquote() << QStringLiteral("showReflectionSheet: %1:%2").arg(surah).arg(ayah);
}

}  // namespace norvex
