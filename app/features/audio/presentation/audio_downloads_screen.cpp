/*
 * Shows one reciter's surahs with controls to play, download and delete them. Provider changes
 * arrive by two paths: changed lists are read again by `readLists`, while player, file, edition
 * and download changes only ask for a refresh. Both end in `refreshNow`, which works out the
 * reciter to show and then either rebuilds the page or updates the widgets in place. The controls
 * call the player or the downloader and do not touch the rows themselves; the rows change when a
 * refresh reads the new state.
 */
#include "features/audio/presentation/audio_downloads_screen.h"

#include "core/async/shared_future.h"
#include "core/async/when_finished.h"
#include "core/downloads/background_downloads.h"
#include "core/quran/verse_key.h"
#include "core/router/screen_registry.h"
#include "core/ui/kit/confirm_delete_download.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/look_scaffold.h"
#include "core/ui/kit/meta_text.h"
#include "core/ui/kit/plain_scroll_area.h"
#include "core/ui/kit/progress_indicators.h"
#include "core/ui/kit/routed_chrome.h"
#include "core/ui/kit/snack_bar.h"
#include "core/ui/theme.h"
#include "features/audio/data/audio_providers.h"
#include "features/audio/data/reciter_providers.h"
#include "features/audio/presentation/audio_texts.h"
#include "features/audio/presentation/listen_header.h"
#include "features/audio/presentation/listen_surah_row.h"
#include "features/audio/presentation/option_parts.h"
#include "features/audio/presentation/reciter_picker.h"
#include "features/audio/services/background_recitations.h"
#include "features/audio/services/recitation_controller.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/packs/pack_providers.h"
#include "l10n/app_localizations.h"

#include <QDebug>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace norvex {

namespace {

// Share of the window's height the picker may take: about 420 pixels of 1000.
constexpr double kPickerShare = 0.42;
constexpr const char* kLog = "Listen";

// The hairline between the header and the surahs.
class Divider : public QWidget {
public:
    explicit Divider(QWidget* parent) : QWidget(parent) { setFixedHeight(1); }

protected:
    // The colour is looked up at each paint, so a repaint after a change of look uses the new
    // border colour.
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), lookOf(this).border); }
};

}  // namespace

// Outlives the page, so a page opened later starts with the reciter chosen last. It is empty until
// the first choice; the reference lets `choose` write to it.
std::optional<qint64>& lastChosenReciterId() {
    static std::optional<qint64> id;
    return id;
}

