/*
 * Starts the program in a window, goes through the shots in order and writes a PNG and a text line
 * for each. prepareScreensEnvironment has to run before the QApplication is made, since Qt chooses
 * its platform plugin there; runScreens then hands everything to a Renderer. The Renderer writes
 * the preferences, starts the program and renders from inside the event loop. The shots share one
 * window, router and container, so each begins from whatever the previous one left behind.
 */
#include "screens/screens_run.h"

#include "app.h"
#include "app_entry.h"
#include "core/net/network_guard.h"
#include "core/router/router_providers.h"
#include "core/router/screen_openers.h"
#include "core/settings/settings_controller.h"
#include "core/theme/theme_registry.h"
#include "core/ui/kit/look_theme_scope.h"
#include "core/ui/kit/overlay_layer.h"
#include "features/mushaf/presentation/continue_prewarm.h"
#include "features/mushaf/presentation/widgets/frames/illuminated_frame.h"
#include "features/mushaf/presentation/widgets/frames/ornate_pages.h"
#include "features/mushaf/presentation/widgets/page/mushaf_page.h"
#include "screens/event_settle.h"
#include "screens/landed_openers.h"
#include "screens/program_window.h"
#include "screens/tasmee_openers.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QKeySequence>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <cxxabi.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <typeinfo>

namespace norvex::screens {

QString widgetClassName(const QWidget* widget) {
    if (!widget) return QString();
    // typeid on the dereferenced pointer gives the real class of the object, even for a class that
    // has no Q_OBJECT of its own.
    const char* mangled = typeid(*widget).name();
    int status = 0;
    // The demangler allocates its result with malloc, so the deleter is free. When it fails, the
    // mangled name is used instead.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    const QString full = QString::fromLatin1(status == 0 && demangled ? demangled.get() : mangled);
    // In "a::b::Page" the last "::" is at 4, so the text from 6 on is kept: "Page".
    const qsizetype cut = full.lastIndexOf(QStringLiteral("::"));
    return cut < 0 ? full : full.mid(cut + 2);
}

void prepareScreensEnvironment(const ScreensOptions& options, const QString& home) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The variable is removed and not just left unset here, so a value inherited from the calling
    // shell does not survive --network.
    if (options.network)
        qunsetenv(kNetworkGuardVariable);
    else
        qputenv(kNetworkGuardVariable, kLoopbackOnly);
    const QDir root(home);
    qputenv("HOME", root.absolutePath().toLocal8Bit());
    // The XDG folders are set as well as HOME because an inherited XDG variable would win over
    // HOME and lead outside the chosen folder.
    qputenv("XDG_DATA_HOME", root.absoluteFilePath(QStringLiteral(".local/share")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", root.absoluteFilePath(QStringLiteral(".config")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", root.absoluteFilePath(QStringLiteral(".cache")).toLocal8Bit());
    qputenv("XDG_STATE_HOME", root.absoluteFilePath(QStringLiteral(".local/state")).toLocal8Bit());
}

namespace {

// The page the router shows on top, without the look's dressing.
QWidget* topPage(const AppRouter& router) {
    // Walks down from the top of the stack, past popups and entries that have no widget.
    for (qsizetype i = router.stack().size() - 1; i >= 0; --i) {
        const RouteEntry& entry = router.stack()[i];
        if (entry.popup || !entry.widget) continue;
        QWidget* page = entry.widget;
        // The wrappers are taken off from the outside in: the look first, then the prewarm that
        // may sit inside it. In the other order a prewarm under a look would stay on and its name
        // would be reported.
        if (auto* look = qobject_cast<LookTheme*>(page)) page = look->child();
        if (auto* warm = qobject_cast<ContinuePrewarm*>(page)) page = warm->child();
        return page;
    }
    return nullptr;
}

// Whether every shown page has its text and every shown frame its pictures: a quiet spell alone
// can fall between a page's load and its drawing, and the picture would show an empty frame.
template <typename W, typename Ready>
bool allShownReady(const QWidget* window, Ready ready) {
    // Hidden widgets count as ready, and a window with none of this type passes too, so a screen
    // without pages or frames is not held up.
    const QList<W*> found = window->findChildren<W*>();
    return std::all_of(found.cbegin(), found.cend(), [&](const W* w) { return !w->isVisible() || ready(*w); });
}

bool screenComplete(const QWidget* window) {
    return allShownReady<MushafPage>(window, [](const MushafPage& p) { return p.isLoaded(); }) &&
           allShownReady<OrnateFrame>(window, [](const OrnateFrame& f) { return !f.picturesLoading(); }) &&
           allShownReady<IlluminatedFrame>(window, [](const IlluminatedFrame& f) { return !f.picturesLoading(); });
}

class Renderer {
public:
    // The options and streams are kept by reference, so the caller's objects must stay alive for
    // the whole run.
    Renderer(const ScreensOptions& options, QTextStream& out, QTextStream& err)
        : options_(options), out_(out), err_(err) {}

