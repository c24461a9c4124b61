/*
 * Keeps one mushaf page in step with a recitation state. The constructor and setContent() both end
 * in readBoxes(), which gets the word boxes of the current page and calls build(); build() turns
 * words, state and boxes into layers and creates or updates the page view. The held boxes count
 * only together with the page number stored beside them, and one read runs at a time. Palette and
 * style changes go straight to build() and reuse the boxes already held.
 */
#include "features/tasmee/presentation/tasmee_page.h"

#include "core/async/shared_future.h"
#include "core/async/when_finished.h"
#include "core/errors/exception_text.h"
#include "core/ui/kit/kit_accessible.h"
#include "features/mushaf/data/page_word_boxes.h"
#include "features/mushaf/presentation/widgets/page/mushaf_page.h"
#include "features/mushaf/presentation/widgets/page/page_ground.h"

#include <QDebug>
#include <QEvent>
#include <QVBoxLayout>

namespace norvex {

TasmeePage::TasmeePage(ProviderContainer& container, int page, QList<ExpectedWord> words, TasmeePageState state,
                       QWidget* parent)
    : QWidget(parent), container_(container), page_(page), words_(std::move(words)), state_(std::move(state)) {
    setObjectName(QStringLiteral("tasmee-page-view"));
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    ground_ = new PageGround(tasmeeTokensAt(this).paper, this);
    layout->addWidget(ground_);
    // The whole page is one element for screen readers, named by the words shown.
    setAccessibleRole(this, QAccessible::Grouping);
    // Comes after the ground is created, because build() uses it without a null check.
    readBoxes();
}

void TasmeePage::setContent(int page, QList<ExpectedWord> words, TasmeePageState state) {
    page_ = page;
    words_ = std::move(words);
    state_ = std::move(state);
    readBoxes();
}

void TasmeePage::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) build();
}

void TasmeePage::readBoxes() {
    // With the page unchanged, a new state costs a rebuild and no read.
    if (boxes_ && boxesPage_ == page_) {
        build();
        return;
    }
    boxes_.reset();
    build();
    // A running read is not doubled. Example: page 5 is being read when setContent() moves to 6;
    // the callback finds 5 != 6 and calls readBoxes() again, which then reads 6.
    if (reading_) return;
    reading_ = true;
    const int page = page_;
    whenFinished(container_.read(pageWordBoxesProvider(page)), this, [this, page](QFuture<WordBoxes> done) {
        // Cleared first, or the retry below would stop at the reading_ check.
        reading_ = false;
        WordBoxes read;
        try {
            read = detail::outcomeOf(done);
        } catch (...) {
            // Without positions nothing can be covered: the screen shows its words view.
            qWarning().noquote() << QStringLiteral("Tasmee page %1: no word positions: %2")
                                        .arg(page)
                                        .arg(exceptionText(std::current_exception()));
        }
        if (page != page_) {
            readBoxes();
            return;
        }
        // After a failed read this stores the default-made WordBoxes, so boxes_ is set all the
        // same: build() gets past its waiting branch, and the same page is not read again.
        boxes_ = std::move(read);
        boxesPage_ = page;
        build();
    });
}

void TasmeePage::build() {
    const ModeTokens tokens = tasmeeTokensAt(this);
    // setPalette() sends a PaletteChange, which leads back here through changeEvent(); the
    // comparison ends that loop on the second pass.
    if (palette().color(QPalette::Window) != tokens.paper) {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, tokens.paper);
        setPalette(pal);
    }
    ground_->setColour(tokens.paper);
    if (!boxes_) {
        layers_ = {};
        return;
    }
    const TasmeePageColours colours = TasmeePageColours::ofTokens(tokens);
    layers_ = tasmeePageLayers(words_, state_, *boxes_, colours);
    const QString label = layers_.label;
    if (accessibleName() != label) setAccessibleName(label);
    if (!layers_.anyBoxes && !words_.isEmpty()) {
        // The ground lets its child go later.
        ground_->setChild(nullptr);
        // Forgotten here so that a later build with boxes makes a new view instead of updating the
        // one the ground has let go.
        view_ = nullptr;
        // The flag is set before the signal and cleared once a word has a box, so repeated builds
        // without boxes emit only once.
        if (!missing_) {
            missing_ = true;
            Q_EMIT boxesMissing();
        }
        return;
    }
    missing_ = false;
    PageInteraction interaction = tasmeePageInteraction(layers_, colours);
    if (!view_) {
        view_ = new MushafPage(container_, page_, std::move(interaction));
        ground_->setChild(view_);
    } else {
        view_->setPageAndInteraction(page_, std::move(interaction));
    }
    view_->setObjectName(QStringLiteral("tasmee/") + QString::number(page_));
}

}  // namespace norvex
