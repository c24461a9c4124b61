/*
 * Turns provider values and settings into the page at "/" in two stages. A change asks for a
 * build; the build offers a notice, copies the provider values into members, makes the tiles and
 * puts a new scaffold with an empty body into the wrapper. The body picks a layout at its first
 * resize, when its width is known, and calls back into the screen for the content, which is drawn
 * from those copied members. The values must therefore be read before the body is made. The scroll
 * offset is carried from the old page to the new one through the screen.
 */
#include "features/home/presentation/home_screen.h"

#include "core/async/shared_future.h"
#include "core/async/then_on.h"
#include "core/crash/crash_consent.h"
#include "core/privacy/store_privacy_prompt.h"
#include "core/router/router_providers.h"
#include "core/router/screen_registry.h"
#include "core/settings/settings_controller.h"
#include "core/ui/contrast.h"
#include "core/ui/kit/built_on_resize.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/look_ornaments.h"
#include "core/ui/kit/look_scaffold.h"
#include "core/ui/painters/star_painter.h"
#include "core/ui/theme.h"
#include "features/hifz/data/hifz_providers.h"
#include "features/home/presentation/back_twice_to_exit.h"
#include "features/home/presentation/home_texts.h"
#include "features/home/presentation/whats_new.h"
#include "features/khatma/services/khatma_services.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/prayer/presentation/next_prayer_card.h"
#include "features/tasbih/services/tasbih_today.h"
#include "features/tasmee/presentation/tasmee_setup.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace norvex {

using namespace home;

