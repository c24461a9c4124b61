#pragma once

// The player bar above every routed screen while a recitation is active, except on the routes
// that have a player of their own or none at all. It follows the router's path one turn of the
// event loop after the router reports it (never inside the router's notification), holds one
// persistent overlay entry made once and only shown or hidden, and publishes a bottom content
// inset while the bar shows, so screens keep their last content above it.

#include "core/providers/provider_container.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringView>
#include <QWidget>

#include <memory>

namespace norvex {

class AppRouter;
class PlayerBar;

// True for exactly "/mushaf", exactly "/splash" and any path beginning with "/onboarding".
bool hidesGlobalPlayer(QStringView path);

class GlobalPlayer : public QObject {
    Q_OBJECT
public:
    // The least inset published while the bar shows (more when the bar is taller than 64).
    static constexpr int kInset = 76;
    static constexpr int kMargin = 12;
    static constexpr int kMaxWidth = 720;

    // `content` is the view holding the routed pages (the root view): the bar takes its theme,
    // language and direction, and the inset is published on it.
    GlobalPlayer(ProviderContainer& container, std::shared_ptr<AppRouter> router, QWidget* content);
    ~GlobalPlayer() override;

    // The path part of the router's current location.
    QString currentPath() const;
    const QString& path() const { return path_; }
    bool barVisible() const { return visible_; }
    // The overlay entry and its bar; none before the first use.
    QWidget* entry() const { return entry_; }
    PlayerBar* bar() const { return bar_; }
    // How often the host worked out its bar's visibility again (on `active` and the path only).
    int builds() const { return builds_; }

    // Where the bar stands in a host of `size`: 12 from the sides and the bottom, at most 720
    // wide, centred.
    static QRect barGeometry(QSize size, int height);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void changed();
    void rebuild();
    void publishInset();
    void makeEntry();
    void copyLanguage();

    ProviderContainer& container_;
    std::shared_ptr<AppRouter> router_;
    QPointer<QWidget> content_;
    QString path_;
    bool active_ = false;
    bool visible_ = false;
    bool pathPending_ = false;
    int builds_ = 0;
    QPointer<QWidget> entry_;
    PlayerBar* bar_ = nullptr;
    Subscription activeSubscription_;
    QMetaObject::Connection routerLink_;
};

}  // namespace norvex
