/*
 * Implements the window, tray, screen, link, file dialog, network and time zone services on Qt's
 * own classes. Calls from the application go straight to Qt, and events come back as signals, for
 * instance from the event filter on the main window or from QNetworkInformation. The tray methods
 * share one icon created on first use. Program links come from the start arguments and later from
 * those of a second start.
 */
#include "qt_platform_plugins.h"

#include "core/async/future_utils.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QNetworkInformation>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTimeZone>
#include <QWindowStateChangeEvent>

namespace norvex::host {

QtWindowManager::QtWindowManager(QWidget* window) : window_(window) {
    window_->installEventFilter(this);
}

QtWindowManager::~QtWindowManager() {
    if (window_) window_->removeEventFilter(this);
}

// Prepares the window but does not show it. `ready` runs before this method returns; with no
// window it is not called at all.
void QtWindowManager::waitUntilReadyToShow(const ShowOptions& options, std::function<void()> ready) {
    if (!window_) return;
    window_->setWindowTitle(options.title);
    window_->setMinimumSize(options.minimumSize.toSize());
    window_->resize(options.size.toSize());
    if (options.center) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            // On a free area of 1920x1040 at the origin, a 1280x820 window has its top left corner
            // at (320, 110). The requested size is used, without the window frame.
            QRect frame(QPoint(), options.size.toSize());
            frame.moveCenter(screen->availableGeometry().center());
            window_->move(frame.topLeft());
        }
    }
    if (ready) ready();
}

QRectF QtWindowManager::bounds() const {
    return window_ ? QRectF(window_->geometry()) : QRectF();
}

void QtWindowManager::setBounds(const QRectF& bounds) {
    if (window_) window_->setGeometry(bounds.toRect());
}

void QtWindowManager::maximize() {
    // Adds the flag and keeps the others, so a minimized window stays minimized.
    if (window_) window_->setWindowState(window_->windowState() | Qt::WindowMaximized);
}

void QtWindowManager::restore() {
    if (window_) window_->setWindowState(window_->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
}

void QtWindowManager::show() {
    if (!window_) return;
    // showMaximized() also drops the minimized and full-screen flags, so a window minimized from
    // the maximized state comes back visible and maximized.
    if (window_->windowState() & Qt::WindowMaximized)
        window_->showMaximized();
    else
        window_->show();
}

void QtWindowManager::hide() {
    if (window_) window_->hide();
}

void QtWindowManager::focus() {
    if (!window_) return;
    window_->raise();
    window_->activateWindow();
}

bool QtWindowManager::isVisible() const {
    return window_ && window_->isVisible();
}

bool QtWindowManager::isMaximized() const {
    return window_ && window_->isMaximized();
}

bool QtWindowManager::isMinimized() const {
    return window_ && window_->isMinimized();
}

bool QtWindowManager::isFullScreen() const {
    return window_ && window_->isFullScreen();
}

void QtWindowManager::setPreventClose(bool on) {
    preventClose_ = on;
}

void QtWindowManager::destroy() {
    if (!window_) return;
    // Must be set before quit(): Qt 6 first asks open windows to close and stays running if one
    // refuses, which eventFilter() would otherwise do. The widget is not deleted here;
    // LinuxHost::release() does that after the event loop.
    destroying_ = true;
    window_->hide();
    // Destroying the main window ends the program.
    QCoreApplication::quit();
}

bool QtWindowManager::eventFilter(QObject* watched, QEvent* event) {
    // Returning false lets the window handle the event as usual; just a refused close is
    // swallowed.
    if (watched != window_) return false;
    switch (event->type()) {
        case QEvent::Move:
            Q_EMIT moved();
            break;
        case QEvent::Resize:
            Q_EMIT resized();
            break;
        case QEvent::WindowStateChange: {
            const Qt::WindowStates state = window_->windowState();
            // Tested first because a minimized window can still carry the maximized flag. In that
            // case wasMaximized_ stays true, and its return to maximized emits no second
            // maximized().
            if (state & Qt::WindowMinimized) {
                Q_EMIT minimized();
            } else if (state & Qt::WindowMaximized) {
                if (!wasMaximized_) Q_EMIT maximized();
            } else if (wasMaximized_) {
                Q_EMIT unmaximized();
            }
            wasMaximized_ = state & Qt::WindowMaximized;
            break;
        }
        case QEvent::Close:
            if (preventClose_ && !destroying_) {
                // ignore() makes the close fail and keeps the window; the application hears
                // closeRequested() and can answer with destroy().
                event->ignore();
                Q_EMIT closeRequested();
                return true;
            }
            break;
        default:
            break;
    }
    return false;
}

QtTrayIcon::QtTrayIcon() = default;
QtTrayIcon::~QtTrayIcon() = default;

bool QtTrayIcon::isAvailable() const {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

// Also the place where the icon is created. setIcon(), setMenu() and show() call it with the
// current text, which changes nothing visible but guarantees that icon_ is set.
void QtTrayIcon::setToolTip(const QString& text) {
    if (!icon_) {
        icon_ = std::make_unique<QSystemTrayIcon>(QApplication::windowIcon());
        connect(icon_.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick) Q_EMIT activated();
        });
    }
    icon_->setToolTip(text);
}

