#include "core/ui/kit/download_texts.h"

#include "core/ui/number_formatter.h"

namespace norvex {

QString megabytesText(qint64 bytes, const NumberFormatter& numbers) {
    return numbers.text(QString::number(double(bytes) / 1'000'000.0, 'f', 1));
}

QString megabytesOfText(qint64 done, qint64 total, bool arabic) {
    const NumberFormatter numbers(arabic);
    return megabytesText(done, numbers) + pickText(download_texts::of, arabic) + megabytesText(total, numbers) +
           pickText(download_texts::megabytes, arabic);
}

}  // namespace norvex
