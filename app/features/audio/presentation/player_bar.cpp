/*
 * Shows the running recitation as a bar of controls, two text lines and the reciter's picture, and
 * can place that bar in a bottom sheet. Clicks go to the recitation controller, and its state
 * comes back through listeners that schedule a refresh. refresh() updates the play control each
 * time, but rebuilds the texts and picture only when the computed lines or the language differ
 * from those last shown. The surah list and the reciter are read asynchronously into members that
 * refresh() uses, with a counter for each so that a late answer cannot replace a newer one. The
 * sheet closes itself once the recitation is no longer active.
 */
#include "features/audio/presentation/player_bar.h"

#include "core/async/shared_future.h"
#include "core/async/when_finished.h"
#include "core/ui/contrast.h"
#include "core/ui/kit/bottom_sheet.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/meta_text.h"
#include "core/ui/look_theme.h"
#include "features/audio/presentation/audio_texts.h"
#include "features/audio/presentation/option_parts.h"
#include "features/audio/presentation/player_sheet.h"
#include "features/audio/presentation/player_texts.h"
#include "features/audio/presentation/widgets/reciter_avatar.h"
#include "features/audio/services/recitation_controller.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "l10n/app_localizations.h"
#include "l10n/pick_by_locale.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace norvex {

namespace {

constexpr char kBarWhere[] = "Player";

// The two lines as one tappable area.
class TitleBlock : public QAbstractButton {
public:
    explicit TitleBlock(QWidget* parent) : QAbstractButton(parent) {
        setCursor(Qt::PointingHandCursor);
        // Focus comes by Tab and not by a click, so the tint painted for focus does not stay
        // behind after a mouse press.
        setFocusPolicy(Qt::TabFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }
    QSize sizeHint() const override { return layout() ? layout()->sizeHint() : QSize(); }
    // The small minimum width lets a narrow bar squeeze the text first, while the buttons beside
    // it keep their size.
    QSize minimumSizeHint() const override { return {40, layout() ? layout()->minimumSize().height() : 0}; }

protected:
    void paintEvent(QPaintEvent*) override {
        // At rest the block paints nothing and the bar's fill shows through; the tint appears only
        // under the pointer or with keyboard focus.
        if (!underMouse() && !hasFocus()) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(withOpacity(playerColours(this).foreground, 0.07));
        p.drawRoundedRect(QRectF(rect()), 12, 12);
    }
    // paintEvent() asks underMouse(), so entering and leaving must both ask for a repaint, or the
    // tint would lag behind the pointer.
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }
};

// The reciter's picture inside a thin ring of the foreground.
class AvatarFrame : public QWidget {
public:
    explicit AvatarFrame(QWidget* parent) : QWidget(parent) {
        // The picture inside is 40 across and placed at (2, 2), which leaves 2 on each side for
        // the ring: 2 + 40 + 2 = 44.
        setFixedSize(44, 44);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(withOpacity(playerColours(this).foreground, 0.35), 1));
        p.setBrush(Qt::NoBrush);
        // The inset of 1 keeps the whole stroke inside the widget; on the bare edge half of the
        // pen would be cut off.
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
};

// The provider's future, or a failed one when reading it throws.
template <typename T, typename P>
QFuture<T> readLogged(ProviderContainer& container, const P& provider) {
    try {
        return container.read(provider);
    } catch (...) {
        return QtFuture::makeExceptionalFuture<T>(std::current_exception());
    }
}

// Gives an empty name both while the list has not been read and when it holds no such surah, so
// callers need no separate check.
QString surahName(const QWidget& context, const std::optional<QList<SurahRow>>& rows, qint64 surah) {
    if (!rows) return {};
    for (const SurahRow& row : *rows)
        if (row.id == surah) return pickByLocale(context, row);
    return {};
}

}  // namespace

