#pragma once

// The two bookmark sheets of the reader.
// - The save sheet: "Save the current place to a bookmark", one row per bookmark set (its
//   colour and name; a tap moves it here), and "New bookmark" last. It follows the sets while
//   it is open.
// - The mark sheet of one bookmark: its name and page, "Rename" (the user's own bookmarks
//   only), the twelve colours, "Change look, cloth and colour", "Move to this page" (only with a
//   target) and "Delete". It shows the row it was given.

#include "core/db/user/bookmark_tables.h"
#include "core/providers/provider_container.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_actions.h"

#include <QFuture>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace norvex {

class BottomSheet;
class FasilSheetRow;
class FasilSwatch;

class FasilSheet : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(const BookmarkSetRow&)> place;
        std::function<void(const QList<BookmarkSetRow>&)> add;  // with the rows as last read
    };
    FasilSheet(ProviderContainer& container, Actions actions, QWidget* parent = nullptr);

    // The rows shown, in order ("New bookmark" not included).
    const QList<FasilSheetRow*>& rows() const { return rows_; }
    FasilSheetRow* newRow() const { return new_; }
    const QList<BookmarkSetRow>& sets() const { return sets_; }

private:
    void fill(const QList<BookmarkSetRow>& sets);

    ProviderContainer& container_;
    Actions actions_;
    QVBoxLayout* rowsColumn_;
    QList<FasilSheetRow*> rows_;
    FasilSheetRow* new_;
    QList<BookmarkSetRow> sets_;
    Subscription subscription_;
};

class FasilMarkSheet : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> rename;
        std::function<void(quint32)> recolor;
        std::function<void()> changeStyle;
        std::function<void()> move;
        std::function<void()> remove;
    };
    // `cell` is the swatch size: 56 in the elderly layout, else 48.
    FasilMarkSheet(const BookmarkSetRow& row, bool canMove, const QString& pageLabel, int cell, Actions actions,
                   QWidget* parent = nullptr);

    const BookmarkSetRow& row() const { return row_; }
    const QList<FasilSwatch*>& swatches() const { return swatches_; }

private:
    BookmarkSetRow row_;
    QList<FasilSwatch*> swatches_;
};

// The save sheet for `here` (the verse being read and its page), over the window of `context`.
// The future completes when the sheet closes.
QFuture<QVariant> showFasilSheet(QWidget* context, ProviderContainer& container, qint64 page, VerseKey verse,
                                 BottomSheet** opened = nullptr);

// The mark sheet of `row`; `target` is the place being read when the bookmark stands on another
// page, and `pageLabel` the bookmark's page in the interface's digits.
QFuture<QVariant> showFasilMarkSheet(QWidget* context, ProviderContainer& container, const BookmarkSetRow& row,
                                     std::optional<FasilTarget> target, const QString& pageLabel,
                                     BottomSheet** opened = nullptr);

}  // namespace norvex
