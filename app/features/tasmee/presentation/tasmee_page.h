#pragma once

// A recitation check on a real page of the new Madina mushaf: the page view (on a ground of the
// surface colour) driven by the layers of tasmee_page_interaction.h. It reads the page's word
// boxes once per page and rebuilds its interaction from every new session state; until the
// boxes arrive it shows the bare ground, so the words to recite never show uncovered. When no
// word of the range on the page has a box (missing geometry, a failed read) it says so through
// `boxesMissing`, and the session screen shows its words view instead.

#include "core/providers/provider_container.h"
#include "features/mushaf/domain/word_boxes.h"
#include "features/tasmee/presentation/tasmee_page_interaction.h"

#include <QWidget>

#include <optional>

namespace norvex {

class MushafPage;
class PageGround;

class TasmeePage final : public QWidget {
    Q_OBJECT
public:
    // `words`: the request's words on `page`, in request order.
    TasmeePage(ProviderContainer& container, int page, QList<ExpectedWord> words, TasmeePageState state,
               QWidget* parent = nullptr);

    void setContent(int page, QList<ExpectedWord> words, TasmeePageState state);

    int page() const { return page_; }
    // The layers of the last build (empty while the boxes are read).
    const TasmeePageLayers& layers() const { return layers_; }
    // The page view; null while the boxes are read or when none of the words has one.
    MushafPage* pageView() const { return view_; }
    bool missingBoxes() const { return missing_; }

Q_SIGNALS:
    void boxesMissing();

protected:
    void changeEvent(QEvent* event) override;

private:
    void readBoxes();
    void build();

    ProviderContainer& container_;
    int page_;
    QList<ExpectedWord> words_;
    TasmeePageState state_;
    std::optional<WordBoxes> boxes_;
    int boxesPage_ = 0;
    bool reading_ = false;
    bool missing_ = false;
    TasmeePageLayers layers_;
    PageGround* ground_ = nullptr;
    MushafPage* view_ = nullptr;
};

}  // namespace norvex
