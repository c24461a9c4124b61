/*
 * Lets the user pick a bookmark style from live previews and turns the pick into a future. A tap
 * on a cell calls the chooser's callback, which closes the sheet with the style's name; the name
 * is parsed back into a style, and a sheet closed without one gives an empty optional. The step in
 * front of it skips the sheet when a style is already set, and otherwise stores the outcome before
 * passing it on. The previews read the settings and theme afresh on each settings change and each
 * paint of the chooser.
 */
#include "features/mushaf/presentation/widgets/fasil/fasil_style_chooser.h"

#include "core/settings/settings_controller.h"
#include "core/ui/contrast.h"
#include "core/ui/kit/bottom_sheet.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/look_theme_scope.h"
#include "core/ui/norvex_tokens.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_look_context.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_preview.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_texts.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace norvex {

namespace {

constexpr double kPreviewHeight = 150;

BilingualText styleLabel(FasilStyle style) {
    switch (style) {
        case FasilStyle::tint:
            return fasil_texts::tintStyle;
        case FasilStyle::ribbon:
            return fasil_texts::ribbonStyle;
        case FasilStyle::tab:
            return fasil_texts::tabStyle;
    }
    // Reached only by a value outside the enumerators; the switch has no default, so that a
    // compiler can warn when a new style is not handled.
    return fasil_texts::tintStyle;
}

}  // namespace

FasilStyleCell::FasilStyleCell(FasilStyle style, const QString& label, QWidget* parent)
    : QAbstractButton(parent), style_(style) {
    setAccessibleRole(this, QAccessible::Button);  // before naming, which makes the interface
    setText(label);
    setAccessibleName(label);
    setObjectName(QStringLiteral("fasil-choose-") + toName(style));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(8);
    preview_ = new FasilPreview(FasilLook{.style = style, .animate = false}, kPreviewHeight, std::nullopt, this);
    // Preview and label let mouse events through to the cell; otherwise a tap on them would not
    // reach the button underneath.
    preview_->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(preview_);
    auto* name = new KitLabel(
        label, [](const Theme& t) { return t.text.bodyMedium.withWeight(600).withColour(tokenInk(t)); }, this);
    name->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    name->setWordWrap(true);
    name->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(name);
}

void FasilStyleCell::keyPressEvent(QKeyEvent* e) {
    if (isActivationKey(e)) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

void FasilStyleCell::paintEvent(QPaintEvent*) {
    // An idle cell paints nothing of its own; the enter and leave handlers ask for the repaint
    // that brings the highlight or takes it away.
    if (!underMouse() && !hasFocus() && !isDown()) return;
    const Theme& t = ThemeScope::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()), 14, 14);
    p.fillPath(box, withOpacity(tokenInk(t), isDown() ? 0.12 : 0.06));
}

FasilStyleChooser::FasilStyleChooser(ProviderContainer& container, std::function<void(FasilStyle)> choose,
                                     QWidget* parent)
    : QWidget(parent), container_(container) {
    const AppLocalizations& l10n = AppLocalizations::of(parent ? *parent : *this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 0, 16, 16);
    column->setSpacing(0);
    auto* heading = new KitLabel(
        l10n.pick(fasil_texts::chooserHeading),
        [](const Theme& t) { return t.text.titleLarge.withColour(tokenGoldText(t)); }, this);
    heading->setHeading(true);
    heading->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    heading->setWordWrap(true);
    column->addWidget(heading);
    column->addSpacing(4);
    auto* note = new KitLabel(
        l10n.pick(fasil_texts::chooserNote), [](const Theme& t) { return t.text.bodyMedium.withColour(tokenMuted(t)); },
        this);
    note->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    note->setWordWrap(true);
    column->addWidget(note);
    column->addSpacing(16);
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    // This order is also the order of cells(), and each cell carries its own style, so the rest of
    // the code does not depend on positions.
    for (const FasilStyle style : {FasilStyle::tint, FasilStyle::ribbon, FasilStyle::tab}) {
        auto* cell = new FasilStyleCell(style, l10n.pick(styleLabel(style)), this);
        connect(cell, &QAbstractButton::clicked, this, [choose, style] { choose(style); });
        auto* pad = new QVBoxLayout;
        pad->setContentsMargins(4, 0, 4, 0);
        pad->addWidget(cell);
        // The stretch takes up spare height: when one label wraps to two lines and makes the row
        // taller, the shorter cells stay at the top instead of growing.
        pad->addStretch(1);
        row->addLayout(pad, 1);
        cells_.append(cell);
    }
    column->addLayout(row);
    // Has to come after the loop, as it walks the cells collected there.
    refreshLooks();
    subscription_ = container_.listen(settingsProvider, this, [this] { refreshLooks(); });
}

