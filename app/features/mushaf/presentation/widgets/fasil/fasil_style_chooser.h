#pragma once

// The sheet in which the user first chooses how bookmarks look: a heading, a note that the
// choice can be changed in the settings, and three cells (tinted verse, fabric ribbon, card
// tab), each a preview of that style in the user's cloth, place and tassel under the theme in
// force. A tap closes the sheet with that style.

#include "core/providers/provider_container.h"
#include "core/settings/settings_enums.h"

#include <QAbstractButton>
#include <QFuture>

#include <functional>
#include <optional>

namespace norvex {

class BottomSheet;
class FasilPreview;

class FasilStyleCell : public QAbstractButton {
    Q_OBJECT
public:
    FasilStyleCell(FasilStyle style, const QString& label, QWidget* parent = nullptr);
    FasilStyle style() const { return style_; }
    FasilPreview* preview() const { return preview_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }

private:
    FasilStyle style_;
    FasilPreview* preview_;
};

class FasilStyleChooser : public QWidget {
    Q_OBJECT
public:
    // `choose` gets the style of the cell tapped.
    FasilStyleChooser(ProviderContainer& container, std::function<void(FasilStyle)> choose, QWidget* parent = nullptr);

    const QList<FasilStyleCell*>& cells() const { return cells_; }
    // The previews take the settings and the theme in force (also called when painted).
    void refreshLooks();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    ProviderContainer& container_;
    QList<FasilStyleCell*> cells_;
    Subscription subscription_;
};

// The chooser as a bottom sheet with a drag handle; its result is the style tapped, none when
// it is dismissed.
QFuture<std::optional<FasilStyle>> showFasilStyleChooser(QWidget* context, ProviderContainer& container,
                                                         BottomSheet** opened = nullptr);

// The bookmark style to use: the setting when it is set; else the chooser's answer, and when
// it is dismissed `tint` if bookmark sets exist already, none otherwise. A style obtained so
// is stored as the setting before it is given.
QFuture<std::optional<FasilStyle>> ensureFasilStyle(QWidget* context, ProviderContainer& container, bool rowsExist);

}  // namespace norvex
