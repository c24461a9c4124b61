/*
 * Reads the installed version text, splits it and turns the build part into a number, in separate
 * functions for the caller to chain.
 */
#include "core/update/package_version.h"

#ifdef _WIN32
#include "core/update/win/package_version_win.h"
#endif

#include <charconv>

namespace norvex {

QString installedProductVersionText() {
#ifdef _WIN32
    return QString::fromStdWString(runningProductVersion());
#else
    return QStringLiteral(NORVEX_VERSION "+" NORVEX_BUILD_NUMBER);
#endif
}

ProductVersion splitProductVersion(const QString& text) {
    // The first "+" splits: "1.0.3+6+7" gives build "6+7", which buildNumberOf reads as 0.
    const qsizetype plus = text.indexOf(u'+');
    if (plus < 0) return {text, QString()};
    return {text.left(plus), text.mid(plus + 1)};
}

qint64 buildNumberOf(const ProductVersion& version) {
    const QByteArray digits = version.build.toLatin1();
    // Checked beforehand because from_chars would accept a leading minus sign.
    if (digits.isEmpty() || !std::all_of(digits.cbegin(), digits.cend(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    qint64 build = 0;
    const auto [end, error] = std::from_chars(digits.constData(), digits.constData() + digits.size(), build);
    return error == std::errc() && end == digits.constData() + digits.size() ? build : 0;
}

}  // namespace norvex
