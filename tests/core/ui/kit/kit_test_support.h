#pragma once

// A window for kit tests: a top-level widget with a theme of the sample style installed, in a
// chosen language and direction, motion skipped unless asked for.

#include "core/settings/settings_enums.h"
#include "core/ui/app_theme.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/ui_test_support.h"

#include <QLocale>
#include <QWidget>

#include <memory>

namespace norvex::test {

struct KitWindowOptions {
    bool arabic = false;
    InterfaceStyle style = InterfaceStyle::handasi;
    ThemeModeId mode = ThemeModeId::light;
    bool elderly = false;
    bool reduceMotion = true;
    QSize size{800, 600};
};

inline std::unique_ptr<QWidget> kitWindow(const KitWindowOptions& o = {}) {
    auto w = std::make_unique<QWidget>();
    w->setLocale(o.arabic ? QLocale(QLocale::Arabic) : QLocale(QLocale::English));
    w->setLayoutDirection(o.arabic ? Qt::RightToLeft : Qt::LeftToRight);
    ThemeScope::install(w.get(), appTheme(o.elderly, o.style, o.mode, sampleStyle(), UiFont::plex));
    ThemeScope::setReduceMotion(w.get(), o.reduceMotion);
    w->resize(o.size);
    return w;
}

}  // namespace norvex::test

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QThread>

#include <functional>

namespace norvex::test {

// Input as the window system delivers it: to the widget given, press then release.
inline void keyClick(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QString();
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(w, &release);
}

inline void mousePress(QWidget* w, QPoint at) {
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::LeftButton, Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

inline void mouseRelease(QWidget* w, QPoint at) {
    QMouseEvent e(QEvent::MouseButtonRelease, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::LeftButton, Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

inline void mouseClick(QWidget* w, std::optional<QPoint> at = std::nullopt) {
    const QPoint p = at.value_or(w->rect().center());
    mousePress(w, p);
    mouseRelease(w, p);
}

// Types `text` into `w` as key presses carrying each character (any script).
inline void typeText(QWidget* w, const QString& text) {
    for (const QChar c : text) {
        const int key = c.unicode() < 128 ? c.toUpper().unicode() : int(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

// Runs the event loop until `done` holds (false after 5 s).
inline bool waitFor(const std::function<bool()>& done) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > 5000) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

}  // namespace norvex::test
