#pragma once

// The Today tab of the memorisation screen: the two ways to begin work on the mushaf page (a
// recitation test, memorising with hidden words), the review units due today, the card that
// leads to the memorisation map with its legend of strengths, and every other review unit. It
// holds no state of its own: it is built again whenever the review units, the verse strengths,
// the surah rows or the edition change.

#include "core/db/user/hifz_tables.h"
#include "core/providers/provider_container.h"
#include "core/ui/deferred_build.h"

#include <QFuture>
#include <QWidget>

#include <vector>

class QScrollArea;
class QVBoxLayout;

namespace norvex {

class KitButton;
class LegendChip;
class LookCard;
class UnitTile;

class TodayTab : public QWidget {
    Q_OBJECT
public:
    explicit TodayTab(ProviderContainer& container, QWidget* parent = nullptr);

    // The two buttons' actions; each future tells whether the reader was pushed.
    QFuture<bool> start();
    QFuture<bool> memorize();

    // The views of the current build (for tests).
    KitButton* startButton() const { return startButton_; }
    KitButton* memorizeButton() const { return memorizeButton_; }
    QWidget* nothingDueCard() const { return nothingDue_; }
    LookCard* mapCard() const { return mapCard_; }
    QWidget* allUnitsHeading() const { return allHeading_; }
    const QList<UnitTile*>& dueTiles() const { return dueTiles_; }
    const QList<UnitTile*>& laterTiles() const { return laterTiles_; }
    const QList<LegendChip*>& chips() const { return chips_; }
    int builds() const { return rebuild_.count(); }

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void scheduleBuild();
    void build();
    UnitTile* tileFor(const SrsItemRow& row, bool due);
    QWidget* buildMapCard();
    bool shown() const;
    // The start sheet, then the reader with the chosen unit: its test, or memorising it.
    QFuture<bool> afterSheet(bool memorizing);

    ProviderContainer& container_;
    std::vector<Subscription> subscriptions_;
    QScrollArea* scroll_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    KitButton* startButton_ = nullptr;
    KitButton* memorizeButton_ = nullptr;
    QWidget* nothingDue_ = nullptr;
    LookCard* mapCard_ = nullptr;
    QWidget* allHeading_ = nullptr;
    QList<UnitTile*> dueTiles_;
    QList<UnitTile*> laterTiles_;
    QList<LegendChip*> chips_;
    DeferredBuild rebuild_{this, [this] { build(); }};
};

}  // namespace norvex
