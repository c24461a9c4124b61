/*
 * Connects a verse screen to its reading tracker and the tracker's results to the plan service. Qt
 * events and application states go in as touches, freezes and session ends; credits and finished
 * sessions come out through callbacks that capture this object. Those callbacks may still run
 * during destruction, so the tracker is ended while the members are alive.
 */
#include "features/khatma/bindings/verse_reading_binding.h"

#include "core/async/when_finished.h"
#include "core/router/router_providers.h"
#include "core/settings/settings_controller.h"
#include "features/khatma/data/khatma_providers.h"
#include "features/khatma/services/khatma_service.h"
#include "features/khatma/services/reading_tracker.h"

#include <QDebug>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>

namespace norvex {

// The screen becomes the QObject parent, so the binding is deleted with it at the latest. The
// edition is kept as a function and asked at each credit, which then carries the edition shown at
// that moment.
VerseReadingBinding::VerseReadingBinding(ProviderContainer& container, QWidget* screen, EntryPoint entry,
                                         const QString& mode, std::function<QString()> edition)
    : QObject(screen),
      container_(container),
      screen_(screen),
      entry_(entry),
      mode_(mode),
      edition_(std::move(edition)),
      khatma_(container.read(khatmaServiceProvider)) {
    ReadingTracker::Options options;
    options.mode = mode;
    options.verseWeight = [this](int verseId) { return verseWeight(verseId); };
    // The storage work is not awaited, and its failure never reaches the tracker or the screen.
    options.onVersesRead = [this](const VerseCredit& credit) {
        (void)khatma_
            ->recordReading(credit.sessionUuid, credit.verses, credit.at, SessionSource::reader, edition_(), entry_,
                            mode_)
            .onFailed([] { qWarning().noquote() << "Reading: verses read could not be recorded"; });
    };
    tracker_ = container.read(readingTrackerFactoryProvider)(
        perUnitOf(container.read(settingsProvider).state().readingSpeed), [](const PageCredit&) {},
        [this](const TrackedSession& session) {
            (void)khatma_->saveReaderSession(sessionRecordOf(session), entry_).onFailed([] {
                qWarning().noquote() << "Reading: the reading session could not be stored";
            });
        },
        std::move(options));
    tracker_->mode = mode;

    // The weights come from the verse index once it is loaded; until then each verse weighs the
    // tracker's default.
    whenFinished(container.read(quranIndexProvider), this, [this](QFuture<QuranIndex> done) {
        try {
            index_ = done.result();
        } catch (...) {
            qWarning().noquote() << "Reading: the verse index could not be loaded; verses weigh the default";
        }
    });

    // Inactive is left alone: the window has lost the focus but may still be visible. Hidden and
    // suspended end the session.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            showAgain();
        else if (state != Qt::ApplicationInactive)
            tracker_->end();
    });
    // Filtering on the application shows presses on the screen's child widgets too, which a filter
    // on the screen alone would miss.
    qApp->installEventFilter(this);
}

VerseReadingBinding::~VerseReadingBinding() {
    qApp->removeEventFilter(this);
    // The watch's callback uses the tracker, so it is detached before the session ends.
    coverWatch_.detach();
    tracker_->end();
}

void VerseReadingBinding::rebuilt() {
    tracker_->perUnit = perUnitOf(container_.read(settingsProvider).state().readingSpeed);
}

bool VerseReadingBinding::looksUpVerses() const {
    return entry_ == EntryPoint::search || entry_ == EntryPoint::tafsir || entry_ == EntryPoint::memorization;
}

double VerseReadingBinding::verseWeight(int verseId) const {
    // The index takes a range of verses; the same id at both ends asks for one verse.
    return index_ ? index_->weightOf(verseId, verseId) : ReadingTracker::_oneVerse(verseId);
}

bool VerseReadingBinding::eventFilter(QObject* watched, QEvent* event) {
    // screen_ turns null when the screen is destroyed, while events of other objects can still
    // arrive here.
    if (!screen_) return false;
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::TouchBegin:
        case QEvent::TabletPress: {
            auto* widget = qobject_cast<QWidget*>(watched);
            // The filter sees presses throughout the program. Only those on the screen or a widget
            // inside it count as activity; an object that is no widget fails the cast.
            if (widget && (widget == screen_ || screen_->isAncestorOf(widget))) tracker_->touch();
            break;
        }
        case QEvent::Show:
            if (watched != screen_) break;
            coverWatch_.attach(*container_.read(appRouterProvider), screen_);
            // A widget gets a Show event each time it is shown again, but firstFrame is to run
            // once. The timer also lets the derived constructor finish before the virtual call.
            if (!framed_) {
                framed_ = true;
                // After the first frame: the items have their boxes by then.
                QTimer::singleShot(0, this, [this] { firstFrame(); });
            }
            break;
        default:
            break;
    }
    return false;
}

}  // namespace norvex
