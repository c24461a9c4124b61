/*
 * Builds the widgets of the focused reading view from plain input structs; a press runs the
 * std::function that came with the input. The top bar creates its texts once and refreshes them in
 * setInputs(), while its action buttons are rebuilt when their keys, labels or size class change.
 * The tools panel and the menu own the widgets handed to them and delete the ones they replace.
 * The dialog puts a menu in a panel and places that panel again when the menu's layout asks for
 * another size.
 */
#include "features/mushaf/presentation/focus_mode.h"

#include "core/ui/contrast.h"
#include "core/ui/fonts/font_families.h"
#include "core/ui/kit/dialog_panel.h"
#include "core/ui/kit/hover_halo.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_icon.h"
#include "core/ui/kit/meta_text.h"
#include "core/ui/kit/wrap_box.h"
#include "core/ui/look_theme.h"
#include "features/mushaf/presentation/control_parts.h"
#include "features/mushaf/presentation/focus_rules.h"
#include "features/mushaf/presentation/reader_controls_texts.h"
#include "features/mushaf/presentation/widgets/frames/frame_parts.h"
#include "features/mushaf/presentation/widgets/frames/reading_bar.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace norvex {

namespace {

// The small icon of a focus action, in `muted`, with the kit's hover halo.
class SmallFocusIcon : public QWidget {
public:
    // The icon painted below is 20 by 20 at offset 4, so it sits centred in this fixed square: 4 +
    // 20 + 4 = 28.
    explicit SmallFocusIcon(QString icon) : icon_(std::move(icon)) { setFixedSize(28, 28); }
    QSize sizeHint() const override { return {28, 28}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        paintIcon(p, QRectF(4, 4, 20, 20), icon_, tokensAt(this).muted);
    }

private:
    QString icon_;
};

QWidget* divider() {
    auto* line = new BarSurface(BarSurface::Edge::top);
    line->setFixedHeight(1);
    return line;
}

// The action itself, or nothing when it is empty.
std::function<void()> runner(const std::function<void()>& action) {
    // The action is captured by value, so a connection keeps its own copy after the FocusAction
    // list is gone. Calling an empty std::function would throw std::bad_function_call, hence the
    // test at the time of the press.
    return [action] {
        if (action) action();
    };
}

// One equal cell (an icon over its label) per action, in a row.
QWidget* actionCells(const QList<FocusAction>& actions, int spacing, QColor ModeTokens::*role) {
    // The row is created without a parent, so the caller must parent it or add it to a layout.
    // `role` is handed on as a member of ModeTokens rather than as a finished colour.
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (const FocusAction& action : actions) {
        auto* cell = new ControlCell(action.icon, action.label);
        cell->setObjectName(action.key);
        cell->setColourRole(role);
        QObject::connect(cell, &QAbstractButton::clicked, cell, runner(action.action));
        layout->addWidget(cell, 1);
    }
    return row;
}

}  // namespace

// ----- the top bar -------------------------------------------------------------------------

FocusTopBar::FocusTopBar(std::function<void()> openIndex, std::function<void()> goToPage, QWidget* parent)
    : QWidget(parent), openIndex_(std::move(openIndex)), goToPage_(std::move(goToPage)) {
    setObjectName(QStringLiteral("focus-bar"));
    // The bar reads as a printed mushaf's header: right to left in both languages.
    setLayoutDirection(Qt::RightToLeft);
    // These children live as long as the bar. They are only created here: rebuildActions() puts
    // them into a layout, and does so again each time the action buttons are replaced.
    surahs_ = new TapText(this);
    surahs_->setObjectName(QStringLiteral("focus-surahs"));
    pages_ = new TapText(this);
    pages_->setObjectName(QStringLiteral("focus-pages"));
    juz_ = new TapText(this);
    juz_->setObjectName(QStringLiteral("focus-juz"));
    juz_->setReadsInLanguage(true);
    quarter_ = new QWidget(this);
    quarter_->setObjectName(QStringLiteral("focus-quarter"));
    auto* quarterRow = new QHBoxLayout(quarter_);
    quarterRow->setContentsMargins(0, 0, 0, 0);
    quarterRow->setSpacing(4);
    star_ = new FrameStar(std::nullopt, quarter_);
    star_->setFixedSize(int(FrameStar::kSize), int(FrameStar::kSize));
    quarterRow->addWidget(star_, 0, Qt::AlignVCenter);
    quarterLabel_ = new TapText(quarter_);
    quarterLabel_->setReadsInLanguage(true);
    quarterRow->addWidget(quarterLabel_);
    planSlot_ = new QWidget(this);
    planSlot_->setObjectName(QStringLiteral("focus-plan-indicator-slot"));
}

