/*
 * Shows the bookmark rows as a column of tiles and turns clicks, menu choices, accessibility
 * actions and drags into writes to the user database. The tab listens to the bookmark sets and to
 * its places helper, and either one leads to refresh, which picks the loading, empty or list page
 * and builds the tiles anew. A tile never writes by itself: it calls back into the tab, whose
 * reorder and act return futures telling how the write ended. The tab does not edit its own rows
 * after a write; they change when refresh next reads the provider. Tiles are therefore
 * short-lived, and code that waits for a menu or dialog holds ids, row copies or guarded pointers.
 */
#include "features/mushaf/presentation/index/fawasil_tab.h"

#include "core/router/router_providers.h"
#include "core/settings/app_settings.h"
#include "core/settings/settings_controller.h"
#include "core/ui/contrast.h"
#include "core/ui/kit/anchored_menu.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_icon.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/kit_texts.h"
#include "core/ui/number_formatter.h"
#include "core/ui/ui_look.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/presentation/fawasil_screens.h"
#include "features/mushaf/presentation/index/index_jump_warmer.h"
#include "features/mushaf/presentation/index/index_texts.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_dialogs.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_move_dialog.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_places.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_row_parts.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_texts.h"
#include "features/mushaf/presentation/widgets/fasil/fawasil_texts.h"
#include "features/mushaf/presentation/widgets/fasil/fawasil_writes.h"
#include "l10n/app_localizations.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace norvex {

namespace {

// Used only for the counter: its text and the accent colour it takes once the list holds this many
// rows.
constexpr qsizetype kLimit = 8;

// The style is a function of the theme, so size and height are captured by value and the colour is
// worked out on each call. A theme without a look falls back to its scheme colour. Plain text
// format keeps markup characters in a text from being interpreted.
KitLabel* mutedLabel(const QString& text, double size, double height = 1.2) {
    auto* label = new KitLabel(text, [size, height](const Theme& t) {
        TextStyle s = t.text.bodyMedium.withSize(size);
        s.colour = t.look ? t.look->muted : t.scheme.onSurfaceVariant;
        s.height = height;
        return s;
    });
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

}  // namespace

// ---- the drag handle

FasilDragHandle::FasilDragHandle(const QString& tooltip, QWidget* parent) : QWidget(parent) {
    setToolTip(tooltip);
    setCursor(Qt::OpenHandCursor);
    setFixedSize(40, 48);
    // Hidden from assistive technology, which gets the same reordering through the actions the
    // tile offers.
    setAccessibleHidden(this);
}

void FasilDragHandle::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Centres a 24 pixel icon in the fixed 40 by 48 widget: (40 - 24) / 2 = 8 across and (48 - 24)
    // / 2 = 12 down.
    paintIcon(p, QRectF(8, 12, 24, 24), QStringLiteral("drag_handle"), lookOf(this).muted);
}

void FasilDragHandle::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return QWidget::mousePressEvent(e);
    // Pressing the handle starts the drag at once.
    dragging_ = true;
    // The cursor shows the state of dragging_: closed from the press on, open again at the
    // release.
    setCursor(Qt::ClosedHandCursor);
    Q_EMIT dragStarted();
    // Accepting keeps the press from travelling up to the tile, where it would count towards a
    // click that opens the bookmark.
    e->accept();
}

void FasilDragHandle::mouseMoveEvent(QMouseEvent* e) {
    // Without button tracking by dragging_, moves that belong to no drag would be reported too.
    // The position is global because the receiver compares it with other tiles, not with this
    // handle.
    if (dragging_) Q_EMIT dragMoved(e->globalPosition().toPoint());
}

void FasilDragHandle::mouseReleaseEvent(QMouseEvent* e) {
    if (!dragging_) return QWidget::mouseReleaseEvent(e);
    // Cleared before the signal goes out, so whatever dragEnded sets off finds the handle already
    // at rest.
    dragging_ = false;
    setCursor(Qt::OpenHandCursor);
    Q_EMIT dragEnded(e->globalPosition().toPoint());
}

// ---- the tile

