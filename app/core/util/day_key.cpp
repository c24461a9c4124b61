#include "core/util/day_key.h"

namespace norvex {

QString calendarDayKey(const QDate& day) {
    // Written out by hand: three QString::arg calls cost more than the rest of a recitation's write.
    QString key = QString::number(day.year());
    key.reserve(key.size() + 6);
    const auto twoDigits = [&key](int n) {
        key.append(QChar(u'0' + n / 10));
        key.append(QChar(u'0' + n % 10));
    };
    key.append(u'-');
    twoDigits(day.month());
    key.append(u'-');
    twoDigits(day.day());
    return key;
}

}  // namespace norvex
