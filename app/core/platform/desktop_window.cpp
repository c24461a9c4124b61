/*
 * Restores the main window's rectangle and maximised state from the preferences, then keeps both
 * up to date from the window's signals. setUp checks the saved values, hands them to the window
 * manager and builds the object, whose constructor connects those signals. Moves and resizes
 * restart one timer, so a burst of them ends in one write of the bounds, while the maximised flag
 * is written at once. Minimise and close requests go to process-wide hooks when these are set.
 */
#include "core/platform/desktop_window.h"

#include <charconv>
#include <cmath>

namespace norvex {

std::function<void()> DesktopWindow::closeHook;
std::function<void()> DesktopWindow::minimizeHook;

namespace {

std::optional<double> readNumber(const QString& text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

QString shortestText(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    QString text = QString::fromLatin1(buffer, static_cast<int>(result.ptr - buffer));
    // to_chars writes 1280 as "1280", which becomes "1280.0" here; text with a point or an
    // exponent, "nan" and "inf" stay as they are.
    if (!text.contains(u'.') && !text.contains(u'e') && !text.contains(u'n') && !text.contains(u'i'))
        text += QStringLiteral(".0");
    return text;
}

bool onSomeScreen(const QRectF& rect, const QList<QRectF>& screens) {
    // With no screen information nothing can be judged: keep the rectangle.
    if (screens.isEmpty()) return true;
    for (const QRectF& screen : screens)
        if (screen.intersects(rect)) return true;
    return false;
}

}  // namespace

std::optional<QRectF> readSavedBounds(const PreferenceStore& prefs) {
    const std::optional<QStringList> list = prefs.getStringList(window_keys::bounds);
    if (!list || list->size() != 4) return std::nullopt;
    double values[4];
    for (int i = 0; i < 4; ++i) {
        const auto value = readNumber(list->at(i));
        if (!value) return std::nullopt;
        values[i] = *value;
    }
    const auto [left, top, width, height] = values;
    if (width < kMinimumWindowWidth || height < kMinimumWindowHeight) return std::nullopt;
    // At a width of 1280, a left of -640 is still accepted and -641 is not.
    if (left < -width / 2 || top < -40) return std::nullopt;
    return QRectF(left, top, width, height);
}

QStringList boundsTexts(const QRectF& bounds) {
    return {shortestText(bounds.left()), shortestText(bounds.top()), shortestText(bounds.width()),
            shortestText(bounds.height())};
}

std::unique_ptr<DesktopWindow> DesktopWindow::setUp(PreferenceStore& prefs, bool startHidden, WindowManager& window,
                                                    const ScreenInfo& screens, Clock& clock) {
    std::optional<QRectF> saved = readSavedBounds(prefs);
    // Saved on a monitor that is gone: open at the default size, centred, rather than off screen.
    if (saved && !onSomeScreen(*saved, screens.availableGeometries())) saved.reset();

    WindowManager::ShowOptions options;
    options.size = saved ? saved->size() : QSizeF(kDefaultWindowWidth, kDefaultWindowHeight);
    options.center = !saved;
    options.minimumSize = QSizeF(kMinimumWindowWidth, kMinimumWindowHeight);
    options.title = QStringLiteral("Norvex");

    const bool wasMaximized = prefs.getBool(window_keys::maximized).value_or(false);
    // The callback holds the window by reference and the rest by copy, so it does not depend on
    // setUp's locals still being there.
    window.waitUntilReadyToShow(options, [&window, saved, wasMaximized, startHidden] {
        // Bounds go in before maximising, so they apply to the normal window and not to the
        // maximised one.
        if (saved) window.setBounds(*saved);
        if (wasMaximized) window.maximize();
        if (!startHidden) {
            window.show();
            window.focus();
        }
    });
    window.setPreventClose(true);
    return std::make_unique<DesktopWindow>(prefs, window, clock);
}

DesktopWindow::DesktopWindow(PreferenceStore& prefs, WindowManager& window, Clock& clock)
    : prefs_(prefs), window_(window), saveTimer_(clock.createTimer()) {
    connect(&window, &WindowManager::moved, this, &DesktopWindow::scheduleSave);
    connect(&window, &WindowManager::resized, this, &DesktopWindow::scheduleSave);
    connect(&window, &WindowManager::maximized, this, [this] { prefs_.setBool(window_keys::maximized, true); });
    connect(&window, &WindowManager::unmaximized, this, [this] {
        prefs_.setBool(window_keys::maximized, false);
        // saveBounds writes nothing while the window is maximised, so the restored rectangle is
        // saved from here.
        scheduleSave();
    });
    connect(&window, &WindowManager::minimized, this, [] {
        if (minimizeHook) minimizeHook();
    });
    connect(&window, &WindowManager::closeRequested, this, &DesktopWindow::onClose);
}

void DesktopWindow::scheduleSave() {
    saveTimer_->stop();
    saveTimer_->start(kBoundsSaveDelayMs, false, [this] { saveBounds(); });
}

void DesktopWindow::saveBounds() {
    // Only the restored rectangle is kept, so it survives a run that ends maximised.
    if (window_.isMaximized() || window_.isFullScreen() || window_.isMinimized()) return;
    prefs_.setStringList(window_keys::bounds, boundsTexts(window_.bounds()));
}

void DesktopWindow::onClose() {
    // An installed hook takes over entirely: the window stays until the hook acts, because setUp
    // turned close interception on.
    if (closeHook) {
        closeHook();
        return;
    }
    window_.setPreventClose(false);
    window_.destroy();
}

}  // namespace norvex
