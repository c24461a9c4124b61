#pragma once

// Home-screen widgets: what the program hands them and what they ask of it. This platform has
// none: NoHomeWidget keeps what it is given for the life of the process and shows nothing.

#include "core/providers/provider_container.h"
#include "core/router/app_link.h"
#include "features/home_widgets/services/widget_data.h"

#include <QFuture>
#include <QMap>
#include <QObject>
#include <QSysInfo>
#include <QUrl>

#include <optional>

namespace norvex {

class HomeWidgetSync : public QObject {
    Q_OBJECT
public:
    // The plan part, pushed at the end of every plan refresh.
    virtual QFuture<void> updateKhatma(const WidgetData& data) = 0;
    virtual QFuture<void> updateVerseOfDay(const VerseOfDaySeries& series) = 0;
    // The next-prayer widgets' texts, by key (features/prayer/services/prayer_widget_data.h).
    virtual QFuture<void> updatePrayers(const QMap<QString, QString>& data) = 0;
    // The pending widget actions, taken and cleared.
    virtual QList<WidgetAction> takePendingActions() = 0;
    // The link of the widget that launched the program, if any.
    virtual QFuture<std::optional<QUrl>> launchLink() = 0;

Q_SIGNALS:
    void linkClicked(const QUrl& link);
};

class NoHomeWidget final : public HomeWidgetSync {
public:
    QFuture<void> updateKhatma(const WidgetData& data) override {
        khatma = data;
        return QtFuture::makeReadyFuture();
    }
    QFuture<void> updateVerseOfDay(const VerseOfDaySeries& series) override {
        verseOfDay = series;
        return QtFuture::makeReadyFuture();
    }
    QFuture<void> updatePrayers(const QMap<QString, QString>& data) override {
        prayers = data;
        return QtFuture::makeReadyFuture();
    }
    QList<WidgetAction> takePendingActions() override { return std::exchange(pending_, {}); }
    QFuture<std::optional<QUrl>> launchLink() override { return QtFuture::makeReadyFuture(std::optional<QUrl>()); }
    void record(WidgetAction action) { pending_.append(action); }

    std::optional<WidgetData> khatma;
    VerseOfDaySeries verseOfDay;
    QMap<QString, QString> prayers;

private:
    QList<WidgetAction> pending_;
};

// Whether the platform has home widgets: Android, iOS and macOS, never a web build.
inline bool homeWidgetsSupported(const QString& platform = QSysInfo::productType(), bool isWeb = false) {
    if (isWeb) return false;
    return platform == u"android" || platform == u"ios" || platform == u"macos";
}

inline const Provider<std::shared_ptr<HomeWidgetSync>> homeWidgetSyncProvider{
    "homeWidgetSyncProvider", [](Ref&) -> std::shared_ptr<HomeWidgetSync> { return std::make_shared<NoHomeWidget>(); }};

}  // namespace norvex
