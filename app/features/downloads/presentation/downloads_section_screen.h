#pragma once

// One section page of the downloads centre: every item of the section from the download
// catalogue, a search field, the filters "All" and "On my device", "Download all" where the
// section offers it, and the items in two groups under pinned headers, on the device and
// available. Each item is shown by the row the catalogue gives it, so every action goes through
// the catalogue's services. The items are never kept: each rebuild takes them afresh.

#include "features/downloads/presentation/centre_page.h"
#include "features/downloads/presentation/centre_view.h"

#include <QString>

class QScrollArea;

namespace norvex {

class CatalogBuilder;
class ChoiceChip;
class KitTextField;
class KitLabel;

class DownloadsSectionScreen : public downloads_centre::Page {
    Q_OBJECT
public:
    DownloadsSectionScreen(ProviderContainer& container, DownloadsSection section, const QString& search = {},
                           QWidget* parent = nullptr);

    DownloadsSection section() const { return section_; }
    const QString& search() const { return search_; }
    bool onDeviceOnly() const { return onDeviceOnly_; }
    KitTextField* searchField() const { return field_; }
    CatalogBuilder* catalogue() const { return catalogue_; }
    // What the list shows now.
    const SectionView& shown() const { return shown_; }

protected:
    void retranslate() override;

private:
    QWidget* buildList(QWidget* context, const CatalogSections& sections);
    QWidget* buildGroup(QWidget* parent, const AppLocalizations& l10n, bool installed, QWidget* lead);
    void setFilter(bool onDeviceOnly);

    DownloadsSection section_;
    QString search_;
    bool onDeviceOnly_ = false;
    SectionView shown_;
    KitTextField* field_ = nullptr;
    KitLabel* count_ = nullptr;
    CatalogBuilder* catalogue_ = nullptr;
    downloads_centre::ScrollPlace scrolled_;
};

// Opens the section page of `section` with `query` as its search text, as a new page of the
// centre's stack that `context` is shown in; false (logged) outside a centre.
bool openDownloadsSection(QWidget* context, DownloadsSection section, const QString& query = {});

}  // namespace norvex
