#pragma once

// The list of commentary, book and English commentary packs, grouped, with one download row per
// pack. Plain mode (the downloads centre's commentary section and its running downloads) shows
// the rows its test admits. Library mode (the tafsir library sheet) adds a search over title
// and author, the filter chips, the switches that show or hide an installed pack in the
// commentary list, and "No results" when nothing is left; its rows scroll under the search.
// The rows are rebuilt from their providers whenever those change.

#include "core/providers/provider_container.h"
#include "features/tafsir/data/tafsir_download_items.h"
#include "features/tafsir/presentation/tafsir_downloads/tafsir_downloads_rules.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QScrollArea;
class QVBoxLayout;

namespace norvex {

class ChoiceChip;
class KitTextField;

class TafsirDownloadsSection : public QWidget {
    Q_OBJECT
public:
    // `controls`: library mode; `test`: which rows are listed (none: all).
    TafsirDownloadsSection(ProviderContainer& container, bool controls,
                           std::function<bool(const TafsirDownloadItem&)> test = {}, QWidget* parent = nullptr);

    bool controls() const { return query_.library; }
    const QString& searchText() const { return query_.search; }
    TafsirLibraryFilter filter() const { return query_.filter; }
    // The rows shown, in list order.
    const QList<TafsirDownloadItem>& visibleRows() const { return visible_; }
    // The library mode's search field; none in plain mode.
    KitTextField* searchField() const { return search_; }

    void setSearchText(const QString& text);
    void setFilter(TafsirLibraryFilter filter);
    // Builds the rows again now.
    void rebuild();

protected:
    bool event(QEvent* e) override;

private:
    void buildControls();
    void buildList();
    QWidget* groupHeader(TafsirDownloadGroup group, bool downloadAll);
    QWidget* centuryHeader(int century);
    QWidget* row(const TafsirDownloadItem& item);
    template <typename Make>
    QWidget* kept(const QString& key, Make make);
    void forgetKept();
    // Places `order` in the list, moving as little as it can; the rest is hidden.
    void arrange(const std::vector<QWidget*>& order);
    void act(const TafsirDownloadItem& item);
    void confirmDelete(const TafsirDownloadItem& item);
    void showPack(const QString& key, bool shown);

    ProviderContainer& container_;
    TafsirListQuery query_;
    QList<TafsirDownloadItem> visible_;
    // The row widgets made so far, by pack id, with what they were made from; `listed`: the pack
    // is among the rows read last.
    struct KeptRow {
        TafsirDownloadItem item{};
        std::optional<bool> shown{};
        QWidget* widget = nullptr;
        bool listed = true;
    };
    QHash<QString, KeptRow> keptRows_;
    QHash<QString, QWidget*> keptHeaders_;
    QVBoxLayout* listLayout_ = nullptr;
    QWidget* list_ = nullptr;
    KitTextField* search_ = nullptr;
    QList<ChoiceChip*> chips_;
    QScrollArea* scroll_ = nullptr;
    // A source change during a row's own click rebuilds after that event, so the button pressed
    // outlives its press.
    QTimer rebuildSoon_;
    bool builtArabic_ = false;
    bool textsSet_ = false;
    // The widgets placed by the last arrangement, in order.
    std::vector<QWidget*> placed_;
    std::vector<Subscription> subscriptions_;
};

}  // namespace norvex
