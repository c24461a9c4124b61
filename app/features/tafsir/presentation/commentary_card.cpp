/*
 * Turns the card's inputs into a tree of child widgets and keeps a long text foldable. build()
 * throws the whole tree away and makes it anew, so a change of settings is a rebuild, and the
 * widget pointers hold only until the next one. bodyView picks the text widget, FoldedBody clips
 * it and adds the toggle, and the outer layout asks FoldedBody for its height at the offered
 * width. The copy and share buttons end in copyText() and shareText(), which read inputs_ and not
 * the widgets.
 */
#include "features/tafsir/presentation/commentary_card.h"

#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/meta_text.h"
#include "core/ui/kit/run_text.h"
#include "core/ui/kit/snack_bar.h"
#include "core/ui/norvex_tokens.h"
#include "features/tafsir/presentation/commentary_card_texts.h"
#include "features/tafsir/presentation/kashida_text.h"
#include "l10n/app_localizations.h"
#include "l10n/pick_by_locale.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

#include <cmath>

namespace norvex {

namespace {

// The body in the card's style: stretched with kashida where the settings ask for it, else
// justified and selectable.
RunText* bodyView(const CommentaryCardInputs& inputs) {
    const CommentaryTextStyle style = commentaryTextStyle(inputs.edition, inputs.settings);
    const RunFormat format{.families = style.families, .size = style.size};
    // KashidaText sets right-to-left itself, so style.direction is not passed on; the two agree
    // because usesKashida is true only for editions that are not left to right.
    if (usesKashida(inputs.edition, inputs.settings))
        return new KashidaText(inputs.commentary.body, format, style.lineHeight);
    RunTextSpec spec = RunTextSpec::of(inputs.commentary.body, format);
    spec.direction = style.direction;
    spec.alignment = RunAlignment::justified;
    spec.lineHeight = style.lineHeight;
    return new RunText(spec);
}

}  // namespace

// Takes over `text`: it becomes a child of the clip box and is deleted along with this widget.
FoldedBody::FoldedBody(RunText* text, QWidget* parent) : QWidget(parent), text_(text) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The text sits in a box of the visible height, which clips the folded rest.
    auto* clip = new QWidget(this);
    clip->setObjectName(QStringLiteral("tafsir-text-box"));
    text_->setParent(clip);
    toggle_ = new KitButton(ButtonKind::text, QString(), this);
    toggle_->setObjectName(QStringLiteral("tafsir-read-more"));
    toggle_->setMinimumSize(48, 48);
    connect(toggle_, &QAbstractButton::clicked, this, [this] {
        expanded_ = !expanded_;
        // The title changes before the placing, since place() measures the button by its size
        // hint. updateGeometry() tells the outer layout that the height has changed, and place()
        // moves the children at once, also when no resize event follows.
        retitle();
        updateGeometry();
        place();
    });
    retitle();
}

// Ignores expanded_, so an unfolded text still counts as folding and keeps the button that closes
// it again. Exactly eight lines do not fold; nine do.
bool FoldedBody::folds(int width) const {
    return text_->lineCount(width) > kFoldedLines;
}

int FoldedBody::textBoxHeight(int width) const {
    if (expanded_ || !folds(width)) return text_->heightForWidth(width);
    // Rounded up, as a whole-pixel box below a fractional height would clip the eighth line: 243.2
    // becomes 244.
    return int(std::ceil(text_->heightOfLines(width, kFoldedLines)));
}

// Adds up the heights that place() sets, text box and then button. The two must change together,
// or the button would be cut off or leave a gap.
int FoldedBody::heightForWidth(int width) const {
    const int toggle = std::max(48, toggle_->sizeHint().height());
    return textBoxHeight(width) + (folds(width) ? toggle : 0);
}

QSize FoldedBody::sizeHint() const {
    // As the text's: one line at the current width; the real height comes from heightForWidth.
    return text_->sizeHint();
}

void FoldedBody::resizeEvent(QResizeEvent*) {
    place();
}

void FoldedBody::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LocaleChange) retitle();
    QWidget::changeEvent(e);
}

// Positions the children by hand, as this widget has no layout. The text gets its full height even
// while folded; only the box around it shrinks, so folding clips the text without resizing it.
void FoldedBody::place() {
    const int w = width();
    const int box = textBoxHeight(w);
    QWidget* clip = text_->parentWidget();
    clip->setGeometry(0, 0, w, box);
    text_->setGeometry(0, 0, w, text_->heightForWidth(w));
    const bool folding = folds(w);
    toggle_->setVisible(folding);
    if (!folding) return;
    const QSize size(std::max(48, toggle_->sizeHint().width()), std::max(48, toggle_->sizeHint().height()));
    // In a right-to-left interface the button sits at the right edge (width 300 and a button of 90
    // give x = 210), otherwise at the left.
    const int x = layoutDirection() == Qt::RightToLeft ? w - size.width() : 0;
    toggle_->setGeometry(x, box, size.width(), size.height());
}

void FoldedBody::retitle() {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    toggle_->setText(l10n.pick(expanded_ ? commentary_card_texts::showLess : commentary_card_texts::readMore));
}

CommentaryCard::CommentaryCard(CommentaryCardInputs inputs, QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)) {
    setObjectName(QStringLiteral("commentary-%1").arg(inputs_.edition.sourceId));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    build();
}

