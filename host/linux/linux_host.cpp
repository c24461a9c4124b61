#include "linux_host.h"

#include "app_entry.h"
#include "core/errors/errors.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

namespace norvex {

LinuxHost::LinuxHost(QStringList arguments, QString assetsRoot)
    : arguments_(std::move(arguments)), assetsRoot_(std::move(assetsRoot)), window_(std::make_unique<QWidget>()) {
    window_->setWindowTitle(QStringLiteral("Norvex"));
    window_->resize(1280, 820);
    window_->move(10, 10);
}

int LinuxHost::run() {
    try {
        appMain(HostContext{window_.get(), arguments_, &messenger_, assetsRoot_});
    } catch (const std::exception& e) {
        const QString message = QString::fromUtf8(e.what());
        std::fprintf(stderr, "Norvex could not start: %s\n", e.what());
        QMessageBox::critical(nullptr, QStringLiteral("Norvex"),
                              QStringLiteral("تعذّر تشغيل البرنامج.\nNorvex could not start.\n\n%1").arg(message));
        return 1;
    }
    if (!window_->isVisible()) window_->show();
    return QApplication::exec();
}

}  // namespace norvex
