// The engine behind the C interface, built on Qt: the view is a QWidget that the application
// module fills, and the messenger is the application's MethodChannelMessenger.

#include "engine/qt_engine.h"
#include "app_entry.h"
#include "core/errors/errors.h"
#include "core/platform/method_channel.h"
#include "engine/engine_api.h"
#include "engine/method_codec.h"
#include "engine/qt_codec.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPromise>
#include <QScreen>
#include <QWidget>

#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <string>

// The handle given out for an engine's messenger. It holds nothing but the way back to the engine,
// so it is useless once that engine is gone.
struct NorvexMessengerState {
    NorvexEngineState* engine = nullptr;
};

struct NorvexPluginRegistrarState {
    NorvexEngineState* engine = nullptr;
    std::string name;
};

// Everything one engine owns. messengerHandle and the registrars store this object's address, so
// it must stay where it was allocated and is passed on by pointer only.
struct NorvexEngineState {
    std::string assetsPath;
    std::string icuDataPath;
    std::string modulePath;
    std::string entryPoint;
    QStringList arguments;
    norvex::MethodChannelMessenger messenger;
    NorvexMessengerState messengerHandle{this};
    std::map<std::string, std::unique_ptr<NorvexPluginRegistrarState>> registrars;
    norvex::PlatformPlugins plugins;
};

struct NorvexViewState {
    std::unique_ptr<QWidget> widget;
};

// Members are destroyed in reverse order, so the widget goes before the engine even when a failed
// creation just drops the controller. Swapping the two fields would reverse that.
struct NorvexViewControllerState {
    std::unique_ptr<NorvexEngineState> engine;
    NorvexViewState view;
};

// One pending answer; deleted when the host answers.
struct NorvexResponseHandleState {
    // Its future is what the application waits on; the host sees only the handle's address and
    // passes it back with the answer.
    QPromise<QVariant> promise;
};

namespace {

QString resolveFromExecutable(const std::string& path) {
    const QString base = QCoreApplication::applicationDirPath();
    if (path.empty()) return base;
    // An absolute path comes back unchanged; "data/norvex_assets" is placed below the executable's
    // folder.
    return QDir(base).absoluteFilePath(QString::fromStdString(path));
}

// Start-up failed before the first screen: say so in both languages, with the reason, rather
// than leave a process without a window.
void showStartFailure(const std::exception& e) {
    // A message box needs a full QApplication; without one, the line the caller has already
    // written to stderr has to do.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    // On the offscreen platform nobody could close the box, and exec() below would block for good.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return;
    QString reason;
    // The bilingual text is preferred, then the application's own message, then what().
    if (const auto* user = dynamic_cast<const norvex::UserFacingError*>(&e))
        reason = user->arabic() + QStringLiteral("\n") + user->english();
    else if (const auto* error = dynamic_cast<const norvex::NorvexError*>(&e))
        reason = error->message();
    else
        reason = QString::fromUtf8(e.what());
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Norvex"),
                    QStringLiteral("تعذّر تشغيل نورفكس.\nNorvex could not start."));
    box.setInformativeText(reason);
    // Runs a modal loop, so NorvexViewControllerCreate returns NULL only after the user has closed
    // the box.
    box.exec();
}

}  // namespace

