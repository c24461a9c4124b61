/*
 * Runs the prayer tracker page. The constructor fixes today and opens the subscriptions and the
 * live marks of the shown day; build() then creates the widgets and fills them from that state.
 * Taps open a sheet or write through the repository, and the live marks report back through
 * showMarks(), which redraws the day card and the mark-all button. The week summary is not live,
 * so raiseRefresh() has to follow a sheet or a mark-all to have it read again. Listeners may fire
 * before build(), which is why the show functions check their widgets for null.
 */
#include "features/prayer/presentation/prayer_tracker_screen.h"

#include "core/async/then_on.h"
#include "core/router/screen_registry.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/routed_chrome.h"
#include "core/ui/kit/snack_bar.h"
#include "core/ui/norvex_tokens.h"
#include "core/ui/theme.h"
#include "core/util/enum_names.h"
#include "features/prayer/domain/hijri_occasions.h"
#include "features/prayer/domain/prayer_window.h"
#include "features/prayer/presentation/prayed_sheet.h"
#include "features/prayer/presentation/prayer_day_card.h"
#include "features/prayer/presentation/prayer_log_text.h"
#include "features/prayer/presentation/prayer_qada_card.h"
#include "features/prayer/presentation/prayer_texts.h"
#include "features/prayer/presentation/prayer_tracker_clock.h"
#include "features/prayer/presentation/prayer_tracker_rules.h"
#include "features/prayer/presentation/prayer_week_card.h"
#include "l10n/app_localizations.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace norvex {

using namespace Qt::Literals::StringLiterals;

namespace {

// `step` is a short Latin-1 word for the action that failed; with "week" the line reads:
// PrayerTrackerScreen: week failed (reason).
void logTrackerFailure(const char* step, const std::exception& e) {
    qWarning().noquote() << u"PrayerTrackerScreen: "_s + QLatin1String(step) + u" failed ("_s +
                                QString::fromUtf8(e.what()) + u")"_s;
}

TextStyle mutedNote(const Theme& t) {
    return t.text.bodySmall.withSize(13).withColour(tokenMuted(t));
}

}  // namespace

PrayerTrackerScreen::PrayerTrackerScreen(ProviderContainer& container, const RouteMatch& match, QWidget* parent)
    : RoutedPage(container, parent), location_(match.location.toString()), markKind_(markOf(match)) {
    setObjectName(u"PrayerTrackerScreen"_s);
    // Both days are measured by the prayer settings, as in markAllAvailable(), so that the page
    // and the rule agree on where today ends.
    today_ = prayerToday(container_.read(prayerSettingsProvider).state(), now());
    day_ = today_;
    settings_ = container_.listen(prayerSettingsProvider, this, [this] { showMarkAll(); });
    // An exception here still leaves a page that opens: with available_ off, the week and the
    // counts are not read, marking all is disabled, and showMarks() gives the day card a "no log"
    // view in place of an empty one.
    try {
        // Counts that arrive before build() find no card and are dropped; build() reads the
        // current value itself.
        qada_ = container_.listen(qadaCountsProvider, this, [this] {
            if (qadaCard_) qadaCard_->setCounts(container_.read(qadaCountsProvider).valueOr(QadaCounts()));
        });
        watchDay();
    } catch (const std::exception& e) {
        logTrackerFailure("open", e);
        available_ = false;
    }
}

QDateTime PrayerTrackerScreen::now() const {
    return container_.read(prayerTrackerClockProvider)->now();
}

QString PrayerTrackerScreen::weekIdentity() const {
    return u"week-"_s + QString::number(refresh_) + u"-"_s + prayerLogDayKey(today_);
}

