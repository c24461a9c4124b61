/*
 * Deletes a bookmark set and offers to take that back, and exposes this together with two sheet
 * openers as methods of FawasilScreens. The methods only forward to free functions. The deletion
 * reports its outcome through a future, while messages and the undo action appear at the host
 * widget.
 */
#include "features/mushaf/presentation/fawasil_screens.h"

#include "core/async/follow_future.h"
#include "core/db/user/user_database.h"
#include "core/ui/kit/snack_bar.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_messages.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_style_editor.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_texts.h"
#include "features/mushaf/presentation/widgets/fasil/fawasil_manage_sheet.h"
#include "l10n/app_localizations.h"

namespace norvex {

QFuture<bool> deleteBookmarkSetWithUndo(const QPointer<QWidget>& host, const AppLocalizations& l10n,
                                        const UserDatabase& db, const BookmarkSetRow& row) {
    auto promise = std::make_shared<QPromise<bool>>();
    QFuture<bool> result = promise->future();
    promise->start();
    // Each path has to call this exactly once, or whoever waits for the future gets no answer.
    const auto finish = [promise](bool deleted) {
        promise->addResult(deleted);
        promise->finish();
    };
    // With the host already gone nothing is deleted, as there would be no place to offer the undo.
    if (!host) {
        finish(false);
        return result;
    }
    // The texts and the database are held by address, so both have to outlive the callbacks,
    // including the undo action.
    const AppLocalizations* texts = &l10n;
    followFuture(
        db.deleteBookmarkSet(row.id), host,
        [host, texts, &db, row, finish](qint64) {
            // Undo writes back the copy of the row captured here, because the database no longer
            // holds it.
            const auto undo = [host, texts, &db, row] {
                followFuture(
                    db.restoreBookmarkSets({row}), host, [] {},
                    [host, texts](const std::exception_ptr& error) {
                        showFasilMessage(host, fasilFailureText(*texts, error, fasil_texts::notRestored));
                    });
            };
            showSnackBar(host, {.message = texts->pick(fasil_texts::bookmarkDeleted),
                                .actionLabel = texts->pick(fasil_texts::undo),
                                .onAction = undo,
                                .key = QStringLiteral("fasil-deleted")});
            // The future reports true as soon as the deletion succeeds; a later undo doesn't
            // change that result.
            finish(true);
        },
        [host, texts, finish](const std::exception_ptr& error) {
            showFasilMessage(host, fasilFailureText(*texts, error, fasil_texts::notSaved));
            finish(false);
        });
    return result;
}

void FawasilScreens::showFawasilManageSheet(QWidget* context, ProviderContainer& container, VerseKey verse,
                                            qint64 page) const {
    // The namespace qualifier is needed: the bare name would find this method and call it again
    // without end. A null context makes the call do nothing.
    if (context) (void)norvex::showFawasilManageSheet(context, container, verse, page);
}

void FawasilScreens::showFasilStyleEditor(QWidget* context, ProviderContainer& container,
                                          const BookmarkSetRow& row) const {
    if (context) (void)norvex::showFasilStyleEditor(context, container, row);
}

QFuture<bool> FawasilScreens::deleteBookmarkSetWithUndo(const QPointer<QWidget>& host, const AppLocalizations& l10n,
                                                        const UserDatabase& db, const BookmarkSetRow& row) const {
    return norvex::deleteBookmarkSetWithUndo(host, l10n, db, row);
}

}  // namespace norvex