// Depends on elderly_, so that field must be up to date before any text takes its font from here;
// sizeHint() measures the same bold font.
QFont FocusTopBar::barFont(bool bold) const {
    QFont f = font();
    f.setFamilies({QString(fontfamily::velunarNaskh)});
    f.setPixelSize(elderly_ ? 22 : 17);
    f.setBold(bold);
    return f;
}

// Refreshes every text on each call but rebuilds the buttons only when needed. The first frame
// decides the juz and the quarter; when it is absent (a cover, or data still loading) both are
// hidden and lose their press action.
void FocusTopBar::setInputs(const FocusTopBarInputs& in) {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    // Compared before elderly_ is overwritten, because a switch between the two looks moves the
    // buttons to another row and needs a rebuild even when the actions are the same.
    const bool relayout = elderly_ != in.elderly;
    elderly_ = in.elderly;
    surahs_->setTextFont(barFont(true));
    pages_->setTextFont(barFont(true));
    juz_->setTextFont(barFont(false));
    surahs_->set(focusSurahNames(in.frames), l10n.pick(reader_controls_texts::index), openIndex_);
    const QString pagePrefix = l10n.pick(reader_controls_texts::pagePrefix);
    const std::optional<FrameInfo> first = in.frames.isEmpty() ? std::nullopt : in.frames.first();
    // A cover (no frame data) leaves the page-number link empty.
    const bool cover = in.cover;
    // For pages 4 and 5 the visible text names both, in the interface's digits, while the second
    // argument is the prefix with the first page alone, in plain digits.
    pages_->set(cover ? QString() : focusPageNumbers(l10n, in.pages),
                pagePrefix + (in.pages.isEmpty() ? QString() : QString::number(in.pages.first())), goToPage_);
    juz_->set(first ? focusJuzText(l10n, *first) : QString(), l10n.pick(reader_controls_texts::index),
              first ? openIndex_ : nullptr);
    juz_->setVisible(first.has_value());
    // The star and the hizb quarter (or the hizb alone when the quarter is unknown).
    const QString quarter = first ? hizbQuarterText(l10n, first->quarter, first->hizb) : QString();
    quarterLabel_->setTextFont(barFont(false));
    quarterLabel_->set(quarter, l10n.pick(reader_controls_texts::index), first ? openIndex_ : nullptr);
    // The quarter text is also kept as the accessible name of the holder, which is where
    // quarterText() reads it back.
    quarter_->setAccessibleName(quarter);
    quarter_->setVisible(!quarter.isEmpty());
    // Key and label together identify a button, so a change of language also leads to a rebuild.
    // Icons and actions are not compared: while keys and labels stay the same, the built buttons
    // keep the icon and action they were made with.
    QStringList keys;
    for (const FocusAction& action : in.actions) keys.append(action.key + action.label);
    if (relayout || keys != actionKeys_) {
        actionKeys_ = keys;
        rebuildActions(in);
    }
    updateGeometry();
    update();
}

