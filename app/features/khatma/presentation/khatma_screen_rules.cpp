/*
 * Turns loaded plan data into the values that the plan screen and its settings sheet show. Nothing
 * here keeps state: results are built from the arguments, and only toggleRestDay writes to one of
 * them. The visible texts take their digits from the localization's number formatter. The settings
 * form starts from initialCounting and countingChoices, changes its days through toggleRestDay and
 * gets its answer from editedPlan.
 */
#include "features/khatma/presentation/khatma_screen_rules.h"

#include "features/khatma/presentation/khatma_texts.h"
#include "l10n/app_localizations.h"
#include "l10n/shared_formats.h"

#include <algorithm>
#include <cmath>

namespace norvex {

KhatmaBody khatmaBodyFor(const KhatmaBodyInputs& in) {
    if (in.open == LoadPhase::loading) return KhatmaBody::loading;
    if (in.open == LoadPhase::failed) return KhatmaBody::failure;
    if (in.plan) {
        if (in.openUuids.contains(*in.plan)) return KhatmaBody::active;
        // The completed plans matter only once the named plan is not among the open ones, so a
        // slow or failed load of them can't hide an open plan.
        if (in.completedPlan == LoadPhase::loading) return KhatmaBody::loading;
        if (in.completedPlan == LoadPhase::failed) return KhatmaBody::failure;
        if (in.completedPlanFound) return KhatmaBody::completed;
    }
    // A route naming a plan found in neither list ends here too, with the same body as a route
    // naming none.
    return in.openUuids.isEmpty() ? KhatmaBody::empty : KhatmaBody::overview;
}

int primaryPlanIndex(const QList<KhatmaStatus>& statuses) {
    for (int i = 0; i < statuses.size(); ++i)
        if (statuses[i].khatmah().isPrimary) return i;
    return 0;
}

Khatmah restartedPlan(const Khatmah& completed, const Day& today, const QDateTime& now) {
    // Fields not reset below, such as the title and the counting mode, carry over.
    Khatmah k = completed;
    k.uuid.clear();
    k.startDate = today;
    // A plan from 1 to 30 March spans 29 days, so restarted on 10 May it aims at 8 June. A target
    // before the start counts as a span of 0 and gives today.
    if (completed.targetDate)
        k.targetDate = today.add(std::max<qint64>(0, completed.targetDate->difference(completed.startDate)));
    else
        k.targetDate.reset();
    k.planFrom.reset();
    k.isPrimary = true;
    k.status = KhatmahStatus::active;
    k.pauses.clear();
    k.createdAt = now;
    k.completedAt.reset();
    return k;
}

QString pageCountText(const AppLocalizations& l10n, int read, int total) {
    const NumberFormatter n = l10n.numbers();
    return l10n.pageOfPages(n(read), total, n(total));
}

QString pageSpanText(const AppLocalizations& l10n, int from, int to) {
    using namespace khatma_screen_texts;
    const NumberFormatter n = l10n.numbers();
    return l10n.pick(pagesFrom) + n(from) + l10n.pick(pagesTo) + n(to);
}

QString pagesLeftText(const AppLocalizations& l10n, int count) {
    using namespace khatma_screen_texts;
    return l10n.pick(pagesCountPrefix) + l10n.numbers()(count) + l10n.pick(pagesCountSuffix);
}

QString planEndText(const AppLocalizations& l10n, const KhatmaStatus& status) {
    using namespace khatma_screen_texts;
    const Day end = status.projectedEnd().value_or(status.day());
    return l10n.pick(endsOn) + shortDateText(l10n, end.date()) + QStringLiteral(" · ") + l10n.pick(daysLeft) +
           l10n.numbers()(status.daysLeft());
}

QString progressAccessibleValue(double progress) {
    // 0.125 gives 12.5 and so "13%". The value is not clamped.
    return QString::number(std::lround(100.0 * progress)) + QLatin1Char('%');
}

CountingMode initialCounting(const Khatmah& plan) {
    // countingChoices(true) has no "ask" entry, so a primary plan stored with it needs a mode that
    // is in the list.
    return plan.isPrimary && plan.counting == CountingMode::ask ? CountingMode::automatic : plan.counting;
}

QList<CountingMode> countingChoices(bool primary) {
    if (primary) return {CountingMode::wirdConfirm, CountingMode::automatic, CountingMode::manual};
    return {CountingMode::wirdConfirm, CountingMode::automatic, CountingMode::ask, CountingMode::manual};
}

bool toggleRestDay(QSet<int>& days, int weekday) {
    if (weekday < 1 || weekday > 7) return false;
    // Removal is tried before the limit is tested, so a full set of six can still lose a day.
    if (days.contains(weekday)) {
        days.remove(weekday);
        return true;
    }
    if (days.size() >= 6) return false;
    days.insert(weekday);
    return true;
}

Khatmah editedPlan(const Khatmah& plan, const QString& nameText, CountingMode counting, bool autoRestart,
                   const QSet<int>& restDays) {
    const QString name = nameText.trimmed();
    return plan.copyWith({.title = name.isEmpty() ? plan.title : name,
                          .restWeekdays = restDays,
                          .counting = counting,
                          .autoRestart = autoRestart});
}

}  // namespace norvex
