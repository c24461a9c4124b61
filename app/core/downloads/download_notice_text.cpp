/*
 * Chooses the wording from the number of titles in the notice, while the counted form prints the
 * number of events. One title with three failures is therefore still named, and five events over
 * three titles read as 5.
 */
#include "core/downloads/download_notice_text.h"

#include "core/ui/number_formatter.h"
#include "l10n/app_localizations.h"

namespace norvex {

namespace {
using namespace Qt::Literals::StringLiterals;

// English titles stand in typographic double quotes, Arabic ones in guillemets.
QString quoted(const AppLocalizations& l10n, const QString& title) {
    return l10n.isEnglish() ? u"\u201C"_s + title + u"\u201D"_s : u"«"_s + title + u"»"_s;
}
}  // namespace

QString noticeText(const AppLocalizations& l10n, const NumberFormatter& numbers, const DownloadNotice& notice) {
    const bool en = l10n.isEnglish();
    const QStringList& t = notice.titles;
    if (t.size() == 1 || t.size() == 2) {
        // The Arabic "and" is written joined to the word after it, so its literal has a space only
        // in front.
        const QString names = t.size() == 1 ? quoted(l10n, t[0])
                              : en          ? quoted(l10n, t[0]) + u" and "_s + quoted(l10n, t[1])
                                            : quoted(l10n, t[0]) + u" و"_s + quoted(l10n, t[1]);
        if (notice.failed) return en ? u"Couldn\u2019t download "_s + names : u"تعذّر تنزيل "_s + names;
        return en ? names + u" finished downloading"_s : u"اكتمل تنزيل "_s + names;
    }
    // Reached with three or more titles, or with none. The raw number selects the plural form and
    // the formatted one is printed.
    const QString count = numbers(notice.count);
    return notice.failed ? l10n.downloadsFailed(notice.count, count) : l10n.downloadsFinished(notice.count, count);
}

}  // namespace norvex
