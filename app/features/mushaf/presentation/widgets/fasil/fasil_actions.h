#pragma once

// What the rows of the bookmark sheets do. Each action runs its steps one after the other
// (dialogs, then the user database) and gives a future that completes when it has ended, however
// it ended. A step after a wait goes on only while the sheet is still shown, and stops quietly
// otherwise (a change already written stays written). A failed write is said in a snack bar
// ("Could not save the bookmark" unless the error has its own message) and nothing else happens;
// only the limit of eight leads to the management sheet.

#include "core/db/user/bookmark_tables.h"
#include "core/providers/provider_container.h"
#include "core/quran/verse_key.h"

#include <QFuture>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace norvex {

class ModalRoute;

// Taken when a sheet opens.
struct FasilSheetScope {
    ProviderContainer* container = nullptr;
    QPointer<QWidget> context;      // what the sheet was opened from; dialogs open over its window
    QPointer<ModalRoute> sheet;     // the sheet itself
    QPointer<QWidget> messageHost;  // the window that shows the sheet's messages, also after it closed

    bool sheetShown() const;
    void closeSheet() const;
};

// A place to move a bookmark to: a verse and its page.
struct FasilTarget {
    VerseKey verse;
    qint64 page = 0;
    bool operator==(const FasilTarget&) const = default;
};

// "New bookmark": with 8 or more rows the management sheet; else the style (asked once), the
// name, the automatic colour, the add, then the sheet closes with "Saved".
QFuture<void> addFasilHere(const FasilSheetScope& scope, const QList<BookmarkSetRow>& rows, const FasilTarget& here);
// A bookmark row of the save sheet: moves the set here, closes the sheet, "Saved".
QFuture<void> placeFasilHere(const FasilSheetScope& scope, const BookmarkSetRow& row, const FasilTarget& here);
// "Move to this page" of the mark sheet.
QFuture<void> moveFasilHere(const FasilSheetScope& scope, const BookmarkSetRow& row, const FasilTarget& target);
// "Rename": asks the name; a non-empty one is stored and the sheet closes; else it stays open.
QFuture<void> renameFasil(const FasilSheetScope& scope, const BookmarkSetRow& row);
// A colour swatch: stores the colour and closes the sheet.
QFuture<void> recolorFasil(const FasilSheetScope& scope, const BookmarkSetRow& row, quint32 colour);
// "Delete": asks first; only a confirmed delete removes the set (with its undo) and closes.
QFuture<void> confirmDeleteFasil(const FasilSheetScope& scope, const BookmarkSetRow& row);

}  // namespace norvex
