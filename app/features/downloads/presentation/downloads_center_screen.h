#pragma once

// The screen behind "/downloads": the downloads centre, opened at its hub, or directly at the
// section its "section" argument names (an unknown or missing name opens the hub). Sections
// opened from the hub and the running downloads page are pages of the centre's own stack.

#include "core/router/route_enums.h"
#include "core/router/screen_registry.h"

#include <QWidget>

#include <optional>

namespace norvex {

class ProviderContainer;

namespace downloads_centre {
class LeaveNotice;
class PageStack;
}  // namespace downloads_centre

class DownloadsCenterScreen : public QWidget, public RoutedScreen {
    Q_OBJECT
public:
    DownloadsCenterScreen(ProviderContainer& container, std::optional<DownloadsSection> section,
                          QWidget* parent = nullptr);

    // The section a match of the route names, or none.
    static std::optional<DownloadsSection> sectionOf(const RouteMatch& match);

    const std::optional<DownloadsSection>& section() const { return section_; }
    downloads_centre::PageStack* stack() const { return stack_; }
    downloads_centre::LeaveNotice* leaveNotice() const { return notice_; }

    // Another section (or none) opens the centre anew there.
    void setMatch(const RouteMatch& match) override;

private:
    QWidget* firstPage();

    ProviderContainer& container_;
    std::optional<DownloadsSection> section_;
    downloads_centre::PageStack* stack_ = nullptr;
    downloads_centre::LeaveNotice* notice_ = nullptr;
};

// Registers the centre under "DownloadsCenterScreen"; once per process.
void registerDownloadsCenterScreen();

}  // namespace norvex
