/*
 * Builds three settings cards that each show one field as radio rows, and draws the square picture
 * tile used for verse markers. The cards pass enum values through the rows as ints and cast them
 * back on the way to the controller, with one shared guard that skips a choice already in force.
 * The tile keeps no changing selection: it is told at construction whether it is selected, and a
 * click only runs its action. The functions at the end are the marker writes, and they return the
 * controller's future so the caller can wait for it.
 */
#include "features/settings/presentation/look_pickers.h"

#include "core/settings/settings_controller.h"
#include "core/ui/app_theme.h"
#include "core/ui/contrast.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/radio_tile.h"
#include "core/ui/norvex_tokens.h"
#include "features/settings/presentation/look_picker_texts.h"

#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace norvex {

namespace {
// Runs `write` only for a value other than the one in force: the selected row tapped again
// changes nothing and writes nothing.
std::function<void(int)> onChange(int current, std::function<void(int)> write) {
    // `current` is copied when the card is built, so the guard compares with the value of that
    // moment and learns of a later one only through another build. With current 2, a tap on row 2
    // does nothing and a tap on row 3 calls write(3).
    return [current, write = std::move(write)](int value) {
        if (value != current) write(value);
    };
}
}  // namespace

LightModePicker::LightModePicker(ProviderContainer& container, QWidget* parent) : SettingsCard(container, parent) {
    start();
}

void LightModePicker::build(QVBoxLayout& layout, const AppSettings& s, SettingsController& c) {
    layout.setContentsMargins(16, 4, 16, 8);
    auto* heading = new KitLabel(pick(look_picker_texts::mode), [](const Theme& t) {
        return t.text.titleMedium.withSize(16).withWeight(600).withColour(UiLook::of(t).ink);
    });
    heading->setHeading(true);
    layout.addWidget(heading);
    // The ints are the enum values themselves and not row positions, so rows can be reordered here
    // without changing what is stored.
    addRadioGroup(layout,
                  {{int(ModeSetting::system), look_picker_texts::automatic, look_picker_texts::followsDevice},
                   {int(ModeSetting::light), look_picker_texts::light},
                   {int(ModeSetting::white), look_picker_texts::brightWhite},
                   {int(ModeSetting::night), look_picker_texts::night},
                   {int(ModeSetting::black), look_picker_texts::black}},
                  int(s.mode), onChange(int(s.mode), [&c](int v) { (void)c.setMode(ModeSetting(v)); }));
}

LanguagePicker::LanguagePicker(ProviderContainer& container, QWidget* parent) : SettingsCard(container, parent) {
    start();
}

void LanguagePicker::build(QVBoxLayout& layout, const AppSettings& s, SettingsController& c) {
    addRadioGroup(layout,
                  {{int(LanguageSetting::system), look_picker_texts::deviceLanguage},
                   {int(LanguageSetting::ar), look_picker_texts::arabic},
                   {int(LanguageSetting::en), look_picker_texts::english}},
                  int(s.language), onChange(int(s.language), [&c](int v) { (void)c.setLanguage(LanguageSetting(v)); }));
}

UiFontPicker::UiFontPicker(ProviderContainer& container, QWidget* parent) : SettingsCard(container, parent) {
    start();
}

void UiFontPicker::build(QVBoxLayout& layout, const AppSettings& s, SettingsController& c) {
    // This one array sets both the order of the rows and the family each is drawn in, so a new
    // font needs a single entry here.
    const std::pair<UiFont, BilingualText> fonts[] = {{UiFont::plex, look_picker_texts::plex},
                                                      {UiFont::kfgqpcAn, look_picker_texts::kfgqpcAn},
                                                      {UiFont::changa, look_picker_texts::changa}};
    QList<RadioChoice> choices;
    for (const auto& [font, label] : fonts) choices.append({int(font), label});
    addRadioGroup(layout, choices, int(s.uiFont),
                  onChange(int(s.uiFont), [&c](int v) { (void)c.setUiFont(UiFont(v)); }));
    // Each row is drawn in the family it offers, as a preview.
    QWidget* group = layout.itemAt(layout.count() - 1)->widget();
    // Tile i is taken to be font i. That holds as long as the radio group is the last item in the
    // layout, so nothing may be added between addRadioGroup and this lookup, and its tiles are
    // found in the order of `fonts`.
    const QList<RadioTile*> tiles = group->findChildren<RadioTile*>();
    for (qsizetype i = 0; i < tiles.size() && i < qsizetype(std::size(fonts)); ++i)
        tiles[i]->setTitleFamily(uiFontFamily(fonts[i].first));
}

