#pragma once

// The decisions of the commentary downloads list, free of widgets: which rows a search, a
// filter chip and the embedding list's own test leave, how the visible rows are laid out under
// group and century headers, and the texts of one row.

#include "core/util/enum_names.h"
#include "features/tafsir/data/tafsir_download_items.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace norvex {

class AppLocalizations;

// The filter chips of the library mode, in display order.
enum class TafsirLibraryFilter { all, onDevice, available };

constexpr auto enumNames(TafsirLibraryFilter) {
    return std::to_array<EnumName<TafsirLibraryFilter>>({{TafsirLibraryFilter::all, "all"},
                                                         {TafsirLibraryFilter::onDevice, "onDevice"},
                                                         {TafsirLibraryFilter::available, "available"}});
}

using TafsirRowTest = std::function<bool(const TafsirDownloadItem&)>;

// What the list is asked to show: the mode, the search text and chip (library mode only) and
// the embedding list's test (a row is shown unless it answers false).
struct TafsirListQuery {
    bool library = false;
    QString search{};
    TafsirLibraryFilter filter = TafsirLibraryFilter::all;
    TafsirRowTest test{};
};

bool tafsirRowVisible(const TafsirDownloadItem& item, const TafsirListQuery& query);

// The Hijri century of a death year: 150 is in the 2nd, 1250 in the 13th.
int hijriCentury(int deathYear);

// Idle or failed: a row "Download all" starts.
bool tafsirRowPending(const TafsirDownloadItem& item);
bool tafsirRowBusy(const TafsirDownloadItem& item);

// One line of the list, top to bottom.
struct TafsirListEntry {
    enum class Kind { group, century, row };
    Kind kind = Kind::row;
    TafsirDownloadGroup group = TafsirDownloadGroup::tafsir;
    bool downloadAll = false;  // group header: a visible row of the group is pending
    int century = 0;           // century header
    qsizetype row = -1;        // row: its index in the visible rows
    bool operator==(const TafsirListEntry&) const = default;
};

// The groups in order, each with its header and rows; century headers inside the tafsir group
// only when two or more of its visible rows carry a death year.
QList<TafsirListEntry> tafsirListLayout(const QList<TafsirDownloadItem>& visible);

// The visible rows of one group that "Download all" starts, in row order.
QList<TafsirDownloadItem> tafsirPendingRows(const QList<TafsirDownloadItem>& visible, TafsirDownloadGroup group);

// received ÷ total × 100 to the nearest whole number, in 0..100; 0 when the total is 0.
qint64 tafsirDownloadPercent(qint64 received, qint64 total);
// The bar's value: received ÷ total in 0..1 while downloading (0 when the total is 0), none
// (running without a value) while verifying or installing.
std::optional<double> tafsirBarFraction(const PackProgress& progress);

QString tafsirGroupTitle(const AppLocalizations& l10n, TafsirDownloadGroup group);
QString tafsirCenturyTitle(const AppLocalizations& l10n, int century);
// The author, with " (d. year AH)" when the death year is known; none without an author.
std::optional<QString> tafsirAuthorLine(const AppLocalizations& l10n, const TafsirDownloadItem& item);
// "Coverage 72.0%" below a whole Quran (tenths computed in integers, halves up), else "The
// whole Quran".
QString tafsirCoverageText(const AppLocalizations& l10n, qint64 verses);
// The status of the phase, then the coverage when the row has a count.
QString tafsirStatusLine(const AppLocalizations& l10n, const TafsirDownloadItem& item);
// The author line (when there is one) and the status line, on two lines (U+2028 between).
QString tafsirRowSubtitle(const AppLocalizations& l10n, const TafsirDownloadItem& item);

// The one action button of a row.
enum class TafsirRowAction { remove, cancel, download, retry };
TafsirRowAction tafsirRowAction(const TafsirDownloadItem& item);

}  // namespace norvex
