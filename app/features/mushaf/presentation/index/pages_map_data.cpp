/*
 * Builds the per-page marks of the pages map and the numbers that lay it out. pagesMapOf watches
 * the inputs, waits for the asynchronous ones and hands plain values to buildPagesMap, which uses
 * VersePages to turn verse keys into pages of the current edition. The plan comes through its own
 * provider, so a failure there leaves the map without a plan instead of without a value. The
 * geometry at the end works on the finished data alone: juzGroups cuts the pages into groups, and
 * PagesGrid measures them without any widget.
 */
#include "features/mushaf/presentation/index/pages_map_data.h"

#include "core/async/follow_future.h"
#include "core/async/shared_future.h"
#include "core/providers/provider_scope.h"
#include "core/quran/verse_key_text.h"
#include "features/hifz/data/hifz_providers.h"
#include "features/khatma/data/khatma_providers.h"
#include "features/mushaf/domain/index_query.h"

#include <QDebug>

#include <algorithm>
#include <cmath>
#include <memory>

namespace norvex {

// Two lookups: the Hafs key is first matched to a verse of the riwaya, then that verse to its
// page. A key that does not parse gives page 1.
qint64 riwayaPageOfKey(const RiwayaData& riwaya, QStringView key) {
    const auto verse = parseVerseKey(key);
    if (!verse) return 1;
    const VerseKey found = riwaya.pageOfVerse(verse->surah, verse->ayah);
    return riwaya.pageOf(found.surah, found.ayah);
}

QList<qint64> pagesOfCell(const VerseCell& cell, MushafEdition edition, const RiwayaData* riwaya) {
    QList<qint64> pages;
    switch (edition) {
        case MushafEdition::madina1441:
            pages.append(cell.page);
            break;
        case MushafEdition::madina1405:
            pages.append(cell.page1405);
            break;
        case MushafEdition::shamarly:
            // A verse may run over several pages here. The max keeps the start page when the end
            // column is lower: 12 and 13 give both pages, 12 and 0 give only 12.
            for (qint64 p = cell.pageShamarly; p <= std::max(cell.pageShamarly, cell.pageShamarlyEnd); ++p)
                pages.append(p);
            break;
        default:
            if (riwaya) pages.append(riwayaPageOfKey(*riwaya, cell.key));
            break;
    }
    pages.removeIf([](qint64 p) { return p < 1; });
    return pages;
}

// Keeps its own copy of the cells but only borrows the riwaya data, which must outlive this
// object. The index stores positions in cells_, so the list must not change afterwards; if a key
// occurs twice, the later cell wins.
VersePages::VersePages(const QList<VerseCell>& cells, MushafEdition edition, const RiwayaData* riwaya)
    : cells_(cells), edition_(edition), riwaya_(riwaya) {
    byKey_.reserve(cells_.size());
    for (qsizetype i = 0; i < cells_.size(); ++i) byKey_.insert(cells_[i].key, i);
}

QList<qint64> VersePages::pagesOf(const QString& key) const {
    const auto found = byKey_.constFind(key);
    if (found != byKey_.constEnd()) return pagesOfCell(cells_[*found], edition_, riwaya_);
    if (riwaya_) return {riwayaPageOfKey(*riwaya_, key)};
    return {};
}

QList<qint64> VersePages::pagesIn(const VerseCell& cell, MushafEdition edition) const {
    // The riwaya data belongs to edition_, so it is withheld for another edition; a page from it
    // would be numbered for the wrong one.
    return pagesOfCell(cell, edition, edition == edition_ ? riwaya_ : nullptr);
}

QSet<qint64> readPagesInEdition(const std::optional<PlanReadPages>& plan, const VersePages& pages) {
    if (!plan) return {};
    // Same edition: the plan's page numbers hold as they are, and no cells are consulted.
    if (plan->edition == pages.edition()) return plan->pages;
    if (!isHafsEdition(plan->edition) || !isHafsEdition(pages.edition())) return {};
    // A page is read until a verse on it is found with a page of the plan's edition unread; a
    // page no verse lies on is never read (the content may not fill an edition's column).
    QHash<qint64, bool> read;
    for (const VerseCell& cell : pages.cells()) {
        const QList<qint64> there = pages.pagesIn(cell, plan->edition);
        // all_of is true for an empty list, so a verse with no page in the plan's edition has to
        // be ruled out first; it counts as unread.
        const bool whole = !there.isEmpty() &&
                           std::all_of(there.begin(), there.end(), [&](qint64 p) { return plan->pages.contains(p); });
        // A verse lying on two pages votes on both. If a page holds three verses and the plan has
        // read the pages of two, the third turns it to false, and no later verse can turn it back.
        for (const qint64 page : pages.pagesIn(cell, pages.edition())) {
            auto it = read.find(page);
            if (it == read.end())
                read.insert(page, whole);
            else
                *it = *it && whole;
        }
    }
    QSet<qint64> out;
    for (auto it = read.constBegin(); it != read.constEnd(); ++it)
        if (it.value()) out.insert(it.key());
    return out;
}

PagesMapData buildPagesMap(const PagesMapInputs& in) {
    PagesMapData data;
    data.pageCount = editionPageCount(in.edition);
    data.juzStartPages = in.juzStartPages;
    data.hasPlan = in.plan.has_value();
    const VersePages pages(in.cells, in.edition, in.riwaya);
    const QMap<qint64, Strength> strengths =
        strengthByPage(in.strengths, [&pages](const QString& key) { return pages.pagesOf(key); });
    const QSet<qint64> read = readPagesInEdition(in.plan, pages);
    // marks[...] creates a record on first access, so each write below is guarded; without the
    // check, pages outside the edition would enter the map.
    const auto within = [&](qint64 page) { return page >= 1 && page <= data.pageCount; };
    for (auto it = strengths.constBegin(); it != strengths.constEnd(); ++it)
        if (within(it.key())) data.marks[it.key()].strength = it.value();
    for (const qint64 page : read)
        if (within(page)) data.marks[page].read = true;
    // A bookmark is stored by surah and ayah, so its key is rebuilt as "2:255" to match the cells.
    // One on a verse that spans two pages adds its colour to both.
    for (const BookmarkSetRow& row : in.bookmarks) {
        const QString key = QString::number(row.surah) + u':' + QString::number(row.ayah);
        for (const qint64 page : pages.pagesOf(key))
            if (within(page)) data.marks[page].colors.append(quint32(row.color));
    }
    return data;
}

namespace {

struct MapInputs {
    RiwayaDataPtr riwaya;
    std::optional<PlanReadPages> plan;
    QList<JuzStart> juz;
};

}  // namespace

// Every input is watched before the early return, so that each one is registered as a dependency
// even while another is missing. The values are then copied into shared state, because the final
// step may run after this function has returned.
QFuture<PagesMapData> pagesMapOf(Ref& ref) {
    const MushafEdition edition = ref.watch(editionProvider);
    const auto& cells = ref.watch(verseCellsProvider).value();
    const auto& strengths = ref.watch(verseStrengthsProvider).value();
    BookmarkSetsStream& sets = ref.watch(bookmarkSetsProvider);
    QFuture<RiwayaDataPtr> riwaya = ref.watch(riwayaDataProvider);
    QFuture<std::optional<PlanReadPages>> plan = ref.watch(pagesMapPlanProvider);
    QFuture<QList<JuzStart>> juz = ref.watch(juzStartsProvider);
    // An input still missing: no value; its arrival recomputes the map.
    if (!cells || !strengths || !sets.loaded()) return QFuture<PagesMapData>();

    auto inputs = std::make_shared<PagesMapInputs>();
    inputs->edition = edition;
    inputs->cells = *cells;
    inputs->strengths = *strengths;
    inputs->bookmarks = sets.state();
    auto gathered = std::make_shared<MapInputs>();
    FutureGather gather(providerScope(ref));
    gather.add(riwaya, [gathered](const RiwayaDataPtr& r) { gathered->riwaya = r; });
    gather.add(plan, [gathered](const std::optional<PlanReadPages>& p) { gathered->plan = p; });
    gather.add(juz, [gathered](const QList<JuzStart>& rows) { gathered->juz = rows; });
    return gather.finish([inputs, gathered] {
        // A borrowed pointer: gathered keeps the riwaya data alive while buildPagesMap uses it,
        // and it is cleared again afterwards.
        inputs->riwaya = gathered->riwaya.get();
        inputs->plan = gathered->plan;
        // Riwaya data, when present, supplies its own juz starts; otherwise the rows of
        // juzStartsProvider are used.
        const QList<AyahRow> starts = [&] {
            if (gathered->riwaya) return riwayaJuzStarts(*gathered->riwaya);
            QList<AyahRow> rows;
            for (const JuzStart& s : gathered->juz) rows.append(s.ayah);
            return rows;
        }();
        for (const AyahRow& start : starts)
            inputs->juzStartPages.append(std::max<qint64>(1, ayahPageIn(start, inputs->edition)));
        PagesMapData data = buildPagesMap(*inputs);
        inputs->riwaya = nullptr;
        return data;
    });
}

const FutureProvider<PagesMapData> pagesMapProvider{"pagesMapProvider", &pagesMapOf};

QFuture<std::optional<PlanReadPages>> pagesMapPlanOf(Ref& ref) {
    QFuture<std::optional<KhatmaStatus>> status;
    try {
        status = ref.watch(khatmaStatusProvider);
    } catch (const std::exception&) {
        // A container without plans (no user database) has no plan to show.
        return QtFuture::makeReadyFuture(std::optional<PlanReadPages>());
    }
    QObject* scope = providerScope(ref);
    // Shared because both callbacks need the promise and QPromise cannot be copied. Each callback
    // adds a result and finishes, so the returned future completes on failure too.
    auto result = std::make_shared<QPromise<std::optional<PlanReadPages>>>();
    result->start();
    followFuture(
        status, scope,
        [result](const std::optional<KhatmaStatus>& s) {
            std::optional<PlanReadPages> out;
            // No status leaves the result empty, which makes hasPlan false; a plan with nothing
            // read yet still yields a value, with an empty page set.
            if (s) {
                out = PlanReadPages{.edition = s->edition(), .pages = {}};
                for (const int page : s->readPages()) out->pages.insert(page);
            }
            result->addResult(out);
            result->finish();
        },
        [result](const std::exception_ptr&) {
            // The map still shows strengths and bookmarks when the plans cannot be read.
            qWarning().noquote() << QStringLiteral("PagesMap: plan status failed");
            result->addResult(std::optional<PlanReadPages>());
            result->finish();
        });
    return result->future();
}

const FutureProvider<std::optional<PlanReadPages>> pagesMapPlanProvider{"pagesMapPlanProvider", &pagesMapPlanOf};

// ---- geometry

QList<JuzGroup> juzGroups(const PagesMapData& data) {
    QList<JuzGroup> groups;
    const qsizetype n = data.juzStartPages.size();
    for (qsizetype i = 0; i < n; ++i) {
        // The first group begins at page 1 wherever its juz starts, so that leading pages are not
        // lost.
        const qint64 first = i == 0 ? 1 : data.juzStartPages[i];
        const qint64 last = i + 1 < n ? data.juzStartPages[i + 1] - 1 : data.pageCount;
        // Two juz starting on one page: starts 5 and 5 make the earlier group 5 to 4, which is
        // dropped, and the later one takes the page. Numbers come from the position, so the rest
        // keep theirs.
        if (last < first) continue;
        groups.append({i + 1, first, last});
    }
    return groups;
}

PagesGrid PagesGrid::forWidth(double width) {
    PagesGrid g;
    // n columns have n - 1 gaps, hence the added kGap. Width 360 gives 342 / 52, so 6 columns, and
    // cells of (360 - 24 - 30) / 6 = 51.
    g.columns = std::clamp(int(std::floor((width - 2 * kMargin + kGap) / 52)), 5, 20);
    g.cellWidth = std::max(0.0, (width - 2 * kMargin - (g.columns - 1) * kGap) / g.columns);
    g.cellHeight = std::clamp(g.cellWidth, 44.0, 56.0);
    return g;
}

double PagesGrid::groupHeight(qint64 pages) const {
    // Rounds up: 21 pages in 6 columns take 4 rows, and with cells 51 high the group measures 204
    // + 40 + 18 + 6 = 268.
    const qint64 rows = (pages + columns - 1) / columns;
    return rows * cellHeight + kHeader + (rows - 1) * kGap + kGroupBottom;
}

double PagesGrid::contentHeight(const QList<JuzGroup>& groups) const {
    double h = kEnd;
    for (const JuzGroup& g : groups) h += groupHeight(g.size());
    return h;
}

// Adds up the groups before the page's own, so it must agree with groupHeight. With 6 columns and
// cells 51 high, page 30 in a group 22 to 41 after one of 268 is in row 1: 268 + 40 + 57 - 76.5 =
// 288.5. A page in no group gives 0.
double PagesGrid::initialOffset(const QList<JuzGroup>& groups, std::optional<qint64> currentPage) const {
    if (!currentPage) return 0;
    double before = 0;
    for (const JuzGroup& g : groups) {
        if (*currentPage >= g.first && *currentPage <= g.last) {
            const qint64 row = (*currentPage - g.first) / columns;
            return std::max(0.0, before + kHeader + row * (kGap + cellHeight) - 1.5 * cellHeight);
        }
        before += groupHeight(g.size());
    }
    return 0;
}

}  // namespace norvex