namespace {

// What the page is drawn from besides the providers: any change builds it again.
struct LookChoice {
    InterfaceStyle style;
    ModeSetting mode;
    bool elderly;
    UiFont font;
    QString styleId;
    // Defaulted, so a field added to the struct joins the comparison without further code.
    bool operator==(const LookChoice&) const = default;
};

constexpr int kGap = 16;

// The eight-point star before the wordmark (handasi), hidden from assistive technology.
class StarMark : public QWidget {
public:
    explicit StarMark(QWidget* parent = nullptr) : QWidget(parent) {
        setFixedSize(28, 28);
        setAccessibleRole(this, QAccessible::NoRole);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // The look is read at each paint, so a repaint after a theme change shows the new gold
        // without a new widget.
        const UiLook l = lookOf(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        StarPainter{withOpacity(l.gold, 0.25), l.gold}.paint(p, size());
    }
};

// The pill around the wordmark in the makhtuta style.
class WordmarkPill : public QWidget {
public:
    explicit WordmarkPill(QWidget* parent = nullptr) : QWidget(parent) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(18, 4, 18, 4);
        // The wordmark's ink is read once, from the parent, and stays until the pill is built
        // again, whereas paintEvent reads gold and paper afresh.
        row->addWidget(new NorvexWordmark(lookOf(parent).ink, 40, this));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const UiLook l = lookOf(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Half of the 1.2 pen lies outside the path, so the box is drawn in by 0.6 on each side to
        // keep the stroke within the widget.
        const QRectF box = QRectF(rect()).adjusted(0.6, 0.6, -0.6, -0.6);
        p.setPen(QPen(l.gold, 1.2));
        p.setBrush(l.paper);
        // A radius of half the height makes the ends full half circles: a widget 48 high gives a
        // box of 46.8 and a radius of 23.4.
        p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    }
};

// A column of at most `maxWidth`, centred at the top of the scroll area.
QWidget* centred(QWidget* column, double maxWidth) {
    auto* page = new QWidget;
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(0, 0, 0, 0);
    // The side stretches have factor 0 and the column 1, so the column takes all the width up to
    // its maximum and the sides share what is left. With a maximum of 1240, a page 1400 wide
    // leaves 80 on each side, and one 1000 wide leaves none.
    row->addStretch(0);
    column->setMaximumWidth(int(maxWidth));
    row->addWidget(column, 1, Qt::AlignTop);
    row->addStretch(0);
    return page;
}

// The side margin is the caller's: 24 for the wide page, 20 for the elderly and 12 for the narrow
// one. The elderly page also replaces the kGap spacing with its own.
QVBoxLayout* columnOf(QWidget* w, int horizontal) {
    auto* column = new QVBoxLayout(w);
    column->setContentsMargins(horizontal, 8, horizontal, 32);
    column->setSpacing(kGap);
    return column;
}

// The hero has no frame of its own: it lines up with the framed cards beside it.
QWidget* inset(QWidget* child) {
    auto* box = new QWidget;
    auto* l = new QVBoxLayout(box);
    // Taken from Depth instead of written as numbers, so the hero stays in line if the shadow
    // changes. The top and bottom stay 0, which leaves the vertical distance to the column's
    // spacing.
    const QMargins m = Depth::shadowMargins();
    l->setContentsMargins(m.left(), 0, m.right(), 0);
    l->addWidget(child);
    return box;
}

// A provider that cannot be built here (a database this container lacks) reads as absent: the
// page shows its empty form instead of an error.
template <typename F>
auto orNone(F read) -> std::optional<std::decay_t<decltype(read())>> {
    // Catches what derives from std::exception; anything else passes through. When the read itself
    // returns an optional, the result is an optional within an optional, which callers flatten
    // with value_or(std::nullopt).
    try {
        return read();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool platformDark() {
    // Judges by the window colour's lightness on a scale of 0 to 255: a grey of 32 counts as dark,
    // white at 255 as light.
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

}  // namespace

// The scaffold's body: chooses the layout from the width it is given and builds the content for
// it, as a layout builder does, whenever the layout, the title rule or the section scale change.
class HomeBody : public QWidget {
public:
    // The screen is held as a plain pointer and its private members are used directly, so the body
    // must not outlive it; it lives in the scaffold inside that screen.
    explicit HomeBody(HomeScreen* screen) : screen_(screen) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
    }

protected:
    void resizeEvent(QResizeEvent*) override {
        // Two widths are at work: the window's decides the title and the section scale, the body's
        // own decides between wide and narrow. They differ when something else in the window takes
        // room beside the body.
        const double windowWidth = window() ? window()->width() : width();
        const HomeLayout kind = screen_->elderly_ ? HomeLayout::elderly
                                : isWide(width()) ? HomeLayout::wide
                                                  : HomeLayout::narrow;
        const Key key{kind, showsTitle(windowWidth), sectionScale(windowWidth)};
        // A resize that changes none of the three values keeps the content and just lays it out
        // again. The first resize of a body finds built_ empty and so builds.
        if (built_ && *built_ == key) return;
        built_ = key;
        // Fills in what HomeScreen::build reset, so the screen's layout() names the layout now
        // being built.
        screen_->layout_ = kind;
        if (scroll_) scroll_->deleteLater();
        scroll_ = new QScrollArea(this);
        scroll_->setObjectName(QStringLiteral("home-scroll"));
        scroll_->setFrameShape(QFrame::NoFrame);
        scroll_->setWidgetResizable(true);
        // Wheel and keyboard scroll the page; a stock bar would not wear the look.
        scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll_->viewport()->setAutoFillBackground(false);
        // The screen fills the page from the values of its last readValues; nothing is read from
        // the data providers at this point by the body itself.
        QWidget* content = screen_->content(kind, windowWidth);
        scroll_->setWidget(content);
        // Must come after setWidget, which switches the content's background fill on; set earlier,
        // it would be undone and the content would cover what is painted behind it.
        content->setAutoFillBackground(false);
        layout()->addWidget(scroll_);
        adoptParentUpdates(scroll_);
        // Lets the next HomeScreen::build read the offset of this scroll area before it is
        // replaced.
        screen_->scroll_ = scroll_;
        // The offset was saved by HomeScreen::build, so a second layout within the same body
        // starts from that same saved value.
        const int restore = screen_->scrollValue_;
        // Waits for the event loop, because the bar has no range until the content is laid out and
        // a value set now would be cut to 0. A page that has become shorter clamps it: 600 on a
        // page with a maximum of 400 gives 400. The timer is dropped if the scroll area goes
        // first.
        QTimer::singleShot(0, scroll_, [s = scroll_, restore] {
            if (s) s->verticalScrollBar()->setValue(restore);
        });
    }

private:
    // What the content depends on besides the screen's values. A new input taken from the width
    // belongs here too, or a resize would leave the old content standing.
    struct Key {
        HomeLayout layout;
        bool title;
        double scale;
        bool operator==(const Key&) const = default;
    };
    HomeScreen* screen_;
    std::optional<Key> built_;
    QPointer<QScrollArea> scroll_;
};

// ---- measured column

namespace home {

Measured::Measured(QWidget* child, std::function<void(double)> onHeight, QWidget* parent)
    : QWidget(parent), onHeight_(std::move(onHeight)) {
    // Without margins the wrapper's height is the child's, so the reported number needs no
    // correction.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
}

void Measured::resizeEvent(QResizeEvent*) {
    const double h = height();
    // A resize that changes the width alone reports nothing.
    if (last_ && *last_ == h) return;
    last_ = h;
    // After this layout pass, and only while the column still hangs in a shown page.
    QMetaObject::invokeMethod(
        this,
        [this, h] {
            // Checked when the call runs, not when it is queued. If the height goes to 500 and
            // then 640 before the queue is served, the first call finds last_ at 640 and drops
            // out, and one report of 640 remains. The call is discarded if the widget is destroyed
            // meanwhile.
            if (isVisible() && onHeight_ && last_ == h) onHeight_(h);
        },
        Qt::QueuedConnection);
}

WideColumns::WideColumns(std::function<QWidget*(std::optional<double>)> hero, QWidget* below,
                         std::function<QWidget*(std::optional<double>)> side, QWidget* parent)
    : QWidget(parent), sideBuilder_(std::move(side)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(32);
    auto* leftColumn = new QWidget;
    auto* column = new QVBoxLayout(leftColumn);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kGap);
    // The hero is built once, with a fill of 300, and is not built again for the measured height;
    // the right column is the one that adapts.
    column->addWidget(hero(300));
    column->addWidget(below);
    // The report arrives through the event queue, so the constructor has finished and the first
    // right column stands before buildSide can run from here.
    left_ = new Measured(leftColumn, [this](double h) {
        // Ends the cycle of measuring and building: a height already used builds nothing.
        if (height_ == h) return;
        height_ = h;
        buildSide();
    });
    // The columns share the width five to six whatever their contents would like: a layout's
    // stretch alone yields to minimum widths, which gave the hero most of a 1000-wide window
    // and squeezed the tiles until their labels were cut.
    left_->setSizePolicy(QSizePolicy::Ignored, left_->sizePolicy().verticalPolicy());
    // After the gap of 32 the rest is split 5 to 6: a width of 1132 leaves 1100, so 500 for this
    // column and 600 for the tiles. Aligned to the top, the column keeps its own height, which is
    // the one to measure.
    row->addWidget(left_, 5, Qt::AlignTop);
    // First pass, while height_ is still empty: the builder gets no height and must manage without
    // one.
    buildSide();
}

void WideColumns::buildSide() {
    ++passes_;
    QWidget* next = sideBuilder_(height_);
    // The size policy belongs to the widget and not to its place in the row, so each new right
    // column needs it again to keep the five to six split.
    next->setSizePolicy(QSizePolicy::Ignored, next->sizePolicy().verticalPolicy());
    // Holds because the constructor installs a QHBoxLayout and nothing here replaces it.
    auto* row = static_cast<QHBoxLayout*>(layout());
    if (side_) {
        // replaceWidget hands back the old layout item, which the caller owns; deleting it frees
        // the item and not the widget. The new widget takes over the place, its stretch of 6 and
        // its top alignment.
        delete row->replaceWidget(side_, next);
        // Out of the layout but still a child until the event loop deletes it, the old column
        // would otherwise stay painted over the new one.
        side_->hide();
        side_->deleteLater();
    } else {
        row->addWidget(next, 6, Qt::AlignTop);
    }
    side_ = next;
}

TopBar::TopBar(bool showTitle, double s, std::function<void(const QString&)> go, QWidget* parent)
    : QWidget(parent), showTitle_(showTitle) {
    setObjectName(QStringLiteral("home-top-bar"));
    setFixedHeight(60);
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    const UiLook l = lookOf(this);
    auto* row = new QHBoxLayout(this);
    // The left margin is that of the card shadows, so the title or wordmark starts level with the
    // framed cards below.
    row->setContentsMargins(Depth::shadowMargins().left(), 0, 0, 0);
    row->setSpacing(8);
    if (showTitle) {
        const bool arabic = l10n.isArabicLocale();
        auto* title = new LinesText(
            l10n.pick(home_texts::title),
            [arabic, s](const Theme& t) {
                // The style is passed as a function of the theme, so arabic and s are captured by
                // value: the function may be called after the constructor's parameters are gone.
                return lookTitleStyle(UiLook::of(t), arabic, 22 * s).withColour(UiLook::of(t).ink);
            },
            2, Qt::AlignLeading, this, QAccessible::Heading);
        row->addWidget(title, 1, Qt::AlignVCenter);
    } else {
        switch (l.style) {
            case InterfaceStyle::layli:
                row->addWidget(new NorvexWordmark(l.goldText, 46, this), 0, Qt::AlignVCenter);
                break;
            case InterfaceStyle::handasi: {
                row->addWidget(new StarMark(this), 0, Qt::AlignVCenter);
                row->addSpacing(2);
                row->addWidget(new NorvexWordmark(l.ink, 42, this), 0, Qt::AlignVCenter);
                break;
            }
            case InterfaceStyle::makhtuta:
                row->addWidget(new WordmarkPill(this), 0, Qt::AlignVCenter);
                break;
        }
        // Pushes the two buttons to the far end. In the title form the title's own stretch of 1
        // does this.
        row->addStretch(1);
    }
    auto* search = new KitIconButton(QStringLiteral("search"), l10n.pick(home_texts::search), this);
    search->setObjectName(QStringLiteral("home-search"));
    auto* settings = new KitIconButton(QStringLiteral("tune"), l10n.pick(home_texts::openSettings), this);
    settings->setObjectName(QStringLiteral("home-settings"));
    // The callback is copied into each connection, since the parameter ends with the constructor.
    connect(search, &QAbstractButton::clicked, this, [go] { go(QStringLiteral("/search")); });
    connect(settings, &QAbstractButton::clicked, this, [go] { go(QStringLiteral("/settings")); });
    row->addWidget(search, 0, Qt::AlignVCenter);
    row->addWidget(settings, 0, Qt::AlignVCenter);
}

}  // namespace home

// ---- screen

HomeScreen::HomeScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container), wrapper_(new BackTwiceToExit(this)) {
    setObjectName(QStringLiteral("home"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(wrapper_);
    // Every listener below ends in scheduleBuild, so no provider change builds the page from
    // within its own notification code here.
    const auto rebuild = [this] { scheduleBuild(); };
    const auto follow = [this](auto subscribe) {
        // A provider that cannot be subscribed to is left out and the others are still followed.
        // The subscriptions are kept in a member so that they last as long as the screen.
        if (std::optional<Subscription> s = orNone(subscribe)) subscriptions_.push_back(std::move(*s));
    };
    follow([&] { return container_.listen(readingPositionProvider, this, rebuild); });
    follow([&] { return container_.listen(surahsProvider, this, rebuild); });
    follow([&] { return container_.listen(khatmaStatusProvider, this, rebuild); });
    follow([&] { return container_.listen(journeyProvider, this, rebuild); });
    follow([&] { return container_.listen(juzLadderProvider, this, rebuild); });
    follow([&] { return container_.listen(tasbihTodayProvider, this, rebuild); });
    // Not wrapped in orNone, unlike the data providers: the page cannot do without the settings,
    // and readValues reads them unguarded as well. The selector narrows them to the fields that
    // alter the page.
    subscriptions_.push_back(container_.listenSelected(
        settingsProvider,
        [](const SettingsController& c) {
            const AppSettings& s = c.state();
            return LookChoice{s.interfaceStyle, s.mode, s.elderlyMode, s.uiFont, s.styleId};
        },
        this, std::function<void(const LookChoice&)>([this](const LookChoice&) { scheduleBuild(); })));
}

HomeScreen::~HomeScreen() = default;

void HomeScreen::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Built here, inside the window, where the theme and the language are those in force.
    if (rebuild_.pending()) build();
}

void HomeScreen::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // Texts are picked from the language while the widgets are made, so a change of language needs
    // new widgets and not just a repaint.
    if (e->type() == QEvent::LocaleChange || e->type() == QEvent::LayoutDirectionChange ||
        e->type() == QEvent::ApplicationPaletteChange)
        scheduleBuild();
}

// The common way to ask for a new page; build() then runs through the callback given to rebuild_.
// The public rebuild() skips this and builds at once.
void HomeScreen::scheduleBuild() {
    rebuild_.request();
}

void HomeScreen::build() {
    rebuild_.started();
    runNotices();
    readValues();
    // Comes after readValues, because the location of the tafsir tile is worked out from
    // position_.
    tiles_ = makeTiles();
    // Read while the old scroll area still exists. Without one, as on the first build, the last
    // saved value stays.
    if (scroll_) scrollValue_ = scroll_->verticalScrollBar()->value();
    // Empty until the new body's first resize chooses a layout.
    layout_.reset();
    LookScaffoldOptions options;
    options.railItem = RailItem::home;
    options.pattern = true;
    // A new body has no key yet, so its first resize builds the content even at an unchanged
    // width; this is how changed values reach the page.
    auto* body = new HomeBody(this);
    scaffold_ = new LookScaffold(body, options, &container_);
    // The navigation callbacks hold the container itself, which the screen refers to but does not
    // own.
    ProviderContainer* c = &container_;
    scaffold_->setNavigator(RailNavigator{.go = [c](const QString& l) { c->read(appRouterProvider)->go(l); },
                                          .push = [c](const QString& l) { (void)c->read(appRouterProvider)->push(l); },
                                          .readingPosition =
                                              [c] {
                                                  const std::optional<ReadingPositionRow>& p =
                                                      c->read(readingPositionProvider).state();
                                                  // Both halves are set or both are empty: surah 2,
                                                  // ayah 255 gives the pair 2 and 255, and no position
                                                  // gives two empty values.
                                                  return std::pair<std::optional<int>, std::optional<int>>(
                                                      p ? std::optional<int>(int(p->surah)) : std::nullopt,
                                                      p ? std::optional<int>(int(p->ayah)) : std::nullopt);
                                              },
                                          .openTasmeeSetup = [this, c] { openTasmeeSetup(this, *c); }});
    scaffold_->setLocation(QStringLiteral("/"));
    // The swap comes last, when the new scaffold is fully set up. The old one is hidden at once
    // and deleted later, so code still running in one of its widgets does not lose that widget
    // underneath it.
    wrapper_->setChild(scaffold_);
}

void HomeScreen::runNotices() {
    // One notice at most per build: the privacy prompt, else what's new, else the consent.
    if (storePrivacyPromptNeeded(container_)) {
        maybeShowStorePrivacyPrompt(this, container_);
        return;
    }
    const PreferenceStore& prefs = container_.read(sharedPreferencesProvider);
    // Asked before the sheet is offered, so the answer describes the state at the start of this
    // build whatever the next call changes.
    const bool whatsNew = whatsNewDue(prefs);
    // The consent may follow once the sheet has closed, in the build that comes then.
    maybeShowWhatsNew(this, container_, [this] { scheduleBuild(); });
    if (whatsNew) {
        // The flag passes on that what's new was due in this build; the call at the end of the
        // method passes false.
        offerCrashConsent(this, container_, true);
        return;
    }
    // While the sheet is still on its way or open, the consent waits for the build after it.
    if (whatsNewShowing()) return;
    // Reached when no privacy prompt is needed, what's new was not due and its sheet is not
    // showing. Every build comes through here, so the question is put again each time.
    offerCrashConsent(this, container_, false);
}

void HomeScreen::readValues() {
    // The inner optional is empty when there is no position, the outer one when the provider could
    // not be read; both end as no position.
    position_ = orNone([this] { return container_.read(readingPositionProvider).state(); }).value_or(std::nullopt);
    elderly_ = container_.read(settingsProvider).state().elderlyMode;
    followSurahs();
    // Cleared first, so while a new status is being computed the page has no today card instead of
    // an outdated one.
    status_ = std::nullopt;
    if (const auto status = orNone([this] { return container_.read(khatmaStatusProvider); })) {
        if (status->isFinished()) {
            // A failed status shows no today card.
            status_ = orNone([&] {
                          // A cancelled future is finished but may hold no result, so the count is
                          // checked before result(). An exception stored in the future is thrown
                          // by result() and caught by orNone.
                          return status->resultCount() > 0 ? status->result() : std::optional<KhatmaStatus>();
                      }).value_or(std::nullopt);
        } else {
            // Built again once the status arrives (the provider tells only of a new computation).
            auto* watcher = new QFutureWatcher<std::optional<KhatmaStatus>>(this);
            connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
                // Each build that meets an unfinished status makes a watcher of its own, which
                // removes itself here. If the screen goes first, the watcher goes with it as its
                // child.
                watcher->deleteLater();
                scheduleBuild();
            });
            // Set after the connection, so a future that finishes early cannot signal before
            // anyone listens.
            watcher->setFuture(*status);
        }
    }
    // May be empty although a status exists. The cards then leave today out, while the elderly
    // page shows a fixed note and openPlan goes to the plan page.
    progress_ = status_ ? status_->wirdProgress() : std::nullopt;
    journey_ = orNone([this] { return container_.read(journeyProvider); }).value_or(Journey{});
    ladder_ = orNone([this] { return container_.read(juzLadderProvider); }).value_or(JuzLadder{});
    // An unreadable count becomes 0, which the elderly page shows as no count at all.
    tasbihToday_ = orNone([this] { return container_.read(tasbihTodayProvider).state(); }).value_or(0);
}

