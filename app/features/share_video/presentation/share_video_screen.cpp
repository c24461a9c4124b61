/*
 * Logs how many verses were passed and shows the share-video unavailable notice for the given
 * context; the verses are used for nothing else.
 */
#include "features/share_video/presentation/share_video_screen.h"

#include "core/ui/kit/unavailable_notice.h"

#include <QDebug>

namespace norvex {

void showShareVideoScreen(QWidget* context, const QList<VerseKey>& verses) {
    qDebug().noquote() << QStringLiteral("showShareVideoScreen: %1 verses").arg(verses.size());
    showUnavailableNotice(context, unavailable_texts::shareVideo);
}

}  // namespace norvex
