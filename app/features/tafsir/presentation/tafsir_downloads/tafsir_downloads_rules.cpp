/*
 * Turns a list of downloadable packs and a query into what the screen shows: the rows that stay,
 * the headers between them, and the text, bar value and button of a row. A caller filters with
 * tafsirRowVisible and hands the remaining rows to tafsirListLayout, which answers with entries
 * whose row numbers point into that same list. The phase in an item's progress decides the status
 * text, the bar and the action, and also whether a group's download-all covers the row. Nothing
 * here keeps state, so results depend on the arguments alone.
 */
#include "features/tafsir/presentation/tafsir_downloads/tafsir_downloads_rules.h"

#include "core/ui/kit/confirm_delete_download.h"
#include "core/ui/kit/download_texts.h"
#include "core/ui/number_formatter.h"
#include "features/tafsir/presentation/tafsir_downloads/tafsir_downloads_texts.h"
#include "l10n/app_localizations.h"

#include <algorithm>

namespace norvex {

namespace texts = tafsir_downloads_texts;

namespace {

// The order here is the order on screen. tafsirListLayout walks this array, so a group left out of
// it would lose its rows from the list.
constexpr TafsirDownloadGroup kGroups[] = {TafsirDownloadGroup::tafsir, TafsirDownloadGroup::sciences,
                                           TafsirDownloadGroup::translations};

}  // namespace

bool tafsirRowVisible(const TafsirDownloadItem& item, const TafsirListQuery& query) {
    if (query.library) {
        // Spaces around the search are dropped, so a search of blanks leaves the same rows as an
        // empty one. The match is by exact characters: "book" does not find "Book".
        const QString search = query.search.trimmed();
        const bool found = search.isEmpty() || item.title.contains(search, Qt::CaseSensitive) ||
                           (item.author && item.author->contains(search, Qt::CaseSensitive));
        if (!found) return false;
        const bool installed = item.progress.phase == PackPhase::installed;
        // Installed is the one phase that counts as on the device, so a downloading or failed pack
        // stays under the available chip.
        if (query.filter == TafsirLibraryFilter::onDevice && !installed) return false;
        if (query.filter == TafsirLibraryFilter::available && installed) return false;
    }
    // Outside library mode this test alone decides. Calling an empty std::function would throw, so
    // a missing test counts as a yes.
    return !query.test || query.test(item);
}

int hijriCentury(int deathYear) {
    // Subtracting one first keeps a century's last year inside it: 100 gives 99 / 100 + 1 = 1, and
    // 101 gives 100 / 100 + 1 = 2.
    return (deathYear - 1) / 100 + 1;
}

bool tafsirRowPending(const TafsirDownloadItem& item) {
    return item.progress.phase == PackPhase::idle || item.progress.phase == PackPhase::failed;
}

// Pending, busy and installed do not overlap and together cover the phases that tafsirStatusLine
// handles; tafsirRowAction relies on that split.
bool tafsirRowBusy(const TafsirDownloadItem& item) {
    const PackPhase phase = item.progress.phase;
    return phase == PackPhase::downloading || phase == PackPhase::verifying || phase == PackPhase::installing;
}

QList<TafsirListEntry> tafsirListLayout(const QList<TafsirDownloadItem>& visible) {
    QList<TafsirListEntry> entries;
    for (const TafsirDownloadGroup group : kGroups) {
        // Indexes into visible, not copies: the entries stay valid only while the caller keeps
        // that list unchanged.
        QList<qsizetype> rows;
        bool pending = false;
        qsizetype dated = 0;
        for (qsizetype i = 0; i < visible.size(); ++i) {
            if (visible[i].group != group) continue;
            rows.append(i);
            pending = pending || tafsirRowPending(visible[i]);
            if (visible[i].byCentury && visible[i].deathYear) ++dated;
        }
        if (rows.isEmpty()) continue;
        entries.append({.kind = TafsirListEntry::Kind::group, .group = group, .downloadAll = pending});
        // A single dated row gets no century header, since there would be nothing to set it apart
        // from.
        const bool centuries = group == TafsirDownloadGroup::tafsir && dated >= 2;
        std::optional<int> last;
        for (const qsizetype i : rows) {
            const TafsirDownloadItem& item = visible[i];
            if (centuries && item.byCentury && item.deathYear) {
                const int century = hijriCentury(*item.deathYear);
                // An empty optional equals no number, so the first dated row gets a header. Death
                // years 150, 180 and 310 give centuries 2, 2 and 4, hence headers before the first
                // and third rows. Nothing is sorted here, so rows of one century share a header
                // only when they arrive next to each other; an undated row between them leaves the
                // last century standing.
                if (century != last)
                    entries.append({.kind = TafsirListEntry::Kind::century, .group = group, .century = century});
                last = century;
            }
            entries.append({.kind = TafsirListEntry::Kind::row, .group = group, .row = i});
        }
    }
    return entries;
}

// Uses the same test that sets downloadAll on the group entry, so a group offering the button has
// at least one row here. The result holds copies and outlives a change of the visible list.
QList<TafsirDownloadItem> tafsirPendingRows(const QList<TafsirDownloadItem>& visible, TafsirDownloadGroup group) {
    QList<TafsirDownloadItem> pending;
    for (const TafsirDownloadItem& item : visible)
        if (item.group == group && tafsirRowPending(item)) pending.append(item);
    return pending;
}

qint64 tafsirDownloadPercent(qint64 received, qint64 total) {
    // Leaves before the division and before std::clamp, whose lower bound must not exceed its
    // upper one.
    if (total <= 0) return 0;
    const qint64 done = std::clamp<qint64>(received, 0, total);
    // In integers, halves up; the quotient stays far inside 64 bits for any real size.
    return (done * 200 + total) / (2 * total);
}

std::optional<double> tafsirBarFraction(const PackProgress& progress) {
    if (progress.phase == PackPhase::verifying || progress.phase == PackPhase::installing) return std::nullopt;
    // Zero rather than none: a download whose size is not known yet shows an empty bar, not one
    // running without a value.
    if (progress.total <= 0) return 0.0;
    return std::clamp(double(progress.bytes) / double(progress.total), 0.0, 1.0);
}

QString tafsirGroupTitle(const AppLocalizations& l10n, TafsirDownloadGroup group) {
    switch (group) {
        case TafsirDownloadGroup::tafsir:
            return l10n.pick(texts::groupTafsir);
        case TafsirDownloadGroup::sciences:
            return l10n.pick(texts::groupSciences);
        case TafsirDownloadGroup::translations:
            return l10n.pick(texts::groupTranslations);
    }
    return {};
}

QString tafsirCenturyTitle(const AppLocalizations& l10n, int century) {
    return l10n.pick(texts::centuryPrefix) + l10n.numbers()(century) + l10n.pick(texts::centurySuffix);
}

std::optional<QString> tafsirAuthorLine(const AppLocalizations& l10n, const TafsirDownloadItem& item) {
    // A death year without an author is not shown at all.
    if (!item.author) return std::nullopt;
    QString line = *item.author;
    if (item.deathYear)
        line += l10n.pick(texts::deathPrefix) + l10n.numbers()(*item.deathYear) + l10n.pick(texts::deathSuffix);
    return line;
}

QString tafsirCoverageText(const AppLocalizations& l10n, qint64 verses) {
    if (verses >= kQuranVerseCount) return l10n.pick(texts::wholeQuran);
    // Half the verses give 500 tenths, which prints as 50.0; a negative count is taken as zero.
    const qint64 tenths = (std::max<qint64>(verses, 0) * 2000 + kQuranVerseCount) / (2 * kQuranVerseCount);
    const QString number = QString::number(tenths / 10) + u'.' + QString::number(tenths % 10);
    return l10n.pick(texts::coveragePrefix) + l10n.numbers().text(number) + l10n.pick(texts::percent);
}

QString tafsirStatusLine(const AppLocalizations& l10n, const TafsirDownloadItem& item) {
    static const QString dot = QStringLiteral(" · ");
    const PackProgress& progress = item.progress;
    QString status;
    switch (progress.phase) {
        case PackPhase::installed:
            status = l10n.pick(texts::onDevice) + dot + formatMegabytes(l10n, item.size);
            break;
        case PackPhase::downloading:
            status = l10n.pick(texts::downloadingPrefix) +
                     l10n.numbers()(tafsirDownloadPercent(progress.bytes, progress.total)) + l10n.pick(texts::percent);
            break;
        case PackPhase::verifying:
        case PackPhase::installing:
            status = l10n.pick(download_texts::installing);
            break;
        case PackPhase::idle:
            status = l10n.pick(texts::available) + dot + formatMegabytes(l10n, item.size);
            break;
        case PackPhase::failed: {
            const bool arabic = l10n.isArabicLocale();
            // An Arabic screen falls back to the general error when there is no Arabic one, and
            // with neither the text is built from an empty string.
            const std::optional<QString>& error =
                arabic && progress.errorArabic ? progress.errorArabic : progress.error;
            status = downloadFailedText(error.value_or(QString()), arabic);
            break;
        }
    }
    // Added whatever the phase, so a failed or running row still tells how much it covers.
    if (item.coveredVerses) status += dot + tafsirCoverageText(l10n, *item.coveredVerses);
    return status;
}

QString tafsirRowSubtitle(const AppLocalizations& l10n, const TafsirDownloadItem& item) {
    const std::optional<QString> author = tafsirAuthorLine(l10n, item);
    const QString status = tafsirStatusLine(l10n, item);
    // A line separator: the row's meta text breaks there, where it would run a "\n" on.
    return author ? *author + QChar(QChar::LineSeparator) + status : status;
}

TafsirRowAction tafsirRowAction(const TafsirDownloadItem& item) {
    if (item.progress.phase == PackPhase::installed) return TafsirRowAction::remove;
    // With installed and busy rows answered, only idle and failed ones reach the last line.
    if (tafsirRowBusy(item)) return TafsirRowAction::cancel;
    return item.progress.phase == PackPhase::failed ? TafsirRowAction::retry : TafsirRowAction::download;
}

}  // namespace norvex