MarkerChoiceTile::MarkerChoiceTile(const QString& label, Picture picture, bool selected, std::function<void()> action,
                                   QWidget* parent)
    : QAbstractButton(parent), picture_(std::move(picture)), selected_(selected) {
    setAccessibleRole(this, QAccessible::Button);
    setAccessibleName(label);
    // Set once, like selected_ itself: no method changes the selection later, so a new selection
    // needs a new tile.
    setAccessibleSelected(this, selected);
    // The tile paints no words of its own, so the tooltip is where a sighted user reads the label.
    setToolTip(label);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setFixedSize(size_, size_);
    // The selection is the settings' to decide: a tap runs the action and the panel redraws.
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
        if (action) action();
    });
}

// sizeHint reads size_ while the layout obeys the fixed size, so both are changed together.
void MarkerChoiceTile::setTileSize(int size) {
    size_ = size;
    setFixedSize(size_, size_);
}

// click() emits clicked, so the keyboard takes the same path as the mouse. The return keeps
// QAbstractButton from handling the same key a second time.
void MarkerChoiceTile::keyPressEvent(QKeyEvent* e) {
    if (isActivationKey(e)) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

// Paints from the back to the front: paper, picture, a wash for hover, focus or press, then the
// outline, which stays at full strength because it comes after the wash.
void MarkerChoiceTile::paintEvent(QPaintEvent*) {
    const Theme& t = ThemeScope::of(this);
    const ModeTokens& tokens = NorvexTokens::of(t).tokens;
    const bool selected = selected_;
    const double line = selected ? 2.5 : 1.0;
    const double r = 12;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A pen draws half its width on each side of the path, so the box is pulled in by half a line
    // to keep the outline inside the widget. Selected at size 64, the line is 2.5, the box runs
    // from 1.25 to 62.75 and the stroke ends exactly at 0 and 64.
    const QRectF box = QRectF(rect()).adjusted(line / 2, line / 2, -line / 2, -line / 2);
    p.setPen(Qt::NoPen);
    p.setBrush(tokens.paper);
    p.drawRoundedRect(box, r, r);
    if (picture_) {
        // The picture may change the pen, brush or transform of the painter; save and restore keep
        // that from reaching the wash and the outline.
        p.save();
        const double inset = 8;
        picture_(p, box.adjusted(inset, inset, -inset, -inset));
        p.restore();
    }
    if (underMouse() || isDown() || hasFocus()) {
        p.setPen(Qt::NoPen);
        p.setBrush(withOpacity(tokens.ink, isDown() ? 0.12 : 0.06));
        p.drawRoundedRect(box, r, r);
    }
    p.setPen(QPen(selected ? tokens.control : tokens.border, line));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(box, r, r);
}

QFuture<void> chooseMarkerStyle(SettingsController& controller, MarkerStyle style) {
    return controller.setMarkerStyle(style);
}

// An empty optional is distinct from every colour value, so "no colour" cannot be confused with
// black or with a transparent tint.
QFuture<void> chooseNoMarkerTint(SettingsController& controller) {
    return controller.setMarkerTint(std::nullopt);
}

QFuture<void> chooseMarkerTint(SettingsController& controller, qint64 argb) {
    return controller.setMarkerTint(argb);
}

}  // namespace norvex
