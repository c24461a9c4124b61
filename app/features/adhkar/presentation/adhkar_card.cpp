/*
 * Builds and paints one remembrance card from a tap area, a count pill and, for some items, a
 * folding section. A click only emits tapped(): the card does not count by itself. The owner sends
 * the new number back through setSaid(), and showCount() then updates the pill, the enabled state
 * and the accessible name together. The long texts and the pill let the mouse through, so a click
 * on them reaches the tap area beneath.
 */
#include "features/adhkar/presentation/adhkar_card.h"

#include "core/ui/fonts/font_families.h"
#include "core/ui/kit/expandable_card.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_icon.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/norvex_tokens.h"
#include "core/ui/theme.h"
#include "features/adhkar/adhkar_texts.h"
#include "features/adhkar/presentation/adhkar_view_rules.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace norvex::adhkar {

namespace {

// Shared by the card's outline and the tap area's wash, so that their corners agree.
constexpr double kCardRadius = 18;
constexpr int kPillMinWidth = 72;
constexpr int kPillHeight = 34;
constexpr int kCheckSize = 18;

QColor withAlpha(QColor colour, double alpha) {
    colour.setAlphaF(float(alpha));
    return colour;
}

// A text of the card at `px` in the ink (or muted) colour of the theme in force.
AdhkarText* cardText(const QString& text, double px, AdhkarText::Options options, QWidget* parent, bool muted = false,
                     std::optional<QString> family = std::nullopt) {
    // The style is a function of the theme, not a finished style. It captures by copy so that it
    // can still be called after this function has returned.
    return new AdhkarText(
        text,
        [px, muted, family](const Theme& t) {
            return t.text.bodyLarge.withSize(px).withFamily(family).withColour(muted ? tokenMuted(t) : tokenInk(t));
        },
        options, parent);
}

KitLabel* boldLine(const QString& text, QWidget* parent) {
    auto* label = new KitLabel(
        text, [](const Theme& t) { return t.text.titleSmall.withSize(14).withWeight(700); }, parent);
    label->setWordWrap(true);
    return label;
}

}  // namespace

// The base label starts empty and gets its text from relay(), because the markup depends on the
// options and on the font in force.
AdhkarText::AdhkarText(const QString& text, std::function<TextStyle(const Theme&)> style, Options options,
                       QWidget* parent)
    : KitLabel(QString(), std::move(style), parent), text_(text), options_(options) {
    setTextFormat(Qt::RichText);
    setWordWrap(true);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleHidden(this);
    // Wrapped to the width it is given: a long text's natural width must not widen the card (the
    // folded section reports its content's size as its least one).
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    if (options_.rightToLeft) {
        setLayoutDirection(Qt::RightToLeft);
        // AlignAbsolute keeps the text on the right: without it Qt mirrors AlignRight to the left
        // in a right-to-left layout.
        setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignTop);
    }
    relay();
}

void AdhkarText::changeEvent(QEvent* e) {
    KitLabel::changeEvent(e);
    // The base has handled the event first. relay() sets text and no font, so it does not bring
    // this event about again.
    if (e->type() == QEvent::FontChange) relay();
}

void AdhkarText::relay() {
    // Rich text only to carry the line height, in pixels of the font in force (a proportional
    // height would multiply the font's own tall line spacing); the text itself is escaped, never
    // markup.
    QString body = text_.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    if (options_.italic) body = QStringLiteral("<i>") + body + QStringLiteral("</i>");
    // QFontInfo gives the pixel size really used, also for a font that was set in points. A 20
    // pixel font at 1.9 gives lines of 38 pixels.
    const double pixels = QFontInfo(font()).pixelSize() * options_.lineHeight;
    // The body is filled in last, so that a percent sign followed by a digit in the text is not
    // taken for one of the placeholders.
    setText(QStringLiteral("<div%1 style=\"line-height:%2px\">%3</div>")
                .arg(options_.rightToLeft ? QStringLiteral(" dir=\"rtl\" align=\"right\"") : QString())
                .arg(qRound(pixels))
                .arg(body));
}

