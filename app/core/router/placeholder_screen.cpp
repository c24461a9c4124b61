/*
 * Shows a route match as text: the screen's name with a note, the location and the arguments, or
 * an error heading when the match is the router's error screen. The constructor and the first show
 * both go through rebuildScaffold, which makes new labels and a new LookScaffold and ends in
 * refresh, which fills them from match_. A new match or a change of language or direction needs
 * only refresh, because the labels stay. Code that keeps a label or scaffold pointer across a
 * rebuild would hold a deleted widget.
 */
#include "core/router/placeholder_screen.h"

#include "core/router/router_providers.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/look_scaffold.h"
#include "core/ui/kit/paper_card.h"
#include "core/ui/theme.h"
#include "l10n/app_localizations.h"

#include <QDateTime>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace norvex {

namespace {

constexpr BilingualText kComingNote{.ar = u"هذه الشاشة قيد الإعداد، وستصل في إصدار قادم.",
                                    .en = u"This screen is on its way and arrives in a coming version."};
constexpr BilingualText kErrorHeading{.ar = u"لا توجد صفحة بهذا العنوان", .en = u"No page at this address"};
constexpr BilingualText kLocation{.ar = u"العنوان", .en = u"Location"};
constexpr BilingualText kArguments{.ar = u"المعطيات", .en = u"Arguments"};
constexpr BilingualText kNoArguments{.ar = u"لا معطيات", .en = u"No arguments"};
constexpr BilingualText kAbsent{.ar = u"غير محدد", .en = u"not given"};

// A quiet card on the look's paper.
class PlaceholderCard : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override { paintPaperCard(this); }
};

// Only an invalid variant counts as absent; a valid but empty string shows as nothing after the
// colon. Date-times are printed in UTC with milliseconds, so 0 ms since the epoch reads
// 1970-01-01T00:00:00.000Z whatever the local time zone.
QString valueText(const QVariant& v, const AppLocalizations& l10n) {
    if (!v.isValid()) return l10n.pick(kAbsent);
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().toUTC().toString(Qt::ISODateWithMs);
    return v.toString();
}

}  // namespace

PlaceholderScreen::PlaceholderScreen(const RouteMatch& match, ProviderContainer* container, QWidget* parent)
    : QWidget(parent), match_(match), container_(container) {
    // The layout has to exist before rebuildScaffold, which adds the scaffold through layout().
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    rebuildScaffold();
}

void PlaceholderScreen::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (!shownOnce_) {
        // Set before the rebuild, so a show event raised while the scaffold is being made would
        // not start a second one. Later shows keep the scaffold they find.
        shownOnce_ = true;
        rebuildScaffold();
    }
}

void PlaceholderScreen::rebuildScaffold() {
    // Null on the first call, which delete accepts. From here until the labels are made again the
    // old label pointers must not be used, so refresh has to wait for the end.
    delete scaffold_;
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(24, 32, 24, 24);
    column->setSpacing(12);
    // The style is worked out from the theme passed in, with the look's ink where the theme has a
    // look and the scheme's colour where t.look is null.
    heading_ = new KitLabel({}, [](const Theme& t) {
        TextStyle s = t.text.headlineSmall;
        s.colour = t.look ? t.look->ink : t.scheme.onSurface;
        return s;
    });
    static_cast<KitLabel*>(heading_)->setHeading(true);
    note_ = new KitLabel({}, [](const Theme& t) {
        TextStyle s = t.text.bodyLarge;
        s.colour = t.look ? t.look->muted : t.scheme.onSurfaceVariant;
        return s;
    });
    note_->setWordWrap(true);
    column->addWidget(heading_);
    column->addWidget(note_);

    auto* card = new PlaceholderCard;
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(20, 16, 20, 16);
    cardColumn->setSpacing(8);
    location_ = new KitLabel({}, [](const Theme& t) {
        TextStyle s = t.text.titleMedium;
        s.colour = t.look ? t.look->goldText : t.scheme.primary;
        return s;
    });
    location_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    arguments_ = new KitLabel({}, [](const Theme& t) {
        TextStyle s = t.text.bodyMedium;
        s.colour = t.look ? t.look->ink : t.scheme.onSurface;
        s.height = 1.5;
        return s;
    });
    arguments_->setWordWrap(true);
    arguments_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    cardColumn->addWidget(location_);
    cardColumn->addWidget(arguments_);
    column->addWidget(card);
    column->addStretch(1);

    LookScaffoldOptions options;
    options.maxWidth = 760;
    options.pattern = true;
    scaffold_ = new LookScaffold(body, options, container_, this);
    layout()->addWidget(scaffold_);
    if (container_) {
        // The callbacks copy the container pointer and read the router when they run, not while
        // the scaffold is built. The container must therefore outlive the scaffold; without a
        // container no navigator is set.
        ProviderContainer* c = container_;
        scaffold_->setNavigator(RailNavigator{
            .go = [c](const QString& l) { c->read(appRouterProvider)->go(l); },
            .push = [c](const QString& l) { (void)c->read(appRouterProvider)->push(l); },
            .readingPosition = {},
            .openTasmeeSetup = [c] { (void)c->read(appRouterProvider)->push(QStringLiteral("/tasmee")); }});
    }
    refresh();
}

void PlaceholderScreen::setMatch(const RouteMatch& match) {
    match_ = match;
    refresh();
}

QStringList PlaceholderScreen::argumentLines() const {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    QStringList lines;
    for (const RouteArgument& a : match_.arguments) {
        // The error page's location already has its own line, filled from this same argument in
        // refresh, so listing it here would show it twice.
        if (a.name == u"location" && match_.screen == kRouteErrorScreen) continue;
        lines << a.name + QStringLiteral(": ") + valueText(a.value, l10n);
    }
    return lines;
}

// Rewrites the texts of the existing widgets from match_. It dereferences the labels and scaffold_
// unchecked, so it may run only after rebuildScaffold has made them.
void PlaceholderScreen::refresh() {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    const bool error = match_.screen == kRouteErrorScreen;
    // A right-to-left mark keeps a Latin screen name on the reading side of an Arabic page.
    const QString mark = isRtl(this) ? QStringLiteral("\u200F") : QString();
    heading_->setText(mark + (error ? l10n.pick(kErrorHeading) : match_.screen));
    note_->setText(error ? QString() : l10n.pick(kComingNote));
    note_->setVisible(!error);
    // On the error page the address shown comes from the "location" argument, while the scaffold
    // below is still told match_.location.
    const QString where = error ? match_.argument(QStringLiteral("location")).toString() : match_.location.toString();
    // The location reads left to right inside either direction.
    location_->setText(mark + l10n.pick(kLocation) + QStringLiteral(": \u2066") + where + QStringLiteral("\u2069"));
    const QStringList lines = argumentLines();
    arguments_->setText(lines.isEmpty() ? l10n.pick(kNoArguments)
                                        : l10n.pick(kArguments) + QStringLiteral("\n") + lines.join(u'\n'));
    scaffold_->setLocation(match_.location.toString());
    setAccessibleName(error ? l10n.pick(kErrorHeading) : match_.screen);
}

void PlaceholderScreen::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // Texts depend on the language and the leading mark on the direction, so either change writes
    // them again.
    if (e->type() == QEvent::LocaleChange || e->type() == QEvent::LayoutDirectionChange) refresh();
}

}  // namespace norvex