AudioDownloadsScreen::AudioDownloadsScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container), chosenId_(lastChosenReciterId()) {
    setObjectName(QStringLiteral("AudioDownloadsScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Without a downloader (a container that has none) the page still lists and plays; the
    // download controls then do nothing but log.
    try {
        // When this throws, `recitations_` stays null, so its later uses test it first.
        recitations_ = container_.read(backgroundRecitationsProvider);
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("%1: background downloads unavailable (%2)")
                                    .arg(QLatin1String(kLog), QString::fromUtf8(e.what()));
    }
    // Listening starts before the first read, so a list that changes while being read leads to
    // another round. `build` comes before the lists because `refreshNow` does nothing until they
    // are there.
    follow();
    build();
    readLists();
}

void AudioDownloadsScreen::follow() {
    const auto later = [this] { scheduleRefresh(); };
    // Watches the part of the player's state that `ListenPlayer` takes out, the same value
    // `inputsFor` later hands to the header and rows.
    subscriptions_.push_back(container_.listenSelected(
        recitationProvider, [](RecitationController& c) { return ListenPlayer::of(*c.state()); }, this,
        std::function<void(const ListenPlayer&)>([this](const ListenPlayer&) { scheduleRefresh(); })));
    subscriptions_.push_back(container_.listen(audioFilesProvider, this, later));
    subscriptions_.push_back(container_.listen(editionProvider, this, later));
    if (recitations_) subscriptions_.push_back(container_.listen(backgroundDownloadsProvider, this, later));
    // The zero timer starts the reading after the provider's notification has returned, not from
    // within it.
    const auto reread = [this] { QTimer::singleShot(0, this, [this] { readLists(); }); };
    subscriptions_.push_back(container_.listen(surahsProvider, this, reread));
    subscriptions_.push_back(container_.listen(allRecitersProvider, this, reread));
    subscriptions_.push_back(container_.listen(playingReciterProvider, this, reread));
}

void AudioDownloadsScreen::readLists() {
    // The three reads run side by side; an older round that ends late is dropped.
    struct Read {
        QList<SurahRow> surahs;
        QList<ReciterRow> reciters;
        std::optional<ReciterRow> playing;
    };
    // If a list changes during round 1, round 2 raises `reads_` to 2 and round 1, still holding
    // ticket 1, is dropped whenever it ends.
    const qint64 ticket = ++reads_;
    // Shared by the three callbacks and the final step. The members are set only once all three
    // reads have succeeded, so the page does not mix lists of different rounds.
    auto read = std::make_shared<Read>();
    FutureGather gather(this);
    gather.add(container_.read(surahsProvider), [read](const QList<SurahRow>& v) { read->surahs = v; });
    gather.add(container_.read(allRecitersProvider), [read](const QList<ReciterRow>& v) { read->reciters = v; });
    gather.add(container_.read(playingReciterProvider),
               [read](const std::optional<ReciterRow>& v) { read->playing = v; });
    whenFinished(gather.finish([] { return true; }), this, [this, ticket, read](QFuture<bool> done) {
        // Tested before the result is looked at, so the failure of an outdated round is not logged
        // either.
        if (ticket != reads_) return;
        try {
            done.waitForFinished();
        } catch (...) {
            // A list that cannot be read leaves the page as it was (its progress indicator at first).
            logFailure(QtFuture::makeExceptionalFuture(std::current_exception()), this, "reading the lists", kLog);
            return;
        }
        surahs_ = read->surahs;
        reciters_ = read->reciters;
        playing_ = read->playing;
        refreshNow();
    });
}

void AudioDownloadsScreen::scheduleRefresh() {
    // After the event that caused it, never inside a control's own handler.
    if (refreshPending_) return;
    // Several changes before the timer fires lead to one refresh.
    refreshPending_ = true;
    QTimer::singleShot(0, this, [this] {
        // Lowered before refreshing, so a change reported during the refresh schedules another one
        // instead of being lost.
        refreshPending_ = false;
        refreshNow();
    });
}

// Gathers everything the header and the rows are drawn from, read at one moment. Both views are
// made from the same value and so agree with each other.
ListenInputs AudioDownloadsScreen::inputsFor(const ReciterRow& reciter) const {
    ListenInputs in;
    in.surahs = surahs_.value_or(QList<SurahRow>{});
    in.reciter = reciter;
    in.player = ListenPlayer::of(*container_.read(recitationProvider).state());
    const AudioFiles& files = container_.read(audioFilesProvider);
    in.onDevice = files.downloadedSurahs(reciter.id);
    for (qint64 n = 1; n <= kSurahCount; ++n) {
        // A surah is live when either the background queue or the file store is fetching it.
        // Failure is tested separately, so a surah can be in both sets.
        if ((recitations_ && recitations_->hasLiveTask(reciter.id, n)) || files.isDownloading(reciter.id, n))
            in.live.insert(n);
        if (recitations_ && recitations_->isFailed(reciter.id, n)) in.failed.insert(n);
    }
    // Without a downloader both flags are false.
    in.hasActive = recitations_ && recitations_->hasActive(reciter.id);
    in.isPaused = recitations_ && recitations_->isPaused(reciter.id);
    return in;
}

void AudioDownloadsScreen::refreshNow() {
    // Provider changes can ask for a refresh before the first complete round of reads; there is
    // nothing to show yet, so the progress page stays.
    if (!surahs_ || !reciters_ || !playing_) return;
    ++refreshes_;
    const std::optional<ReciterRow> shown = shownReciter(*reciters_, chosenId_, *playing_);
    // `ready` is set only together with a reciter. `build` relies on this when it dereferences
    // `shown_`.
    const Phase phase = shown ? Phase::ready : Phase::empty;
    const QList<ReciterGroup> groups =
        shown ? reciterGroups(*reciters_, riwayaOfEdition(container_.read(editionProvider))) : QList<ReciterGroup>{};
    // These comparisons need the old members, so they come before the assignments below.
    const bool rebuild = !built_ || phase != phase_;
    const bool newHeader = shown != shown_;
    // Another edition can change the grouping while the reciter stays: the picker is then made
    // anew and the header is kept.
    const bool newPicker = newHeader || groups != groups_;
    // Stored before anything is built, because `build` and `makePicker` take the phase, the
    // reciter and the groups from the members.
    phase_ = phase;
    shown_ = shown;
    groups_ = groups;
    if (rebuild) {
        build();
    } else if (shown_) {
        // Another reciter keeps the rows: each takes its new value, so only the picker and the
        // header are made anew.
        const AppLocalizations& l10n = AppLocalizations::of(*this);
        const ListenInputs in = inputsFor(*shown_);
        if (newPicker) replace(picker_, makePicker(l10n));
        if (newHeader)
            replace(header_, makeHeader(l10n, listenHeaderView(in)));
        else
            header_->setView(l10n, listenHeaderView(in));
        const QList<ListenRowView> rows = listenRowViews(l10n, in);
        // Views and rows are paired by position, up to the end of the shorter list.
        for (qsizetype i = 0; i < rows.size() && i < rows_.size(); ++i) rows_[i]->setView(l10n, rows[i]);
        // A new picker has no height limit from this page until it is fitted.
        if (newPicker) fitPicker();
    }
    // Sent last, when the widgets already show the new values.
    Q_EMIT refreshed();
}

// Swaps a widget in its layout and points the member at the new one, as `current` is a reference
// to `picker_` or `header_`. The old widget must sit in its parent's layout.
template <typename W>
void AudioDownloadsScreen::replace(W*& current, W* next) {
    QWidget* parent = current->parentWidget();
    // `replaceWidget` hands back the old widget's layout item, which the caller owns; deleting the
    // item leaves the widget itself alive.
    delete parent->layout()->replaceWidget(current, next);
    // Later: the old one may be the sender of what led here.
    current->hide();
    current->deleteLater();
    current = next;
    next->show();
}

// Needs `shown_` to be set.
ReciterPicker* AudioDownloadsScreen::makePicker(const AppLocalizations& l10n) {
    return new ReciterPicker(
        l10n, groups_, shown_->id, [this](const ReciterRow& r) { choose(r); }, this);
}

// The handlers look at `recitations_` and `shown_` when a button is pressed, so they act on the
// reciter shown at that moment. Each returned future goes to `logFailure`.
ListenHeader* AudioDownloadsScreen::makeHeader(const AppLocalizations& l10n, const ListenHeaderView& view) {
    auto* header = new ListenHeader(l10n, view, this);
    connect(header, &ListenHeader::downloadAllRequested, this, [this] { downloadAll(); });
    connect(header, &ListenHeader::pauseRequested, this, [this] {
        if (recitations_ && shown_) logFailure(recitations_->pauseAll(shown_->id), this, "pausing", kLog);
    });
    connect(header, &ListenHeader::resumeRequested, this, [this] {
        if (recitations_ && shown_) logFailure(recitations_->resumeAll(shown_->id), this, "resuming", kLog);
    });
    connect(header, &ListenHeader::cancelRequested, this, [this] {
        if (recitations_ && shown_) logFailure(recitations_->cancelAll(shown_->id), this, "canceling", kLog);
    });
    return header;
}

// Surah numbers start at 1 and positions at 0, so surah 114 is at 113. It relies on the rows being
// in surah order; a number outside them gives null.
ListenSurahRow* AudioDownloadsScreen::row(qint64 surah) const {
    return surah >= 1 && surah <= rows_.size() ? rows_[qsizetype(surah - 1)] : nullptr;
}

void AudioDownloadsScreen::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    fitPicker();
}

void AudioDownloadsScreen::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // Texts are picked while the widgets are made, so another language needs a complete rebuild.
    // `built_` keeps an event that precedes the first build from causing one.
    if (built_ && (e->type() == QEvent::LocaleChange || e->type() == QEvent::LayoutDirectionChange)) build();
}

