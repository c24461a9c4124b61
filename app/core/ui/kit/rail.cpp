/*
 * Builds the navigation rail from small private widgets and maps an item to one call on a
 * RailNavigator. Rail keeps three state values; when one of them, the locale or the layout
 * direction changes, it deletes the whole widget tree and builds a new one, so tiles and headings
 * hold fixed state and have no setters. A click on another tile leaves the rail as itemActivated
 * and does not change the selection by itself; that happens through configure().
 */
#include "core/ui/kit/rail.h"

#include "core/ui/kit/content_inset.h"
#include "core/ui/kit/kept_font.h"

#include "core/ui/contrast.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_icon.h"
#include "core/ui/kit/kit_texts.h"
#include "core/ui/kit/look_ornaments.h"
#include "core/ui/painters/girih_painter.h"
#include "core/ui/painters/painter_cache.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace norvex {

// Each callback is tested first because calling an empty std::function throws. The tafsir and
// tasmeeSetup cases do not read e.location: one computes its location, the other has a callback of
// its own.
void runRailAction(RailItem item, const RailNavigator& nav) {
    const RailEntry& e = railEntry(item);
    switch (e.navigation) {
        case RailNavigation::go:
            if (nav.go) nav.go(QString::fromLatin1(e.location));
            break;
        case RailNavigation::push:
            if (nav.push) nav.push(QString::fromLatin1(e.location));
            break;
        case RailNavigation::tafsir: {
            // Without the callback both values are empty, and tafsirLocation falls back to surah
            // 1, verse 1.
            const auto [surah, verse] =
                nav.readingPosition ? nav.readingPosition() : std::pair<std::optional<int>, std::optional<int>>{};
            if (nav.push) nav.push(tafsirLocation(surah, verse));
            break;
        }
        case RailNavigation::tasmeeSetup:
            if (nav.openTasmeeSetup) nav.openTasmeeSetup();
            break;
    }
}

namespace {

// One destination: icon (and label when expanded) on a rounded fill when selected.
class RailTile : public QAbstractButton {
public:
    // The parent must not be null, as the localizations are looked up through it. Text, tooltip,
    // cursor and height are fixed here; a new selection or language needs a new tile.
    RailTile(RailItem item, bool selected, bool collapsed, QWidget* parent)
        : QAbstractButton(parent), item_(item), selected_(selected), collapsed_(collapsed) {
        // Before any name is set: setting one may already create the accessible interface.
        setAccessibleSelected(this, selected);
        const AppLocalizations& l10n = AppLocalizations::of(*parent);
        setText(l10n.pick(railEntry(item).label));
        setObjectName(QStringLiteral("rail-") + toName(item));
        setAccessibleName(text());
        if (collapsed) setToolTip(text());
        setFocusPolicy(Qt::StrongFocus);
        setCursor(selected ? Qt::ArrowCursor : Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        const UiLook l = lookOf(parent);
        setFixedHeight(collapsed ? 56 : (l.elderly ? 56 : 46));
    }
    bool selected() const { return selected_; }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (isActivationKey(e)) {
            click();
            return;
        }
        QAbstractButton::keyPressEvent(e);
    }
    void paintEvent(QPaintEvent*) override {
        const Theme& t = ThemeScope::of(this);
        const UiLook l = UiLook::of(t);
        const double radius = l.style == InterfaceStyle::makhtuta ? 4 : 12;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // One fill applies, in this precedence: selected, pressed, hovered or focused. A selected
        // tile keeps its fill under the pointer and shows focus by the outline alone.
        QColor fill = Qt::transparent;
        if (selected_)
            fill = withOpacity(l.onBand, 0.14);
        else if (isDown())
            fill = withOpacity(l.onBand, 0.12);
        else if (underMouse() || hasFocus())
            fill = withOpacity(l.onBand, 0.06);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(rect()), radius, radius);
        if (hasFocus()) {
            p.setPen(QPen(withOpacity(l.onBand, 0.5), 1));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
        }
        const QString icon = QString::fromLatin1(railEntry(item_).icon);
        if (collapsed_) {
            paintIcon(p, QRectF(width() / 2.0 - 12, height() / 2.0 - 12, 24, 24), icon, l.onBand);
            return;
        }
        // In an expanded tile of 248 - 2 * 16 = 216 the icon spans 14 to 36 and the label 50 to
        // 202 left to right; right to left the icon spans 180 to 202 and the label 14 to 166.
        const bool rtl = isRtl(this);
        const double iconX = rtl ? width() - 14 - 22 : 14;
        paintIcon(p, QRectF(iconX, height() / 2.0 - 11, 22, 22), icon, l.onBand);
        const QRectF label = rtl ? QRectF(14, 0, width() - 14 - 22 - 14 - 14, height())
                                 : QRectF(14 + 22 + 14, 0, width() - 14 - 22 - 14 - 14, height());
        drawKitText(p, label, text(), font_.of(t, t.text.bodyLarge.withSize(16).withWeight(selected_ ? 600 : 400)),
                    l.onBand, rtl);
    }

private:
    RailItem item_;
    bool selected_, collapsed_;
    KeptFont font_;
};

