/*
 * Rebuilds a page's content whenever dirty_ is set and the page is visible. requestRebuild only
 * marks the page and queues one zero-delay timer; the timer or the next showEvent then calls
 * rebuild, which swaps the widget from build() into the layout. titledPage assembles the usual
 * content for such a build.
 */
#include "core/ui/kit/routed_page.h"

#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/plain_scroll_area.h"
#include "core/ui/kit/routed_chrome.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace norvex {

RoutedPage::RoutedPage(ProviderContainer& container, QWidget* parent) : QWidget(parent), container_(container) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void RoutedPage::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (dirty_) rebuild();
}

void RoutedPage::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::LocaleChange || e->type() == QEvent::LayoutDirectionChange) requestRebuild();
}

void RoutedPage::requestRebuild() {
    dirty_ = true;
    // Before the first show there is nothing to replace: the show builds.
    if (scheduled_ || !content_) return;
    // Several requests in one event, such as a language change that also flips the direction,
    // share this one timer.
    scheduled_ = true;
    QTimer::singleShot(0, this, [this] {
        scheduled_ = false;
        // A page hidden by now keeps dirty_ set for showEvent; one that a show has already rebuilt
        // has it cleared, and nothing runs twice.
        if (dirty_ && isVisible()) rebuild();
    });
}

void RoutedPage::rebuild() {
    dirty_ = false;
    ++builds_;
    if (content_) {
        // This must come before the delete, which destroys every view still parented inside the
        // old content.
        keepViews();
        delete content_;
        content_ = nullptr;
    }
    QWidget* built = build();
    content_ = built;
    layout()->addWidget(built);
    // Kit labels take their style when polished, moved or shown; content filled before it hung
    // in the window has every label read the theme it now sits in.
    for (KitLabel* label : built->findChildren<KitLabel*>()) {
        QEvent moved(QEvent::ParentChange);
        QCoreApplication::sendEvent(label, &moved);
    }
}

LookScaffold* titledPage(RoutedPage* page, const QString& title, QWidget* body, const TitledPageOptions& options) {
    ProviderContainer& container = page->container();
    auto* column = new QWidget;
    auto* v = new QVBoxLayout(column);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(routedTopBar(title, container, column));
    QScrollArea* scroll = plainScrollArea(body, column);
    scroll->setObjectName(QLatin1String(kTitledPageScroll));
    if (options.sidewaysScroll) scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    v->addWidget(scroll, 1);
    auto* scaffold = new LookScaffold(column, options.scaffold, &container, page);
    // Without a navigator in the options the scaffold is left as constructed.
    if (options.navigator) scaffold->setNavigator(*options.navigator);
    return scaffold;
}

}  // namespace norvex
