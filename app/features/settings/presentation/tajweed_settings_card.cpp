/*
 * Builds the content of a settings card from the settings it is handed: a notice outside the Hafs
 * editions, the colour switch and, while that is on, the colour key, a row per rule, the reset
 * button and the data note. The controls write through the settings controller or open a sheet,
 * and do not alter the card themselves. A change of edition asks for a refresh, because the notice
 * depends on it. The rows are buttons whose child labels show the text, while their own painting
 * adds only a highlight behind it.
 */
#include "features/settings/presentation/tajweed_settings_card.h"

#include "core/settings/settings_controller.h"
#include "core/ui/contrast.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_icon.h"
#include "core/ui/kit/kit_label.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/presentation/widgets/tajweed/tajweed_data_note.h"
#include "features/mushaf/presentation/widgets/tajweed/tajweed_hue_sheet.h"
#include "features/mushaf/presentation/widgets/tajweed/tajweed_legend.h"
#include "features/mushaf/presentation/widgets/tajweed/tajweed_swatch.h"
#include "features/mushaf/presentation/widgets/tajweed/tajweed_texts.h"
#include "features/settings/presentation/tajweed_settings_texts.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace norvex {

namespace {

// Takes the colour from the look when the theme carries one, else from the general colour scheme;
// mutedOf does the same for secondary text.
QColor inkOf(const Theme& t) {
    return t.look ? t.look->ink : t.scheme.onSurface;
}
QColor mutedOf(const Theme& t) {
    return t.look ? t.look->muted : t.scheme.onSurfaceVariant;
}

// The leading sign of the notice.
class InfoSign : public QWidget {
public:
    InfoSign() { setFixedSize(20, 20); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        paintIcon(p, QRectF(rect()), QStringLiteral("info_outlined"), lookOf(this).muted);
    }
};

}  // namespace

SettingsTapRow::SettingsTapRow(const QString& title, const QString& subtitle, QWidget* trailing, bool dense,
                               QWidget* parent)
    : QAbstractButton(parent), trailing_(trailing) {
    // This text is not painted, as paintEvent draws only the highlight; the title is shown by the
    // label added below.
    setText(title);
    setAccessibleName(title);
    setAccessibleDescription(subtitle);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(0, dense ? 4 : 8, 0, dense ? 4 : 8);
    line->setSpacing(12);
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    // The style is handed over as a function of the theme, not as a finished value, so no colour
    // is fixed while the row is being constructed.
    const auto addText = [column](const QString& text, std::function<TextStyle(const Theme&)> style) {
        auto* label = new KitLabel(text, std::move(style));
        label->setWordWrap(true);
        // Presses on the text have to reach the row underneath, or only the space around the
        // labels could be clicked.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        // A label inside a button would otherwise draw in the button-text role, not its own colour.
        label->setForegroundRole(QPalette::WindowText);
        column->addWidget(label);
    };
    addText(title, [](const Theme& th) { return th.text.bodyLarge.withColour(inkOf(th)); });
    if (!subtitle.isEmpty())
        addText(subtitle, [](const Theme& th) { return th.text.bodySmall.withColour(mutedOf(th)); });
    line->addLayout(column, 1);
    // Adding it to the layout makes the row its parent, so the row deletes it. Null means a row
    // without an end view.
    if (trailing) line->addWidget(trailing, 0, Qt::AlignVCenter);
    setMinimumHeight(dense ? 40 : 56);
}