void AudioDownloadsScreen::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    fitPicker();
}

void AudioDownloadsScreen::paintEvent(QPaintEvent*) {
    // The bare page while the lists load: the look's ground behind the progress indicator.
    if (phase_ == Phase::loading) QPainter(this).fillRect(rect(), lookOf(this).bg);
}

void AudioDownloadsScreen::fitPicker() {
    // Measured on the window, not on this page. The loading and empty pages have no picker, hence
    // the test.
    if (picker_) picker_->setLargestHeight(int(window()->height() * kPickerShare));
}

// Makes the whole page anew for the current phase. Apart from the constructor, it runs on a change
// of phase, language or layout direction.
void AudioDownloadsScreen::build() {
    built_ = true;
    ++builds_;
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    // Takes the picker, header and rows with it at once, so the pointers to them are cleared
    // below. It must therefore not run inside a handler of one of these widgets; the delay in
    // `scheduleRefresh` sees to that for their requests.
    delete body_;
    body_ = nullptr;
    picker_ = nullptr;
    header_ = nullptr;
    rows_.clear();
    if (phase_ == Phase::loading) {
        auto* ring = new ProgressRing;
        ring->setValue(-1);
        ring->setFixedSize(48, 48);
        auto* bare = new QWidget;
        auto* v = new QVBoxLayout(bare);
        v->addWidget(ring, 0, Qt::AlignCenter);
        body_ = bare;
        layout()->addWidget(body_);
        body_->show();
        return;
    }
    // Made under the page, so that everything below reads the page's look and language at once.
    auto* column = new QWidget(this);
    auto* v = new QVBoxLayout(column);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(routedTopBar(l10n.pick(audio_texts::listen), container_, column));
    if (phase_ == Phase::empty) {
        auto* empty = new KitLabel(
            l10n.pick(audio_texts::noRecitationsYet),
            [column](const Theme& t) { return t.text.bodyLarge.withColour(lookOf(column).muted); }, column);
        empty->setObjectName(QStringLiteral("listen-empty"));
        empty->setTextFormat(Qt::PlainText);
        empty->setWordWrap(true);
        empty->setAlignment(Qt::AlignCenter);
        empty->setContentsMargins(24, 48, 24, 24);
        v->addWidget(empty);
        v->addStretch(1);
    } else {
        picker_ = makePicker(l10n);
        v->addWidget(picker_);
        const ListenInputs in = inputsFor(*shown_);
        // The stretch gives the list the height that the bar and the picker leave over.
        v->addWidget(buildList(l10n, listenHeaderView(in), listenRowViews(l10n, in)), 1);
    }
    auto* scaffold = new LookScaffold(column, LookScaffoldOptions{.maxWidth = 760}, &container_, this);
    scaffold->setNavigator(routerRailNavigator(container_));
    scaffold->setLocation(QStringLiteral("/mushaf/audio"));
    body_ = scaffold;
    layout()->addWidget(body_);
    // Shown now, not on the layout's next turn: the page is complete when the refresh ends.
    body_->show();
    fitPicker();
}

