#pragma once

// The running program in a window of our own: the main window and its content view at a size,
// the host's platform plugins, and the program's own start-up (appMain) shown in the view. The
// screen renderer and the benchmarks that drive real screens share it. Start-up runs once per
// process.

#include "core/platform/method_channel.h"
#include "screens/screens_options.h"

#include <QSize>
#include <QString>
#include <QWidget>

#include <memory>

namespace norvex {
class AppRouter;
class ProviderContainer;
}  // namespace norvex

namespace norvex::screens {

// Writes `writes` into the program's preference store before start-up; false with the reason in
// `error` when the store cannot be written.
bool writeStartPreferences(const QList<PrefWrite>& writes, QString* error);

class ProgramWindow {
public:
    // Runs the start-up in a window of `size`; false with the reason in `error` when it failed.
    bool start(QSize size, QString* error);

    // The window at `size`, narrow sizes included (the window's own minimum does not hold).
    void fit(QSize size);

    QWidget* window() const { return window_.get(); }
    // The content view the program shows itself in.
    QWidget* view() const { return view_; }
    ProviderContainer* container() const { return container_; }
    AppRouter& router() const;

private:
    MethodChannelMessenger messenger_;
    std::unique_ptr<QWidget> window_;
    QWidget* view_ = nullptr;
    ProviderContainer* container_ = nullptr;
};

}  // namespace norvex::screens
