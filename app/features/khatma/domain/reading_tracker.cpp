/*
 * Measures how long pages and verses stay in view and credits those that were shown long enough.
 * The show calls first close what was in view, then start or continue a session and start timing
 * the new content; the close steps compare the elapsed time with the time needed and fire the
 * callbacks. Active time is kept separately by tick, which stops counting a set time after the
 * last touch. Pausing and freezing share changeStop, and ending a session closes everything,
 * resets the state and reports a summary.
 */
#include "features/khatma/domain/reading_tracker.h"

#include <QUuid>

#include <algorithm>
#include <cmath>

namespace norvex {

namespace {

using Duration = ReadingTracker::Duration;

// Lower bounds on the time in view, so a light page or a short verse is not credited after a mere
// glimpse.
constexpr Duration kPageFloor = std::chrono::seconds(5);
constexpr Duration kVerseFloor = std::chrono::seconds(2);

// A duration times a real number, to whole microseconds.
Duration scaled(Duration d, double factor) {
    return Duration(std::llround(double(d.count()) * factor));
}

}  // namespace

SessionRecord sessionRecordOf(const TrackedSession& session) {
    return SessionRecord{.uuid = session.sessionUuid,
                         .startedAt = session.startedAt,
                         .endedAt = session.endedAt,
                         .ranges = session.verses,
                         .activeSeconds = session.activeSeconds,
                         .pages = session.pages,
                         .source = SessionSource::reader,
                         .entryPoint = EntryPoint::other,
                         .mode = session.mode,
                         .edition = session.edition};
}

double ReadingTracker::_one(int, const QString&) {
    return 1.0;
}

// Fallback when no verse weight is supplied: fifteen verses weigh as much as one page does under
// the page fallback.
double ReadingTracker::_oneVerse(int) {
    return 1.0 / 15.0;
}

QString ReadingTracker::randomSessionId() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

ReadingTracker::ReadingTracker(Duration perUnitIn, OnPage onPage, OnSession onSession, Options options)
    : perUnit(perUnitIn),
      mode(std::move(options.mode)),
      onPage_(std::move(onPage)),
      onSession_(std::move(onSession)),
      onVersesRead_(std::move(options.onVersesRead)),
      pageWeight_(options.pageWeight ? std::move(options.pageWeight) : PageWeight(&ReadingTracker::_one)),
      verseWeight_(options.verseWeight ? std::move(options.verseWeight) : VerseWeight(&ReadingTracker::_oneVerse)),
      newSessionId_(options.newSessionId ? std::move(options.newSessionId)
                                         : std::function<QString()>(&ReadingTracker::randomSessionId)),
      clock_(options.clock ? *options.clock : SystemClock::instance()) {}

ReadingTracker::Moment ReadingTracker::moment() const {
    // Wall time stamps credits and sessions, while monotonic time measures durations, so changing
    // the system clock does not distort the time in view.
    return {clock_.now(), clock_.monotonic()};
}

Duration ReadingTracker::neededForPages(const QList<int>& pages) const {
    double weight = 0.0;
    for (int p : pages) weight += pageWeight_(p, edition_);
    // At 60 s per unit, two pages of weight 1 need 120 s. At 2 s per unit the product is only 4 s,
    // so the floor of 5 s for each page raises it to 10 s.
    return std::max(scaled(perUnit, weight), Duration(kPageFloor * int(pages.size())));
}

Duration ReadingTracker::neededForVerse(int verseId) const {
    return neededForWeight(verseWeight_(verseId));
}

Duration ReadingTracker::neededForWeight(double weight) const {
    return std::max(scaled(perUnit, weight), kVerseFloor);
}

// --- Operations ---

void ReadingTracker::touch() {
    const Moment t = moment();
    // tick must run before the touch is moved: with an idle cap of 60 s and 300 s since the last
    // touch, it counts 60 s. Moving the touch first would count the whole gap.
    tick(t);
    lastTouch_ = t.mono;
}

void ReadingTracker::setPaused(bool value) {
    changeStop(paused_, value);
}

void ReadingTracker::freeze(bool covered) {
    changeStop(frozen_, covered);
}

void ReadingTracker::showPage(int page, const QString& edition, std::optional<int> secondPage) {
    const Moment t = moment();
    // The old page is closed while edition_ still names its edition, which both its weight and its
    // credit use. Showing the same page again also goes through here and starts its time anew.
    closePage(t);
    // A session belongs to one edition, so a change ends it and the next line opens another. The
    // second closePage inside endAt does nothing, because the first has cleared pageSince_.
    if (sessionRunning() && edition != edition_) endAt(t);
    startSession(t);
    tick(t);
    lastTouch_ = t.mono;
    edition_ = edition;
    page_ = page;
    secondPage_ = secondPage;
    // While stopped, the page is remembered without a start time; changeStop sets one when
    // counting resumes.
    pageSince_ = counting() ? std::optional(t.mono) : std::nullopt;
}

void ReadingTracker::clearPage() {
    // The page gets its chance of a credit before it is forgotten. The session itself keeps
    // running.
    closePage(moment());
    page_.reset();
    secondPage_.reset();
}

void ReadingTracker::showVerse(int verseId, const QString& edition) {
    const Moment t = moment();
    closeVerse(t);
    startSession(t);
    tick(t);
    lastTouch_ = t.mono;
    if (!edition.isEmpty()) edition_ = edition;
    verse_ = verseId;
    verseSince_ = counting() ? std::optional(t.mono) : std::nullopt;
}

void ReadingTracker::showVerses(const QList<int>& verseIds, const QString& edition) {
    const Moment t = moment();
    closeVerses(t);
    startSession(t);
    // Unlike showPage and showVerse, an update in a running session does not move lastTouch_, so
    // active time still ends at the idle cap after the last touch.
    tick(t);
    if (!edition.isEmpty()) edition_ = edition;
    // Most scroll updates give the list of the update before.
    if (verseIds != lastVerseIds_ || visibleVerses_.size() != visibleDwell_.size() || visibleVerses_.isEmpty()) {
        lastVerseIds_ = verseIds;
        visibleVerses_.clear();
        visibleDwell_.clear();
        for (int id : verseIds) {
            // A verse that scrolls out and returns finds its earlier dwell here and goes on adding
            // to it. visibleDwell_ keeps pointers to these entries, so the container must not move
            // its elements when it grows.
            const auto [entry, entered] = verseDwell_.try_emplace(id);
            VerseDwell* dwell = &entry->second;
            if (!entered && visibleDwell_.contains(dwell)) continue;  // a repeat in this list
            // The weight is asked for once per verse and session, not on each scroll update.
            if (entered) dwell->weight = verseWeight_(id);
            visibleVerses_.append(id);
            visibleDwell_.append(dwell);
        }
    }
    versesSince_ = counting() ? std::optional(t.mono) : std::nullopt;
}

void ReadingTracker::end() {
    endAt(moment());
}

// --- Steps ---

void ReadingTracker::endAt(const Moment& t) {
    if (!sessionRunning()) return;
    // Open views are closed before anything is cleared, since their credits need the session id
    // and decide whether a summary is due.
    closePage(t);
    closeVerse(t);
    closeVerses(t);
    tick(t);
    std::optional<TrackedSession> summary;
    // A session without credits that is also shorter than minSession is dropped without a report.
    if (!creditedPages_.isEmpty() || !creditedVerses_.isEmpty() || activeTime_ >= minSession)
        summary = TrackedSession{.activeSeconds = std::chrono::duration_cast<std::chrono::seconds>(activeTime_).count(),
                                 .edition = edition_,
                                 .endedAt = t.wall,
                                 .mode = mode,
                                 .pages = creditedPages_.size(),
                                 .sessionUuid = *sessionUuid_,
                                 .startedAt = *startedAt_,
                                 .verses = IntervalSet::ofPoints(creditedVerses_.values())};
    // The edition, mode, speed, floors, flags, last touch and active time stay.
    startedAt_.reset();
    sessionUuid_.reset();
    page_.reset();
    secondPage_.reset();
    pageSince_.reset();
    verse_.reset();
    verseSince_.reset();
    versesSince_.reset();
    lastTick_.reset();
    visibleVerses_.clear();
    // These pointers lead into verseDwell_, so they must go whenever that is cleared.
    visibleDwell_.clear();
    lastVerseIds_.clear();
    verseDwell_.clear();
    creditedPages_.clear();
    creditedVerses_.clear();
    // Last, so work the callback starts finds the tracker already reset.
    if (summary && onSession_) onSession_(*summary);
}

void ReadingTracker::startSession(const Moment& t) {
    if (startedAt_) return;
    startedAt_ = t.wall;
    sessionUuid_ = newSessionId_();
    lastTick_ = t.mono;
    lastTouch_ = t.mono;
    // Active time is zeroed here and not in endAt, so the last session's value stays readable
    // until a new one starts.
    activeTime_ = Duration(0);
}

void ReadingTracker::tick(const Moment& t) {
    if (!startedAt_ || !lastTick_) return;
    if (counting()) {
        // With the last touch at 0 s and a cap of 60 s, ticks at 50 s and 100 s add 50 s and 10 s.
        // A tick at 130 s adds nothing, because the counted stretch ends before the previous tick.
        const Duration cap = lastTouch_.value_or(t.mono) + idleCap;
        const Duration until = std::min(t.mono, cap);
        if (until > *lastTick_) activeTime_ += until - *lastTick_;
    }
    // Also while stopped, so a pause or an idle stretch is never counted later.
    lastTick_ = t.mono;
}

void ReadingTracker::closePage(const Moment& t) {
    if (!page_ || !pageSince_) return;
    QList<int> pages{*page_};
    if (secondPage_) pages.append(*secondPage_);
    // Both pages of a spread are credited together or not at all.
    if (t.mono - *pageSince_ >= neededForPages(pages)) {
        for (int p : pages) {
            // Pages up to the floor are never credited, and any other page at most once per
            // session.
            if (pageFloor && p <= *pageFloor) continue;
            if (creditedPages_.contains(p)) continue;
            creditedPages_.insert(p);
            if (onPage_)
                onPage_(PageCredit{.at = t.wall, .edition = edition_, .page = p, .sessionUuid = sessionUuid()});
        }
    }
    // Cleared whether or not the page was credited, so a second close has no effect.
    pageSince_.reset();
}

void ReadingTracker::closeVerse(const Moment& t) {
    if (!verse_ || !verseSince_) return;
    // A single verse must reach its time in one unbroken view; closeVerses, by contrast, adds up
    // separate views.
    if (t.mono - *verseSince_ >= neededForVerse(*verse_)) creditVerses({*verse_}, t);
    verseSince_.reset();
}

void ReadingTracker::closeVerses(const Moment& t) {
    if (!versesSince_ || visibleVerses_.isEmpty()) return;
    const Duration elapsed = t.mono - *versesSince_;
    collected_.clear();
    for (qsizetype i = 0; i < visibleVerses_.size(); ++i) {
        VerseDwell& entry = *visibleDwell_[i];
        // Each visible verse gains the full elapsed time. If a verse needs 4 s, views of 3 s and 2
        // s with a gap between add up to 5 s and credit it.
        entry.dwell += elapsed;
        if (entry.dwell >= neededForWeight(entry.weight)) collected_.append(visibleVerses_[i]);
    }
    // The next interval starts here, so no stretch is added twice. Verses already past their time
    // are collected again on each call, and creditVerses filters them out.
    versesSince_ = t.mono;
    if (!collected_.isEmpty()) creditVerses(collected_, t);
}

void ReadingTracker::creditVerses(const QList<int>& ids, const Moment& t) {
    QList<int> newly;
    for (int id : ids) {
        if (verseFloor && id <= *verseFloor) continue;
        if (creditedVerses_.contains(id)) continue;
        creditedVerses_.insert(id);
        newly.append(id);
    }
    // One callback carries all newly credited verses together; when none is new, it is not called.
    if (!newly.isEmpty() && onVersesRead_)
        onVersesRead_(VerseCredit{.at = t.wall, .sessionUuid = sessionUuid(), .verses = IntervalSet::ofPoints(newly)});
}

void ReadingTracker::changeStop(bool& flag, bool value) {
    const Moment t = moment();
    // Taken before the flag changes. Timers restart only when counting() goes from false to true,
    // so clearing a flag while counting() stays false starts nothing.
    const bool wasStopped = !counting();
    if (value && !wasStopped) {
        // What has been in view long enough is credited now.
        closePage(t);
        closeVerse(t);
        closeVerses(t);
    }
    // The time up to now belongs to the old state, so it is counted or skipped before the flag
    // changes.
    tick(t);
    flag = value;
    if (wasStopped && counting()) {
        // Resuming counts as a touch; otherwise the idle cap could already have run out during the
        // stop.
        lastTouch_ = t.mono;
        if (page_) pageSince_ = t.mono;
        if (verse_) verseSince_ = t.mono;
        if (!visibleVerses_.isEmpty()) versesSince_ = t.mono;
    } else if (!counting()) {
        // Time in view before a stop that did not reach its dwell is lost.
        pageSince_.reset();
        verseSince_.reset();
        // Only the start time goes. The dwell that closeVerses has already added for the visible
        // verses stays in verseDwell_ and counts after resuming.
        versesSince_.reset();
    }
}

}  // namespace norvex
