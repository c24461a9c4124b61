#include "features/share_video/presentation/share_video_screen.h"

#include <QDebug>

namespace norvex {

void showShareVideoScreen(QWidget* context, const QList<VerseKey>& verses) {
    (void)context;
    qDebug().noquote() << QStringLiteral("showShareVideoScreen: %1 verses").arg(verses.size());
}

}  // namespace norvex