void HomeScreen::followSurahs() {
    surahs_.reset();
    const std::optional<QFuture<QList<SurahRow>>> read = orNone([this] { return container_.read(surahsProvider); });
    if (!read) return;
    const QFuture<QList<SurahRow>> future = *read;
    // Still loading or failed: absent, without an error of its own.
    if (future.isFinished()) {
        if (!future.isCanceled() && future.resultCount() > 0) {
            // result() throws again whatever exception the load stored, of any type; it is
            // swallowed here, and the page goes on without surah names.
            try {
                surahs_ = future.result();
            } catch (...) {
                surahs_.reset();
            }
        }
        return;
    }
    // One follower at a time; a newer list arrives through the provider's own change.
    if (!surahsWait_.isFinished()) return;
    // A default-constructed QFuture counts as finished, so the first pending list gets a follower.
    // The list that arrives is not used here: the build it asks for reads the provider again and
    // finds it ready.
    surahsWait_ = whenReady(future, this, [this](const QList<SurahRow>&) {
        scheduleBuild();
        // Has no meaning of its own; it gives the follower the type QFuture<int>, which is all
        // surahsWait_ needs to tell whether it is done.
        return 0;
    });
}

void HomeScreen::go(const QString& location) {
    container_.read(appRouterProvider)->go(location);
}