    int run() {
        registerLandedOpeners();
        registerTasmeeOpeners();
        if (!writePreferences()) return kExitBadUse;
        const bool started = startProgram();
        // Starts as a failure, so a start-up that failed leaves the loop with the right status
        // without another branch. The timer's lambda may write to this local because exec() does
        // not return before the lambda has asked it to.
        int status = kExitBadUse;
        // The shots run inside the program's event loop, as its own start-up does; leaving it
        // lets the program dispose of what it made (also after a failed start-up), so nothing
        // still writes into the home folder when it is deleted.
        QTimer::singleShot(0, qApp, [this, started, &status] {
            if (started) status = renderAll();
            // The container is null when start-up failed. Otherwise pending preference writes are
            // flushed before the loop is told to end.
            if (container_) const_cast<PreferenceStore&>(container_->read(sharedPreferencesProvider)).flush();
            QCoreApplication::exit(status);
        });
        QApplication::exec();
        return status;
    }

private:
    void fail(const QString& line) { err_ << "norvex_screens: " << line << Qt::endl; }

    bool writePreferences() {
        QString error;
        if (writeStartPreferences(preferenceWrites(options_), &error)) return true;
        fail(error);
        return false;
    }

    bool startProgram() {
        QString error;
        if (!program_.start(options_.size, &error)) {
            fail(error);
            return false;
        }
        window_ = program_.window();
        container_ = program_.container();
        return true;
    }

    // Narrow layouts are looked at too: the window's minimum does not hold here.
    void fitWindow() { program_.fit(options_.size); }

    void settle() {
        fitWindow();
        settler_.settle(options_.waitMs, kQuietMs, kSettleCapMs);
        // A given --wait-ms takes the place of the readiness check: the picture is then taken
        // after the first settle, whether or not pages and frames have finished loading.
        if (options_.waitMs || screenComplete(window_)) return;
        settler_.waitUntil([this] { return screenComplete(window_); }, kSettleCapMs);
        // What the loads brought is drawn before the picture is taken.
        settler_.settle(std::nullopt, kQuietMs, kSettleCapMs);
    }

    int renderAll() {
        // The style can only be checked here, because the registry that knows the names comes from
        // the started program's container. One unknown style ends the run before any shot.
        if (options_.lookStyle && !container_->read(themeRegistryProvider).hasStyle(*options_.lookStyle)) {
            fail(QStringLiteral("unknown style \"%1\" in --look").arg(*options_.lookStyle));
            return kExitBadUse;
        }
        fitWindow();
        window_->activateWindow();
        AppRouter& router = *container_->read(appRouterProvider);
        // Like a link from outside: the splash gives way at once unless the first run is ahead.
        container_->read(launchTargetProvider).set(true);
        settler_.waitUntil([&router] { return router.location() != u"/splash"; }, kSettleCapMs);
        if (options_.play) {
            const QFuture<void> started = startPlay(*container_, *options_.play);
            // Only the end of the future is awaited and its result is not asked for, so a source
            // that failed to open does not stop the shots; the recitation line can then carry the
            // error.
            settler_.waitUntil([started] { return started.isFinished(); }, kSettleCapMs);
        }
        int status = 0;
        // A failed shot does not end the loop, and a later good one does not reset the status: one
        // failure among three shots still gives kExitBadUse.
        for (const Shot& shot : options_.shots)
            if (!render(shot, router)) status = kExitBadUse;
        return status;
    }

    bool render(const Shot& shot, AppRouter& router) {
        QString className;
        if (shot.kind == Shot::Kind::route) {
            // Unknown whether or not the first run would redirect it.
            if (!matchRoute(Location::parse(shot.target)) ||
                router.resolve(shot.target).last().screen == kRouteErrorScreen) {
                fail(QStringLiteral("unknown route %1").arg(shot.target));
                return false;
            }
            router.go(shot.target);
            settle();
        } else {
            if (!ScreenOpeners::has(shot.target)) {
                fail(QStringLiteral("unknown opener %1 (known: %2)")
                         .arg(shot.target, ScreenOpeners::names().join(QStringLiteral(", "))));
                return false;
            }
            // The opener gets the page in place as its context, or the program's view when there
            // is no current page.
            auto* root = window_->findChild<NorvexApp*>();
            QWidget* context = root && root->currentPage() ? root->currentPage() : program_.view();
            // The guarded pointer turns null if the widget is deleted, so one that did not survive
            // its own opening counts as not opened.
            const QPointer<QWidget> opened = ScreenOpeners::open(shot.target, context, *container_, shot.args);
            if (!opened) {
                fail(QStringLiteral("%1 cannot open \"%2\"").arg(shot.target, shot.args));
                return false;
            }
            // Read before settling, because the events handled there may close and delete the
            // widget.
            className = widgetClassName(opened);
            settle();
        }
        for (const Interaction& step : shot.interactions) {
            if (!interact(step)) return false;
            settle();
        }
        // Read only after the interactions: a tap may have led to another page, and the line must
        // name the one in the picture.
        if (shot.kind == Shot::Kind::route) className = widgetClassName(topPage(router));
        // The lines below are printed only once the file is complete, so a "screen:" line means
        // that its picture exists.
        if (!write(shot.out)) return false;
        out_ << "screen: " << className << " route: " << router.location() << " out: " << shot.out << Qt::endl;
        // The bars that float over every page (the global player).
        for (QWidget* entry : OverlayLayer::of(window_)->entries(OverlayLevel::persistent))
            if (entry->isVisible()) out_ << "overlay: " << widgetClassName(entry) << Qt::endl;
        if (const auto line = recitationLine(*container_)) out_ << *line << Qt::endl;
        return true;
    }