PlayerBar::PlayerBar(ProviderContainer& container, SheetContext sheetContext, QWidget* parent)
    : QWidget(parent), container_(container), sheetContext_(std::move(sheetContext)), surface_(new SurfaceFade(this)) {
    setObjectName(QStringLiteral("player-bar"));
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const AppLocalizations& l10n = AppLocalizations::of(*this);

    row_ = new QHBoxLayout(this);
    row_->setContentsMargins(8, 6, 8, 6);
    row_->setSpacing(4);
    stop_ = new PlayerIconButton(QStringLiteral("close"), l10n.pick(player_texts::stopListening), 22, 44, this);
    stop_->setObjectName(QStringLiteral("player-stop"));
    avatarFrame_ = new AvatarFrame(this);
    avatarFrame_->hide();
    titleBlock_ = new TitleBlock(this);
    titleBlock_->setObjectName(QStringLiteral("player-title"));
    titleColumn_ = new QVBoxLayout(titleBlock_);
    titleColumn_->setContentsMargins(8, 2, 8, 2);
    titleColumn_->setSpacing(0);
    previous_ =
        new PlayerIconButton(QStringLiteral("skip_previous"), l10n.pick(player_texts::previousVerse), 24, 44, this);
    previous_->setObjectName(QStringLiteral("player-previous"));
    play_ = new PlayerIconButton(QStringLiteral("play_arrow"), l10n.pick(player_texts::resume), 28, 48, this);
    play_->setObjectName(QStringLiteral("player-play"));
    play_->setFilled(true);
    // The spinner takes the same 48 box as the play button, so swapping one for the other does not
    // shift the row.
    spinner_ = new PlayerSpinner(24, l10n.pick(player_texts::loading), 48, this);
    spinner_->setObjectName(QStringLiteral("player-loading"));
    spinner_->hide();
    next_ = new PlayerIconButton(QStringLiteral("skip_next"), l10n.pick(player_texts::nextVerse), 24, 44, this);
    next_->setObjectName(QStringLiteral("player-next"));
    options_ = new PlayerIconButton(QStringLiteral("tune"), l10n.pick(audio_texts::listeningSettings), 22, 44, this);
    options_->setObjectName(QStringLiteral("player-options-button"));
    // Only the title block stretches: it takes all the spare width, and the controls stay at their
    // own size.
    for (QWidget* w :
         std::initializer_list<QWidget*>{stop_, avatarFrame_, titleBlock_, previous_, play_, spinner_, next_, options_})
        row_->addWidget(w, w == titleBlock_ ? 1 : 0, Qt::AlignVCenter);

    connect(stop_, &QAbstractButton::clicked, this,
            [this] { logFailure(container_.read(recitationProvider).stop(), this, "stop", kBarWhere); });
    connect(play_, &QAbstractButton::clicked, this, [this] {
        // The check mark follows the state, not the click.
        play_->setChecked(container_.read(recitationProvider).state()->playing);
        logFailure(container_.read(recitationProvider).toggle(), this, "play or pause", kBarWhere);
    });
    // Each step is the controller's: at either end of the surah it does nothing.
    connect(previous_, &QAbstractButton::clicked, this, [this] {
        logFailure(container_.read(recitationProvider).skipVerse(-1), this, "previous verse", kBarWhere);
    });
    connect(next_, &QAbstractButton::clicked, this,
            [this] { logFailure(container_.read(recitationProvider).skipVerse(1), this, "next verse", kBarWhere); });
    connect(options_, &QAbstractButton::clicked, this, &PlayerBar::openOptions);
    connect(static_cast<QAbstractButton*>(titleBlock_), &QAbstractButton::clicked, this, &PlayerBar::openOptions);

    const auto later = [this] { scheduleRefresh(); };
    subscriptions_.push_back(container_.listen(recitationProvider, this, later));
    // The read waits for the next turn of the event loop, so the provider is not read again from
    // inside its own notification. The reciter below is handled the same way.
    subscriptions_.push_back(
        container_.listen(surahsProvider, this, [this] { QTimer::singleShot(0, this, [this] { readSurahs(); }); }));
    subscriptions_.push_back(container_.listen(playingReciterProvider, this,
                                               [this] { QTimer::singleShot(0, this, [this] { readReciter(); }); }));
    // The listeners report later changes, so the first reads are started by hand. refresh() then
    // draws with what is at hand, and each finished read schedules another pass that fills in the
    // missing name or picture.
    readSurahs();
    readReciter();
    refresh();
}

