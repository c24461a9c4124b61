#pragma once

// The root view: turns a small selection of the settings into the theme, the language and the
// direction of everything below it, and shows the router's pages, each built by its screen (or
// the placeholder) and dressed by the interface look where its route says so.

#include "core/providers/provider_container.h"
#include "core/router/app_router.h"
#include "core/settings/app_settings.h"
#include "core/ui/theme.h"
#include "l10n/app_locale.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <memory>
#include <optional>

class QStackedLayout;

namespace norvex {

class ToolkitTranslations;

// The seven settings the root view is rebuilt for.
struct RootSelection {
    bool elderlyMode = false;
    bool forceReduceMotion = false;
    InterfaceStyle interfaceStyle = InterfaceStyle::handasi;
    std::optional<AppLocale> locale;  // none: the system's languages decide
    ModeSetting mode = ModeSetting::light;
    QString styleId;
    UiFont uiFont = UiFont::changa;
    bool operator==(const RootSelection&) const = default;
    static RootSelection of(const AppSettings& settings);
};

// "Norvex" for the English interface, "نورفكس" otherwise.
QString applicationTitle(AppLocale locale);

class NorvexApp : public QWidget {
    Q_OBJECT
public:
    explicit NorvexApp(ProviderContainer& container, QWidget* parent = nullptr);
    ~NorvexApp() override;

    AppLocale appLocale() const { return locale_; }
    // The widget showing the top page.
    QWidget* currentPage() const;
    int rebuilds() const { return rebuilds_; }

protected:
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent*) override;

private:
    void rebuild();
    void syncPages();
    QWidget* buildPage(const RouteEntry& entry);
    // `uncovered`: the page is shown again because the one above it went; `below`: the page a
    // new one comes in over.
    void animateIn(QWidget* page, bool uncovered, QWidget* below);
    bool reduceMotionNow() const;
    // Tells the route-transition hook of the routes that left the stack.
    void forgetGoneRoutes();
    // The index page fades out over what lies below when it is popped.
    void animateOut(QWidget* page);
    bool platformDark() const;

    ProviderContainer& container_;
    std::shared_ptr<AppRouter> router_;
    RootSelection selection_;
    std::optional<Theme> theme_;
    AppLocale locale_ = AppLocale::ar;
    QStackedLayout* pages_ = nullptr;
    std::unique_ptr<ToolkitTranslations> translations_;
    Subscription settings_;
    Subscription registry_;
    // Kept alive for the whole run: the cloud-sync controller and the intake of outside dhikr counts.
    Subscription cloudSync_;
    Subscription watchCounts_;
    int rebuilds_ = 0;
    // The top page shown last, and whether it came with the index transition.
    QPointer<QWidget> topWidget_;
    bool topIsIndexPage_ = false;
    int topId_ = 0;
    std::optional<RouteEntry> topEntry_;
    QSet<int> routeIds_;
    bool rebuilding_ = false;
};

}  // namespace norvex
