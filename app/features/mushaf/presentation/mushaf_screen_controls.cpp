/*
 * Builds the reader's two bars from kit widgets, wires their presses to the actions handed in, and
 * gives the page slider its own accessibility interface. In both bars a build step makes the
 * widgets and refresh() then fills in what can change, so the widgets must exist before refresh()
 * runs. BottomControls keeps one copy of its inputs: setInputs() replaces it, and refresh() writes
 * it onto the buttons, chip and slider and ends in place(), which lays them out by hand. Buttons
 * are recognised by object name, which ties build() to refresh().
 */
#include "features/mushaf/presentation/mushaf_screen_controls.h"

#include "core/ui/fonts/font_families.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/wrap_box.h"
#include "features/mushaf/presentation/reader_controls_texts.h"
#include "l10n/app_localizations.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace norvex {

// ----- top controls ------------------------------------------------------------------------

TopControls::TopControls(TopControlsActions actions, QWidget* parent) : BarSurface(Edge::bottom, parent) {
    setObjectName(QStringLiteral("top-controls"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 6, 8, 4);
    column->setSpacing(0);
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    // The order here is also the order of the labels in refresh(), which pairs icon and text by
    // index alone: an item moved in one list has to move in the other.
    const std::array<std::pair<QString, std::function<void()>>, 5> items{{
        {QStringLiteral("list_alt"), std::move(actions.index)},
        {QStringLiteral("headphones_outlined"), std::move(actions.listen)},
        // The icon set has no rounded variant: the filled home stands for it.
        {QStringLiteral("home"), std::move(actions.home)},
        {QStringLiteral("search_outlined"), std::move(actions.search)},
        {QStringLiteral("tune"), std::move(actions.settings)},
    }};
    for (int i = 0; i < int(items.size()); ++i) {
        // The label starts empty; refresh() at the end of the constructor fills it, and fills it
        // again on a language change.
        auto* cell = new ControlCell(items[i].first, {});
        cell->setObjectName(QStringLiteral("top-item-") + QString::number(i + 1));
        connect(cell, &QAbstractButton::clicked, this, items[i].second);
        row->addWidget(cell, 1);
        items_.append(cell);
    }
    column->addLayout(row);
    planSlot_ = new QWidget;
    planSlot_->setObjectName(QStringLiteral("plan-indicator-slot"));
    column->addWidget(planSlot_);
    refresh();
}

void TopControls::refresh() {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    const std::array<BilingualText, 5> labels{reader_controls_texts::index, reader_controls_texts::listenTop,
                                              reader_controls_texts::home, reader_controls_texts::search,
                                              reader_controls_texts::settings};
    // Indexes a five-entry array by the count of items_, so the constructor's list and this one
    // must stay the same length.
    for (int i = 0; i < items_.size(); ++i) items_[i]->setLabel(l10n.pick(labels[i]));
}

void TopControls::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LocaleChange) refresh();
}

// ----- page slider -------------------------------------------------------------------------

namespace {

// QAccessibleWidget does not itself offer a value interface, so this class inherits one beside it
// and hands it out through interface_cast().
class PageSliderAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit PageSliderAccessible(PageSlider* slider) : QAccessibleWidget(slider, QAccessible::Slider) {}
    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast to the second base has to be explicit: the result leaves as a void pointer, and
        // without the cast it would point at the QAccessibleWidget part of the object.
        if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override {
        // The value is read out as the page phrase rather than a bare number; other kinds of text
        // keep the default.
        if (t == QAccessible::Value) return slider()->spokenValue();
        return QAccessibleWidget::text(t);
    }
    QVariant currentValue() const override { return slider()->value(); }
    void setCurrentValue(const QVariant& value) override { slider()->setValue(value.toInt()); }
    QVariant maximumValue() const override { return slider()->maximum(); }
    QVariant minimumValue() const override { return slider()->minimum(); }
    QVariant minimumStepSize() const override { return 1; }

private:
    // The cast holds because pageSliderFactory() builds this interface only for a PageSlider.
    PageSlider* slider() const { return static_cast<PageSlider*>(widget()); }
};

