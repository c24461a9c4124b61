/*
 * Builds the settings tiles: a tappable row, a book download card and the Windows update tile.
 * layOutTile() gives the rows one common layout, while free functions turn a progress or update
 * state into the text, the trailing view and whether a tap counts. BookOffer and WindowsUpdateTile
 * don't edit their contents in place: a new state or language makes them build a new body, which
 * replaceBody() swaps in. That needs the host's layout to exist first, so their constructors
 * create it before calling rebuild().
 */
#include "features/settings/presentation/settings_tiles.h"

#include "core/async/then_on.h"
#include "core/ui/contrast.h"
#include "core/ui/kit/accent_icon.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_icon.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/meta_text.h"
#include "core/ui/kit/paper_card.h"
#include "core/ui/kit/progress_indicators.h"
#include "core/ui/norvex_tokens.h"
#include "core/update/windows_updater.h"
#include "features/settings/presentation/settings_tiles_texts.h"
#include "l10n/app_localizations.h"
#include "l10n/shared_formats.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace norvex {

namespace texts = settings_tiles_texts;

namespace {

// The forward chevron, pointing along the reading direction, in the secondary colour.
class ForwardChevron final : public QWidget {
public:
    explicit ForwardChevron(QWidget* parent = nullptr) : QWidget(parent) {
        setFixedSize(24, 24);
        // Lets clicks on the chevron reach the tile beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // The chevron is decoration, and the tile already carries the name that assistive
        // technology reads.
        setAccessibleHidden(this);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        paintIcon(p, QRectF(rect()), isRtl(this) ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"),
                  lookOf(this).muted);
    }
};

// The small spinner of a busy tile: the kit's ring without a value.
QWidget* smallSpinner(const QString& name, QWidget* parent) {
    auto* ring = new ProgressRing(parent);
    ring->setValue(-1);
    ring->setFixedSize(24, 24);
    ring->setObjectName(name);
    return ring;
}

QWidget* secondaryLine(const QString& text, QWidget* parent) {
    auto* line = new MetaText(text, QColor(), 0, parent);
    // The line lies on top of the tile, so without this a click on the text would not go straight
    // to the button.
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    return line;
}

// Lays a tile out in `row`: the icon, the title over the optional second line, the trailing view.
// Returns the second line, or null.
QWidget* layOutTile(QWidget* row, const QString& icon, const QString& title, const QString& subtitle,
                    QWidget* trailing) {
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(12, 8, 12, 8);
    line->setSpacing(16);
    // An empty icon name leaves no gap: the title starts at the margin, as in BookOffer.
    if (!icon.isEmpty()) line->addWidget(new AccentIcon(icon, 24, row), 0, Qt::AlignVCenter);
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    auto* heading = new KitLabel(
        title, [](const Theme& t) { return t.text.bodyLarge.withColour(tokenInk(t)); }, row);
    heading->setWordWrap(true);
    heading->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    heading->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A label inside a button would otherwise draw in the button-text role, not its own colour.
    heading->setForegroundRole(QPalette::WindowText);
    column->addWidget(heading);
    QWidget* second = nullptr;
    if (!subtitle.isEmpty()) {
        second = secondaryLine(subtitle, row);
        column->addWidget(second);
    }
    // The column takes all spare width, which pushes the trailing view to the far edge.
    line->addLayout(column, 1);
    // Adding the view to the layout also makes `row` its parent, so a trailing view created
    // without one, such as the chevron of SettingsNavTile, is owned from here on.
    if (trailing) line->addWidget(trailing, 0, Qt::AlignVCenter);
    row->setMinimumHeight(56);
    return second;
}

// The tappable part of the update tile (its trailing button stands beside it, so a disabled row
// leaves the button working).
class UpdateRow final : public SettingsTileButton {
public:
    UpdateRow(const QString& title, const QString& subtitle, QWidget* parent)
        : SettingsTileButton(QStringLiteral("system_update"), title, subtitle, nullptr, parent) {}
};

// Replaces `body`'s place in `host`'s layout with `next`.
QWidget* replaceBody(QWidget* host, QWidget* body, QWidget* next) {
    // The old body is hidden at once so that the two never show together, but deleted only later:
    // the swap can be started by a click on a button inside it, whose signal is still running.
    if (body) {
        body->hide();
        body->deleteLater();
    }
    host->layout()->addWidget(next);
    return next;
}

// The direction counts too, since a tile's texts and its layout both depend on the language.
bool isLanguageEvent(const QEvent* e) {
    return e->type() == QEvent::LocaleChange || e->type() == QEvent::LanguageChange ||
           e->type() == QEvent::LayoutDirectionChange;
}

}  // namespace