// The heading of a group: a divider when collapsed, the heading text when expanded.
class RailHeading : public QWidget {
public:
    RailHeading(const QString& text, bool collapsed, QWidget* parent)
        : QWidget(parent), text_(text), collapsed_(collapsed) {
        if (!collapsed) {
            setAccessibleRole(this, QAccessible::Heading);
            setAccessibleName(text);
        }
        // Collapsed, the one-pixel line at y 10 has 10 pixels on either side. Expanded, the sum is
        // the space above, the text and the space below; paintEvent's text rectangle uses the same
        // parts, so change them together.
        setFixedHeight(collapsed ? 21 : 14 + 20 + 6);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const Theme& t = ThemeScope::of(this);
        const UiLook l = UiLook::of(t);
        QPainter p(this);
        if (collapsed_) {
            p.fillRect(QRectF(16, 10, width() - 32, 1), withOpacity(l.onBand, 0.25));
            return;
        }
        const bool arabic = isArabic(this);
        TextStyle s = t.text.labelLarge.withSize(13).withWeight(600);
        if (arabic && l.titleFont) s.family = *l.titleFont;
        // Arabic letters join within a word, and extra spacing would pull the joins apart.
        s.letterSpacing = arabic ? 0 : 0.6;
        const QColor c = l.style == InterfaceStyle::layli ? l.gold : withOpacity(l.onBand, 0.72);
        drawKitText(p, QRectF(14, 14, width() - 28, height() - 20), text_, font_.of(t, s), c, isRtl(this),
                    Qt::AlignVCenter | Qt::AlignLeading);
    }

private:
    QString text_;
    bool collapsed_;
    KeptFont font_;
};

// A fade over the top or bottom edge of the scrolling groups while more of them lies beyond it,
// so a heading cut by the edge reads as "scroll for more" rather than as a broken label.
class RailEdgeFade : public QWidget {
public:
    RailEdgeFade(bool bottom, QWidget* parent) : QWidget(parent), bottom_(bottom) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setObjectName(bottom ? QStringLiteral("rail-fade-bottom") : QStringLiteral("rail-fade-top"));
    }
    static constexpr int kHeight = 36;

protected:
    void paintEvent(QPaintEvent*) override {
        const QColor band = lookOf(this).band;
        // Position 0 is the inner edge and 1 the outer one, so the two fades run in opposite
        // directions: clear towards the tiles, solid band colour at the edge.
        QLinearGradient g(0, bottom_ ? 0 : height(), 0, bottom_ ? height() : 0);
        g.setColorAt(0, withOpacity(band, 0));
        g.setColorAt(1, band);
        QPainter(this).fillRect(rect(), g);
    }

private:
    bool bottom_;
};

// Keeps the two fades on the scroll area's edges, each shown only while it hides something.
class RailFades : public QObject {
public:
    // The scroll area owns this object and both fades, so nobody has to keep a pointer. The fades
    // are not children of the scrolled widget, so they stay in place while the tiles move beneath
    // them.
    explicit RailFades(QScrollArea* scroll)
        : QObject(scroll),
          scroll_(scroll),
          top_(new RailEdgeFade(false, scroll)),
          bottom_(new RailEdgeFade(true, scroll)) {
        QScrollBar* bar = scroll->verticalScrollBar();
        connect(bar, &QScrollBar::valueChanged, this, &RailFades::sync);
        connect(bar, &QScrollBar::rangeChanged, this, &RailFades::sync);
        scroll->installEventFilter(this);
        sync();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == scroll_ && e->type() == QEvent::Resize) sync();
        return false;
    }