// Qt offers objects of many classes to an installed factory; returning null for anything but a
// PageSlider leaves the object to the other factories.
QAccessibleInterface* pageSliderFactory(const QString&, QObject* object) {
    if (auto* slider = dynamic_cast<PageSlider*>(object)) return new PageSliderAccessible(slider);
    return nullptr;
}

}  // namespace

PageSlider::PageSlider(QWidget* parent) : KitSlider({}, parent) {
    // A function-local static is initialised once per process, so the factory is installed with
    // the first slider and not again for later ones.
    static const bool installed = [] {
        QAccessible::installFactory(&pageSliderFactory);
        return true;
    }();
    (void)installed;
    setObjectName(QStringLiteral("page-slider"));
    // Page 1 at the right end in both languages, as the pages run.
    setLayoutDirection(Qt::RightToLeft);
    setSingleStep(1);
    // A single step moves one page, a page step ten: from page 20 to 21 or to 30.
    setPageStep(10);
}

// Reads the handle's position rather than value(), so the phrase follows the handle even where the
// value is not updated during a drag.
QString PageSlider::spokenValue() const {
    return AppLocalizations::of(*this).pick(reader_controls_texts::pagePrefix) + QString::number(sliderPosition());
}

// ----- bottom controls ---------------------------------------------------------------------

