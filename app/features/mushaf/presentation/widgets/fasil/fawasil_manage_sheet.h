#pragma once

// The sheet shown when a new bookmark would pass the limit of eight rows (fixed marks count):
// a heading that says why, and the user's own bookmarks, each with "Move here" (to the place
// that was being saved) and "Delete" (with Undo). It follows the watched rows while open; its
// messages go to the window it was opened over, so they outlive it.

#include "core/db/user/bookmark_tables.h"
#include "core/providers/provider_container.h"
#include "core/quran/verse_key.h"

#include <QFuture>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace norvex {

class BottomSheet;
class FasilPlaces;
class KitLabel;

// The subtitle for `total` rows: the text for 8 or fewer, else the one for rows from before the
// limit, digits in the interface's.
QString fawasilLimitSubtitle(const class AppLocalizations& l10n, qsizetype total);

class FawasilManageSheet : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(const BookmarkSetRow&)> moveHere;
        std::function<void(const BookmarkSetRow&)> remove;
    };
    FawasilManageSheet(ProviderContainer& container, Actions actions, QWidget* parent = nullptr);

    KitLabel* subtitle() const { return subtitle_; }
    // The ids of the tiles shown, in order.
    QList<qint64> shownIds() const;

private:
    void fill();

    ProviderContainer& container_;
    Actions actions_;
    FasilPlaces* places_;
    KitLabel* subtitle_;
    QVBoxLayout* tiles_;
    QList<QWidget*> shown_;
    Subscription subscription_;
};

// Opens the sheet for the place `target` on `page`; completes when it closes.
QFuture<QVariant> showFawasilManageSheet(QWidget* context, ProviderContainer& container, VerseKey target, qint64 page,
                                         BottomSheet** opened = nullptr);

}  // namespace norvex