void HomeScreen::push(const QString& location) {
    (void)container_.read(appRouterProvider)->push(location);
}

QList<FeatureTile> HomeScreen::makeTiles() {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    using namespace home_texts;
    // This local name hides home_texts::tafsir, which is why the tile's label below is written
    // with its namespace.
    const QString tafsir = tafsirLocation(position_);
    // The location is copied into the returned action, because the tiles are used long after this
    // method has ended.
    const auto goTo = [this](const QString& l) { return [this, l] { go(l); }; };
    const auto pushTo = [this](const QString& l) { return [this, l] { push(l); }; };
    return {
        {QStringLiteral("menu_book_outlined"), l10n.pick(mushaf), {}, goTo(QStringLiteral("/mushaf?entry=home"))},
        {QStringLiteral("headphones_outlined"), l10n.pick(listen), {}, pushTo(QStringLiteral("/mushaf/audio"))},
        {QStringLiteral("auto_stories_outlined"), l10n.pick(home_texts::tafsir), {}, pushTo(tafsir)},
        {QStringLiteral("flag_outlined"), l10n.pick(khatma), {}, pushTo(QStringLiteral("/khatma"))},
        {QStringLiteral("task_alt_outlined"), l10n.pick(memorize), {}, pushTo(QStringLiteral("/hifz"))},
        {QStringLiteral("scatter_plot_outlined"), l10n.pick(tasbih), {}, pushTo(QStringLiteral("/tasbih"))},
        {QStringLiteral("graphic_eq"), l10n.pick(recitation), {}, [this] { openTasmeeSetup(this, container_); }},
        {QStringLiteral("search"), l10n.pick(search), {}, goTo(QStringLiteral("/search"))},
        {QStringLiteral("mosque_outlined"), l10n.pick(prayerTimes), {}, pushTo(QStringLiteral("/prayer"))},
        {QStringLiteral("explore_outlined"), l10n.pick(qibla), {}, pushTo(QStringLiteral("/prayer/qibla"))},
        {QStringLiteral("fact_check_outlined"), l10n.pick(myPrayers), {}, pushTo(QStringLiteral("/prayer/tracker"))},
        {QStringLiteral("wb_twilight_outlined"), l10n.pick(adhkar), {}, pushTo(QStringLiteral("/adhkar"))},
    };
}

