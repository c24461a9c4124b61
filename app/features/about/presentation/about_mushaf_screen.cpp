/*
 * Shows the about page as a column of foldable cards, rebuilt whole when its contents change.
 * Following a provider subscribes to its changes; quick inputs are then read on the spot, slower
 * ones through futures that fill `inputs_` as they finish. Each finished read asks for a build,
 * and requests made in the same event loop turn share one. The build turns `inputs_` into a view,
 * compares it with the one shown, and replaces the body only when they differ or the language
 * changed. Everything here relies on the screen's own thread, since the flags and counters are
 * plain members.
 */
#include "features/about/presentation/about_mushaf_screen.h"

#include "core/async/when_finished.h"
#include "core/errors/exception_text.h"
#include "core/router/screen_registry.h"
#include "core/ui/kit/expandable_card.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/look_scaffold.h"
#include "core/ui/kit/paper_card.h"
#include "core/ui/kit/plain_scroll_area.h"
#include "core/ui/kit/routed_chrome.h"
#include "core/ui/theme.h"
#include "features/about/presentation/about_mushaf_texts.h"
#include "features/audio/data/reciter_providers.h"
#include "features/audio/presentation/widgets/reciter_avatar.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/tafsir/data/commentary_providers.h"
#include "features/tasmee/services/tasmee_model_download.h"
#include "l10n/app_localizations.h"

#include <QDebug>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>