FasilTile::FasilTile(int position, int count, BookmarkSetRow row, const QString& place, const QString& spoken,
                     std::optional<FasilStyle> globalStyle, Callbacks callbacks, QWidget* parent)
    : QAbstractButton(parent),
      position_(position),
      count_(count),
      row_(std::move(row)),
      callbacks_(std::move(callbacks)) {
    // The parameter row has been moved from by now, so everything below must read row_ instead.
    setAccessibleRole(this, QAccessible::ListItem);
    setObjectName(QStringLiteral("fawasil-tile-") + QString::number(row_.id));
    setAccessibleName(spoken);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setMinimumHeight(64);
    const AppLocalizations& l10n = AppLocalizations::of(parent ? *parent : *this);
    // Needs position_ and count_, which the initialiser list has set. They stay fixed for the
    // tile's life: a new order brings new tiles, so the offered actions need no updating.
    setAccessibleActions(this, reorderActions());
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(12, 6, 4, 6);
    h->setSpacing(12);
    h->addWidget(new FasilRowSwatch(row_, globalStyle, this));
    text_ = new FasilRowText(row_.name, place, this);
    h->addWidget(text_, 1);
    menu_ = new KitIconButton(QStringLiteral("more_vert"),
                              l10n.pick(fawasil_texts::moveTo) + QStringLiteral(" · ") + row_.name, this);
    menu_->setObjectName(QStringLiteral("fawasil-menu-") + QString::number(row_.id));
    connect(menu_, &QAbstractButton::clicked, this, &FasilTile::openMenu);
    h->addWidget(menu_);
    handle_ = new FasilDragHandle(l10n.pick(fawasil_texts::dragHint), this);
    handle_->setObjectName(QStringLiteral("fawasil-handle-") + QString::number(row_.id));
    h->addWidget(handle_);
    // The click covers the mouse and also the Enter and Return keys, which keyPressEvent sends
    // through click(). An empty callback is simply skipped.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (callbacks_.open) callbacks_.open();
    });
}

// The order matters: openMenu builds one menu item per entry and uses the chosen index to look the
// action up again. Index 1 is rename for a named bookmark, but style for a fixed mark, which has
// no rename.
QList<FasilTileAction> FasilTile::actions() const {
    QList<FasilTileAction> out{FasilTileAction::move};
    // Fixed marks keep the names the reading screen gave them.
    if (!row_.kind) out << FasilTileAction::rename;
    out << FasilTileAction::style << FasilTileAction::remove;
    return out;
}

// With three tiles, position 0 offers only the later move, position 1 offers both and position 2
// only the earlier one. A single tile offers none.
QStringList FasilTile::reorderActions() const {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    QStringList names;
    if (position_ > 0) names << l10n.pick(fawasil_texts::moveEarlier);
    if (position_ < count_ - 1) names << l10n.pick(fawasil_texts::moveLater);
    return names;
}

// Actions are matched by their translated text, the same strings reorderActions hands out. The
// position is checked again here, so a name that does not apply to this tile, such as moving the
// first one earlier, does nothing.
void FasilTile::runAccessibleAction(const QString& name) {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    if (!callbacks_.reorder) return;
    if (name == l10n.pick(fawasil_texts::moveEarlier) && position_ > 0) callbacks_.reorder(position_, position_ - 1);
    if (name == l10n.pick(fawasil_texts::moveLater) && position_ < count_ - 1)
        callbacks_.reorder(position_, position_ + 1);
}

void FasilTile::openMenu() {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    // Kept for the answer: the menu returns only an index, which has meaning for exactly this
    // list, so the callback captures a copy of it.
    const QList<FasilTileAction> entries = actions();
    QList<MenuItemSpec> items;
    for (const FasilTileAction a : entries) {
        switch (a) {
            case FasilTileAction::move:
                items << MenuItemSpec{.label = l10n.pick(fawasil_texts::moveTo), .icon = QStringLiteral("swap_horiz")};
                break;
            case FasilTileAction::rename:
                items << MenuItemSpec{.label = l10n.pick(fawasil_texts::rename), .icon = QStringLiteral("edit")};
                break;
            case FasilTileAction::style:
                items << MenuItemSpec{.label = l10n.pick(fasil_texts::changeStyle), .icon = QStringLiteral("palette")};
                break;
            case FasilTileAction::remove:
                items << MenuItemSpec{.label = l10n.pick(kit_texts::deleteAction), .icon = QStringLiteral("delete")};
                break;
        }
    }
    const QFuture<QVariant> chosen = showAnchoredMenu(menu_, items, nullptr, QStringLiteral("fawasil-tile-menu"));
    // The menu stays open for as long as the user likes, and a refresh may delete this tile
    // meanwhile. The guarded pointer then turns null and the choice is dropped.
    const QPointer<FasilTile> self(this);
    followFuture(
        chosen, this,
        [self, entries](const QVariant& value) {
            // An invalid QVariant or one that is not a number leaves ok false, so it is told apart
            // from index 0, which is a real choice.
            bool ok = false;
            const int i = value.toInt(&ok);
            if (!self || !ok || i < 0 || i >= entries.size() || !self->callbacks_.act) return;
            self->callbacks_.act(entries[i]);
        },
        [](const std::exception_ptr&) {});
}