SettingsTileButton::SettingsTileButton(const QString& icon, const QString& title, const QString& subtitle,
                                       QWidget* trailing, QWidget* parent)
    : QAbstractButton(parent) {
    // paintEvent() doesn't draw this text; the heading label shows the title.
    setText(title);
    setAccessibleName(title);
    setAccessibleDescription(subtitle);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // Makes Qt repaint the tile when the pointer enters or leaves, which the hover tint in
    // paintEvent() relies on.
    setAttribute(Qt::WA_Hover);
    layOutTile(this, icon, title, subtitle, trailing);
}

QSize SettingsTileButton::sizeHint() const {
    return layout() ? layout()->sizeHint() : QAbstractButton::sizeHint();
}

// The widget stays enabled. tappable_ is what the paint, mouse and key handlers check, so a tile
// that can't be tapped shows no tint, takes no focus and lets input pass.
void SettingsTileButton::setTappable(bool tappable) {
    tappable_ = tappable;
    setFocusPolicy(tappable ? Qt::StrongFocus : Qt::NoFocus);
    setCursor(tappable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

// Hover, press and focus.
void SettingsTileButton::paintEvent(QPaintEvent*) {
    if (!tappable_ || !isEnabled() || !(underMouse() || isDown() || hasFocus())) return;
    const Theme& t = ThemeScope::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // The strongest state wins: pressed 0.1, then focused 0.08, then hovered 0.05. A tile both
    // focused and hovered gets 0.08.
    p.setBrush(withOpacity(tokenInk(t), isDown() ? 0.1 : hasFocus() ? 0.08 : 0.05));
    p.drawRoundedRect(QRectF(rect()), 8, 8);
}

void SettingsTileButton::mousePressEvent(QMouseEvent* e) {
    if (!tappable_) {
        // An ignored press goes on to the parent widget, and as the base class never sees it, no
        // click follows.
        e->ignore();
        return;
    }
    QAbstractButton::mousePressEvent(e);
}

void SettingsTileButton::keyPressEvent(QKeyEvent* e) {
    if (!tappable_) {
        e->ignore();
        return;
    }
    // Activation keys click as soon as they are pressed and don't reach the base class, which
    // would otherwise handle some of them in its own way.
    if (isActivationKey(e)) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

SettingsNavTile::SettingsNavTile(const QString& icon, const QString& title, const QString& subtitle,
                                 std::function<void()> onTap, QWidget* parent)
    : SettingsTileButton(icon, title, subtitle, new ForwardChevron, parent) {
    // An empty callback is left unconnected, as calling an empty std::function throws.
    if (onTap) connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] { onTap(); });
}

qint64 roundedPercent(qint64 part, qint64 whole) {
    // A total of zero, as when the size isn't known yet, gives 0 and avoids a division by zero.
    if (whole == 0) return 0;
    // part × 100 ÷ whole, a half rounded away from zero, in whole numbers.
    const long double exact = static_cast<long double>(part) * 100.0L / static_cast<long double>(whole);
    // For example, 1 of 8 is 12.5 and gives 13. The conversion comes before the multiplication, so
    // a large byte count times 100 can't overflow a qint64.
    return static_cast<qint64>(std::llround(exact));
}

// Takes a fraction of one, not a percentage: 0.426 gives 43.
qint64 roundedPercent(double fraction) {
    return static_cast<qint64>(std::llround(fraction * 100.0));
}

// No progress at all counts as idle, so callers have one case fewer to handle.
PackPhase bookOfferPhase(const std::optional<PackProgress>& progress) {
    return progress ? progress->phase : PackPhase::idle;
}

// The phases left out, idle, failed and installed, are those in which BookOffer shows its download
// button instead of the spinner.
bool bookOfferBusy(const std::optional<PackProgress>& progress) {
    const PackPhase phase = bookOfferPhase(progress);
    return phase == PackPhase::downloading || phase == PackPhase::verifying || phase == PackPhase::installing;
}

QString bookOfferStatus(const AppLocalizations& l10n, const QString& subtitle,
                        const std::optional<PackProgress>& progress) {
    switch (bookOfferPhase(progress)) {
        case PackPhase::downloading:
            // `progress` holds a value here, because an empty one maps to idle. With 3 of 8 bytes
            // the text ends in 38 percent.
            return l10n.pick(texts::bookDownloadingLead) +
                   percentText(roundedPercent(progress->bytes, progress->total), l10n);
        case PackPhase::verifying:
        case PackPhase::installing:
            return l10n.pick(texts::bookInstalling);
        case PackPhase::failed:
            return l10n.pick(texts::bookFailed);
        case PackPhase::idle:
        // Neither phase has a text of its own, so the caller's subtitle stands.
        case PackPhase::installed:
            break;
    }
    return subtitle;
}

BookOffer::BookOffer(const QString& title, const QString& subtitle, std::optional<PackProgress> progress,
                     std::function<void()> onDownload, QWidget* parent)
    : QWidget(parent),
      title_(title),
      subtitle_(subtitle),
      progress_(std::move(progress)),
      onDownload_(std::move(onDownload)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    rebuild();
}

void BookOffer::setProgress(std::optional<PackProgress> progress) {
    // Equal progress is dropped, since a rebuild replaces the widgets and, while busy, announces
    // the status again.
    if (progress == progress_) return;
    progress_ = std::move(progress);
    rebuild();
}

void BookOffer::rebuild() {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    const bool busy = bookOfferBusy(progress_);
    const QString status = bookOfferStatus(l10n, subtitle_, progress_);
    auto* tile = new QWidget(this);
    QWidget* trailing = nullptr;
    if (busy) {
        trailing = smallSpinner(kSpinnerName, tile);
    } else {
        auto* download = new KitButton(ButtonKind::text, l10n.pick(texts::bookDownload), tile);
        download->setObjectName(kDownloadName);
        // The callback stays a member and is not moved into the lambda, because each rebuild may
        // create a new button that needs it.
        connect(download, &QAbstractButton::clicked, this, [this] {
            if (onDownload_) onDownload_();
        });
        trailing = download;
    }
    // Null when the status is empty, which leaves the tile with its title alone.
    if (QWidget* line = layOutTile(tile, QString(), title_, status, trailing)) {
        line->setObjectName(kStatusName);
        // While busy the status is a live region: assistive technology reads each new text.
        line->setAccessibleName(status);
        if (busy) {
            setAccessibleRole(line, QAccessible::StaticText);
            announceNameChange(line);
        }
    }
    body_ = replaceBody(this, body_, tile);
}

void BookOffer::paintEvent(QPaintEvent*) {
    paintPaperCard(this);
}

void BookOffer::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // Without a body the constructor hasn't built the tile yet, and its own rebuild() will read
    // the language.
    if (isLanguageEvent(e) && body_) rebuild();
}

