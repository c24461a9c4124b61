#pragma once

// The bookmarks screen at "/mushaf/fawasil": the last reading position, then every bookmark set
// (named bookmarks and fixed marks) in list order. A card opens its place; a bookmark's delete
// button asks first and deletes without an undo.

#include "core/db/user/bookmark_tables.h"
#include "core/providers/provider_container.h"
#include "core/ui/kit/routed_page.h"

#include <QAbstractButton>
#include <QFuture>
#include <QWidget>

class QVBoxLayout;

namespace norvex {

class AlertDialog;
class FasilPlaces;
class FasilRowText;
class KitIconButton;

// A card of the screen: a leading icon in its colour, a name over a place line, an optional
// button at the end.
class FawasilCard : public QAbstractButton {
    Q_OBJECT
public:
    FawasilCard(const QString& icon, QColor iconColour, const QString& name, const QString& place,
                QWidget* parent = nullptr);
    FasilRowText* text() const { return text_; }
    void addTrailing(QWidget* widget);
    QSize sizeHint() const override { return {400, 68}; }

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }
    void changeEvent(QEvent* e) override;

private:
    void placeMargins();
    QString icon_;
    QColor iconColour_;
    FasilRowText* text_;
};

class FawasilScreen : public RoutedPage {
    Q_OBJECT
public:
    explicit FawasilScreen(ProviderContainer& container, QWidget* parent = nullptr);

    FawasilCard* positionCard() const { return position_; }
    FawasilCard* card(qint64 id) const;
    KitIconButton* deleteButton(qint64 id) const;
    bool showsEmpty() const;

    // Asks about deleting `row`; only a yes deletes it. True when it was deleted.
    QFuture<bool> confirmDelete(const BookmarkSetRow& row, AlertDialog** opened = nullptr);
    // Opens the reading position: its page when it was saved in this edition's page view, else its
    // verse.
    QFuture<void> openPosition();

protected:
    QWidget* build() override;

private:
    void refresh();

    FasilPlaces* places_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    QList<QWidget*> items_;
    FawasilCard* position_ = nullptr;
    QWidget* empty_ = nullptr;
    QHash<qint64, FawasilCard*> cards_;
    Subscription sets_;
    Subscription reading_;
    bool available_ = true;  // the container has a user database
};

void registerFawasilScreen();

}  // namespace norvex
