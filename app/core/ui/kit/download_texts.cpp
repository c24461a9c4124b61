#include "core/ui/kit/download_texts.h"

#include "core/ui/number_formatter.h"

namespace norvex {

QString megabytesText(qint64 bytes, const NumberFormatter& numbers) {
    return numbers.text(QString::number(double(bytes) / 1'000'000.0, 'f', 1));
}

}  // namespace norvex
