#pragma once

// Shows the download notices in the window: attached to the program's `DownloadNotices` while
// it lives, it tells them whether the window is in front (the application active) and puts each
// notice up as a snack bar over the root view's window, with "Try again" when the downloads
// can be retried and otherwise a way to the downloads centre (this desktop shows no system
// notification whose tap would lead there). A notice that arrives while the root view is gone
// or not shown is dropped.

#include <QGuiApplication>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace norvex {

class DownloadNotices;
class ProviderContainer;
struct DownloadNotice;

class DownloadNoticesHost : public QObject {
    Q_OBJECT
public:
    static constexpr int durationMs = 4000;

    // Attaches to the notices of the background downloads when the container holds them (the
    // program makes them before the root view); otherwise it does nothing. The notices are in
    // front from then on exactly while the application is active.
    DownloadNoticesHost(ProviderContainer& container, QWidget* root);
    // `state` is the application's state at creation (tests give their own); `openCentre`, when
    // given, is the action of a notice that offers no retry.
    DownloadNoticesHost(DownloadNotices* notices, QWidget* root,
                        Qt::ApplicationState state = QGuiApplication::applicationState(),
                        std::function<void()> openCentre = {});
    ~DownloadNoticesHost() override;

    bool attached() const { return notices_ != nullptr; }

public Q_SLOTS:
    // In front exactly while the application is active.
    void applicationStateChanged(Qt::ApplicationState state);

private:
    void show(const DownloadNotice& notice);

    DownloadNotices* notices_ = nullptr;
    QPointer<QWidget> root_;
    std::function<void()> openCentre_;
};

}  // namespace norvex
