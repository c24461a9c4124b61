/*
 * Frames the centre's pages, a top bar over a centred body inside the scaffold, and keeps the
 * stack that shows one page at a time. The bar is rebuilt whole when the actions, language or
 * layout direction change, above a body that stays as it is. Its back control leads to goBack,
 * which looks for a stack among the page's parents and pops either that stack or the router. Pages
 * leaving the stack and replaced bars are hidden at once but deleted after the current event.
 */
#include "features/downloads/presentation/centre_page.h"

#include "core/downloads/download_actions.h"
#include "core/router/router_providers.h"
#include "core/ui/kit/look_scaffold.h"
#include "core/ui/kit/routed_chrome.h"
#include "core/ui/kit/text_field.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace norvex::downloads_centre {

namespace {

constexpr int kScaffoldWidth = 1080;
constexpr int kBodyWidth = 760;

// Holds one child centred, at most `width` wide and as high as the box.
class CentredBox : public QWidget {
public:
    CentredBox(int width, QWidget* parent) : QWidget(parent), width_(width) {}
    void setChild(QWidget* child) {
        child_ = child;
        child->setParent(this);
        place();
        child->show();
    }

protected:
    void resizeEvent(QResizeEvent*) override { place(); }

private:
    // A box 1000 wide with a limit of 760 puts the child at x = 120; a box 500 wide gives it all
    // 500 at x = 0.
    void place() {
        if (!child_) return;
        const int w = std::min(width(), width_);
        child_->setGeometry((width() - w) / 2, 0, w, height());
    }
    int width_;
    QPointer<QWidget> child_;
};

}  // namespace

Page::Page(ProviderContainer& container, Title title, QWidget* parent)
    : QWidget(parent), container_(container), title_(std::move(title)) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Made under the page, so everything below reads the page's look and language at once.
    auto* column = new QWidget(this);
    column_ = new QVBoxLayout(column);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    bodyBox_ = new CentredBox(kBodyWidth, column);
    column_->addWidget(bodyBox_, 1);
    auto* scaffold = new LookScaffold(column, LookScaffoldOptions{.maxWidth = kScaffoldWidth}, &container_, this);
    scaffold->setNavigator(routerRailNavigator(container_));
    scaffold->setLocation(QStringLiteral("/downloads"));
    outer->addWidget(scaffold);
    // Comes last: the bar goes in at index 0 of column_, above the body box.
    buildTopBar();
}

// The old body is deleted at once, so `body` must be a new widget and the call must not come from
// a control inside the old one.
void Page::setBody(QWidget* body) {
    delete body_;
    body_ = body;
    static_cast<CentredBox*>(bodyBox_)->setChild(body);
}

// Earlier actions are deleted before the new bar is made, so a widget already in the bar must not
// be passed again.
void Page::setActions(QList<QWidget*> actions) {
    for (const QPointer<QWidget>& old : actions_) delete old.data();
    actions_.clear();
    for (QWidget* action : actions) actions_.append(action);
    buildTopBar();
}

void Page::buildTopBar() {
    QWidget* column = column_->parentWidget();
    // The actions live on: the old bar gives them back before it goes.
    for (const QPointer<QWidget>& action : actions_)
        if (action) action->setParent(column);
    QList<QWidget*> actions;
    for (const QPointer<QWidget>& action : actions_)
        if (action) actions.append(action.data());
    ProviderContainer* c = &container_;
    QPointer<Page> self(this);
    auto* bar = new LookTopBar(
        {.title = title_(AppLocalizations::of(*column)),
         .actions = actions,
         .canPop = [self, c] { return (self && !self->isBottomPage()) || c->read(appRouterProvider)->canPop(); }},
        column);
    bar->setObjectName(QStringLiteral("downloads-top-bar"));
    // Later: the bar may be the sender of what led here.
    connect(bar, &LookTopBar::backRequested, this, [this] { QTimer::singleShot(0, this, [this] { goBack(); }); });
    if (topBar_) {
        // replaceWidget hands back the old bar's layout item, which the caller must delete; the
        // bar widget itself stays until deleteLater takes effect.
        delete column_->replaceWidget(topBar_, bar);
        topBar_->hide();
        topBar_->deleteLater();
    } else {
        column_->insertWidget(0, bar);
    }
    topBar_ = bar;
    bar->show();
}

