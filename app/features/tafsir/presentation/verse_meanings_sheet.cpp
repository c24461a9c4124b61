/*
 * Answers a request for word meanings with an unavailable notice; the verses serve only for the
 * logged count.
 */
#include "features/tafsir/presentation/verse_meanings_sheet.h"

#include "core/ui/kit/unavailable_notice.h"

#include <QDebug>

namespace norvex {

void showVerseMeaningsSheet(QWidget* context, const QList<VerseKey>& verses) {
    qDebug().noquote() << QStringLiteral("showVerseMeaningsSheet: %1 verses").arg(verses.size());
    showUnavailableNotice(context, unavailable_texts::verseMeanings);
}

}  // namespace norvex
