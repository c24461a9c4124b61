/*
 * Builds the settings cards by throwing a card's controls away and making them anew from the
 * stored record whenever something it watches changes. Each concrete constructor ends in start(),
 * which draws once through refresh() and then subscribes to settingsProvider; refresh() calls the
 * card's build(), and that fills a column with the shared add helpers. Control handlers only write
 * to SettingsController: the new look comes back through the subscription and a queued refresh().
 * Enum settings pass through the radio groups as ints and are cast back when they are written.
 */
#include "features/settings/presentation/settings_widgets.h"

#include "core/settings/settings_controller.h"
#include "core/ui/kit/choice_chip.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/kit_switch.h"
#include "core/ui/kit/paper_card.h"
#include "core/ui/kit/radio_tile.h"
#include "core/ui/number_formatter.h"
#include "core/ui/theme.h"
#include "l10n/app_localizations.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

namespace norvex {

// Sets up only the empty outer layout. The controls can't be made here, because build() is pure
// virtual and a derived override is not reachable while the base constructor runs; that is why
// each derived constructor calls start() itself. The zero margins leave the body's own margins as
// the card's whole inset.
SettingsCard::SettingsCard(ProviderContainer& container, QWidget* parent) : QWidget(parent), container_(container) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
}

// Needs to run from the concrete class's constructor, so that build() and watchedField() resolve
// to its overrides.
void SettingsCard::start() {
    refresh();
    // An empty std::function tests false, so a card that doesn't override watchedField() listens
    // to the whole record. Either way the callback only queues refresh() with a zero timer: the
    // change usually starts in a click handler of a control that refresh() deletes, and that
    // handler has to return first. Passing `this` as the timer's context drops the call if the
    // card is destroyed before it fires.
    if (const auto field = watchedField())
        subscription_ = container_.listenSelected(
            settingsProvider, [field](const SettingsController& c) { return field(c.state()); }, this,
            std::function<void(const int&)>(
                [this](const int&) { QTimer::singleShot(0, this, [this] { refresh(); }); }));
    else
        subscription_ =
            container_.listen(settingsProvider, this, [this] { QTimer::singleShot(0, this, [this] { refresh(); }); });
}

// Deleting the old body takes its layout, controls and connections with it and removes it from the
// outer layout. On the first call body_ is null and the delete does nothing.
void SettingsCard::refresh() {
    // Rebuilt after the event that changed the record, never inside a control's own handler.
    delete body_;
    body_ = new QWidget(this);
    auto* column = new QVBoxLayout(body_);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(4);
    // The handlers made in build() capture this controller by reference, so it must live as long
    // as the body does. The record is only read during build(); no handler keeps a reference to
    // it.
    SettingsController& controller = container_.read(settingsProvider);
    build(*column, controller.state(), controller);
    // Adding the body to the layout also gets it shown: a child created under an already visible
    // parent stays hidden until something shows it.
    layout()->addWidget(body_);
}

QString SettingsCard::pick(const BilingualText& text) const {
    return AppLocalizations::of(*this).pick(text);
}

void SettingsCard::paintEvent(QPaintEvent*) {
    paintPaperCard(this);
}

// The style is passed as a function of the theme, so the label's colour follows the theme it is
// given: the look's ink when the theme carries a look, else the scheme's onSurface.
void SettingsCard::addHeading(QVBoxLayout& layout, const BilingualText& text) {
    auto* label = new KitLabel(pick(text), [](const Theme& t) {
        TextStyle s = t.text.titleSmall;
        s.weight = 700;
        s.colour = t.look ? t.look->ink : t.scheme.onSurface;
        return s;
    });
    label->setHeading(true);
    // The label was made without a parent; adding it to the body's layout gives it one, and so it
    // is deleted with the body.
    layout.addWidget(label);
}