bool Page::isBottomPage() const {
    const PageStack* stack = PageStack::of(this);
    // A page made before it was pushed is the bottom one when the stack was still empty.
    return !stack || stack->depth() == 0 || stack->page(0) == this;
}

void Page::goBack() {
    // A failure is logged; it never leaves the back control's handler.
    fireDownloadAction(QStringLiteral("going back"), [this] {
        if (!isBottomPage()) {
            // isBottomPage is true without a stack, so `of` is not null here. The pop takes the
            // stack's top page, so goBack is meant for the page on show.
            PageStack::of(this)->pop();
            return;
        }
        (void)container_.read(appRouterProvider)->pop();
    });
}

void Page::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // A switch between Arabic and English can send both events, so an override of retranslate must
    // bear being called twice.
    if (e->type() == QEvent::LocaleChange || e->type() == QEvent::LayoutDirectionChange) {
        buildTopBar();
        retranslate();
    }
}

PageStack::PageStack(ProviderContainer& container, QWidget* parent) : QWidget(parent), container_(container) {
    setObjectName(QStringLiteral("downloads-centre-stack"));
    layout_ = new QStackedLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
}

PageStack* PageStack::of(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (auto* stack = qobject_cast<const PageStack*>(w)) return const_cast<PageStack*>(stack);
    return nullptr;
}

// changed comes last, so its listeners already see the new depth and top. The list holds plain
// pointers: a page has to leave through pop or reset, not by a delete elsewhere.
void PageStack::push(QWidget* page) {
    pages_.append(page);
    layout_->addWidget(page);
    layout_->setCurrentWidget(page);
    Q_EMIT changed();
}

void PageStack::reset(QWidget* page) {
    for (QWidget* gone : pages_) {
        layout_->removeWidget(gone);
        gone->hide();
        gone->deleteLater();
    }
    pages_.clear();
    push(page);
}

bool PageStack::pop() {
    if (pages_.size() <= 1) return false;
    QWidget* gone = pages_.takeLast();
    layout_->removeWidget(gone);
    gone->hide();
    // After the current event: the page may hold the control that was pressed.
    gone->deleteLater();
    layout_->setCurrentWidget(pages_.last());
    Q_EMIT changed();
    return true;
}

CatalogBuilder* setSearchedBody(Page* page, KitTextField* field, CatalogBuilder::Builder builder,
                                std::function<void(const QString&)> textChanged) {
    auto* body = new QWidget(page);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* fieldBox = new QWidget(body);
    auto* fieldRow = new QVBoxLayout(fieldBox);
    fieldRow->setContentsMargins(kListSide, 4, kListSide, 0);
    fieldRow->addWidget(field);
    column->addWidget(fieldBox);
    auto* catalogue = new CatalogBuilder(page->container(), std::move(builder), body);
    column->addWidget(catalogue, 1);
    page->setBody(body);
    QObject::connect(field, &KitTextField::textChanged, field, std::move(textChanged));
    return catalogue;
}

// The kept value is copied into the timer, because the new bar may report values of its own before
// it fires. If 480 was kept and the new list ends at 200, setValue clamps to 200 and that becomes
// the kept place. This object must outlive `scroll`, whose signal writes to it.
void ScrollPlace::keep(QScrollArea* scroll) {
    QScrollBar* bar = scroll->verticalScrollBar();
    // Once the new list is laid out.
    QTimer::singleShot(0, scroll, [bar, value = value_] { bar->setValue(value); });
    QObject::connect(bar, &QScrollBar::valueChanged, scroll, [this](int value) { value_ = value; });
}

}  // namespace norvex::downloads_centre
