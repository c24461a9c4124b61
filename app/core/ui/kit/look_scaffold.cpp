#include "core/ui/kit/look_scaffold.h"

#include "core/ui/contrast.h"
#include "core/ui/kit/content_inset.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/kit_texts.h"
#include "core/ui/kit/look_ornaments.h"
#include "core/ui/kit/sidebar_collapsed.h"
#include "core/ui/painters/girih_painter.h"
#include "core/ui/painters/sky_painter.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QRegion>

#include <cmath>

namespace norvex {

namespace {
constexpr const char* kMediaArea = "norvexMediaArea";
}

QString windowClassText(WindowClass c) {
    return QStringLiteral("WindowClass.") + toName(c);
}

WindowClass windowClassForWidth(double w) {
    if (w >= 1280) return WindowClass::large;
    if (w >= 900) return WindowClass::expanded;
    if (w >= 600) return WindowClass::medium;
    return WindowClass::compact;
}

WindowClass windowClassOf(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (w->property(kMediaArea).toBool()) return windowClassForWidth(w->width());
    return windowClassForWidth(widget->window()->width());
}

// ---- background

LookBackground::LookBackground(bool pattern, QWidget* parent) : QWidget(parent), pattern_(pattern) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

LookBackground::Coverage LookBackground::coverage(const UiLook& l, bool pattern) {
    switch (l.style) {
        case InterfaceStyle::makhtuta:
            return Coverage::whole;
        case InterfaceStyle::handasi:
            return pattern ? Coverage::band : Coverage::none;
        case InterfaceStyle::layli:
            break;
    }
    return l.dark || pattern ? Coverage::whole : Coverage::none;
}

void LookBackground::paintEvent(QPaintEvent*) {
    const UiLook l = lookOf(this);
    QPainter p(this);
    const Coverage c = coverage(l, pattern_);
    if (c == Coverage::none) {
        p.fillRect(rect(), l.bg);
        return;
    }
    // The band is aligned to the top start: mirrored right to left.
    const bool mirrored = c == Coverage::band && isRtl(this);
    // Drawn once per size, look and direction, over the ground colour: content changes above
    // do not repaint the pattern, and a paint is one opaque copy instead of a fill and a
    // blend of the whole window.
    const QString key = QStringLiteral("%1x%2:%3:%4:%5:%6")
                            .arg(width())
                            .arg(height())
                            .arg(int(l.style))
                            .arg(l.gold.rgba())
                            .arg(l.accent.rgba())
                            .arg(l.bg.rgba()) +
                        (l.dark ? u'd' : u'l') + (mirrored ? u'r' : u'n');
    if (key != cacheKey_) {
        const qreal ratio = devicePixelRatioF();
        QImage pattern(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        pattern.setDevicePixelRatio(ratio);
        pattern.fill(Qt::transparent);
        {
            QPainter cp(&pattern);
            cp.setRenderHint(QPainter::Antialiasing);
            const QSizeF whole = size();
            if (l.style == InterfaceStyle::makhtuta)
                GirihPainter{withOpacity(l.gold, l.dark ? 0.06 : 0.09), 72, 1}.paint(cp, whole);
            else if (l.style == InterfaceStyle::handasi)
                GirihPainter{withOpacity(l.accent, l.dark ? 0.16 : 0.1), 44, 1}.paint(
                    cp, QSizeF(whole.width(), std::min(260.0, whole.height())));
            else if (l.dark)
                SkyPainter{l.gold}.paint(cp, whole);
            else
                GirihPainter{withOpacity(l.gold, 0.07), 80, 1}.paint(cp, whole);
        }
        if (mirrored) pattern = pattern.mirrored(true, false);
        QImage ground(pattern.size(), QImage::Format_ARGB32_Premultiplied);
        ground.setDevicePixelRatio(ratio);
        ground.fill(l.bg);
        {
            QPainter gp(&ground);
            gp.drawImage(0, 0, pattern);
        }
        cache_ = QPixmap::fromImage(std::move(ground));
        cacheKey_ = key;
    }
    p.drawPixmap(0, 0, cache_);
}

// ---- scaffold

LookScaffold::LookScaffold(QWidget* body, LookScaffoldOptions options, ProviderContainer* container, QWidget* parent)
    : QWidget(parent), body_(body), options_(options), container_(container) {
    // Everything inside wears the theme re-dressed by the look.
    // Recomputed when the theme around it changes (mode, style or language switched at run time).
    ThemeScope::installDerived(this, [](const Theme& base) { return UiLook::themeData(UiLook::of(base), base); });
    background_ = new LookBackground(options.pattern, this);
    stack_ = new QWidget(this);
    stack_->setProperty(kMediaArea, true);
    body_->setParent(stack_);
    if (container_) {
        collapsed_ = &container_->read(sidebarCollapsedProvider);
        connect(collapsed_, &SidebarCollapsed::changed, this, &LookScaffold::relayout);
    }
    // The last content stays above a bar floating over the pages (the global player).
    followBottomContentInset(this, [this] { relayout(); });
}

void LookScaffold::setLocation(const QString& location) {
    location_ = location;
    relayout();
}

void LookScaffold::setBottomBar(QWidget* bar) {
    bottomBar_ = bar;
    bar->setParent(this);
    relayout();
}

Rail* LookScaffold::rail() const {
    return rail_ && rail_->isVisible() ? rail_ : nullptr;
}

void LookScaffold::resizeEvent(QResizeEvent*) {
    relayout();
}

void LookScaffold::paintEvent(QPaintEvent*) {
    // The ground and the rail cover their areas with opaque colour on every paint of theirs:
    // only what they leave bare is filled here, not the whole window once more beneath them.
    QRegion bare(rect());
    if (background_->isVisible()) bare -= background_->geometry();
    if (rail_ && rail_->isVisible()) bare -= rail_->geometry();
    QPainter p(this);
    const QColor bg = lookOf(this).bg;
    for (const QRect& r : bare) p.fillRect(r, bg);
}

void LookScaffold::relayout() {
    const int w = width();
    const int barH = bottomBar_ ? bottomBar_->sizeHint().height() : 0;
    const int h = height() - barH;
    int railW = 0;
    if (options_.showRail && w >= 600) {
        const bool wide = w >= 1100;
        // Without a store the rail starts expanded; a toggle then lasts for the run only.
        static bool memoryOnly = false;
        const bool collapsed = wide ? (collapsed_ ? collapsed_->state() : memoryOnly) : true;
        std::optional<RailItem> selected = options_.railItem;
        if (!selected && location_) selected = railItemOf(*location_);
        if (!rail_) {
            rail_ = new Rail(selected, collapsed, wide, this);
            connect(rail_, &Rail::itemActivated, this, [this](RailItem item) { runRailAction(item, navigator_); });
            connect(rail_, &Rail::toggleRequested, this, [this] {
                if (collapsed_) {
                    collapsed_->toggle();
                } else {
                    memoryOnly = !memoryOnly;
                    relayout();
                }
            });
        } else {
            rail_->configure(selected, collapsed, wide);
        }
        railW = collapsed ? Rail::collapsedWidth : Rail::expandedWidth;
        // The rail stands on the start side.
        rail_->setGeometry(isRtl(this) ? w - railW : 0, 0, railW, h);
        rail_->show();
    } else if (rail_) {
        rail_->hide();
    }
    const QRect area(isRtl(this) ? 0 : railW, 0, w - railW, h);
    background_->setGeometry(area);
    stack_->setGeometry(area);
    const int bodyW = std::isinf(options_.maxWidth) ? area.width() : std::min(area.width(), int(options_.maxWidth));
    // The body and the bottom bar end above a bar floating over the content.
    const int inset = std::min(bottomContentInset(this), std::max(0, h));
    body_->setGeometry((area.width() - bodyW) / 2, 0, bodyW, h - inset);
    if (bottomBar_) bottomBar_->setGeometry(0, h - inset, w, barH);
}

// ---- top bar

LookTopBar::LookTopBar(Options o, QWidget* parent) : QWidget(parent) {
    setFixedHeight(56 + 8);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(0);
    const bool canPop = o.showBack && o.canPop && o.canPop();
    const AppLocalizations& l10n = AppLocalizations::of(*this);

    if (o.leading) {
        start_ = o.leading;
    } else if (canPop) {
        auto* back = new KitIconButton(QStringLiteral("arrow_back"), l10n.pick(kit_texts::back), this);
        back->setObjectName(QStringLiteral("top-bar-back"));
        // No colour of its own: one taken here, before the bar stands in its screen, would be
        // the stock look's and not the one the screen is drawn in.
        connect(back, &QAbstractButton::clicked, this, &LookTopBar::backRequested);
        start_ = back;
    } else {
        start_ = new QWidget(this);
        start_->setFixedSize(o.actions.isEmpty() ? 16 : 48, 48);
    }
    start_->setParent(this);
    row->addWidget(start_);

    if (o.titleWidget) {
        title_ = o.titleWidget;
    } else {
        const bool arabic = isArabic(this);
        auto* label = new KitLabel(
            o.title,
            [arabic](const Theme& t) {
                const UiLook l = UiLook::of(t);
                return lookTitleStyle(l, arabic).withColour(l.style == InterfaceStyle::layli ? l.goldText : l.ink);
            },
            this);
        label->setAlignment(Qt::AlignCenter);
        label->setHeading(true);
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        title_ = label;
    }
    title_->setParent(this);
    title_->setObjectName(QStringLiteral("top-bar-title"));
    row->addWidget(title_, 1);

    end_ = new QWidget(this);
    auto* actions = new QHBoxLayout(end_);
    actions->setContentsMargins(0, 0, 0, 0);
    actions->setSpacing(0);
    for (QWidget* a : o.actions) actions->addWidget(a);
    if (o.actions.isEmpty()) end_->setFixedSize(o.showBack ? 48 : 16, 48);
    row->addWidget(end_);
}

}  // namespace norvex