// The tiles get a parent widget of their own because auto-exclusive buttons exclude their siblings
// under the same parent. FocusModeCard has two groups: with a shared parent, choosing "Full
// stretch" would uncheck "Menu".
void SettingsCard::addRadioGroup(QVBoxLayout& layout, const QList<RadioChoice>& choices, int current,
                                 std::function<void(int)> choose) {
    auto* group = new QWidget;
    auto* column = new QVBoxLayout(group);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (const RadioChoice& c : choices) {
        auto* tile = new RadioTile(pick(c.title), c.subtitle ? pick(*c.subtitle) : QString(), group);
        tile->setCheckable(true);
        tile->setAutoExclusive(true);
        // When no choice has the value `current`, no tile is checked.
        tile->setChecked(c.value == current);
        // Copied out of the choice, since the cards pass a temporary list that is gone by the time
        // a click arrives.
        const int value = c.value;
        // Listens to clicked, which setChecked() above does not emit, so building the group never
        // writes a setting. A tap on the tile already chosen still emits it, so `choose` can
        // receive the current value.
        connect(tile, &QAbstractButton::clicked, this, [choose, value] { choose(value); });
        column->addWidget(tile);
    }
    layout.addWidget(group);
}

void SettingsCard::addSwitch(QVBoxLayout& layout, const BilingualText& title, const BilingualText& subtitle, bool value,
                             std::function<void(bool)> change) {
    // The subtitle's address is needed only during this call: addSwitchRow turns it into a string
    // at once and does not keep the pointer.
    addSwitchRow(layout, title, &subtitle, value, std::move(change));
}

void SettingsCard::addSwitch(QVBoxLayout& layout, const BilingualText& title, bool value,
                             std::function<void(bool)> change) {
    addSwitchRow(layout, title, nullptr, value, std::move(change));
}

void SettingsCard::addSwitchRow(QVBoxLayout& layout, const BilingualText& title, const BilingualText* subtitle,
                                bool value, std::function<void(bool)> change) {
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 4, 0, 4);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* t = new KitLabel(pick(title), [](const Theme& th) {
        TextStyle s = th.text.bodyLarge;
        s.colour = th.look ? th.look->ink : th.scheme.onSurface;
        return s;
    });
    texts->addWidget(t);
    if (subtitle) {
        auto* sub = new KitLabel(pick(*subtitle), [](const Theme& th) {
            TextStyle s = th.text.bodySmall;
            s.colour = th.look ? th.look->muted : th.scheme.onSurfaceVariant;
            return s;
        });
        sub->setWordWrap(true);
        texts->addWidget(sub);
    }
    // The stretch of 1 gives the texts all the spare width, which holds the switch at the trailing
    // edge and gives a wrapping subtitle its room.
    line->addLayout(texts, 1);
    auto* toggle = new KitSwitch(pick(title), row);
    toggle->setCheckable(true);
    // Set before connecting, because toggled also fires on changes made by code. In the other
    // order a stored true would call change(true) on every rebuild.
    toggle->setChecked(value);
    connect(toggle, &QAbstractButton::toggled, this, [change](bool on) { change(on); });
    line->addWidget(toggle, 0, Qt::AlignVCenter);
    layout.addWidget(row);
}

// A bare QWidget paints no background of its own, so the line is its Window colour filled in by
// autoFillBackground. The look is asked of the card, as the new line has no parent yet.
void SettingsCard::addDivider(QVBoxLayout& layout) {
    auto* line = new QWidget;
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, lookOf(this).border);
    line->setPalette(palette);
    layout.addSpacing(6);
    layout.addWidget(line);
    layout.addSpacing(6);
}

FocusModeCard::FocusModeCard(ProviderContainer& container, QWidget* parent) : SettingsCard(container, parent) {
    start();
}

