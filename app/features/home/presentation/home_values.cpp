/*
 * Turns stored progress and the saved reading position into the strings, percentages, links and
 * sizes that the home screen displays. The functions keep no state: each result depends on its
 * arguments alone. Percentages go through roundedPercent, which bounds them, and displayed numbers
 * through the formatter of the localizations, while links carry plain digits. A missing position
 * stands for surah 1, verse 1, page 1, whereas a missing surah list gives no hero row or line at
 * all.
 */
#include "features/home/presentation/home_values.h"

#include "core/ui/number_formats.h"
#include "features/home/presentation/home_texts.h"
#include "l10n/app_localizations.h"
#include "l10n/shared_formats.h"

#include <QUrlQuery>

#include <algorithm>
#include <cmath>

namespace norvex::home {

namespace {

qint64 roundedPercent(double share) {
    // NaN and infinity have no integer value, so they must be caught before the cast below.
    if (!std::isfinite(share)) return 0;
    return std::clamp<qint64>(qint64(std::round(share * 100)), 0, 100);
}

}  // namespace

QString todaySubtitle(const WirdProgress& progress, const AppLocalizations& l10n) {
    const NumberFormatter n = l10n.numbers();
    return l10n.pick(home_texts::todaysPortion) + QStringLiteral(": ") + l10n.pick(home_texts::pagesFrom) +
           n(progress.span.from) + l10n.pick(home_texts::pagesTo) + n(progress.span.to);
}

TodayValues todayValues(const WirdProgress& progress, const AppLocalizations& l10n) {
    // Both ends of the span count: pages 21 to 40 are 20 pages. The lower bound of 1 keeps the
    // division below from a zero or negative divisor when the ends are reversed.
    const int span = std::clamp(progress.span.to - progress.span.from + 1, 1, kLastPage);
    // With 5 of 20 pages left the share is 0.75. It is not clamped here: 25 pages left of 20 gives
    // -0.25 as progress, while the percent text reads 0.
    const double share = 1.0 - double(progress.pagesLeft) / span;
    return {.title = l10n.pick(home_texts::today),
            .subtitle = todaySubtitle(progress, l10n),
            .progress = share,
            .percent = percentText(roundedPercent(share), l10n)};
}

QUrl todayLink(const WirdProgress& progress, MushafEdition planEdition) {
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("page"), QString::number(progress.span.from));
    query.addQueryItem(QStringLiteral("edition"), toName(planEdition));
    QUrl link;
    link.setQuery(query);
    return link;
}

QUrl planContinueLink(const QString& planUuid) {
    QUrl link;
    link.setScheme(QStringLiteral("norvex"));
    link.setHost(QStringLiteral("khatmah"));
    // The leading slash is required: a QUrl that has a host is invalid when its path does not
    // start with one.
    link.setPath(QStringLiteral("/") + planUuid + QStringLiteral("/continue"));
    return link;
}

std::optional<SurahRow> heroSurahRow(const std::optional<QList<SurahRow>>& surahs,
                                     const std::optional<ReadingPositionRow>& position) {
    if (!surahs) return std::nullopt;
    // Surah numbers start at 1 and list indexes at 0, so surah 2 is read from index 1. This relies
    // on the list being complete from surah 1 and in surah order.
    const qint64 index = (position ? position->surah : 1) - 1;
    // A position written by another device may name a surah this list does not hold.
    if (index < 0 || index >= surahs->size()) return std::nullopt;
    return surahs->at(index);
}

std::optional<QString> heroMeta(const std::optional<QList<SurahRow>>& surahs,
                                const std::optional<ReadingPositionRow>& position, const AppLocalizations& l10n) {
    if (!surahs) return std::nullopt;
    const std::optional<SurahRow> row = heroSurahRow(surahs, position);
    // A surah the list does not hold leaves the name empty, but the line is still built with its
    // verse and page.
    const QString name = row ? (l10n.isArabicLocale() ? row->nameAr : row->nameEn) : QString();
    const NumberFormatter n = l10n.numbers();
    return name + l10n.pick(home_texts::metaVerse) + n(position ? position->ayah : 1) +
           l10n.pick(home_texts::metaPage) + n(position ? position->page : 1);
}

QString tafsirLocation(const std::optional<ReadingPositionRow>& position) {
    // The numbers go in unformatted, so the route holds Western digits in both languages.
    return QStringLiteral("/mushaf/tafsir?s=%1&a=%2")
        .arg(position ? position->surah : 1)
        .arg(position ? position->ayah : 1);
}

int journeyPercent(const Journey& journey) {
    // Also keeps the division below from a zero divisor.
    if (journey.memorized <= 0) return 0;
    // Verses recited accurately need no memorisation strength, so the share can pass 1.
    return int(roundedPercent(double(journey.mastered) / double(journey.memorized)));
}

QString journeySummary(const Journey& journey, const AppLocalizations& l10n) {
    if (journey.memorized <= 0) return l10n.pick(home_texts::journeyEmpty);
    const NumberFormatter n = l10n.numbers();
    return l10n.memorizedVerses(journey.memorized, n(journey.memorized), n(journey.mastered));
}

QString ladderLabel(int juz, double memorized, double mastered, const AppLocalizations& l10n) {
    const NumberFormatter n = l10n.numbers();
    const QString j = n(juz);
    const QString m = n(roundedPercent(memorized));
    const QString t = n(roundedPercent(mastered));
    if (l10n.isEnglish())
        return QStringLiteral("Juz ") + j + QStringLiteral(": ") + m + QStringLiteral("% memorized, ") + t +
               QStringLiteral("% mastered");
    return QStringLiteral("الجزء ") + j + QStringLiteral(": محفوظ ") + m + QStringLiteral("٪، متقن ") + t +
           QStringLiteral("٪");
}

double bentoUnit(std::optional<double> height, double textScale) {
    // The inverse of bentoHeight: a height of 836 gives (836 - 36) / 4 = 200. Without a height the
    // second term is -9, so the minimum of 128 times the text scale wins.
    return std::max(128.0 * textScale, (height.value_or(0) - 36) / 4);
}

int medallionColumns(double width, double textScale) {
    // Counts columns of 100 scaled pixels with gaps of 10; the 10 added to the width makes up for
    // the last column having no gap after it. A width of 320 gives 330 / 110 = 3 columns at scale
    // 1, and 330 / 160, so 2, at scale 1.5.
    const int n = int(std::floor((width + 10) / (100 * textScale + 10)));
    return std::clamp(n, 2, 3);
}

ContinuePlan continuePlan(const std::optional<ReadingPositionRow>& position, const QString& editionName,
                          const QString& lookKey, QSize window, bool elderly) {
    ContinuePlan plan;
    std::optional<int> page;
    if (!position)
        page = 1;
    else if (position->edition == editionName)
        page = int(position->page);
    // A position in another edition leaves the page unset, because its page number belongs to that
    // edition, and so no key is made.
    if (page)
        plan.key = SnapshotKey{.edition = editionName,
                               .page = *page,
                               .look = lookKey,
                               .landscape = window.width() > window.height(),
                               .width = window.width(),
                               .height = window.height()};
    // The page is named just for a normal layout without a saved position; otherwise the reader is
    // left to open its own position.
    plan.location =
        position || elderly ? QStringLiteral("/mushaf?entry=home") : QStringLiteral("/mushaf?page=1&entry=home");
    return plan;
}

}  // namespace norvex::home