QWidget* HomeScreen::content(HomeLayout kind, double windowWidth) {
    switch (kind) {
        case HomeLayout::wide:
            return wideContent(windowWidth);
        case HomeLayout::narrow:
            return narrowContent(windowWidth);
        case HomeLayout::elderly:
            return elderlyContent(windowWidth);
    }
    // Reached just for a value outside the enum; the scroll area still gets a widget to show.
    return new QWidget;
}

QWidget* HomeScreen::hero(std::optional<double> fill, SectionScale scale) {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    ContinueCardInputs inputs;
    inputs.start = !position_;
    inputs.fill = fill;
    inputs.surahRow = heroSurahRow(surahs_, position_);
    inputs.meta = heroMeta(surahs_, position_, l10n);
    // The tap action needs the card, but the card takes the action in its constructor. The shared
    // pointer is captured empty and filled once the card exists. As it holds a QPointer, it reads
    // null after the card is deleted and does not keep it alive.
    auto target = std::make_shared<QPointer<ContinueCard>>();
    inputs.onTap = [this, target] { continueReading(*target, false); };
    auto* card = new ContinueCard(std::move(inputs), scale, this);
    *target = card;
    return inset(card);
}

QWidget* HomeScreen::wideContent(double windowWidth) {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    const SectionScale scale{sectionScale(windowWidth), textScaleOf(this)};
    auto* column = new QWidget(this);
    QVBoxLayout* list = columnOf(column, 24);
    list->addWidget(new TopBar(
        showsTitle(windowWidth), scale.s, [this](const QString& l) { go(l); }, column));

    auto* below = new QWidget(column);
    auto* cards = new QVBoxLayout(below);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(0);
    addCards(cards, below, scale);
    // The right column is built again after this method has returned, so its builder keeps copies
    // of the tiles, texts and scale instead of references to locals.
    const QList<FeatureTile> tiles = tiles_;
    const QString big = l10n.pick(home_texts::bigSubtitle), wide = l10n.pick(home_texts::wideSubtitle);
    const double textScale = scale.text;
    list->addWidget(new WideColumns([this, scale](std::optional<double> fill) { return hero(fill, scale); }, below,
                                    [tiles, big, wide, textScale, column](std::optional<double> height) {
                                        // The height is absent on the first pass and is the
                                        // measured left column on later ones.
                                        return new HomeBento(tiles, height, big, wide, textScale, column);
                                    },
                                    column));
    list->addStretch(1);
    return centred(column, 1240);
}

