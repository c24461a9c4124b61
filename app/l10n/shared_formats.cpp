#include "l10n/shared_formats.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace norvex {

using namespace Qt::Literals::StringLiterals;

QString placeTime(const AppLocalizations& l10n, const QDateTime& instant, const QTimeZone& zone) {
    const QTime time = instant.toTimeZone(zone.isValid() ? zone : QTimeZone::utc()).time();
    const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    const QString clock =
        QString::number(hour) + u":"_s + QStringLiteral("%1").arg(time.minute(), 2, 10, QLatin1Char('0'));
    const bool afternoon = time.hour() >= 12;
    const QString period = l10n.isEnglish() ? (afternoon ? u"PM"_s : u"AM"_s) : (afternoon ? u"م"_s : u"ص"_s);
    return l10n.numbers().text(clock) + u" "_s + period;
}

QString signedNumber(const AppLocalizations& l10n, qint64 value) {
    const QString digits = l10n.numbers()(value);
    if (value < 0) return QChar(u'\u2212') + digits.mid(1);
    if (value > 0) return u"+"_s + digits;
    return digits;
}

QString inDuration(const AppLocalizations& l10n, std::chrono::milliseconds duration) {
    using namespace std::chrono;
    const milliseconds left = std::max(duration, milliseconds::zero());
    qint64 totalMinutes = duration_cast<minutes>(left).count();
    if (duration_cast<seconds>(left).count() % 60 > 0) ++totalMinutes;
    const NumberFormatter numbers = l10n.numbers();
    const QString h = numbers(totalMinutes / 60);
    const QString m = numbers(totalMinutes % 60);
    if (l10n.isEnglish()) return u"In "_s + (totalMinutes < 60 ? m + u" min"_s : h + u" h "_s + m + u" min"_s);
    return u"بعد "_s + (totalMinutes < 60 ? m + u" دقيقة"_s : h + u" ساعة و "_s + m + u" دقيقة"_s);
}

QString alertSoundName(const AppLocalizations& l10n, AlertSoundChoice::Sound sound) {
    switch (sound) {
        case AlertSoundChoice::Sound::silent:
            return l10n.pick({.ar = u"إشعار صامت", .en = u"Silent notification"});
        case AlertSoundChoice::Sound::tone:
            return l10n.pick({.ar = u"نغمة هادئة", .en = u"Gentle tone"});
        case AlertSoundChoice::Sound::adhan:
            break;
    }
    return l10n.pick({.ar = u"أذان", .en = u"Adhan"});
}

QString alertSoundLabel(const AppLocalizations& l10n, const std::optional<AlertSoundChoice>& choice) {
    if (!choice) return l10n.pick({.ar = u"حسب العام", .en = u"General"});
    if (choice->sound != AlertSoundChoice::Sound::adhan) return alertSoundName(l10n, choice->sound);
    QStringList parts;
    if (choice->muezzin) parts << (l10n.isArabicLocale() ? choice->muezzin->arabic : choice->muezzin->english);
    if (choice->length) {
        parts << (*choice->length == AlertSoundChoice::Length::full
                      ? l10n.pick({.ar = u"الأذان كاملًا", .en = u"The full adhan"})
                      : l10n.pick({.ar = u"حتى «حي على الصلاة»", .en = u"Up to «Hayya ala as-salah»"}));
    }
    if (choice->volume) parts << l10n.numbers()(std::llround(*choice->volume * 100)) + u"٪"_s;
    if (parts.isEmpty()) return alertSoundName(l10n, AlertSoundChoice::Sound::adhan);
    return parts.join(l10n.pick(factSeparator));
}

}  // namespace norvex