void QtTrayIcon::setIcon(const QString& path) {
    setToolTip(icon_ ? icon_->toolTip() : QString());
    const QIcon icon(path);
    // An empty path gives a null QIcon, and the icon in use stays.
    if (!icon.isNull()) icon_->setIcon(icon);
}

void QtTrayIcon::setMenu(const QList<TrayMenuItem>& items) {
    setToolTip(icon_ ? icon_->toolTip() : QString());
    auto menu = std::make_unique<QMenu>();
    for (const TrayMenuItem& item : items) {
        // An item without a key stands for a separator; its label is not used.
        if (item.key.isEmpty()) {
            menu->addSeparator();
            continue;
        }
        // Copied into the action, which outlives the caller's list.
        const QString key = item.key;
        menu->addAction(item.label, this, [this, key] { Q_EMIT menuItemActivated(key); });
    }
    // QSystemTrayIcon does not own its context menu. The new menu is set before the assignment
    // deletes the old one, so the icon does not point at a deleted menu.
    icon_->setContextMenu(menu.get());
    menu_ = std::move(menu);
}

void QtTrayIcon::show() {
    setToolTip(icon_ ? icon_->toolTip() : QString());
    icon_->show();
}

void QtTrayIcon::remove() {
    // The icon is hidden, not deleted: a later show() brings it back with its menu and text.
    if (icon_) icon_->hide();
}

bool QtTrayIcon::isShown() const {
    return icon_ && icon_->isVisible();
}

QList<QRectF> QtScreenInfo::availableGeometries() const {
    QList<QRectF> out;
    // The primary screen comes first whatever Qt's order: screens A and B with B primary give B,
    // A. Without screens the list is empty.
    if (const QScreen* primary = QGuiApplication::primaryScreen()) out << QRectF(primary->availableGeometry());
    for (const QScreen* s : QGuiApplication::screens())
        if (s != QGuiApplication::primaryScreen()) out << QRectF(s->availableGeometry());
    return out;
}

bool QtUrlLauncher::launch(const QUrl& url) {
    static const QStringList schemes{QStringLiteral("https"), QStringLiteral("http"), QStringLiteral("mailto")};
    // Any other scheme, such as file:, gives false and does not reach the desktop.
    if (!url.isValid() || !schemes.contains(url.scheme().toLower())) return false;
    return QDesktopServices::openUrl(url);
}

QFuture<std::optional<QString>> QtFileSelector::openFile(const QString& title, const QStringList& filters) {
    // The dialog runs its own event loop until it is closed, so the answer is known before the
    // future is made. Cancelling gives an empty path and thus no value. Qt separates filters by
    // ";;", as in "Text (*.txt);;All (*)".
    const QString path = QFileDialog::getOpenFileName(parent_, title, QString(), filters.join(QStringLiteral(";;")));
    return readyFuture(path.isEmpty() ? std::optional<QString>() : std::optional<QString>(path));
}