QString CommentaryCard::editionName() const {
    return nameByLocale(AppLocalizations::of(*this), inputs_.edition.nameAr, inputs_.edition.nameEn);
}

void CommentaryCard::setSettings(const CommentaryTextSettings& settings) {
    // Equal settings change nothing, so the present widgets stay.
    if (settings == inputs_.settings) return;
    inputs_.settings = settings;
    // Read before build(), which replaces body_ with a new, folded one. Clicking the new toggle
    // brings the state back by the same path as a user's click, so title and geometry follow.
    const bool expanded = body_->expanded();
    build();
    if (expanded) body_->toggle()->click();
}

void CommentaryCard::build() {
    // The old layout must be gone before the new column is made, because a widget that already has
    // a layout does not take another. Pointers obtained earlier from body(), footnotes(), credit()
    // and the button getters must be fetched again after this.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    delete layout();
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    const bool arabic = l10n.isArabicLocale();
    // Follows the edition, not the interface: the footnotes and credit of a right-to-left edition
    // read right to left in an English interface too.
    const Qt::LayoutDirection direction = isLeftToRightEdition(inputs_.edition) ? Qt::LeftToRight : Qt::RightToLeft;
    const CommentaryTextStyle style = commentaryTextStyle(inputs_.edition, inputs_.settings);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setSpacing(0);
    auto* name = new KitLabel(
        editionName(), [](const Theme& t) { return TextStyle{}.withSize(14).withWeight(700).withColour(tokenInk(t)); });
    name->setObjectName(QStringLiteral("tafsir-edition-name"));
    name->setWordWrap(true);
    header->addWidget(name, 1);
    copy_ = new KitIconButton(QStringLiteral("content_copy"), l10n.pick(commentary_card_texts::copyText));
    copy_->setObjectName(QStringLiteral("tafsir-copy"));
    share_ = new KitIconButton(QStringLiteral("share"), l10n.pick(commentary_card_texts::shareText));
    share_->setObjectName(QStringLiteral("tafsir-share"));
    // The header's buttons draw their icons at 18 in the muted colour of whatever theme is in force.
    for (KitIconButton* button : {copy_, share_}) {
        ThemeScope::installDerived(button, [](const Theme& around) {
            Theme t = around;
            t.iconButton.iconSize = 18;
            t.iconButton.foreground = tokenMuted(around);
            return t;
        });
        header->addWidget(button);
    }
    column->addLayout(header);
    connect(copy_, &QAbstractButton::clicked, this, &CommentaryCard::copyText);
    // The future is dropped, so the button neither waits for the share nor reports its end.
    connect(share_, &QAbstractButton::clicked, this, [this] { (void)shareText(); });

    column->addSpacing(4);
    body_ = new FoldedBody(bodyView(inputs_), this);
    column->addWidget(body_);

    // Reset because the old widget was deleted above and there may be no new one; footnotes() is
    // then null. An empty string counts as no footnotes, so the title never stands alone.
    footnotes_ = nullptr;
    if (inputs_.commentary.footnotes && !inputs_.commentary.footnotes->isEmpty()) {
        column->addSpacing(10);
        auto* title = new KitLabel(l10n.pick(commentary_card_texts::footnotes),
                                   [](const Theme& t) { return TextStyle{}.withSize(12).withColour(tokenMuted(t)); });
        column->addWidget(title);
        column->addSpacing(4);
        // The notes scale with the text: at scale 1.0 a right-to-left edition gives 19 × 0.8 =
        // 15.2.
        RunTextSpec spec =
            RunTextSpec::of(*inputs_.commentary.footnotes,
                            RunFormat{.families = style.families, .size = style.size * 0.8, .tone = RunTone::muted});
        spec.direction = direction;
        spec.lineHeight = 1.5;
        footnotes_ = new RunText(spec);
        footnotes_->setObjectName(QStringLiteral("tafsir-footnotes"));
        column->addWidget(footnotes_);
    }

    credit_ = nullptr;
    if (const std::optional<QString> line = creditLine(inputs_.credits, arabic)) {
        column->addSpacing(10);
        auto* meta = new MetaText(*line, QColor(), 11);
        meta->setLayoutDirection(direction);
        meta->setObjectName(QStringLiteral("tafsir-credit"));
        column->addWidget(meta);
        credit_ = meta;
    }
    updateGeometry();
}

void CommentaryCard::copyText() {
    // Comes before the visibility check, so a hidden card still copies.
    QApplication::clipboard()->setText(inputs_.commentary.body);
    // The confirmation is for a card still on screen: one gone meanwhile says nothing.
    if (!isVisible()) return;
    showSnackBar(this, SnackBarSpec{.message = AppLocalizations::of(*this).pick(commentary_card_texts::copied)});
}

// Without a share operation the result is an empty future and nothing is sent. Name and credit are
// picked in the language in force at the call.
QFuture<void> CommentaryCard::shareText() {
    if (!inputs_.share) return {};
    return inputs_.share(
        commentaryShareText(inputs_.commentary.body, editionName(),
                            creditLine(inputs_.credits, AppLocalizations::of(*this).isArabicLocale())));
}

void CommentaryCard::paintEvent(QPaintEvent*) {
    const Theme& theme = ThemeScope::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), 14, 14);
    // The tokens are optional; without them the colour scheme's surface fills the card.
    p.fillPath(card, theme.tokens ? theme.tokens->tokens.bg : theme.scheme.surfaceContainerLow);
}

}  // namespace norvex