// Only stores the flag and asks for a repaint; paintEvent passes it on to the card drawing.
void FasilTile::setDragged(bool dragged) {
    dragged_ = dragged;
    update();
}

void FasilTile::keyPressEvent(QKeyEvent* e) {
    // Both Enter keys activate the tile like a click and go no further; other keys keep the
    // handling of QAbstractButton.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

void FasilTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The card is inset by 1 at the sides and 3 above and below, so a 400 by 64 tile draws a 398
    // by 58 card.
    paintFasilRowCard(p, this, QRectF(rect()).adjusted(1, 3, -1, -3), dragged_);
}

// ---- the tab

FawasilIndexTab::FawasilIndexTab(ProviderContainer& container, Open onOpen, QWidget* parent)
    : QWidget(parent), container_(container), onOpen_(std::move(onOpen)), places_(new FasilPlaces(container, this)) {
    setObjectName(QStringLiteral("fawasil-tab"));
    const AppLocalizations& l10n = AppLocalizations::of(parent ? *parent : *this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Pages are added in the order loading, empty, list. The first one added becomes current, so
    // the tab starts as loading, and refresh selects the list by its index 2; a page inserted
    // before it would break that.
    stack_ = new QStackedWidget;
    outer->addWidget(stack_);

    auto* loading = mutedLabel(l10n.pick(index_texts::loading), 16, 1.5);
    loading->setAlignment(Qt::AlignCenter);
    loading->setObjectName(QStringLiteral("fawasil-loading"));
    loading_ = loading;
    stack_->addWidget(loading_);

    empty_ = new QWidget;
    empty_->setObjectName(QStringLiteral("fawasil-empty"));
    auto* ev = new QVBoxLayout(empty_);
    ev->setContentsMargins(32, 32, 32, 32);
    ev->addStretch(1);
    auto* emptyText =
        mutedLabel(l10n.pick(fawasil_texts::noBookmarks) + u'\n' + l10n.pick(fasil_texts::nameHint), 15, 1.7);
    emptyText->setAlignment(Qt::AlignCenter);
    ev->addWidget(emptyText);
    ev->addSpacing(16);
    auto* openButton = new KitButton(ButtonKind::filled, l10n.pick(fawasil_texts::openMushaf));
    openButton->setIconName(QStringLiteral("menu_book"));
    openButton->setObjectName(QStringLiteral("fawasil-open-mushaf"));
    connect(openButton, &QAbstractButton::clicked, this,
            [this] { container_.read(appRouterProvider)->go(QStringLiteral("/mushaf?entry=home")); });
    ev->addWidget(openButton, 0, Qt::AlignHCenter);
    ev->addStretch(1);
    stack_->addWidget(empty_);

    auto* list = new QWidget;
    auto* lv = new QVBoxLayout(list);
    lv->setContentsMargins(0, 0, 0, 0);
    lv->setSpacing(4);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(16, 4, 16, 4);
    header->setSpacing(8);
    header->addWidget(mutedLabel(l10n.pick(fawasil_texts::dragHint), 13), 1);
    // The colour function reads rows_ when it runs, not when the label is made. Whoever changes
    // rows_ must have the label styled again, as refresh does.
    auto* counter = new KitLabel({}, [this](const Theme& t) {
        const UiLook look = UiLook::of(t);
        // Seven rows give the muted colour, eight or more the accent.
        const bool full = rows_.size() >= kLimit;
        TextStyle s = t.text.bodyMedium.withWeight(600);
        s.colour = full ? look.accent : look.muted;
        return s;
    });
    counter->setTextFormat(Qt::PlainText);
    counter->setObjectName(QStringLiteral("fawasil-count"));
    counter_ = counter;
    header->addWidget(counter_);
    lv->addLayout(header);
    scroll_ = new QScrollArea;
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->viewport()->setAutoFillBackground(false);
    auto* body = new QWidget;
    body->setAutoFillBackground(false);
    column_ = new QVBoxLayout(body);
    column_->setContentsMargins(12, 0, 12, 16);
    column_->setSpacing(4);
    // The stretch stays last and takes the spare height, which holds a short list at the top.
    // Tiles are inserted by index ahead of it.
    column_->addStretch(1);
    scroll_->setWidget(body);
    body->setAutoFillBackground(false);
    setAccessibleRole(body, QAccessible::List);
    lv->addWidget(scroll_, 1);
    stack_->addWidget(list);

    try {
        sets_ = container_.listen(bookmarkSetsProvider, this, [this] { refresh(); });
    } catch (const std::exception&) {
        // A container without a user database has no bookmarks to list: the tab stays loading.
        return;
    }
    // Set only once listening has succeeded. Until then refresh returns at once, so it never reads
    // a provider that could not be set up.
    available_ = true;
    connect(places_, &FasilPlaces::changed, this, [this] { refresh(); });
    // Draws what is already there; the two connections above only serve later changes.
    refresh();
}

bool FawasilIndexTab::showsLoading() const {
    return stack_->currentWidget() == loading_;
}

bool FawasilIndexTab::showsEmpty() const {
    return stack_->currentWidget() == empty_;
}

// Gives null for an id not in the list. The pointer is good only until the next refresh, which
// replaces the tiles, so it should be looked up again and not stored.
FasilTile* FawasilIndexTab::tile(qint64 id) const {
    for (FasilTile* t : tiles_)
        if (t->row().id == id) return t;
    return nullptr;
}

// Rebuilds the whole list from the provider's present state, so it can be called at any time and
// any number of times, whichever source changed.
void FawasilIndexTab::refresh() {
    if (!available_) return;
    BookmarkSetsStream& sets = container_.read(bookmarkSetsProvider);
    // Both sources are needed: the rows themselves, and the surahs that give each tile its name
    // and place line. Whichever arrives last triggers the call that gets past this point.
    if (!sets.loaded() || !places_->surahs()) {
        stack_->setCurrentWidget(loading_);
        return;
    }
    // Must come before the counter is styled below, since its colour function looks at the size of
    // rows_.
    rows_ = sets.state();
    if (rows_.isEmpty()) {
        stack_->setCurrentWidget(empty_);
        return;
    }
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    const NumberFormatter n = l10n.numbers();
    counter_->setText(n(rows_.size()) + l10n.pick(fawasil_texts::of) + n(kLimit));
    counter_->setAccessibleName(counter_->text());
    // Restyled: the colour follows the count.
    QEvent polish(QEvent::Polish);
    QCoreApplication::sendEvent(counter_, &polish);

    // A tile may be the sender of what led here: the old ones go after the event.
    for (FasilTile* t : tiles_) {
        // deleteLater leaves the tile alive until control is back in the event loop, so it is
        // hidden now to keep old and new tiles from showing together.
        t->hide();
        t->deleteLater();
    }
    tiles_.clear();
    const std::optional<FasilStyle> globalStyle = container_.read(settingsProvider).state().fasilStyle;
    const int count = int(rows_.size());
    for (int i = 0; i < count; ++i) {
        const BookmarkSetRow& row = rows_[i];
        // One page number serves the place line, the spoken text and the warm row, so the page
        // prepared on a press is the page the tile names.
        const qint64 page = places_->pageOf({row.surah, row.ayah}, row.page);
        const QString surahName = places_->surahName(l10n, row.surah);
        const QString place = fasilPlaceLine(l10n, surahName, row.ayah, page);
        // Spoken as the accessible name of the tile: row name, surah, verse and page joined by
        // translated connecting words, with numbers in the locale's format.
        const QString spoken = l10n.pick(fawasil_texts::spokenOpen) + row.name + l10n.pick(fawasil_texts::spokenComma) +
                               surahName + l10n.pick(fawasil_texts::spokenVerse) + n(row.ayah) +
                               l10n.pick(fawasil_texts::spokenPage) + n(page);
        FasilTile* tile = nullptr;
        // The callbacks hold their own copy of the row, because rows_ is replaced by the next
        // refresh. The action callback looks the tile up by id when it runs, and does nothing if
        // that row has gone.
        tile = new FasilTile(i, count, row, place, spoken, globalStyle,
                             {.open =
                                  [this, row] {
                                      if (onOpen_) onOpen_(row);
                                  },
                              .reorder = [this](int from, int to) { (void)reorder(from, to); },
                              .act =
                                  [this, row](FasilTileAction a) {
                                      if (FasilTile* t = this->tile(row.id)) (void)act(t, a);
                                  }},
                             this);
        // Owned by the tile and deleted with it. It sees the press before the release that
        // completes the click, which gives the page a head start.
        auto* warm = new IndexWarmRow(tile, page);
        warm->setObjectName(QStringLiteral("fawasil-row-") + QString::number(row.id));
        // The raw tile pointer is sound in these three connections because the sender is the
        // tile's own child: once the tile is gone, no signal can come from its handle.
        connect(tile->handle(), &FasilDragHandle::dragStarted, this, [tile] { tile->setDragged(true); });
        connect(tile->handle(), &FasilDragHandle::dragMoved, this,
                [this, tile](QPoint at) { dragTo(tile, at, false); });
        connect(tile->handle(), &FasilDragHandle::dragEnded, this, [this, tile](QPoint at) { dragTo(tile, at, true); });
        // Counting from the top puts the new tiles ahead of the old ones still waiting in the
        // layout for deletion, and ahead of the stretch.
        column_->insertWidget(i, tile);
        tiles_.append(tile);
    }
    stack_->setCurrentIndex(2);
}

void FawasilIndexTab::dragTo(FasilTile* tile, QPoint global, bool drop) {
    // Moves along the way leave the list as it is; the new place is worked out once, from the
    // point of release.
    if (!drop) return;
    tile->setDragged(false);
    // The place taken: after every other tile whose middle lies above the pointer.
    const int from = tile->position();
    // Leaving the dragged tile out gives its index in the final order. With tiles 0 to 3, dropping
    // tile 0 between the middles of 2 and 3 counts tiles 1 and 2, so it goes to 2. Dropping tile 3
    // between the middles of 0 and 1 counts only tile 0, so it goes to 1.
    int to = 0;
    for (FasilTile* other : tiles_) {
        if (other == tile) continue;
        // Taken in screen coordinates at the time of the drop, so the scroll position is already
        // accounted for.
        const QPoint middle = other->mapToGlobal(QPoint(0, other->height() / 2));
        if (global.y() > middle.y()) ++to;
    }
    // A tile dropped back on its own place causes no write.
    if (to != from) (void)reorder(from, to);
}

QFuture<bool> FawasilIndexTab::reorder(int from, int to) {
    QList<qint64> ids;
    for (const BookmarkSetRow& row : rows_) ids.append(row.id);
    // Rejects indexes outside the list, which includes every index when the list is empty, and a
    // move that changes nothing. The caller gets a finished future holding false.
    if (from < 0 || from >= ids.size() || to < 0 || to >= ids.size() || from == to)
        return QtFuture::makeReadyFuture(false);
    // Removes the id and inserts it at its final index, the same meaning dragTo gives to its
    // result: moving 0 to 2 in 5, 6, 7, 8 gives 6, 7, 5, 8.
    ids.move(from, to);
    return fawasilWrite(window(), QStringLiteral("reorder"),
                        container_.read(userDatabaseProvider).reorderBookmarkSets(ids));
}

QFuture<bool> FawasilIndexTab::act(FasilTile* tile, FasilTileAction action) {
    // A copy, because a refresh can delete the tile while a dialog is still open.
    const BookmarkSetRow row = tile->row();
    ProviderContainer* c = &container_;
    switch (action) {
        case FasilTileAction::move:
            return pickAndMoveBookmark(tile, container_, row);
        case FasilTileAction::rename: {
            // Also guarded, since the window may close before the name dialog answers.
            const QPointer<QWidget> host(window());
            // QPromise cannot be copied, yet the success and failure callbacks of both steps need
            // the same one, so they share ownership of it.
            auto promise = std::make_shared<QPromise<bool>>();
            promise->start();
            followFuture(
                showFasilNameDialog(tile, row.name), this,
                [c, host, row, promise](const std::optional<QString>& name) {
                    // A dismissed dialog and an empty name both end as false without touching the
                    // database.
                    if (!name || name->isEmpty()) {
                        promise->addResult(false);
                        promise->finish();
                        return;
                    }
                    // The second step starts only after a name was given, and the promise then
                    // takes over the result of the write.
                    followFuture(
                        fawasilWrite(host, QStringLiteral("rename"),
                                     c->read(userDatabaseProvider).updateBookmarkSet(row.id, *name, std::nullopt)),
                        host.data(),
                        [promise](bool ok) {
                            promise->addResult(ok);
                            promise->finish();
                        },
                        [promise](const std::exception_ptr&) { promise->finish(); });
                },
                [promise](const std::exception_ptr&) {
                    promise->addResult(false);
                    promise->finish();
                });
            // Returned while the dialog is still open; it finishes when one of the callbacks above
            // does.
            return promise->future();
        }
        case FasilTileAction::style:
            container_.read(fawasilScreensProvider).showFasilStyleEditor(tile, container_, row);
            // True here means the editor was asked to open, not that a style was changed.
            return QtFuture::makeReadyFuture(true);
        case FasilTileAction::remove:
            return container_.read(fawasilScreensProvider)
                .deleteBookmarkSetWithUndo(window(), AppLocalizations::of(*this), container_.read(userDatabaseProvider),
                                           row);
    }
    // Each case above returns, so only a value outside the enumeration gets here.
    return QtFuture::makeReadyFuture(false);
}

}  // namespace norvex
