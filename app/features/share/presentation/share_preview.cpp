/*
 * Logs how many verses were asked for and where they start, then shows the unavailable notice on
 * `context`.
 */
#include "features/share/presentation/share_preview.h"

#include "core/ui/kit/unavailable_notice.h"

#include <QDebug>

namespace norvex {

void showSharePreviewScreen(QWidget* context, const QList<VerseKey>& verses,
                            const std::optional<NorvexTokens>& tokens) {
    (void)tokens;
    // first() needs a non-empty list, hence the "none" branch. Three verses starting at 2:5 log as
    // "3 verses from 2:5".
    const QString first = verses.isEmpty() ? QStringLiteral("none")
                                           : QStringLiteral("%1:%2").arg(verses.first().surah).arg(verses.first().ayah);
    qDebug().noquote() << QStringLiteral("showSharePreviewScreen: %1 verses from %2").arg(verses.size()).arg(first);
    showUnavailableNotice(context, unavailable_texts::shareImage);
}

}  // namespace norvex
