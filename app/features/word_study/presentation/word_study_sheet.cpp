/*
 * Stands in for the word-study sheet: it writes the verse and the word, or "none", to the debug
 * log and then shows the shared unavailable notice.
 */
#include "features/word_study/presentation/word_study_sheet.h"

#include "core/ui/kit/unavailable_notice.h"

#include <QDebug>

namespace norvex {

void showWordStudySheet(QWidget* context, qint64 ayah, qint64 surah, std::optional<qint64> word) {
    qDebug().noquote() << QStringLiteral("showWordStudySheet: %1:%2 word %3")
                              .arg(surah)
                              .arg(ayah)
                              .arg(word ? QString::number(*word) : QStringLiteral("none"));
    showUnavailableNotice(context, unavailable_texts::wordStudy);
}

}  // namespace norvex