// The header goes into the scrolled content along with the rows, so it scrolls away with them,
// while the picker stays above. Sets `header_` and fills `rows_`, which `build` has just cleared.
QWidget* AudioDownloadsScreen::buildList(const AppLocalizations& l10n, const ListenHeaderView& header,
                                         const QList<ListenRowView>& rows) {
    auto* content = new QWidget(this);
    auto* list = new QVBoxLayout(content);
    list->setContentsMargins(0, 0, 0, 8);
    list->setSpacing(0);
    header_ = makeHeader(l10n, header);
    // Adding it to the layout moves the header from the page to `content`, so it is destroyed
    // along with the body.
    list->addWidget(header_);
    list->addWidget(new Divider(content));
    rows_.reserve(rows.size());
    for (const ListenRowView& view : rows) {
        auto* row = new ListenSurahRow(l10n, view, content);
        connect(row, &ListenSurahRow::listenRequested, this, [this](qint64 n) { listen(n); });
        connect(row, &ListenSurahRow::downloadRequested, this, [this](qint64 n) { download(n); });
        connect(row, &ListenSurahRow::deleteRequested, this, [this](qint64 n) { confirmDelete(n); });
        list->addWidget(row);
        rows_.append(row);
    }
    // Keeps a short list at the top instead of spreading its rows over the height.
    list->addStretch(1);
    return plainScrollArea(content, this);
}

