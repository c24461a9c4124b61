#include "linux_host.h"

#include "common/desktop_shortcut_call.h"
#include "desktop_entry_shortcut.h"

#include <QApplication>
#include <QMessageBox>
#include <QVBoxLayout>

#include <vector>

namespace norvex {

LinuxHost::LinuxHost(QStringList arguments, QString executablePath)
    : arguments_(std::move(arguments)), executablePath_(std::move(executablePath)) {}

LinuxHost::~LinuxHost() {
    release();
}

bool LinuxHost::open() {
    window_ = std::make_unique<QWidget>();
    window_->setWindowTitle(QStringLiteral("نورفكس"));
    window_->resize(1280, 820);
    window_->move(10, 10);

    std::vector<QByteArray> utf8;
    for (const QString& argument : arguments_) utf8.push_back(argument.toUtf8());
    std::vector<const char*> argv;
    for (const QByteArray& argument : utf8) argv.push_back(argument.constData());

    NorvexEngineProperties properties{};
    properties.assets_path = "";  // the assets travel beside the executable
    properties.entry_argument_count = static_cast<int>(argv.size());
    properties.entry_arguments = argv.data();
    NorvexEngineRef engine = NorvexEngineCreate(&properties);
    if (!engine) return false;

    controller_ = NorvexViewControllerCreate(1280, 820, engine);
    if (!controller_) return false;
    NorvexViewRef view = NorvexViewControllerGetView(controller_);
    auto* content = view ? static_cast<QWidget*>(NorvexViewGetToolkitWidget(view)) : nullptr;
    if (!content) return false;

    NorvexMessengerSetCallback(NorvexEngineGetMessenger(NorvexViewControllerGetEngine(controller_)),
                               host::kDesktopShortcutChannel, &LinuxHost::onDesktopShortcutMessage, this);

    auto* layout = new QVBoxLayout(window_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    content->setFocus();
    return true;
}

void LinuxHost::release() {
    if (controller_) {
        NorvexMessengerSetCallback(NorvexEngineGetMessenger(NorvexViewControllerGetEngine(controller_)),
                                   host::kDesktopShortcutChannel, nullptr, nullptr);
        // The view belongs to the controller: take it out of the window before it goes.
        if (NorvexViewRef view = NorvexViewControllerGetView(controller_))
            if (auto* content = static_cast<QWidget*>(NorvexViewGetToolkitWidget(view))) content->setParent(nullptr);
        NorvexViewControllerDestroy(controller_);
        controller_ = nullptr;
    }
    window_.reset();
}

void LinuxHost::onDesktopShortcutMessage(NorvexMessengerRef messenger, const NorvexMessage* message, void* user_data) {
    auto* self = static_cast<LinuxHost*>(user_data);
    const std::vector<std::uint8_t> answer =
        host::answerDesktopShortcutCall(message->message, message->message_size, [self](const std::string& name) {
            return host::createDesktopEntry(host::userDesktopFolder(), QString::fromStdString(name),
                                            self->executablePath_);
        });
    NorvexMessengerSendResponse(messenger, message->response_handle, answer.data(), answer.size());
}

int LinuxHost::run() {
    if (!open()) {
        release();
        QMessageBox::critical(nullptr, QStringLiteral("Norvex"),
                              QStringLiteral("تعذّر تشغيل البرنامج.\nNorvex could not start."));
        return 1;
    }
    // The application shows the window itself once it can (and keeps it hidden when it starts
    // into the tray); until it has a window-management channel the host shows it here.
    if (!window_->isVisible()) window_->show();
    const int code = QApplication::exec();
    release();
    return code;
}

}  // namespace norvex
