// The recomputation of everything that depends on the whole set of plans: the reading day, the
// statuses, the reminders of plans and memorisation goals, and the home-widget data.

#include "core/async/shared_future.h"
#include "features/khatma/services/khatma_service.h"

#include "core/async/future_utils.h"
#include "core/async/then_on.h"
#include "core/async/when_finished.h"
#include "core/util/enum_names.h"
#include "features/home_widgets/services/home_widget_sync.h"
#include "features/home_widgets/services/verse_of_day.h"
#include "features/khatma/domain/reminder_texts.h"
#include "features/khatma/services/hifz_goal_reminders.h"
#include "features/khatma/services/reminder_scheduler.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "l10n/app_localizations.h"
#include "l10n/bilingual_text.h"

#include <QDebug>
#include <QGuiApplication>

namespace norvex {

namespace {

// Days of portions sent to the home widget in one push.
constexpr int kWidgetDays = 14;
// Days of portions handed to the reminder plan for each plan.
constexpr int kReminderDays = 3;

inline constexpr BilingualText noPlanTitle{.ar = u"الختمة", .en = u"Khatma"};
inline constexpr BilingualText noPlanDone{.ar = u"ابدأ ختمة في نورفكس", .en = u"Start a khatma in Norvex"};
inline constexpr BilingualText completeDone{.ar = u"اكتملت الختمة", .en = u"Khatma complete"};
inline constexpr BilingualText portionReadDone{.ar = u"ورد اليوم مقروء", .en = u"Today's portion is read"};
// The spaces belong to these pieces, because the numbers are joined on without a separator.
inline constexpr BilingualText dayOfStart{.ar = u"اليوم ", .en = u"Day "};
inline constexpr BilingualText dayOfMiddle{.ar = u" من ", .en = u" of "};
inline constexpr BilingualText portionStart{.ar = u"من صفحة ", .en = u"Pages "};

void logLine(const QString& line) {
    qDebug().noquote() << line;
}

QString what(const std::exception& e) {
    return QString::fromUtf8(e.what());
}

// A status's portions of the coming days as page pairs of its own page map.
QMap<Day, PagePair> coming(const KhatmahBook& book, const KhatmaStatus& status, const Day& today, int days) {
    // Portions are snapped and turned into pages with the status's own page map, so the numbers
    // fit the edition this plan is read in.
    const Snapper snapper(book.index(), status.pageMap(), isHafsEdition(status.edition()));
    QMap<Day, PagePair> pages;
    const QMap<Day, Wird> wirds = book.planner().upcoming(status.khatmah(), status.ledger(), today, snapper, days);
    // A portion runs from the page where its first verse starts to the page where its last verse
    // ends, so a verse that crosses a page break is covered whole.
    for (auto it = wirds.begin(); it != wirds.end(); ++it)
        pages.insert(it.key(), {status.pageMap().startPageOf(it->from), status.pageMap().endPageOf(it->to)});
    return pages;
}

// The result points into the given list and is valid only while that list lives. Without a plan
// marked primary the first one stands in; null means there are no plans.
const KhatmaStatus* primaryOf(const QList<KhatmaStatus>& statuses) {
    for (const KhatmaStatus& s : statuses)
        if (s.khatmah().isPrimary) return &s;
    return statuses.isEmpty() ? nullptr : &statuses.first();
}

// The label and share of a day within the primary plan's span.
std::optional<std::pair<QString, double>> dayOf(const KhatmaStatus& primary, const Day& day,
                                                const AppLocalizations& l10n) {
    if (!primary.projectedEnd()) return std::nullopt;
    const Day start = primary.khatmah().startDate;
    // Both ends count, hence the +1. A plan started on 1 March and projected to end on 30 March
    // has a = 10 and b = 30 on 10 March, which gives "Day 10 of 30" and a share of one third.
    const qint64 a = day.difference(start) + 1;
    const qint64 b = primary.projectedEnd()->difference(start) + 1;
    // Days before the start (a below 1) or after the projected end (b below a) get no label, which
    // also keeps the share above 0 and at most 1.
    if (a < 1 || b < a) return std::nullopt;
    const NumberFormatter numbers = l10n.numbers();
    return std::pair{l10n.pick(dayOfStart) + numbers(a) + l10n.pick(dayOfMiddle) + numbers(b), double(a) / double(b)};
}

ReminderPlanInput reminderInputs(const KhatmahBook& book, const QList<KhatmaStatus>& statuses, const Day& today,
                                 int dayStartHour, const QDateTime& now) {
    ReminderPlanInput input{.dayStartHour = dayStartHour, .now = now, .today = today};
    for (const KhatmaStatus& s : statuses) {
        const Khatmah& plan = s.khatmah();
        // Only active, unfinished plans with a reminder time go in. The test comes before the
        // portions are computed, so skipped plans cost no planning.
        if (plan.status != KhatmahStatus::active || s.isComplete() || !s.row().reminderTime) continue;
        input.plans.append({.uuid = plan.uuid,
                            .title = plan.title,
                            .minute = int(*s.row().reminderTime),
                            .targetDate = plan.targetDate,
                            .restWeekdays = plan.restWeekdays,
                            .pauses = plan.pauses,
                            .portions = coming(book, s, today, kReminderDays),
                            .recovery = s.recovery(),
                            .openToday = s.wirdProgress().has_value()});
    }
    return input;
}

}  // namespace

bool KhatmaService::isAppInBackground() const {
    // A test set through setAppInBackground takes precedence over the real application state.
    if (appInBackground_) return appInBackground_();
    return QGuiApplication::applicationState() != Qt::ApplicationActive;
}

QFuture<void> KhatmaService::refresh(const QList<Khatmah>& completed) {
    // One at a time: a request during a run is answered by one more run after it, which every
    // request made meanwhile shares, so no older run can leave stale reminders behind it.
    if (refreshRunning_) {
        // Completed plans of all waiting requests are collected for the shared run. If B and C
        // both ask while A runs, two runs happen in total, and the second one reports the
        // completions of B and C together.
        refreshCompleted_ += completed;
        if (!nextRefresh_) {
            nextRefresh_ = std::make_shared<QPromise<void>>();
            nextRefresh_->start();
        }
        // Several callers may wait on this one future, so each follows it through whenReady.
        return whenReady(nextRefresh_->future(), this);
    }
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    startRefresh(completed, promise);
    return whenReady(promise->future(), this);
}

void KhatmaService::startRefresh(const QList<Khatmah>& completed, const std::shared_ptr<QPromise<void>>& promise) {
    // Set before any work starts, so a refresh requested from inside the run queues up instead of
    // starting a second one.
    refreshRunning_ = true;
    QFuture<void> run;
    try {
        run = runRefresh(completed);
    } catch (...) {
        // An exception thrown before a future exists becomes a failed future, so the handler below
        // still runs. Otherwise refreshRunning_ would stay true and every later request would wait
        // forever.
        run = failedFuture(std::current_exception());
    }
    whenFinished(run, this, [this, promise](const QFuture<void>& done) {
        refreshRunning_ = false;
        detail::settleFrom(done, *promise);
        // Both members are emptied before the next run begins, so requests made during that run
        // get a new promise and a new list. The waiting run starts even when this one failed.
        if (nextRefresh_) startRefresh(std::exchange(refreshCompleted_, {}), std::exchange(nextRefresh_, nullptr));
    });
}

QFuture<void> KhatmaService::runRefresh(const QList<Khatmah>& completed) {
    // The reading day is renewed before the statuses are requested. The book and statuses are then
    // passed on together, so reminders and widget data are built from the same set.
    container_->read(todayProvider).refresh();
    return (statuses() | thenOn(this,
                                [this, completed](const QList<KhatmaStatus>& statuses) {
                                    return (book() | thenOn(this,
                                                            [this, completed, statuses](const KhatmahBook& b) {
                                                                return refreshWith(b, statuses, completed);
                                                            }))
                                        .unwrap();
                                }))
        .unwrap();
}

QFuture<void> KhatmaService::refreshWith(const KhatmahBook& book, const QList<KhatmaStatus>& statuses,
                                         const QList<Khatmah>& completed) {
    // Taken once and carried through the asynchronous steps, so reminders and widget agree on the
    // day even if it changes while they wait.
    const Day day = today();
    // Shared because the goals are added in a later continuation, after this method has returned.
    auto input = std::make_shared<ReminderPlanInput>(reminderInputs(book, statuses, day, int(settings().dayStartHour),
                                                                    container_->read(userDatabaseProvider).now()));
    // Completion notices are added only when the program is in the background.
    if (!completed.isEmpty() && isAppInBackground())
        for (const Khatmah& plan : completed)
            input->completed.append(
                {.uuid = plan.uuid, .title = plan.title, .hasReminder = plan.reminderTime.has_value()});

    QFuture<QList<GoalReminderSource>> goals;
    try {
        goals = container_->read(hifzGoalRemindersProvider)->goalPortions(day);
    } catch (...) {
        // A synchronous throw takes the same path as a failed future: it is logged below and
        // replaced by an empty list, so plan reminders are still scheduled without the goals.
        goals = failedFuture<QList<GoalReminderSource>>(std::current_exception());
    }
    return ((goals |
             onFailedOn(this,
                        [](const std::exception& e) {
                            logLine("Hifz goal reminders failed: " + what(e));
                            return QList<GoalReminderSource>();
                        }) |
             thenOn(this,
                    [this, input](const QList<GoalReminderSource>& found) {
                        input->goals = found;
                        // Built only now, since a single list has to hold the notices of plans,
                        // completions and goals: the scheduler call replaces the reminders with
                        // what it is given.
                        const QList<ReminderNotice> notices = buildReminderPlan(*input, localizations());
                        QFuture<void> scheduled;
                        try {
                            scheduled = container_->read(reminderSchedulerProvider)->replaceKhatmaReminders(notices);
                        } catch (...) {
                            scheduled = failedFuture(std::current_exception());
                        }
                        // A scheduling failure is logged and ends here, so the widget data is
                        // still pushed afterwards.
                        return scheduled | onFailedOn(this, [](const std::exception& e) {
                                   logLine("Khatma reminder scheduling failed: " + what(e) + "\n" +
                                           QStringLiteral("in the plan refresh's scheduling step"));
                               });
                    }))
                .unwrap() |
            thenOn(this, [this, book, statuses, day] { return pushWidgetData(book, statuses, day); }))
        .unwrap();
}

QFuture<void> KhatmaService::pushWidgetData(const KhatmahBook& book, const QList<KhatmaStatus>& statuses,
                                            const Day& day) {
    const AppLocalizations& l10n = localizations();
    // The callbacks below capture by value, and capturing the reference would copy the whole
    // table; the pointer avoids that.
    const AppLocalizations* texts = &l10n;  // one of the program's static tables
    const KhatmaStatus* primary = primaryOf(statuses);
    auto data = std::make_shared<WidgetData>();
    data->title = primary ? primary->khatmah().title : l10n.pick(noPlanTitle);
    data->edition = primary ? toName(primary->edition()) : QString();
    data->progress = primary ? primary->progress() : 0.0;
    // For an open plan this is the text for a portion already read; the other two serve a missing
    // and a finished plan, which are pushed without any days.
    data->doneText = l10n.pick(!primary ? noPlanDone : primary->isComplete() ? completeDone : portionReadDone);
    // Reads the data when called, not when created, so the day entries and verse references filled
    // in later are included.
    const auto push = [this, data] { return container_->read(homeWidgetSyncProvider)->updateKhatma(*data); };
    if (!primary || primary->isComplete()) return push();

    const KhatmaStatus status = *primary;
    const QMap<Day, PagePair> days = coming(book, status, day, kWidgetDays);
    const NumberFormatter numbers = l10n.numbers();
    for (auto it = days.begin(); it != days.end(); ++it) {
        WidgetDayEntry entry{.page = it->from, .to = it->to};
        entry.portion =
            l10n.pick(portionStart) + numbers(it->from) + l10n.pick(reminder_texts::pagesTo) + numbers(it->to);
        // A day outside the plan's span, or a plan without a projected end, leaves label and share
        // at their defaults; the page range is still shown.
        if (const auto label = dayOf(status, it.key(), l10n)) {
            entry.dayOf = label->first;
            entry.share = label->second;
        }
        data->days.insert(it.key(), entry);
    }

    // The first verse on each day's first page, in the plan's edition.
    const MushafEdition edition = status.edition();
    const bool arabic = l10n.isArabicLocale();
    return ((whenReady(container_->read(surahsProvider), this) |
             thenOn(this,
                    [this, edition](const QList<SurahRow>& surahs) {
                        return whenReady(container_->read(editionRiwayaDataProvider({edition})), this) |
                               thenOn(this, [surahs](const RiwayaDataPtr& riwaya) {
                                   return std::pair{surahs, riwaya};
                               });
                    }))
                .unwrap() |
            thenOn(this,
                   [=, this](const std::pair<QList<SurahRow>, RiwayaDataPtr>& found) {
                       const QList<SurahRow> surahs = found.first;
                       const RiwayaDataPtr riwaya = found.second;
                       const MushafRepository& repository = container_->read(mushafRepositoryProvider);
                       // Collects one page lookup per day, so the push can wait for all of them.
                       FutureGather gather(this);
                       for (auto it = data->days.begin(); it != data->days.end(); ++it) {
                           // Copied for the callback, which finds its entry by day; the loop
                           // iterator may have moved on by then.
                           const Day key = it.key();
                           gather.add(repository.versesOnPage(it->page, edition, riwaya),
                                      [=](const QList<AyahRow>& verses) {
                                          // Without verses, or with a surah number outside the
                                          // list, the entry keeps its pages but gets no surah or
                                          // reference.
                                          if (verses.isEmpty()) return;
                                          const AyahRow& first = verses.first();
                                          if (first.surah < 1 || first.surah > surahs.size()) return;
                                          // Surah numbers start at 1 and list positions at 0, so
                                          // surah 2 is read from position 1.
                                          const SurahRow& surah = surahs[first.surah - 1];
                                          WidgetDayEntry& entry = data->days[key];
                                          entry.surah = arabic ? surah.nameAr : surah.nameEn;
                                          entry.reference = verseReference(*texts, entry.surah, first.number);
                                      });
                       }
                       // The push comes after the gathered lookups because their callbacks write
                       // into the same data. The true only gives the gather a result to deliver.
                       return (gather.finish([] { return true; }) | thenOn(this, [push](bool) { return push(); }))
                           .unwrap();
                   }))
        .unwrap();
}

}  // namespace norvex
