#pragma once

// What the bookmark sheets of the reader open of the bookmark screens: the management sheet at
// the limit of eight, the editor of one bookmark's own look, and the delete with its undo. Tests
// put recording objects in its place.

#include "core/db/user/bookmark_tables.h"
#include "core/providers/provider_container.h"
#include "core/quran/verse_key.h"

#include <QFuture>
#include <QPointer>
#include <QWidget>

namespace norvex {

class AppLocalizations;
class UserDatabase;

// Deletes the set, then says "Bookmark deleted" over the window of `host` with "Undo", which
// puts the very row back (UserDatabase::restoreBookmarkSets). A failed delete or restore is said
// in a snack bar instead. The result is whether the set was deleted; it never fails.
QFuture<bool> deleteBookmarkSetWithUndo(const QPointer<QWidget>& host, const AppLocalizations& l10n,
                                        const UserDatabase& db, const BookmarkSetRow& row);

class FawasilScreens {
public:
    virtual ~FawasilScreens() = default;
    // The management sheet, opened when a new bookmark would be the ninth, for the place that
    // was being saved.
    virtual void showFawasilManageSheet(QWidget* context, ProviderContainer& container, VerseKey verse,
                                        qint64 page) const;
    // The editor of `row`'s own look, cloth and colour.
    virtual void showFasilStyleEditor(QWidget* context, ProviderContainer& container, const BookmarkSetRow& row) const;
    virtual QFuture<bool> deleteBookmarkSetWithUndo(const QPointer<QWidget>& host, const AppLocalizations& l10n,
                                                    const UserDatabase& db, const BookmarkSetRow& row) const;
};

inline const Provider<FawasilScreens> fawasilScreensProvider{
    "fawasilScreensProvider", [](Ref&) { return std::make_shared<const FawasilScreens>(); }};

}  // namespace norvex