// Replaces the layout and the holder of the action buttons, and puts the lasting texts into the
// new layout. After it, at most one of small_ and large_ is set.
void FocusTopBar::rebuildActions(const FocusTopBarInputs& in) {
    // A widget can have only one layout, so the old one must go before the new column is
    // installed. Deleting a layout leaves its widgets alive, which is why the texts survive and
    // the old button holders are removed separately.
    delete layout();
    // A button of the old set may be the one whose tap led here: it goes after this event.
    for (QWidget* old : {small_, large_}) {
        if (!old) continue;
        // Deletion waits for the event loop, so without hiding the old buttons would stay visible
        // beside the new ones until then.
        old->hide();
        old->deleteLater();
    }
    small_ = nullptr;
    large_ = nullptr;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 4, 12, 4);
    column->setSpacing(2);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(surahs_, 0);
    row->addStretch(1);
    row->addWidget(pages_);
    row->addStretch(1);
    row->addWidget(juz_);
    if (quarter_) row->addWidget(quarter_);
    row->addStretch(1);
    row->addWidget(planSlot_);
    if (!in.elderly) {
        small_ = new QWidget(this);
        // The header runs right to left as a printed page's does; the tools are the interface's
        // own and run in its reading direction.
        small_->setLayoutDirection(languageDirection(this));
        auto* buttons = new QHBoxLayout(small_);
        buttons->setContentsMargins(0, 0, 0, 0);
        buttons->setSpacing(2);
        for (const FocusAction& action : in.actions) {
            auto* halo = new HoverHalo(new SmallFocusIcon(action.icon), 18);
            halo->setObjectName(action.key);
            // The button shows an icon without text, so its label has to reach the user through
            // the accessible name and the tooltip.
            setAccessibleRole(halo, QAccessible::Button);
            halo->setAccessibleName(action.label);
            halo->setToolTip(action.label);
            connect(halo, &HoverHalo::tapped, this, runner(action.action));
            buttons->addWidget(halo);
        }
        row->addWidget(small_);
    }
    column->addLayout(row);
    if (in.elderly) {
        large_ = actionCells(in.actions, 6, &ModeTokens::ink);
        large_->setParent(this);
        large_->setLayoutDirection(languageDirection(this));
        column->addWidget(large_);
    }
}

// Uses isHidden() rather than isVisible(): the latter is also false while the bar itself is not on
// screen, and the text would then read as empty although the quarter is set.
QString FocusTopBar::quarterText() const {
    return quarter_ && !quarter_->isHidden() ? quarter_->accessibleName() : QString();
}

QList<QWidget*> FocusTopBar::actionButtons() const {
    QList<QWidget*> out;
    for (QWidget* holder : {small_, large_}) {
        if (!holder) continue;
        // The holder's children include its layout object as well as the buttons; the cast lets
        // only widgets through.
        for (QObject* child : holder->children())
            if (auto* widget = qobject_cast<QWidget*>(child)) out.append(widget);
    }
    return out;
}

// The row is at least 36 high and the 8 covers the column's margins of 4 above and 4 below. With a
// font height of 20 the row is max(36, 32) = 36 and the hint 44; with 30 it is 42 and the hint 50.
// The large buttons add their own height and 4.
QSize FocusTopBar::sizeHint() const {
    const int row = std::max(36, QFontMetrics(barFont(true)).height() + 12);
    return {600, row + (large_ ? large_->sizeHint().height() + 4 : 0) + 8};
}

void FocusTopBar::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), tokensAt(this).bg);
}

// ----- the tools panel ---------------------------------------------------------------------

FocusToolsPanel::FocusToolsPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("focus-tools"));
}

// Takes ownership of both widgets. Passing the widget already held keeps it; passing another, or
// null, deletes the held one at once, so this must not be called from within an event of the
// widget being replaced.
void FocusToolsPanel::setContent(QWidget* readingBar, QWidget* tools) {
    if (bar_ != readingBar) {
        delete bar_;
        bar_ = readingBar;
        if (bar_) bar_->setParent(this);
    }
    if (tools_ != tools) {
        delete tools_;
        tools_ = tools;
        if (tools_) tools_->setParent(this);
    }
    // Changing a widget's parent hides it, so both are shown explicitly.
    for (QWidget* w : {bar_, tools_})
        if (w) w->show();
    // The panel's size may stay the same with new content, in which case Qt sends no resize event;
    // the direct call places the children anyway. The handler does not look at its argument, so
    // null is fine.
    resizeEvent(nullptr);
    updateGeometry();
}

