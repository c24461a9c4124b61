#pragma once

// The reading screen's tracker of reading time and page credit. The real tracker arrives with
// the reading plans' prompts; until then this one keeps the screen's settings and its session
// identifier and reports nothing. Screens make it through readingTrackerFactoryProvider, so
// tests and the later tracker put their own in.

#include "core/providers/provider_container.h"
#include "core/settings/settings_enums.h"
#include "features/khatma/domain/session_record.h"

#include <QDateTime>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace norvex {

// The whole seconds of reading one page of text at a speed.
constexpr int secondsPerPage(ReadingSpeed speed) {
    switch (speed) {
        case ReadingSpeed::slow:
            return 30;
        case ReadingSpeed::medium:
            return 20;
        case ReadingSpeed::fast:
            return 12;
    }
    return 20;
}

// One credited page: when, in which edition, which page, in which session.
struct PageCreditRecord {
    QDateTime time;
    QString edition;
    int page = 0;
    QString sessionId;
    bool operator==(const PageCreditRecord&) const = default;
};

class ReadingTracker {
public:
    using PageCredit = std::function<void(const PageCreditRecord&)>;
    using SessionEnd = std::function<void(const SessionRecord&)>;
    // The reading weight of a page of an edition (by name); 1 when unknown.
    using PageWeight = std::function<double(int page, const QString& edition)>;

    ReadingTracker(std::chrono::seconds minimumPerPage, PageCredit onPageCredit, SessionEnd onSessionEnd,
                   PageWeight pageWeight);
    virtual ~ReadingTracker() = default;

    // Set by the screen at every rebuild.
    QString mode = QStringLiteral("page");  // "scroll" while auto-scroll runs
    std::chrono::seconds minimumPerPage;
    std::optional<int> creditFloor;  // pages up to and including it earn no credit

    // The random identifier of the session open now (made when it opened); empty when none is.
    const QString& sessionId() const { return sessionId_; }

    virtual void showPage(int page, const QString& edition, std::optional<int> secondPage);
    virtual void clearPage(const QDateTime& now);
    virtual void touch();
    virtual void setHeld(bool held);
    virtual void freeze(bool covered);
    virtual void end();

protected:
    PageCredit onPageCredit_;
    SessionEnd onSessionEnd_;
    PageWeight pageWeight_;
    QString sessionId_;
};

using ReadingTrackerFactory = std::function<std::unique_ptr<ReadingTracker>(
    std::chrono::seconds, ReadingTracker::PageCredit, ReadingTracker::SessionEnd, ReadingTracker::PageWeight)>;

inline const Provider<ReadingTrackerFactory> readingTrackerFactoryProvider{
    "readingTrackerFactoryProvider", [](Ref&) {
        return ReadingTrackerFactory([](std::chrono::seconds minimum, ReadingTracker::PageCredit credit,
                                        ReadingTracker::SessionEnd end, ReadingTracker::PageWeight weight) {
            return std::make_unique<ReadingTracker>(minimum, std::move(credit), std::move(end), std::move(weight));
        });
    }};

}  // namespace norvex