QWidget* PrayerTrackerScreen::build() {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 8, 16, 24);
    column->setSpacing(12);

    // 1. The day line.
    auto* line = new QHBoxLayout;
    line->setSpacing(4);
    // The row is mirrored in a right-to-left layout, so the previous button stands on the right
    // there and its chevron has to point right. The icons are swapped, not the buttons.
    const bool rtl = isRtl(this);
    previous_ =
        new KitIconButton(rtl ? u"chevron_right"_s : u"chevron_left"_s, l10n.pick(prayer_texts::previousDay), body);
    previous_->setObjectName(u"tracker-prev"_s);
    connect(previous_, &QAbstractButton::clicked, this, [this] { showDay(day_.addDays(-1)); });
    next_ = new KitIconButton(rtl ? u"chevron_left"_s : u"chevron_right"_s, l10n.pick(prayer_texts::nextDay), body);
    next_->setObjectName(u"tracker-next"_s);
    connect(next_, &QAbstractButton::clicked, this, [this] { showDay(day_.addDays(1)); });
    auto* date = prayerLogText(
        {}, [](const Theme& t) { return t.text.titleMedium.withSize(17).withWeight(700); }, body);
    date->setObjectName(u"tracker-day-line"_s);
    date->setAlignment(Qt::AlignCenter);
    date->setHeading(true);
    dayLine_ = date;
    line->addWidget(previous_);
    line->addWidget(date, 1);
    line->addWidget(next_);
    column->addLayout(line);

    // 2. The day card, 3. marking all.
    dayCard_ = new PrayerDayCard(body);
    connect(dayCard_, &PrayerDayCard::rowPressed, this, [this](PrayerKind kind) { openSheet(kind); });
    column->addWidget(dayCard_);
    markAll_ = new KitButton(ButtonKind::filled, l10n.pick(prayer_texts::prayedThemAll), body);
    markAll_->setObjectName(u"tracker-mark-all"_s);
    markAll_->setIconName(u"done_all"_s);
    markAll_->setFixedHeight(48);
    markAll_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(markAll_, &QAbstractButton::clicked, this, [this] { markAll(); });
    column->addWidget(markAll_);
    markAllNote_ = prayerLogText(l10n.pick(prayer_texts::afterIsha), mutedNote, body);
    markAllNote_->setObjectName(u"tracker-mark-all-note"_s);
    markAllNote_->setAlignment(Qt::AlignCenter);
    column->addWidget(markAllNote_);

    // 4. The week.
    weekCard_ = new PrayerWeekCard(body);
    column->addWidget(weekCard_);

    // 5. and 6. The missed prayers.
    auto* qada = prayerLogText(
        l10n.pick(prayer_texts::qada), [](const Theme& t) { return t.text.titleMedium.withSize(17).withWeight(700); },
        body);
    qada->setHeading(true);
    column->addSpacing(4);
    column->addWidget(qada);
    column->addWidget(prayerLogText(l10n.pick(prayer_texts::qadaNote), mutedNote, body));
    qadaCard_ = new PrayerQadaCard(body);
    connect(qadaCard_, &PrayerQadaCard::adjust, this,
            [this](PrayerKind kind, qint64 delta) { adjustQada(kind, delta); });
    column->addWidget(qadaCard_);
    column->addStretch(1);

    LookScaffold* page = titledPage(this, l10n.pick(prayer_texts::myPrayers), body,
                                    {.scaffold = {.maxWidth = 760}, .navigator = routerRailNavigator(container_)});
    page->setLocation(QStringLiteral("/prayer/tracker"));  // the rail marks My prayers
    // Runs once the widgets above exist. It also sets the mark-all button and, through
    // showMarkAll(), starts the wait for isha.
    showMarks();
    // week_ holds the last summary read, so a page built again shows it at once, and loadWeek()
    // then reads only if the identity has changed.
    weekCard_->setSummary(week_);
    loadWeek();
    // The counts come from the log the constructor tried to open, so they are read only if that
    // succeeded. Until a value arrives the card gets default counts.
    if (available_) qadaCard_->setCounts(container_.read(qadaCountsProvider).valueOr(QadaCounts()));
    // markOpened_ keeps a second build() from raising the sheet of the same link again.
    if (markKind_ && !markOpened_) {
        markOpened_ = true;
        openMarkSheet(*markKind_);
    }
    return page;
}

std::optional<PrayerKind> PrayerTrackerScreen::markOf(const RouteMatch& match) {
    return tryFromName<PrayerKind>(match.argument(u"mark"_s).toString());
}

void PrayerTrackerScreen::setMatch(const RouteMatch& match) {
    // The page is kept when a link for a prayer arrives while it is open: the link still asks
    // for that prayer's sheet. The same match again (another page came or went above) asks
    // nothing new.
    const QString location = match.location.toString();
    if (location == location_) return;
    // Stored even when the new link names no prayer: going from a link with a mark to a plain one
    // and back then asks for the sheet again.
    location_ = location;
    if (const std::optional<PrayerKind> kind = markOf(match)) {
        markKind_ = kind;
        // If the page is not built yet, this keeps build() from opening a second sheet for the
        // same link.
        markOpened_ = true;
        openMarkSheet(*kind);
    }
}

