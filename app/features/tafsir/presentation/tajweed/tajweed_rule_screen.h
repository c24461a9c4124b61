#pragma once

// The page of one tajweed rule ("/assistant/tajweed/rule?rule=..."): under the rule's label as
// title, a header with its swatch and label, its counts, the notes that apply and the source of
// the data, then one tile per verse where the rule falls, in mushaf order. Riwaya editions have
// no rule data: their page shows the notice and no places, and reads none.

#include "core/providers/provider_container.h"
#include "core/quran/tajweed_rule.h"
#include "core/router/screen_registry.h"
#include "core/ui/kit/routed_page.h"
#include "features/mushaf/data/tajweed/tajweed_places.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace norvex {

class KitLabel;
class PlaceTile;
class TajweedSwatch;

// The router keeps the open page when only the rule changes: setMatch takes the new rule.
class TajweedRuleScreen : public RoutedPage, public RoutedScreen {
    Q_OBJECT
public:
    // Tiles made at once, and made again each time the list is scrolled near its end.
    static constexpr int kTilesPerStep = 24;

    TajweedRuleScreen(ProviderContainer& container, TajweedRule rule, QWidget* parent = nullptr);

    TajweedRule rule() const { return rule_; }
    void setMatch(const RouteMatch& match) override;
    TajweedSwatch* swatch() const { return swatch_; }
    // Null while hidden: the counts line, the riwaya notice, the mark-only note.
    KitLabel* countsLine() const { return visibleOrNull(counts_); }
    KitLabel* riwayaNotice() const { return riwaya_; }
    KitLabel* marksNote() const { return visibleOrNull(marks_); }
    QWidget* progress() const { return progress_; }
    KitLabel* failure() const { return failure_; }
    // The tiles made so far, in list order.
    const QList<PlaceTile*>& tiles() const { return tiles_; }
    // The places shown once loaded (empty on a riwaya edition).
    const QList<TajweedPlace>& places() const { return places_; }
    bool placesLoaded() const { return placesLoaded_; }

protected:
    QWidget* build() override;

private:
    static KitLabel* visibleOrNull(KitLabel* label);
    QWidget* buildHeader();
    void readCounts();
    void readSurahs();
    void readPlaces();
    void showPlaces(const QList<TajweedPlace>& places);
    void showFailure();
    void addTiles();
    QString surahNameOf(qint64 surah) const;
    QString lineOf(const TajweedPlace& place) const;

    TajweedRule rule_;
    QVBoxLayout* column_ = nullptr;
    // The widget whose children are the watchers of the running reads: it goes with each build,
    // so an answer for an earlier build is never shown.
    QPointer<QWidget> body_;
    TajweedSwatch* swatch_ = nullptr;
    KitLabel* counts_ = nullptr;
    KitLabel* riwaya_ = nullptr;
    KitLabel* marks_ = nullptr;
    QWidget* progress_ = nullptr;
    KitLabel* failure_ = nullptr;
    QList<PlaceTile*> tiles_;
    QList<TajweedPlace> places_;
    bool placesLoaded_ = false;
    QHash<qint64, QString> surahNames_;
    Subscription hues_;
    Subscription edition_;
};

// Registers the screen under "TajweedRuleScreen"; once per process.
void registerTajweedRuleScreen();

}  // namespace norvex
