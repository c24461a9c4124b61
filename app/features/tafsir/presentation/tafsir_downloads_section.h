#pragma once

// The list of commentary, sciences and translation packs of the downloads centre, grouped,
// with its own download rows. The commentary feature builds its rows; until then the list shows
// nothing and takes no space.

#include "core/providers/provider_container.h"
#include "features/tafsir/data/tafsir_download_items.h"

#include <QWidget>

#include <functional>

namespace norvex {

class TafsirDownloadsSection : public QWidget {
    Q_OBJECT
public:
    // `controls`: the search field, filter chips and "No results"; `test`: which items are listed.
    TafsirDownloadsSection(ProviderContainer& container, bool controls,
                           std::function<bool(const TafsirDownloadItem&)> test = {}, QWidget* parent = nullptr);

    bool controls() const { return controls_; }

private:
    bool controls_;
    std::function<bool(const TafsirDownloadItem&)> test_;
};

}  // namespace norvex