void HomeScreen::addCards(QVBoxLayout* cards, QWidget* parent, SectionScale scale) {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    // Looks with square or nearly square corners still get a radius of 4 here: 0 becomes 4, while
    // 12 stays 12.
    const double radius = std::max(4.0, lookOf(this).radius);
    // Made inside the page, so that they read its language and look.
    if (status_ && progress_)
        cards->addWidget(new Depth(radius, new TodayCard(
                                               todayValues(*progress_, l10n), [this] { openToday(); }, scale, parent)));
    // Added whatever the providers gave: an unreadable journey or ladder arrives as an empty
    // value, whereas the today card above needs both a status and its progress.
    cards->addWidget(new Depth(
        radius, new JourneyCard(
                    journey_, ladder_, [this] { push(QStringLiteral("/hifz?tab=progress")); }, scale, parent)));
    cards->addWidget(new Depth(18, new NextPrayerCard(container_, parent)));
}

QWidget* HomeScreen::narrowContent(double windowWidth) {
    const SectionScale scale{sectionScale(windowWidth), textScaleOf(this)};
    auto* column = new QWidget(this);
    QVBoxLayout* list = columnOf(column, 12);
    list->addWidget(new TopBar(
        showsTitle(windowWidth), scale.s, [this](const QString& l) { go(l); }, column));
    // Without a fill the hero is left to choose its own height, as there is no second column to
    // end level with.
    list->addWidget(hero(std::nullopt, scale));
    auto* cards = new QVBoxLayout;
    // No spacing between the cards, as in the wide page; the wrapping Depth brings its own shadow
    // margins.
    cards->setSpacing(0);
    addCards(cards, column, scale);
    list->addLayout(cards);
    auto* medallions = new HomeMedallions(tiles_, scale.text, column);
    list->addWidget(inset(medallions));
    list->addStretch(1);
    return centred(column, 600);
}