ReciterAvatar* PlayerBar::avatar() const {
    // isVisibleTo() looks at the frame's own hidden flag and not at the screen, so the answer also
    // holds before the bar itself is shown.
    return avatarFrame_->isVisibleTo(this) ? avatarFrame_->findChild<ReciterAvatar*>() : nullptr;
}

QSize PlayerBar::sizeHint() const {
    // The play button's 48 and the margins of 6 above and below make 60, which is raised to 64;
    // taller text lines push the bar beyond that.
    return {720, std::max(64, row_->sizeHint().height())};
}

QSize PlayerBar::minimumSizeHint() const {
    // The height is the same as in sizeHint(), so only the width can give way, down to 200.
    return {200, sizeHint().height()};
}

void PlayerBar::readSurahs() {
    // Each read takes a new number. If a second read starts while the first is pending, the
    // counter goes from 1 to 2, and the first answer, still holding 1, is dropped below whichever
    // arrives first.
    const int ticket = ++surahReads_;
    // A read that cannot even start is logged like one that fails: the title keeps an empty name.
    whenFinished(readLogged<QList<SurahRow>>(container_, surahsProvider), this,
                 [this, ticket](QFuture<QList<SurahRow>> done) {
                     if (ticket != surahReads_) return;
                     try {
                         // The list is assigned only on success, so a failed read leaves an
                         // earlier list in use; readReciter() clears its value instead.
                         surahs_ = detail::outcomeOf(done);
                     } catch (...) {
                         // The caught exception is wrapped in an already failed future so that it
                         // is logged in the same form as a failed control operation.
                         logFailure(QtFuture::makeExceptionalFuture(std::current_exception()), this,
                                    "reading the surahs", kBarWhere);
                     }
                     scheduleRefresh();
                 });
}

void PlayerBar::readReciter() {
    const int ticket = ++reciterReads_;
    whenFinished(readLogged<std::optional<ReciterRow>>(container_, playingReciterProvider), this,
                 [this, ticket](QFuture<std::optional<ReciterRow>> done) {
                     // Without this check a slow read for an earlier reciter could put the wrong
                     // name and picture back after a change.
                     if (ticket != reciterReads_) return;
                     try {
                         reciter_ = detail::outcomeOf(done);
                     } catch (...) {
                         // No picture, and the reciter's line stays empty.
                         reciter_.reset();
                         logFailure(QtFuture::makeExceptionalFuture(std::current_exception()), this,
                                    "reading the reciter", kBarWhere);
                     }
                     scheduleRefresh();
                 });
}

void PlayerBar::scheduleRefresh() {
    // After the event that caused it, never inside a control's own handler.
    if (refreshPending_) return;
    // Changes that arrive in the same turn share one refresh: the first sets the flag and starts
    // the timer, and the rest return above.
    refreshPending_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before refresh() runs, so a change raised during the refresh can still schedule
        // another one.
        refreshPending_ = false;
        refresh();
    });
}

void PlayerBar::refresh() {
    const RecitationState& s = *container_.read(recitationProvider).state();
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    // The controls that follow the state directly.
    play_->setVisible(!s.loading);
    // Exactly one of the play button and the spinner is shown, since both follow the same flag in
    // opposite senses.
    spinner_->setVisible(s.loading);
    play_->setIcon(s.playing ? QStringLiteral("pause") : QStringLiteral("play_arrow"));
    play_->setLabel(l10n.pick(s.playing ? player_texts::pause : player_texts::resume));
    play_->setChecked(s.playing);
    setAccessibleSelected(play_, s.playing);

    PlayerBarLines next = playerBarLines(s, surahName(*this, surahs_, s.surah), reciter_, l10n);
    // Equal lines in the same language end the pass here, so a state change that alters no text
    // does not recreate labels. built_ is false on the first pass and after changeEvent(), which
    // forces the full pass.
    if (built_ && next == lines_ && language_ == l10n.localeName()) return;
    built_ = true;
    language_ = l10n.localeName();
    ++builds_;
    previous_->setVisible(next.skips);
    next_->setVisible(next.skips);
    // The skip glyphs point the reading way.
    const bool rtl = isRtl(this);
    // A right-to-left row is mirrored, so the previous button stands on the right and takes the
    // glyph that points right. Only the picture is swapped: the button still steps by -1.
    previous_->setIcon(rtl ? QStringLiteral("skip_next") : QStringLiteral("skip_previous"));
    next_->setIcon(rtl ? QStringLiteral("skip_previous") : QStringLiteral("skip_next"));
    setTitles(next);
    setAvatar(next.avatar);
    // Stored last, because the move empties `next`, which setTitles() and setAvatar() still read.
    lines_ = std::move(next);
}

