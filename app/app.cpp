#include "app.h"

#include "core/downloads/download_notices_host.h"
#include "core/router/navigation_observers.h"
#include "core/router/placeholder_screen.h"
#include "core/router/router_providers.h"
#include "core/router/screen_registry.h"
#include "core/settings/settings_controller.h"
#include "core/theme/theme_registry.h"
#include "core/ui/app_theme.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/look_theme_scope.h"
#include "features/about/presentation/about_mushaf_screen.h"
#include "features/adhkar/presentation/adhkar_screen.h"
#include "features/audio/presentation/audio_downloads_screen.h"
#include "features/audio/presentation/global_player.h"
#include "features/audio/presentation/player_settings_screen.h"
#include "features/downloads/presentation/downloads_center_screen.h"
#include "features/hifz/presentation/hifz_screen.h"
#include "features/home/presentation/home_screen.h"
#include "features/home_widgets/services/widget_look_sync.h"
#include "features/khatma/presentation/journal_screen.h"
#include "features/khatma/presentation/khatma_screen.h"
#include "features/mushaf/presentation/continue_prewarm.h"
#include "features/mushaf/presentation/index/index_screen.h"
#include "features/mushaf/presentation/mushaf_screen.h"
#include "features/onboarding/presentation/onboarding_screens.h"
#include "features/prayer/presentation/adhan_library_screen.h"
#include "features/prayer/presentation/city_picker_screen.h"
#include "features/prayer/presentation/prayer_settings_screen.h"
#include "features/prayer/presentation/prayer_tracker_screen.h"
#include "features/prayer/presentation/qibla_screen.h"
#include "features/search/presentation/search_screen.h"
#include "features/settings/presentation/report/report_screen.h"
#include "features/splash/splash_screen.h"
#include "features/sync/presentation/sync_screen.h"
#include "features/sync/services/cloud_sync_controller.h"
#include "features/tafsir/presentation/tajweed/tajweed_rule_screen.h"
#include "features/tasbih/presentation/tasbih_log_screen.h"
#include "features/tasbih/services/watch_counts.h"
#include "features/tasmee/presentation/session/tasmee_session_screen.h"
#include "l10n/app_localizations.h"
#include "l10n/toolkit_translations.h"

#include <QEasingCurve>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QStackedLayout>
#include <QStyleHints>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace norvex {

RootSelection RootSelection::of(const AppSettings& s) {
    return {s.elderlyMode, s.forceReduceMotion, s.interfaceStyle, localeOfLanguageSetting(s.language),
            s.mode,        s.styleId,           s.uiFont};
}

QString applicationTitle(AppLocale locale) {
    return locale == AppLocale::en ? QStringLiteral("Norvex") : QStringLiteral("نورفكس");
}

namespace {
// The splash is the one screen of the shell; the others arrive with their features.
void registerShellScreens() {
    static const bool once = [] {
        ScreenRegistry::add(QStringLiteral("SplashScreen"), [](const RouteMatch& match, ProviderContainer& c) {
            return new SplashScreen(c, match.argument(QStringLiteral("duration")).toLongLong());
        });
        // The first-run steps.
        registerOnboardingScreens();
        // The index and the page-pack download screen.
        registerMushafIndexScreens();
        // The home screen.
        registerHomeScreen();
        // The reader.
        registerMushafScreens();
        // The listening settings.
        registerPlayerSettingsScreen();
        // The listening page.
        registerAudioDownloadsScreen();
        // The downloads centre.
        registerDownloadsCenterScreen();
        // The page of one tajweed rule.
        registerTajweedRuleScreen();
        // The sources and licences of the mushaf.
        registerAboutMushafScreen();
        // My prayers.
        registerPrayerTrackerScreen();
        // The adhan recordings.
        registerAdhanLibraryScreen();
        // Every general prayer setting.
        registerPrayerSettingsScreen();
        // The direction of the Kaaba.
        registerQiblaScreen();
        registerCityPickerOpener();
        // The memorisation screen and its sheets.
        registerHifzScreens();
        // The morning and evening remembrances and their reminders.
        adhkar::registerAdhkarScreens();
        // The reading plans' screen and its sheets.
        registerKhatmaScreens();
        // The reflection journal and its sheet.
        registerJournalScreens();
        // The sync switch and what it covers.
        registerSyncScreen();
        // The search screen.
        registerSearchScreen();
        // The recitation check of a range.
        registerTasmeeSessionScreen();
        // The problem report.
        registerReportScreen();
        // The dhikr counter's daily log.
        registerTasbihLogScreen();
        return true;
    }();
    (void)once;
}
}  // namespace

