#pragma once

// The page stack of the reading screen, part of MushafScreen: for a page of the edition in use it
// decides what stands there (the cover, an opening page or an ordinary page), builds the
// edition's page view keyed "<edition>/<page>", dresses it (the page ground in focus mode, the
// opening pages' own dressing, the illuminated frame with its taps elsewhere) and fills the one
// `PageInteraction` the page draws and answers with. A bundle is made from the page's
// `PageBundleInputs` alone; every build of the screen reads them again for the pages still shown
// (`refresh`) and hands a page a new bundle only when they changed (or a memorising or test hook
// fills it), so a tap costs one rebuild of the pages it changes and a slider move none; a
// provider a bundle waited for refreshes, once it arrives, the views of the page it belongs to
// (a shared one, all of them).

#include "core/providers/provider_container.h"
#include "core/quran/verse_key.h"
#include "features/mushaf/presentation/page_bundle_inputs.h"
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

    // The build step: every page still shown gets its frame information and ground colour again,
    // and a new bundle when its inputs changed. Answers true when the pages must be built anew
    // (focus mode switched).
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
        // What its view's bundle was made from.
        PageBundleInputs inputs;
    };
    bool dark() const;
    // What the bundle of `page` is made from, as the screen stands now; asks for the providers'
    // values it reads (and follows those still loading).
    PageBundleInputs inputsOf(int page);
    // The bundle made from `inputs` and nothing else but the hooks and the callbacks' targets.
    PageInteraction bundleOf(int page, const PageBundleInputs& inputs) const;
    // The edition's page view of `page` inside the wrapper that marks the recited verse and word.
    RecitedPage* recitedOf(int page, const PageBundleInputs& inputs);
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
