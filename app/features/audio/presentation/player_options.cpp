/*
 * Builds the list of listening options from one comparable value. A provider change either
 * schedules a refresh from the current states or starts a new read of the reciters, the
 * translation index and the sources. Both ways end in refreshNow, which derives the view from the
 * gathered inputs and builds the widgets again only when that view differs. No section is built
 * until the first round of reads has ended. The choices write to the recitation or settings
 * controller, not to the view, so a new value comes back through the same listeners.
 */
#include "features/audio/presentation/player_options.h"

#include "core/async/shared_future.h"
#include "core/async/when_finished.h"
#include "core/router/router_providers.h"
#include "core/settings/settings_controller.h"
#include "core/ui/kit/bottom_sheet.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/kit_switch.h"
#include "core/ui/kit/radio_tile.h"
#include "core/ui/kit/wrap_box.h"
#include "core/ui/theme.h"
#include "core/util/enum_names.h"
#include "features/audio/data/reciter_providers.h"
#include "features/audio/presentation/audio_texts.h"
#include "features/audio/presentation/ayah_repeat_sheet.h"
#include "features/audio/presentation/option_parts.h"
#include "features/audio/presentation/widgets/reciter_avatar.h"
#include "features/audio/services/recitation_controller.h"
#include "features/audio/services/translation_audio_choice.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/domain/source_credits.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>
#include <cmath>