// Replaces only the label whose text changed. A changed line gets a new MetaText rather than a new
// text, and deleting the old widget also takes it out of the column.
void PlayerBar::setTitles(const PlayerBarLines& next) {
    const PlayerColours c = playerColours(this);
    const bool titleChanged = !title_ || title_->text() != next.title;
    const bool subtitleChanged = !subtitle_ || subtitle_->text() != next.subtitle;
    if (titleChanged) {
        delete title_;
        // Text from data is drawn as plain text by MetaText.
        title_ = new MetaText(next.title, c.foreground, 0, {.maxLines = 2, .fontWeight = 700}, titleBlock_);
        title_->setObjectName(QStringLiteral("player-title-line"));
        // Index 0 keeps the title on top even when it alone is rebuilt and the subtitle is already
        // in the column.
        titleColumn_->insertWidget(0, title_);
    }
    if (subtitleChanged) {
        delete subtitle_;
        subtitle_ = new MetaText(next.subtitle, withOpacity(c.foreground, 0.8), 12, {.maxLines = 2}, titleBlock_);
        subtitle_->setObjectName(QStringLiteral("player-subtitle-line"));
        // A hidden label takes no room in the layout, so a title without a subtitle is centred in
        // the bar and not pushed up by an empty line.
        subtitle_->setVisible(!next.subtitle.isEmpty());
        titleColumn_->addWidget(subtitle_);
    }
    // The block is one button to a screen reader, so its name joins both lines, as "title,
    // subtitle", without a dangling comma when the second is empty.
    titleBlock_->setAccessibleName(next.subtitle.isEmpty() ? next.title
                                                           : next.title + QStringLiteral(", ") + next.subtitle);
    // Both lines are live regions: a change is announced.
    if (titleChanged && built_) announceNameChange(title_);
    if (subtitleChanged && built_) announceNameChange(subtitle_);
    // The number of lines may have changed, and the bar's height follows its row, so the
    // surrounding layout has to ask again.
    updateGeometry();
}

// `shown` may be true only while reciter_ holds a value, because its id is then read without a
// check.
void PlayerBar::setAvatar(bool shown) {
    ReciterAvatar* current = avatarFrame_->findChild<ReciterAvatar*>();
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    const QString title = reciter_ ? reciterTitle(l10n, *reciter_) : QString();
    // `!shown` is tested first, so reciter_ is not touched when the picture is merely being
    // removed. A picture with the same id and title is kept.
    if (current && (!shown || current->reciterId() != reciter_->id || current->name() != title)) {
        delete current;
        current = nullptr;
    }
    if (shown && !current) {
        current = new ReciterAvatar(reciter_->id, title, 40, avatarFrame_);
        current->move(2, 2);
        // A child added to a parent that is already visible stays hidden until it is shown
        // explicitly.
        current->show();
    }
    // Hiding the whole frame, and not just the picture, gives its 44 of width back to the title.
    avatarFrame_->setVisible(shown);
}

void PlayerBar::openOptions() {
    // The owner may name another widget to open the sheet from; without a callback, or when it
    // returns null, the bar itself is used.
    QWidget* context = sheetContext_ ? sheetContext_() : nullptr;
    logFailure(togglePlayerSheet(context ? context : this, container_), this, "listening options", kBarWhere);
}

