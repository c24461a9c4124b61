#pragma once

// Home-screen widgets: this platform has none, so the sync talks to no widget host.

#include "core/providers/provider_container.h"
#include "core/router/app_link.h"

#include <QFuture>
#include <QObject>
#include <QUrl>

#include <optional>

namespace norvex {

class HomeWidgetSync : public QObject {
    Q_OBJECT
public:
    // The pending widget actions, taken and cleared.
    virtual QList<WidgetAction> takePendingActions() = 0;
    // The link of the widget that launched the program, if any.
    virtual QFuture<std::optional<QUrl>> launchLink() = 0;

Q_SIGNALS:
    void linkClicked(const QUrl& link);
};

class NoHomeWidget final : public HomeWidgetSync {
public:
    QList<WidgetAction> takePendingActions() override { return std::exchange(pending_, {}); }
    QFuture<std::optional<QUrl>> launchLink() override { return QtFuture::makeReadyFuture(std::optional<QUrl>()); }
    void record(WidgetAction action) { pending_.append(action); }

private:
    QList<WidgetAction> pending_;
};

inline const Provider<std::shared_ptr<HomeWidgetSync>> homeWidgetSyncProvider{
    "homeWidgetSyncProvider", [](Ref&) -> std::shared_ptr<HomeWidgetSync> { return std::make_shared<NoHomeWidget>(); }};

}  // namespace norvex