// Idle matches none of the cases and gives an empty text, so the tile then has no second line.
QString updateTileSubtitle(const AppLocalizations& l10n, const UpdateState& state) {
    if (updateStateAs<UpdateChecking>(state)) return l10n.pick(texts::updateChecking);
    if (updateStateAs<UpdateUpToDate>(state)) return l10n.pick(texts::updateUpToDate);
    if (updateStateAs<UpdateFailed>(state)) return l10n.pick(texts::updateFailed);
    if (const auto* ready = updateStateAs<UpdateReady>(state))
        return l10n.pick(texts::updateReadyLead) + ready->feed.version + l10n.pick(texts::updateReadyTail);
    if (const auto* downloading = updateStateAs<UpdateDownloading>(state)) {
        // The progress may be unknown, and then no percentage follows the version. A progress of
        // 0.5 gives "50%".
        const QString percent = downloading->progress
                                    ? QString::number(roundedPercent(*downloading->progress)) + QLatin1Char('%')
                                    : QString();
        return l10n.pick(texts::updateDownloadingLead) + downloading->feed.version + QLatin1Char(' ') + percent;
    }
    return {};
}

UpdateTileTrailing updateTileTrailing(const UpdateState& state) {
    if (updateStateAs<UpdateReady>(state)) return UpdateTileTrailing::restartButton;
    if (updateStateAs<UpdateChecking>(state) || updateStateAs<UpdateDownloading>(state))
        return UpdateTileTrailing::spinner;
    return UpdateTileTrailing::none;
}

