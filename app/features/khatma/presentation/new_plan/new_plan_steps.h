#pragma once

// The three steps of the new-plan form as views over its values: Plan (name, kind, template,
// range), Schedule (pacing, amount or end date, rest days, counting, primary, reminder) and
// Review (the summary card). Each is built afresh from the values; a choice hands the changed
// values back through `NewPlanEdits` and the screen builds the step again.

#include "core/db/content/content_tables.h"
#include "core/settings/settings_enums.h"
#include "features/khatma/domain/new_plan.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace norvex {

struct NewPlanStepInputs {
    const NewPlanForm& form;
    const QuranIndex* index = nullptr;        // none while loading
    const QList<SurahRow>* surahs = nullptr;  // none while loading
    MushafEdition edition = MushafEdition::madina1441;
    Day today{};
};

struct NewPlanEdits {
    std::function<void(const NewPlanForm&)> change;  // a choice: the form is built again
    std::function<void(const QString&)> rename;      // typing in the name field: nothing is rebuilt
    std::function<void()> pickEndDate;
    std::function<void(bool on)> switchReminder;
};

// Step 0. The range part needs the index and the surah list.
QWidget* buildPlanStep(const NewPlanStepInputs& in, const NewPlanEdits& edits, QWidget* parent);
// Step 1.
QWidget* buildScheduleStep(const NewPlanStepInputs& in, const NewPlanEdits& edits, QWidget* parent);
// Step 2: one card, a line of text a summary line, thin dividers between them.
QWidget* buildReviewStep(const QStringList& lines, QWidget* parent);

// The load states in place of a step: the spinning circle over "Loading…", or the failure text
// with "Try again".
QWidget* buildLoadingState(QWidget* parent);
QWidget* buildLoadFailure(const QString& error, std::function<void()> retry, QWidget* parent);

}  // namespace norvex
