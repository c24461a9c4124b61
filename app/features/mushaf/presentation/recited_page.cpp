/*
 * Rebuilds a page view from three inputs: the page stack's interaction, the player's recited place
 * and the page's word positions. A change of any of them ends in build(), which merges them
 * through recitedInteraction and hands the result to the builder. The positions are read in the
 * background, so the page is first built without them and again once they arrive.
 */
#include "features/mushaf/presentation/recited_page.h"

#include "core/async/shared_future.h"
#include "core/async/when_finished.h"
#include "features/audio/services/recitation_controller.h"
#include "features/audio/services/recitation_failure.h"
#include "features/mushaf/data/page_word_boxes.h"

#include <QDebug>

namespace norvex {

namespace {

// Rectangles (0,0) 10x10 and (20,0) 10x10 give (0,0) 30x10. An empty list gives none, so the
// caller can fall back to something else.
std::optional<QRectF> unionOf(const QList<QRectF>& rects) {
    if (rects.isEmpty()) return std::nullopt;
    QRectF all = rects.front();
    for (const QRectF& r : rects) all = all.united(r);
    return all;
}

}  // namespace

PageInteraction recitedInteraction(const PageInteraction& interaction, const RecitedPlace& place,
                                   const WordBoxes* boxes, bool noUserSelection) {
    if (!place.active || !place.ayah) return interaction;
    const VerseKey verse{place.surah, *place.ayah};
    std::optional<QRectF> word;
    QList<QRectF> verseRects;
    if (boxes) {
        if (place.word)
            if (const QList<QRectF>* rects = boxes->find({verse.surah, verse.ayah, *place.word}))
                word = unionOf(*rects);
        for (qsizetype i = 0; i < boxes->size(); ++i)
            if (boxes->keys()[i].verse() == verse) verseRects += boxes->rectsAt(i);
    }
    // A verse the user selected is kept; the recited one takes its place in the set only when
    // there is none.
    QSet<VerseKey> selected = noUserSelection ? QSet<VerseKey>{verse} : interaction.selected;
    // The focus is the recited word if its rectangles are known, else the whole verse, else none
    // when the positions are missing.
    const std::optional<QRectF> focus = word ? word : unionOf(verseRects);
    return interaction.copyWith(word, focus, std::move(selected));
}

RecitedPage::RecitedPage(ProviderContainer& container, int page, PageInteraction interaction, bool noUserSelection,
                         Builder builder, QWidget* parent)
    : QWidget(parent),
      container_(container),
      page_(page),
      interaction_(std::move(interaction)),
      noUserSelection_(noUserSelection),
      builder_(std::move(builder)) {
    const auto placeOf = [](const RecitationController& c) {
        const RecitationState& s = *c.state();
        return RecitedPlace{s.active, s.surah, s.ayah, s.word};
    };
    // readBoxes() and build() both work from `place_`, so it is filled before either runs.
    place_ = placeOf(container_.read(recitationProvider));
    subscription_ = container_.listenSelected(recitationProvider, placeOf, this,
                                              std::function<void(const RecitedPlace&)>([this](const RecitedPlace& p) {
                                                  place_ = p;
                                                  readBoxes();
                                                  build();
                                              }));
    readBoxes();
    build();
}

void RecitedPage::setInteraction(PageInteraction interaction, bool noUserSelection) {
    interaction_ = std::move(interaction);
    noUserSelection_ = noUserSelection;
    build();
}

void RecitedPage::readBoxes() {
    // The positions are read once per page, when a verse is first recited.
    if (boxesRead_ || !place_.active || !place_.ayah) return;
    // Set before the read starts, so words recited while it runs do not start another. A failed
    // read is not repeated for this widget.
    boxesRead_ = true;
    whenFinished(container_.read(pageWordBoxesProvider(page_)), this, [this](QFuture<WordBoxes> done) {
        try {
            boxes_ = detail::outcomeOf(done);
        } catch (...) {
            // A page without word positions keeps the verse selected and marks no word.
            qWarning().noquote() << QStringLiteral("Recited page %1: no word positions: %2")
                                        .arg(page_)
                                        .arg(recitationFailureText(std::current_exception()));
            return;
        }
        // If the recitation stopped meanwhile, the positions are just kept for the build that the
        // next change of place brings.
        if (place_.active && place_.ayah) build();
    });
}

void RecitedPage::build() {
    ++builds_;
    built_ = recitedInteraction(interaction_, place_, boxes_ ? &*boxes_ : nullptr, noUserSelection_);
    QWidget* next = builder_(built_, view_);
    // The builder may return the view it was given, which must then survive. Any other result,
    // null included, deletes the old view here, so the builder must not delete it itself.
    if (next != view_) delete view_;
    view_ = next;
    if (!view_) return;
    // Giving a widget a new parent hides it, so show() has to come after this.
    view_->setParent(this);
    view_->setGeometry(rect());
    view_->show();
}

void RecitedPage::resizeEvent(QResizeEvent*) {
    if (view_) view_->setGeometry(rect());
}

}  // namespace norvex
