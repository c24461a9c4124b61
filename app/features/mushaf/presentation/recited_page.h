#pragma once

// The wrapper around every page view that makes the page follow the recitation player: the verse
// being recited is selected (while the user has none of their own) and the word being recited
// is marked. It rebuilds its page only when the player's (active, surah, verse, word) changes.

#include "core/providers/provider_container.h"
#include "features/mushaf/domain/word_boxes.h"
#include "features/mushaf/presentation/widgets/page/page_interaction.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace norvex {

struct RecitedPlace {
    bool active = false;
    qint64 surah = 0;
    std::optional<qint64> ayah;
    std::optional<qint64> word;
    bool operator==(const RecitedPlace&) const = default;
};

// The interaction the page is built with for the recited place: `boxes` are the page's word
// positions (null while missing), `noUserSelection` whether the user has no verse selected.
PageInteraction recitedInteraction(const PageInteraction& interaction, const RecitedPlace& place,
                                   const WordBoxes* boxes, bool noUserSelection);

class RecitedPage : public QWidget {
    Q_OBJECT
public:
    // Turns an interaction into the page view. `previous` is the view of the last build (null at
    // the first): a builder may hand it the interaction and give it back, so the page keeps its
    // drawing; any other view replaces it.
    using Builder = std::function<QWidget*(const PageInteraction&, QWidget* previous)>;
    RecitedPage(ProviderContainer& container, int page, PageInteraction interaction, bool noUserSelection,
                Builder builder, QWidget* parent = nullptr);

    // The page stack's new interaction for this page (a rebuild of the stack).
    void setInteraction(PageInteraction interaction, bool noUserSelection);
    QWidget* pageView() const { return view_; }
    const PageInteraction& built() const { return built_; }
    int builds() const { return builds_; }

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void readBoxes();
    void build();

    ProviderContainer& container_;
    int page_;
    PageInteraction interaction_;
    bool noUserSelection_;
    Builder builder_;
    RecitedPlace place_;
    std::optional<WordBoxes> boxes_;
    bool boxesRead_ = false;
    PageInteraction built_;
    QWidget* view_ = nullptr;
    int builds_ = 0;
    Subscription subscription_;
};

}  // namespace norvex
