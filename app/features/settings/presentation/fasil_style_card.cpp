/*
 * Turns one settings record into the rows of the bookmark-look card: the style choice first, then
 * the rows that apply to that style, and last a preview drawn from the same record. The rows hold
 * no state of their own beyond the position selected. A choice is turned back into its enum value
 * and handed to the settings controller, and the set of rows changes only when build runs again
 * with a new record. The preview keeps a copy of the settings but takes its theme from wherever it
 * sits.
 */
#include "features/settings/presentation/fasil_style_card.h"

#include "core/settings/settings_controller.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/segmented_choice.h"
#include "core/ui/theme.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_look_context.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_preview.h"

#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace norvex {

namespace {

// The centred box of the preview. The look depends on the theme around the card, which may
// arrive after the card is built (a card made before it is put in its screen) or change while
// it is shown, so the box re-reads it whenever it is shown or painted.
class PreviewBox : public QWidget {
public:
    // No parent is set yet, so the look computed here cannot know the theme of the final screen.
    // It only gives the preview a first value, which showEvent replaces.
    PreviewBox(const AppSettings& settings, const QString& label) : settings_(settings) {
        setFixedSize(180, 170);
        setAccessibleRole(this, QAccessible::Graphic);
        setAccessibleName(label);
        preview_ = new FasilPreview(fasilLookOf(this, settings_), 170, std::nullopt, this);
        preview_->setObjectName(QStringLiteral("fasil-preview-") +
                                toName(settings.fasilStyle.value_or(FasilStyle::tint)));
        // The box has no layout, so the preview is placed by hand. setFixedSize has already run,
        // so rect() is 180 by 170 here.
        preview_->setGeometry(rect());
    }

protected:
    void showEvent(QShowEvent*) override { follow(); }
    void paintEvent(QPaintEvent*) override {
        // The new look is applied from the event loop because changing a child while its parent is
        // painting would ask for another paint from inside this one. The comparison ends the
        // cycle: once follow has run the looks match and no further timer starts. With the box as
        // context, a pending call is dropped if the box is destroyed first.
        if (fasilLookOf(this, settings_) != preview_->look()) QTimer::singleShot(0, this, [this] { follow(); });
    }

private:
    void follow() { preview_->setLook(fasilLookOf(this, settings_)); }
    AppSettings settings_;
    FasilPreview* preview_;
};

}  // namespace

FasilStyleCard::FasilStyleCard(ProviderContainer& container, QWidget* parent) : SettingsCard(container, parent) {
    // A virtual call made in the SettingsCard constructor would not reach this class's build, so
    // start is called here, when the override is in place.
    start();
}

// The colour is given as a function of the theme and not as a fixed value. A theme without a look
// falls back to the scheme's onSurfaceVariant.
void FasilStyleCard::addCaption(QVBoxLayout& layout, const BilingualText& text) {
    auto* caption = new KitLabel(pick(text), [](const Theme& t) {
        TextStyle s = t.text.bodySmall;
        s.colour = t.look ? t.look->muted : t.scheme.onSurfaceVariant;
        return s;
    });
    caption->setWordWrap(true);
    layout.addWidget(caption);
}

// Translates between enum values and segment positions, so the enum's numbers need not match the
// order on screen. With the style choices and `current` equal to int(FasilStyle::ribbon), the
// match is at i = 1 and the second segment starts selected; choosing the third reports index 2,
// and `choose` receives choices[2].value. A `current` found in no choice leaves the first segment
// selected.
void FasilStyleCard::addSegments(QVBoxLayout& layout, int current, const QList<SegmentChoice>& choices,
                                 std::function<void(int)> choose) {
    QStringList labels;
    int selected = 0;
    for (int i = 0; i < choices.size(); ++i) {
        labels << pick(choices[i].label);
        if (choices[i].value == current) selected = i;
    }
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(16, 4, 16, 4);
    auto* segments = new SegmentedChoice(labels, selected, row);
    line->addWidget(segments);
    // `choices` and `choose` are captured by copy because the signal arrives long after this call
    // and its arguments are gone.
    connect(segments, &SegmentedChoice::selectionChanged, this,
            [choices, choose](int index) { choose(choices[index].value); });
    layout.addWidget(row);
}

