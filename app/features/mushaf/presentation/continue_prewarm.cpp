/*
 * Watches the reading position, the edition and the look, and turns each new combination into a
 * run that prepares up to three pages. `maybePrewarm` is the one entry for all triggers: it builds
 * the target, skips it if unchanged and otherwise starts `prewarm` under a new generation. A run
 * alternates between `waitForIdle` and one page, and compares its generation with the current one
 * before each page, so at most the page already begun is finished for an outdated target.
 */
#include "features/mushaf/presentation/continue_prewarm.h"

#include "core/async/then_on.h"
#include "core/settings/settings_controller.h"
#include "core/ui/frame_scheduler.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/domain/page_spreads.h"
#include "features/mushaf/packs/pack_providers.h"
#include "features/mushaf/presentation/continue_snapshot.h"
#include "features/mushaf/services/prewarm_page.h"

#include <QDebug>
#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QPromise>
#include <QVBoxLayout>

#include <exception>
#include <memory>

namespace norvex {

namespace {

Brightness platformBrightness() {
    // Judges the platform's theme by its window colour: on the 0 to 255 scale a lightness of 100
    // counts as dark and 128 as light.
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128 ? Brightness::dark : Brightness::light;
}

// One prewarm under way: its pages in order and the next one to prepare.
struct PrewarmRun {
    // The value of `generation_` this run was started for; the run ends once the two differ.
    int generation = 0;
    MushafEdition edition = MushafEdition::madina1441;
    QList<int> pages;
    qsizetype next = 0;
    QPromise<void> done;
};

}  // namespace

ContinuePrewarm::ContinuePrewarm(ProviderContainer& container, QWidget* child, Clock* clock, PreparePage prepare,
                                 QWidget* parent)
    : QWidget(parent), container_(container), child_(child), clock_(clock), prepare_(std::move(prepare)) {
    if (!prepare_)
        prepare_ = [c = &container_](MushafEdition edition, int page) { return prewarmPage(*c, edition, page); };
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
    // Focus given to the wrapper goes on to the child, so the wrapper does not get in the way of
    // keyboard use.
    setFocusProxy(child);
    // The saved picture is read from disk while home is shown.
    (void)container_.read(continueSnapshotsProvider);
    const auto again = [this] { maybePrewarm(); };
    // Reading either provider may throw. The constructor then returns before the frame callback is
    // registered, so `ready_` stays false and `maybePrewarm` does nothing from then on.
    try {
        position_ = container_.listen(readingPositionProvider, this, again);
        edition_ = container_.listen(editionProvider, this, again);
    } catch (const std::exception& e) {
        // Without a position or an edition there is nothing to prepare; home shows as ever.
        qDebug().noquote()
            << QStringLiteral("ContinuePrewarm: nothing to prepare (%1)").arg(QString::fromUtf8(e.what()));
        return;
    }
    // Selects the look key alone, so settings that do not affect it start no new run.
    look_ = container_.listenSelected(
        settingsProvider, [](const SettingsController& s) { return s.state().lookKey(platformBrightness()); }, this,
        std::function<void(const QString&)>([this](const QString&) { maybePrewarm(); }));
    // Waits for a frame first, so that preparing pages does not delay the first picture of home.
    // Triggers that arrive earlier are dropped, and this call makes up for them.
    FrameScheduler::current().afterNextFrame(this, [this] {
        ready_ = true;
        maybePrewarm();
    });
}

ContinuePrewarm::~ContinuePrewarm() {
    // Leaves no run current, so a step that still compares generations ends instead of preparing
    // another page.
    ++generation_;
}

QString ContinuePrewarm::lookKey() const {
    return container_.read(settingsProvider).state().lookKey(platformBrightness());
}

void ContinuePrewarm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The look key also depends on the platform's brightness, which can change without any change
    // in the settings.
    if (event->type() == QEvent::ApplicationPaletteChange) maybePrewarm();
}

