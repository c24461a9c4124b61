#include "features/books/presentation/book_section.h"

#include <QDebug>

namespace norvex {

void showBookSection(QWidget* context, qint64 surah, const QString& section, qint64 ayah) {
    (void)context;
    qDebug().noquote() << QStringLiteral("showBookSection: %1 %2:%3").arg(section).arg(surah).arg(ayah);
}

}  // namespace norvex