void PrayerTrackerScreen::openMarkSheet(PrayerKind kind) {
    // After the first frame, so the sheet rises over the page rather than before it.
    QTimer::singleShot(0, this, [this, kind] {
        // The sheet's answer is ignored: either way the week is read again, which at worst repeats
        // the same summary. As `this` is the timer's context, a page destroyed before the event
        // loop turns opens no sheet.
        showPrayedSheet(this, container_, kind, today_, std::nullopt) | thenOn(this, [this](bool) { raiseRefresh(); });
    });
}

void PrayerTrackerScreen::showDay(const QDate& day) {
    // With today the 10th, asking for the 12th gives the 10th. If the 10th is already shown, the
    // next line returns and its live marks are kept.
    const QDate next = std::min(day, today_);
    if (next == day_) return;
    day_ = next;
    if (available_) {
        try {
            watchDay();
        } catch (const std::exception& e) {
            logTrackerFailure("watch", e);
        }
    }
    showMarks();
}

// Moves the live marks to day_. The old connection goes first, or changes to the day left behind
// would still redraw the page. The listener given to the container is empty because changes arrive
// through the notifier's own signal; the subscription is held until the next day replaces it.
void PrayerTrackerScreen::watchDay() {
    QObject::disconnect(dayConnection_);
    const auto handle = dayMarksProvider(prayerLogDayKey(day_));
    dayMarks_ = container_.read(handle);
    daySubscription_ = container_.listen(handle, this, [] {});
    dayConnection_ = connect(dayMarks_.get(), &LiveNotifier::changed, this, [this] { showMarks(); });
}

void PrayerTrackerScreen::showMarks() {
    // dayLine_ stands for the whole build: once it is set, next_ and dayCard_ are used without a
    // check of their own.
    if (!dayLine_) return;
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    const QString line = gregorianDayText(l10n, day_);
    // Every change of marks comes through here, so the line is announced to screen readers only
    // when the day itself has changed.
    if (dayLine_->text() != line) {
        dayLine_->setText(line);
        dayLine_->setAccessibleName(line);
        announceNameChange(dayLine_);
    }
    next_->setEnabled(day_ < today_);
    std::optional<DayMarksView> view = dayMarks_ ? dayMarks_->value() : std::nullopt;
    if (!available_) view = DayMarksView{{}, u"no log"_s};
    dayCard_->setMarks(view);
    showMarkAll();
}

// Chooses between three states. With all five marked, the button and its note are hidden. With
// today at noon and two marked, the button is shown but off, with the note under it. Once isha has
// begun, or on an earlier day, the button is on and the note is hidden. Marks that are still
// loading or have failed keep the button off.
void PrayerTrackerScreen::showMarkAll() {
    if (!markAll_) return;
    const std::optional<DayMarksView> view = dayMarks_ ? dayMarks_->value() : std::nullopt;
    const bool failed = !available_ || (view && view->failed());
    const bool allMarked = view && !failed && view->marks.size() >= qsizetype(kFivePrayers.size()) &&
                           std::all_of(kFivePrayers.begin(), kFivePrayers.end(),
                                       [&](PrayerKind kind) { return view->marks.contains(kind); });
    const bool enabled =
        !failed && view.has_value() && markAllAvailable(container_.read(prayerSettingsProvider).state(), day_, now());
    markAll_->setVisible(!allMarked);
    markAll_->setEnabled(enabled);
    markAllNote_->setVisible(!allMarked && !enabled);
    // Armed afresh on each pass, so a change of day, place or settings moves the wait or drops it.
    waitForIsha();
}