// Shows three fields of the record, so the card keeps the default watchedField() and redraws on
// any change. Both radio groups stay on show when focus mode is off.
void FocusModeCard::build(QVBoxLayout& layout, const AppSettings& s, SettingsController& c) {
    addSwitch(layout, {.ar = u"وضع التركيز", .en = u"Focus mode"},
              {.ar = u"الصفحة وحدها بلا إطار ولا شيء تحتها، وشريط رفيع في الأعلى",
               .en = u"The page alone, with no frame and nothing under it, and a thin bar at the top"},
              s.focusMode, [&c](bool on) { (void)c.setFocusMode(on); });
    addDivider(layout);
    addHeading(layout, {.ar = u"إظهار الأدوات", .en = u"Showing the tools"});
    addRadioGroup(
        layout,
        {{int(FocusTools::button),
          {.ar = u"الزرار البسيط", .en = u"Simple buttons"},
          BilingualText{.ar = u"ثلاثة أزرار صغيرة في الشريط العلوي", .en = u"Three small buttons in the top bar"}},
         {int(FocusTools::menu),
          {.ar = u"القائمة", .en = u"Menu"},
          BilingualText{.ar = u"ضغطة مطولة على الصفحة تفتح نافذة فيها كل الأدوات",
                        .en = u"A long press on the page opens a window with every tool"}}},
        int(s.focusTools), [&c](int v) { (void)c.setFocusTools(FocusTools(v)); });
    addDivider(layout);
    addHeading(layout, {.ar = u"ملء الشاشة", .en = u"Filling the screen"});
    addRadioGroup(layout,
                  {{int(PageFill::lines),
                    {.ar = u"توزيع السطور", .en = u"Spread the lines"},
                    BilingualText{.ar = u"كل سطر بعرض الشاشة، والسطور موزعة على طولها",
                                  .en = u"Each line as wide as the screen, the lines spread over its height"}},
                   {int(PageFill::stretch),
                    {.ar = u"توزيع + مط خفيف", .en = u"Spread + slight stretch"},
                    BilingualText{.ar = u"ومط أفقي حتى ١٢٪ حيث تملأ الصفحة الطول",
                                  .en = u"Plus up to 12% wider where the page fills the height"}},
                   {int(PageFill::full),
                    {.ar = u"مط كامل", .en = u"Full stretch"},
                    BilingualText{.ar = u"تملأ الصفحة الشاشة طولا وعرضا، ويتغير بذلك شكل الحروف",
                                  .en = u"The page fills the screen both ways, which changes the letters' shape"}}},
                  int(s.pageFill), [&c](int v) { (void)c.setPageFill(PageFill(v)); });
}

SajdahTimerCard::SajdahTimerCard(ProviderContainer& container, QWidget* parent) : SettingsCard(container, parent) {
    start();
}

// Unit and digits are chosen separately, so Arabic wording can go with either set of digits: 20
// with both flags false gives "20 ث".
QString SajdahTimerCard::chipLabel(int seconds, bool english, bool arabicDigits) {
    return NumberFormatter(arabicDigits)(seconds) + (english ? QStringLiteral(" s") : QStringLiteral(" ث"));
}

// Watches the whole record because two fields shape it: sajdahTimer decides whether the lengths
// appear at all, sajdahSeconds which one is checked.
void SajdahTimerCard::build(QVBoxLayout& layout, const AppSettings& s, SettingsController& c) {
    addSwitch(layout, {.ar = u"مؤقت سجدات التلاوة", .en = u"Sajdah timer"},
              {.ar = u"عند آية السجدة يتوقف الشيخ وتظهر بطاقة بأدعية السجود وعدّ تنازلي، ثم تُستكمل التلاوة",
               .en = u"At a verse of prostration the reciter pauses and a card with the supplications of "
                     u"prostration counts down, then the recitation goes on"},
              s.sajdahTimer, [&c](bool on) { (void)c.setSajdahTimer(on); });
    // With the timer off the card ends after the switch. Turning it on changes the record, and the
    // refresh that follows runs past this line and adds the chips.
    if (!s.sajdahTimer) return;
    addDivider(layout);
    addHeading(layout, {.ar = u"مدة المؤقت", .en = u"Timer length"});
    auto* chips = new QWidget;
    auto* row = new QHBoxLayout(chips);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(8);
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    for (const int seconds : lengths) {
        auto* chip = new ChoiceChip(chipLabel(seconds, l10n.isEnglish(), l10n.isArabicLocale()), chips);
        chip->setCheckable(true);
        // Only an exact match is checked: a stored 30 marks the fourth chip, while a stored 25
        // would mark none.
        chip->setChecked(seconds == s.sajdahSeconds);
        connect(chip, &QAbstractButton::clicked, this, [&c, seconds] { (void)c.setSajdahSeconds(seconds); });
        row->addWidget(chip);
    }
    // Takes up the leftover width so the chips sit together at the leading edge.
    row->addStretch(1);
    layout.addWidget(chips);
}

LandscapeFitCard::LandscapeFitCard(ProviderContainer& container, QWidget* parent) : SettingsCard(container, parent) {
    start();
}

