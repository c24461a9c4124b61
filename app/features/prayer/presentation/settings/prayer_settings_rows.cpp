/*
 * Provides the building blocks of the prayer settings: text labels, clickable rows, switch rows
 * and groups of chips. PrayerButton holds what the clickable rows share, namely accessibility,
 * keyboard activation and the tint for hover, focus and press, and a derived row does its own
 * painting on top. Colours are given as functions of the theme or read from it while painting.
 * Callbacks come from the caller, and nothing here stores a setting.
 */
#include "features/prayer/presentation/settings/prayer_settings_rows.h"

#include "core/ui/contrast.h"
#include "core/ui/kit/accent_icon.h"
#include "core/ui/kit/choice_chip.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/kit_switch.h"
#include "core/ui/kit/wrap_box.h"
#include "core/ui/norvex_tokens.h"
#include "core/ui/theme.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace norvex {

namespace {

using namespace Qt::Literals::StringLiterals;

KitLabel* prayerRowText(const QString& text, std::function<TextStyle(const Theme&)> style, QWidget* parent) {
    auto* label = new KitLabel(text, std::move(style), parent);
    // Plain text keeps names and other strings from being read as rich text, so a character such
    // as < is shown as it is.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

TextStyle prayerRowTitleStyle(const Theme& t) {
    return t.text.bodyLarge.withColour(tokenInk(t));
}

TextStyle prayerRowSubtitleStyle(const Theme& t) {
    return t.text.bodySmall.withColour(tokenMuted(t));
}

}  // namespace

KitLabel* prayerHeading(const QString& text, QWidget* parent) {
    auto* label = prayerRowText(
        text, [](const Theme& t) { return t.text.titleSmall.withWeight(700).withColour(tokenInk(t)); }, parent);
    label->setHeading(true);
    label->setContentsMargins(0, 18, 0, 4);
    return label;
}

KitLabel* prayerLabel(const QString& text, QWidget* parent) {
    auto* label = prayerRowText(
        text, [](const Theme& t) { return t.text.bodyMedium.withWeight(600).withColour(tokenInk(t)); }, parent);
    label->setContentsMargins(0, 8, 0, 2);
    return label;
}

KitLabel* prayerNote(const QString& text, QWidget* parent) {
    return prayerRowText(text, &prayerRowSubtitleStyle, parent);
}

// The label is both the button's text and its spoken name; a derived class may replace the spoken
// name afterwards, as PrayerListRow does. The selected state is fixed here, so a changed choice
// needs a new button.
PrayerButton::PrayerButton(const QString& label, bool selected, QWidget* parent)
    : QAbstractButton(parent), selected_(selected) {
    setAccessibleRole(this, QAccessible::Button);
    setText(label);
    setAccessibleName(label);
    setAccessibleSelected(this, selected);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // Makes the button repaint when the pointer enters or leaves; without it the hover tint could
    // appear or vanish late.
    setAttribute(Qt::WA_Hover);
}

void PrayerButton::paintStateTint(QPainter& p, const QRectF& box, double radius) const {
    if (!(underMouse() || isDown() || hasFocus())) return;
    p.setPen(Qt::NoPen);
    // The strongest state wins: a pressed button gets 0.1 even if it also has the focus, a focused
    // one 0.08, and one merely under the pointer 0.05.
    p.setBrush(withOpacity(ThemeScope::of(this).scheme.onSurface, isDown() ? 0.1 : hasFocus() ? 0.08 : 0.05));
    p.drawRoundedRect(box, radius, radius);
}

void PrayerButton::keyPressEvent(QKeyEvent* e) {
    // An activation key clicks at once and goes no further; the other keys keep the usual button
    // behaviour.
    if (isActivationKey(e)) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

PrayerListRow::PrayerListRow(const PrayerListRowSpec& spec, QWidget* parent) : PrayerButton(spec.title, false, parent) {
    setMinimumHeight(spec.minimumHeight);
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(12, 8, 8, 8);
    line->setSpacing(16);
    // A widget given by the caller takes precedence over the icon name and becomes this row's
    // child, so the row then owns it. With neither, the texts start at the row's left or right
    // margin.
    QWidget* leading = spec.leading;
    if (!leading && !spec.leadingIcon.isEmpty())
        leading = new AccentIcon(
            spec.leadingIcon, 24, [](const Theme& t) { return tokenInk(t); }, this);
    if (leading) {
        leading->setParent(this);
        // The parts of the row let the mouse through, so a press on the picture or the text
        // reaches the button beneath.
        leading->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->addWidget(leading, 0, Qt::AlignVCenter);
    }
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    title_ = prayerRowText(spec.title, &prayerRowTitleStyle, this);
    title_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Inside a button a label would take the button's text role, which the kit's style leaves alone.
    title_->setForegroundRole(QPalette::WindowText);
    texts->addWidget(title_);
    if (!spec.subtitle.isEmpty()) {
        subtitle_ = prayerRowText(spec.subtitle, &prayerRowSubtitleStyle, this);
        subtitle_->setAttribute(Qt::WA_TransparentForMouseEvents);
        subtitle_->setForegroundRole(QPalette::WindowText);
        texts->addWidget(subtitle_);
    }
    line->addLayout(texts, 1);
    if (spec.arrow) {
        auto* arrow = new AccentIcon(
            isRtl(parent) ? u"chevron_left"_s : u"chevron_right"_s, 24, [](const Theme& t) { return tokenMuted(t); },
            this);
        line->addWidget(arrow, 0, Qt::AlignVCenter);
    }
    // The spoken name is the caller's own if given. Otherwise it is the title, followed by the
    // subtitle after a comma, because the subtitle's label is not part of the button's text.
    setAccessibleName(!spec.spokenName.isEmpty() ? spec.spokenName
                      : spec.subtitle.isEmpty()  ? spec.title
                                                 : spec.title + u", "_s + spec.subtitle);
}

// Paints only the tint, since the picture, texts and arrow are child widgets that draw themselves
// over it.
void PrayerListRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintStateTint(p, QRectF(rect()).adjusted(1, 1, -1, -1), 12);
}

PrayerSwitchRow::PrayerSwitchRow(const QString& key, const QString& title, const QString& subtitle, bool on,
                                 std::function<void(bool)> toggled, QWidget* parent)
    : QWidget(parent) {
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(12, 6, 4, 6);
    line->setSpacing(16);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(prayerRowText(title, &prayerRowTitleStyle, this));
    if (!subtitle.isEmpty()) texts->addWidget(prayerRowText(subtitle, &prayerRowSubtitleStyle, this));
    line->addLayout(texts, 1);
    switch_ = new KitSwitch(subtitle.isEmpty() ? title : title + u", "_s + subtitle, this);
    switch_->setObjectName(key);
    switch_->setCheckable(true);
    // Set before the signal is connected, so building a row whose switch is on does not report a
    // change. The callback is called without a test and must not be empty.
    switch_->setChecked(on);
    connect(switch_, &QAbstractButton::toggled, this, [toggled = std::move(toggled)](bool value) { toggled(value); });
    line->addWidget(switch_, 0, Qt::AlignVCenter);
    setMinimumHeight(56);
}

WrapBox* prayerChips(const QList<PrayerChip>& chips, QWidget* parent) {
    auto* wrap = new WrapBox(8, 8, parent);
    for (const PrayerChip& chip : chips) {
        auto* button = new ChoiceChip(chip.label, wrap);
        button->setObjectName(chip.key);
        button->setChecked(chip.selected);
        setAccessibleChecked(button, chip.selected);
        // A press on the chosen chip keeps it chosen: the choice is one of them, never none.
        QObject::connect(button, &QAbstractButton::clicked, button,
                         [button, selected = chip.selected, choose = chip.choose] {
                             // The click has already unchecked the chip by now, so the mark is put
                             // back. The choice is still reported, and the state used is the one
                             // from when the chips were built.
                             if (selected) button->setChecked(true);
                             if (choose) choose();
                         });
        wrap->add(button);
    }
    return wrap;
}

}  // namespace norvex
