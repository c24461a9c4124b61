/*
 * Writes the requested section, surah and ayah to the debug log, then shows the notice for
 * unavailable book sections.
 */
#include "features/books/presentation/book_section.h"

#include "core/ui/kit/unavailable_notice.h"

#include <QDebug>

namespace norvex {

void showBookSection(QWidget* context, qint64 surah, const QString& section, qint64 ayah) {
    qDebug().noquote() << QStringLiteral("showBookSection: %1 %2:%3").arg(section).arg(surah).arg(ayah);
    showUnavailableNotice(context, unavailable_texts::bookSections);
}

}  // namespace norvex