namespace norvex {

namespace {

using std::chrono::duration_cast;
using std::chrono::minutes;
using std::chrono::seconds;

// Codes a timer as the value of its chip: 0 for off, -1 for the end of the surah, otherwise whole
// minutes. The cast drops a part minute, so 90 seconds gives 1. buildSettings turns the same codes
// back into timers.
std::optional<qint64> sleepChoiceOf(const std::optional<SleepTimer>& sleep) {
    if (!sleep) return 0;
    if (std::holds_alternative<SleepAtSurahEnd>(*sleep)) return -1;
    return duration_cast<minutes>(std::get<SleepAfter>(*sleep).duration).count();
}

// Keeps the order of the table, so the chips stand in the order of its values; the size is deduced
// from the array.
template <std::size_t N>
QList<ChipChoice> choicesOf(const std::array<qint64, N>& values, const std::function<QString(qint64)>& label) {
    QList<ChipChoice> list;
    list.reserve(qsizetype(N));
    for (const qint64 v : values) list.append({v, label(v)});
    return list;
}

// The small-text line under the list, 11 high.
KitLabel* creditLabel(const QString& text) {
    auto* label = new KitLabel(
        text, [](const Theme& t) { return t.text.bodySmall.withSize(11).withColour(t.scheme.onSurfaceVariant); });
    // The text can carry a source title from the data, so any markup in it is shown as written.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

}  // namespace

// Reads only its argument and touches no widget, so equal inputs give equal views and refreshNow
// can compare them. A null state is read as an idle, default one.
PlayerOptionsView playerOptionsView(const PlayerOptionsInputs& in) {
    static const RecitationState idle;
    const RecitationState& s = in.state ? *in.state : idle;
    const AppSettings& settings = in.settings;
    PlayerOptionsView v;
    // Both flags need the sheet: outside it the list is neither reduced nor live, even while
    // something is playing.
    v.reduced = in.inSheet && s.clip && s.clip->standalone;
    v.live = in.inSheet && s.active;
    v.timed = s.timed;
    v.reading = in.reading;
    const QString reading = toName(in.reading);
    // Splits the reciters by comparing each row's riwaya text with the name of the current
    // reading; both lists keep the incoming order.
    for (const ReciterRow& row : in.reciters) (row.riwaya == reading ? v.ownReciters : v.otherReciters).append(row);
    // The resolved reciter wins over the stored id, which serves only while none is known.
    v.selectedReciter = in.current ? in.current->id : settings.reciterId;
    // Hidden in one case only: something is playing in the sheet and it has no verse timings.
    v.showRepetition = !v.live || v.timed;
    v.rangeSet = s.rangeTo.has_value();
    v.repeat = s.repeat;
    v.verseRepeat = s.verseRepeat;
    v.silenceSeconds = duration_cast<seconds>(s.silence).count();
    // Held as a whole number, so it compares exactly with the chip values. Rounding matters: 1.15
    // times 100 falls just under 115 in a double, and plain truncation would give 114.
    v.speedHundredths = std::llround(settings.playbackSpeed * 100);
    // Left empty when not live, which makes buildSettings leave out the whole sleep section.
    if (v.live) v.sleepMinutes = sleepChoiceOf(s.sleep);
    v.versePause = settings.versePause;
    v.tapJumpFromWord = settings.tapJumpFromWord;
    v.followRecitation = settings.followRecitation;
    // The translation switch depends on this source, so in any reading but hafs it is absent.
    if (in.reading == Riwaya::hafs && in.translationIndex) v.translationSource = in.translationIndex->source;
    v.translationOn = in.translationOn;
    v.sajdahTimer = settings.sajdahTimer;
    v.sajdahSeconds = settings.sajdahSeconds;
    v.style = settings.playerStyle;
    // Takes the title of the source the current reciter belongs to. A blank title counts as none,
    // and then no credit line is shown.
    if (in.current)
        for (const SourceRow& source : in.sources)
            if (source.id == in.current->sourceId && !source.title.trimmed().isEmpty()) {
                v.creditSite = source.title;
                break;
            }
    return v;
}

// Gives none for a name that is not a known reading; the caller then shows the raw text instead.
std::optional<QString> otherReadingLine(const AppLocalizations& l10n, const QString& riwaya) {
    const std::optional<Riwaya> known = tryFromName<Riwaya>(riwaya);
    if (!known) return std::nullopt;
    return l10n.pick(audio_texts::riwayaOf) + riwayaLabel(l10n, *known);
}

// Listening starts before the first read, so a change that arrives during the read is not missed.
// The layout made here stays for the life of the widget, and each build puts a new body into it.
PlayerOptions::PlayerOptions(ProviderContainer& container, bool inSheet, QWidget* parent)
    : QWidget(parent), container_(container), inSheet_(inSheet) {
    setObjectName(QStringLiteral("player-options"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 0, 16, 16);
    column->setSpacing(0);
    inputs_.inSheet = inSheet;
    follow();
    readData();
}

// Two kinds of change are told apart. Those in player state, settings, translation choice or
// reading need only a refresh, while those in the four data providers need their futures read
// again. Both wait for the event loop, so neither runs inside the notification itself.
void PlayerOptions::follow() {
    const auto later = [this] { scheduleRefresh(); };
    subscriptions_.push_back(container_.listen(recitationProvider, this, later));
    subscriptions_.push_back(container_.listen(settingsProvider, this, later));
    subscriptions_.push_back(container_.listen(translationAudioChoiceProvider, this, later));
    subscriptions_.push_back(container_.listen(currentReadingProvider, this, later));
    const auto reread = [this] { QTimer::singleShot(0, this, [this] { readData(); }); };
    subscriptions_.push_back(container_.listen(allRecitersProvider, this, reread));
    subscriptions_.push_back(container_.listen(currentReciterProvider, this, reread));
    subscriptions_.push_back(container_.listen(translationAudioIndexProvider, this, reread));
    subscriptions_.push_back(container_.listen(sourcesProvider, this, reread));
}

void PlayerOptions::readData() {
    // The four reads run side by side; an older round that ends late is dropped.
    struct Read {
        QList<ReciterRow> reciters;
        std::optional<ReciterRow> current;
        std::optional<VerseAudioIndex> index;
        QList<SourceRow> sources;
    };
    // Each round takes the next number. If round 2 starts while round 1 is still running, `reads_`
    // is 2 when round 1 ends, so its ticket of 1 no longer matches and its results are dropped.
    const qint64 ticket = ++reads_;
    // Shared with the callbacks because they run after this function has returned. A round
    // collects here and not in `inputs_`, so a refresh in between never sees half of it.
    auto read = std::make_shared<Read>();
    FutureGather gather(this);
    gather.add(container_.read(allRecitersProvider), [read](const QList<ReciterRow>& v) { read->reciters = v; });
    gather.add(container_.read(currentReciterProvider),
               [read](const std::optional<ReciterRow>& v) { read->current = v; });
    gather.add(container_.read(translationAudioIndexProvider),
               [read](const std::optional<VerseAudioIndex>& v) { read->index = v; });
    gather.add(container_.read(sourcesProvider), [read](const QList<SourceRow>& v) { read->sources = v; });
    whenFinished(gather.finish([] { return true; }), this, [this, ticket, read](QFuture<bool> done) {
        if (ticket != reads_) return;
        try {
            done.waitForFinished();
        } catch (...) {
            // Without the reciter list the section stays as it was; the rest of the list works.
            logFailure(QtFuture::makeExceptionalFuture(std::current_exception()), this, "reading the options' data");
        }
        inputs_.reciters = read->reciters;
        inputs_.current = read->current;
        inputs_.translationIndex = read->index;
        inputs_.sources = read->sources;
        ready_ = true;
        refreshNow();
    });
}

void PlayerOptions::scheduleRefresh() {
    // After the event that caused it, never inside a control's own handler.
    if (refreshPending_) return;
    refreshPending_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the refresh, so a change raised while it runs can schedule another. Until
        // then, further changes share the one already waiting.
        refreshPending_ = false;
        refreshNow();
    });
}

void PlayerOptions::refreshNow() {
    // Before the first round of reads ends there are no reciters to show, and building now would
    // claim that none is installed. The round calls this again when it is done.
    if (!ready_) return;
    inputs_.state = container_.read(recitationProvider).state();
    inputs_.settings = container_.read(settingsProvider).state();
    inputs_.reading = container_.read(currentReadingProvider);
    inputs_.translationOn = container_.read(translationAudioChoiceProvider).state();
    PlayerOptionsView next = playerOptionsView(inputs_);
    // A build throws away every control, along with its focus, so an equal view must stop here.
    // `built_` is tested as well because the first view could equal the default one and would then
    // never be built.
    if (built_ && next == view_) return;
    view_ = std::move(next);
    build();
}

void PlayerOptions::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // Language and direction are not part of the view, so a comparison would find nothing new; the
    // texts have to be built again directly. Before the first build there is nothing to renew.
    if (built_ && (e->type() == QEvent::LocaleChange || e->type() == QEvent::LayoutDirectionChange)) build();
}

