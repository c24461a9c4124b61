/*
 * Builds the dhikr counter's settings controls on one shared life cycle. A control's constructor
 * registers through watch() the integer it follows; make() builds the rows at the first show, and
 * showValue() then marks the current value on them. A click writes through the settings
 * controller, and the mark follows when the watched value changes, so clicks and outside changes
 * come back by the same path. Radio rows and chips are tied to enum values by position alone,
 * which makes the order of the titles part of the logic. A change of locale or layout direction
 * makes the rows anew.
 */
#include "features/tasbih/presentation/tasbih_settings_tiles.h"

#include "core/ui/kit/choice_chip.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/kit_switch.h"
#include "core/ui/kit/radio_tile.h"
#include "core/ui/kit/wrap_box.h"
#include "core/util/enum_names.h"
#include "features/tasbih/presentation/styles/bead_shader.h"
#include "features/tasbih/presentation/tasbih_settings_tiles_texts.h"
#include "l10n/app_localizations.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace norvex {

namespace texts = tasbih_settings_texts;

namespace {

// Muted text takes the small body style, other text the large one. The style is a function of the
// theme, so no colour is fixed here. Plain text format keeps a character such as < from being read
// as markup.
KitLabel* rowText(const QString& text, bool muted) {
    auto* label = new KitLabel(text, [muted](const Theme& t) {
        const UiLook look = UiLook::of(t);
        return muted ? t.text.bodySmall.withColour(look.muted) : t.text.bodyLarge.withColour(look.ink);
    });
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

// Radio rows of one group, in order, each calling `choose` with its index.
QList<QAbstractButton*> radioRows(QVBoxLayout& column, const QList<std::pair<QString, QString>>& titles,
                                  const std::function<void(int)>& choose) {
    QList<QAbstractButton*> rows;
    auto* group = new QWidget;
    auto* inner = new QVBoxLayout(group);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(0);
    for (qsizetype i = 0; i < titles.size(); ++i) {
        auto* row = new RadioTile(titles[i].first, titles[i].second, group);
        // `choose` and the index are captured by value, because the caller's function object may
        // be gone once radioRows() returns. With `group` as context, the connection ends with the
        // rows.
        QObject::connect(row, &QAbstractButton::clicked, group, [choose, i] { choose(int(i)); });
        inner->addWidget(row);
        rows << row;
    }
    column.addWidget(group);
    return rows;
}

// An index outside the list is ignored, which covers both the -1 of indexOf() and the empty list
// before the rows are made.
void checkRow(const QList<QAbstractButton*>& rows, int index) {
    // Rows of one group are exclusive: checking one clears the others.
    if (index >= 0 && index < rows.size()) rows[index]->setChecked(true);
}

// Gives the position of `value` in allValues<E>(), the same order the click handlers index into,
// or -1 when it is not listed.
template <typename E>
int indexOf(E value) {
    const auto values = allValues<E>();
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i] == value) return int(i);
    return -1;
}

}  // namespace

TasbihSettingTile::TasbihSettingTile(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
}

TasbihSettingsController& TasbihSettingTile::controller() const {
    return container_.read(tasbihSettingsProvider);
}

const TasbihSettings& TasbihSettingTile::settings() const {
    return controller().state();
}

QString TasbihSettingTile::pick(const BilingualText& text) const {
    return AppLocalizations::of(*this).pick(text);
}

// Values that must look different need different integers from `select`, since the listener
// follows the integer and not the settings as a whole. The subscription is a single member, so a
// second call would replace the first.
void TasbihSettingTile::watch(std::function<int(const TasbihSettings&)> select) {
    subscription_ = container_.listenSelected(
        tasbihSettingsProvider, [select](const TasbihSettingsController& c) { return select(c.state()); }, this,
        std::function<void(const int&)>([this](const int&) { refresh(); }));
}

// Before the first show there is nothing to mark, so the call is dropped and not counted. Nothing
// is lost by that: make() ends with a refresh that reads the value current by then.
void TasbihSettingTile::refresh() {
    if (!body_) return;
    ++refreshes_;
    showValue();
}