private:
    void sync() {
        const QRect area = scroll_->viewport()->geometry();
        // The cap of a third keeps the middle clear on a short viewport: at 60 pixels each fade is
        // 20 high, while from 108 up each has its full 36.
        const int h = std::min(RailEdgeFade::kHeight, area.height() / 3);
        top_->setGeometry(area.left(), area.top(), area.width(), h);
        // QRect::bottom() is top + height - 1, hence the + 1: for a viewport at 0 of height 300
        // the fade starts at 264 and ends flush with the edge.
        bottom_->setGeometry(area.left(), area.bottom() + 1 - h, area.width(), h);
        const QScrollBar* bar = scroll_->verticalScrollBar();
        top_->setVisible(bar->value() > bar->minimum());
        bottom_->setVisible(bar->value() < bar->maximum());
        top_->raise();
        bottom_->raise();
    }

    QScrollArea* scroll_;
    RailEdgeFade* top_;
    RailEdgeFade* bottom_;
};

class RailDivider : public QWidget {
public:
    explicit RailDivider(QWidget* parent) : QWidget(parent) { setFixedHeight(12); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(QRectF(0, 5.5, width(), 1), withOpacity(lookOf(this).onBand, 0.25));
    }
};

}  // namespace

Rail::Rail(std::optional<RailItem> selected, bool collapsed, bool hasToggle, QWidget* parent)
    : QWidget(parent), selected_(selected), collapsed_(collapsed), hasToggle_(hasToggle) {
    setAccessibleRole(this, QAccessible::ToolBar);
    rebuild();
    // The band runs on under a bar floating over the content; the tiles end above it.
    followBottomContentInset(this, [this] {
        // Looked up on each call rather than captured, because rebuild() deletes the layout and
        // makes another.
        if (layout()) layout()->setContentsMargins(0, 0, 0, bottomContentInset(this));
    });
}

void Rail::configure(std::optional<RailItem> selected, bool collapsed, bool hasToggle) {
    // An unchanged state must not rebuild: that would destroy the tiles and with them the keyboard
    // focus and the scroll position.
    if (selected == selected_ && collapsed == collapsed_ && hasToggle == hasToggle_) return;
    selected_ = selected;
    collapsed_ = collapsed;
    hasToggle_ = hasToggle;
    rebuild();
}

// Null for an item without a tile. The pointer dangles after the next rebuild(), so do not keep
// it.
QAbstractButton* Rail::tile(RailItem item) const {
    return tiles_.value(int(item));
}

bool Rail::event(QEvent* e) {
    if (e->type() == QEvent::LocaleChange || e->type() == QEvent::LayoutDirectionChange) rebuild();
    return QWidget::event(e);
}

