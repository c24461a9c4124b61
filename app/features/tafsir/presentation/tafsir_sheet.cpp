/*
 * Writes the requested verse to the debug log, then shows the commentary-unavailable notice for
 * the given widget.
 */
#include "features/tafsir/presentation/tafsir_sheet.h"

#include "core/ui/kit/unavailable_notice.h"
#include "core/util/enum_names.h"

#include <QDebug>

namespace norvex {

void showTafsirSheet(QWidget* context, qint64 hafsAyah, std::optional<Riwaya> riwaya, std::optional<qint64> riwayaAyah,
                     qint64 hafsSurah) {
    // An absent narration or narration ayah is written as "none", so a plain Hafs call logs "2:255
    // riwaya none ayah none".
    qDebug().noquote() << QStringLiteral("showTafsirSheet: %1:%2 riwaya %3 ayah %4")
                              .arg(hafsSurah)
                              .arg(hafsAyah)
                              .arg(riwaya ? toName(*riwaya) : QStringLiteral("none"))
                              .arg(riwayaAyah ? QString::number(*riwayaAyah) : QStringLiteral("none"));
    showUnavailableNotice(context, unavailable_texts::commentary);
}

}  // namespace norvex
