/*
 * Lists the muezzins of the catalogue and turns presses on their rows into calls on the download
 * service, the player and the prayer settings. Changes in any of those three come back by signal
 * or subscription and end in refreshRows(), which hands every row its new inputs. Two ids carry
 * the preview: pendingId_ names the muezzin whose pack is awaited, playingId_ the one this page
 * last started. onChange() moves a muezzin from the first to the second when the pack is
 * installed.
 */
#include "features/prayer/presentation/adhan_library_screen.h"

#include "core/async/then_on.h"
#include "core/downloads/download_actions.h"
#include "core/router/screen_registry.h"
#include "core/ui/kit/confirm_delete_download.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/snack_bar.h"
#include "core/ui/theme.h"
#include "features/prayer/domain/prayer_settings.h"
#include "features/prayer/presentation/adhan_library_row.h"
#include "features/prayer/presentation/adhan_library_texts.h"
#include "features/prayer/services/adhan_downloads.h"
#include "features/prayer/services/prayer_native.h"
#include "l10n/app_localizations.h"

#include <QVBoxLayout>

namespace norvex {

namespace texts = adhan_library_texts;

// The order decides: a row that is playing stops even if it is also pending or installed, and a
// pending one is cancelled before its installation is looked at.
AdhanPreviewStep adhanPreviewStep(bool rowPlaying, bool rowPending, bool installed) {
    if (rowPlaying) return AdhanPreviewStep::stop;
    if (rowPending) return AdhanPreviewStep::cancelPending;
    return installed ? AdhanPreviewStep::play : AdhanPreviewStep::downloadQuietly;
}

// Changes may arrive before build() has run; rows_ is empty then and refreshRows() has nothing to
// update. Only download changes go through onChange(), since only they can settle a waiting
// preview.
AdhanLibraryScreen::AdhanLibraryScreen(ProviderContainer& container, QWidget* parent)
    : RoutedPage(container, parent),
      adhan_(container.read(adhanDownloadsProvider)),
      native_(container.read(prayerNativeProvider)) {
    connect(&adhan_, &AdhanDownloads::changed, this, [this] { onChange(); });
    connect(&native_, &PrayerNative::changed, this, [this] { refreshRows(); });
    settings_ = container.listen(prayerSettingsProvider, this, [this] { refreshRows(); });
}

AdhanLibraryScreen::~AdhanLibraryScreen() {
    // A preview this page started ends with it.
    if (playingId_) native_.stop();
}

bool AdhanLibraryScreen::arabic() const {
    return AppLocalizations::of(*this).isArabicLocale();
}

QWidget* AdhanLibraryScreen::build() {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    // A child of the page from the start, so the rows take the window's language and look.
    auto* body = new QWidget(this);
    auto* list = new QVBoxLayout(body);
    list->setContentsMargins(16, 12, 16, 24);
    list->setSpacing(10);
    // Gives a style callback for a size. The colour is looked up each time the callback runs, so
    // it is not fixed at build time.
    const auto muted = [body](double size) {
        return [body, size](const Theme&) {
            TextStyle s;
            s.size = size;
            s.colour = lookOf(body).muted;
            return s;
        };
    };
    auto* intro = new KitLabel(l10n.pick(texts::introduction), muted(13), body);
    intro->setObjectName(QStringLiteral("adhan-library-intro"));
    intro->setWordWrap(true);
    list->addWidget(intro);

    // A rebuild starts with an empty map, so no id of an earlier build is left behind.
    rows_.clear();
    const QList<Muezzin> muezzins = adhan_.muezzins();
    if (muezzins.isEmpty()) {
        auto* none = new KitLabel(l10n.pick(texts::empty), muted(14), body);
        none->setObjectName(QStringLiteral("adhan-library-empty"));
        none->setWordWrap(true);
        none->setContentsMargins(0, 12, 0, 0);
        list->addWidget(none);
    }
    for (const Muezzin& muezzin : muezzins) {
        AdhanLibraryRow::Actions actions{
            .preview = [this, muezzin] { preview(muezzin); },
            .choose = [this, muezzin] { choose(muezzin); },
            .act = [this, muezzin](AdhanPhase phase) { act(muezzin, static_cast<int>(phase)); }};
        // The row starts with its muezzin alone; the refreshRows() call below fills in state,
        // selection and playback before the page is returned.
        auto* row = new AdhanLibraryRow({.muezzin = muezzin}, std::move(actions), &adhan_, body);
        rows_.insert(muezzin.id, row);
        list->addWidget(row);
    }
    list->addStretch(1);
    refreshRows();
    return titledPage(this, l10n.pick(texts::title), body, {.scaffold = {.maxWidth = 760}});
}

// The one place where rows get their inputs. It copies the present ones, which keeps the muezzin,
// and replaces the other four fields; rows whose inputs come out equal do nothing.
void AdhanLibraryScreen::refreshRows() {
    const QString general = container_.read(prayerSettingsProvider).state().muezzin;
    for (auto it = rows_.cbegin(); it != rows_.cend(); ++it) {
        // The map does not own the rows: the pointer turns null when a row is destroyed with its
        // page body.
        if (!it.value()) continue;
        AdhanLibraryRow::Inputs inputs = it.value()->inputs();
        inputs.state = adhan_.stateOf(it.key());
        inputs.selected = general == it.key();
        // Both halves are needed. playingId_ stays set when a recording ends by itself, and the
        // player may be sounding something this page did not start.
        inputs.playing = playingId_ == it.key() && native_.playing();
        inputs.pending = pendingId_ == it.key();
        it.value()->setInputs(inputs);
    }
}

void AdhanLibraryScreen::onChange() {
    // While the page is hidden the pending id is kept and nothing starts to sound; it is looked at
    // again on the next change that finds the page visible.
    if (pendingId_ && isVisible()) {
        const std::optional<Muezzin> muezzin = AdhanCatalog::current().muezzinById(*pendingId_);
        const AdhanPhase phase = adhan_.stateOf(*pendingId_).phase;
        if (muezzin && phase == AdhanPhase::installed) {
            // Cleared before playing, so that a further change arriving meanwhile does not start
            // the same preview twice.
            pendingId_.reset();
            playPreview(*muezzin);
        } else if (muezzin && phase == AdhanPhase::failed) {
            pendingId_.reset();
            showFailure(*muezzin);
        }
    }
    refreshRows();
}

void AdhanLibraryScreen::preview(const Muezzin& muezzin) {
    const QString id = muezzin.id;
    switch (adhanPreviewStep(playingId_ == id && native_.playing(), pendingId_ == id, adhan_.isInstalled(id))) {
        case AdhanPreviewStep::stop:
            playingId_.reset();
            native_.stop();
            break;
        case AdhanPreviewStep::cancelPending:
            pendingId_.reset();
            // The quiet and the ordinary tasks of the pack alike.
            fireDownloadAction(QStringLiteral("cancel"), [&] { return adhan_.cancel(id); });
            break;
        case AdhanPreviewStep::play:
            playPreview(muezzin);
            break;
        case AdhanPreviewStep::downloadQuietly: {
            // Set before the download starts, so changes raised by the start already find it. Only
            // one preview waits at a time: pressing B while A is pending makes B the awaited one,
            // and A's download is not cancelled here.
            pendingId_ = id;
            QFuture<bool> started = adhan_.download(id, muezzin.name(arabic()), true);
            (void)(started | thenOn(this, [this, muezzin](bool listed) {
                       // By the time the answer comes, the user may have cancelled, pressed
                       // another row or left the page; the answer then no longer concerns this
                       // preview.
                       if (!isVisible() || pendingId_ != muezzin.id) return;
                       if (listed) {
                           // The pack may have been installed or have failed before this answer
                           // came, so the present phase is checked at once instead of waiting for
                           // another change.
                           onChange();
                           return;
                       }
                       pendingId_.reset();
                       showFailure(muezzin);
                       refreshRows();
                   }));
            break;
        }
    }
    refreshRows();
}

void AdhanLibraryScreen::playPreview(const Muezzin& muezzin) {
    const QString file = adhan_.fileFor(muezzin.id, QStringLiteral("full.m4a"));
    // Ends the page's former preview before the next one takes over playingId_.
    if (isVisible() && playingId_) native_.stop();
    playingId_ = muezzin.id;
    // The player's own volume, not the user's adhan volume.
    fireDownloadAction(QStringLiteral("preview"), [&] {
        return native_.play({file}, AppLocalizations::of(*this).pick(texts::previewPrefix) + muezzin.name(arabic()), {},
                            true);
    });
    refreshRows();
}

void AdhanLibraryScreen::showFailure(const Muezzin& muezzin) {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    // The snack bar's action can be pressed after the page is gone, so it holds a guarded pointer
    // and does nothing then.
    const QPointer<AdhanLibraryScreen> self(this);
    showSnackBar(this,
                 {.message = l10n.pick(texts::failureOpen) + muezzin.name(arabic()) + l10n.pick(texts::failureClose),
                  .actionLabel = l10n.pick(texts::tryAgain),
                  .onAction =
                      [self, muezzin] {
                          if (self) self->preview(muezzin);
                      },
                  .key = QStringLiteral("adhan-library-failure")});
}

// The choice is saved whether or not the pack is installed, and a missing pack is then downloaded
// in the ordinary way. The row's selected mark is not set here; it follows from the settings
// subscription.
void AdhanLibraryScreen::choose(const Muezzin& muezzin) {
    const QString id = muezzin.id;
    fireDownloadAction(QStringLiteral("choose"), [&] {
        return container_.read(prayerSettingsProvider).update([id](const PrayerSettings& s) {
            // Only the muezzin is filled in, on top of the settings that update() passes in.
            PrayerSettings::Change change;
            change.muezzin = id;
            return s.copyWith(change);
        });
    });
    if (!adhan_.isInstalled(id))
        fireDownloadAction(QStringLiteral("start"), [&] { return adhan_.download(id, muezzin.name(arabic())); });
}

// `phaseValue` is an AdhanPhase carried as an int, the phase the row held when it was clicked. A
// failed download is tried again by the same call that starts a new one.
void AdhanLibraryScreen::act(const Muezzin& muezzin, int phaseValue) {
    const QString id = muezzin.id;
    const QString name = muezzin.name(arabic());
    switch (static_cast<AdhanPhase>(phaseValue)) {
        case AdhanPhase::idle:
        case AdhanPhase::failed:
            fireDownloadAction(QStringLiteral("start"), [&] { return adhan_.download(id, name); });
            return;
        case AdhanPhase::downloading:
            fireDownloadAction(QStringLiteral("pause"), [&] { return adhan_.pause(id); });
            return;
        case AdhanPhase::paused:
            fireDownloadAction(QStringLiteral("resume"), [&] { return adhan_.resume(id); });
            return;
        case AdhanPhase::installed: {
            const QPointer<AdhanLibraryScreen> self(this);
            // Only a "Delete" answer removes the files; a dismissal keeps them.
            (void)(confirmDeleteDownload(this, adhan_.stateOf(id).installedBytes, name) |
                   thenOn(this, [self, id](bool confirmed) {
                       if (self && confirmed)
                           fireDownloadAction(QStringLiteral("delete"), [&] { return self->adhan_.remove(id); });
                   }));
            return;
        }
    }
}

void registerAdhanLibraryScreen() {
    // A second call changes nothing, so registration may be repeated.
    if (ScreenRegistry::has(QStringLiteral("AdhanLibraryScreen"))) return;
    ScreenRegistry::add(QStringLiteral("AdhanLibraryScreen"),
                        [](const RouteMatch&, ProviderContainer& c) { return new AdhanLibraryScreen(c); });
}

}  // namespace norvex