// The order at the start matters. Deleting content_ deletes the tiles and the toggle with it, so
// the table and toggle_ are cleared at once. The old layout must go before a new one is made,
// because Qt does not install a second layout on a widget. Header, list and footer are then
// created in the order in which Tab visits them.
void Rail::rebuild() {
    delete content_;
    tiles_.clear();
    toggle_ = nullptr;
    setFixedWidth(collapsed_ ? collapsedWidth : expandedWidth);
    delete layout();
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    const UiLook l = lookOf(this);

    content_ = new QWidget(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, bottomContentInset(this));
    outer->addWidget(content_);
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Makes a tile and registers it for tile(). An empty selected_ equals no item, so no tile is
    // marked then. The click handler reads selected_ when it runs and stays silent for the current
    // item.
    auto makeTile = [&](RailItem item, QWidget* parent) {
        auto* tile = new RailTile(item, item == selected_, collapsed_, parent);
        connect(tile, &QAbstractButton::clicked, this, [this, item] {
            if (item != selected_) Q_EMIT itemActivated(item);
        });
        tiles_.insert(int(item), tile);
        return tile;
    };

    // Header: wordmark and the home tile.
    auto* header = new QWidget(content_);
    header->setObjectName(QStringLiteral("rail-header"));
    auto* hl = new QVBoxLayout(header);
    hl->setContentsMargins(collapsed_ ? 12 : 16, collapsed_ ? 20 : 24, collapsed_ ? 12 : 16, 0);
    hl->setSpacing(0);
    auto* mark = new NorvexWordmark(l.onBand, collapsed_ ? 32 : 56, header);
    // At 32 high the mark is wider than the collapsed rail's 56 between its margins and was cut
    // at both ends; it is drawn smaller to fit that width instead.
    if (collapsed_) mark->setFixedWidth(std::min(mark->width(), collapsedWidth - 24));
    hl->addWidget(mark, 0, Qt::AlignHCenter);
    hl->addSpacing(collapsed_ ? 16 : 20);
    hl->addWidget(makeTile(RailItem::home, header));
    hl->addSpacing(4);
    column->addWidget(header);

    // The headed groups, scrolling when the window is short.
    auto* scroll = new QScrollArea(content_);
    scroll->setObjectName(QStringLiteral("rail-list"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // Scrolls by wheel and keyboard; a stock scroll bar would break the band.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Neither the viewport nor the list fills its background, so the band and lattice from
    // Rail::paintEvent show through.
    scroll->viewport()->setAutoFillBackground(false);
    auto* list = new QWidget(scroll);
    list->setAutoFillBackground(false);
    auto* ll = new QVBoxLayout(list);
    ll->setContentsMargins(collapsed_ ? 12 : 16, 0, collapsed_ ? 12 : 16, 8);
    ll->setSpacing(0);
    const QList<RailGroup>& groups = railGroups();
    // Skips the first and last groups, whose tiles belong to the header and footer: with six
    // groups g runs from 1 to 4. The groups between must have a heading, since the optional is
    // dereferenced here.
    for (qsizetype g = 1; g + 1 < groups.size(); ++g) {
        ll->addWidget(new RailHeading(l10n.pick(*groups[g].heading), collapsed_, list));
        for (RailItem item : groups[g].items) {
            ll->addWidget(makeTile(item, list));
            ll->addSpacing(4);
        }
    }
    // The resizable scroll area stretches the list to fill a tall viewport; the stretch takes the
    // spare room, so the tiles stay together at the top.
    ll->addStretch(1);
    scroll->setWidget(list);
    list->setAutoFillBackground(false);  // setWidget turns it on
    new RailFades(scroll);
    column->addWidget(scroll, 1);
    // The current entry is never left out of sight below the fold of a short window.
    if (selected_) {
        // The parent test leaves out home and settings, which lie outside the scroll area. The
        // scrolling waits for the event loop because the new widgets are not laid out yet. If
        // another rebuild comes first, it deletes the scroll area, which is the timer's context
        // object, and the call is dropped.
        if (QAbstractButton* current = tiles_.value(int(*selected_)); current && current->parentWidget() == list)
            QTimer::singleShot(0, scroll, [scroll, current = QPointer<QAbstractButton>(current)] {
                // The margin equals the fade's full height, so the tile comes to rest clear of it.
                if (current) scroll->ensureWidgetVisible(current, 0, RailEdgeFade::kHeight);
            });
    }

    // Footer: settings and the toggle.
    auto* footer = new QWidget(content_);
    auto* fl = new QVBoxLayout(footer);
    fl->setContentsMargins(collapsed_ ? 12 : 16, 0, collapsed_ ? 12 : 16, collapsed_ ? 12 : 16);
    fl->setSpacing(0);
    fl->addWidget(new RailDivider(footer));
    QAbstractButton* settings = makeTile(RailItem::settings, footer);
    if (hasToggle_) {
        auto* toggle = new KitIconButton(
            collapsed_ ? QStringLiteral("keyboard_double_arrow_right") : QStringLiteral("keyboard_double_arrow_left"),
            l10n.pick(collapsed_ ? kit_texts::expandSidebar : kit_texts::collapseSidebar), footer);
        toggle->setObjectName(QStringLiteral("rail-toggle"));
        toggle->setColour(l.onBand);
        connect(toggle, &QAbstractButton::clicked, this, &Rail::toggleRequested);
        toggle_ = toggle;
    }
    // Collapsed, the 56 pixels between the margins have no room for both side by side, so the
    // toggle goes below the settings tile.
    if (collapsed_ || !toggle_) {
        fl->addWidget(settings);
        if (toggle_) fl->addWidget(toggle_, 0, Qt::AlignHCenter);
    } else {
        auto* row = new QHBoxLayout();
        row->setSpacing(0);
        row->addWidget(settings, 1);
        row->addWidget(toggle_, 0, Qt::AlignBottom);
        row->setContentsMargins(0, 0, 0, 0);
        fl->addLayout(row);
    }
    column->addWidget(footer);
    // A child created under a parent that is already visible starts hidden, so a rebuild on screen
    // has to show the new tree.
    content_->show();
}

void Rail::paintEvent(QPaintEvent*) {
    const UiLook l = lookOf(this);
    QPainter p(this);
    p.fillRect(rect(), l.band);
    static thread_local PainterCache<GirihPainter> cache;
    cache.draw(p, GirihPainter{withOpacity(l.onBand, 0.07), 64, 1}, QRectF(rect()));
}

}  // namespace norvex
