#pragma once

// The parts of the bookmark rows of the bookmark screens.
// - The swatch in front of every bookmark row of the bookmark screens: a 36 square, hidden from
// assistive technology, with the bookmark's shape in its colour: a 55 % bar for the tinted
// style, the bookmark icon for ribbons, a card tab for tabs. The shape follows the bookmark's
// own style, else the global one (tint when unset).
// - The row's two lines: the name (semi-bold) over the place line (muted), plain text, hidden
//   from assistive technology where the row speaks for itself.
// Also the reading of a row's own style and
// cloth, where a stored name that is not known counts as none.

#include "core/db/user/bookmark_tables.h"
#include "core/settings/settings_enums.h"

#include <QPainter>
#include <QWidget>

#include <optional>

namespace norvex {

std::optional<FasilStyle> fasilStyleOf(const BookmarkSetRow& row);
std::optional<FasilMaterial> fasilMaterialOf(const BookmarkSetRow& row);

class FasilRowSwatch : public QWidget {
    Q_OBJECT
public:
    FasilRowSwatch(const BookmarkSetRow& row, std::optional<FasilStyle> globalStyle, QWidget* parent = nullptr);
    // The shape drawn.
    FasilStyle shape() const { return shape_; }
    QColor colour() const { return colour_; }
    QSize sizeHint() const override { return {36, 36}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    FasilStyle shape_;
    QColor colour_;
};

// The card behind a bookmark row: the look's surface, tinted when hovered or emphasised (a row
// being dragged), outlined in the accent then, and a focus ring inside when focused.
void paintFasilRowCard(QPainter& painter, const QWidget* row, const QRectF& card, bool emphasised);

class FasilRowText : public QWidget {
    Q_OBJECT
public:
    FasilRowText(const QString& name, const QString& place, QWidget* parent = nullptr);
    const QString& name() const { return name_; }
    const QString& place() const { return place_; }
    void setPlace(const QString& place);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {40, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString name_;
    QString place_;
};

}  // namespace norvex
