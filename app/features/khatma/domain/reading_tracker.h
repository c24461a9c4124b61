#pragma once

// Turns what a reading screen shows, and for how long, into reading credit. It knows nothing of
// plans or storage: a screen hands it the page, pages or verses on screen; it keeps the time and
// reports each page and each group of verses that stayed in view long enough, and one summary per
// reading session. An item earns its credit once its uninterrupted time in view reaches a dwell
// that grows with the text it holds (with a floor per item); active time is measured apart and
// stops growing a while after the last sign of the reader.
//
// Every duration is measured on the clock's monotonic reading, so a changed wall clock can neither
// credit a page that was not in view long enough nor add idle time; the times recorded in the
// credits and the summary are wall-clock times.

#include "core/async/clock.h"
#include "features/khatma/domain/interval_set.h"
#include "features/khatma/domain/session_record.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>
#include <unordered_map>

namespace norvex {

struct PageCredit {
    QDateTime at{};
    QString edition{};
    int page = 0;
    QString sessionUuid{};
    bool operator==(const PageCredit&) const = default;
};

struct VerseCredit {
    QDateTime at{};
    QString sessionUuid{};
    IntervalSet verses{};  // the ids newly credited
    bool operator==(const VerseCredit&) const = default;
};

struct TrackedSession {
    qint64 activeSeconds = 0;  // whole seconds, the fraction dropped
    QString edition{};
    QDateTime endedAt{};
    QString mode{};
    qint64 pages = 0;
    QString sessionUuid{};
    QDateTime startedAt{};
    IntervalSet verses{};
    bool operator==(const TrackedSession&) const = default;
};

// The summary as the plan store keeps a reader's session (source and entry are the service's).
SessionRecord sessionRecordOf(const TrackedSession& session);

// What a tracker is made with besides its speed and its two callbacks. A function left empty
// takes the tracker's default: weights of `_one` and `_oneVerse`, a random session id.
struct ReadingTrackerOptions {
    QString mode = QStringLiteral("page");
    std::function<void(const VerseCredit&)> onVersesRead{};
    std::function<double(int page, const QString& edition)> pageWeight{};
    std::function<double(int verseId)> verseWeight{};
    Clock* clock = nullptr;  // the system clock when not given
    std::function<QString()> newSessionId{};
};

class ReadingTracker {
public:
    using Duration = std::chrono::microseconds;
    using OnPage = std::function<void(const PageCredit&)>;
    using OnSession = std::function<void(const TrackedSession&)>;
    using OnVersesRead = std::function<void(const VerseCredit&)>;
    using PageWeight = std::function<double(int page, const QString& edition)>;
    using VerseWeight = std::function<double(int verseId)>;

    static double _one(int page, const QString& edition);
    static double _oneVerse(int verseId);
    static QString randomSessionId();

    using Options = ReadingTrackerOptions;

    ReadingTracker(Duration perUnit, OnPage onPage, OnSession onSession, Options options = {});
    virtual ~ReadingTracker() = default;

    // Set by the screens directly, at every rebuild.
    Duration perUnit;
    QString mode{};
    std::optional<int> pageFloor;   // pages up to and including it earn no credit
    std::optional<int> verseFloor;  // the same for verse ids

    static constexpr Duration minSession = std::chrono::seconds(20);
    static constexpr Duration idleCap = std::chrono::seconds(180);

    virtual void touch();
    virtual void setPaused(bool paused);
    virtual void freeze(bool covered);
    virtual void showPage(int page, const QString& edition, std::optional<int> secondPage);
    virtual void clearPage();
    virtual void showVerse(int verseId, const QString& edition);
    virtual void showVerses(const QList<int>& verseIds, const QString& edition);
    virtual void end();

    // The running session's id; empty when none runs.
    QString sessionUuid() const { return sessionUuid_.value_or(QString()); }
    bool sessionRunning() const { return startedAt_.has_value(); }
    bool counting() const { return !frozen_ && !paused_; }
    Duration activeTime() const { return activeTime_; }
    const QString& edition() const { return edition_; }

    // The time the pages on screen (one, or both of a spread) and one verse must stay in view.
    Duration neededForPages(const QList<int>& pages) const;
    Duration neededForVerse(int verseId) const;
    Duration neededForWeight(double verseWeight) const;

protected:
    const OnPage onPage_;
    const OnSession onSession_;
    const OnVersesRead onVersesRead_;
    const PageWeight pageWeight_;
    const VerseWeight verseWeight_;
    const std::function<QString()> newSessionId_;

private:
    // One reading of the clock, used throughout an operation.
    struct Moment {
        QDateTime wall;
        Duration mono;
    };
    Moment moment() const;
    void endAt(const Moment& t);
    void startSession(const Moment& t);
    void tick(const Moment& t);
    void closePage(const Moment& t);
    void closeVerse(const Moment& t);
    void closeVerses(const Moment& t);
    void creditVerses(const QList<int>& ids, const Moment& t);
    void changeStop(bool& flag, bool value);

    Clock& clock_;
    std::optional<QDateTime> startedAt_;
    std::optional<QString> sessionUuid_;
    QString edition_;
    std::optional<int> page_;
    std::optional<int> secondPage_;
    std::optional<Duration> pageSince_;
    QSet<int> creditedPages_;
    std::optional<int> verse_;
    std::optional<Duration> verseSince_;
    QSet<int> creditedVerses_;
    // How long a verse of the list has been in view, and its weight, read once when it entered.
    struct VerseDwell {
        Duration dwell{0};
        double weight = 0.0;
    };
    // The list runs at every scroll update: its storage is kept between calls, and an entry's
    // address stays put in the node-based map while others are added.
    QList<int> visibleVerses_;         // in the order given, each once
    QList<VerseDwell*> visibleDwell_;  // the entries of visibleVerses_, in the same order
    QList<int> lastVerseIds_;          // the list as last given, repeats included
    QList<int> collected_;             // scratch of closeVerses
    std::optional<Duration> versesSince_;
    std::unordered_map<int, VerseDwell> verseDwell_;
    bool frozen_ = false;
    bool paused_ = false;
    Duration activeTime_{0};
    std::optional<Duration> lastTick_;
    std::optional<Duration> lastTouch_;
};

}  // namespace norvex
