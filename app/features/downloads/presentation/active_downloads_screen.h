#pragma once

// The running downloads page of the downloads centre: the background list (speech model and
// reciters), the row of every other item of the catalogue that is downloading, the commentary
// packs that download, or a line saying that nothing does. It follows the catalogue.

#include "features/downloads/presentation/centre_page.h"
#include "features/downloads/presentation/download_catalogue.h"

namespace norvex::downloads_centre {

// The items whose rows the page lists after the background list: the downloading items with a
// row of the mushaf, recitations, tafsir and adhan sections in that order, then the
// meaning-search pack of the tools when it downloads.
QList<CatalogItem> activeRowItems(const CatalogSections& sections);
// Whether any item of any section downloads.
bool anyDownloading(const CatalogSections& sections);

class ActiveScreen : public Page {
    Q_OBJECT
public:
    explicit ActiveScreen(ProviderContainer& container, QWidget* parent = nullptr);
    CatalogBuilder* catalogue() const { return catalogue_; }

private:
    QWidget* buildList(QWidget* context, const CatalogSections& sections);

    CatalogBuilder* catalogue_ = nullptr;
    ScrollPlace scrolled_;
};

}  // namespace norvex::downloads_centre