// Must use the same margins and widths as resizeEvent(), or the content is cut off. With a bar of
// 40 and tools of 50 the height is 4 + 40 + 6 + 50 + 4 = 104.
int FocusToolsPanel::heightForWidth(int width) const {
    int h = 4;
    if (bar_) h += bar_->hasHeightForWidth() ? bar_->heightForWidth(width) : bar_->sizeHint().height();
    if (tools_)
        h += 6 + (tools_->hasHeightForWidth() ? tools_->heightForWidth(width - 24) : tools_->sizeHint().height());
    return h + 4;
}

void FocusToolsPanel::resizeEvent(QResizeEvent*) {
    int y = 4;
    if (bar_) {
        const int h = bar_->hasHeightForWidth() ? bar_->heightForWidth(width()) : bar_->sizeHint().height();
        bar_->setGeometry(0, y, width(), h);
        y += h + 6;
    }
    // The tools are inset by 12 on each side, so their height is asked for at width() - 24, the
    // width they really get.
    if (tools_) {
        const int h = tools_->hasHeightForWidth() ? tools_->heightForWidth(width() - 24) : tools_->sizeHint().height();
        tools_->setGeometry(12, y, width() - 24, h);
    }
}

void FocusToolsPanel::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), tokensAt(this).bg);
}

// ----- the page tools dialog ---------------------------------------------------------------

FocusMenu::FocusMenu(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("focus-menu"));
}

// Rebuilds the whole dialog body from top to bottom: navigation, the scrolled middle with verse
// actions and page tools, then reading bar and footer. Widgets given in an earlier call are
// deleted with the old body, so each call needs fresh ones.
void FocusMenu::setContent(FocusMenuContent content) {
    delete layout();
    // Deleted at once rather than later, so the lookups by object name below cannot find a button
    // of the old body.
    delete body_;
    body_ = new QWidget(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(body_);
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    auto* column = new QVBoxLayout(body_);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(10);

    QWidget* navigation = actionCells(content.navigation, 2, &ModeTokens::muted);
    navigation->setObjectName(QStringLiteral("focus-menu-navigation"));
    column->addWidget(navigation);
    column->addWidget(divider());

    auto* scrolled = new QWidget;
    auto* middle = new QVBoxLayout(scrolled);
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(10);
    // The slot is made even without verse actions, so verseActionsSlot() is not null once content
    // has been set.
    verseSlot_ = new QWidget;
    verseSlot_->setObjectName(QStringLiteral("focus-menu-verse"));
    auto* verseColumn = new QVBoxLayout(verseSlot_);
    verseColumn->setContentsMargins(0, 0, 0, 0);
    if (content.verseActions) {
        verseColumn->addWidget(content.verseActions);
        verseColumn->addWidget(divider());
    }
    verseSlot_->setVisible(content.verseActions != nullptr);
    middle->addWidget(verseSlot_);
    // Painted in the look's ink at every paint, so it follows the dialog's look.
    auto* heading = new TapText;
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    heading->setTextFont(headingFont);
    heading->set(l10n.pick(reader_controls_texts::pageTools), l10n.pick(reader_controls_texts::pageTools), nullptr);
    heading->setAlignment(Qt::AlignLeading);
    setAccessibleRole(heading, QAccessible::Heading);
    middle->addWidget(heading);
    auto* tools = new WrapBox(8, 8);
    tools->setObjectName(QStringLiteral("focus-menu-tools"));
    for (const FocusAction& item : content.pageTools) {
        auto* button = new KitButton(ButtonKind::outlined, item.label);
        button->setObjectName(item.key);
        button->setIconName(item.icon);
        connect(button, &QAbstractButton::clicked, this, runner(item.action));
        tools->add(button);
    }
    middle->addWidget(tools);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("focus-menu-scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(scrolled);
    // The dialog's surface shows through (setWidget turns the fill on).
    scrolled->setAutoFillBackground(false);
    // Short content gets its full height, so 150 gives a minimum of 154; content of 500 stops at
    // 260 and scrolls. The navigation above and the footer below stay outside the scroll area and
    // remain in view.
    scroll->setMinimumHeight(std::min(260, scrolled->sizeHint().height() + 4));
    column->addWidget(scroll, 1);
    column->addWidget(divider());

    if (content.readingBar) {
        // The bar reads as the printed page's foot: right to left.
        content.readingBar->setLayoutDirection(Qt::RightToLeft);
        column->addWidget(content.readingBar);
    }
    auto* footer = new WrapBox(8, 8);
    footer->setObjectName(QStringLiteral("focus-menu-footer"));
    const QString number = l10n.numbers()(content.page);
    auto* chip = new KitButton(ButtonKind::outlined, number);
    chip->setObjectName(QStringLiteral("focus-menu-page"));
    chip->setIconName(QStringLiteral("menu_book_outlined"));
    // Starts from the chip's own font so that only the weight changes.
    QFont bold = chip->font();
    bold.setBold(true);
    chip->setFont(bold);
    chip->setAccessibleName(l10n.pick(reader_controls_texts::pagePrefix) + number);
    connect(chip, &QAbstractButton::clicked, this, runner(content.goToPage));
    footer->add(chip);
    if (content.tools) footer->add(content.tools);
    column->addWidget(footer);
}

// Direct children only, so a button nested inside a cell would not be counted. The list is empty
// until setContent() has run.
QList<QAbstractButton*> FocusMenu::navigationButtons() const {
    auto* row = findChild<QWidget*>(QStringLiteral("focus-menu-navigation"));
    return row ? row->findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly) : QList<QAbstractButton*>{};
}

QList<QAbstractButton*> FocusMenu::pageToolButtons() const {
    auto* wrap = findChild<QWidget*>(QStringLiteral("focus-menu-tools"));
    return wrap ? wrap->findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly)
                : QList<QAbstractButton*>{};
}