// Works from the tracker's clock for both the time and the timer, so a test's clock drives the two
// together. At 18:00 with isha at 19:30 the wait is 5,400,000 ms. The timer comes back here
// through showMarkAll(): if isha has begun the wait is no longer positive and nothing is armed,
// and if it fired slightly early it is armed for the rest.
void PrayerTrackerScreen::waitForIsha() {
    const PrayerSettings& settings = container_.read(prayerSettingsProvider).state();
    Clock* clock = container_.read(prayerTrackerClockProvider);
    const QDateTime at = clock->now();
    // Stopped before the checks below, so that leaving today or losing the place also ends an
    // earlier wait.
    if (ishaTimer_) ishaTimer_->stop();
    if (day_ != today_ || !settings.place || prayerToday(settings, at) != today_) return;
    const qint64 wait = at.msecsTo(computePrayerDay(*settings.place, today_, settings)[PrayerKind::isha]);
    if (wait <= 0) return;
    if (!ishaTimer_) ishaTimer_ = clock->createTimer();
    ishaTimer_->start(wait, false, [this] { showMarkAll(); });
}

void PrayerTrackerScreen::loadWeek() {
    if (!weekCard_ || !available_) return;
    const QString identity = weekIdentity();
    // weekLoaded_ is set only when a summary arrives, so after a failed read the next call tries
    // again.
    if (weekLoaded_ == identity) return;
    // The summary shown stays until the new one arrives (a mark's refresh takes a moment), so the
    // page below it does not jump; only the first read shows the empty space.
    container_.read(prayerLogRepositoryProvider).weekSummary(today_) |
        thenOn(this,
               [this, identity](const WeekSummary& summary) {
                   // Drops a late answer: if refresh_ went from 1 to 2 during the read, this
                   // summary belongs to week-1 and the read for week-2 will bring the newer one.
                   if (identity != weekIdentity()) return;
                   weekLoaded_ = identity;
                   week_ = summary;
                   if (weekCard_) weekCard_->setSummary(summary);
               }) |
        onFailedOn(this, [](const std::exception& e) { logTrackerFailure("week", e); });
}

void PrayerTrackerScreen::raiseRefresh() {
    // Counted up before loadWeek(), which would otherwise find the identity already loaded and
    // return.
    ++refresh_;
    loadWeek();
}

void PrayerTrackerScreen::openSheet(PrayerKind kind) {
    const std::optional<DayMarksView> view = dayMarks_ ? dayMarks_->value() : std::nullopt;
    // The contains() check matters because looking up a missing kind would give a default value
    // that passes for a real mark.
    const std::optional<PrayedHow> current =
        view && view->marks.contains(kind) ? std::optional(view->marks.value(kind)) : std::nullopt;
    showPrayedSheet(this, container_, kind, day_, current) | thenOn(this, [this](bool) { raiseRefresh(); });
}

void PrayerTrackerScreen::markAll() {
    const std::optional<DayMarksView> view = dayMarks_ ? dayMarks_->value() : std::nullopt;
    // The repository is handed the marks that already stand, so nothing is written while they are
    // unknown.
    if (!view || view->failed()) return;
    container_.read(prayerLogRepositoryProvider).markAllOnTime(day_, view->marks) |
        thenOn(this, [this] { raiseRefresh(); }) |
        onFailedOn(this, [this](const std::exception& e) { tellFailure("mark all", e); });
}

void PrayerTrackerScreen::adjustQada(PrayerKind kind, qint64 delta) {
    // Success needs no step here, as new counts reach the card through the listener set in the
    // constructor. The chain carries a qint64, so the failure handler has to return one; the 0 is
    // not used.
    container_.read(prayerLogRepositoryProvider).adjustQada(kind, delta) |
        onFailedOn(this, [this](const std::exception& e) {
            tellFailure("qada", e);
            return qint64(0);
        });
}

// For writes the user asked for, which must not fail silently. A failed read of the week is only
// logged.
void PrayerTrackerScreen::tellFailure(const char* step, const std::exception& e) {
    logTrackerFailure(step, e);
    showSnackBar(this, {.message = AppLocalizations::of(*this).pick(prayer_texts::couldNotSave),
                        .key = u"tracker-save-failed"_s});
}

void registerPrayerTrackerScreen() {
    // The static is initialised once, so calling this function again adds no second entry.
    static const bool once = [] {
        ScreenRegistry::add(u"PrayerTrackerScreen"_s, [](const RouteMatch& match, ProviderContainer& c) {
            return new PrayerTrackerScreen(c, match);
        });
        return true;
    }();
    (void)once;
}

}  // namespace norvex
