/*
 * Puts a page stack inside a leave notice and picks the stack's first page from the route: a
 * section page when a known section is named, the hub otherwise. The constructor and setMatch()
 * both take that page from firstPage(), which reads section_, so section_ has to be current before
 * the call.
 */
#include "features/downloads/presentation/downloads_center_screen.h"

#include "features/downloads/presentation/centre_page.h"
#include "features/downloads/presentation/downloads_hub.h"
#include "features/downloads/presentation/downloads_section_screen.h"
#include "features/downloads/presentation/leave_notice.h"

#include <QVBoxLayout>

namespace norvex {

DownloadsCenterScreen::DownloadsCenterScreen(ProviderContainer& container, std::optional<DownloadsSection> section,
                                             QWidget* parent)
    : QWidget(parent), container_(container), section_(section) {
    setObjectName(QStringLiteral("DownloadsCenterScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    stack_ = new downloads_centre::PageStack(container_);
    // The hub and a section opened by the route are both left through the notice.
    notice_ = new downloads_centre::LeaveNotice(container_, stack_, this);
    layout->addWidget(notice_);
    stack_->push(firstPage());
}

QWidget* DownloadsCenterScreen::firstPage() {
    if (section_) return new DownloadsSectionScreen(container_, *section_, {}, stack_);
    return new downloads_centre::Hub(container_, stack_);
}

std::optional<DownloadsSection> DownloadsCenterScreen::sectionOf(const RouteMatch& match) {
    const QVariant name = match.argument(QStringLiteral("section"));
    if (!name.isValid()) return std::nullopt;
    return tryFromName<DownloadsSection>(name.toString());
}

void DownloadsCenterScreen::setMatch(const RouteMatch& match) {
    const std::optional<DownloadsSection> section = sectionOf(match);
    // Two empty optionals compare equal too, so a repeated match, with or without a section, stops
    // here. Without this return it would reset the stack and lose the pages opened above the
    // first.
    if (section == section_) return;
    section_ = section;
    stack_->reset(firstPage());
}

void registerDownloadsCenterScreen() {
    // The initialiser of this static runs on the first call alone; later calls find it set and add
    // nothing to the registry.
    static const bool once = [] {
        ScreenRegistry::add(QStringLiteral("DownloadsCenterScreen"), [](const RouteMatch& match, ProviderContainer& c) {
            return new DownloadsCenterScreen(c, DownloadsCenterScreen::sectionOf(match));
        });
        return true;
    }();
    (void)once;
}

}  // namespace norvex