void PlayerOptions::build() {
    built_ = true;
    ++builds_;
    // Deletes the old controls, their button group and their connections at once. That is why
    // provider changes reach this through a timer: a control must not be deleted while its own
    // signal is being handled. On the first build the pointer is null and the delete does nothing.
    delete body_;
    body_ = new QWidget(this);
    if (view_.reduced) body_->setObjectName(QStringLiteral("player-options-tafsir"));
    auto* column = new QVBoxLayout(body_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    if (!view_.reduced) {
        buildReciters(*column, l10n);
        buildShortcuts(*column, l10n);
        if (view_.showRepetition) buildRepetition(*column, l10n);
    }
    buildSettings(*column, l10n);
    // At the top: a taller room leaves its space below the list, never between its sections.
    static_cast<QVBoxLayout*>(layout())->addWidget(body_, 0, Qt::AlignTop);
    // Sent last, when the new body is already in the layout, so a listener finds the finished
    // list.
    Q_EMIT rebuilt();
}

// Lists the reciters of the current reading as choices, then those of other readings as faded rows
// that cannot be picked.
void PlayerOptions::buildReciters(QVBoxLayout& column, const AppLocalizations& l10n) {
    column.addWidget(optionHeading(view_.reading == Riwaya::hafs
                                       ? l10n.pick(audio_texts::reciter)
                                       : l10n.pick(audio_texts::recitationsIn) + riwayaLabel(l10n, view_.reading)));
    // Owned by the body, so each build starts with a new group and the old one goes with its
    // tiles.
    auto* group = new QButtonGroup(body_);
    group->setExclusive(true);
    const auto row = [&](const ReciterRow& reciter, bool enabled) {
        auto* line = new QWidget;
        line->setObjectName(QStringLiteral("player-reciter-%1").arg(reciter.id));
        auto* h = new QHBoxLayout(line);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(8);
        const QString title = reciterTitle(l10n, reciter);
        QString second;
        if (!enabled) second = otherReadingLine(l10n, reciter.riwaya).value_or(reciter.riwaya);
        auto* tile = new RadioTile(title, second);
        // Each tile sits alone in its own line widget, where Qt's exclusion between siblings
        // cannot link it to the others; the button group does that.
        tile->setAutoExclusive(false);
        tile->setChecked(reciter.id == view_.selectedReciter);
        setAccessibleChecked(tile, tile->isChecked());
        // The accessible state is set once by hand above, and this keeps it in step when the group
        // unchecks the tile.
        connect(tile, &QAbstractButton::toggled, tile, [tile](bool on) { setAccessibleChecked(tile, on); });
        // Dense rows: one line in 48, a row with its reading as second line at the tile's own 72.
        tile->setFixedHeight(second.isEmpty() ? 48 : 72);
        h->addWidget(tile, 1);
        // Declared once the tile sits in its row: moving it drops the interface it had.
        declareAccessibleRole(tile, QAccessible::RadioButton);
        tile->setAccessibleName(title);
        h->addWidget(new ReciterAvatar(reciter.id, l10n.isArabicLocale() ? reciter.nameAr : reciter.nameEn, 36), 0,
                     Qt::AlignVCenter);
        if (enabled) {
            group->addButton(tile);
            // Uses `clicked`, not `toggled`: the latter would also fire for the tile that the
            // group unchecks, and so ask for a change to the reciter just left.
            connect(tile, &QAbstractButton::clicked, this, [this, id = reciter.id] {
                if (id == view_.selectedReciter) return;  // the reciter in use: nothing to change
                logFailure(container_.read(recitationProvider).changeReciter(id), this, "change of reciter");
            });
        } else {
            // The tile stays out of the group and has no click handler. Disabling the line also
            // disables its children, and the effect fades the avatar together with the text.
            line->setEnabled(false);
            auto* faded = new QGraphicsOpacityEffect(line);
            faded->setOpacity(0.45);
            line->setGraphicsEffect(faded);
        }
        column.addWidget(line);
    };
    for (const ReciterRow& reciter : view_.ownReciters) row(reciter, true);
    if (view_.ownReciters.isEmpty()) {
        // A heading over nothing would read as a list still loading: say that there is none.
        QWidget* none = optionNote(l10n.pick(view_.otherReciters.isEmpty() ? audio_texts::noReciterInstalled
                                                                           : audio_texts::noReciterOfReading));
        none->setObjectName(QStringLiteral("player-no-reciter"));
        column.addWidget(none);
    }
    if (view_.otherReciters.isEmpty()) return;
    column.addWidget(optionHeading(l10n.pick(audio_texts::otherReadingsReciters)));
    column.addWidget(optionNote(l10n.pick(audio_texts::otherReadingsNote)));
    for (const ReciterRow& reciter : view_.otherReciters) row(reciter, false);
}

// These buttons act on what is being heard, so they need a live player, and one with verse
// timings. Without timings a note explains their absence.
void PlayerOptions::buildShortcuts(QVBoxLayout& column, const AppLocalizations& l10n) {
    if (!view_.live) return;
    if (!view_.timed) {
        column.addWidget(optionNote(l10n.pick(audio_texts::noVerseTiming)));
        return;
    }
    auto* pair = new QWidget;
    auto* h = new QHBoxLayout(pair);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(8);
    auto* again = new KitButton(ButtonKind::outlined, l10n.pick(audio_texts::repeatThisVerse));
    again->setObjectName(QStringLiteral("player-repeat-verse"));
    connect(again, &QAbstractButton::clicked, this,
            [this] { container_.read(recitationProvider).repeatCurrentVerse(); });
    auto* onward = new KitButton(ButtonKind::outlined, l10n.pick(audio_texts::playToEnd));
    onward->setObjectName(QStringLiteral("player-play-to-end"));
    // Clearing a range makes sense only when one is set. Setting or clearing it changes the view,
    // so the button follows through a new build.
    onward->setEnabled(view_.rangeSet);
    connect(onward, &QAbstractButton::clicked, this, [this] { container_.read(recitationProvider).clearRange(); });
    for (KitButton* b : {again, onward}) {
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        h->addWidget(b, 1);
    }
    column.addWidget(pair);
    auto* choose = new KitButton(ButtonKind::outlined, l10n.pick(audio_texts::chooseVersesToRepeat));
    choose->setObjectName(QStringLiteral("player-choose-verses"));
    choose->setIconName(QStringLiteral("repeat"));
    choose->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(choose, &QAbstractButton::clicked, this, [this] {
        // Read at the click and not at the build: the view holds no verse, so the list is not
        // built again as playback moves on, and a verse captured earlier would be out of date.
        const RecitationState& s = *container_.read(recitationProvider).state();
        // A range from 3 to 5 opens the sheet with 3 and 5. With no range at verse 7 it opens with
        // 7 and 7, and with no verse either it starts at 1 and the end is left open.
        const qint64 from = s.rangeFrom.value_or(s.ayah.value_or(1));
        const std::optional<qint64> to = s.rangeTo ? s.rangeTo : s.ayah;
        logFailure(showAyahRepeatSheet(this, container_, from, s.surah, to, s.reciterId), this, "repeat sheet");
    });
    column.addWidget(choose);
}

// The chips show the player's own counts and write back to it. Its change notice then leads to the
// refresh that shows the new value.
void PlayerOptions::buildRepetition(QVBoxLayout& column, const AppLocalizations& l10n) {
    const auto count = [&l10n](qint64 n) { return countLabel(l10n, n); };
    column.addWidget(optionHeading(l10n.pick(audio_texts::timesToRepeat)));
    column.addWidget(optionNote(l10n.pick(audio_texts::timesToRepeatNote)));
    column.addWidget(chips(QStringLiteral("player-repeat"), choicesOf(repeatCounts, count), view_.repeat,
                           [this](qint64 n) { container_.read(recitationProvider).setRepeat(n); }));
    // Repeating each verse belongs to a chosen range, so this row comes and goes with it.
    if (view_.rangeSet) {
        column.addWidget(optionHeading(l10n.pick(audio_texts::repeatEachVerse)));
        column.addWidget(chips(QStringLiteral("player-verse-repeat"), choicesOf(verseCounts, count), view_.verseRepeat,
                               [this](qint64 n) { container_.read(recitationProvider).setVerseRepeat(n); }));
    }
    column.addWidget(optionHeading(l10n.pick(audio_texts::silenceBetweenRepeats)));
    column.addWidget(
        chips(QStringLiteral("player-silence"),
              choicesOf(silences, [&l10n](qint64 s) { return secondsLabel(l10n, s); }), view_.silenceSeconds,
              [this](qint64 s) { container_.read(recitationProvider).setSilence(std::chrono::seconds(s)); }));
}

// Speed and player style are always offered. The sleep timer needs a live player, and the verse,
// translation, sajdah and download parts are left out for a standalone clip.
void PlayerOptions::buildSettings(QVBoxLayout& column, const AppLocalizations& l10n) {
    SettingsController* settings = &container_.read(settingsProvider);
    const auto store = [this](QFuture<void> work, const char* what) { logFailure(work, this, what); };

    column.addWidget(optionHeading(l10n.pick(audio_texts::recitationSpeed)));
    // Chip values are hundredths, so 125 is labelled and sent as 1.25.
    column.addWidget(chips(QStringLiteral("player-speed"),
                           choicesOf(speeds, [&l10n](qint64 h) { return speedLabel(l10n, double(h) / 100); }),
                           view_.speedHundredths,
                           [this](qint64 h) { container_.read(recitationProvider).setSpeed(double(h) / 100); }));

    // This test also guards the dereference below, as the value is empty when nothing is live.
    if (view_.sleepMinutes) {
        QList<ChipChoice> sleepChoices = choicesOf(sleeps, [&l10n](qint64 m) {
            return m == 0 ? l10n.pick(audio_texts::sleepOff)
                          : l10n.numbers()(m) + l10n.pick(audio_texts::minutesSuffix);
        });
        // The end of a surah has no meaning for a standalone clip. The -1 must match what
        // sleepChoiceOf returns, or the chosen chip would not be marked.
        if (!view_.reduced) sleepChoices.append({-1, l10n.pick(audio_texts::endOfSurah)});
        column.addWidget(optionHeading(l10n.pick(audio_texts::sleepTimer)));
        column.addWidget(chips(QStringLiteral("player-sleep"), sleepChoices, *view_.sleepMinutes, [this](qint64 m) {
            RecitationController& player = container_.read(recitationProvider);
            if (m == 0)
                player.setSleep(std::nullopt);
            else if (m < 0)
                player.setSleep(SleepAtSurahEnd{});
            else
                player.setSleep(SleepAfter{std::chrono::minutes(m)});
        }));
    }

    if (!view_.reduced) {
        column.addWidget(optionHeading(l10n.pick(audio_texts::versePause)));
        column.addWidget(optionNote(l10n.pick(audio_texts::versePauseNote)));
        // The values are milliseconds and are stored as they stand; 0 adds no pause of its own.
        const QList<ChipChoice> pauses{{0, l10n.pick(audio_texts::asRecorded)},
                                       {1000, l10n.pick(audio_texts::oneSecond)},
                                       {500, l10n.pick(audio_texts::halfSecond)}};
        column.addWidget(chips(QStringLiteral("player-verse-pause"), pauses, view_.versePause,
                               [settings, store](qint64 ms) { store(settings->setVersePause(ms), "verse pause"); }));

        column.addWidget(optionHeading(l10n.pick(audio_texts::tapVerse)));
        column.addWidget(optionNote(l10n.pick(audio_texts::tapVerseNote)));
        const QList<ChipChoice> taps{{0, l10n.pick(audio_texts::fromVerseStart)},
                                     {1, l10n.pick(audio_texts::fromWordTapped)}};
        // The setting is a bool, carried through the chips as 0 or 1.
        column.addWidget(chips(QStringLiteral("player-tap"), taps, view_.tapJumpFromWord ? 1 : 0,
                               [settings, store](qint64 v) { store(settings->setTapJumpFromWord(v != 0), "tap"); }));

        addSwitch(column, QStringLiteral("player-follow"), l10n.pick(audio_texts::followRecitation), {},
                  view_.followRecitation,
                  [settings, store](bool on) { store(settings->setFollowRecitation(on), "page turning"); });

        if (view_.translationSource) {
            const QString language = l10n.isArabicLocale() ? QStringLiteral("ar") : QStringLiteral("en");
            // Goes through the recitation controller and not straight to the settings, unlike the
            // switches around it.
            addSwitch(column, QStringLiteral("player-translation"), l10n.pick(audio_texts::translationAudio),
                      l10n.pick(audio_texts::translationAudioNote) + QLatin1Char('\n') +
                          sourceCreditLine(*view_.translationSource, language),
                      view_.translationOn, [this](bool on) {
                          logFailure(container_.read(recitationProvider).setTranslationAfterVerses(on), this,
                                     "translation audio");
                      });
        }

        addSwitch(column, QStringLiteral("player-sajdah"), l10n.pick(audio_texts::sajdahTimer),
                  l10n.pick(audio_texts::sajdahTimerNote), view_.sajdahTimer,
                  [settings, store](bool on) { store(settings->setSajdahTimer(on), "sajdah timer"); });
        // Turning the switch on changes the settings, and the refresh that follows brings in the
        // row of lengths.
        if (view_.sajdahTimer) {
            column.addWidget(optionHeading(l10n.pick(audio_texts::timerLength)));
            column.addWidget(chips(
                QStringLiteral("player-sajdah-length"),
                choicesOf(sajdahLengths, [&l10n](qint64 s) { return secondsLabel(l10n, s); }), view_.sajdahSeconds,
                [settings, store](qint64 s) { store(settings->setSajdahSeconds(s), "sajdah timer length"); }));
        }
    }

    column.addWidget(optionHeading(l10n.pick(audio_texts::playerStyle)));
    // The enum values themselves serve as chip values, so the cast back in the handler gives the
    // style that was picked.
    const QList<ChipChoice> styles{{qint64(PlayerStyle::automatic), l10n.pick(audio_texts::styleAutomatic)},
                                   {qint64(PlayerStyle::normal), l10n.pick(audio_texts::styleNormal)},
                                   {qint64(PlayerStyle::pill), l10n.pick(audio_texts::styleFocus)},
                                   {qint64(PlayerStyle::button), l10n.pick(audio_texts::styleSingleButton)}};
    column.addWidget(chips(QStringLiteral("player-style"), styles, qint64(view_.style),
                           [settings, store](qint64 v) { store(settings->setPlayerStyle(PlayerStyle(v)), "style"); }));

    if (view_.reduced) return;
    column.addSpacing(8);
    auto* download = new KitButton(ButtonKind::outlined, l10n.pick(audio_texts::downloadRecitations));
    download->setObjectName(QStringLiteral("player-download"));
    download->setIconName(QStringLiteral("download"));
    connect(download, &QAbstractButton::clicked, this, [this] {
        // Taken into a local before the sheet closes, so the push that follows uses nothing of
        // this widget. The page is opened after the close, not under an open sheet.
        const std::shared_ptr<AppRouter> router = container_.read(appRouterProvider);
        if (inSheet_) closeSheet();
        (void)router->push(QStringLiteral("/mushaf/audio"));
    });
    download->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    column.addWidget(download);
    if (view_.creditSite) {
        auto* credit = creditLabel(l10n.pick(audio_texts::recitationsCredit) + *view_.creditSite);
        credit->setObjectName(QStringLiteral("player-credit"));
        column.addWidget(credit);
    }
}

// The key becomes the object name of the switch itself, not of the row, and the title serves as
// its label too. An empty subtitle adds no second line.
void PlayerOptions::addSwitch(QVBoxLayout& column, const QString& key, const QString& title, const QString& subtitle,
                              bool value, std::function<void(bool)> change) {
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 4, 0, 4);
    line->setSpacing(12);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* t = new KitLabel(title, [](const Theme& th) { return th.text.bodyLarge.withColour(th.scheme.onSurface); });
    t->setTextFormat(Qt::PlainText);
    t->setWordWrap(true);
    texts->addWidget(t);
    if (!subtitle.isEmpty()) texts->addWidget(optionNote(subtitle));
    line->addLayout(texts, 1);
    auto* toggle = new KitSwitch(title, row);
    toggle->setObjectName(key);
    // Set before the connection is made, so showing the present value does not call `change` and
    // store it again.
    toggle->setChecked(value);
    connect(toggle, &QAbstractButton::toggled, this, [change](bool on) { change(on); });
    line->addWidget(toggle, 0, Qt::AlignVCenter);
    column.addWidget(row);
}

// Walks up the parents and closes the nearest sheet only, so an outer one stays open. With no
// sheet above, it does nothing.
void PlayerOptions::closeSheet() {
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* sheet = qobject_cast<BottomSheet*>(w)) {
            sheet->close();
            return;
        }
}

}  // namespace norvex
