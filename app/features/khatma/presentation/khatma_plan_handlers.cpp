/*
 * Turns the plan screen's controls into plan-service calls, asking first in a sheet, picker or
 * dialog where a choice is needed. khatmaActionsFor binds the handlers to a view and a container
 * as a set of callbacks. Handlers that ask first go through afterAnswer, which passes the answer
 * to a step that may start a call; plain changes go straight to followCall, which reports a
 * failure. The view is held weakly and matters only for showing things, while the follow-ups hang
 * on the service, so a change still runs to its end after the screen has closed.
 */
#include "features/khatma/presentation/khatma_plan_handlers.h"

#include "core/async/follow_future.h"
#include "core/errors/errors.h"
#include "core/router/location.h"
#include "core/router/router_providers.h"
#include "core/ui/kit/alert_dialog.h"
#include "core/ui/kit/date_time_pickers.h"
#include "core/ui/kit/snack_bar.h"
#include "features/khatma/presentation/catch_up_sheet.h"
#include "features/khatma/presentation/khatma_settings_sheet.h"
#include "features/khatma/presentation/khatma_texts.h"
#include "features/khatma/services/khatma_service.h"
#include "l10n/app_localizations.h"

#include <QDebug>
#include <QPointer>
#include <QTime>
#include <QUrl>
#include <QUrlQuery>

#include <memory>