// Null until setContent() has run.
QAbstractButton* FocusMenu::pageChip() const {
    return findChild<QAbstractButton*>(QStringLiteral("focus-menu-page"));
}

// `menu` must not be null; it becomes a child of the panel and is destroyed with it.
FocusMenuDialog::FocusMenuDialog(QWidget* context, FocusMenu* menu) : ModalRoute(context), menu_(menu) {
    setObjectName(QStringLiteral("focus-menu-dialog"));
    ThemeScope::installDerived(this, [](const Theme& base) { return lookThemeData(base); });
    auto* panel = new DialogPanel(this);
    setPanel(panel);
    // The filter compares against panel(), so the panel is registered with setPanel() first.
    panel->installEventFilter(this);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    menu_->setParent(panel);
    column->addWidget(menu_);
}

// The width is settled first because the wanted height depends on it. In a window of 1000 by 800
// with a wanted height of 600, the panel is 520 by 600 at (240, 100); its height could reach 720.
// A window 400 wide gives 368, which leaves 16 on each side, and the lower bound of 0 keeps tiny
// windows from giving negative sizes.
QRect FocusMenuDialog::panelGeometry(QSize size) const {
    const int w = std::max(0, std::min(520, size.width() - 32));
    const int wanted = panel()->hasHeightForWidth() ? panel()->heightForWidth(w) : panel()->sizeHint().height();
    const int h = std::max(0, std::min(wanted, int(size.height() * 0.9)));
    // The panel starts 24 lower when entrance() is 0 and reaches its centred place at 1.
    const int lift = int((1 - entrance()) * 24);
    return QRect((size.width() - w) / 2, (size.height() - h) / 2 + lift, w, h);
}

// A barrier colour set by the theme wins; otherwise it is the scheme's scrim at 54% opacity.
QColor FocusMenuDialog::barrierColour() const {
    const Theme& t = ThemeScope::of(this);
    return t.dialog.barrier.value_or(withOpacity(t.scheme.scrim, 0.54));
}

// Qt sends the panel a LayoutRequest when its content changes size, for instance after a new
// setContent(). The panel is then measured and centred again, but moved only if the result
// differs. The event is still passed on, so the panel's layout handles it too.
bool FocusMenuDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == panel() && event->type() == QEvent::LayoutRequest) {
        const QRect place = panelGeometry(size());
        if (place != panel()->geometry()) panel()->setGeometry(place);
    }
    return ModalRoute::eventFilter(watched, event);
}

}  // namespace norvex