// The window width is not used: sizes on this page are fixed and do not follow the section scale.
QWidget* HomeScreen::elderlyContent(double) {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    const UiLook l = lookOf(this);
    using namespace home_texts;
    auto* column = new QWidget(this);
    QVBoxLayout* list = columnOf(column, 20);
    list->setSpacing(14);

    auto* head = new QWidget(column);
    auto* headRow = new QHBoxLayout(head);
    headRow->setContentsMargins(0, 8, 0, 8);
    headRow->addWidget(new NorvexWordmark(l.style == InterfaceStyle::layli ? l.goldText : l.ink, 52, head), 0,
                       Qt::AlignVCenter);
    headRow->addStretch(1);
    auto* settingsButton = new KitButton(ButtonKind::outlined, l10n.pick(home_texts::settings), head);
    settingsButton->setObjectName(QStringLiteral("home-settings"));
    settingsButton->setIconName(QStringLiteral("tune"));
    connect(settingsButton, &QAbstractButton::clicked, this, [this] { go(QStringLiteral("/settings")); });
    headRow->addWidget(settingsButton, 0, Qt::AlignVCenter);
    list->addWidget(head);

    // The second line needs the position and the surah list. Until the list has loaded the button
    // stands without it, and the build that follows adds it.
    const std::optional<QString> meta = position_ && surahs_ ? heroMeta(surahs_, position_, l10n) : std::nullopt;
    auto* continueAction =
        new BigAction(QStringLiteral("menu_book"), l10n.pick(home_texts::continueReading), meta, true, {}, column);
    continueAction->setObjectName(QStringLiteral("home-elderly-continue"));
    // The button is its own origin, so its action is connected after it is made and not passed in.
    // The weak pointer reads null if the button has gone.
    QPointer<BigAction> target = continueAction;
    connect(continueAction, &QAbstractButton::clicked, this, [this, target] { continueReading(target, true); });
    list->addWidget(continueAction);

    // A completed portion removes the button. An unfinished one without progress values still
    // shows it, with the fixed text as its note.
    if (status_ && !status_->isComplete()) {
        const std::optional<QString> note =
            progress_ ? todaySubtitle(*progress_, l10n) : l10n.pick(home_texts::portionRead);
        auto* todayAction = new BigAction(
            QStringLiteral("auto_stories_outlined"), l10n.pick(today), note, false, [this] { openPlan(); }, column);
        todayAction->setObjectName(QStringLiteral("home-elderly-today"));
        list->addWidget(todayAction);
    }
    auto* journey = new BigAction(
        QStringLiteral("task_alt_outlined"), l10n.pick(hifzJourney), journeySummary(journey_, l10n), false,
        [this] { push(QStringLiteral("/hifz?tab=progress")); }, column);
    journey->setObjectName(QStringLiteral("home-elderly-journey"));
    list->addWidget(journey);
    // With a count of 33 the note is the label followed by 33 as the language writes numbers; at 0
    // there is no note.
    const std::optional<QString> dhikr =
        tasbihToday_ >= 1 ? std::optional<QString>(l10n.pick(tasbihToday) + l10n.numbers()(tasbihToday_))
                          : std::nullopt;
    auto* tasbihAction = new BigAction(
        QStringLiteral("scatter_plot_outlined"), l10n.pick(tasbih), dhikr, false,
        [this] { push(QStringLiteral("/tasbih")); }, column);
    tasbihAction->setObjectName(QStringLiteral("home-elderly-tasbih"));
    list->addWidget(tasbihAction);
    auto* listenAction = new BigAction(
        QStringLiteral("headphones_outlined"), l10n.pick(listen), std::nullopt, false,
        [this] { push(QStringLiteral("/mushaf/audio")); }, column);
    listenAction->setObjectName(QStringLiteral("home-elderly-listen"));
    list->addWidget(listenAction);
    auto* recite = new BigAction(
        QStringLiteral("graphic_eq"), l10n.pick(recitationPractice), l10n.pick(recitationNote), false,
        [this] { openTasmeeSetup(this, container_); }, column);
    recite->setObjectName(QStringLiteral("home-elderly-recitation"));
    list->addWidget(recite);
    list->addStretch(1);
    return centred(column, 760);
}