namespace norvex {

namespace {

constexpr const char* kAboutLog = "AboutMushaf";

// For a failure being handled.
void logUnavailable(const char* what) {
    // The exception comes from std::current_exception(), which is null outside a handler, so this
    // is called from inside a catch block.
    qWarning().noquote() << QStringLiteral("%1: %2 unavailable (%3)")
                                .arg(QLatin1String(kAboutLog), QLatin1String(what),
                                     exceptionText(std::current_exception()));
}

// The review note: a quiet card with a heading and its text.
class NoteCard : public QWidget {
public:
    NoteCard(const QString& title, const QString& text, QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("about-review"));
        auto* v = new QVBoxLayout(this);
        v->setContentsMargins(16, 12, 16, 12);
        v->setSpacing(6);
        auto* heading = new KitLabel(
            title, [](const Theme& t) { return t.text.titleMedium; }, this);
        // Qt labels guess the format by default, so text that looks like markup would be rendered
        // as rich text; plain text shows it as written.
        heading->setTextFormat(Qt::PlainText);
        heading->setWordWrap(true);
        heading->setHeading(true);
        v->addWidget(heading);
        auto* body = new KitLabel(
            text, [](const Theme& t) { return t.text.bodyMedium; }, this);
        body->setTextFormat(Qt::PlainText);
        body->setWordWrap(true);
        v->addWidget(body);
    }

protected:
    void paintEvent(QPaintEvent*) override { paintPaperCard(this); }
};

// One line of a card's body. Data texts are plain text whatever they hold; addresses and notices
// can be selected, and a notice (written in English) always runs left to right.
KitLabel* lineLabel(const AboutLine& line, bool rightToLeft, QWidget* parent) {
    const bool notice = line.kind == AboutLineKind::notice;
    auto* label = new KitLabel(
        line.text,
        [parent, notice](const Theme& t) {
            return notice ? t.text.bodySmall.withColour(lookOf(parent).muted) : t.text.bodyMedium;
        },
        parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    if (line.kind != AboutLineKind::text)
        label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Qt mirrors AlignLeft in a right-to-left layout unless AlignAbsolute is set, so both branches
    // name the physical side. An address on an Arabic page therefore sits at the right edge, while
    // a notice stays at the left.
    if (notice) {
        label->setLayoutDirection(Qt::LeftToRight);
        label->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignTop);
    } else {
        // On the page's leading side even when the line itself reads left to right (an address).
        label->setAlignment((rightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignTop);
    }
    return label;
}

// The body is returned without a parent; build() hands it straight to the ExpandableCard it
// creates. The labels belong to the body and go when it does.
QWidget* cardBody(const AboutCard& card, bool rightToLeft) {
    auto* body = new QWidget;
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(16, 0, 16, 12);
    v->setSpacing(6);
    for (const AboutLine& line : card.lines) v->addWidget(lineLabel(line, rightToLeft, body));
    return body;
}

}  // namespace

// The order matters. Following comes first because it logs the failures readLocal() then swallows
// silently; readLocal() comes before build() so that the first page already has the local data;
// the slower reads start last and fill in the remaining sections through later builds.
AboutMushafScreen::AboutMushafScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container) {
    setObjectName(QStringLiteral("AboutMushafScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    follow();
    readLocal();
    build();
    readAll();
}

template <typename P>
void AboutMushafScreen::followOrLog(const P& provider, const char* what, std::function<void()> onChange) {
    // An input the container cannot give leaves its section empty rather than the page unmade.
    try {
        // Stored with the screen, so the subscription lasts as long as the screen does.
        subscriptions_.push_back(container_.listen(provider, this, std::move(onChange)));
    } catch (...) {
        logUnavailable(what);
    }
}

void AboutMushafScreen::follow() {
    // The zero timer moves the reading out of the provider's own notification into the next event
    // loop turn, and is dropped if the screen is destroyed first. A change in one input restarts
    // all five reads, since a round covers them together.
    const auto reread = [this] { QTimer::singleShot(0, this, [this] { readAll(); }); };
    followOrLog(sourcesProvider, "the sources", reread);
    followOrLog(commentaryEditionsProvider, "the translations", reread);
    followOrLog(reviewNoteCountProvider, "the review notes", reread);
    followOrLog(recitersProvider, "the reciters", reread);
    followOrLog(installedRecitationModelProvider, "the speech model", reread);
    // These inputs are read at once, without a future; only the rebuilding is put off, so several
    // changes in one turn lead to a single build.
    const auto relocal = [this] {
        readLocal();
        scheduleBuild();
    };
    followOrLog(appAdhkarProvider, "the dhikr counter's adhkar", relocal);
    followOrLog(adhanDownloadsProvider, "the adhan catalogue", relocal);
}

// What is known at once: the dhikr counter's document once read, the muezzins, the photos.
void AboutMushafScreen::readLocal() {
    // Emptied before reading, so an input that now fails leaves an empty section instead of its
    // old contents. The reads through futures do the opposite and keep what they had.
    inputs_.adhkarSources.reset();
    inputs_.muezzins.clear();
    inputs_.shippedPhotos.clear();
    // Each failure was logged when following; its section stays empty.
    try {
        // The value may not be there yet. The sources then stay unset until the listener set up in
        // follow() calls this method again.
        const AppAdhkar& adhkar = container_.read(appAdhkarProvider);
        if (adhkar.value()) inputs_.adhkarSources = adhkar.value()->sources;
    } catch (...) {
    }
    try {
        inputs_.muezzins = container_.read(adhanDownloadsProvider).muezzins();
    } catch (...) {
    }
    const std::shared_ptr<const AssetBundle>& assets = container_.read(reciterPhotoAssetsProvider);
    // Appending works on a copy: QList detaches from the shared static list when it is first
    // changed. Both tables are joined here because each id is tested against the assets in the
    // same way.
    QList<qint64> ids = creativeCommonsPhotoReciters();
    for (const ReciterPhotoCredit& c : reciterPhotoCredits()) ids.append(c.reciterId);
    for (qint64 id : ids)
        if (assets->exists(reciterAvatarAsset(id))) inputs_.shippedPhotos.insert(id);
}

template <typename T, typename Apply>
void AboutMushafScreen::readInto(const FutureProvider<T>& provider, const char* what, Apply apply) {
    QFuture<T> future;
    // Catches only a provider that throws while being read. A failure inside the future appears
    // later, when its result is taken.
    try {
        future = container_.read(provider);
    } catch (...) {
        logUnavailable(what);
        return;
    }
    // The round is captured so that late answers can be recognised. Say round 1 is still running
    // when an input changes: round_ becomes 2 and pending_ counts up from 0 to 5 again. If an
    // answer from round 1 were also counted, pending_ would reach 0 with one read still open and
    // settled() would be true too early.
    const qint64 round = round_;
    ++pending_;
    whenFinished(future, this, [this, round, what, apply = std::move(apply)](QFuture<T> done) {
        if (round != round_) return;
        --pending_;
        try {
            // result() rethrows an exception stored in the future, which brings a failed read to
            // the handler below.
            apply(done.result());
        } catch (...) {
            // What was read before stays (nothing at first): its section shows nothing new.
            qWarning().noquote() << QStringLiteral("%1: reading %2 failed (%3)")
                                        .arg(QLatin1String(kAboutLog), QLatin1String(what),
                                             exceptionText(std::current_exception()));
        }
        // Called after a failure as well; build() then finds an equal view and leaves the page
        // alone. Because the request is made in the same callback that lowers pending_, settled()
        // stays false until that build has run.
        scheduleBuild();
    });
}

void AboutMushafScreen::readAll() {
    // A newer round overtakes an older one still running; what the older one read stays shown.
    ++round_;
    // Reads of the older round no longer touch the counter, so it starts again from zero.
    pending_ = 0;
    readInto(sourcesProvider, "the sources", [this](const QList<SourceRow>& rows) { inputs_.sources = rows; });
    readInto(commentaryEditionsProvider, "the translations",
             [this](const QList<CommentaryEditionRow>& rows) { inputs_.editions = rows; });
    readInto(reviewNoteCountProvider, "the review notes", [this](qint64 n) { inputs_.reviewCount = n; });
    readInto(recitersProvider, "the reciters", [this](const QList<ReciterRow>& rows) { inputs_.reciters = rows; });
    readInto(installedRecitationModelProvider, "the speech model",
             [this](const std::optional<ModelManifest>& m) { inputs_.model = m; });
}

void AboutMushafScreen::scheduleBuild() {
    if (buildPending_) return;
    buildPending_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before building, so a request made during the build gets a turn of its own
        // instead of being lost.
        buildPending_ = false;
        build();
    });
}

