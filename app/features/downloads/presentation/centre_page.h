#pragma once

// The page frame of every screen of the downloads centre (the hub, the section pages, the
// running downloads page) and the centre's own stack of pages. The router has no route for a
// section opened from the hub or for the running downloads page, so they are pages of this
// stack, inside the centre's route: back pops them first, and the route is popped only from the
// page at the bottom.

#include "core/providers/provider_container.h"
#include "features/downloads/presentation/download_catalogue.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QScrollArea;
class QStackedLayout;
class QVBoxLayout;

namespace norvex {

class AppLocalizations;
class KitTextField;
class LookTopBar;

namespace downloads_centre {

class PageStack;

// A page: the look's scaffold (content at most 1080 wide) with a top bar (title, actions, and a
// back control when there is a page to go back to) over the body, centred and at most 760 wide.
class Page : public QWidget {
    Q_OBJECT
public:
    using Title = std::function<QString(const AppLocalizations&)>;
    Page(ProviderContainer& container, Title title, QWidget* parent = nullptr);

    ProviderContainer& container() const { return container_; }
    LookTopBar* topBar() const { return topBar_; }
    // Takes `body` (owned by the page from then on).
    void setBody(QWidget* body);
    QWidget* body() const { return body_; }
    // Views kept at the end of the top bar, owned by the page.
    void setActions(QList<QWidget*> actions);
    // Back from this page: the centre's stack pops it when it is not the stack's last page,
    // else the router pops the centre's route.
    void goBack();
    // Whether this is the first page of its stack (or of none).
    bool isBottomPage() const;

protected:
    void changeEvent(QEvent* e) override;
    // The language or direction changed: texts the page set itself are set again.
    virtual void retranslate() {}

private:
    void buildTopBar();

    ProviderContainer& container_;
    Title title_;
    QVBoxLayout* column_ = nullptr;
    QWidget* bodyBox_ = nullptr;
    QWidget* body_ = nullptr;
    LookTopBar* topBar_ = nullptr;
    QList<QPointer<QWidget>> actions_;
};

// The centre's pages, the last one shown.
class PageStack : public QWidget {
    Q_OBJECT
public:
    explicit PageStack(ProviderContainer& container, QWidget* parent = nullptr);

    ProviderContainer& container() const { return container_; }
    // The stack `widget` is (or is shown in), or none.
    static PageStack* of(const QWidget* widget);

    void push(QWidget* page);
    // Puts `page` in place of every page.
    void reset(QWidget* page);
    // Removes the top page (after the current event); false when it is the only one.
    bool pop();
    int depth() const { return int(pages_.size()); }
    QWidget* top() const { return pages_.isEmpty() ? nullptr : pages_.last(); }
    QWidget* page(int index) const { return pages_.value(index); }

Q_SIGNALS:
    void changed();

private:
    ProviderContainer& container_;
    QStackedLayout* layout_ = nullptr;
    QList<QWidget*> pages_;
};

// The side margin of a page's lists and fields.
inline constexpr int kListSide = 16;

// The body of a page that searches the catalogue: `field` at the page's side margin above the
// catalogue's list made by `builder`, which takes the rest of the body. Each change of the field's
// text goes to `textChanged`, which lists again at once. Made under `page`, which takes the body.
CatalogBuilder* setSearchedBody(Page* page, KitTextField* field, CatalogBuilder::Builder builder,
                                std::function<void(const QString&)> textChanged);

// Where a page's list was scrolled to: a list made again (a download's progress, a keystroke)
// opens at the same place.
class ScrollPlace {
public:
    // Follows `scroll` from now on and gives it the place kept so far.
    void keep(QScrollArea* scroll);

private:
    int value_ = 0;
};

}  // namespace downloads_centre

}  // namespace norvex
