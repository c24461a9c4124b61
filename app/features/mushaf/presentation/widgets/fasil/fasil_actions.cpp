/*
 * Carries out what a user can do with a bookmark set from a sheet: create, place, move, rename,
 * recolour and delete. Each action wraps its scope in a shared ActionRun, returns the future of
 * its `done`, and chains dialogs and database writes through followFuture, with the run captured
 * by the continuations. Since the sheet or window may go away between steps, the steps that depend
 * on them test or look them up again. A successful write closes the sheet if it is still up.
 */
#include "features/mushaf/presentation/widgets/fasil/fasil_actions.h"

#include "core/async/follow_future.h"
#include "core/db/user/user_database.h"
#include "core/platform/haptics.h"
#include "core/settings/settings_controller.h"
#include "core/ui/kit/modal_route.h"
#include "features/mushaf/presentation/fawasil_screens.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_colors.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_dialogs.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_just_placed.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_messages.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_style_chooser.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_texts.h"
#include "l10n/app_localizations.h"

namespace norvex {

// A sheet object can still exist after it was closed, so the pointer alone does not settle it.
bool FasilSheetScope::sheetShown() const {
    return sheet && !sheet->isClosed();
}

// Does nothing on a second call or after the user has dismissed the sheet, so callers need no
// check of their own.
void FasilSheetScope::closeSheet() const {
    if (sheetShown()) sheet->close();
}

namespace {

// Prefers the language at the sheet's context, then the window's; with both gone it falls back to
// the Arabic texts, so a run has texts in every case.
const AppLocalizations& actionTextsOf(const FasilSheetScope& s) {
    if (s.context) return AppLocalizations::of(*s.context);
    if (s.messageHost) return AppLocalizations::of(*s.messageHost);
    return lookupAppLocalizations(AppLocale::ar);
}

// What every action holds on to: the scope, the texts of the language in force when it began,
// and the object its continuations live with (the window, which outlives the sheet).
struct ActionRun {
    // Held by value, because the caller's scope may be gone by the time a dialog or write
    // finishes.
    FasilSheetScope scope;
    const AppLocalizations* l10n;
    QPointer<QObject> anchor;
    // No action here completes this by hand; they only take its future, before any early return,
    // so the caller gets one on every path.
    std::shared_ptr<ActionDone> done = ActionDone::make();

    // The preference is the reverse of dialogHost(): the anchor is the window where there is one,
    // while dialogs open over the sheet's own context first. The anchor is also picked once,
    // whereas dialogHost() chooses anew at each call.
    explicit ActionRun(const FasilSheetScope& s)
        : scope(s),
          l10n(&actionTextsOf(s)),
          anchor(s.messageHost ? static_cast<QObject*>(s.messageHost.data()) : s.context.data()) {}

    const UserDatabase& db() const { return scope.container->read(userDatabaseProvider); }
    QWidget* dialogHost() const { return scope.context ? scope.context.data() : scope.messageHost.data(); }

