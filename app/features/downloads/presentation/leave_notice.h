#pragma once

// The short notice given when the user leaves the downloads centre while something downloads:
// the centre intercepts nothing (going back always leaves); when its route has been popped and
// downloads run, "The download goes on in the background" is shown at the bottom of the window
// the centre was shown in. Pages of the centre's own stack closing inside the route give none.

#include "core/providers/provider_container.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace norvex {

class AppRouter;

namespace downloads_centre {

class LeaveNotice : public QWidget {
    Q_OBJECT
public:
    // `child` is reparented into the notice and fills it.
    LeaveNotice(ProviderContainer& container, QWidget* child, QWidget* parent = nullptr);

    // True while any task record is kept by the background downloader (whatever its status, a
    // failed one too), or while an edition's pack downloads, verifies or installs.
    static bool downloadsRunning(ProviderContainer& container);

    QWidget* child() const { return child_; }
    // How often the notice was shown.
    int shown() const { return shown_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void routerChanged();
    void locate();
    void left();

    ProviderContainer& container_;
    QWidget* child_;
    std::shared_ptr<AppRouter> router_;
    int routeId_ = 0;
    QList<int> below_;
    QPointer<QWidget> messageArea_;
    int shown_ = 0;
};

}  // namespace downloads_centre
}  // namespace norvex
