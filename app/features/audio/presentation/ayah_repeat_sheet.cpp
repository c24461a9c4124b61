/*
 * Lets a listener choose a verse range, repeat counts and a pause, and hands the choices to the
 * player. The verse list comes through a provider: `load()` reads it, and `rebuild()` then
 * replaces the whole body with a progress ring, a note or the controls. A choice is written to a
 * member first and schedules a rebuild afterwards, so the members hold the state and the widgets
 * are disposable. Pressing start copies the members into a plan, closes the enclosing bottom sheet
 * and leaves a coroutine to store the settings before it plays.
 */
#include "features/audio/presentation/ayah_repeat_sheet.h"

#include "core/async/shared_future.h"
#include "core/async/when_finished.h"
#include "core/providers/provider_scope.h"
#include "core/settings/settings_controller.h"
#include "core/ui/kit/anchored_menu.h"
#include "core/ui/kit/bottom_sheet.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_dropdown.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/look_theme_scope.h"
#include "core/ui/kit/progress_indicators.h"
#include "core/ui/kit/wrap_box.h"
#include "features/audio/data/reciter_providers.h"
#include "features/audio/presentation/audio_texts.h"
#include "features/audio/presentation/option_parts.h"
#include "features/audio/services/recitation_controller.h"
#include "features/mushaf/data/mushaf_providers.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <set>

