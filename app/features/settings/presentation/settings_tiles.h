#pragma once

// Small tiles that several settings screens share: the navigation tile of the catalogue's
// entries, the book-pack offer of the storage screen and the update tile (shown only in the
// Windows build, where the program updates itself). Their rules are plain functions, so each
// state's text and control is decided in one place.

#include "core/update/update_state.h"
#include "features/mushaf/packs/pack_progress.h"

#include <QAbstractButton>
#include <QFuture>
#include <QWidget>

#include <functional>
#include <optional>

namespace norvex {

class AppLocalizations;
class WindowsUpdater;

// A tappable list tile: the icon leading, the title over an optional second line in the kit's
// small secondary text, an optional view trailing. A tap (click, Space or Enter) clicks it;
// assistive technology reads it as a button named by its title.
class SettingsTileButton : public QAbstractButton {
    Q_OBJECT
public:
    QSize sizeHint() const override;
    // A tile that is not tappable looks the same but takes no click, key or focus (its text
    // stays readable, unlike a disabled widget's).
    void setTappable(bool tappable);
    bool isTappable() const { return tappable_; }

protected:
    SettingsTileButton(const QString& icon, const QString& title, const QString& subtitle, QWidget* trailing,
                       QWidget* parent);
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }

private:
    bool tappable_ = true;
};

// The navigation tile of the catalogue's entries: a subtitle only when it is given and not
// empty, a forward chevron in the secondary colour trailing; a tap runs `onTap`.
class SettingsNavTile final : public SettingsTileButton {
    Q_OBJECT
public:
    SettingsNavTile(const QString& icon, const QString& title, const QString& subtitle, std::function<void()> onTap,
                    QWidget* parent = nullptr);
};

// A whole percentage of `part` in `whole`, halves away from zero; 0 when `whole` is 0.
qint64 roundedPercent(qint64 part, qint64 whole);
// The same of a fraction (0..1).
qint64 roundedPercent(double fraction);

// The book offer's phase: idle without progress.
PackPhase bookOfferPhase(const std::optional<PackProgress>& progress);
// Downloading, verifying or installing.
bool bookOfferBusy(const std::optional<PackProgress>& progress);
// The status line: the percentage while downloading, the checking text while verifying or
// installing, the failure text after a failure, else the offer's own subtitle.
QString bookOfferStatus(const AppLocalizations& l10n, const QString& subtitle,
                        const std::optional<PackProgress>& progress);

// A card offering a book pack for download. While busy a small spinner trails the tile and the
// status line is a live region; otherwise a "Download" button runs `onDownload` (after a failure
// it is the way to try again). The screen passes a new progress with `setProgress`.
class BookOffer final : public QWidget {
    Q_OBJECT
public:
    BookOffer(const QString& title, const QString& subtitle, std::optional<PackProgress> progress,
              std::function<void()> onDownload, QWidget* parent = nullptr);
    void setProgress(std::optional<PackProgress> progress);
    const std::optional<PackProgress>& progress() const { return progress_; }

    static inline const QString kStatusName = QStringLiteral("book-offer-status");
    static inline const QString kSpinnerName = QStringLiteral("book-offer-spinner");
    static inline const QString kDownloadName = QStringLiteral("book-offer-download");

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    void rebuild();
    QString title_;
    QString subtitle_;
    std::optional<PackProgress> progress_;
    std::function<void()> onDownload_;
    QWidget* body_ = nullptr;
};

// The update tile's decisions by state.
enum class UpdateTileTrailing { none, spinner, restartButton };
// "Checking for updates…", …; empty for UpdateIdle. The percentage's digits are always ASCII.
QString updateTileSubtitle(const AppLocalizations& l10n, const UpdateState& state);
UpdateTileTrailing updateTileTrailing(const UpdateState& state);
// Whether a tap on the tile checks: in UpdateIdle, UpdateUpToDate and UpdateFailed.
bool updateTileChecksOnTap(const UpdateState& state);

// The update tile drawn from one state: the system-update icon, "Check for updates" and the
// state's subtitle; trailing, the "Restart to update" button (UpdateReady, runs `onInstall`) or a
// small spinner (checking, downloading); under it while downloading a progress line, moving
// without a value when the state has none. A tap runs `onCheck` where updateTileChecksOnTap
// allows it; elsewhere the tile is disabled and only its button acts.
class UpdateTileView final : public QWidget {
    Q_OBJECT
public:
    UpdateTileView(UpdateState state, std::function<void()> onCheck, std::function<void()> onInstall,
                   QWidget* parent = nullptr);
    const UpdateState& state() const { return state_; }

    static inline const QString kRowName = QStringLiteral("update-tile-row");
    static inline const QString kRestartName = QStringLiteral("update-tile-restart");
    static inline const QString kSpinnerName = QStringLiteral("update-tile-spinner");
    static inline const QString kProgressName = QStringLiteral("update-tile-progress");

private:
    UpdateState state_;
};

// The control of the catalogue's "windowsUpdate" entry: an UpdateTileView of the updater's
// state, rebuilt whenever that state changes. A launch that fails is logged ("windows update: "
// + the error) and the tile stays ready.
class WindowsUpdateTile final : public QWidget {
    Q_OBJECT
public:
    explicit WindowsUpdateTile(WindowsUpdater& updater, QWidget* parent = nullptr);
    // The program's updater.
    explicit WindowsUpdateTile(QWidget* parent = nullptr);

    UpdateTileView* view() const { return view_; }
    // The last check or install the tile started (for tests).
    QFuture<void> lastAction() const { return lastAction_; }

protected:
    void changeEvent(QEvent* e) override;

private:
    void rebuild();
    WindowsUpdater& updater_;
    UpdateTileView* view_ = nullptr;
    QFuture<void> lastAction_;
};

}  // namespace norvex
