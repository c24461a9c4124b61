#pragma once

// The list of the first-run reciter step: one radio row per reciter of the current reading, in
// the list's order, each with the reciter's title as a meta line and the reciter's picture at
// its end; the row of the selected reciter is checked. An empty list says that this build has
// no reciters.

#include "core/db/content/content_tables.h"
#include "features/onboarding/presentation/onboarding_radio_row.h"
#include "features/onboarding/presentation/onboarding_step_screen.h"

#include <QList>

#include <optional>

namespace norvex {

class AppLocalizations;

class ReciterList : public OnboardingCard {
    Q_OBJECT
public:
    ReciterList(const QList<ReciterRow>& reciters, std::optional<qint64> selected, const AppLocalizations& l10n,
                const QColor& ink, QWidget* parent = nullptr);

    const QList<OnboardingRadioRow*>& rows() const { return rows_; }

Q_SIGNALS:
    void chosen(qint64 reciterId);

private:
    QList<OnboardingRadioRow*> rows_;
};

}  // namespace norvex
