/*
 * Puts together the size, progress and failure texts of a download from bilingual pieces, with
 * digits passed through the number formatter.
 */
#include "core/ui/kit/download_texts.h"

#include "core/downloads/download_failure_texts.h"
#include "core/ui/number_formatter.h"

namespace norvex {

// 65,600,000 bytes give "65.6"; the number is first written with a plain point, then handed to the
// formatter.
QString megabytesText(qint64 bytes, const NumberFormatter& numbers) {
    return numbers.text(QString::number(double(bytes) / 1'000'000.0, 'f', 1));
}

QString megabytesOfText(qint64 done, qint64 total, bool arabic) {
    const NumberFormatter numbers(arabic);
    return megabytesText(done, numbers) + pickText(download_texts::of, arabic) + megabytesText(total, numbers) +
           pickText(download_texts::megabytes, arabic);
}

QString downloadFailedText(const QString& reason, bool arabic) {
    // Trimmed first, so a reason of blanks alone counts as none.
    const QString why = reason.trimmed();
    return pickText(download_texts::failedPrefix, arabic) +
           (why.isEmpty() ? pickText(download_failure_texts::unknown, arabic) : why);
}

QString downloadFailedText(const BilingualText& reason, bool arabic) {
    return downloadFailedText(pickText(reason, arabic), arabic);
}

}  // namespace norvex