namespace {

// The page label in a rounded chip, in the mushaf's cartouche face.
class PageChip : public QWidget {
public:
    PageChip() { setObjectName(QStringLiteral("page-chip")); }
    void setText(const QString& text) {
        // The same text again costs neither a new layout nor a repaint; refresh() calls this on
        // each run.
        if (text == text_) return;
        text_ = text;
        setAccessibleName(text);
        updateGeometry();
        update();
    }
    const QString& text() const { return text_; }
    QSize sizeHint() const override {
        const QFontMetrics metrics(chipFont());
        // Leaves 16 pixels on each side of the text and 5 above and below: a text 100 wide gives a
        // chip 132 wide.
        return {metrics.horizontalAdvance(text_) + 32, metrics.height() + 10};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const ModeTokens& tokens = tokensAt(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor fill = tokens.control;
        fill.setAlphaF(0.10);
        p.setBrush(fill);
        p.setPen(QPen(tokens.border, 1));
        // Pulled in by one pixel so that the antialiased border is not cut at the widget's edge.
        // Half the box height as radius makes the ends round: a chip 30 high has a box of 28 and a
        // radius of 14.
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        drawKitText(p, box, text_, chipFont(), tokens.ink, isRtl(this), Qt::AlignCenter);
    }

private:
    // Used for both measuring and drawing, so the size hint matches the text that is painted.
    QFont chipFont() const {
        QFont f = font();
        f.setFamilies({QString(fontfamily::kfgqpcAn)});
        f.setBold(true);
        f.setPixelSize(17);
        return f;
    }
    QString text_;
};

// Shared by heightForWidth() and place(), whose sums must agree.
constexpr int kMargin = 12;
constexpr int kControlsGap = 6;

}  // namespace

// The chip and slider are made once and outlive each rebuild of the mode buttons. They have to
// exist before build(), because it ends in refresh(), which writes to both.
BottomControls::BottomControls(BottomControlsActions actions, const BottomControlsInputs& inputs, QWidget* parent)
    : BarSurface(Edge::top, parent), actions_(std::move(actions)), inputs_(inputs) {
    setObjectName(QStringLiteral("bottom-controls"));
    chip_ = new PageChip;
    chip_->setParent(this);
    slider_ = new PageSlider(this);
    connect(slider_, &QAbstractSlider::sliderMoved, this, [this](int value) {
        if (actions_.sliderChange) actions_.sliderChange(value);
    });
    // The release signal carries no value, so the final page is read from the handle.
    connect(slider_, &QAbstractSlider::sliderReleased, this, [this] {
        if (actions_.sliderEnd) actions_.sliderEnd(slider_->sliderPosition());
    });
    build();
}

// Runs at construction, when the elderly look is switched and when the language changes. Deleting
// the old container takes its buttons and their connections along; on the first run the pointer is
// null and nothing is deleted.
void BottomControls::build() {
    delete modes_;
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    struct Mode {
        QString key;
        QString icon;
        BilingualText label;
        std::function<void()> action;
    };
    const Mode recite{QStringLiteral("bar-recite"), QStringLiteral("visibility_outlined"),
                      reader_controls_texts::reciteMode, actions_.recite};
    const Mode memorize{QStringLiteral("bar-memorize"), QStringLiteral("psychology_outlined"),
                        reader_controls_texts::memorize, actions_.memorize};
    const Mode listen{QStringLiteral("bar-listen"), QStringLiteral("headphones_outlined"),
                      reader_controls_texts::listen, actions_.listen};
    const Mode go{QStringLiteral("bar-go"), QStringLiteral("menu_book_outlined"), reader_controls_texts::goToPage,
                  actions_.goToPage};
    const Mode verse{QStringLiteral("bar-verse"), QStringLiteral("screen_rotation_outlined"),
                     reader_controls_texts::oneVerse, actions_.oneVerse};
    const Mode continuous{QStringLiteral("bar-continuous"), QStringLiteral("view_agenda_outlined"),
                          reader_controls_texts::continuous, actions_.continuous};
    const Mode scroll{QStringLiteral("bar-scroll"), QStringLiteral("keyboard_double_arrow_down"),
                      reader_controls_texts::autoScroll, actions_.autoScroll};
    const Mode touch{QStringLiteral("bar-touch"), QStringLiteral("touch_app_outlined"),
                     reader_controls_texts::touchReading, actions_.touchReading};
    // The object name set here is the key refresh() looks for. The action is captured by copy,
    // since the Mode values end with build(); an empty action makes the press do nothing.
    const auto hook = [this](QAbstractButton* button, const Mode& mode) {
        button->setObjectName(mode.key);
        connect(button, &QAbstractButton::clicked, this, [action = mode.action] {
            if (action) action();
        });
    };
    if (inputs_.elderly) {
        auto* wrap = new WrapBox(8, 8, this);
        // The elderly look has its own order and is the only one with the touch reading button.
        for (const Mode& mode : {verse, listen, go, recite, memorize, touch, scroll, continuous}) {
            auto* button = new KitButton(ButtonKind::filled, l10n.pick(mode.label));
            button->setIconName(mode.icon);
            hook(button, mode);
            wrap->add(button);
        }
        modes_ = wrap;
    } else {
        modes_ = new QWidget(this);
        auto* row = new QHBoxLayout(modes_);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
        for (const Mode& mode : {recite, memorize, listen, go, verse, continuous, scroll}) {
            // The one labelled button of the row. Its ignored width hint and zero minimum let it
            // take whatever the icon buttons leave, so a long label cannot widen the row.
            if (mode.key == go.key) {
                auto* button = new KitButton(ButtonKind::filled, l10n.pick(mode.label));
                button->setIconName(mode.icon);
                button->setMinimumWidth(0);
                button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
                hook(button, mode);
                row->addWidget(button, 1);
                continue;
            }
            auto* button = tonalToggle(mode.icon, l10n.pick(mode.label));
            // These buttons show an icon only, so the tooltip carries the label.
            button->setToolTip(l10n.pick(mode.label));
            hook(button, mode);
            row->addWidget(button);
        }
    }
    // A child created after its parent is already on screen stays hidden until shown, which is the
    // case on a rebuild.
    modes_->show();
    refresh();
}

void BottomControls::setInputs(const BottomControlsInputs& inputs) {
    if (inputs == inputs_) return;
    // Compared before inputs_ is overwritten. Only the elderly flag changes which buttons exist;
    // other changes are written onto the present ones.
    const bool rebuild = inputs.elderly != inputs_.elderly;
    inputs_ = inputs;
    if (rebuild)
        build();
    else
        refresh();
}

void BottomControls::refresh() {
    for (QAbstractButton* button : buttons()) {
        const QString key = button->objectName();
        // No value means the button is a plain action, such as go to page, and has no checked
        // state to show.
        const std::optional<bool> on = key == u"bar-recite"     ? std::optional(inputs_.reciteMode)
                                       : key == u"bar-memorize" ? std::optional(inputs_.memorizing)
                                       : key == u"bar-listen"   ? std::optional(inputs_.playerActive)
                                       : key == u"bar-touch"    ? std::optional(inputs_.touchReading)
                                                                : std::nullopt;
        if (auto* icon = qobject_cast<KitIconButton*>(button)) {
            if (on) setToggleShown(icon, *on);
        } else if (auto* labelled = qobject_cast<KitButton*>(button)) {
            if (key == u"bar-touch")
                labelled->setIconName(inputs_.touchReading ? QStringLiteral("touch_app")
                                                           : QStringLiteral("touch_app_outlined"));
            if (on) setAccessibleChecked(labelled, *on);
        }
    }
    static_cast<PageChip*>(chip_)->setText(inputs_.pageLabel);
    // At least one page, so the clamp below has a valid range: a total of 0 becomes 1, and page
    // 700 of 604 shows as 604.
    const int total = std::max(1, inputs_.totalPages);
    slider_->setRange(1, total);
    // During a drag the handle belongs to the user, and inputs arriving meanwhile must not pull it
    // back. Otherwise the page is set with signals blocked, so that this update is not announced
    // as a change of value.
    if (!slider_->isSliderDown()) {
        const QSignalBlocker quiet(slider_);
        slider_->setValue(std::clamp(inputs_.page, 1, total));
    }
    slider_->setAccessibleName(AppLocalizations::of(*this).pick(reader_controls_texts::goToPage));
    // A new label changes the chip's width and new buttons may change the height of the mode area,
    // so everything is placed again.
    place();
}

// Children are listed in the order they were added, which gives the order of the modes; the row's
// layout object is a child too and is dropped by the cast.
QList<QAbstractButton*> BottomControls::buttons() const {
    QList<QAbstractButton*> out;
    if (!modes_) return out;
    for (QObject* child : modes_->children())
        if (auto* button = qobject_cast<QAbstractButton*>(child)) out.append(button);
    return out;
}

QString BottomControls::pageLabelText() const {
    return static_cast<PageChip*>(chip_)->text();
}

// Adds up the same stack that place() lays out. With modes 40, chip 30 and slider 24 high: 12 + 40
// + 6 + 30 + 6 + 24 + 6 = 124.
int BottomControls::heightForWidth(int width) const {
    const int inner = std::max(0, width - 2 * kMargin);
    const int modes = modes_->hasHeightForWidth() ? modes_->heightForWidth(inner) : modes_->sizeHint().height();
    return kMargin + modes + kControlsGap + chip_->sizeHint().height() + kControlsGap + slider_->sizeHint().height() +
           kControlsGap;
}

// The height depends on the width, so the hint takes 600 as a nominal width and gives the height
// that belongs to it.
QSize BottomControls::sizeHint() const {
    return {600, heightForWidth(600)};
}

// Stacks modes, chip and slider from the top. With the heights 40, 30 and 24 they start at 12, 58
// and 94.
void BottomControls::place() {
    const int inner = std::max(0, width() - 2 * kMargin);
    const int modes = modes_->hasHeightForWidth() ? modes_->heightForWidth(inner) : modes_->sizeHint().height();
    int y = kMargin;
    modes_->setGeometry(kMargin, y, inner, modes);
    y += modes + kControlsGap;
    const QSize chip = chip_->sizeHint();
    // Centred, and cut to the inner width when the label is longer: in a bar 400 wide a chip of
    // 132 starts at 134.
    chip_->setGeometry((width() - std::min(chip.width(), inner)) / 2, y, std::min(chip.width(), inner), chip.height());
    y += chip.height() + kControlsGap;
    slider_->setGeometry(kMargin, y, inner, slider_->sizeHint().height());
}

void BottomControls::resizeEvent(QResizeEvent*) {
    place();
}

void BottomControls::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A full build rather than refresh(), because the mode labels and tooltips are set only when
    // the buttons are made.
    if (event->type() == QEvent::LocaleChange) build();
}

}  // namespace norvex