void AudioDownloadsScreen::choose(const ReciterRow& reciter) {
    lastChosenReciterId() = reciter.id;
    // The static copy serves the next page, this one the present page. The refresh is delayed
    // because it replaces the picker that is still reporting the choice.
    chosenId_ = reciter.id;
    scheduleRefresh();
}

// The title the downloads are queued under; empty when no reciter is shown.
QString AudioDownloadsScreen::displayName() const {
    return shown_ ? withDashSeparators(reciterTitle(AppLocalizations::of(*this), *shown_)) : QString();
}

void AudioDownloadsScreen::listen(qint64 surah) {
    if (!shown_) return;
    ListenSurahRow* r = row(surah);
    RecitationController& player = container_.read(recitationProvider);
    // Decided by what the row shows: the current surah is paused or resumed, another one is
    // started. Without a row for the number, it is started too.
    if (r && r->view().current)
        logFailure(player.toggle(), this, "pausing or resuming", kLog);
    else
        logFailure(player.play(surah, PlayRequest{.reciter = *shown_}), this, "playing", kLog);
}

void AudioDownloadsScreen::download(qint64 surah) {
    if (!recitations_ || !shown_) return;
    const QList<QUrl> urls = container_.read(audioHostsProvider).urlsFor(*shown_, surah);
    logFailure(recitations_->enqueueSurah(*shown_, surah, displayName(), urls), this, "queuing a surah", kLog);
}

void AudioDownloadsScreen::downloadAll() {
    if (!recitations_ || !shown_) return;
    // A copy, so the addresses made by the callback belong to this reciter even if another one is
    // chosen meanwhile.
    const ReciterRow reciter = *shown_;
    // Captured as a plain pointer, so the object must live for as long as `enqueueAll` may call
    // the function.
    AudioHosts* hosts = &container_.read(audioHostsProvider);
    logFailure(recitations_->enqueueAll(reciter, displayName(),
                                        [hosts, reciter](qint64 n) { return hosts->urlsFor(reciter, n); }),
               this, "queuing the recitation", kLog);
}

// Asks first and deletes in the continuation, so the question does not block the page.
void AudioDownloadsScreen::confirmDelete(qint64 surah) {
    if (!shown_) return;
    // Fixed before the question is asked: choosing another reciter meanwhile does not change which
    // file the answer applies to.
    const QString path = container_.read(audioFilesProvider).fileFor(shown_->id, surah);
    const QFileInfo info(path);
    // With no file there is no size to give, but the question is still asked.
    const std::optional<qint64> size = info.exists() ? std::optional(info.size()) : std::nullopt;
    const QString name = surahNameOf(AppLocalizations::of(*this), surahs_.value_or(QList<SurahRow>{}), surah);
    // Only while the page is still there: the watcher goes with it.
    whenFinished(confirmDeleteDownload(this, size, name), this, [this, path](QFuture<bool> answer) {
        // Stays false when the question itself fails, so only a real yes deletes.
        bool yes = false;
        try {
            yes = answer.result();
        } catch (...) {
            logFailure(QtFuture::makeExceptionalFuture(std::current_exception()), this, "asking to delete", kLog);
        }
        if (!yes) return;
        // Nothing stops or checks the player: a file held open elsewhere may refuse to go.
        if (QFileInfo::exists(path) && !QFile::remove(path)) {
            qWarning().noquote() << QStringLiteral("%1: cannot delete %2").arg(QLatin1String(kLog), path);
            showSnackBar(this, SnackBarSpec{.message = AppLocalizations::of(*this).pick(audio_texts::surahNotDeleted),
                                            .key = QStringLiteral("listen-delete-failed")});
            return;
        }
        // Also reached when the file had already gone. It was removed directly, not through the
        // file store, so the store is told here; this page listens to that provider.
        container_.read(audioFilesProvider).notifyChanged();
    });
}

void registerAudioDownloadsScreen() {
    // The initializer of a static local runs once, so calling this function again does not
    // register the screen twice.
    static const bool once = [] {
        ScreenRegistry::add(QStringLiteral("AudioDownloadsScreen"),
                            [](const RouteMatch&, ProviderContainer& c) { return new AudioDownloadsScreen(c); });
        return true;
    }();
    (void)once;
}

}  // namespace norvex
