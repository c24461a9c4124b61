/*
 * Lists the tajweed rules in their colours inside a scroll area and opens that list as a bottom
 * sheet. The constructor lays out the heading, the "More" button, an empty column for the rows and
 * the data note, then fills the column from the current settings and subscribes to later hue
 * changes. Each change throws the rows away and builds them anew, so a row never has to update
 * itself. The "More" callback comes from the opener, which shares a pointer to the sheet with it
 * so that the sheet can be closed before the route is pushed.
 */
#include "features/mushaf/presentation/widgets/tajweed/tajweed_legend.h"

#include "core/router/router_providers.h"
#include "core/settings/settings_controller.h"
#include "core/ui/contrast.h"
#include "core/ui/kit/bottom_sheet.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_icon.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/norvex_tokens.h"
#include "features/mushaf/presentation/widgets/tajweed/tajweed_data_note.h"
#include "features/mushaf/presentation/widgets/tajweed/tajweed_swatch.h"
#include "features/mushaf/presentation/widgets/tajweed/tajweed_texts.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

namespace norvex {

namespace {

// A text button with a chevron after its label (pointing along the reading direction).
class ChevronTextButton : public QAbstractButton {
public:
    ChevronTextButton(const QString& text, QWidget* parent = nullptr) : QAbstractButton(parent) {
        setText(text);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
    }
    QSize sizeHint() const override {
        const Theme& t = ThemeScope::of(this);
        // The sum is 12 before the label, 18 for the chevron and 8 after it. A label 50.2 wide
        // gives 88.2, rounded up to 89 so that the text is not short of room. paintEvent uses the
        // same figures, so change them together.
        const double w = QFontMetricsF(t.font(labelStyle(t))).horizontalAdvance(text()) + 12 + 18 + 8;
        return {int(std::ceil(w)), 40};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const Theme& t = ThemeScope::of(this);
        const QColor fg = t.textButton.foreground.value_or(t.scheme.primary);
        const bool rtl = isRtl(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The tint also marks keyboard focus, since no other focus sign is drawn here.
        if (underMouse() || isDown() || hasFocus()) {
            p.setPen(Qt::NoPen);
            p.setBrush(withOpacity(fg, isDown() ? 0.14 : 0.08));
            p.drawRoundedRect(QRectF(rect()).adjusted(1, 2, -1, -2), 12, 12);
        }
        // The 26 is the chevron's 18 plus its 8 margin, taken from the side where the chevron
        // stands. In a button 89 wide read left to right, the text runs from 12 to 63 and the
        // chevron from 63 to 81; right to left the two are mirrored.
        const QRectF text = QRectF(rect()).adjusted(rtl ? 26 : 12, 0, rtl ? -12 : -26, 0);
        drawKitText(p, text, this->text(), t.font(labelStyle(t)), fg, rtl);
        // Half the icon's 18 is taken off the middle: at a height of 40 the chevron starts at 11.
        const double y = height() / 2.0 - 9;
        const QRectF chevron(rtl ? 8 : width() - 26, y, 18, 18);
        paintIcon(p, chevron, rtl ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"), fg);
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (isActivationKey(e)) {
            click();
            return;
        }
        QAbstractButton::keyPressEvent(e);
    }
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }

private:
    // Used for both measuring and painting, so that the width in sizeHint belongs to the font that
    // is drawn.
    static TextStyle labelStyle(const Theme& t) {
        return t.textButton.label.value_or(t.text.labelLarge).withWeight(600);
    }
};

}  // namespace

TajweedLegendRow::TajweedLegendRow(const AppLocalizations& l10n, TajweedRule rule, std::optional<TajweedHue> hue,
                                   bool dark, QWidget* parent)
    : QWidget(parent),
      rule_(rule),
      colour_(hue ? std::optional(tajweedHueColour(*hue, dark)) : std::nullopt),
      hueText_(l10n.pick(tajweed_texts::hueName(hue))) {
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(0, 6, 0, 6);
    line->setSpacing(16);
    line->addWidget(new TajweedSwatch(colour_), 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    // A local copy lets the style function hold the colour itself instead of pointing back to this
    // row. A rule without a hue has its name in the muted colour.
    const std::optional<QColor> colour = colour_;
    auto* title = new KitLabel(tajweedRuleLabel(l10n, rule), [colour](const Theme& t) {
        return t.text.bodyLarge.withColour(colour.value_or(tokenMuted(t)));
    });
    title->setWordWrap(true);
    auto* subtitle =
        new KitLabel(hueText_, [](const Theme& t) { return t.text.bodySmall.withSize(12).withColour(tokenMuted(t)); });
    texts->addWidget(title);
    texts->addWidget(subtitle);
    line->addLayout(texts, 1);
    // Joins the two labels into one name for the row, rule first and then hue, so that the colour
    // is also given in words.
    setAccessibleName(title->text() + QStringLiteral(", ") + hueText_);
}

// `l10n` is kept by reference for later refills of the rows, so it must outlive this widget.
TajweedLegend::TajweedLegend(ProviderContainer& container, const AppLocalizations& l10n, bool dark,
                             std::function<void()> onMore, QWidget* parent)
    : QScrollArea(parent), l10n_(l10n), dark_(dark) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    // Scrolls by wheel and keyboard; a stock scroll bar would not wear the look.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 0, 16, 24);
    column->setSpacing(0);

    auto* head = new QHBoxLayout;
    auto* heading = new KitLabel(l10n.pick(tajweed_texts::colourKey), [](const Theme& t) {
        return t.text.titleMedium.withColour(t.look ? t.look->ink : t.scheme.onSurface);
    });
    heading->setHeading(true);
    head->addWidget(heading, 1);
    auto* more = new ChevronTextButton(l10n.pick(tajweed_texts::more));
    more->setObjectName(QStringLiteral("tajweed-legend-more"));
    connect(more, &QAbstractButton::clicked, this, [onMore = std::move(onMore)] {
        // Calling an empty std::function throws, so a legend made without a callback has a button
        // that does nothing.
        if (onMore) onMore();
    });
    head->addWidget(more);
    column->addLayout(head);
    column->addSpacing(8);

    rowsColumn_ = new QVBoxLayout;
    rowsColumn_->setSpacing(0);
    column->addLayout(rowsColumn_);
    column->addSpacing(8);

    column->addWidget(new TajweedDataNote(container, l10n,
                                          [](const Theme& t) { return t.text.bodySmall.withColour(tokenMuted(t)); }));
    column->addStretch(1);
    setWidget(body);
    body->setAutoFillBackground(false);  // setWidget turns it on

    // Comes after setWidget, because fillRows takes widget() as the parent of the rows and that is
    // null until the body is set.
    fillRows(container.read(settingsProvider).state().tajweedHues);
    // The selector narrows the settings to the hue map, which is all the rows depend on. The
    // subscription is kept as a member because its callback uses this object.
    subscription_ = container.listenSelected(
        settingsProvider, [](const SettingsController& c) { return c.state().tajweedHues; }, this,
        std::function<void(const TajweedHueMap&)>([this](const TajweedHueMap& hues) { fillRows(hues); }));
}

void TajweedLegend::fillRows(const TajweedHueMap& hues) {
    // takeAt hands over the layout item, and deleting an item does not delete its widget, so both
    // are deleted. This is done at once rather than later, so that rows() does not find old rows
    // beside the new ones.
    while (QLayoutItem* item = rowsColumn_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Each rule in the display order gets a row, also when its hue is empty; the row then shows
    // the "No colour" text.
    for (const TajweedRule rule : kTajweedDisplayOrder)
        rowsColumn_->addWidget(new TajweedLegendRow(l10n_, rule, tajweedHueOf(rule, hues), dark_, widget()));
}

QList<TajweedLegendRow*> TajweedLegend::rows() const {
    return widget()->findChildren<TajweedLegendRow*>();
}

QFuture<void> showTajweedLegend(QWidget* context, ProviderContainer& container) {
    const AppLocalizations& l10n = AppLocalizations::of(*context);
    // The "More" callback is made before the sheet exists, so it reads the sheet from this holder
    // when pressed. While the holder is empty, or once the sheet is gone, the close is skipped and
    // the route is still pushed.
    auto sheet = std::make_shared<QPointer<BottomSheet>>();
    // Made under `context`, so that its texts take the theme the sheet will wear.
    auto* legend = new TajweedLegend(
        container, l10n, tajweedModeLookAt(context).dark,
        [&container, sheet] {
            // Closed first, so that going back from the rules screen returns to what lay under it.
            if (*sheet) (*sheet)->close();
            (void)container.read(appRouterProvider)->push(QStringLiteral("/assistant/tajweed"));
        },
        context);
    BottomSheet* opened = nullptr;
    QFuture<QVariant> closed = showBottomSheet(context, legend,
                                               {.key = QStringLiteral("tajweed-legend"),
                                                .label = l10n.pick(tajweed_texts::colourKey),
                                                .snapSizes = {0.7, 0.95},
                                                .initialSize = 0.7},
                                               &opened);
    *sheet = opened;
    // Drops the sheet's result value, so that callers learn only that it has closed.
    return closed.then([](const QVariant&) {});
}

}  // namespace norvex