// The search starts at body_, not at the screen, because a replaced body remains a child of the
// screen until its deferred deletion.
ExpandableCard* AboutMushafScreen::card(const QString& id) const {
    return body_ ? body_->findChild<ExpandableCard*>(id) : nullptr;
}

QList<ExpandableCard*> AboutMushafScreen::cards() const {
    return body_ ? body_->findChildren<ExpandableCard*>() : QList<ExpandableCard*>();
}

void AboutMushafScreen::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // Before the first build there is nothing to redo. The flag is needed because the bar title,
    // the note's heading and the line alignment are chosen in build() and are not part of the
    // compared view.
    if (body_ && (e->type() == QEvent::LocaleChange || e->type() == QEvent::LayoutDirectionChange)) {
        languageChanged_ = true;
        scheduleBuild();
    }
}

void AboutMushafScreen::build() {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    AboutView next = aboutMushafView(inputs_, l10n);
    // The body_ test makes the first call lay out the page even if the view equals a default one.
    if (body_ && next == view_ && !languageChanged_) return;
    languageChanged_ = false;
    view_ = std::move(next);
    // A card the reader opened stays open, and the list where it was, when an input changes.
    QSet<QString> open;
    int scrolled = 0;
    if (body_) {
        for (ExpandableCard* c : body_->findChildren<ExpandableCard*>())
            if (c->isExpanded()) open.insert(c->objectName());
        // Has to be read now: scroll_ belongs to the old body and is pointed at the new list
        // further down.
        if (scroll_) scrolled = scroll_->verticalScrollBar()->value();
        // Deletion waits for the event loop, so the old body is hidden at once to keep it from
        // showing beside the new one.
        body_->hide();
        body_->deleteLater();
    }
    auto* column = new QWidget(this);
    auto* v = new QVBoxLayout(column);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(routedTopBar(l10n.pick(about_texts::title), container_, column));

    auto* content = new QWidget(column);
    // The column takes the width of the window, however long a line of its texts runs: the texts
    // wrap to it instead of being pushed off its start.
    content->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* list = new QVBoxLayout(content);
    list->setContentsMargins(16, 12, 16, 24);
    list->setSpacing(10);
    auto* intro = new KitLabel(
        view_.intro, [](const Theme& t) { return t.text.bodyLarge; }, content);
    intro->setObjectName(QStringLiteral("about-intro"));
    intro->setTextFormat(Qt::PlainText);
    intro->setWordWrap(true);
    list->addWidget(intro);
    if (view_.review) list->addWidget(new NoteCard(l10n.pick(about_texts::underReview), *view_.review, content));
    for (const AboutCard& c : view_.cards) {
        auto* card =
            new ExpandableCard(c.title, c.subtitle, cardBody(c, l10n.isArabicLocale()), open.contains(c.id), content);
        // The object name is what card() searches by and what the next build collects to reopen
        // cards. If "about-photos" is open now, its id lands in `open` and the new card is created
        // expanded.
        card->setObjectName(c.id);
        list->addWidget(card);
    }
    list->addStretch(1);
    scroll_ = plainScrollArea(content, column);
    v->addWidget(scroll_, 1);

    auto* scaffold = new LookScaffold(column, LookScaffoldOptions{.maxWidth = 760}, &container_, this);
    scaffold->setNavigator(routerRailNavigator(container_));
    scaffold->setLocation(QStringLiteral("/mushaf/about"));
    body_ = scaffold;
    layout()->addWidget(body_);
    body_->show();
    // Once the new list is laid out.
    if (scrolled > 0)
        QTimer::singleShot(0, scroll_,
                           [scroll = scroll_, scrolled] { scroll->verticalScrollBar()->setValue(scrolled); });
    // Sent only when the page was really replaced, with body_ and scroll_ already pointing at the
    // new widgets. The scroll position is restored a turn later, so a listener still sees the list
    // at its top. The build in the constructor runs before anyone can connect.
    Q_EMIT rebuilt();
}

void registerAboutMushafScreen() {
    // A function-local static is initialised once, even with several threads calling, so later
    // calls register nothing.
    static const bool once = [] {
        ScreenRegistry::add(QStringLiteral("AboutMushafScreen"),
                            [](const RouteMatch&, ProviderContainer& c) { return new AboutMushafScreen(c); });
        return true;
    }();
    (void)once;
}

}  // namespace norvex