// A tap starts a check only when nothing is running and no update waits to be installed. The row's
// look and its click handler both ask this function.
bool updateTileChecksOnTap(const UpdateState& state) {
    return updateStateAs<UpdateIdle>(state) || updateStateAs<UpdateUpToDate>(state) ||
           updateStateAs<UpdateFailed>(state);
}

// The view shows one fixed state: nothing in it follows the updater, so another state needs a new
// view.
UpdateTileView::UpdateTileView(UpdateState state, std::function<void()> onCheck, std::function<void()> onInstall,
                               QWidget* parent)
    : QWidget(parent), state_(std::move(state)) {
    const AppLocalizations& l10n = AppLocalizations::of(parent ? *parent : *this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    auto* row = new UpdateRow(l10n.pick(texts::updateTitle), updateTileSubtitle(l10n, state_), this);
    row->setObjectName(kRowName);
    row->setTappable(updateTileChecksOnTap(state_));
    connect(row, &QAbstractButton::clicked, this, [this, onCheck = std::move(onCheck)] {
        // Checked again because setTappable() stops only mouse and keyboard; a call to click()
        // still emits the signal.
        if (updateTileChecksOnTap(state_) && onCheck) onCheck();
    });
    line->addWidget(row, 1);
    switch (updateTileTrailing(state_)) {
        case UpdateTileTrailing::restartButton: {
            auto* restart = new KitButton(ButtonKind::filled, l10n.pick(texts::updateRestart), this);
            restart->setObjectName(kRestartName);
            connect(restart, &QAbstractButton::clicked, this, [onInstall = std::move(onInstall)] {
                if (onInstall) onInstall();
            });
            line->addWidget(restart, 0, Qt::AlignVCenter);
            // This line has no margins of its own, so the space keeps the button off the edge by
            // the same 12 the rows use at their sides.
            line->addSpacing(12);
            break;
        }
        case UpdateTileTrailing::spinner:
            line->addWidget(smallSpinner(kSpinnerName, this), 0, Qt::AlignVCenter);
            line->addSpacing(12);
            break;
        case UpdateTileTrailing::none:
            break;
    }
    column->addLayout(line);
    if (const auto* downloading = updateStateAs<UpdateDownloading>(state_)) {
        auto* bar = new ProgressLine(this);
        bar->setObjectName(kProgressName);
        // An unknown progress is passed as -1, the same value smallSpinner() uses for a ring
        // without one.
        bar->setValue(downloading->progress.value_or(-1));
        column->addSpacing(4);
        column->addWidget(bar);
    }
}

WindowsUpdateTile::WindowsUpdateTile(WindowsUpdater& updater, QWidget* parent) : QWidget(parent), updater_(updater) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The tile is the connection's context, so the connection ends with it. The updater is held by
    // reference and has to outlive the tile.
    connect(&updater_, &WindowsUpdater::changed, this, [this] { rebuild(); });
    // The signal tells only of later changes, so the present state is shown here.
    rebuild();
}

WindowsUpdateTile::WindowsUpdateTile(QWidget* parent) : WindowsUpdateTile(windowsUpdater(), parent) {}

void WindowsUpdateTile::rebuild() {
    const auto check = [this] { lastAction_ = updater_.check(); };
    const auto install = [this] {
        // The click ends here: a launch that fails is logged and the tile stays ready.
        lastAction_ = updater_.install() | onFailedOn(this, [](const std::exception& error) {
                          qDebug().noquote() << QStringLiteral("windows update: ") + QString::fromUtf8(error.what());
                      });
    };
    // Each change of state, download progress included, makes a whole new view. The lambdas
    // capture the tile and not the view, so they don't depend on the one being replaced.
    auto* next = new UpdateTileView(updater_.state(), check, install, this);
    view_ = static_cast<UpdateTileView*>(replaceBody(this, view_, next));
}

void WindowsUpdateTile::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (isLanguageEvent(e) && view_) rebuild();
}

}  // namespace norvex