void FasilStyleCard::addPreview(QVBoxLayout& layout, const AppSettings& settings) {
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 8, 0, 0);
    line->addStretch(1);
    line->addWidget(new PreviewBox(settings, pick({.ar = u"معاينة", .en = u"Preview"})));
    line->addStretch(1);
    layout.addWidget(row);
}

// The setters capture `c` by reference, so the controller must outlive the rows built here. A
// style that was never stored counts as tint, for the selected segment as well as for the rows
// below.
void FasilStyleCard::build(QVBoxLayout& layout, const AppSettings& s, SettingsController& c) {
    const FasilStyle style = s.fasilStyle.value_or(FasilStyle::tint);
    addHeading(layout, {.ar = u"شكل الفاصلة", .en = u"Bookmark look"});
    addCaption(layout,
               {.ar = u"كيف تظهر فواصلك المسمّاة على الصفحة", .en = u"How your named bookmarks show on the page"});
    addSegments(layout, int(style),
                {{int(FasilStyle::tint), {.ar = u"صفحة ملوّنة", .en = u"Tinted verse"}},
                 {int(FasilStyle::ribbon), {.ar = u"شريطة قماش", .en = u"Fabric ribbon"}},
                 {int(FasilStyle::tab), {.ar = u"لسان مقوّى", .en = u"Card tab"}}},
                [&c](int v) { (void)c.setFasilStyle(FasilStyle(v)); });
    switch (style) {
        case FasilStyle::tint:
            addCaption(layout, {.ar = u"تتلوّن الآية بلون الفاصلة، أخفّ الأشكال",
                                .en = u"The verse takes the bookmark's colour; the lightest look"});
            break;
        case FasilStyle::ribbon:
            addCaption(layout, {.ar = u"شريطة تتدلّى على الصفحة كالمصحف المطبوع",
                                .en = u"A ribbon hangs over the page, as in a printed mushaf"});
            break;
        case FasilStyle::tab:
            addCaption(layout, {.ar = u"بطاقة بقبّة مزخرفة تطلّ من أعلى الصفحة",
                                .en = u"A card with an ornamented dome rises over the page"});
            break;
    }
    if (style == FasilStyle::ribbon) {
        layout.addSpacing(6);
        addCaption(layout, {.ar = u"الخامة", .en = u"Cloth"});
        addSegments(layout, int(s.fasilMaterial),
                    {{int(FasilMaterial::silk), {.ar = u"حرير", .en = u"Silk"}},
                     {int(FasilMaterial::linen), {.ar = u"كتّان", .en = u"Linen"}},
                     {int(FasilMaterial::velvet), {.ar = u"قطيفة", .en = u"Velvet"}}},
                    [&c](int v) { (void)c.setFasilMaterial(FasilMaterial(v)); });
        addSwitch(layout, {.ar = u"شُرّابة في طرف الشريطة", .en = u"Tassel at the ribbon's end"}, s.fasilTassel,
                  [&c](bool on) { (void)c.setFasilTassel(on); });
    }
    // Ribbon and tab both have a place on the page, tint has none. A ribbon therefore gets cloth,
    // tassel and place, a tab gets place alone, and tint goes straight from its caption to the
    // preview.
    if (style != FasilStyle::tint) {
        layout.addSpacing(6);
        addCaption(layout, {.ar = u"مكانها على الصفحة", .en = u"Position on the page"});
        addSegments(layout, int(s.fasilPlace),
                    {{int(FasilPlace::top), {.ar = u"الحافة العليا", .en = u"Top edge"}},
                     {int(FasilPlace::side), {.ar = u"الحافة الجانبية", .en = u"Side edge"}}},
                    [&c](int v) { (void)c.setFasilPlace(FasilPlace(v)); });
    }
    addPreview(layout, s);
}

}  // namespace norvex
