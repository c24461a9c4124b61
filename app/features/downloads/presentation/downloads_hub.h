#pragma once

// The hub of the downloads centre: a search across every section above a list of the storage
// card, the banner of running downloads, the section tiles (or the search results), a notice
// that downloads go on in the background, and "Done". Every figure comes from the download
// catalogue at its last rebuild; the hub's only state is the search text.

#include "features/downloads/presentation/centre_page.h"
#include "features/downloads/presentation/download_catalogue.h"

#include <QString>

namespace norvex {

class KitTextField;

namespace downloads_centre {

class Hub : public Page {
    Q_OBJECT
public:
    explicit Hub(ProviderContainer& container, QWidget* parent = nullptr);

    const QString& search() const { return search_; }
    KitTextField* searchField() const { return field_; }
    CatalogBuilder* catalogue() const { return catalogue_; }
    // Pushes the running downloads page.
    void showActive();

protected:
    void retranslate() override;

private:
    QWidget* buildList(QWidget* context, const CatalogSections& sections);
    void done();

    QString search_;
    KitTextField* field_ = nullptr;
    CatalogBuilder* catalogue_ = nullptr;
    ScrollPlace scrolled_;
};

}  // namespace downloads_centre
}  // namespace norvex