AdhkarCountPill::AdhkarCountPill(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Used for both measuring and painting; if the two differed, the pill would not fit its text.
QFont AdhkarCountPill::textFont() const {
    return ThemeScope::of(this).font(ThemeScope::of(this).text.labelLarge.withSize(15).withWeight(700));
}

void AdhkarCountPill::setCount(const QString& text, bool complete) {
    if (text == text_ && complete == complete_) return;
    text_ = text;
    complete_ = complete;
    // The width depends on the text and on the check, so the layout has to ask for the size again;
    // a repaint alone would keep the old width.
    updateGeometry();
    update();
}

QSize AdhkarCountPill::sizeHint() const {
    const int textWidth = int(std::ceil(QFontMetricsF(textFont()).horizontalAdvance(text_)));
    // Painting centres the content, so 28 leaves 14 on each side. A text 40 wide needs 68 and gets
    // the minimum of 72; once complete it needs 40 + 22 + 28 = 90.
    const int content = textWidth + (complete_ ? kCheckSize + 4 : 0) + 28;
    return {std::max(kPillMinWidth, content), kPillHeight};
}

void AdhkarCountPill::paintEvent(QPaintEvent*) {
    const UiLook look = lookOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    QPainterPath path;
    path.addRoundedRect(box, box.height() / 2, box.height() / 2);
    p.fillPath(path, complete_ ? withAlpha(look.accent, 0.18) : withAlpha(look.ink, 0.12));
    const QFont font = textFont();
    const double textWidth = QFontMetricsF(font).horizontalAdvance(text_);
    const double contentWidth = textWidth + (complete_ ? kCheckSize + 4 : 0);
    const bool rtl = isRtl(this);
    // In a pill 90 wide with a text of 40 and the check, the content is 62 wide and starts at 14.
    // Left to right, the check is at 14 and the text at 36; right to left, the text is at 14 and
    // the check at 58.
    double x = (box.width() - contentWidth) / 2;
    // The check leads the count in the reading direction.
    if (complete_) {
        const double checkX = rtl ? x + textWidth + 4 : x;
        paintIcon(p, QRectF(checkX, (box.height() - kCheckSize) / 2, kCheckSize, kCheckSize), QStringLiteral("check"),
                  look.accent);
        if (!rtl) x += kCheckSize + 4;
    }
    p.setFont(font);
    p.setPen(complete_ ? look.accent : look.ink);
    p.drawText(QRectF(x, 0, textWidth + 1, box.height()), Qt::AlignCenter, text_);
}

AdhkarTapArea::AdhkarTapArea(QWidget* parent) : QAbstractButton(parent) {
    setAccessibleRole(this, QAccessible::Button);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void AdhkarTapArea::paintEvent(QPaintEvent*) {
    // Completing the item disables the area, so the wash goes away even while the pointer still
    // rests on it.
    if (!isEnabled() || (!underMouse() && !hasFocus())) return;
    // A quiet wash while pointed at or focused, inside the card's rounded top.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The inset keeps the wash off the card's outline, and the radius shrinks by the same 1.5 so
    // that both curves keep one centre.
    path.addRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), kCardRadius - 1.5, kCardRadius - 1.5);
    p.fillPath(path, withAlpha(lookOf(this).ink, hasFocus() ? 0.08 : 0.04));
}

