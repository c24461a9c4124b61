#pragma once

// What the downloads centre shows, worked out from the catalogue's items before any view is
// made: the groups and count of a section page, the search across sections, the storage
// figures, the running downloads summary and the size texts.

#include "features/downloads/presentation/download_catalogue.h"
#include "features/tafsir/data/tafsir_download_items.h"
#include "l10n/bilingual_text.h"

#include <QList>
#include <QString>

#include <optional>

namespace norvex {

class AppLocalizations;

// A pack that is downloading, verifying or installing.
bool packPhaseBusy(PackPhase phase);

// The title of a section, shared by its page, its tile and its search results.
BilingualText downloadsSectionTitle(DownloadsSection section);
// The outlined icon of a section.
QString downloadsSectionIcon(DownloadsSection section);

// A search text as it is compared: blanks around it removed, in lower case.
QString downloadsQuery(const QString& search);
// True when `query` (already trimmed and lower-cased) is empty or occurs in the item's title or
// subtitle in lower case.
bool matchesDownloadsQuery(const CatalogItem& item, const QString& query);

// One section page at one search text and filter.
struct SectionView {
    QList<CatalogItem> installed{};  // kept items on the device, in catalogue order
    QList<CatalogItem> available{};  // kept items not on the device
    bool showAvailable = true;       // the available group is left out under the on-device filter
    bool runningHead = false;        // the running recitation downloads lead the available group
    bool noResults = false;
    qsizetype installedCount = 0;  // of the whole section, whatever the search and filter
    qsizetype itemCount = 0;
};
SectionView sectionViewOf(DownloadsSection section, const QList<CatalogItem>& items, const QString& search,
                          bool onDeviceOnly);

// "<installed> of <all>" in the digits of the interface language; empty for a section without
// items, whose page says so in a sentence instead.
QString sectionCountText(const AppLocalizations& l10n, qsizetype installed, qsizetype all);

// Whether the embedded commentary list of a group admits `pack`: its phase says installed exactly
// when the group is the installed one, and it is one of the group's kept items.
bool tafsirMatch(const TafsirDownloadItem& pack, bool installedGroup, const QList<CatalogItem>& kept);

// The height of a pinned group header at a text scale: 15 scaled, plus 24.
int stickyHeaderHeight(double textScale);

// Bytes as the hub writes them: gigabytes with one decimal from 1,000,000,000 bytes, else the
// shared megabyte text; digits of the interface language.
QString storageSizeText(const AppLocalizations& l10n, qint64 bytes);

// The sum of the sizes of the installed items of `of`.
qint64 storageSum(const CatalogSections& sections, const QList<DownloadsSection>& of);

enum class StorageKind { recitations, mushafs, other };
struct StorageShare {
    StorageKind kind = StorageKind::other;
    qint64 bytes = 0;
    int flex = 0;  // 0: no segment in the bar
    bool operator==(const StorageShare&) const = default;
};
// The three kinds in their order, with their flex weights in the bar.
QList<StorageShare> storageSharesOf(const CatalogSections& sections);
// A kind's share of the bar: (size × 1000) ÷ total in 64-bit integers, at least 8 and at most
// 1000; 0 for a kind of no size (or no total).
int storageFlex(qint64 size, qint64 total);
BilingualText storageKindLabel(StorageKind kind);

// The running downloads of every section: how many, and the mean of the progress of those that
// have one (each clamped to 0..1) as a whole percentage, halves away from zero.
struct ActiveSummary {
    int count = 0;
    int percent = 0;
    bool operator==(const ActiveSummary&) const = default;
};
std::optional<ActiveSummary> activeSummaryOf(const CatalogSections& sections);
QString activeSummaryText(const AppLocalizations& l10n, const ActiveSummary& summary);

// The columns of the section tiles: one once 10-point text would be drawn above 15 points.
int hubTileColumns(double textScale);
// The subtitle of a section tile; a sentence for a section without items.
QString tileSubtitle(const AppLocalizations& l10n, const QList<CatalogItem>& items);

// The search results across sections: sections without a match are left out.
struct ResultGroup {
    DownloadsSection section = DownloadsSection::mushaf;
    QList<CatalogItem> items{};
};
QList<ResultGroup> hubResultsOf(const CatalogSections& sections, const QString& search);

}  // namespace norvex