// Each cell gets the look the user would have if its style were the setting: the settings are
// copied, the style in the copy is replaced, and the look is derived from that. With ribbon set,
// the tab cell still shows a tab, in the user's other choices. Animation is switched off again
// because the derived look brings its own value.
void FasilStyleChooser::refreshLooks() {
    const AppSettings& settings = container_.read(settingsProvider).state();
    for (FasilStyleCell* cell : cells_) {
        AppSettings withStyle = settings;
        withStyle.fasilStyle = cell->style();
        FasilLook look = fasilLookOf(this, withStyle);
        look.animate = false;
        cell->preview()->setLook(look);
    }
}

void FasilStyleChooser::paintEvent(QPaintEvent*) {
    // The theme may have changed since the last frame (a mode switch repaints but says nothing).
    refreshLooks();
}

QFuture<std::optional<FasilStyle>> showFasilStyleChooser(QWidget* context, ProviderContainer& container,
                                                         BottomSheet** opened) {
    const AppLocalizations& l10n = AppLocalizations::of(*context);
    // The chooser's callback is needed before the sheet exists, so it holds a shared slot that is
    // filled once showBottomSheet has returned the sheet. The QPointer in it turns null when the
    // sheet is destroyed, and a late tap then does nothing.
    auto sheet = std::make_shared<QPointer<BottomSheet>>();
    auto* chooser = new FasilStyleChooser(
        container,
        [sheet](FasilStyle style) {
            // The result travels as the style's name in a QVariant; the continuation below reads
            // it back with tryFromName.
            if (*sheet) (*sheet)->close(toName(style));
        },
        context);
    chooser->setLayoutDirection(context->layoutDirection());
    // Made under `context`, so that its texts take the theme the sheet will wear.
    auto* content = new LookTheme(chooser, context);
    BottomSheet* shown = nullptr;
    QFuture<QVariant> result = showBottomSheet(context, content,
                                               {.key = QStringLiteral("fasil-style-chooser"),
                                                .label = l10n.pick(fasil_texts::chooserHeading),
                                                .maxHeightFraction = 0.9},
                                               &shown);
    *sheet = shown;
    if (opened) *opened = shown;
    return result.then([](const QVariant& v) {
        // Dismissing leaves an invalid QVariant, which becomes an empty optional and not a default
        // style, so that the caller can tell the two apart.
        return v.isValid() ? tryFromName<FasilStyle>(v.toString()) : std::optional<FasilStyle>();
    });
}

QFuture<std::optional<FasilStyle>> ensureFasilStyle(QWidget* context, ProviderContainer& container, bool rowsExist) {
    SettingsController& settings = container.read(settingsProvider);
    // With a style already set, the future is ready at once and no sheet opens.
    if (const std::optional<FasilStyle> style = settings.state().fasilStyle) return QtFuture::makeReadyFuture(style);
    // The setting is written through the controller, whose record changes at once; the
    // continuation runs where the sheet closed, on the interface thread.
    return showFasilStyleChooser(context, container).then([&settings, rowsExist](std::optional<FasilStyle> chosen) {
        // Dismissed with bookmark sets present, the answer becomes tint and is stored below, so
        // the question does not come up again. Dismissed with none, nothing is stored, the caller
        // gets an empty optional, and the next call asks again.
        if (!chosen && rowsExist) chosen = FasilStyle::tint;
        if (chosen) (void)settings.setFasilStyle(*chosen);
        return chosen;
    });
}

}  // namespace norvex