AdhkarCard::AdhkarCard(const AdhkarItem& item, int said, QWidget* parent) : QWidget(parent), item_(item), said_(said) {
    setObjectName(QStringLiteral("adhkar-item-%1").arg(item.order));
    const AppLocalizations& l10n = AppLocalizations::of(parent ? *parent : *this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    tap_ = new AdhkarTapArea(this);
    tap_->setObjectName(QStringLiteral("adhkar-tap-%1").arg(item.order));
    connect(tap_, &QAbstractButton::clicked, this, &AdhkarCard::tapped);
    auto* inner = new QVBoxLayout(tap_);
    inner->setContentsMargins(16, 16, 16, 14);
    inner->setSpacing(0);
    // The remembrance is Arabic whatever the interface language.
    AdhkarText* content = cardText(item.content, 20, {.lineHeight = 1.9, .rightToLeft = true}, this, false,
                                   QString(fontfamily::uthmanicHafs));
    content->setObjectName(QStringLiteral("adhkar-content"));
    // Adding the text to this layout moves it from the card to the tap area as its parent, as with
    // the two optional texts below.
    inner->addWidget(content);
    // An empty translation counts as none, so neither an empty label nor its spacing is left
    // behind.
    if (item.translation && !item.translation->isEmpty()) {
        inner->addSpacing(8);
        AdhkarText* meaning = cardText(*item.translation, 15, {.lineHeight = 1.6}, this);
        meaning->setObjectName(QStringLiteral("adhkar-translation"));
        inner->addWidget(meaning);
    }
    if (item.transliteration && !item.transliteration->isEmpty()) {
        inner->addSpacing(6);
        AdhkarText* sound = cardText(*item.transliteration, 15, {.lineHeight = 1.6, .italic = true}, this, true);
        sound->setObjectName(QStringLiteral("adhkar-transliteration"));
        inner->addWidget(sound);
    }
    inner->addSpacing(10);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    auto* words = new KitLabel(
        item.countDescription, [](const Theme& t) { return t.text.bodyMedium.withColour(tokenMuted(t)); }, tap_);
    words->setWordWrap(true);
    setAccessibleHidden(words);
    row->addWidget(words, 1);
    pill_ = new AdhkarCountPill(tap_);
    pill_->setObjectName(QStringLiteral("adhkar-count-%1").arg(item.order));
    row->addWidget(pill_, 0, Qt::AlignVCenter);
    inner->addLayout(row);
    column->addWidget(tap_);

    if (!item.fadl.isEmpty() || !item.source.isEmpty()) {
        auto* body = new QWidget;
        auto* lines = new QVBoxLayout(body);
        lines->setContentsMargins(16, 0, 16, 16);
        lines->setSpacing(4);
        if (!item.fadl.isEmpty()) {
            lines->addWidget(boldLine(l10n.pick(adhkar_texts::virtue), body));
            lines->addWidget(cardText(item.fadl, 15, {.lineHeight = 1.7}, body));
            lines->addSpacing(8);
        }
        if (!item.source.isEmpty()) {
            lines->addWidget(boldLine(l10n.pick(adhkar_texts::source), body));
            lines->addWidget(cardText(item.source, 15, {.lineHeight = 1.7}, body));
        }
        details_ = new ExpandableCard(l10n.pick(adhkar_texts::virtueAndSource), QString(), body, false, this);
        details_->header()->setObjectName(QStringLiteral("adhkar-details-%1").arg(item.order));
        // The section lies beside the tap area and not inside it: unfolding it counts nothing, and
        // it still works once the tap area is disabled.
        column->addWidget(details_);
    }
    // Has to come last, since it uses both pill_ and tap_.
    showCount();
}

bool AdhkarCard::isCompleteNow() const {
    return isComplete(item_, said_);
}

void AdhkarCard::setSaid(int said) {
    if (said == said_) return;
    said_ = said;
    showCount();
    // The card's own outline changes on completion, and the pill's repaint does not cover it.
    update();
}

void AdhkarCard::showCount() {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    const bool complete = isCompleteNow();
    pill_->setCount(countText(l10n, said_, item_.count), complete);
    // Works in both directions: when a reset brings the count back down, the card takes taps
    // again.
    tap_->setEnabled(!complete);
    tap_->setAccessibleName(cardLabel(l10n, item_, said_));
}

void AdhkarCard::paintEvent(QPaintEvent*) {
    const UiLook look = lookOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool complete = isCompleteNow();
    const double pen = complete ? 1.5 : 1.0;
    QPainterPath path;
    // A stroke is centred on its path, so the path is moved in by half the pen, 0.75 for a
    // complete card; otherwise the outer half would be cut off at the widget's edge.
    path.addRoundedRect(QRectF(rect()).adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2), kCardRadius, kCardRadius);
    p.fillPath(path, look.paper);
    p.setPen(QPen(complete ? look.accent : look.border, pen));
    p.drawPath(path);
}

}  // namespace norvex::adhkar
