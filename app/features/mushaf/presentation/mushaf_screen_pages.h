#pragma once

// The page stack of the reading screen, part of MushafScreen: for a page of the edition in use it
// decides what stands there (the cover, an opening page or an ordinary page), builds the
// edition's page view keyed "<edition>/<page>", dresses it (the page ground in focus mode, the
// opening pages' own dressing, the illuminated frame with its taps elsewhere) and fills the one
// `PageInteraction` the page draws and answers with. Every build of the screen hands the pages
// still shown a new bundle (`refresh`), so one tap costs one rebuild of the shown pages; a
// provider a bundle waited for rebuilds, once it arrives, the views of the page it belongs to
// (a shared one, all of them).

#include "core/providers/provider_container.h"
#include "features/mushaf/domain/verse_key.h"
#include "features/mushaf/presentation/widgets/page/page_interaction.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>
#include <vector>

namespace norvex {

class IlluminatedFrame;
struct PageSpreads;
class MushafScreen;
class MushafScreenTaps;
class PageGround;
class RecitedPage;

class MushafScreenPages : public QObject {
    Q_OBJECT
public:
    MushafScreenPages(MushafScreen& screen, ProviderContainer& container);
    ~MushafScreenPages() override;

    // The title page of the edition in use.
    bool isCover(int page) const;
    bool isCoverPage(int page) const { return isCover(page); }

    // The pager item at `index`: one page with its bookmark layer, or a spread's two bare pages
    // on one spine layer.
    QWidget* pageAt(int index);
    // The page's view; with `bookmarks` (never on the cover) inside its bookmark layer.
    QWidget* pageOf(int page, bool bookmarks = true);
    // The page's view without the bookmark layer.
    QWidget* bareOf(int page);
    // The bundle of the page as the screen stands now.
    PageInteraction interactionOf(int page);

    // The build step: every page still shown gets its bundle, frame information and ground
    // colour again. Answers true when the pages must be built anew (focus mode switched).
    bool refresh();

    MushafScreenTaps& taps() const { return *taps_; }

    // The memorising and recitation-test values of a page's bundle; their features fill them.
    std::function<void(int page, PageInteraction&)> fillMemorize = [](int, PageInteraction&) {};
    std::function<void(int page, PageInteraction&)> fillTest = [](int, PageInteraction&) {};

private:
    struct Built {
        QPointer<RecitedPage> recited;
        QPointer<IlluminatedFrame> frame;
        QPointer<PageGround> ground;
        int page = 0;
    };
    bool dark() const;
    // Neither a selection range nor a single selected verse: the recited verse is highlighted.
    bool noUserSelection() const;
    // The edition's page view of `page` inside the wrapper that marks the recited verse and word.
    RecitedPage* recitedOf(int page);
    // One more refresh once `future` is ready; asked once per `what` while it waits. Data of one
    // page (`page`) refreshes that page's views only: the others' bundles do not read it.
    template <typename T>
    void refreshAfter(const QString& what, const QFuture<T>& future, std::optional<int> page);
    template <typename T>
    std::optional<T> watched(const QString& what, const QFuture<T>& future, std::optional<int> page = std::nullopt);
    // Asks for what the pages of the item `index` of `spreads` read when they are built.
    void readAhead(const PageSpreads& spreads, int index);
    // The bundle, frame information and ground colour of the views of `page` (all pages: none).
    void refreshBuilt(std::optional<int> page);

    MushafScreen& screen_;
    ProviderContainer& container_;
    MushafScreenTaps* taps_ = nullptr;
    QList<Built> built_;
    bool builtFocus_ = false;
    QSet<QString> awaited_;
    std::vector<Subscription> subscriptions_;
};

}  // namespace norvex