void PlayerBar::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LocaleChange && event->type() != QEvent::LayoutDirectionChange) return;
    // The stop button is the first control made, so while it is null there is nothing to relabel.
    if (!stop_) return;
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    // These labels are set only when the controls are made and here. The play button is absent
    // because refresh() sets its label on every pass.
    stop_->setLabel(l10n.pick(player_texts::stopListening));
    previous_->setLabel(l10n.pick(player_texts::previousVerse));
    next_->setLabel(l10n.pick(player_texts::nextVerse));
    options_->setLabel(l10n.pick(audio_texts::listeningSettings));
    spinner_->setAccessibleName(l10n.pick(player_texts::loading));
    // A change of direction alone leaves both the lines and the language equal, so without this
    // refresh() would return early and the skip glyphs would keep pointing the old way.
    built_ = false;
    scheduleRefresh();
}

void PlayerBar::paintEvent(QPaintEvent*) {
    const QColor fill = surface_->colourFor(playerColours(this).fill);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The extra unit at the bottom makes room for the shadow: in a bar 64 high the box ends at 62
    // and the shadow, moved down by 1.5, at 63.5, still inside the widget.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -2);
    // A soft shadow under the raised surface.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 28));
    p.drawRoundedRect(box.translated(0, 1.5), kRadius, kRadius);
    p.setBrush(fill);
    p.drawRoundedRect(box, kRadius, kRadius);
}

// ----- the full player -------------------------------------------------------------------

FullPlayerSheet::FullPlayerSheet(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), bar_(new PlayerBar(container)) {
    setObjectName(QStringLiteral("full-player"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    // The bar was made without a parent; adding it to the layout makes it a child of this widget,
    // which then owns it.
    column->addWidget(bar_);
    // `container` is captured by reference and must outlive this widget. The signal goes out on
    // every change seen while the recitation is inactive, so it can come more than once.
    subscription_ = container.listen(recitationProvider, this, [this, &container] {
        if (!container.read(recitationProvider).state()->active) Q_EMIT stopped();
    });
}

QFuture<void> showFullPlayer(QWidget* context, ProviderContainer& container) {
    // The content starts in the context's language and direction, so its texts are right when
    // it is built.
    auto* holder = new QWidget;
    holder->setLocale(context->locale());
    holder->setLayoutDirection(context->layoutDirection());
    auto* fill = new QVBoxLayout(holder);
    fill->setContentsMargins(0, 0, 0, 0);
    auto* content = new FullPlayerSheet(container, holder);
    fill->addWidget(content);
    auto* sheet = new BottomSheet(context, holder,
                                  {.key = QStringLiteral("full-player-sheet"),
                                   .label = AppLocalizations::of(*context).pick(player_texts::fullPlayer),
                                   .showDragHandle = false});
    // Only the bar is seen: the sheet's own surface is transparent, in the current look.
    ThemeScope::installDerived(sheet, [](const Theme& base) {
        Theme t = lookThemeData(base);
        t.bottomSheet.background = Qt::transparent;
        t.bottomSheet.modalBackground = Qt::transparent;
        return t;
    });
    // stopped() may arrive again after the sheet has closed, so the handler checks both that the
    // sheet still exists and that it is not closed already.
    const QPointer<BottomSheet> guard(sheet);
    QObject::connect(content, &FullPlayerSheet::stopped, sheet, [guard] {
        if (guard && !guard->isClosed()) guard->close();
    });
    // Taken before the sheet opens, so the future is in hand even if the sheet is closed again
    // just below.
    QFuture<QVariant> closed = sheet->result();
    sheet->open();
    // The subscription reports only changes. A recitation that had ended before the content was
    // built would send none, and the sheet would stay open with nothing playing.
    if (!container.read(recitationProvider).state()->active) sheet->close();
    // The sheet's result value is dropped: callers learn only that it has closed.
    return closed.then([](const QVariant&) {});
}

}  // namespace norvex
