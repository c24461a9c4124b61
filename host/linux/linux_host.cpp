#include "linux_host.h"

#include "common/desktop_shortcut_call.h"
#include "dbus_desktop_notifier.h"
#include "desktop_entry_shortcut.h"
#include "engine/qt_engine.h"
#include "mpris_media_session.h"
#include "qt_platform_plugins.h"
#include "screen_saver_keep_awake.h"

#include <QApplication>
#include <QDBusConnection>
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
    // Before the view controller runs the application: its start-up uses them at once.
    registerNativePlugins(engine);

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

void LinuxHost::registerNativePlugins(NorvexEngineRef engine) {
    auto registrar = [engine](const char* name) { return NorvexEngineGetPluginRegistrar(engine, name); };
    appLinks_ = std::make_shared<host::CommandLineAppLinks>(arguments_);
    registerAppLinks(registrar("app_links"), appLinks_);
    registerConnectivity(registrar("connectivity_plus"), std::make_shared<host::QtConnectivity>());
    registerFileSelector(registrar("file_selector"), std::make_shared<host::QtFileSelector>(window_.get()));
    registerLocalTimeZone(registrar("local_time_zone"), std::make_shared<host::QtLocalTimeZone>());
    // Audio output devices need Qt Multimedia, which this build does without: the
    // application's stand-in answers for them.
    (void)registrar("audio_output");
    registerScreenInfo(registrar("screen_info"), std::make_shared<host::QtScreenInfo>());
    registerTray(registrar("tray"), std::make_shared<host::QtTrayIcon>());
    registerUrlLauncher(registrar("url_launcher"), std::make_shared<host::QtUrlLauncher>());
    registerWindowManager(registrar("window_manager"), std::make_shared<host::QtWindowManager>(window_.get()));
    // The media controls of the desktop, where a session bus runs.
    if (QDBusConnection::sessionBus().isConnected())
        registerMediaSession(
            registrar("media_session"),
            std::make_shared<host::MprisMediaSession>(QDBusConnection::sessionBus(), [this] { bringForward(); }));
    // The display stays awake while the reader asks, through the desktop's screen saver.
    if (QDBusConnection::sessionBus().isConnected())
        registerDisplayKeepAwake(
            registrar("display_keep_awake"),
            std::make_shared<host::ScreenSaverKeepAwake>(QDBusConnection::sessionBus(), QStringLiteral("Norvex")));
    // Reminders reach the desktop through its notification server.
    if (QDBusConnection::sessionBus().isConnected())
        registerDesktopNotifier(
            registrar("local_notifications"),
            std::make_shared<host::DbusDesktopNotifier>(QDBusConnection::sessionBus(), QStringLiteral("norvex")));
}

void LinuxHost::handOver(const QStringList& arguments) {
    if (appLinks_) appLinks_->handOver(arguments);
    // A second start asks for the program: bring its window forward (also from the tray).
    bringForward();
}

void LinuxHost::bringForward() {
    if (!window_) return;
    if (window_->isMinimized()) window_->showNormal();
    window_->show();
    window_->raise();
    window_->activateWindow();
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
        // The engine has told the user why.
        release();
        return 1;
    }
    // The window stays hidden: the application shows it, or keeps it in the tray.
    const int code = QApplication::exec();
    release();
    return code;
}

}  // namespace norvex