namespace norvex {

namespace {

// Minutes since midnight, the unit reminder times have throughout: 1200, which pickReminder splits
// into 20:00.
constexpr int kDefaultReminder = 20 * 60;

// A view that is alive but hidden counts as gone too, so no message appears over another screen.
bool stillShown(const QPointer<QWidget>& view) {
    return view && view->isVisible();
}

KhatmaService& serviceOf(ProviderContainer& container) {
    return *container.read(khatmaServiceProvider);
}

// The context for followFuture. Using the service instead of the view keeps callbacks coming after
// the view is destroyed; with the view as context the promises here could stay unfinished.
QObject* keeperOf(ProviderContainer& container) {
    return container.read(khatmaServiceProvider).get();
}

// Runs `next` with the answer of a sheet or dialog; the returned future finishes when the call
// `next` starts is over, at once when it starts none.
template <typename A>
QFuture<void> afterAnswer(const QFuture<A>& answer, QObject* keeper,
                          std::function<std::optional<QFuture<void>>(const A&)> next) {
    // Shared because several callbacks need the same promise, and QPromise can only be moved, not
    // copied into them.
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    const auto finish = [promise] { promise->finish(); };
    followFuture(
        answer, keeper,
        [promise, keeper, next, finish](const A& value) {
            const std::optional<QFuture<void>> call = next(value);
            // An empty optional means that the answer asks for nothing, such as a dismissed sheet,
            // so there is no call to wait for.
            if (!call) return finish();
            // A failed call ends this future normally as well; followCall has already shown or
            // logged the error by then.
            followFuture(*call, keeper, finish, [finish](const std::exception_ptr&) { finish(); });
        },
        [finish](const std::exception_ptr&) { finish(); });
    return promise->future();
}

}  // namespace

QString khatmaPlanLocation(const QString& uuid) {
    return Location{QStringLiteral("/khatma")}.add(QStringLiteral("plan"), uuid).toString();
}

namespace khatma_handlers {

// Finds the text by rethrowing the error and letting the handlers sort it by type. The user-facing
// handler stands before the general one so that the localized message is preferred to what().
QString failureText(const std::exception_ptr& error, const QString& locale) {
    try {
        // Rethrowing a null exception_ptr is undefined, so a null error skips the throw and ends
        // at "?", as does an exception of a type not derived from std::exception.
        if (error) std::rethrow_exception(error);
    } catch (const UserFacingError& e) {
        return e.messageFor(locale);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
    }
    return QStringLiteral("?");
}

// `view` may be null: the call is followed all the same, and a failure then goes to the log.
// Success is silent, and both outcomes finish the returned future.
QFuture<void> followCall(QWidget* view, ProviderContainer& container, QFuture<void> call,
                         std::optional<BilingualText> prefix, const QString& what) {
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QPointer<QWidget> watched(view);
    followFuture(
        call, keeperOf(container), [promise] { promise->finish(); },
        [promise, watched, prefix, what](const std::exception_ptr& error) {
            // Checked when the failure arrives, not when the call starts, because the view may
            // have been closed or hidden in between.
            if (prefix && stillShown(watched)) {
                const AppLocalizations& l10n = AppLocalizations::of(*watched);
                showSnackBar(watched, {.message = l10n.pick(*prefix) + failureText(error, l10n.localeName()),
                                       .key = QStringLiteral("khatma-failure")});
            } else {
                // The log text is always asked for in English, whatever language the user reads.
                qWarning().noquote() << QStringLiteral("khatma: %1 failed:").arg(what)
                                     << failureText(error, QStringLiteral("en"));
            }
            promise->finish();
        });
    return promise->future();
}

QFuture<void> openReader(QWidget* view, ProviderContainer& container, MushafEdition edition, int page) {
    QUrl link;
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("page"), QString::number(page));
    query.addQueryItem(QStringLiteral("edition"), toName(edition));
    // The link has no scheme, host or path, only the query: page 5 gives "?page=5&edition="
    // followed by the edition's name. routeForLink turns it into a route.
    link.setQuery(query);
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    ProviderContainer* c = &container;
    followFuture(
        serviceOf(container).routeForLink(link, EntryPoint::khatmahContinue), keeperOf(container),
        [promise, c](const std::optional<QString>& route) {
            // Without a route the screen stays where it is and the future still finishes.
            if (route) c->read(appRouterProvider)->go(*route);
            promise->finish();
        },
        [promise](const std::exception_ptr& error) {
            qWarning().noquote() << QStringLiteral("khatma: opening the reader failed:")
                                 << failureText(error, QStringLiteral("en"));
            promise->finish();
        });
    (void)view;
    return promise->future();
}

QFuture<void> chooseCatchUp(QWidget* view, ProviderContainer& container, const QString& uuid) {
    QPointer<QWidget> watched(view);
    ProviderContainer* c = &container;
    return afterAnswer<std::optional<RecoveryAction>>(
        showCatchUpSheet(view), keeperOf(container),
        [watched, c, uuid](const std::optional<RecoveryAction>& action) -> std::optional<QFuture<void>> {
            // A dismissed sheet leaves the plan unchanged.
            if (!action) return std::nullopt;
            // `watched` may have become null while the sheet was open; the chosen action is
            // applied even so.
            return followCall(watched, *c, serviceOf(*c).applyRecovery(*action, uuid), khatma_screen_texts::saveFailed,
                              QStringLiteral("the catch-up"));
        });
}

QFuture<void> pickReminder(QWidget* view, ProviderContainer& container, const QString& uuid,
                           std::optional<int> current) {
    // Must lie between 0 and 1439 for QTime to be valid; 1290, for example, opens the picker at
    // 1290 / 60 = 21 hours and 1290 % 60 = 30 minutes.
    const int start = current.value_or(kDefaultReminder);
    const AppLocalizations& l10n = AppLocalizations::of(*view);
    QPointer<QWidget> watched(view);
    ProviderContainer* c = &container;
    return afterAnswer<QVariant>(
        showTimePicker(view, {.key = QStringLiteral("khatma-reminder-picker"),
                              .title = l10n.pick(khatma_screen_texts::dailyReminder),
                              .initial = QTime(start / 60, start % 60)}),
        keeperOf(container), [watched, c, uuid](const QVariant& picked) -> std::optional<QFuture<void>> {
            const QTime time = picked.toTime();
            // A dismissal gives an invalid variant, and a value that is no time gives an invalid
            // QTime; neither may reach the sum below.
            if (!picked.isValid() || !time.isValid()) return std::nullopt;
            // Back to minutes since midnight: 21:30 is stored as 21 * 60 + 30 = 1290.
            return followCall(watched, *c, serviceOf(*c).setReminderTime(time.hour() * 60 + time.minute(), uuid),
                              khatma_screen_texts::saveFailed, QStringLiteral("setting the reminder"));
        });
}

QFuture<void> editSettings(QWidget* view, ProviderContainer& container, const Khatmah& plan) {
    QPointer<QWidget> watched(view);
    ProviderContainer* c = &container;
    return afterAnswer<std::optional<Khatmah>>(
        showKhatmaSettingsSheet(view, plan), keeperOf(container),
        [watched, c](const std::optional<Khatmah>& edited) -> std::optional<QFuture<void>> {
            if (!edited) return std::nullopt;
            // The sheet returns a whole plan, so the edited copy is saved as it is and `plan` is
            // not needed again.
            return followCall(watched, *c, serviceOf(*c).saveKhatmah(*edited), khatma_screen_texts::saveFailed,
                              QStringLiteral("saving the settings"));
        });
}

QFuture<void> confirmDelete(QWidget* view, ProviderContainer& container, const QString& uuid) {
    using namespace khatma_screen_texts;
    const AppLocalizations& l10n = AppLocalizations::of(*view);
    QPointer<QWidget> watched(view);
    ProviderContainer* c = &container;
    const AlertDialogSpec spec{
        .key = QStringLiteral("khatma-delete-dialog"),
        .title = l10n.pick(deleteKhatma),
        .message = l10n.pick(deleteNote),
        .actions = {{.label = l10n.pick(cancel), .value = false, .key = QStringLiteral("khatma-delete-cancel")},
                    {.label = l10n.pick(deleteAction),
                     .kind = ButtonKind::filled,
                     .value = true,
                     .key = QStringLiteral("khatma-delete-confirm")}}};
    return afterAnswer<QVariant>(showAlertDialog(view, spec), keeperOf(container),
                                 [watched, c, uuid](const QVariant& answer) -> std::optional<QFuture<void>> {
                                     // An invalid variant converts to false, so closing the dialog
                                     // without a choice counts as cancelling.
                                     if (!answer.toBool()) return std::nullopt;
                                     // No prefix is given, so a failed deletion is only logged,
                                     // even while the view is shown.
                                     return followCall(watched, *c, serviceOf(*c).deleteKhatmah(uuid), std::nullopt,
                                                       QStringLiteral("deleting the plan"));
                                 });
}

}  // namespace khatma_handlers

