#pragma once

// The home screen's wrapper that prepares, while home is shown and idle, the page the continue
// card opens and its two neighbours (the page, then the next, then the previous): verse rows,
// frame data and either the compiled drawings or the image page, into the caches the page views
// read, so the reader draws the real page a moment after the picture of it. The target follows
// the saved reading position, the edition in use and the look; a newer target or the wrapper's
// end stops a running prewarm at its next page. It also makes the continue picture store, so
// the saved picture is read while home is shown. UI thread.

#include "core/async/clock.h"
#include "core/providers/provider_container.h"
#include "core/settings/settings_enums.h"

#include <QFuture>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace norvex {

class ContinuePrewarm : public QWidget {
    Q_OBJECT
public:
    // What a prewarm prepares for.
    struct Target {
        MushafEdition edition = MushafEdition::madina1441;
        int page = 0;
        QString look;
        bool operator==(const Target&) const = default;
    };

    // Rounds of waiting for an idle frame scheduler, and their length.
    static constexpr int kIdleRounds = 40;
    static constexpr int kIdleRoundMs = 50;

    // Prepares one page; fails when it cannot.
    using PreparePage = std::function<QFuture<void>(MushafEdition edition, int page)>;

    // Shows `child` unchanged; `clock` times the waits for idle frames; `prepare` is
    // prewarmPage over `container` unless given.
    ContinuePrewarm(ProviderContainer& container, QWidget* child, Clock* clock = &SystemClock::instance(),
                    PreparePage prepare = {}, QWidget* parent = nullptr);
    ~ContinuePrewarm() override;

    QWidget* child() const { return child_; }
    const std::optional<Target>& lastTarget() const { return lastTarget_; }
    int generation() const { return generation_; }
    bool ready() const { return ready_; }

    // Recomputes the target and starts a prewarm when it changed.
    void maybePrewarm();
    // Prepares `page`, `page` + 1 and `page` - 1 of `edition` in this order, each after the
    // frame scheduler went idle, until `generation` is no longer the current one.
    QFuture<void> prewarm(int generation, MushafEdition edition, int page);
    // Completes once no frame is pending, after 50 ms at least and 2 s at most.
    QFuture<void> waitForIdle();

protected:
    void changeEvent(QEvent* event) override;

private:
    QString lookKey() const;

    ProviderContainer& container_;
    QWidget* child_;
    Clock* clock_;
    PreparePage prepare_;
    std::optional<Target> lastTarget_;
    int generation_ = 0;
    bool ready_ = false;
    Subscription position_;
    Subscription edition_;
    Subscription look_;
    std::vector<std::unique_ptr<Timer>> idleTimers_;
};

}  // namespace norvex
