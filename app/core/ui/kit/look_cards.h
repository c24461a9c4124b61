#pragma once

// The card family of the kit, dressed by the interface look: the card with its corner ornament,
// inner frame and gilded bottom band; the tile (a card with an emblem, title and subtitle); the
// grouped block with its styled header; and the header of sheets.

#include "core/ui/kit/look_picture.h"
#include "core/ui/ui_look.h"

#include <QAbstractButton>
#include <QVBoxLayout>
#include <QWidget>

#include <optional>

namespace norvex {

struct LookCardOptions {
    QString label{};  // for assistive technology
    QString hint{};
    double ornamentSize = 96;
    bool innerFrame = false;
    bool bottomBand = false;
};

// One button for assistive technology, named by `label`; its content is not announced apart.
class LookCard : public QAbstractButton {
    Q_OBJECT
public:
    explicit LookCard(LookCardOptions options, QWidget* parent = nullptr);
    // The content, with its own margins; reparented into the card.
    void setContent(QWidget* content);
    const LookCardOptions& options() const { return options_; }
    // Whether the look in force draws the inner frame and the band.
    bool drawsInnerFrame() const;
    bool drawsBottomBand() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent*) override;
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }

private:
    // The card without its focus ring, `tint` laid over its surface under the edge.
    void paintCard(QPainter& p, const UiLook& look, bool rtl, const std::optional<QColor>& tint) const;
    LookCardOptions options_;
    QWidget* content_ = nullptr;
    // The card at rest, by look and direction.
    LookPicture picture_;
};

struct LookTileOptions {
    QString icon{};
    QString title{};
    QString subtitle{};
    int subtitleLines = 2;
    bool large = false;
};

class LookTile : public LookCard {
    Q_OBJECT
public:
    explicit LookTile(LookTileOptions options, QWidget* parent = nullptr);
    // The height kept for the subtitle whatever its length, so tiles in a grid line up.
    double subtitleBoxHeight() const;
    QSize sizeHint() const override { return {220, options_.large ? 190 : 170}; }

private:
    LookTileOptions options_;
};

class LookGroup : public QWidget {
    Q_OBJECT
public:
    LookGroup(const QString& icon, const QString& title, QWidget* parent = nullptr);
    void addChild(QWidget* child);
    int headerHeight() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString icon_;
    QString title_;
    QList<QWidget*> children_;
    QVBoxLayout* column_;
};

class LookSheetHeader : public QWidget {
    Q_OBJECT
public:
    explicit LookSheetHeader(const QString& title, const QString& icon = {}, QWidget* parent = nullptr);
    double titleSize() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString title_, icon_;
};

}  // namespace norvex
