/*
 * Gives a single play button for one muezzin's installed recording, and a shared record of which
 * muezzin such a button started last. A press updates that record and the player; both report
 * back, and each button's refresh() works out anew whether it is the one playing.
 */
#include "features/prayer/presentation/adhan_preview.h"

#include "core/downloads/download_actions.h"
#include "core/ui/kit/kit_button.h"
#include "features/prayer/presentation/adhan_preview_texts.h"
#include "features/prayer/services/adhan_downloads.h"
#include "features/prayer/services/prayer_native.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>

namespace norvex {

// Made on first use and shared by all buttons, so starting one preview lets the others return to
// their play icon.
AdhanPlaying& AdhanPlaying::instance() {
    static AdhanPlaying playing;
    return playing;
}

void AdhanPlaying::set(std::optional<QString> id) {
    // Setting the same id again sends no signal and spares every button a refresh.
    if (value_ == id) return;
    value_ = std::move(id);
    Q_EMIT changed();
}

AdhanPlayButton::AdhanPlayButton(ProviderContainer& container, QString muezzinId, QString title, QWidget* parent)
    : QWidget(parent), container_(container), muezzinId_(std::move(muezzinId)), title_(std::move(title)) {
    setObjectName(QStringLiteral("downloads-adhan-play-") + muezzinId_);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    button_ = new KitIconButton(QStringLiteral("play_circle"), QString());
    layout->addWidget(button_);
    connect(button_, &QAbstractButton::clicked, this, [this] { press(); });
    connect(&AdhanPlaying::instance(), &AdhanPlaying::changed, this, [this] { refresh(); });
    // If the player cannot be had, the failure is logged and the button is still built; refresh()
    // then shows it as not playing.
    try {
        native_ = container_.listen(prayerNativeProvider, this, [this] { refresh(); });
    } catch (...) {
        logDownloadFailure(QStringLiteral("preview"), std::current_exception());
    }
    refresh();
}

bool AdhanPlayButton::event(QEvent* e) {
    // Made before it is placed: its texts follow the language of the window it lands in.
    if (button_ &&
        (e->type() == QEvent::Polish || e->type() == QEvent::LocaleChange || e->type() == QEvent::ParentChange))
        refresh();
    return QWidget::event(e);
}

void AdhanPlayButton::refresh() {
    bool nativePlaying = false;
    try {
        nativePlaying = native_.active() && container_.read(prayerNativeProvider).playing();
    } catch (...) {
    }
    // The shared id alone is not enough, as it stays set when a recording ends by itself. The
    // result is kept because press() decides by it between stopping and starting.
    playing_ = nativePlaying && AdhanPlaying::instance().value() == muezzinId_;
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    const QString label =
        playing_ ? l10n.pick(adhan_preview_texts::stopAdhan) : l10n.pick(adhan_preview_texts::previewPrefix) + title_;
    button_->setIcon(playing_ ? QStringLiteral("stop_circle") : QStringLiteral("play_circle"));
    button_->setAccessibleName(label);
    button_->setToolTip(label);
}

void AdhanPlayButton::press() {
    // The actions capture the container and copies of the texts, not the button, so they touch
    // none of its members.
    ProviderContainer* container = &container_;
    const QString id = muezzinId_;
    const QString previewTitle = AppLocalizations::of(*this).pick(adhan_preview_texts::previewPrefix) + title_;
    if (playing_) {
        fireDownloadAction(QStringLiteral("preview"), [container] {
            // The id is cleared before the player stops, so a refresh caused by either step
            // already finds no muezzin playing.
            AdhanPlaying::instance().set(std::nullopt);
            container->read(prayerNativeProvider).stop();
        });
        return;
    }
    fireDownloadAction(QStringLiteral("preview"), [container, id, previewTitle] {
        const QString file = container->read(adhanDownloadsProvider).fileFor(id, QStringLiteral("full.m4a"));
        PrayerNative& native = container->read(prayerNativeProvider);
        if (native.playing()) native.stop();
        // Named before play(), so that the player's own change signal finds the right button.
        AdhanPlaying::instance().set(id);
        return native.play({file}, previewTitle, {}, true);
    });
}

}  // namespace norvex