NorvexApp::NorvexApp(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container), translations_(std::make_unique<ToolkitTranslations>()) {
    registerShellScreens();
    pages_ = new QStackedLayout(this);
    pages_->setContentsMargins(0, 0, 0, 0);
    router_ = container_.read(appRouterProvider);
    // The keyboard observer asks which route a focused field belongs to.
    container_.read(keyboardDismissObserverProvider)->routeOfWidget = [this](QWidget* w) {
        for (const RouteEntry& e : router_->stack())
            if (e.widget && (e.widget == w || e.widget->isAncestorOf(w))) return e.id;
        return 0;
    };
    settings_ = container_.listenSelected(
        settingsProvider, [](const SettingsController& s) { return RootSelection::of(s.state()); }, this,
        std::function<void(const RootSelection&)>([this](const RootSelection&) { rebuild(); }));
    registry_ = container_.listen(themeRegistryProvider, this, [this] { rebuild(); });
    cloudSync_ = container_.listen(cloudSyncProvider, this, [] {});
    watchCounts_ = container_.listen(watchCountsProvider, this, [] {});
    connect(router_.get(), &AppRouter::changed, this, &NorvexApp::syncPages);
    // Finished and failed downloads are announced over this view's window; the host goes with it.
    new DownloadNoticesHost(container_, this);
    rebuild();
    syncPages();
    // While a recitation is active, the player bar floats over the routed pages.
    new GlobalPlayer(container_, router_, this);
}

NorvexApp::~NorvexApp() {
    // The pages are children of this view and go with it; the router's entries forget them.
    container_.read(keyboardDismissObserverProvider)->routeOfWidget = {};
}

bool NorvexApp::platformDark() const {
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

void NorvexApp::rebuild() {
    if (rebuilding_) return;
    rebuilding_ = true;
    ++rebuilds_;
    selection_ = RootSelection::of(container_.read(settingsProvider).state());
    locale_ = resolveAppLocale(selection_.locale, systemPreferredLocales());
    const NorvexStyle& style = container_.read(themeRegistryProvider).byId(selection_.styleId);
    const ThemeModeId mode = themeModeFor(selection_.mode, platformDark());

    translations_->apply(locale_);
    setLocale(QLocale(locale_ == AppLocale::en ? QLocale::English : QLocale::Arabic));
    setLayoutDirection(locale_ == AppLocale::en ? Qt::LeftToRight : Qt::RightToLeft);
    theme_ = appTheme(selection_.elderlyMode, selection_.interfaceStyle, mode, style, selection_.uiFont);
    ThemeScope::install(this, *theme_);
    // Scaffolds take their theme when they are made: rebuild the placeholders' ones.
    for (PlaceholderScreen* page : findChildren<PlaceholderScreen*>()) page->rebuildScaffold();
    ThemeScope::setReduceMotion(this, selection_.forceReduceMotion);
    if (window()) window()->setWindowTitle(applicationTitle(locale_));
    // After this frame: the home-widget pictures follow the look and the language.
    QTimer::singleShot(0, this, [this, mode, style = selection_.interfaceStyle] {
        (void)container_.read(widgetLookSyncProvider)->redrawIfChanged(lookupAppLocalizations(locale_), mode, style);
    });
    rebuilding_ = false;
    update();
}

void NorvexApp::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // The platform's brightness decides the mode "system".
    if (e->type() == QEvent::ApplicationPaletteChange && selection_.mode == ModeSetting::system) rebuild();
}

