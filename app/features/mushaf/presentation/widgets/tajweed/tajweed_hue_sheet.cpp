/*
 * Builds the grid of hue tiles and links a pick to the settings. Opening the sheet reads the
 * rule's current hue, builds the content with a callback and hands it to a bottom sheet. A click
 * on a tile runs that callback with the tile's hue, which writes the choice and closes the sheet
 * through a pointer shared with the opener. The tiles are not updated after a pick, as the sheet
 * goes away with it.
 */
#include "features/mushaf/presentation/widgets/tajweed/tajweed_hue_sheet.h"

#include "core/settings/settings_controller.h"
#include "core/ui/contrast.h"
#include "core/ui/kit/bottom_sheet.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/wrap_box.h"
#include "features/mushaf/presentation/widgets/tajweed/tajweed_swatch.h"
#include "features/mushaf/presentation/widgets/tajweed/tajweed_texts.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace norvex {

namespace {
constexpr int kHueGap = 10;
}  // namespace

TajweedHueTile::TajweedHueTile(std::optional<TajweedHue> hue, bool current, bool dark, const QString& name,
                               QWidget* parent)
    : QAbstractButton(parent),
      hue_(hue),
      current_(current),
      swatch_(new TajweedSwatch(hue ? std::optional(tajweedHueColour(*hue, dark)) : std::nullopt, this)) {
    setFixedSize(sizeHint());
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setAccessibleRole(this, QAccessible::Button);
    setAccessibleName(name);
    setAccessibleSelected(this, current);
    setToolTip(name);
}

void TajweedHueTile::resizeEvent(QResizeEvent*) {
    swatch_->move((width() - swatch_->width()) / 2, (height() - swatch_->height()) / 2);
}

void TajweedHueTile::keyPressEvent(QKeyEvent* e) {
    // Goes through click(), so that a key press emits the same clicked signal as the mouse and
    // reaches the same callback.
    if (isActivationKey(e)) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

void TajweedHueTile::paintEvent(QPaintEvent*) {
    const ModeTokens tokens = tajweedModeLookAt(this).tokens;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = outlineWidth();
    // Inset by half the pen so that the outline is not cut at the widget's edge: the current
    // tile's 2.5 line gives a box from 1.25 to 50.75, the 1 wide line one from 0.5 to 51.5.
    const QRectF box = QRectF(rect()).adjusted(w / 2, w / 2, -w / 2, -w / 2);
    // The stronger 0.1 tint needs the press together with hover or focus; a tile with neither
    // stays transparent.
    p.setBrush(underMouse() || hasFocus() ? withOpacity(tokens.ink, isDown() ? 0.1 : 0.06) : QColor(Qt::transparent));
    p.setPen(QPen(current_ ? tokens.control : tokens.border, w));
    p.drawRoundedRect(box, 14, 14);
}

TajweedHueSheet::TajweedHueSheet(const AppLocalizations& l10n, TajweedRule rule, std::optional<TajweedHue> current,
                                 bool dark, std::function<void(std::optional<TajweedHue>)> choose, QWidget* parent)
    : QWidget(parent), rule_(rule) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 0, 16, 24);
    column->setSpacing(0);
    auto* title = new KitLabel(tajweedHueSheetTitle(l10n, rule), [](const Theme& t) {
        TextStyle s = t.text.titleMedium;
        s.colour = t.look ? t.look->ink : t.scheme.onSurface;
        return s;
    });
    title->setWordWrap(true);
    title->setHeading(true);
    column->addWidget(title);
    column->addSpacing(12);
    auto* wrap = new WrapBox(kHueGap, kHueGap, this);
    // The empty optional stands for "No colour" and is put in first, which gives it the first
    // tile.
    std::vector<std::optional<TajweedHue>> hues{std::nullopt};
    for (const TajweedHue hue : allValues<TajweedHue>()) hues.emplace_back(hue);
    for (const std::optional<TajweedHue>& hue : hues) {
        // Optionals are compared whole: two empty ones are equal, so a rule without a hue marks
        // the "No colour" tile as current.
        auto* tile = new TajweedHueTile(hue, hue == current, dark, l10n.pick(tajweed_texts::hueName(hue)));
        // Both captures are copies: the tile's handler outlives this constructor, its `choose`
        // parameter and the local list of hues.
        connect(tile, &QAbstractButton::clicked, this, [choose, hue] { choose(hue); });
        wrap->add(tile);
    }
    column->addWidget(wrap);
}

QList<TajweedHueTile*> TajweedHueSheet::tiles() const {
    return findChildren<TajweedHueTile*>();
}

QFuture<QVariant> showTajweedHueSheet(QWidget* context, ProviderContainer& container, TajweedRule rule) {
    // The choices are read once: the sheet closes on the first pick.
    const std::optional<TajweedHue> current = tajweedHueOf(rule, container.read(settingsProvider).state().tajweedHues);
    const AppLocalizations& l10n = AppLocalizations::of(*context);
    // The callback has to exist before the sheet it closes, so both share this holder, filled once
    // the sheet is open. The QPointer inside turns null if the sheet is destroyed first.
    auto sheet = std::make_shared<QPointer<BottomSheet>>();
    // Made under `context`, so that its texts take the theme the sheet will wear.
    auto* content = new TajweedHueSheet(
        l10n, rule, current, tajweedModeLookAt(context).dark,
        [&container, rule, sheet](std::optional<TajweedHue> hue) {
            (void)container.read(settingsProvider).setTajweedHue(tajweedRuleKey(rule), tajweedHueChoice(rule, hue));
            if (*sheet) (*sheet)->close();
        },
        context);
    BottomSheet* opened = nullptr;
    QFuture<QVariant> result = showBottomSheet(
        context, content, {.key = QStringLiteral("tajweed-hue-sheet"), .label = tajweedHueSheetTitle(l10n, rule)},
        &opened);
    *sheet = opened;
    return result;
}

}  // namespace norvex
