#pragma once

// The desktop window manager as the application uses it: the one main window's size, place,
// minimum size and visibility, and closing that the application may intercept. Sizes and places
// are in logical (device-independent) pixels. The host provides the real one; tests use fakes.

#include <QObject>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>

namespace norvex {

class WindowManager : public QObject {
    Q_OBJECT
public:
    struct ShowOptions {
        QSizeF size{};
        bool center = false;
        QSizeF minimumSize{};
        QString title{};
        bool operator==(const ShowOptions&) const = default;
    };

    // Applies `options` to the hidden window and runs `ready` once it can be shown.
    virtual void waitUntilReadyToShow(const ShowOptions& options, std::function<void()> ready) = 0;

    virtual QRectF bounds() const = 0;
    virtual void setBounds(const QRectF& bounds) = 0;
    virtual void maximize() = 0;
    virtual void restore() = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void focus() = 0;
    virtual bool isVisible() const = 0;
    virtual bool isMaximized() const = 0;
    virtual bool isMinimized() const = 0;
    virtual bool isFullScreen() const = 0;
    // While on, a close request from the title bar or the system only emits closeRequested().
    virtual void setPreventClose(bool on) = 0;
    virtual bool isPreventClose() const = 0;
    // Closes the window for good; the host then ends the program.
    virtual void destroy() = 0;

Q_SIGNALS:
    void moved();
    void resized();
    void maximized();
    void unmaximized();
    void minimized();
    void closeRequested();
};

}  // namespace norvex