    bool interact(const Interaction& step) {
        switch (step.kind) {
            case Interaction::Kind::tap:
                return tap(step.text);
            case Interaction::Kind::key:
                return key(step.text);
            case Interaction::Kind::wheel:
                wheel(step.notches);
                return true;
        }
        return false;
    }

    // A name matches either the accessible name or the object name, and exactly one visible widget
    // must carry it. With two matches the shot fails with the count, since a click on the first
    // one found could silently picture the wrong thing.
    bool tap(const QString& name) {
        QList<QWidget*> found;
        for (QWidget* w : window_->findChildren<QWidget*>())
            if (w->isVisible() && (w->accessibleName() == name || w->objectName() == name)) found << w;
        if (found.size() != 1) {
            fail(found.isEmpty() ? QStringLiteral("--tap %1: no visible widget has that name").arg(name)
                                 : QStringLiteral("--tap %1: %2 visible widgets have that name")
                                       .arg(name, QString::number(found.size())));
            return false;
        }
        QTest::mouseClick(found.first(), Qt::LeftButton, Qt::NoModifier, found.first()->rect().center());
        return true;
    }

    bool key(const QString& text) {
        const QKeySequence sequence = QKeySequence::fromString(text, QKeySequence::PortableText);
        // Text that is not a key can still give a sequence that is not empty but holds
        // Key_unknown, so both are tested. The empty test comes first because it guards the access
        // to element 0.
        if (sequence.isEmpty() || sequence[0].key() == Qt::Key_unknown) {
            fail(QStringLiteral("--key \"%1\" is not a key sequence").arg(text));
            return false;
        }
        // The application has no focus widget while no window is active, as can happen offscreen.
        // The window still remembers its own focus child, and the window itself is the last
        // resort.
        QWidget* target = QApplication::focusWidget();
        if (!target) target = window_->focusWidget();
        if (!target) target = window_;
        QTest::keySequence(target, sequence);
        return true;
    }

    void wheel(int notches) {
        const QPoint centre = window_->rect().center();
        // The innermost child under the centre gets the events, as it would under a real pointer.
        // If it ignores one, Qt passes it on to the parents, so a scroll area around it can still
        // scroll.
        QWidget* target = window_->childAt(centre);
        if (!target) target = window_;
        const QPoint local = target->mapFrom(window_, centre);
        const QPoint global = window_->mapToGlobal(centre);
        // One notch is 120 eighths of a degree; a positive count scrolls down.
        const QPoint notch(0, notches > 0 ? -120 : 120);
        for (int i = 0; i < std::abs(notches); ++i) {
            QWheelEvent event(local, global, QPoint(), notch, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            // Delivered before the call returns, so the event can live on the stack.
            QApplication::sendEvent(target, &event);
        }
    }

    bool write(const QString& file) {
        // With a pixel ratio of 1 the PNG has exactly the asked size, so 1280x820 gives 1280 by
        // 820 pixels on any screen.
        QImage image(options_.size, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(1);
        // A new QImage holds uninitialised memory, so it is cleared before the widgets paint over
        // it.
        image.fill(Qt::transparent);
        window_->render(&image);
        // The PNG is encoded in memory first, so the file is opened only when all its bytes are
        // there.
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "png");
        // Through the C library: Qt's own messages follow the interface language here.
        const QByteArray path = QFile::encodeName(file);
        std::FILE* out = std::fopen(path.constData(), "wb");
        bool written = out && std::fwrite(png.constData(), 1, size_t(png.size()), out) == size_t(png.size());
        // Kept before fclose and remove, either of which may change errno.
        const int error = errno;
        // fclose writes out what is still buffered, so a full disk may show up only here.
        if (out && std::fclose(out) != 0) written = false;
        if (!written) {
            // A partly written file is removed. When fopen failed there is nothing of ours at the
            // path, so it is left alone.
            if (out) std::remove(path.constData());
            fail(QStringLiteral("cannot write %1: %2").arg(file, QString::fromLocal8Bit(std::strerror(error))));
            return false;
        }
        return true;
    }

    const ScreensOptions& options_;
    QTextStream& out_;
    QTextStream& err_;
    ProgramWindow program_;
    // This and the container stay null until startProgram succeeds. The rendering methods use both
    // unchecked and so must run only after that.
    QWidget* window_ = nullptr;
    ProviderContainer* container_ = nullptr;
    EventSettler settler_;
};

}  // namespace

int runScreens(const ScreensOptions& options, QTextStream& out, QTextStream& err) {
    // Lives until the process ends: the program's start-up keeps pointers into the window.
    static Renderer* renderer = nullptr;
    renderer = new Renderer(options, out, err);
    return renderer->run();
}

}  // namespace norvex::screens
