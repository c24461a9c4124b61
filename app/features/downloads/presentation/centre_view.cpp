/*
 * Turns the catalogue's items into the groups, counts, shares and texts that the centre's pages
 * draw. The functions keep no state, so a page calls them again after a change and replaces what
 * it had. Both searches, within one section and across sections, compare through downloadsQuery
 * and matchesDownloadsQuery and so agree on what matches. The storage bar is worked out in two
 * steps, bytes for each kind first and then weights against their total.
 */
#include "features/downloads/presentation/centre_view.h"

#include "core/ui/kit/confirm_delete_download.h"
#include "core/ui/number_formats.h"
#include "features/downloads/presentation/centre_texts.h"
#include "l10n/app_localizations.h"
#include "l10n/shared_formats.h"

#include <algorithm>
#include <cmath>

namespace norvex {

namespace {

constexpr qint64 kGigabyte = 1'000'000'000;
constexpr qint64 kBarScale = 1000;
// In the same thousandths as kBarScale: a kind with any size gets a weight of at least 8, so a
// tiny one still has a segment.
constexpr int kSliver = 8;

}  // namespace

bool packPhaseBusy(PackPhase phase) {
    return phase == PackPhase::downloading || phase == PackPhase::verifying || phase == PackPhase::installing;
}

BilingualText downloadsSectionTitle(DownloadsSection section) {
    switch (section) {
        case DownloadsSection::mushaf:
            return centre_texts::mushafs;
        case DownloadsSection::recitations:
            return centre_texts::recitations;
        case DownloadsSection::tafsir:
            return centre_texts::tafsir;
        case DownloadsSection::adhan:
            return centre_texts::adhan;
        case DownloadsSection::resources:
            return centre_texts::tools;
    }
    return {};
}

QString downloadsSectionIcon(DownloadsSection section) {
    switch (section) {
        case DownloadsSection::mushaf:
            return QStringLiteral("menu_book_outlined");
        case DownloadsSection::recitations:
            return QStringLiteral("headphones_outlined");
        case DownloadsSection::tafsir:
            return QStringLiteral("auto_stories_outlined");
        case DownloadsSection::adhan:
            return QStringLiteral("mosque_outlined");
        case DownloadsSection::resources:
            return QStringLiteral("handyman_outlined");
    }
    return {};
}

// Blanks alone become an empty query, which matches every item; blanks between words stay and have
// to match.
QString downloadsQuery(const QString& search) {
    return search.trimmed().toLower();
}

// An upper-case letter in `query` would not match, so it has to come through downloadsQuery. Title
// and subtitle are tested apart: a query that runs from one into the other finds nothing.
bool matchesDownloadsQuery(const CatalogItem& item, const QString& query) {
    return query.isEmpty() || item.title.toLower().contains(query) || item.subtitle.toLower().contains(query);
}

SectionView sectionViewOf(DownloadsSection section, const QList<CatalogItem>& items, const QString& search,
                          bool onDeviceOnly) {
    const QString query = downloadsQuery(search);
    SectionView view;
    view.itemCount = items.size();
    bool downloading = false;
    for (const CatalogItem& item : items) {
        // Counted before the filter skips anything: of 5 items with 2 installed, a search that
        // keeps 1 installed and 2 available still reports 2 of 5.
        if (item.installed) ++view.installedCount;
        downloading = downloading || item.downloading;
        if (!matchesDownloadsQuery(item, query) || (onDeviceOnly && !item.installed)) continue;
        (item.installed ? view.installed : view.available).append(item);
    }
    view.showAvailable = !onDeviceOnly;
    view.runningHead = view.showAvailable && section == DownloadsSection::recitations && downloading && query.isEmpty();
    // An empty section sets this too; itemCount tells it from a search without a match.
    view.noResults = view.installed.isEmpty() && (onDeviceOnly || view.available.isEmpty());
    return view;
}

QString sectionCountText(const AppLocalizations& l10n, qsizetype installed, qsizetype all) {
    if (all == 0) return {};
    const NumberFormatter numbers = l10n.numbers();
    return numbers(installed) + l10n.pick(centre_texts::of) + numbers(all);
}

// The phase comes from the pack and `kept` from the catalogue. Both must agree, so one pack cannot
// show in both groups.
bool tafsirMatch(const TafsirDownloadItem& pack, bool installedGroup, const QList<CatalogItem>& kept) {
    if ((pack.progress.phase == PackPhase::installed) != installedGroup) return false;
    return std::any_of(kept.cbegin(), kept.cend(), [&](const CatalogItem& item) { return item.id == pack.id; });
}

// At scale 1 this is 39; at 1.5, 22.5 rounds to 23 and the height is 47.
int stickyHeaderHeight(double textScale) {
    return int(std::lround(15 * textScale)) + 24;
}

QString storageSizeText(const AppLocalizations& l10n, qint64 bytes) {
    if (bytes < kGigabyte) return formatMegabytes(l10n, bytes);
    // 2,340,000,000 bytes give "2.3". QString::number ignores the interface language, so the
    // result still goes through the formatter.
    const QString number = QString::number(double(bytes) / double(kGigabyte), 'f', 1);
    return l10n.numbers().text(number) + l10n.pick(centre_texts::gigabytesUnit);
}

qint64 storageSum(const CatalogSections& sections, const QList<DownloadsSection>& of) {
    qint64 sum = 0;
    for (DownloadsSection section : of)
        for (const CatalogItem& item : sections.value(section))
            if (item.installed) sum += item.sizeBytes;
    return sum;
}

// 300 MB of 3 GB gives 100, while 5 MB gives 1 and is raised to 8. Raising and truncation mean the
// weights need not add up to 1000, so treat them as relative.
int storageFlex(qint64 size, qint64 total) {
    if (size <= 0 || total <= 0) return 0;
    // 64-bit throughout: sizes of many gigabytes times 1000 stay far inside the range.
    const qint64 share = size * kBarScale / total;
    return int(std::clamp<qint64>(share, kSliver, kBarScale));
}

QList<StorageShare> storageSharesOf(const CatalogSections& sections) {
    QList<StorageShare> shares{
        {StorageKind::recitations, storageSum(sections, {DownloadsSection::recitations})},
        {StorageKind::mushafs, storageSum(sections, {DownloadsSection::mushaf})},
        {StorageKind::other,
         storageSum(sections, {DownloadsSection::tafsir, DownloadsSection::adhan, DownloadsSection::resources})}};
    // The weights need the total of all three kinds, hence a second pass. A section left out of
    // the lists above would be missing from the total too.
    qint64 total = 0;
    for (const StorageShare& share : shares) total += share.bytes;
    for (StorageShare& share : shares) share.flex = storageFlex(share.bytes, total);
    return shares;
}

BilingualText storageKindLabel(StorageKind kind) {
    switch (kind) {
        case StorageKind::recitations:
            return centre_texts::recitations;
        case StorageKind::mushafs:
            return centre_texts::mushafs;
        case StorageKind::other:
            return centre_texts::other;
    }
    return {};
}

// With downloads at 0.5, at 0.25 and without a figure, count is 3 but the mean is taken over two:
// 37.5, which rounds to 38.
std::optional<ActiveSummary> activeSummaryOf(const CatalogSections& sections) {
    ActiveSummary summary;
    double sum = 0;
    int measured = 0;
    for (const QList<CatalogItem>& items : sections) {
        for (const CatalogItem& item : items) {
            if (!item.downloading) continue;
            ++summary.count;
            // A value that is not a number counts as none.
            if (!item.progress || std::isnan(*item.progress)) continue;
            // std::clamp would let a NaN through and spoil the whole sum, hence the check before
            // it.
            sum += std::clamp(*item.progress, 0.0, 1.0);
            ++measured;
        }
    }
    if (summary.count == 0) return std::nullopt;
    // std::lround rounds halves away from zero.
    if (measured > 0) summary.percent = int(std::lround(sum / measured * 100));
    return summary;
}

QString activeSummaryText(const AppLocalizations& l10n, const ActiveSummary& summary) {
    const NumberFormatter numbers = l10n.numbers();
    return numbers(summary.count) + l10n.pick(centre_texts::downloadingDot) + percentText(summary.percent, l10n);
}

// At scale 1.5 the text is exactly 15 and two columns stay; at 1.6 there is one.
int hubTileColumns(double textScale) {
    return 10 * textScale > 15 ? 1 : 2;
}

QString tileSubtitle(const AppLocalizations& l10n, const QList<CatalogItem>& items) {
    qsizetype installed = 0;
    qint64 bytes = 0;
    for (const CatalogItem& item : items) {
        if (!item.installed) continue;
        ++installed;
        bytes += item.sizeBytes;
    }
    // Never "0 available": a section this version offers nothing in says so.
    if (items.isEmpty()) return l10n.pick(centre_texts::nothingInVersion);
    const NumberFormatter numbers = l10n.numbers();
    if (installed > 0)
        return numbers(installed) + l10n.pick(centre_texts::onYourDeviceDot) + storageSizeText(l10n, bytes);
    // Reached with nothing installed, so the full count is also the available count.
    return numbers(items.size()) + l10n.pick(centre_texts::availableSuffix);
}

// An empty search returns each section that has items, in the order of downloadsSections().
QList<ResultGroup> hubResultsOf(const CatalogSections& sections, const QString& search) {
    const QString query = downloadsQuery(search);
    QList<ResultGroup> groups;
    for (DownloadsSection section : downloadsSections()) {
        ResultGroup group{.section = section};
        for (const CatalogItem& item : sections.value(section))
            if (matchesDownloadsQuery(item, query)) group.items.append(item);
        if (!group.items.isEmpty()) groups.append(group);
    }
    return groups;
}

}  // namespace norvex