extern "C" {

NorvexEngineRef NorvexEngineCreate(const NorvexEngineProperties* properties) {
    if (!properties || properties->entry_argument_count < 0) return nullptr;
    // A null array is accepted only together with a count of 0.
    if (properties->entry_argument_count > 0 && !properties->entry_arguments) return nullptr;
    auto engine = std::make_unique<NorvexEngineState>();
    auto text = [](const char* s) { return s ? std::string(s) : std::string(); };
    engine->assetsPath = text(properties->assets_path);
    engine->icuDataPath = text(properties->icu_data_path);
    engine->modulePath = text(properties->module_path);
    engine->entryPoint = text(properties->entry_point);
    for (int i = 0; i < properties->entry_argument_count; ++i) {
        const char* arg = properties->entry_arguments[i];
        // A null entry still takes its place in the list, so the arguments after it keep their
        // positions.
        engine->arguments.push_back(arg ? QString::fromUtf8(arg) : QString());
    }
    // The caller owns the engine from here until it passes it to NorvexViewControllerCreate or
    // NorvexEngineDestroy.
    return engine.release();
}

bool NorvexEngineDestroy(NorvexEngineRef engine) {
    // Deleting null does nothing, so null also yields true. An engine already passed to
    // NorvexViewControllerCreate must not come here, even if that call returned NULL: it would be
    // deleted twice.
    delete engine;
    return true;
}

void NorvexEngineReloadSystemFonts(NorvexEngineRef engine) {
    if (!engine) return;
    // Qt reads the system's font list itself; what is left is to let every widget lay its
    // text out again.
    for (QWidget* widget : QApplication::allWidgets()) {
        QEvent change(QEvent::FontChange);
        // sendEvent delivers before it returns, which is why the event can live on the stack.
        QCoreApplication::sendEvent(widget, &change);
        // A new font can change size hints, so the layout is told as well; a repaint alone would
        // keep the old geometry.
        widget->updateGeometry();
        widget->update();
    }
}

NorvexMessengerRef NorvexEngineGetMessenger(NorvexEngineRef engine) {
    return engine ? &engine->messengerHandle : nullptr;
}

NorvexPluginRegistrarRef NorvexEngineGetPluginRegistrar(NorvexEngineRef engine, const char* plugin_name) {
    if (!engine || !plugin_name) return nullptr;
    // Indexing creates an empty slot for a new name and the next line fills it. Asking again under
    // the same name returns the same registrar, which the engine keeps owning.
    auto& slot = engine->registrars[plugin_name];
    if (!slot) slot = std::make_unique<NorvexPluginRegistrarState>(NorvexPluginRegistrarState{engine, plugin_name});
    return slot.get();
}

NorvexMessengerRef NorvexPluginRegistrarGetMessenger(NorvexPluginRegistrarRef registrar) {
    return registrar ? NorvexEngineGetMessenger(registrar->engine) : nullptr;
}

NorvexViewControllerRef NorvexViewControllerCreate(int width, int height, NorvexEngineRef engine) {
    if (!engine) return nullptr;
    auto controller = std::make_unique<NorvexViewControllerState>();
    // From here the controller owns the engine, so each return of nullptr below destroys it too.
    // The size is checked only afterwards, so that a bad size also follows this rule.
    controller->engine.reset(engine);
    if (width <= 0 || height <= 0) {
        std::fprintf(stderr, "Norvex engine: a view of %d x %d cannot be made\n", width, height);
        return nullptr;
    }
    controller->view.widget = std::make_unique<QWidget>();
    controller->view.widget->resize(width, height);
    try {
        // The raw engine pointer stays valid because the controller holds the same object.
        // Services to be present at start must be registered before this call, as engine->plugins
        // is handed over here.
        norvex::appMain(norvex::HostContext{controller->view.widget.get(), engine->arguments, &engine->messenger,
                                            resolveFromExecutable(engine->assetsPath), engine->plugins});
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Norvex could not start: %s\n", e.what());
        showStartFailure(e);
        return nullptr;
    }
    return controller.release();
}

void NorvexViewControllerDestroy(NorvexViewControllerRef controller) {
    if (!controller) return;
    // The view goes first: the application's widgets may still talk to the messenger.
    controller->view.widget.reset();
    delete controller;
}

NorvexEngineRef NorvexViewControllerGetEngine(NorvexViewControllerRef controller) {
    return controller ? controller->engine.get() : nullptr;
}

NorvexViewRef NorvexViewControllerGetView(NorvexViewControllerRef controller) {
    // Points into the controller, so the view handle ends with it and is not freed separately.
    return controller && controller->view.widget ? &controller->view : nullptr;
}

void NorvexViewControllerForceRedraw(NorvexViewControllerRef controller) {
    // repaint() draws before returning, whereas update() would wait for the event loop.
    if (controller && controller->view.widget) controller->view.widget->repaint();
}

// Reports every message as not handled and leaves the result untouched, so the host goes on with
// its own processing.
bool NorvexViewControllerHandleTopLevelWindowMessage(NorvexViewControllerRef, void*, uint32_t, uintptr_t, intptr_t,
                                                     intptr_t*) {
    // Qt receives its windows' messages through its own platform integration.
    return false;
}

uintptr_t NorvexViewGetNativeWindow(NorvexViewRef view) {
    // winId() makes Qt create a native window if the widget has none yet, so asking can change the
    // widget. 0 means there is no view.
    return view && view->widget ? static_cast<uintptr_t>(view->widget->winId()) : 0;
}

void* NorvexViewGetToolkitWidget(NorvexViewRef view) {
    // The controller keeps ownership of the widget; the host may embed it but must not delete it.
    return view ? view->widget.get() : nullptr;
}

uint32_t NorvexGetDpiForMonitor(void*) {
    const QScreen* screen =
        qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
    // Without a GUI application or a screen the answer is 100 %.
    if (!screen) return 96;
    // Adding 0.5 rounds to the nearest whole number: a ratio of 1.3 gives 124.8 and returns 125,
    // where a plain cast would return 124.
    return static_cast<uint32_t>(96.0 * screen->devicePixelRatio() + 0.5);
}

void NorvexResyncOutputStreams(void) {
    std::fflush(stdout);
    std::fflush(stderr);
    std::ios::sync_with_stdio(true);
    // A failed write leaves error bits that make a stream drop all later output; clearing them
    // lets it write again.
    std::cout.clear();
    std::cerr.clear();
}

void NorvexMessengerSetCallback(NorvexMessengerRef messenger, const char* channel, NorvexMessageCallback callback,
                                void* user_data) {
    if (!messenger || !channel) return;
    const QString name = QString::fromUtf8(channel);
    if (!callback) {
        messenger->engine->messenger.setHandler(name, {});
        return;
    }
    // The handler runs long after this call, when the caller's channel pointer may be gone, so it
    // keeps its own copy. user_data is kept as a bare pointer and must stay valid while the
    // callback is installed.
    const std::string channelText(channel);
    messenger->engine->messenger.setHandler(
        name, [messenger, channelText, callback, user_data](const QString& method, const QVariant& arguments) {
            const std::vector<std::uint8_t> bytes =
                norvex::codec::encodeMethodCall({method.toStdString(), norvex::codec::fromVariant(arguments)});
            // Ownership goes to the host with the message; NorvexMessengerSendResponse takes it
            // back and frees it.
            auto* handle = new NorvexResponseHandleState;
            // The future is taken and the promise started before the callback, because the host
            // may answer inside it, which deletes the handle.
            QFuture<QVariant> future = handle->promise.future();
            handle->promise.start();
            // The channel and bytes are borrowed for the duration of the callback. A host that
            // answers later must copy what it needs; only the handle lives on.
            const NorvexMessage message{channelText.c_str(), bytes.data(), bytes.size(), handle};
            callback(messenger, &message, user_data);
            return future;
        });
}

void NorvexMessengerSendResponse(NorvexMessengerRef, NorvexResponseHandleRef response_handle, const uint8_t* data,
                                 size_t data_size) {
    if (!response_handle) return;
    // Takes the handle back, so it is freed however this function ends; the same handle must not
    // be used again.
    std::unique_ptr<NorvexResponseHandleState> handle(response_handle);
    QPromise<QVariant>& promise = handle->promise;
    // Tested before decoding, so data may be null when the size is 0.
    if (data_size == 0) {
        promise.setException(std::make_exception_ptr(norvex::MissingPluginError(QStringLiteral("not implemented"))));
    } else if (const auto answer = norvex::codec::decodeAnswer(data, data_size); !answer) {
        promise.setException(std::make_exception_ptr(norvex::FormatError(QStringLiteral("malformed channel answer"))));
    } else if (const auto* error = std::get_if<norvex::codec::ErrorAnswer>(&*answer)) {
        // An absent message becomes a null QString, and the details go over as a variant.
        promise.setException(std::make_exception_ptr(norvex::PlatformError(
            QString::fromStdString(error->code), error->message ? QString::fromStdString(*error->message) : QString(),
            norvex::codec::toVariant(error->details))));
    } else {
        // A null value still counts as a result: the future then holds an invalid QVariant rather
        // than an exception.
        promise.addResult(norvex::codec::toVariant(std::get<norvex::codec::Value>(*answer)));
    }
    // Completes the future after either a result or an exception, so that whoever waits for it is
    // released.
    promise.finish();
}

}  // extern "C"

