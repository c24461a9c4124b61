#include "features/prayer/presentation/prayer_enable.h"

#include "core/async/future_utils.h"
#include "core/async/when_finished.h"
#include "core/providers/provider_container.h"
#include "core/ui/kit/alert_dialog.h"
#include "features/khatma/services/reminder_scheduler.h"
#include "features/prayer/presentation/city_picker_screen.h"
#include "features/prayer/presentation/prayer_enable_texts.h"
#include "features/prayer/services/adhan_downloads.h"
#include "features/settings/services/desktop_background.h"
#include "l10n/app_localizations.h"

#include <QDebug>
#include <QPointer>
#include <QSet>

namespace norvex {

using namespace Qt::Literals::StringLiterals;

namespace {

// The containers whose flow is running (one a run in the program, one a test in the tests).
QSet<const ProviderContainer*>& running() {
    static QSet<const ProviderContainer*> set;
    return set;
}

// One run of the flow. It lives until its last step and belongs to no screen: the screen may go
// away while a step waits, which ends only the steps that need it.
class EnableFlow : public QObject {
public:
    EnableFlow(QWidget* context, ProviderContainer& container)
        : context_(context), container_(container), arabic_(!AppLocalizations::of(*context).isEnglish()) {
        promise_.start();
        running().insert(&container_);
    }
    ~EnableFlow() override {
        running().remove(&container_);
        promise_.finish();
    }
    QFuture<void> future() { return promise_.future(); }

    void start() {
        if (settings().state().place) return askPermission();
        follow(pickPrayerCity(context_, container_), [this](const std::optional<PrayerPlace>& place) {
            if (!place || !context_) return finish();
            const PrayerPlace chosen = *place;
            follow(settings().update([chosen](const PrayerSettings& s) { return s.copyWith({.place = chosen}); }),
                   [this] { askPermission(); });
        });
    }

private:
    PrayerSettingsController& settings() { return container_.read(prayerSettingsProvider); }

    void askPermission() {
        // The answer changes nothing: without it the runtime still plays the adhan while the
        // program runs.
        follow(container_.read(reminderSchedulerProvider)->requestPermission(), [this](bool) { switchOn(); });
    }

    void switchOn() {
        follow(settings().update([](const PrayerSettings& s) { return s.copyWith({.enabled = true}); }), [this] {
            fetchMuezzin();
            askTray();
        });
    }

    void fetchMuezzin() {
        AdhanDownloads& downloads = container_.read(adhanDownloadsProvider);
        const QString id = settings().state().muezzin;
        if (downloads.stateOf(id).phase == AdhanPhase::installed) return;
        QString label = id;
        for (const Muezzin& m : downloads.muezzins())
            if (m.id == id) label = m.name(arabic_);
        (void)downloads.download(id, label);  // not awaited: the library shows how it goes
    }

    void askTray() {
        if (!context_ || settings().state().desktopAsked) return finish();
        if (container_.read(desktopBackgroundProvider).state().closeAction != CloseAction::ask) return finish();
        const auto pick = [this](const BilingualText& t) { return arabic_ ? t.arabic() : t.english(); };
        const AlertDialogSpec spec{
            .key = u"prayer-tray-question"_s,
            .title = pick(prayer_enable_texts::trayTitle),
            .message = pick(prayer_enable_texts::trayText),
            .actions = {{.label = pick(prayer_enable_texts::notNow), .value = false, .key = u"prayer-tray-not-now"_s},
                        {.label = pick(prayer_enable_texts::yes),
                         .kind = ButtonKind::filled,
                         .value = true,
                         .initialFocus = true,
                         .key = u"prayer-tray-yes"_s}}};
        follow(showAlertDialog(context_, spec), [this](const QVariant& answer) {
            // Any dismissal is a no.
            const bool yes = answer.typeId() == QMetaType::Bool && answer.toBool();
            follow(settings().update([](const PrayerSettings& s) { return s.copyWith({.desktopAsked = true}); }),
                   [this, yes] {
                       if (!yes) return finish();
                       follow(container_.read(desktopBackgroundProvider).setCloseAction(CloseAction::background),
                              [this] { finish(); });
                   });
        });
    }

    // Runs `next` with the future's result on this flow; a failed step ends the flow.
    template <typename T, typename F>
    void follow(QFuture<T> future, F next) {
        whenFinished(future, this, [this, next = std::move(next)](QFuture<T> done) mutable {
            // A step whose page went away with the window.
            if (done.isCanceled()) return finish();
            try {
                if constexpr (std::is_void_v<T>) {
                    done.waitForFinished();
                    next();
                } else {
                    next(done.result());
                }
            } catch (const std::exception& e) {
                qWarning().noquote() << u"enablePrayerAlerts: a step failed ("_s + QString::fromUtf8(e.what()) + u")"_s;
                finish();
            }
        });
    }

    void finish() { deleteLater(); }

    QPointer<QWidget> context_;
    ProviderContainer& container_;
    bool arabic_;
    QPromise<void> promise_;
};

}  // namespace

QFuture<std::optional<PrayerPlace>> pickPrayerCity(QWidget* context, ProviderContainer& container) {
    return openCityPicker(context, container);
}

QFuture<void> enablePrayerAlerts(QWidget* context, ProviderContainer& container) {
    if (running().contains(&container)) return readyFuture();
    auto* flow = new EnableFlow(context, container);
    QFuture<void> done = flow->future();
    flow->start();
    return done;
}

}  // namespace norvex