void NorvexApp::paintEvent(QPaintEvent*) {
    // A page comes in by fading from nothing: what shows through it is the look's ground (the
    // splash's paper going to the first step), never the toolkit's grey.
    if (!theme_) return;
    QPainter p(this);
    p.fillRect(rect(), lookOf(this).bg);
}

QWidget* NorvexApp::currentPage() const {
    // The home route's prewarming wrapper shows its page unchanged: the page is what is shown.
    QWidget* page = pages_->currentWidget();
    if (auto* warm = qobject_cast<ContinuePrewarm*>(page)) return warm->child();
    return page;
}

QWidget* NorvexApp::buildPage(const RouteEntry& entry) {
    QWidget* screen = ScreenRegistry::build(entry.match, container_);
    // While home is shown, the page the continue card opens is prepared behind it.
    if (entry.match.matchedPath == u"/") screen = new ContinuePrewarm(container_, screen);
    if (entry.match.wrapper == PageWrapper::plain) return screen;
    // The look and the index page are both dressed by the interface look.
    return new LookTheme(screen);
}

void NorvexApp::syncPages() {
    QList<RouteEntry>& stack = const_cast<QList<RouteEntry>&>(router_->stack());
    bool built = false;
    for (RouteEntry& e : stack) {
        if (e.popup) continue;
        if (!e.widget) {
            e.widget = buildPage(e);
            pages_->addWidget(e.widget);
            built = true;
        } else {
            // Kept by its identity: it takes the new arguments.
            QWidget* screen = e.widget;
            if (auto* look = qobject_cast<LookTheme*>(screen)) screen = look->child();
            if (auto* warm = qobject_cast<ContinuePrewarm*>(screen)) screen = warm->child();
            if (auto* routed = dynamic_cast<RoutedScreen*>(screen)) routed->setMatch(e.match);
        }
    }
    // Pages are built outside the window: give the new ones the theme in force.
    if (built && theme_) ThemeScope::install(this, *theme_);
    const RouteEntry* top = nullptr;
    for (qsizetype i = stack.size() - 1; i >= 0 && !top; --i)
        if (!stack[i].popup) top = &stack[i];
    if (!top || !top->widget) return;
    if (top->id != topId_) {
        const bool first = topId_ == 0;
        const bool popped = topWidget_ && !std::any_of(stack.cbegin(), stack.cend(),
                                                       [this](const RouteEntry& e) { return e.widget == topWidget_; });
        if (popped && topIsIndexPage_) animateOut(topWidget_);
        const std::optional<RouteEntry> leaving = popped ? topEntry_ : std::nullopt;
        // Shown before and on top again: the page above it went. A new page comes in over the
        // page under it, or over the one it replaces.
        const bool uncovered = routeIds_.contains(top->id);
        QWidget* below = topWidget_;
        const qsizetype at = std::distance(
            stack.cbegin(),
            std::find_if(stack.cbegin(), stack.cend(), [top](const RouteEntry& e) { return e.id == top->id; }));
        for (qsizetype i = at - 1; i >= 0; --i)
            if (!stack[i].popup && stack[i].widget) {
                below = stack[i].widget;
                break;
            }
        topId_ = top->id;
        topWidget_ = top->widget;
        topEntry_ = *top;
        topIsIndexPage_ = top->match.wrapper == PageWrapper::indexPage;
        // The stack switches with updates off; the page going is hidden first, while it can still
        // paint, so a screen that pictures itself as it leaves (the reader) gets a real picture.
        if (QWidget* shown = pages_->currentWidget(); shown && shown != top->widget) shown->hide();
        pages_->setCurrentWidget(top->widget);
        // A page that came in its own way goes off the same way, back over the page it uncovers.
        const bool hookTookPop = leaving && leaving->widget && routeTransitionHook() &&
                                 routeTransitionHook().play(*leaving, RouteDirection::pop, top->widget);
        if (!first && !hookTookPop) animateIn(top->widget, uncovered, below);
    }
    forgetGoneRoutes();
}

bool NorvexApp::reduceMotionNow() const {
    return reduceMotion(this) || selection_.forceReduceMotion;
}

