/*
 * Shows the word that begins the next page, either as a text label or as a tinted picture. The
 * constructor puts the text up first and then, in one edition only, asks the provider for the cut
 * and swaps it in when the future finishes. Each swap goes through show(), which replaces the
 * child widget, records what is on screen and renews the accessible names and the size hint. The
 * picture child works out its own fitted rectangle and paints through CatchwordPainter.
 */
#include "features/mushaf/presentation/widgets/image_page/catchword_view.h"

#include "core/async/shared_future.h"
#include "core/async/when_finished.h"
#include "core/ui/kit/kit_accessible.h"
#include "features/mushaf/data/riwaya_data.h"
#include "features/mushaf/data/riwaya_font.h"
#include "features/mushaf/packs/pack_providers.h"
#include "features/mushaf/presentation/widgets/image_page/catchword.h"
#include "features/mushaf/presentation/widgets/image_page/catchword_texts.h"
#include "features/mushaf/presentation/widgets/image_page/image_page_painters.h"
#include "features/mushaf/presentation/widgets/tajweed/tajweed_swatch.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace norvex {

void CatchwordPainter::paint(QPainter& painter, QSizeF size) const {
    if (picture.isNull()) return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The whole picture is stretched to `size`; the proportions hold because CatchwordImage passes
    // a size already fitted to them.
    drawTinted(painter, picture, QRectF(picture.rect()), QRectF(QPointF(0, 0), size), inkTintFilter(colour, true));
    painter.restore();
}

CatchwordImage::CatchwordImage(QImage picture, QColor colour, QWidget* parent)
    : QWidget(parent), painter_{std::move(picture), colour} {
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
}

// Scales by the tighter of the two directions, never above 1, and centres the result. A 120 × 60
// picture in a 60 × 60 widget gives k = 0.5, so it is drawn 60 × 30 at (0, 15). An empty picture
// returns an empty rectangle before any division by its size.
QRectF CatchwordImage::pictureRect() const {
    const QSizeF own = painter_.picture.size();
    if (own.isEmpty()) return {};
    const double k = std::min({1.0, width() / own.width(), height() / own.height()});
    const QSizeF drawn = own * k;
    return QRectF(QPointF((width() - drawn.width()) / 2, (height() - drawn.height()) / 2), drawn);
}

void CatchwordImage::paintEvent(QPaintEvent*) {
    const QRectF at = pictureRect();
    if (at.isEmpty()) return;
    QPainter p(this);
    // CatchwordPainter draws from the origin, so the centring offset has to be in the painter's
    // transform.
    p.translate(at.topLeft());
    painter_.paint(p, at.size());
}

CatchwordView::CatchwordView(ProviderContainer& container, int page, std::optional<QString> text, TextStyle style,
                             QWidget* parent)
    : QWidget(parent), container_(container), page_(page), text_(std::move(text)), style_(std::move(style)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // Stays in force when the edition cannot be read; the view then stops at the text and asks for
    // no cut.
    MushafEdition edition = MushafEdition::madina1441;
    try {
        edition = container_.read(editionProvider);
    } catch (const std::exception&) {
    }
    // A riwaya's own face once its font is registered.
    if (isNonHafsEdition(edition)) {
        const Riwaya riwaya = riwayaOf(edition);
        if (isRiwayaFontLoaded(riwaya)) style_.family = editionFontFamily(riwaya);
    }
    // The text stands while the cut is decoded, and is the final state in every other edition.
    show(Shown::text);
    if (edition != MushafEdition::shamarly) return;
    QFuture<std::optional<QImage>> cut;
    try {
        cut = container_.read(shamarlyCatchwordProvider(page_));
    } catch (const std::exception&) {
        // A provider that throws at once counts as a failed cut, so the text already shown is
        // taken away again.
        show(Shown::nothing);
        return;
    }
    // An empty result or a null picture leaves the text in place; only an exception clears the
    // view.
    whenFinished(cut, this, [this](const QFuture<std::optional<QImage>>& done) {
        try {
            const std::optional<QImage> picture = detail::outcomeOf(done);
            if (picture && !picture->isNull()) show(Shown::picture, *picture);
        } catch (const std::exception&) {
            show(Shown::nothing);
        }
    });
}

CatchwordView::~CatchwordView() = default;

// Follows whichever child is shown, so show() must call updateGeometry() after each swap for the
// parent layout to ask again.
QSize CatchwordView::sizeHint() const {
    if (shown_ == Shown::picture && image_) return image_->sizeHint();
    if (shown_ == Shown::text && label_) return label_->sizeHint();
    return {0, 0};
}

void CatchwordView::show(Shown what, const QImage& picture) {
    // deleteLater() waits for the event loop, so the pointers are cleared here and the code below,
    // sizeHint() and relabel() see only the new child.
    if (label_) label_->deleteLater();
    if (image_) image_->deleteLater();
    label_ = nullptr;
    image_ = nullptr;
    // A request for text without a word becomes `nothing`, so `*text_` is read below and in
    // relabel() only when there is one.
    shown_ = (what == Shown::text && !text_) ? Shown::nothing : what;
    if (shown_ == Shown::text) {
        label_ = new QLabel(*text_, this);
        label_->setTextFormat(Qt::PlainText);  // a word from the content, never markup
        label_->setFont(style_.toFont());
        if (style_.colour) {
            QPalette palette = label_->palette();
            palette.setColor(QPalette::WindowText, *style_.colour);
            label_->setPalette(palette);
        }
        layout()->addWidget(label_);
    } else if (shown_ == Shown::picture) {
        image_ = new CatchwordImage(picture, tajweedModeLookAt(this).tokens.ink, this);
        setAccessibleRole(image_, QAccessible::Graphic);
        layout()->addWidget(image_);
    }
    relabel();
    updateGeometry();
}

// The picture is announced with its word when the text is known and with a general phrase
// otherwise; when nothing is shown the name is empty. The child gets the same name as the view.
void CatchwordView::relabel() {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    QString name;
    if (shown_ == Shown::picture)
        name =
            text_ ? l10n.pick(catchword_texts::firstWordIs) + *text_ : l10n.pick(catchword_texts::firstWordOfNextPage);
    else if (shown_ == Shown::text)
        name = l10n.pick(catchword_texts::firstWordIs) + *text_;
    setAccessibleRole(this, shown_ == Shown::picture ? QAccessible::Graphic : QAccessible::StaticText);
    setAccessibleName(name);
    if (label_) label_->setAccessibleName(name);
    if (image_) image_->setAccessibleName(name);
}

void CatchwordView::changeEvent(QEvent* e) {
    // The names come from the translations, so a change of language must compute them again; the
    // word itself stays.
    if (e->type() == QEvent::LocaleChange || e->type() == QEvent::LanguageChange) relabel();
    QWidget::changeEvent(e);
}

}  // namespace norvex
