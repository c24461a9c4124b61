#pragma once

// One review unit on the Today tab: its strength square, its title (page, quarter or surah of
// its first verse), the verse range and when it is due with its strength; a menu with "Remove
// from review". A tap opens its recitation test. The verses arrive after the tile is shown; until
// then (and for references that name no verse) the title and the range stay empty.

#include "core/db/content/content_tables.h"
#include "core/db/user/hifz_tables.h"
#include "core/providers/provider_container.h"
#include "core/settings/settings_enums.h"
#include "features/hifz/domain/hifz_unit.h"
#include "features/hifz/domain/strength.h"
#include "features/hifz/presentation/hifz_display.h"

#include <QAbstractButton>
#include <QFuture>

#include <functional>

namespace norvex {

class KitIconButton;
class KitLabel;

struct UnitTileInputs {
    SrsItemRow row;
    bool due = false;
    SurahRows surahs{};
    MushafEdition edition = MushafEdition::madina1441;
    QFuture<QList<AyahRow>> verses{};
    Subscription keepVerses{};  // holds the verses' provider while the tile lives
};

// The kind a stored unit name stands for; page for a name that is none.
HifzUnitKind unitKindOf(const QString& name);

class UnitTile : public QAbstractButton {
    Q_OBJECT
public:
    UnitTile(UnitTileInputs inputs, std::function<void()> open, std::function<void()> remove,
             QWidget* parent = nullptr);

    const SrsItemRow& row() const { return inputs_.row; }
    bool isDue() const { return inputs_.due; }
    Strength strength() const { return strength_; }
    QString titleText() const;
    QString subtitleText() const;
    KitIconButton* menuButton() const { return menu_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }

private:
    void showVerses(const QList<AyahRow>& verses);
    void openMenu();

    UnitTileInputs inputs_;
    std::function<void()> remove_;
    Strength strength_;
    KitLabel* title_ = nullptr;
    KitLabel* subtitle_ = nullptr;
    KitIconButton* menu_ = nullptr;
};

}  // namespace norvex