void NorvexApp::forgetGoneRoutes() {
    QSet<int> present;
    for (const RouteEntry& e : router_->stack()) present.insert(e.id);
    const RouteTransitionHook& hook = routeTransitionHook();
    for (const int id : std::as_const(routeIds_))
        if (!present.contains(id) && hook.forget) hook.forget(id);
    routeIds_ = present;
}

namespace {
// An opacity animation of `effect` from `from` to `to` over `ms`, on the cubic Bézier curve
// through (c1, c2); it belongs to `owner`.
QPropertyAnimation* opacityFade(QGraphicsOpacityEffect* effect, double from, double to, int ms, QPointF c1, QPointF c2,
                                QObject* owner) {
    auto* fade = new QPropertyAnimation(effect, "opacity", owner);
    fade->setStartValue(from);
    fade->setEndValue(to);
    fade->setDuration(ms);
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(c1, c2, QPointF(1, 1));
    fade->setEasingCurve(curve);
    return fade;
}
}  // namespace

void NorvexApp::animateOut(QWidget* page) {
    if (reduceMotion(this) || selection_.forceReduceMotion || !isVisible()) return;
    // The page itself is on its way out of the stack: a picture of it fades instead.
    auto* ghost = new QLabel(this);
    ghost->setAttribute(Qt::WA_TransparentForMouseEvents);
    ghost->setPixmap(page->grab());
    ghost->setGeometry(page->geometry());
    ghost->show();
    ghost->raise();
    auto* effect = new QGraphicsOpacityEffect(ghost);
    ghost->setGraphicsEffect(effect);
    auto* fade = opacityFade(effect, 1.0, 0.0, 120, QPointF(0.42, 0.0), QPointF(1.0, 1.0), ghost);
    connect(fade, &QPropertyAnimation::finished, ghost, &QObject::deleteLater);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void NorvexApp::animateIn(QWidget* page, bool uncovered, QWidget* below) {
    const bool reduce = reduceMotionNow();
    if (page == topWidget_ && topIsIndexPage_) {
        // The index comes in over 180 ms, easing out; not at all under reduced motion.
        if (reduce) return;
        auto* effect = new QGraphicsOpacityEffect(page);
        effect->setOpacity(0);
        page->setGraphicsEffect(effect);
        auto* fade = opacityFade(effect, 0.0, 1.0, 180, QPointF(0.0, 0.0), QPointF(0.58, 1.0), page);
        connect(fade, &QPropertyAnimation::finished, page, [page] { page->setGraphicsEffect(nullptr); });
        fade->start(QAbstractAnimation::DeleteWhenStopped);
        return;
    }
    // The hook is asked for pages that come in on top, with the page they cover.
    const bool hookTakes = !uncovered && routeTransitionHook() && [&] {
        for (const RouteEntry& e : router_->stack())
            if (e.widget == page) return routeTransitionHook().play(e, RouteDirection::push, below);
        return false;
    }();
    const PageTransition kind = pageTransitionFor(selection_.elderlyMode, reduce, hookTakes);
    if (kind == PageTransition::hook) return;
    auto* effect = new QGraphicsOpacityEffect(page);
    effect->setOpacity(0);
    page->setGraphicsEffect(effect);
    auto* fade = new QPropertyAnimation(effect, "opacity", page);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    switch (kind) {
        case PageTransition::linearFade:
            fade->setDuration(200);
            fade->setEasingCurve(QEasingCurve::Linear);
            break;
        case PageTransition::easeInOutFade: {
            QEasingCurve curve(QEasingCurve::BezierSpline);
            curve.addCubicBezierSegment(QPointF(0.42, 0.0), QPointF(0.58, 1.0), QPointF(1, 1));
            fade->setDuration(300);
            fade->setEasingCurve(curve);
            break;
        }
        default:
            fade->setDuration(250);
            fade->setEasingCurve(QEasingCurve::OutCubic);
            break;
    }
    connect(fade, &QPropertyAnimation::finished, page, [page] { page->setGraphicsEffect(nullptr); });
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

}  // namespace norvex
