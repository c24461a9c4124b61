#pragma once

// What the plan screen's controls do: each runs its plan-service call and says what went wrong
// while its view is still shown. A call that finishes after its view has gone still completes;
// its failure is then logged, never rethrown into the event loop. No control is disabled while a
// call runs: the plan service runs changes one after the other, so a second press is harmless.

#include "core/providers/provider_container.h"
#include "core/settings/settings_enums.h"
#include "features/khatma/domain/khatmah.h"
#include "features/khatma/domain/pending_credit.h"
#include "l10n/bilingual_text.h"

#include <QFuture>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace norvex {

class KhatmaStatus;

// The location of one plan: "/khatma?plan=<uuid>".
QString khatmaPlanLocation(const QString& uuid);

// What the views may ask of the screen. Every member is set by `khatmaActionsFor`.
struct KhatmaActions {
    std::function<void(const QString& location)> push;
    std::function<void(const QString& uuid)> openPlan;
    // The reader at `page` of `edition` (through the plan service's link), replacing the screen.
    std::function<void(MushafEdition edition, int page)> read;
    std::function<void(const QString& uuid)> confirmWird;
    std::function<void(const PendingCredit& pending)> accept;
    std::function<void(const PendingCredit& pending)> decline;
    std::function<void(const QString& uuid)> catchUp;
    // Picks a reminder time from `current` (20:00 when none).
    std::function<void(const QString& uuid, std::optional<int> current)> pickReminder;
    std::function<void(const QString& uuid)> clearReminder;
    std::function<void(const QString& uuid)> makePrimary;
    std::function<void(const QString& uuid)> pause;
    std::function<void(const QString& uuid)> resume;
    std::function<void(const Khatmah& plan)> editSettings;
    std::function<void(const QString& uuid)> askDelete;
};

// The actions over the container, their dialogs and messages shown over `view`.
KhatmaActions khatmaActionsFor(QWidget* view, ProviderContainer& container);

namespace khatma_handlers {

// The text of a failure for the user: a user-facing error's message in `locale`, another
// error's own text.
QString failureText(const std::exception_ptr& error, const QString& locale);

// Follows a service call: a failure shows `prefix` + its text in a snack bar while `view` is
// shown, or is only logged (with `what`) when there is no prefix or the view has gone. The
// future finishes once the call and its message are over; it never fails.
QFuture<void> followCall(QWidget* view, ProviderContainer& container, QFuture<void> call,
                         std::optional<BilingualText> prefix, const QString& what);

QFuture<void> openReader(QWidget* view, ProviderContainer& container, MushafEdition edition, int page);
// The catch-up sheet, then the chosen catch-up.
QFuture<void> chooseCatchUp(QWidget* view, ProviderContainer& container, const QString& uuid);
// The time picker from `current` (20:00 when none), then the new reminder time.
QFuture<void> pickReminder(QWidget* view, ProviderContainer& container, const QString& uuid,
                           std::optional<int> current);
// The settings sheet, then the edited plan stored.
QFuture<void> editSettings(QWidget* view, ProviderContainer& container, const Khatmah& plan);
// The delete dialog, then the plan deleted when confirmed.
QFuture<void> confirmDelete(QWidget* view, ProviderContainer& container, const QString& uuid);

}  // namespace khatma_handlers

}  // namespace norvex