void HomeScreen::continueReading(QWidget* card, bool elderly) {
    ContinueSnapshots& snapshots = *container_.read(continueSnapshotsProvider);
    // Read afresh instead of from position_, which holds the value of the last build and may lag
    // behind a change whose build is still to come.
    const std::optional<ReadingPositionRow> position =
        orNone([this] { return container_.read(readingPositionProvider).state(); }).value_or(std::nullopt);
    // An edition that cannot be read falls back to madina1441, so the action still leads
    // somewhere.
    const MushafEdition edition =
        orNone([this] { return container_.read(editionProvider); }).value_or(MushafEdition::madina1441);
    std::optional<QRect> origin;
    // A missing, hidden or zero-sized card gives no origin. The rectangle is in screen
    // coordinates, so it does not depend on the widgets of this page.
    if (card && card->isVisible() && !card->size().isEmpty())
        origin = QRect(card->mapToGlobal(QPoint(0, 0)), card->size());
    const QWidget* win = window();
    const QString lookKey =
        container_.read(settingsProvider).state().lookKey(platformDark() ? Brightness::dark : Brightness::light);
    const ContinuePlan plan = continuePlan(position, toName(edition), lookKey, win ? win->size() : size(), elderly);
    // The store keeps the key only when it holds a picture of exactly that page and window.
    snapshots.request(plan.key);
    // Written before go(), so it is in place when the next page is made. It is assigned even when
    // empty, so an origin from an earlier tap does not linger.
    pendingContinueOrigin() = origin;
    go(plan.location);
}

void HomeScreen::openToday() {
    // The card is made when both exist, but a later build may have cleared them before the tap is
    // handled.
    if (!status_ || !progress_) return;
    // Link and edition are taken now, so a build that happens while the route is being looked up
    // does not alter the request.
    const QUrl link = todayLink(*progress_, status_->edition());
    container_.read(khatmaServiceProvider)->routeForLink(link, EntryPoint::home) |
        thenOn(this, [this](const std::optional<QString>& route) {
            // Dropped when home has gone meanwhile (a page left behind may live on unseen).
            if (route && isVisible()) go(*route);
        });
}

void HomeScreen::openPlan() {
    if (!status_) return;
    // Without progress there is no portion to link to, so the plan page opens instead; openToday
    // does nothing in that case.
    if (!progress_) {
        push(QStringLiteral("/khatma"));
        return;
    }
    container_.read(khatmaServiceProvider)->routeForLink(planContinueLink(status_->khatmah().uuid), EntryPoint::home) |
        thenOn(this, [this](const std::optional<QString>& route) {
            // An empty route leaves the user where they are, and so does an answer that comes
            // after this page was hidden.
            if (route && isVisible()) go(*route);
        });
}

void registerHomeScreen() {
    // Each call of the factory makes a new screen without a parent, so whoever asks for it must
    // take it over. The route match is not used, as the page takes no arguments.
    ScreenRegistry::add(QStringLiteral("HomeScreen"),
                        [](const RouteMatch&, ProviderContainer& c) { return new HomeScreen(c); });
}

}  // namespace norvex