// Choosing "Whole page" calls setLandscapeFit with LandscapeFit::page; the watched int then
// differs, a refresh is queued and the new body has that tile checked. Changes to other settings
// don't rebuild this card.
void LandscapeFitCard::build(QVBoxLayout& layout, const AppSettings& s, SettingsController& c) {
    addHeading(layout, {.ar = u"الصفحة في الوضع الأفقي", .en = u"Page in landscape"});
    addRadioGroup(
        layout,
        {{int(LandscapeFit::width),
          {.ar = u"بعرض الشاشة", .en = u"Fit to width"},
          BilingualText{.ar = u"الصفحة بعرض الشاشة، وتُقرأ بالتمرير لأسفل",
                        .en = u"The page as wide as the screen, read by scrolling down"}},
         {int(LandscapeFit::page),
          {.ar = u"الصفحة كاملة", .en = u"Whole page"},
          BilingualText{.ar = u"الصفحة كلها على ارتفاع الشاشة", .en = u"The whole page fitted to the screen height"}}},
        int(s.landscapeFit), [&c](int v) { (void)c.setLandscapeFit(LandscapeFit(v)); });
}

PageTurnCard::PageTurnCard(ProviderContainer& container, QWidget* parent) : SettingsCard(container, parent) {
    start();
}

// The tiles appear in the order of this list, whatever the enum's numbering, since the current one
// is found by value and not by position.
void PageTurnCard::build(QVBoxLayout& layout, const AppSettings& s, SettingsController& c) {
    addHeading(layout, {.ar = u"تأثير قلب الصفحة", .en = u"Page turn effect"});
    addRadioGroup(layout,
                  {{int(PageTurn::normal),
                    {.ar = u"طبيعي", .en = u"Normal"},
                    BilingualText{.ar = u"تنزلق الصفحة جانبًا", .en = u"The page slides aside"}},
                   {int(PageTurn::curl),
                    {.ar = u"قلب ثلاثي الأبعاد", .en = u"3D page flip"},
                    BilingualText{.ar = u"تنقلب الصفحة كورق المصحف", .en = u"The page turns over like paper"}},
                   {int(PageTurn::bend),
                    {.ar = u"انحناء الورقة", .en = u"Paper curl"},
                    BilingualText{.ar = u"تلتف الصفحة مع إصبعك كالورق ويظهر ظهرها",
                                  .en = u"The page curls round with your finger like paper, its back showing"}},
                   {int(PageTurn::fold),
                    {.ar = u"انحناء خفيف", .en = u"Light curl"},
                    BilingualText{.ar = u"ينثني طرف الصفحة مع إصبعك، أخف على الجهاز",
                                  .en = u"The page's edge folds back with your finger, lighter on the device"}},
                   {int(PageTurn::fade),
                    {.ar = u"تلاشي", .en = u"Fade"},
                    BilingualText{.ar = u"تظهر الصفحة التالية فوق السابقة بهدوء",
                                  .en = u"The next page fades in over the last"}}},
                  int(s.pageTurn), [&c](int v) { (void)c.setPageTurn(PageTurn(v)); });
}

PlayerStyleCard::PlayerStyleCard(ProviderContainer& container, QWidget* parent) : SettingsCard(container, parent) {
    start();
}

// "Normal" gives no second line: its subtitle stays an empty optional, which addRadioGroup turns
// into an empty string for the tile.
void PlayerStyleCard::build(QVBoxLayout& layout, const AppSettings& s, SettingsController& c) {
    addRadioGroup(layout,
                  {{int(PlayerStyle::automatic),
                    {.ar = u"تلقائي", .en = u"Automatic"},
                    BilingualText{.ar = u"العادي في القراءة، وشكل وضع التركيز مع وضع التركيز",
                                  .en = u"The normal player when reading, the focus player in focus mode"}},
                   {int(PlayerStyle::normal), {.ar = u"العادي", .en = u"Normal"}},
                   {int(PlayerStyle::pill),
                    {.ar = u"وضع التركيز", .en = u"Focus"},
                    BilingualText{.ar = u"صغير وشفاف، فيه تشغيل وإعدادات وإغلاق",
                                  .en = u"Small and see-through, with play, settings and close"}},
                   {int(PlayerStyle::button),
                    {.ar = u"الزر الواحد", .en = u"Single button"},
                    BilingualText{.ar = u"زر صغير: ضغطة للتشغيل والإيقاف، وضغطة مطولة للقائمة",
                                  .en = u"A small button: tap to play or pause, long press for the menu"}}},
                  int(s.playerStyle), [&c](int v) { (void)c.setPlayerStyle(PlayerStyle(v)); });
}

}  // namespace norvex