namespace norvex {

namespace {

// The set drops duplicates and sorts, so rows for verses 3, 1, 3 and 0 come out as 1, 3. The
// pickers rely on the ascending order.
QList<qint64> repeatVersesOf(const QList<AyahTimingRow>& rows) {
    std::set<qint64> verses;
    for (const AyahTimingRow& row : rows)
        if (row.ayah > 0) verses.insert(row.ayah);
    return QList<qint64>(verses.begin(), verses.end());
}

template <std::size_t N>
bool offered(const std::array<qint64, N>& values, qint64 value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

// The plan is taken by value because the coroutine runs on after its caller has returned; a
// reference could dangle after the first suspension.
Async<void> startRepeatingAsync(RecitationController* controller, SettingsController* settings, RepeatPlan plan) {
    // Each write is awaited before the next one begins, so the three settings are stored in a
    // fixed order and playback comes after them.
    const QFuture<void> verseCount = settings->setVerseRepeat(plan.verseRepeat);
    co_await on(controller, verseCount);
    const QFuture<void> passageCount = settings->setRepeat(plan.repeat);
    co_await on(controller, passageCount);
    const QFuture<void> silence = settings->setRepeatSilence(plan.silenceSeconds);
    co_await on(controller, silence);
    // The ends may come in either order: 7 and 3 play as 3 to 7.
    const qint64 first = std::min(plan.from, plan.to);
    const qint64 last = std::max(plan.from, plan.to);
    // A single verse is played as a passage repeated `verseRepeat` times with each verse once.
    // With `verseRepeat` 5 and `repeat` 3 it is heard 5 times, not 15, although the 3 has still
    // been stored as the passage count.
    const bool one = first == last;
    const QFuture<void> played = controller->play(plan.surah, {.from = first,
                                                               .to = last,
                                                               .repeat = one ? plan.verseRepeat : plan.repeat,
                                                               .verseRepeat = one ? 1 : plan.verseRepeat,
                                                               .silence = std::chrono::seconds(plan.silenceSeconds)});
    co_await on(controller, played);
}

}  // namespace

QFuture<QList<qint64>> repeatableVersesOf(Ref& ref, const RepeatVersesKey& key) {
    const MushafRepository& repository = ref.watch(mushafRepositoryProvider);
    QObject* scope = providerScope(ref);
    const qint64 surah = key.surah;
    const auto timingsOf = [&repository, scope, surah](std::optional<qint64> reciter) -> QFuture<QList<qint64>> {
        // Having no reciter is not an error: the list is empty, and the sheet shows its note about
        // missing verse timings instead of a failure.
        if (!reciter) return QtFuture::makeReadyFuture(QList<qint64>());
        return whenReady(repository.ayahTimings(*reciter, surah), scope,
                         [](const QList<AyahTimingRow>& rows) { return repeatVersesOf(rows); });
    };
    // A reciter named in the key wins. The current reciter is then not watched, so a change of it
    // does not touch this list.
    if (key.reciterId) return timingsOf(key.reciterId);
    return whenReady(ref.watch(currentReciterProvider), scope, [timingsOf](const std::optional<ReciterRow>& reciter) {
        return timingsOf(reciter ? std::optional<qint64>(reciter->id) : std::nullopt);
    });
}

QFuture<void> startRepeating(RecitationController& controller, SettingsController& settings, RepeatPlan plan) {
    return startRepeatingAsync(&controller, &settings, plan);
}

AyahRepeatSheet::AyahRepeatSheet(ProviderContainer& container, qint64 surah, qint64 from, std::optional<qint64> to,
                                 std::optional<qint64> reciterId, QWidget* parent)
    : QWidget(parent),
      container_(container),
      surah_(surah),
      reciterId_(reciterId),
      from_(from),
      to_(to.value_or(from)) {
    setObjectName(QStringLiteral("ayah-repeat-sheet"));
    const AppSettings& s = container_.read(settingsProvider).state();
    // A stored count without a chip falls back to a default: 4 becomes 3 for the verse and 1 for
    // the passage. A stored 0 is kept, because it is one of the choices.
    verseRepeat_ = offered(counts, s.verseRepeat) ? s.verseRepeat : 3;
    repeat_ = offered(counts, s.repeat) ? s.repeat : 1;
    // The pause is clamped rather than replaced, so a stored 9 becomes 5. Every whole number from
    // 0 to 5 has a chip.
    pause_ = std::clamp(s.repeatSilence, qint64(0), qint64(5));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 0, 16, 16);
    column->setSpacing(0);
    // The listener keeps the verse list while the sheet is open; a list read anew is followed.
    verseList_ = container_.listen(repeatableVersesProvider({reciterId_, surah_}), this,
                                   [this] { QTimer::singleShot(0, this, [this] { load(); }); });
    // The first read does not wait for the listener, so a body exists by the time the constructor
    // ends.
    load();
}

// Shows the ring, then reads the list. Reading the provider may throw at once; that is turned into
// a failed future, so an immediate and a later failure end in the same handler.
void AyahRepeatSheet::load() {
    status_ = Status::loading;
    rebuild();
    // Reads can overlap. If a second load starts while the first is pending, `loads_` is 2 and the
    // answer with ticket 1 is dropped, whichever arrives first.
    const qint64 ticket = ++loads_;
    QFuture<QList<qint64>> verses;
    try {
        verses = container_.read(repeatableVersesProvider({reciterId_, surah_}));
    } catch (...) {
        verses = QtFuture::makeExceptionalFuture<QList<qint64>>(std::current_exception());
    }
    whenFinished(verses, this, [this, ticket](QFuture<QList<qint64>> done) {
        if (ticket != loads_) return;  // a newer read took over
        try {
            // If taking the outcome throws, `verses_` keeps its former content, but the failed
            // status keeps it off the screen.
            verses_ = detail::outcomeOf(done);
            status_ = Status::loaded;
        } catch (...) {
            status_ = Status::failed;
        }
        rebuild();
    });
}

void AyahRepeatSheet::scheduleRebuild() {
    // Rebuilt after the event that made the choice, never inside a control's own handler.
    if (rebuildPending_) return;
    // The flag makes several choices in one turn of the event loop share one rebuild. It is
    // cleared before `rebuild()` runs, so a choice made during that can schedule another.
    rebuildPending_ = true;
    QTimer::singleShot(0, this, [this] {
        rebuildPending_ = false;
        rebuild();
    });
}

// Deletes the old body with its controls at once, which is why a control's handler must come here
// through `scheduleRebuild()`. `start_` pointed into that body, so it is reset and stays null
// unless the controls are built.
void AyahRepeatSheet::rebuild() {
    delete body_;
    start_ = nullptr;
    body_ = new QWidget(this);
    auto* column = new QVBoxLayout(body_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    column->addWidget(optionHeading(l10n.pick(audio_texts::repeatTitle)));
    switch (status_) {
        case Status::loading:
            column->addWidget(new ProgressRing(body_), 0, Qt::AlignHCenter);
            break;
        case Status::failed:
            column->addWidget(optionNote(l10n.pick(audio_texts::couldNotPlay)));
            break;
        case Status::loaded:
            if (verses_.isEmpty())
                column->addWidget(optionNote(l10n.pick(audio_texts::noVerseTiming)));
            else
                buildControls(*column);
            break;
    }
    // The cast holds because the constructor installs a `QVBoxLayout`. The deleted body has
    // already left that layout, so the new one is its only item.
    static_cast<QVBoxLayout*>(layout())->addWidget(body_, 0, Qt::AlignTop);
    Q_EMIT rebuilt();
}

void AyahRepeatSheet::buildControls(QVBoxLayout& column) {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    const NumberFormatter numbers = l10n.numbers();
    // Needs a non-empty `verses_`, which `rebuild()` checks first. With verses 2, 3 and 5, a range
    // of 1 to 4 becomes 2 to 2: the start moves to the first listed verse and the unlisted end
    // follows it.
    if (!verses_.contains(from_)) from_ = verses_.first();
    if (!verses_.contains(to_)) to_ = from_;

    auto* pickers = new QWidget;
    auto* row = new QHBoxLayout(pickers);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    QStringList fromChoices;
    for (const qint64 v : verses_) fromChoices.append(numbers(v));
    auto* fromPicker =
        new KitDropdown(l10n.pick(audio_texts::fromVerse), fromChoices, int(verses_.indexOf(from_)), pickers);
    fromPicker->setObjectName(QStringLiteral("repeat-from"));
    // The end picker offers verses from the start onwards, so its indices count in `later` and not
    // in `verses_`. With verses 2, 3 and 5 and a start of 3, index 1 means verse 5.
    QList<qint64> later;
    QStringList toChoices;
    for (const qint64 v : verses_)
        if (v >= from_) {
            later.append(v);
            toChoices.append(numbers(v));
        }
    auto* toPicker = new KitDropdown(l10n.pick(audio_texts::toVerse), toChoices, int(later.indexOf(to_)), pickers);
    toPicker->setObjectName(QStringLiteral("repeat-to"));
    connect(fromPicker, &KitDropdown::currentChanged, this, [this](int index) {
        if (index < 0 || index >= verses_.size()) return;
        from_ = verses_[index];
        // Moving the start past the end pulls the end along: 3 to 5 with a new start of 7 becomes
        // 7 to 7.
        if (to_ < from_) to_ = from_;
        scheduleRebuild();
    });
    // `later` is captured by value, since the local list is gone when the signal fires.
    connect(toPicker, &KitDropdown::currentChanged, this, [this, later](int index) {
        if (index < 0 || index >= later.size()) return;
        to_ = later[index];
        scheduleRebuild();
    });
    const std::pair<KitDropdown*, BilingualText> fields[] = {{fromPicker, audio_texts::fromVerse},
                                                             {toPicker, audio_texts::toVerse}};
    for (const auto& [picker, label] : fields) {
        auto* field = new QVBoxLayout;
        field->setSpacing(4);
        field->addWidget(optionNote(l10n.pick(label)));
        field->addWidget(picker);
        row->addLayout(field, 1);
    }
    column.addWidget(pickers);

    QList<ChipChoice> countChoices;
    for (const qint64 n : counts) countChoices.append({n, countLabel(l10n, n)});
    column.addWidget(optionHeading(l10n.pick(audio_texts::repeatEachVerse)));
    column.addWidget(chips(QStringLiteral("repeat-verse-count"), countChoices, verseRepeat_, [this](qint64 v) {
        verseRepeat_ = v;
        scheduleRebuild();
    }));
    // For one verse the verse count alone decides the plays, so the passage count is hidden.
    // `repeat_` keeps its value and shows again once the range grows.
    if (from_ != to_) {
        column.addWidget(optionHeading(l10n.pick(audio_texts::repeatPassage)));
        column.addWidget(chips(QStringLiteral("repeat-passage-count"), countChoices, repeat_, [this](qint64 v) {
            repeat_ = v;
            scheduleRebuild();
        }));
    }
    QList<ChipChoice> pauseChoices;
    for (const qint64 s : pauses) pauseChoices.append({s, secondsLabel(l10n, s)});
    column.addWidget(optionHeading(l10n.pick(audio_texts::pauseBetweenRepeats)));
    column.addWidget(chips(QStringLiteral("repeat-pause"), pauseChoices, pause_, [this](qint64 v) {
        pause_ = v;
        scheduleRebuild();
    }));

    start_ = new KitButton(ButtonKind::filled, l10n.pick(audio_texts::startRepeating));
    start_->setObjectName(QStringLiteral("repeat-start"));
    start_->setIconName(QStringLiteral("repeat"));
    start_->setFixedHeight(48);
    start_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A rebuild after the press, for example when the verse list is read anew, must not bring back
    // an enabled button.
    start_->setEnabled(!starting_);
    connect(start_, &QAbstractButton::clicked, this, [this] { start(); });
    column.addWidget(start_);
}

void AyahRepeatSheet::start() {
    // `starting_` is not reset in this class, so one sheet starts playback at most once.
    if (starting_) return;
    starting_ = true;
    if (start_) start_->setEnabled(false);
    // The plan and both references are taken into locals before the sheet is closed, so that
    // nothing after `close()` needs this widget's members.
    const RepeatPlan plan{surah_, from_, to_, verseRepeat_, repeat_, pause_};
    RecitationController& controller = container_.read(recitationProvider);
    SettingsController& settings = container_.read(settingsProvider);
    // Closes the nearest enclosing bottom sheet. If there is none, nothing is closed and playback
    // starts all the same.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* sheet = qobject_cast<BottomSheet*>(w)) {
            sheet->close();
            break;
        }
    // The sheet may be gone when the start ends: its failure is logged on the player.
    logFailure(startRepeating(controller, settings, plan), &controller, "start repeating");
}

// `from` stands before `surah` here, while the constructor takes them the other way round. Both
// are `qint64`, so the compiler does not notice a swap.
QFuture<void> showAyahRepeatSheet(QWidget* context, ProviderContainer& container, qint64 from, qint64 surah,
                                  std::optional<qint64> to, std::optional<qint64> reciterId) {
    // The sheet's texts are made as it is built: it starts under a holder in the context's language.
    auto* holder = new QWidget;
    holder->setLocale(context->locale());
    holder->setLayoutDirection(context->layoutDirection());
    auto* fill = new QVBoxLayout(holder);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(new AyahRepeatSheet(container, surah, from, to, reciterId, holder));
    auto* dressed = new LookTheme(new ContentScroll(holder));
    const QString title = AppLocalizations::of(*context).pick(audio_texts::repeatTitle);
    // The sheet's result is dropped: the caller learns that it closed, not whether playback was
    // started.
    return showBottomSheet(context, dressed,
                           {.key = QStringLiteral("ayah-repeat"), .label = title, .maxHeightFraction = 0.9})
        .then([](const QVariant&) {});
}

}  // namespace norvex
