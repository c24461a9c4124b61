#pragma once

// What the two verse screens (the continuous list and the one-verse screen) share in driving
// their reading tracker: it is made through the screens' factory with the reading speed and the
// verse weights of the verse index, and its credits and sessions go to the plan service with the
// screen's entry point. The application hiding ends the session and showing it again shows the
// current verses; a route pushed over the screen's own freezes the counting; every pointer-down
// on the screen is reader activity. Disposal stops watching the route, then ends the session.

#include "core/providers/provider_container.h"
#include "core/router/route_cover_watch.h"
#include "core/router/route_enums.h"
#include "features/khatma/domain/quran_index.h"
#include "features/khatma/domain/reading_tracker.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace norvex {

class KhatmaService;

class VerseReadingBinding : public QObject {
    Q_OBJECT
public:
    // `edition`: the name of the edition the screen shows now.
    VerseReadingBinding(ProviderContainer& container, QWidget* screen, EntryPoint entry, const QString& mode,
                        std::function<QString()> edition);
    ~VerseReadingBinding() override;

    ReadingTracker& tracker() { return *tracker_; }
    // For every rebuild of the screen: the reading speed as it is now.
    void rebuilt();
    // Whether the screen was opened to look one verse up, which then earns no credit itself.
    bool looksUpVerses() const;

protected:
    // Shows the screen's current verses to the tracker again (the application came back).
    virtual void showAgain() = 0;
    // The screen has shown its first frame.
    virtual void firstFrame() {}
    bool eventFilter(QObject* watched, QEvent* event) override;

    ProviderContainer& container_;
    QPointer<QWidget> screen_;
    const EntryPoint entry_;
    const QString mode_;
    const std::function<QString()> edition_;

private:
    double verseWeight(int verseId) const;

    std::shared_ptr<KhatmaService> khatma_;
    std::optional<QuranIndex> index_;
    std::unique_ptr<ReadingTracker> tracker_;
    RouteCoverWatch coverWatch_{[this](bool covered) { tracker_->freeze(covered); }};
    bool framed_ = false;
};

}  // namespace norvex
