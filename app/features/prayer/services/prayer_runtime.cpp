#include "features/prayer/services/prayer_runtime.h"

namespace norvex {

QString adhanLocationFor(PrayerKind prayer, const QDateTime& alertTime) {
    return QStringLiteral("/prayer/adhan?p=") + toName(prayer) + QStringLiteral("&at=") +
           QString::number(alertTime.toMSecsSinceEpoch());
}

}  // namespace norvex