void ContinuePrewarm::maybePrewarm() {
    if (!ready_ || !position_.active()) return;
    const ReadingPositionStream& position = container_.read(readingPositionProvider);
    // Until the position has loaded, a missing row does not yet mean that nothing was saved.
    if (!position.loaded()) return;
    const MushafEdition edition = container_.read(editionProvider);
    // Loaded without a row means no saved position, and page 1 is prepared.
    int page = 1;
    if (const auto& row = position.state()) {
        // A position of another edition names no page of this one.
        if (row->edition != toName(edition)) return;
        page = int(row->page);
    }
    const Target target{edition, page, lookKey()};
    // Several triggers can fire for one change; only the first that sees the new target starts a
    // run.
    if (target == lastTarget_) return;
    lastTarget_ = target;
    (void)prewarm(++generation_, edition, page);
}

// Runs as a chain of continuations on this object, one page at a time. The returned future
// finishes when the pages are done or the run is outdated; a page that fails does not fail it.
QFuture<void> ContinuePrewarm::prewarm(int generation, MushafEdition edition, int page) {
    auto run = std::make_shared<PrewarmRun>();
    run->generation = generation;
    run->edition = edition;
    // Page 50 gives 50, 51, 49, while page 1 gives 1, 2, since page 0 is outside the edition.
    for (const int p : {page, page + 1, page - 1})
        if (p >= 1 && p <= lastPageOf(edition)) run->pages.append(p);
    run->done.start();
    QFuture<void> result = run->done.future();
    auto step = std::make_shared<std::function<void()>>();
    // The step holds itself only through the pending continuation, never in a cycle.
    *step = [this, run, weakStep = std::weak_ptr<std::function<void()>>(step)] {
        if (run->next >= run->pages.size()) {
            run->done.finish();
            return;
        }
        // The strong pointer travels in the continuation and keeps the step alive until its next
        // call. A strong one inside the step itself would keep it alive for good.
        const auto self = weakStep.lock();
        waitForIdle() | thenOn(this, [this, run, self] {
            // Checked after the wait, not before it, because the target may have changed in those
            // up to two seconds.
            if (run->generation != generation_) {
                run->done.finish();
                return;
            }
            // Moves on before the page is prepared, so a page that fails is skipped and not tried
            // again.
            const int p = run->pages[run->next++];
            QFuture<void> prepared;
            try {
                prepared = prepare_(run->edition, p);
            } catch (...) {
                // Turns a direct throw into a failed future, so both kinds of failure reach the
                // handler below, which logs them and goes on with the next page.
                prepared = QtFuture::makeExceptionalFuture(std::current_exception());
            }
            prepared | thenOn(this, [self] { (*self)(); }) | onFailedOn(this, [p, self](const std::exception& e) {
                qDebug().noquote() << QStringLiteral("ContinuePrewarm: page %1 not prepared (%2)")
                                          .arg(p)
                                          .arg(QString::fromUtf8(e.what()));
                (*self)();
            });
        });
    };
    (*step)();
    return result;
}

QFuture<void> ContinuePrewarm::waitForIdle() {
    // Finished waits leave their stopped timers behind; they go with the next wait.
    std::erase_if(idleTimers_, [](const std::unique_ptr<Timer>& t) { return !t->isActive(); });
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    auto rounds = std::make_shared<int>(0);
    // The list owns the timer and the callback holds a plain pointer to it. Growing the list moves
    // the owning pointers, not the timers, so that pointer stays valid.
    Timer* timer = idleTimers_.emplace_back(clock_->createTimer()).get();
    // The timer dies with this view, and the wait with it.
    timer->start(kIdleRoundMs, true, [promise, rounds, timer] {
        // Rounds are counted only while the scheduler is busy. An idle one ends the wait at the
        // first round, after 50 ms, and a busy one at the fortieth, after 40 * 50 = 2000 ms.
        if (!FrameScheduler::current().busy() || ++*rounds >= kIdleRounds) {
            // Stopped first, so that the timer counts as inactive and a later wait can remove it.
            timer->stop();
            promise->finish();
        }
    });
    return promise->future();
}

}  // namespace norvex