void SettingsTapRow::keyPressEvent(QKeyEvent* e) {
    if (isActivationKey(e)) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

void SettingsTapRow::paintEvent(QPaintEvent*) {
    // A row at rest paints nothing, so the card's background shows through.
    if (!(underMouse() || isDown() || hasFocus())) return;
    const Theme& t = ThemeScope::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // The strongest state wins: pressed 0.1, then focused 0.08, and hovered 0.05 as the only case
    // left after the check above.
    p.setBrush(withOpacity(inkOf(t), isDown() ? 0.1 : hasFocus() ? 0.08 : 0.05));
    p.drawRoundedRect(QRectF(rect()), 8, 8);
}

TajweedSettings::TajweedSettings(ProviderContainer& container, QWidget* parent) : SettingsCard(container, parent) {
    // Called from this constructor and not from the base class's, where a virtual call would not
    // yet reach this class's build.
    start();
    // The zero timer puts the refresh off until control is back in the event loop, so it does not
    // run inside the provider's notification. With this as its context, it is dropped if the card
    // is destroyed first.
    editionSubscription_ =
        container_.listen(editionProvider, this, [this] { QTimer::singleShot(0, this, [this] { refresh(); }); });
}

void TajweedSettings::build(QVBoxLayout& layout, const AppSettings& s, SettingsController& c) {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    if (!isHafsEdition(container_.read(editionProvider))) {
        auto* notice = new QWidget(layout.parentWidget());
        notice->setObjectName(kNoticeName);
        auto* line = new QHBoxLayout(notice);
        line->setContentsMargins(0, 4, 0, 8);
        line->setSpacing(10);
        line->addWidget(new InfoSign, 0, Qt::AlignTop);
        auto* text = new KitLabel(pick(tajweed_settings_texts::riwayaNotice),
                                  [](const Theme& t) { return t.text.bodyMedium.withSize(13).withColour(inkOf(t)); });
        text->setWordWrap(true);
        line->addWidget(text, 1);
        layout.addWidget(notice);
    }
    addSwitch(layout, tajweed_settings_texts::colours, tajweed_settings_texts::coloursLine, s.tajweedColors,
              [&c](bool on) { (void)c.setTajweedColors(on); });
    // With the switch off the card ends here. The chosen hues are not touched, so they show again
    // when it is turned on.
    if (!s.tajweedColors) return;

    auto* key = new SettingsTapRow(l10n.pick(tajweed_texts::colourKey), pick(tajweed_settings_texts::keyLine), nullptr,
                                   false, layout.parentWidget());
    key->setObjectName(kKeyRowName);
    connect(key, &QAbstractButton::clicked, this, [this] { (void)showTajweedLegend(this, container_); });
    layout.addWidget(key);

    addDivider(layout);
    addHeading(layout, tajweed_settings_texts::ruleColours);
    // Read once before the loop, so all swatches are drawn for the same mode.
    const bool dark = tajweedModeLookAt(this).dark;
    for (const TajweedRule rule : kTajweedDisplayOrder) {
        // A rule may have no hue; the empty value is then passed on to both the swatch and the
        // hue's name.
        const std::optional<TajweedHue> hue = tajweedHueOf(rule, s.tajweedHues);
        auto* swatch = new TajweedSwatch(hue ? std::optional(tajweedHueColour(*hue, dark)) : std::nullopt);
        auto* row = new SettingsTapRow(tajweedRuleLabel(l10n, rule), {}, swatch, true, layout.parentWidget());
        // The row is built without a subtitle, so no second line appears; the hue's name goes only
        // to assistive technology, which cannot convey the swatch's colour.
        row->setAccessibleDescription(l10n.pick(tajweed_texts::hueName(hue)));
        row->setObjectName(kRulePrefix + tajweedRuleKey(rule));
        // The rule is captured by value, since the handler runs long after the loop has ended.
        connect(row, &QAbstractButton::clicked, this,
                [this, rule] { (void)showTajweedHueSheet(this, container_, rule); });
        layout.addWidget(row);
    }

    auto* restore = new KitButton(ButtonKind::text, pick(tajweed_settings_texts::restoreDefaults));
    restore->setObjectName(kRestoreName);
    // An empty tajweedHues means that no hue was changed from its default, so there is nothing to
    // restore.
    restore->setEnabled(!s.tajweedHues.isEmpty());
    connect(restore, &QAbstractButton::clicked, this, [&c] { (void)c.resetTajweedHues(); });
    layout.addWidget(restore, 0, Qt::AlignLeading);

    layout.addWidget(new TajweedDataNote(
        container_, l10n, [](const Theme& t) { return t.text.bodySmall.withSize(12).withColour(mutedOf(t)); }));
}

}  // namespace norvex
