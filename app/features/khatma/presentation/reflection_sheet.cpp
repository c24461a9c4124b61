#include "features/khatma/presentation/reflection_sheet.h"

#include "core/ui/kit/unavailable_notice.h"

#include <QDebug>

namespace norvex {

void showReflectionSheet(QWidget* context, qint64 surah, qint64 ayah) {
    qDebug().noquote() << QStringLiteral("showReflectionSheet: %1:%2").arg(surah).arg(ayah);
    showUnavailableNotice(context, unavailable_texts::reflection);
}

}  // namespace norvex
