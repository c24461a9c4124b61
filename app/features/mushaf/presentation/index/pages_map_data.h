#pragma once

// What the pages map shows, page by page: read in the current plan, the weakest memorisation
// strength of its verses and the colours of the bookmarks standing on it; pages with nothing to
// show carry no record. Also the map's geometry (juz groups, the grid rule, group heights and
// the opening offset), which follows from the numbers alone so nothing needs to be built to
// know where a page lies.

#include "core/db/user/bookmark_tables.h"
#include "core/providers/provider_container.h"
#include "core/settings/settings_enums.h"
#include "features/hifz/domain/strength.h"
#include "features/hifz/domain/verse_cells.h"
#include "features/mushaf/data/mushaf_providers.h"

#include <QFuture>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>

#include <optional>

namespace norvex {

struct PageMark {
    bool read = false;
    Strength strength = Strength::none;
    QList<quint32> colors;  // ARGB, one per bookmark on the page, in list order
    bool operator==(const PageMark&) const = default;
};

struct PagesMapData {
    qint64 pageCount = 604;
    QList<qint64> juzStartPages;  // in juz order
    QMap<qint64, PageMark> marks;
    bool hasPlan = false;

    PageMark markOf(qint64 page) const { return marks.value(page); }
    bool operator==(const PagesMapData&) const = default;
};

// The read pages of the current plan in the edition they were counted in.
struct PlanReadPages {
    MushafEdition edition = MushafEdition::madina1441;
    QSet<qint64> pages;
};

// The page of a Hafs verse key in a riwaya: the riwaya verse holding it (or one of the next three
// Hafs verses, else verse 1 of the surah), its page; 1 when the riwaya lacks it.
qint64 riwayaPageOfKey(const RiwayaData& riwaya, QStringView key);

// The pages of a verse cell in `edition`: page, page_1405 or the shamarly range; in a riwaya
// edition the riwaya page of its key, none without riwaya data. Page numbers below 1 (columns
// the content does not fill) give no page.
QList<qint64> pagesOfCell(const VerseCell& cell, MushafEdition edition, const RiwayaData* riwaya);

// The verse cells indexed by key, for pagesOf.
class VersePages {
public:
    VersePages(const QList<VerseCell>& cells, MushafEdition edition, const RiwayaData* riwaya);
    // The pages of a verse key in the edition (see pagesOfCell); a key without a cell goes
    // through the riwaya data when there is some, else has no page.
    QList<qint64> pagesOf(const QString& key) const;
    QList<qint64> pagesIn(const VerseCell& cell, MushafEdition edition) const;
    const QList<VerseCell>& cells() const { return cells_; }
    MushafEdition edition() const { return edition_; }

private:
    QList<VerseCell> cells_;
    QHash<QString, qsizetype> byKey_;
    MushafEdition edition_;
    const RiwayaData* riwaya_;
};

// The pages of the current edition that the plan counts as read. Between two Hafs-based
// editions a page is read when some verse lies on it and every verse on it lies wholly on read
// pages of the plan's edition; with a riwaya edition on either side, none.
QSet<qint64> readPagesInEdition(const std::optional<PlanReadPages>& plan, const VersePages& pages);

struct PagesMapInputs {
    MushafEdition edition = MushafEdition::madina1441;
    const RiwayaData* riwaya = nullptr;
    QList<qint64> juzStartPages;
    QList<VerseCell> cells;
    VerseStrengthMap strengths;
    std::optional<PlanReadPages> plan;
    QList<BookmarkSetRow> bookmarks;
};
PagesMapData buildPagesMap(const PagesMapInputs& in);

// Recomputed when the edition, the riwaya data, the strengths, the plan or the bookmarks change;
// a cancelled future while an input has not arrived.
QFuture<PagesMapData> pagesMapOf(Ref& ref);
extern const FutureProvider<PagesMapData> pagesMapProvider;
// The current plan's read pages, from khatmaStatusProvider (none without a plan).
QFuture<std::optional<PlanReadPages>> pagesMapPlanOf(Ref& ref);
extern const FutureProvider<std::optional<PlanReadPages>> pagesMapPlanProvider;

// ---- geometry

struct JuzGroup {
    qint64 juz = 0;  // from 1
    qint64 first = 0;
    qint64 last = 0;
    qint64 size() const { return last - first + 1; }
    bool operator==(const JuzGroup&) const = default;
};
QList<JuzGroup> juzGroups(const PagesMapData& data);

struct PagesGrid {
    static constexpr double kGap = 6;
    static constexpr double kMargin = 12;
    static constexpr double kHeader = 40;
    static constexpr double kGroupBottom = 6;
    static constexpr double kEnd = 24;

    int columns = 5;
    double cellWidth = 0;
    double cellHeight = 44;

    static PagesGrid forWidth(double width);
    double groupHeight(qint64 pages) const;
    double contentHeight(const QList<JuzGroup>& groups) const;
    // The offset that puts the current page's row 1.5 cell heights below the top; 0 without one.
    double initialOffset(const QList<JuzGroup>& groups, std::optional<qint64> currentPage) const;
};

}  // namespace norvex
