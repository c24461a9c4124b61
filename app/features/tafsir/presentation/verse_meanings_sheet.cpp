#include "features/tafsir/presentation/verse_meanings_sheet.h"

#include <QDebug>

namespace norvex {

void showVerseMeaningsSheet(QWidget* context, const QList<VerseKey>& verses) {
    (void)context;
    qDebug().noquote() << QStringLiteral("showVerseMeaningsSheet: %1 verses").arg(verses.size());
}

}  // namespace norvex