namespace norvex {

// The messenger belongs to the engine; the pointer must not be used after the engine is destroyed.
MethodChannelMessenger* engineMessenger(NorvexEngineRef engine) {
    return engine ? &engine->messenger : nullptr;
}

// Defines one registration function per service, which stores it in the engine's plugins. A later
// registration replaces the earlier one, and the registrar's name plays no part, so two plugins
// offering the same service share one slot. A null registrar is ignored.
#define NORVEX_REGISTER(function, Type, member)                                                     \
    void function(NorvexPluginRegistrarRef registrar, std::shared_ptr<Type> service) {              \
        if (registrar && registrar->engine) registrar->engine->plugins.member = std::move(service); \
    }
NORVEX_REGISTER(registerWindowManager, WindowManager, windowManager)
NORVEX_REGISTER(registerTray, TrayIcon, tray)
NORVEX_REGISTER(registerScreenInfo, ScreenInfo, screens)
NORVEX_REGISTER(registerUrlLauncher, UrlLauncher, urlLauncher)
NORVEX_REGISTER(registerFileSelector, FileSelector, fileSelector)
NORVEX_REGISTER(registerConnectivity, Connectivity, connectivity)
NORVEX_REGISTER(registerLocalTimeZone, LocalTimeZone, localTimeZone)
NORVEX_REGISTER(registerAudioOutput, AudioOutput, audioOutput)
NORVEX_REGISTER(registerAppLinks, AppLinks, appLinks)
NORVEX_REGISTER(registerMediaSession, MediaSession, mediaSession)
NORVEX_REGISTER(registerDisplayKeepAwake, DisplayKeepAwake, displayKeepAwake)
NORVEX_REGISTER(registerDesktopNotifier, DesktopNotifier, notifier)
#undef NORVEX_REGISTER

const PlatformPlugins& enginePlatformPlugins(NorvexEngineRef engine) {
    // The function returns a reference, so a null engine needs an object that outlives the call;
    // this empty set serves all such calls.
    static const PlatformPlugins none;
    return engine ? engine->plugins : none;
}

}  // namespace norvex
