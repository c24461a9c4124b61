#pragma once

// The table of contents of the mushaf at "/mushaf/index": tabs of surahs (with the search
// field), juz, hizbs, pages and bookmarks; a tap opens the reading screen there in the current
// edition. The route's current numbers (s, j, h, p) mark and scroll to the place being read.

#include "core/db/content/content_tables.h"
#include "core/router/route_enums.h"
#include "core/router/route_table.h"
#include "core/router/screen_registry.h"
#include "core/ui/kit/routed_page.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/domain/index_query.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QStackedWidget;
class QLabel;

namespace norvex {

class CurrentList;
class IndexJumpWarmer;
class IndexResultRow;
class KitTabBar;
using IndexTabs = KitTabBar;
class KitTextField;
class PagesMap;
class FawasilIndexTab;

// What the route gives; numbers outside their lists count as none.
struct IndexScreenArgs {
    IndexTab tab = IndexTab::surahs;
    std::optional<qint64> s{}, j{}, h{}, p{};
    static IndexScreenArgs of(const RouteMatch& match);
};

class IndexScreen : public RoutedPage, public RoutedScreen {
    Q_OBJECT
public:
    IndexScreen(IndexScreenArgs args, ProviderContainer& container, QWidget* parent = nullptr);
    ~IndexScreen() override;

    const IndexScreenArgs& args() const { return args_; }
    // A new location of the same route: its tab and current numbers, the lists opened anew.
    void setMatch(const RouteMatch& match) override;
    IndexJumpWarmer* warmer() const { return warmer_; }
    const QString& searchText() const { return search_; }
    int currentTab() const;
    void selectTab(int index);
    void setSearchText(const QString& text);

    // The views of the current build (for tests).
    KitTextField* searchField() const { return field_; }
    IndexResultRow* verseRow() const { return verseRow_; }
    IndexResultRow* pageRow() const { return pageRow_; }
    CurrentList* surahList() const { return surahList_; }
    CurrentList* juzList() const { return juzList_; }
    CurrentList* hizbList() const { return hizbList_; }
    QLabel* hizbNote() const { return hizbNote_; }
    PagesMap* pagesMap() const { return pagesMap_; }
    FawasilIndexTab* fawasilTab() const { return fawasilTab_; }
    bool showsLoading() const;

    // Opens the typed verse: clamped to the surah's length, through the riwaya's own pages in a
    // riwaya edition.
    QFuture<void> openQueriedVerse(qint64 surah, qint64 ayah);

protected:
    QWidget* build() override;

private:
    void load();
    QWidget* buildSurahsTab();
    QWidget* buildStartsTab(CurrentList*& list, bool juz);
    // `sameRows`: only the search changed, so rows still listed keep their widgets.
    void refreshSurahs(bool sameRows = false);
    void refreshStarts(CurrentList* list, bool juz);
    void refreshHizbNote();
    void refreshResults();
    void updateLoading();
    void report(const QString& step, const std::exception_ptr& error) const;
    void run(const QString& step, QFuture<void> future);
    QWidget* buildSurahEntry(const SurahTabEntry& entry, bool current);
    std::optional<QList<AyahRow>> juzStartRows() const;
    qint64 startPageOf(const SurahRow& surah) const;
    qint64 ayahCountOf(const SurahRow& surah) const;

    IndexScreenArgs args_;
    IndexJumpWarmer* warmer_;
    QString search_;
    int tab_ = 0;
    MushafEdition edition_ = MushafEdition::madina1441;

    // Loaded values.
    std::optional<QList<SurahRow>> surahs_;
    std::optional<QList<JuzStart>> juzStarts_;
    std::optional<QList<AyahRow>> hizbStarts_;
    bool juzSettled_ = false;     // the juz starts arrived or failed
    bool riwayaSettled_ = false;  // the riwaya data (none in Hafs editions) arrived or failed
    RiwayaDataPtr riwaya_;

    // The current build.
    IndexTabs* tabs_ = nullptr;
    QStackedWidget* views_ = nullptr;
    QWidget* loading_ = nullptr;
    KitTextField* field_ = nullptr;
    IndexResultRow* verseRow_ = nullptr;
    IndexResultRow* pageRow_ = nullptr;
    CurrentList* surahList_ = nullptr;
    CurrentList* juzList_ = nullptr;
    CurrentList* hizbList_ = nullptr;
    QLabel* juzLoading_ = nullptr;
    QLabel* hizbLoading_ = nullptr;
    QLabel* hizbNote_ = nullptr;
    PagesMap* pagesMap_ = nullptr;
    FawasilIndexTab* fawasilTab_ = nullptr;
    SurahTabList entries_;
};

// Registers IndexScreen, DownloadScreen and FawasilScreen with the screen registry (once).
void registerMushafIndexScreens();

}  // namespace norvex
