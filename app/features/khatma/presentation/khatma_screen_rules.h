#pragma once

// The decisions of the plan screen, as plain functions over values: which body the screen shows,
// which open plan leads the overview, the plan a completed one starts again as, the texts of page
// counts and portions, the progress bar's spoken value and the choices of the settings sheet.

#include "core/settings/counting_mode.h"
#include "features/khatma/domain/khatma_status.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace norvex {

class AppLocalizations;

enum class LoadPhase { loading, failed, ready };

enum class KhatmaBody { loading, failure, active, completed, empty, overview };

struct KhatmaBodyInputs {
    LoadPhase open = LoadPhase::loading;
    QStringList openUuids{};                       // the open plans, in the provider's order
    std::optional<QString> plan{};                 // the route's "plan"
    LoadPhase completedPlan = LoadPhase::loading;  // of that plan among the completed ones
    bool completedPlanFound = false;
};

// Loading, then failure, then the named open plan, then the named completed plan, then the empty
// state for no open plan, else the overview.
KhatmaBody khatmaBodyFor(const KhatmaBodyInputs& in);

// The index of the first primary plan, else 0 (the list is not empty).
int primaryPlanIndex(const QList<KhatmaStatus>& statuses);

// The plan a completed one starts again as: a new plan from `today` keeping the span from its
// start to its target (none without one), primary and active, without pauses, made `now`.
Khatmah restartedPlan(const Khatmah& completed, const Day& today, const QDateTime& now);

// "12 of 604 pages" / "١٢ من ٦٠٤ صفحة", the plural chosen on the number of pages.
QString pageCountText(const AppLocalizations& l10n, int read, int total);
// "Pages 3 to 7" / "من صفحة ٣ إلى صفحة ٧".
QString pageSpanText(const AppLocalizations& l10n, int from, int to);
// "4 pages" / "عدد الصفحات: ٤".
QString pagesLeftText(const AppLocalizations& l10n, int count);

// "Ends on " + the projected end (the status day without one) + " · Days left: " + days.
QString planEndText(const AppLocalizations& l10n, const KhatmaStatus& status);

// 100 × progress to the nearest whole number, halves away from zero, with "%", plain digits.
QString progressAccessibleValue(double progress);

// What the counting drop-down starts on: a primary plan never asks.
CountingMode initialCounting(const Khatmah& plan);
// The drop-down's choices in their order; "ask" only for a plan that is not primary.
QList<CountingMode> countingChoices(bool primary);
// Turns a rest weekday on or off; a seventh rest day is refused (false, nothing changes).
bool toggleRestDay(QSet<int>& days, int weekday);
// The plan the settings sheet gives back: the trimmed name (the old title when it is empty).
Khatmah editedPlan(const Khatmah& plan, const QString& nameText, CountingMode counting, bool autoRestart,
                   const QSet<int>& restDays);

}  // namespace norvex
