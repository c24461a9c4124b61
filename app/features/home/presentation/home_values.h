#pragma once

// The rules of the home screen that need no widget: which layout a width gets, the values of the
// cards (today's portion, the memorisation journey, the hero's line), the unit arithmetic of
// the tile blocks and what the continue action asks of the reader. Screens and tests share them.

#include "core/db/content/content_tables.h"
#include "core/db/user/bookmark_tables.h"
#include "core/settings/settings_enums.h"
#include "features/hifz/domain/hifz_progress.h"
#include "features/khatma/domain/khatma_status.h"
#include "features/mushaf/presentation/continue_snapshot.h"
#include "l10n/shared_formats.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace norvex {

class AppLocalizations;

// One tile of the home screen: its icon, title, an optional second line and what a tap does.
struct FeatureTile {
    QString icon;
    QString label;
    QString note{};
    std::function<void()> onTap{};
};

namespace home {

// The wide two-column page from this width inside the scaffold.
inline constexpr double kWideFrom = 760;
// The title in the top bar and the larger section scale from this window width.
inline constexpr double kLargeWindowFrom = 900;
inline constexpr int kLastPage = 604;

inline bool isWide(double width) {
    return width >= kWideFrom;
}
inline bool showsTitle(double windowWidth) {
    return windowWidth >= kLargeWindowFrom;
}
// The factor of the continue, today and journey cards' texts, icons and spacings.
inline double sectionScale(double windowWidth) {
    return windowWidth >= kLargeWindowFrom ? 1.3 : 1.0;
}

// The shared whole percentage ("42%" or "٤٢٪").
using norvex::percentText;

// Today's portion on the today card.
struct TodayValues {
    QString title;
    QString subtitle;
    double progress = 0;  // nominally 0..1; the ring clamps it
    QString percent;      // formatted, clamped to 0..100
    bool operator==(const TodayValues&) const = default;
};
// "Today's portion: Pages F to T".
QString todaySubtitle(const WirdProgress& progress, const AppLocalizations& l10n);
TodayValues todayValues(const WirdProgress& progress, const AppLocalizations& l10n);
// The link the today card asks the plan service about: no scheme, host or path, the span's first
// page and the plan's edition.
QUrl todayLink(const WirdProgress& progress, MushafEdition planEdition);
// The link that continues a plan: "norvex://khatmah/<uuid>/continue".
QUrl planContinueLink(const QString& planUuid);

// The surah row of the position (surah 1 without one), or none when the list is absent or does
// not hold that surah.
std::optional<SurahRow> heroSurahRow(const std::optional<QList<SurahRow>>& surahs,
                                     const std::optional<ReadingPositionRow>& position);
// The hero's line: "<surah> | verse A · page P"; none without the surah list.
std::optional<QString> heroMeta(const std::optional<QList<SurahRow>>& surahs,
                                const std::optional<ReadingPositionRow>& position, const AppLocalizations& l10n);
// "/mushaf/tafsir?s=S&a=A" at the position, or at 1:1 without one.
QString tafsirLocation(const std::optional<ReadingPositionRow>& position);

// The share of memorised verses recited accurately, as a whole percentage within 0..100.
int journeyPercent(const Journey& journey);
QString journeySummary(const Journey& journey, const AppLocalizations& l10n);
// What assistive technology reads for juz `juz`'s bar.
QString ladderLabel(int juz, double memorized, double mastered, const AppLocalizations& l10n);

// The continue card stacks its title above the button when it fills a height or when the text
// scale turns a 10-pixel text into more than 15 pixels.
inline bool continueStacks(bool hasFill, double textScale) {
    return hasFill || 10 * textScale > 15;
}

// The bento block's unit height for the height it is given (none: its minimum).
double bentoUnit(std::optional<double> height, double textScale);
inline double bentoHeight(double unit) {
    return 4 * unit + 36;
}
// The medallion grid's columns for a width: 2 or 3.
int medallionColumns(double width, double textScale);
inline int gridRows(int tiles, int columns) {
    return columns <= 0 ? 0 : (tiles + columns - 1) / columns;
}

// What the continue action hands the reader: the key of the picture to show while the page
// loads (none when the position is in another edition) and the location to go to.
struct ContinuePlan {
    std::optional<SnapshotKey> key;
    QString location;
    bool operator==(const ContinuePlan&) const = default;
};
// `elderly`: the elderly layout's action, which always opens the saved position.
ContinuePlan continuePlan(const std::optional<ReadingPositionRow>& position, const QString& editionName,
                          const QString& lookKey, QSize window, bool elderly = false);

}  // namespace home
}  // namespace norvex
