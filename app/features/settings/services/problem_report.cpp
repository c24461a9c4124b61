/*
 * Builds the JSON body of a problem report and converts the queue's timestamps between text and
 * microsecond instants. The device facts are gathered and shortened before the body is made, while
 * the user's fields are trimmed only as the body is written. reportTimeText() and
 * parseReportTime() are a pair: a change to the written form must stay readable by the parser.
 */
#include "features/settings/services/problem_report.h"

#include "core/json/json.h"

#include <QRegularExpression>
#include <QSysInfo>
#include <QTimeZone>

namespace norvex {

QString reportPlatform() {
#if defined(Q_OS_WIN)
    return QStringLiteral("windows");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("macos");
#else
    return QStringLiteral("linux");
#endif
}

ReportDevice ReportDevice::current(const QString& appVersion) {
    return of(appVersion, QSysInfo::prettyProductName());
}

ReportDevice ReportDevice::of(const QString& appVersion, const QString& osText) {
    // `end` counts UTF-16 units while `points` counts code points. A full surrogate pair moves
    // `end` by 2, a lone half by 1, so 64 emoji of one pair each give end = 128. A shorter text is
    // kept whole.
    qsizetype end = 0;
    for (int points = 0; end < osText.size() && points < kReportOsVersionLength; ++points)
        end += osText[end].isHighSurrogate() && end + 1 < osText.size() && osText[end + 1].isLowSurrogate() ? 2 : 1;
    return {.appVersion = appVersion, .platform = reportPlatform(), .osVersion = osText.left(end)};
}

QByteArray ProblemReport::toJson() const {
    Json body = Json::object();
    body["type"] = toName(type).toStdString();
    body["description"] = norvex::toJson(description.trimmed());
    // A phone of blanks only trims to nothing, and the key is then left out rather than sent
    // empty.
    if (const QString p = phone.trimmed(); !p.isEmpty()) body["phone"] = norvex::toJson(p);
    if (const QString e = email.trimmed(); !e.isEmpty()) body["email"] = norvex::toJson(e);
    body["app_version"] = norvex::toJson(device.appVersion);
    body["platform"] = norvex::toJson(device.platform);
    body["os_version"] = norvex::toJson(device.osVersion);
    return dumpJson(body, false);
}

ReportTime reportTimeOf(const QDateTime& time) {
    return ReportTime(std::chrono::milliseconds(time.toMSecsSinceEpoch()));
}

QString reportTimeText(ReportTime time) {
    using namespace std::chrono;
    // floor, not truncation, keeps the remainder between 0 and 999999 for times before 1970 too:
    // -0.5 s becomes second -1 plus 500000 microseconds.
    const sys_seconds whole = floor<seconds>(time);
    const auto micros = int((time - whole).count());
    const QString wall = QDateTime::fromSecsSinceEpoch(whole.time_since_epoch().count(), Qt::LocalTime)
                             .toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"));
    QString text = wall + QStringLiteral(".%1").arg(micros / 1000, 3, 10, QLatin1Char('0'));
    // 42015 microseconds give ".042" above and "015" here; 42000 stop at ".042".
    if (micros % 1000 != 0) text += QStringLiteral("%1").arg(micros % 1000, 3, 10, QLatin1Char('0'));
    return text;
}

std::optional<ReportTime> parseReportTime(const QString& text) {
    static const QRegularExpression form(QStringLiteral(
        "^(\\d{4})-(\\d{2})-(\\d{2})[T ](\\d{2}):(\\d{2})(?::(\\d{2})(?:[.,](\\d+))?)?(Z|[+-]\\d{2}(?::?\\d{2})?)?$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch()) return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QTime clock(m.captured(4).toInt(), m.captured(5).toInt(),
                      m.captured(6).isEmpty() ? 0 : m.captured(6).toInt());
    // The pattern checks only the digits' layout; this turns away impossible values such as
    // 2026-02-30 or 25:00. Missing seconds were read as 0.
    if (!date.isValid() || !clock.isValid()) return std::nullopt;
    QDateTime at;
    const QString zone = m.captured(8);
    if (zone.isEmpty()) {
        at = QDateTime(date, clock, Qt::LocalTime);
    } else if (zone == QLatin1String("Z")) {
        at = QDateTime(date, clock, Qt::UTC);
    } else {
        // "+03:00", "+0300" and "+03" all come to 180 minutes, or 10800 seconds; "-05:30" gives
        // 330 minutes, or -19800 seconds.
        const QString digits = QString(zone.mid(1)).remove(u':');
        const int minutes = digits.left(2).toInt() * 60 + (digits.size() > 2 ? digits.mid(2).toInt() : 0);
        at = QDateTime(date, clock, Qt::OffsetFromUTC, (zone[0] == u'-' ? -60 : 60) * minutes);
    }
    if (!at.isValid()) return std::nullopt;
    // The fraction to the microsecond: further digits are dropped.
    const QString fraction = (m.captured(7) + QStringLiteral("000000")).left(6);
    return ReportTime(std::chrono::seconds(at.toSecsSinceEpoch())) + std::chrono::microseconds(fraction.toInt());
}

}  // namespace norvex