void TasbihSettingTile::make() {
    // Made again only for a new language or direction; the value alone never remakes the rows.
    if (body_) {
        // deleteLater() leaves the old body in the layout until the event loop gets to it; hiding
        // it keeps it from taking room beside the new one.
        body_->hide();
        body_->deleteLater();
    }
    body_ = new QWidget(this);
    auto* column = new QVBoxLayout(body_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // build() has to run before refresh(): it replaces the row pointers showValue() uses, which on
    // a remake still point into the old body.
    build(*column);
    layout()->addWidget(body_);
    refresh();
}

void TasbihSettingTile::showEvent(QShowEvent* e) {
    if (!body_) make();
    QWidget::showEvent(e);
}

void TasbihSettingTile::changeEvent(QEvent* e) {
    // A change that comes before the first show needs no work, as showEvent() builds in the
    // language in force then.
    if (body_ && (e->type() == QEvent::LocaleChange || e->type() == QEvent::LayoutDirectionChange)) make();
    QWidget::changeEvent(e);
}

TasbihStylePicker::TasbihStylePicker(ProviderContainer& container, QWidget* parent)
    : TasbihSettingTile(container, parent) {
    setObjectName(QStringLiteral("tasbih-style-picker"));
    watch([](const TasbihSettings& s) { return int(s.style); });
}

void TasbihStylePicker::build(QVBoxLayout& column) {
    // The suggestion is decided while the rows are made, so a later change of the look reaches
    // this line at the next make(), not at a refresh.
    const QString elderly = lookOf(this).elderly ? pick(texts::elderlySuggestion) : QString();
    // The titles must stand in the order of allValues<TasbihStyle>(): row 2 writes the value at
    // position 2, and showValue() finds the row to check by the same position.
    rows_ = radioRows(column,
                      {{pick(texts::styleMisbaha), {}},
                       {pick(texts::styleButton), elderly},
                       {pick(texts::styleLcd), {}},
                       {pick(texts::styleScreen), {}}},
                      [this](int i) { (void)controller().setStyle(allValues<TasbihStyle>()[std::size_t(i)]); });
}

void TasbihStylePicker::showValue() {
    checkRow(rows_, indexOf(settings().style));
}

// A shader known not to work overrides the choice: real with false gives suggested. An unknown
// state counts as working, so no choice with unknown gives real, and suggested with unknown stays
// suggested.
MisbahaRender renderInEffect(const std::optional<MisbahaRender>& chosen, std::optional<bool> shaderAvailable) {
    if (!shaderAvailable.value_or(true)) return MisbahaRender::suggested;
    return chosen.value_or(MisbahaRender::real);
}

TasbihRenderPicker::TasbihRenderPicker(ProviderContainer& container, QWidget* parent)
    : TasbihSettingTile(container, parent) {
    setObjectName(QStringLiteral("tasbih-render-picker"));
    // -1 stands for no choice made, so that a stored choice can be told from none.
    watch([](const TasbihSettings& s) { return s.render ? int(*s.render) : -1; });
    BeadShader& shader = BeadShader::instance();
    // Availability is not part of the settings, so watch() cannot see it. The connection comes
    // before load(), so that an answer announced during that call is not missed.
    connect(&shader, &BeadShader::availableChanged, this, [this] { refresh(); });
    shader.load();
}

void TasbihRenderPicker::build(QVBoxLayout& column) {
    auto* heading = new KitLabel(pick(texts::renderHeading), [](const Theme& t) {
        return t.text.titleSmall.withWeight(700).withColour(UiLook::of(t).ink);
    });
    heading->setHeading(true);
    heading->setContentsMargins(16, 12, 16, 4);
    column.addWidget(heading);
    rows_ = radioRows(column,
                      {{pick(texts::renderSuggested), pick(texts::renderSuggestedLine)},
                       {pick(texts::renderReal), pick(texts::renderRealLine)}},
                      [this](int i) { choose(allValues<MisbahaRender>()[std::size_t(i)]); });
}

// When real is already stored and the shader does not work, a tap on the real row checks it but
// changes no setting, so the watcher stays silent. The direct showValue() is then what moves the
// mark back to suggested.
void TasbihRenderPicker::choose(std::optional<MisbahaRender> render) {
    if (!render) return;
    (void)controller().setRender(*render);
    // The row shows the render in effect, which a choice the shader cannot draw does not move.
    showValue();
}

void TasbihRenderPicker::showValue() {
    checkRow(rows_, indexOf(renderInEffect(settings().render, BeadShader::instance().available())));
}

BeadMaterialPicker::BeadMaterialPicker(ProviderContainer& container, QWidget* parent)
    : TasbihSettingTile(container, parent) {
    setObjectName(QStringLiteral("tasbih-material-picker"));
    watch([](const TasbihSettings& s) { return int(s.material); });
}

void BeadMaterialPicker::build(QVBoxLayout& column) {
    auto* title = rowText(pick(texts::materialTitle), false);
    title->setContentsMargins(16, 12, 16, 0);
    column.addWidget(title);
    column.addSpacing(8);
    auto* wrap = new WrapBox(8, 4);
    wrap->setContentsMargins(16, 0, 16, 12);
    auto* group = new QButtonGroup(wrap);
    group->setExclusive(true);
    // On a remake the list still holds the chips of the old body; left there, they would shift
    // every new chip away from its material's position.
    chips_.clear();
    // Paired with allValues<BeadMaterial>() by index. The loop runs to the number of materials, so
    // a new material needs its name here, at the same position.
    const BilingualText names[] = {texts::amber,    texts::wood,      texts::pearl,
                                   texts::rosewood, texts::turquoise, texts::yusr};
    const auto materials = allValues<BeadMaterial>();
    for (std::size_t i = 0; i < materials.size(); ++i) {
        auto* chip = new ChoiceChip(pick(names[i]));
        chip->setCheckable(true);
        group->addButton(chip);
        // The selected chip writes its material again.
        connect(chip, &QAbstractButton::clicked, this,
                [this, material = materials[i]] { (void)controller().setMaterial(material); });
        wrap->add(chip);
        chips_ << chip;
    }
    column.addWidget(wrap);
}

void BeadMaterialPicker::showValue() {
    checkRow(chips_, indexOf(settings().material));
}

// The list is built at the first call and shared afterwards. Each row carries its own reader and
// writer, so one TasbihSwitch class serves them all; a row not offered stays in the catalogue and
// is left out by offeredTasbihSwitchRows().
const QList<TasbihSwitchRow>& tasbihSwitchRows() {
    static const QList<TasbihSwitchRow> rows{
        {.title = texts::volumeKeys,
         .subtitle = texts::volumeKeysLine,
         .read = [](const TasbihSettings& s) { return s.volumeKeys; },
         .write = [](TasbihSettingsController& c, bool on) { (void)c.setVolumeKeys(on); },
         .offered = false},
        {.title = texts::keepScreenOn,
         .read = [](const TasbihSettings& s) { return s.keepScreenOn; },
         .write = [](TasbihSettingsController& c, bool on) { (void)c.setKeepScreenOn(on); }},
        {.title = texts::sound,
         .read = [](const TasbihSettings& s) { return s.sound; },
         .write = [](TasbihSettingsController& c, bool on) { (void)c.setSound(on); }},
        {.title = texts::haptics,
         .subtitle = texts::hapticsLine,
         .read = [](const TasbihSettings& s) { return s.haptics; },
         .write = [](TasbihSettingsController& c, bool on) { (void)c.setHaptics(on); }},
    };
    return rows;
}

QList<TasbihSwitchRow> offeredTasbihSwitchRows() {
    QList<TasbihSwitchRow> offered;
    for (const TasbihSwitchRow& row : tasbihSwitchRows())
        if (row.offered) offered << row;
    return offered;
}

TasbihSwitch::TasbihSwitch(ProviderContainer& container, TasbihSwitchRow row, QWidget* parent)
    : TasbihSettingTile(container, parent), row_(std::move(row)) {
    // The reader is taken from row_, because the parameter `row` has already been moved from. The
    // selector holds its own copy of it.
    watch([read = row_.read](const TasbihSettings& s) { return read(s) ? 1 : 0; });
}

void TasbihSwitch::build(QVBoxLayout& column) {
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(16, 8, 16, 8);
    line->setSpacing(12);
    auto* words = new QVBoxLayout;
    words->setSpacing(2);
    words->addWidget(rowText(pick(row_.title), false));
    if (row_.subtitle) words->addWidget(rowText(pick(*row_.subtitle), true));
    line->addLayout(words, 1);
    toggle_ = new KitSwitch(pick(row_.title), row);
    // The user's toggle writes; showing a value does not.
    connect(toggle_, &QAbstractButton::clicked, this, [this](bool on) { row_.write(controller(), on); });
    line->addWidget(toggle_, 0, Qt::AlignVCenter);
    column.addWidget(row);
}

void TasbihSwitch::showValue() {
    // toggle_ is null until build() has run; refresh() covers that by returning while there is no
    // body. setChecked() raises toggled() and not clicked(), so the write handler stays out of it.
    toggle_->setChecked(row_.read(settings()));
}

}  // namespace norvex