QFuture<std::optional<QString>> QtFileSelector::saveFile(const QString& title, const QString& suggestedName,
                                                         const QStringList& filters) {
    // Gives the chosen path; no file is written here.
    const QString path =
        QFileDialog::getSaveFileName(parent_, title, suggestedName, filters.join(QStringLiteral(";;")));
    return readyFuture(path.isEmpty() ? std::optional<QString>() : std::optional<QString>(path));
}

QtConnectivity::QtConnectivity() {
    // The second attempt accepts a backend that can at least tell reachability. If both fail,
    // nothing is connected, changed() is not emitted from here, and state() answers unknown.
    if (QNetworkInformation::loadDefaultBackend() ||
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        if (QNetworkInformation* info = QNetworkInformation::instance()) {
            connect(info, &QNetworkInformation::reachabilityChanged, this, [this] { Q_EMIT changed(); });
            connect(info, &QNetworkInformation::transportMediumChanged, this, [this] { Q_EMIT changed(); });
            connect(info, &QNetworkInformation::isMeteredChanged, this, [this] { Q_EMIT changed(); });
        }
}

Connectivity::Medium QtConnectivity::medium() const {
    const QNetworkInformation* info = QNetworkInformation::instance();
    // A backend that cannot tell the medium answers Unknown, as does no backend at all.
    if (!info || !info->supports(QNetworkInformation::Feature::TransportMedium)) return Medium::unknown;
    switch (info->transportMedium()) {
        case QNetworkInformation::TransportMedium::WiFi:
            return Medium::wifi;
        case QNetworkInformation::TransportMedium::Ethernet:
            return Medium::ethernet;
        case QNetworkInformation::TransportMedium::Cellular:
            return Medium::cellular;
        case QNetworkInformation::TransportMedium::Bluetooth:
            return Medium::bluetooth;
        case QNetworkInformation::TransportMedium::Unknown:
            return Medium::unknown;
    }
    // Reached for a medium that the switch does not list, since it has no default case.
    return Medium::other;
}

bool QtConnectivity::metered() const {
    const QNetworkInformation* info = QNetworkInformation::instance();
    // False also covers a backend that cannot tell.
    return info && info->supports(QNetworkInformation::Feature::Metered) && info->isMetered();
}

Connectivity::State QtConnectivity::state() const {
    const QNetworkInformation* info = QNetworkInformation::instance();
    if (!info) return State::unknown;
    switch (info->reachability()) {
        case QNetworkInformation::Reachability::Online:
            return State::online;
        case QNetworkInformation::Reachability::Disconnected:
            return State::offline;
        // Local and Site reachability end here too: a network without confirmed internet access is
        // reported as unknown, not offline.
        default:
            return State::unknown;
    }
}

QString QtLocalTimeZone::identifier() const {
    return QString::fromUtf8(QTimeZone::systemTimeZoneId());
}

CommandLineAppLinks::CommandLineAppLinks(const QStringList& arguments) : initial_(linkIn(arguments)) {}

// The first valid link wins: "--x", "norvex:a", "norvex:b" give "norvex:a". StrictMode rejects a
// malformed address where the default mode would try to repair it.
std::optional<QUrl> CommandLineAppLinks::linkIn(const QStringList& arguments) {
    for (const QString& a : arguments) {
        if (!a.startsWith(QStringLiteral("norvex:"), Qt::CaseInsensitive)) continue;
        const QUrl url(a, QUrl::StrictMode);
        if (url.isValid()) return url;
    }
    return std::nullopt;
}

// Unlike linkIn(), this reports every valid link, in order, and leaves initial_ as it was.
void CommandLineAppLinks::handOver(const QStringList& arguments) {
    for (const QString& a : arguments) {
        if (!a.startsWith(QStringLiteral("norvex:"), Qt::CaseInsensitive)) continue;
        const QUrl url(a, QUrl::StrictMode);
        if (url.isValid()) Q_EMIT linkReceived(url);
    }
}

}  // namespace norvex::host