// The callbacks keep a plain pointer to the container, which must therefore outlive them, but only
// a weak one to the view, which need not.
KhatmaActions khatmaActionsFor(QWidget* view, ProviderContainer& container) {
    using namespace khatma_handlers;
    ProviderContainer* c = &container;
    QPointer<QWidget> v(view);
    // For changes made without a question first: the future is dropped, and a failure is logged
    // under `what` without a message to the user.
    const auto quiet = [v, c](QFuture<void> call, const QString& what) {
        (void)followCall(v, *c, std::move(call), std::nullopt, what);
    };
    KhatmaActions a;
    a.push = [c](const QString& location) { (void)c->read(appRouterProvider)->push(location); };
    a.openPlan = [c](const QString& uuid) { (void)c->read(appRouterProvider)->push(khatmaPlanLocation(uuid)); };
    // Needs no check of `v`, unlike the actions below that open something over the view, because
    // openReader does not use its view.
    a.read = [v, c](MushafEdition edition, int page) { (void)openReader(v, *c, edition, page); };
    a.confirmWird = [c, quiet](const QString& uuid) {
        quiet(serviceOf(*c).confirmWird(uuid), QStringLiteral("confirming the portion"));
    };
    a.accept = [c, quiet](const PendingCredit& p) {
        quiet(serviceOf(*c).acceptPending(p), QStringLiteral("counting a reading"));
    };
    a.decline = [c, quiet](const PendingCredit& p) {
        quiet(serviceOf(*c).declinePending(p), QStringLiteral("declining a reading"));
    };
    a.catchUp = [v, c](const QString& uuid) {
        // The sheet needs a living view to open over, so the action does nothing once the view is
        // gone. The same holds for the picker, the settings and the delete dialog.
        if (v) (void)chooseCatchUp(v, *c, uuid);
    };
    a.pickReminder = [v, c](const QString& uuid, std::optional<int> current) {
        if (v) (void)pickReminder(v, *c, uuid, current);
    };
    a.clearReminder = [c, quiet](const QString& uuid) {
        // An empty optional in place of the minutes removes the reminder; 0 would mean midnight.
        quiet(serviceOf(*c).setReminderTime(std::nullopt, uuid), QStringLiteral("clearing the reminder"));
    };
    a.makePrimary = [c, quiet](const QString& uuid) {
        quiet(serviceOf(*c).makePrimary(uuid), QStringLiteral("setting the primary plan"));
    };
    a.pause = [c, quiet](const QString& uuid) {
        quiet(serviceOf(*c).pauseKhatmah(uuid), QStringLiteral("pausing the plan"));
    };
    a.resume = [c, quiet](const QString& uuid) {
        quiet(serviceOf(*c).resumeKhatmah(uuid), QStringLiteral("resuming the plan"));
    };
    a.editSettings = [v, c](const Khatmah& plan) {
        if (v) (void)editSettings(v, *c, plan);
    };
    a.askDelete = [v, c](const QString& uuid) {
        if (v) (void)confirmDelete(v, *c, uuid);
    };
    return a;
}

}  // namespace norvex
