#pragma once

// The bookmarks tab of the index: every row of bookmark_sets (named bookmarks and fixed marks)
// in list order, with the count against the limit of eight. A tile opens its bookmark; its menu
// moves, renames (named bookmarks only), restyles and deletes it (with Undo); its drag handle
// and the "Move earlier" / "Move later" actions reorder the list, stored as one batch.

#include "core/db/user/bookmark_tables.h"
#include "core/providers/provider_container.h"
#include "core/settings/settings_enums.h"

#include <QAbstractButton>
#include <QFuture>
#include <QWidget>

#include <functional>

class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace norvex {

class FasilPlaces;
class FasilRowText;
class KitIconButton;

enum class FasilTileAction { move, rename, style, remove };

class FasilDragHandle : public QWidget {
    Q_OBJECT
public:
    FasilDragHandle(const QString& tooltip, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {40, 48}; }

Q_SIGNALS:
    void dragStarted();
    void dragMoved(QPoint global);
    void dragEnded(QPoint global);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    bool dragging_ = false;
};

class FasilTile : public QAbstractButton {
    Q_OBJECT
public:
    struct Callbacks {
        std::function<void()> open;
        std::function<void(int from, int to)> reorder;
        std::function<void(FasilTileAction)> act;
    };
    FasilTile(int position, int count, BookmarkSetRow row, const QString& place, const QString& spoken,
              std::optional<FasilStyle> globalStyle, Callbacks callbacks, QWidget* parent = nullptr);

    int position() const { return position_; }
    const BookmarkSetRow& row() const { return row_; }
    KitIconButton* menuButton() const { return menu_; }
    FasilDragHandle* handle() const { return handle_; }
    FasilRowText* text() const { return text_; }
    // The menu's entries for this row, in order.
    QList<FasilTileAction> actions() const;
    // The accessibility actions offered ("Move earlier" unless first, "Move later" unless last).
    QStringList reorderActions() const;
    Q_INVOKABLE void runAccessibleAction(const QString& name);
    void openMenu();
    void setDragged(bool dragged);

    QSize sizeHint() const override { return {400, 64}; }

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }

private:
    int position_;
    int count_;
    BookmarkSetRow row_;
    Callbacks callbacks_;
    FasilRowText* text_;
    KitIconButton* menu_;
    FasilDragHandle* handle_;
    bool dragged_ = false;
};

class FawasilIndexTab : public QWidget {
    Q_OBJECT
public:
    using Open = std::function<void(const BookmarkSetRow&)>;
    FawasilIndexTab(ProviderContainer& container, Open onOpen, QWidget* parent = nullptr);

    bool showsLoading() const;
    bool showsEmpty() const;
    QLabel* counter() const { return counter_; }
    const QList<FasilTile*>& tiles() const { return tiles_; }
    FasilTile* tile(qint64 id) const;

    // Moves one bookmark from `from` to `to` and stores the whole order in one batch.
    QFuture<bool> reorder(int from, int to);
    // Runs one entry of a tile's menu.
    QFuture<bool> act(FasilTile* tile, FasilTileAction action);

private:
    void refresh();
    void dragTo(FasilTile* tile, QPoint global, bool drop);

    ProviderContainer& container_;
    Open onOpen_;
    FasilPlaces* places_;
    QStackedWidget* stack_;
    QWidget* loading_;
    QWidget* empty_;
    QLabel* counter_;
    QScrollArea* scroll_;
    QVBoxLayout* column_;
    QList<FasilTile*> tiles_;
    QList<BookmarkSetRow> rows_;
    Subscription sets_;
    bool available_ = false;
};

}  // namespace norvex
