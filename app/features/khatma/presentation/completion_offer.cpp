/*
 * Puts two questions about a finished plan behind futures that end without an error: what the user
 * answered in the dialog, and when the attempt to create the plan again is over. Each wraps the
 * incoming future in a shared promise which the success and the failure callback both finish,
 * since a promise left open would keep the caller waiting. Nothing here links the two functions:
 * acting on a true answer is left to the caller.
 */
#include "features/khatma/presentation/completion_offer.h"

#include "core/async/follow_future.h"
#include "core/ui/kit/alert_dialog.h"
#include "core/ui/kit/content_dialog.h"
#include "core/ui/kit/kit_label.h"
#include "features/khatma/presentation/khatma_pieces.h"
#include "features/khatma/presentation/khatma_plan_handlers.h"
#include "features/khatma/presentation/khatma_screen_rules.h"
#include "features/khatma/presentation/khatma_texts.h"
#include "features/khatma/presentation/prompt_parts.h"
#include "features/khatma/services/khatma_service.h"
#include "l10n/app_localizations.h"

#include <QDateTime>
#include <QVBoxLayout>

#include <memory>

namespace norvex {

QFuture<bool> showCompletionDialog(QWidget* context, ContentDialog** opened) {
    using namespace khatma_screen_texts;
    const AppLocalizations& l10n = AppLocalizations::of(*context);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(new PromptIcon(QStringLiteral("auto_awesome"), 36, content), 0, Qt::AlignHCenter);
    auto* note = khatmaText(l10n.pick(completeNote), &khatmaBody, content);
    note->setAlignment(Qt::AlignJustify);
    note->setObjectName(QStringLiteral("khatma-complete-note"));
    column->addWidget(note);
    const ContentDialogSpec spec{
        .key = QStringLiteral("khatma-complete-dialog"),
        .title = l10n.pick(khatmaComplete),
        .centreTitle = true,
        .actions = {{.label = l10n.pick(cancel), .value = false, .key = QStringLiteral("khatma-complete-cancel")},
                    {.label = l10n.pick(useAgain),
                     .kind = ButtonKind::filled,
                     .value = true,
                     .initialFocus = true,
                     .key = QStringLiteral("khatma-complete-again")}}};
    // QPromise can't be copied, so both callbacks share it through a pointer, which also keeps it
    // alive after this function has returned.
    auto promise = std::make_shared<QPromise<bool>>();
    promise->start();
    followFuture(
        showContentDialog(context, spec, content, opened), context->window(),
        [promise](const QVariant& answer) {
            // An invalid QVariant converts to false, so a close without a value counts as Cancel.
            promise->addResult(answer.toBool());
            promise->finish();
        },
        [promise](const std::exception_ptr&) {
            // A failure answers like a refusal, so it can't start a plan.
            promise->addResult(false);
            promise->finish();
        });
    return promise->future();
}

QFuture<void> restartCompletedPlan(QWidget* view, ProviderContainer& container, const Khatmah& completed) {
    KhatmaService& service = *container.read(khatmaServiceProvider);
    // `completed` is read only here, before anything asynchronous, so the reference needn't
    // outlive this call.
    const Khatmah again = restartedPlan(completed, container.read(todayProvider).state(), QDateTime::currentDateTime());
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    // followCall() is given a QFuture<void>, while the service answers with the plan: this second
    // promise drops the value but keeps the error.
    auto made = std::make_shared<QPromise<void>>();
    made->start();
    followFuture(
        service.createKhatmah(again), &service, [made](const Khatmah&) { made->finish(); },
        [made](const std::exception_ptr& error) {
            // The error is passed on for followCall() to report; finish() is still needed after
            // it.
            made->setException(error);
            made->finish();
        });
    // Both outcomes finish the outer promise alike, which is why the caller never sees the
    // failure.
    followFuture(
        khatma_handlers::followCall(view, container, made->future(), khatma_screen_texts::createFailed,
                                    QStringLiteral("starting the plan again")),
        &service, [promise] { promise->finish(); }, [promise](const std::exception_ptr&) { promise->finish(); });
    return promise->future();
}

}  // namespace norvex
