/*
 * Writes the starting preferences to disk, then builds a window with one content view and runs the
 * program's start-up inside it. Exceptions from either step become a false result with a one-line
 * reason. The preferences have to be written before start(), and router() needs a start() that
 * succeeded, since it reads through the container found there.
 */
#include "screens/program_window.h"

#include "app_entry.h"
#include "core/router/router_providers.h"
#include "linux/qt_platform_plugins.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QVBoxLayout>

namespace norvex::screens {

bool writeStartPreferences(const QList<PrefWrite>& writes, QString* error) {
    try {
        QDir().mkpath(QFileInfo(preferencesFilePath()).absolutePath());
        const std::unique_ptr<PreferenceStore> store = PreferenceStore::open(preferencesFilePath());
        // Each write is waited for before the next begins, so with a repeated key the later entry
        // wins. An entry without a value removes its key.
        for (const PrefWrite& write : writes)
            (write.value ? store->set(write.key, *write.value) : store->remove(write.key)).waitForFinished();
        store->flush();
        return true;
    } catch (const std::exception& e) {
        *error = QStringLiteral("cannot write the preferences: ") + QString::fromUtf8(e.what()).simplified();
        return false;
    }
}

bool ProgramWindow::start(QSize size, QString* error) {
    window_ = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    view_ = new QWidget;
    view_->resize(size);
    layout->addWidget(view_);
    window_->resize(size);
    PlatformPlugins plugins;
    plugins.windowManager = std::make_shared<host::QtWindowManager>(window_.get());
    plugins.screens = std::make_shared<host::QtScreenInfo>();
    plugins.localTimeZone = std::make_shared<host::QtLocalTimeZone>();
    plugins.connectivity = std::make_shared<host::QtConnectivity>();
    try {
        // The program receives raw pointers to the view and the messenger, so this object must
        // stay alive and in place while the program runs.
        appMain(HostContext{view_, {}, &messenger_, QCoreApplication::applicationDirPath(), plugins});
    } catch (const std::exception& e) {
        *error = QStringLiteral("start-up failed: ") + QString::fromUtf8(e.what()).simplified();
        return false;
    }
    container_ = runningContainer();
    if (!container_) {
        *error = QStringLiteral("start-up failed: no provider container");
        return false;
    }
    return true;
}

void ProgramWindow::fit(QSize size) {
    // An explicit minimum takes the place of the one the layout would derive from its content,
    // which would otherwise stop a narrow resize.
    window_->setMinimumSize(1, 1);
    view_->setMinimumSize(1, 1);
    if (window_->size() != size) window_->resize(size);
}

AppRouter& ProgramWindow::router() const {
    return *container_->read(appRouterProvider);
}

}  // namespace norvex::screens