    // A write that failed: said in a snack bar, nothing else.
    auto failed() const {
        // Captures just the host and the texts, so the handler does not depend on the run.
        return [host = scope.messageHost, texts = l10n](const std::exception_ptr& error) {
            showFasilMessage(host, fasilFailureText(*texts, error, fasil_texts::notSaved));
        };
    }
    // A dialog or sheet that went away with its window: nothing to say.
    static auto quietly() {
        return [](const std::exception_ptr&) {};
    }
    // Close the sheet and say "Saved", while the sheet is still shown.
    void savedAndClosed() const {
        // When the sheet was dismissed while the write ran, the write stands but no message
        // appears.
        if (!scope.sheetShown()) return;
        scope.closeSheet();
        showFasilMessage(scope.messageHost, l10n->pick(fasil_texts::saved));
    }
    void closeIfShown() const { scope.closeSheet(); }
    void openManageSheet(const FasilTarget& here) const {
        QWidget* context = dialogHost();
        // Closing comes first so that the manage sheet replaces this one instead of opening on top
        // of it. With no widget left to host it, only the closing happens.
        scope.closeSheet();
        if (context)
            scope.container->read(fawasilScreensProvider)
                .showFawasilManageSheet(context, *scope.container, here.verse, here.page);
    }
};

}  // namespace

// Settles a style, then asks for a name, then writes the new set. A dismissed dialog, an empty
// name or a sheet closed in between ends the action without a write or a message.
QFuture<void> addFasilHere(const FasilSheetScope& scope, const QList<BookmarkSetRow>& rows, const FasilTarget& here) {
    auto run = std::make_shared<ActionRun>(scope);
    QFuture<void> result = run->done->future();
    // A full list leads to the manage sheet before any dialog opens. This count comes from the
    // caller's rows; the error handler of the write below covers the database refusing for the
    // same limit.
    if (rows.size() >= kFawasilLimit) {
        run->openManageSheet(here);
        return result;
    }
    QWidget* host = run->dialogHost();
    if (!host || !run->anchor) return result;
    const bool rowsExist = !rows.isEmpty();
    followFuture(
        ensureFasilStyle(host, *scope.container, rowsExist), run->anchor,
        [run, rows, here](const std::optional<FasilStyle>& style) {
            if (!style || !run->scope.sheetShown()) return;
            // Looked up again, since the first host may have been destroyed while the style was
            // being settled.
            QWidget* over = run->dialogHost();
            if (!over) return;
            followFuture(
                showFasilNameDialog(over), run->anchor,
                [run, rows, here, chosen = *style](const std::optional<QString>& name) {
                    if (!name || name->isEmpty() || !run->scope.sheetShown()) return;
                    markFasilJustPlaced();
                    run->scope.container->read(hapticsProvider).lightImpact();
                    const quint32 colour = newFasilColor(chosen, rows);
                    // The colour is widened from 32 unsigned bits, so a value with the top bit
                    // set, such as 0xFF00AA55, is passed on as the positive 4278233685 and not as
                    // a negative number.
                    followFuture(
                        run->db().addBookmarkSet(*name, qint64(colour), here.verse.surah, here.verse.ayah, here.page),
                        run->anchor, [run](qint64) { run->savedAndClosed(); },
                        [run, here](const std::exception_ptr& error) {
                            // Rethrown to sort the error by type. A reached limit opens the manage
                            // sheet if this sheet is still up and is otherwise dropped; other
                            // errors fall through the empty handler to the snack bar below.
                            try {
                                std::rethrow_exception(error);
                            } catch (const FawasilLimitReached&) {
                                if (run->scope.sheetShown()) run->openManageSheet(here);
                                return;
                            } catch (...) {
                            }
                            run->failed()(error);
                        });
                },
                ActionRun::quietly());
        },
        ActionRun::quietly());
    return result;
}

// Opens no dialog, so an anchor is enough to go on. The write starts whether or not the sheet is
// still shown; only the "Saved" message depends on that.
QFuture<void> placeFasilHere(const FasilSheetScope& scope, const BookmarkSetRow& row, const FasilTarget& here) {
    auto run = std::make_shared<ActionRun>(scope);
    QFuture<void> result = run->done->future();
    if (!run->anchor) return result;
    markFasilJustPlaced();
    followFuture(
        run->db().moveBookmarkSet(row.id, here.verse.surah, here.verse.ayah, here.page), run->anchor,
        [run](qint64) { run->savedAndClosed(); }, run->failed());
    return result;
}

// Makes the same write as placeFasilHere(), but success closes the sheet without a message.
QFuture<void> moveFasilHere(const FasilSheetScope& scope, const BookmarkSetRow& row, const FasilTarget& target) {
    auto run = std::make_shared<ActionRun>(scope);
    QFuture<void> result = run->done->future();
    if (!run->anchor) return result;
    markFasilJustPlaced();
    followFuture(
        run->db().moveBookmarkSet(row.id, target.verse.surah, target.verse.ayah, target.page), run->anchor,
        [run](qint64) { run->closeIfShown(); }, run->failed());
    return result;
}

// The dialog starts from the current name. Unlike addFasilHere(), nothing checks the sheet once
// the dialog returns, so a name confirmed after the sheet closed is still written and
// closeIfShown() then has nothing to do.
QFuture<void> renameFasil(const FasilSheetScope& scope, const BookmarkSetRow& row) {
    auto run = std::make_shared<ActionRun>(scope);
    QFuture<void> result = run->done->future();
    QWidget* host = run->dialogHost();
    if (!host || !run->anchor) return result;
    followFuture(
        showFasilNameDialog(host, row.name), run->anchor,
        [run, id = row.id](const std::optional<QString>& name) {
            if (!name || name->isEmpty()) return;
            // Only the name carries a value and the colour stays empty; recolorFasil() makes the
            // same call the other way round.
            followFuture(
                run->db().updateBookmarkSet(id, *name, std::nullopt), run->anchor,
                [run](qint64) { run->closeIfShown(); }, run->failed());
        },
        ActionRun::quietly());
    return result;
}

// The caller has already chosen the colour, so the write starts at once with no dialog before it.
QFuture<void> recolorFasil(const FasilSheetScope& scope, const BookmarkSetRow& row, quint32 colour) {
    auto run = std::make_shared<ActionRun>(scope);
    QFuture<void> result = run->done->future();
    if (!run->anchor) return result;
    followFuture(
        run->db().updateBookmarkSet(row.id, std::nullopt, qint64(colour)), run->anchor,
        [run](qint64) { run->closeIfShown(); }, run->failed());
    return result;
}

QFuture<void> confirmDeleteFasil(const FasilSheetScope& scope, const BookmarkSetRow& row) {
    auto run = std::make_shared<ActionRun>(scope);
    QFuture<void> result = run->done->future();
    QWidget* host = run->dialogHost();
    if (!host || !run->anchor) return result;
    // The whole row is captured, not just its id as in renameFasil(), because the delete with undo
    // takes the full row.
    followFuture(
        showFasilDeleteDialog(host, row.name), run->anchor,
        [run, row](bool confirmed) {
            if (!confirmed) return;
            const FawasilScreens& screens = run->scope.container->read(fawasilScreensProvider);
            followFuture(
                screens.deleteBookmarkSetWithUndo(run->scope.messageHost, *run->l10n, run->db(), row), run->anchor,
                [run](bool deleted) {
                    // A false result leaves the sheet open as it was.
                    if (deleted) run->closeIfShown();
                },
                ActionRun::quietly());
        },
        ActionRun::quietly());
    return result;
}

}  // namespace norvex
