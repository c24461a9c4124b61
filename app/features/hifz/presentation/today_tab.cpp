/*
 * Builds the whole tab as one page widget and swaps that page into a scroll area when its inputs
 * change. Provider listeners, language and direction changes and the arrival of the surah rows ask
 * for this through scheduleBuild(); build() then reads the providers afresh, splits the review
 * units into due and later ones and makes a tile for each. The two action buttons share one path,
 * in which the start sheet yields a unit and the reader opens on it. The widget pointers and lists
 * kept as members point into the current page, so each build renews them.
 */
#include "features/hifz/presentation/today_tab.h"

#include "core/async/ready_value.h"
#include "core/async/shared_future.h"
#include "core/async/then_on.h"
#include "core/db/user/user_database.h"
#include "core/router/router_providers.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_icon.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/look_cards.h"
#include "core/ui/kit/paper_card.h"
#include "core/ui/kit/plain_scroll_area.h"
#include "core/ui/kit/wrap_box.h"
#include "core/ui/norvex_tokens.h"
#include "core/ui/theme.h"
#include "features/hifz/data/memorization_store.h"
#include "features/hifz/domain/due_units.h"
#include "features/hifz/presentation/hifz_pieces.h"
#include "features/hifz/presentation/hifz_screen_providers.h"
#include "features/hifz/presentation/hifz_screen_texts.h"
#include "features/hifz/presentation/open_in_mushaf.h"
#include "features/hifz/presentation/start_test_sheet.h"
#include "features/hifz/presentation/unit_tile.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/packs/pack_providers.h"
#include "l10n/app_localizations.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace norvex {

namespace {

// The widest the column grows; on a wider window the stretches beside it centre it.
constexpr int kPageWidth = 760;

// The forward arrow at the end of the map card, in the control colour, pointing the way the
// language reads.
class ForwardMark : public QWidget {
public:
    explicit ForwardMark(QWidget* parent) : QWidget(parent) {
        setFixedSize(24, 24);
        // The mark is decoration inside a clickable card, so a press on it has to fall through to
        // what lies beneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // Mirrors the drawing for right-to-left: with the origin moved to the right edge and x
        // negated, a point at x lands at width - x, so the tip at the right of a 24 wide mark
        // comes out at the left.
        if (isRtl(this)) {
            p.translate(width(), 0);
            p.scale(-1, 1);
        }
        paintIcon(p, QRectF(rect()), QStringLiteral("arrow_forward"),
                  NorvexTokens::of(ThemeScope::of(this)).tokens.control);
    }
};

// The quiet card standing in for the due units when there are none.
class NothingDueCard : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override { paintPaperCard(this); }
};

KitButton* actionButton(ButtonKind kind, const QString& icon, const QString& text, const QString& name,
                        QWidget* parent) {
    auto* button = new KitButton(kind, text, parent);
    button->setObjectName(name);
    button->setIconName(icon);
    button->setMinimumHeight(52);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

}  // namespace

TodayTab::TodayTab(ProviderContainer& container, QWidget* parent) : QWidget(parent), container_(container) {
    setObjectName(QStringLiteral("hifz-today"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    scroll_ = plainScrollArea(new QWidget, this);
    layout->addWidget(scroll_);
    // The callback takes no value from the provider that changed: build() reads all of them again,
    // so it does not matter which one spoke.
    const auto rebuild = [this] { scheduleBuild(); };
    subscriptions_.push_back(container_.listen(srsItemsProvider, this, rebuild));
    subscriptions_.push_back(container_.listen(verseStrengthsProvider, this, rebuild));
    subscriptions_.push_back(container_.listen(surahsProvider, this, rebuild));
    subscriptions_.push_back(container_.listen(editionProvider, this, rebuild));
    // The surah rows tell of a new computation only; the tiles' titles want the finished list.
    whenReady(container_.read(surahsProvider), this, [this](const QList<SurahRow>&) {
        scheduleBuild();
        return true;
    });
}

namespace {

// The unit leaves both lists through the live provider once the row is marked deleted.
void removeUnit(ProviderContainer& c, qint64 id, QObject* context) {
    // Nothing waits for the removal. A failure is logged and leaves the tile where it is, since
    // the tile is not taken away here.
    removeSrsItem(c.read(userDatabaseProvider), id) | onFailedOn(context, [](const std::exception& e) {
        qWarning().noquote() << QStringLiteral("hifz: removing a review unit failed: ") << e.what();
    });
}

}  // namespace

// isVisible() is false as soon as an ancestor is hidden too, so a tab whose screen is covered by
// hiding it counts as left.
bool TodayTab::shown() const {
    return isVisible();
}

void TodayTab::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // A request still pending when the tab comes into view is served here, before the first paint,
    // so that outdated content is not seen.
    if (rebuild_.pending()) build();
}

void TodayTab::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // The texts are picked as plain strings during a build, so a new language reaches them only
    // through new widgets.
    if (e->type() == QEvent::LanguageChange || e->type() == QEvent::LayoutDirectionChange) scheduleBuild();
}

void TodayTab::scheduleBuild() {
    rebuild_.request();
}

void TodayTab::build() {
    // build() is also called directly from showEvent(), so it reports its own start to rebuild_
    // rather than leaving that to whoever called it.
    rebuild_.started();
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    using namespace hifz_screen_texts;
    // Read before the old page goes, because the swap below would lose it.
    const int scrolled = scroll_->verticalScrollBar()->value();
    // The old tiles and chips live on until their page is deleted near the end. The lists are
    // emptied now so that they end up naming widgets of the new page only.
    dueTiles_.clear();
    laterTiles_.clear();
    chips_.clear();

    // Made inside the tab, so that its labels are polished under the look of the window.
    auto* page = new QWidget(this);
    auto* centre = new QHBoxLayout(page);
    centre->setContentsMargins(16, 8, 16, 24);
    auto* body = new QWidget(page);
    body->setMaximumWidth(kPageWidth);
    centre->addStretch(1);
    // A stretch of 100 against 1 on each side gives the body nearly the whole width until it meets
    // its maximum; the rest is then shared equally by the two sides.
    centre->addWidget(body, 100);
    centre->addStretch(1);
    column_ = new QVBoxLayout(body);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(12);

    startButton_ = actionButton(ButtonKind::filled, QStringLiteral("visibility_off"), l10n.pick(startTest),
                                QStringLiteral("hifz-start-test"), body);
    // A click has no use for the result; the future is there for code that calls start() itself.
    connect(startButton_, &QAbstractButton::clicked, this, [this] { (void)start(); });
    column_->addWidget(startButton_);
    memorizeButton_ = actionButton(ButtonKind::outlined, QStringLiteral("psychology"), l10n.pick(memorizeHidden),
                                   QStringLiteral("hifz-memorize"), body);
    connect(memorizeButton_, &QAbstractButton::clicked, this, [this] { (void)memorize(); });
    column_->addWidget(memorizeButton_);

    column_->addWidget(hifzHeading(l10n.pick(todaysReview), body));
    static const QList<SrsItemRow> none;
    // While the provider has no value the empty list stands in, and the page reads as having
    // nothing due. The list is static so that a reference to it stays valid for the rest of the
    // build.
    const QList<SrsItemRow>& units = container_.read(srsItemsProvider).valueOr(none);
    // The clock is read once, so every unit is judged against the same moment.
    const DueSplit split = splitDueUnits(units, container_.read(hifzClockProvider)->now());
    for (const SrsItemRow& row : split.due) {
        dueTiles_ << tileFor(row, true);
        column_->addWidget(dueTiles_.last());
    }
    // Cleared first: the earlier card goes with the old page, and the accessor has to give null
    // when units are due.
    nothingDue_ = nullptr;
    if (split.due.isEmpty()) {
        auto* card = new NothingDueCard(body);
        card->setObjectName(QStringLiteral("hifz-nothing-due"));
        auto* lines = new QVBoxLayout(card);
        lines->setContentsMargins(16, 14, 16, 14);
        lines->setSpacing(4);
        auto* first = new KitLabel(
            l10n.pick(nothingDue),
            [](const Theme& t) { return t.text.bodyLarge.withWeight(700).withColour(tokenInk(t)); }, card);
        first->setWordWrap(true);
        auto* second = new KitLabel(
            l10n.pick(nothingDueNote), [](const Theme& t) { return t.text.bodyMedium.withColour(tokenMuted(t)); },
            card);
        second->setWordWrap(true);
        lines->addWidget(first);
        lines->addWidget(second);
        nothingDue_ = card;
        column_->addWidget(card);
    }

    column_->addWidget(hifzHeading(l10n.pick(hifzMap), body));
    column_->addWidget(buildMapCard());

    // Null unless there are later units, for the same reason as the card; the heading never stands
    // over an empty list.
    allHeading_ = nullptr;
    if (!split.later.isEmpty()) {
        allHeading_ = hifzHeading(l10n.pick(allReviewUnits), body);
        column_->addWidget(allHeading_);
        for (const SrsItemRow& row : split.later) {
            laterTiles_ << tileFor(row, false);
            column_->addWidget(laterTiles_.last());
        }
    }
    column_->addStretch(1);

    // takeWidget() hands ownership back, so the old page is deleted here together with its
    // children; setWidget() then takes over the new one. On the first build this removes the blank
    // widget given in the constructor.
    delete scroll_->takeWidget();
    scroll_->setWidget(page);
    // The scroll area fills what it is given; the look's ground shows through instead.
    page->setAutoFillBackground(false);
    // The scroll bar clamps the value to its range, so a page that has become shorter is not
    // scrolled past its end.
    scroll_->verticalScrollBar()->setValue(scrolled);
}

// Needs column_ to belong to the page under construction, since the tile is parented to that
// column's widget.
UnitTile* TodayTab::tileFor(const SrsItemRow& row, bool due) {
    ProviderContainer* c = &container_;
    UnitTileInputs inputs{.row = row, .due = due, .edition = container_.read(editionProvider)};
    inputs.surahs = readyValue(container_.read(surahsProvider));
    const auto verses = unitVersesProvider({row.fromRef, row.toRef});
    inputs.verses = container_.read(verses);
    // The callback is empty because the tile waits on the future itself; the listener exists for
    // its subscription, which travels into the tile with the other inputs.
    inputs.keepVerses = container_.listen(verses, nullptr, [] {});
    const HifzUnitKind kind = unitKindOf(row.unit);
    // Copies for the callbacks: `row` refers to an element of a list local to build(), which is
    // gone by the time of a click.
    const QString from = row.fromRef;
    const QString to = row.toRef;
    const qint64 id = row.id;
    UnitTile* tile = nullptr;
    tile = new UnitTile(
        std::move(inputs), [this, c, from, kind, to] { (void)openMemorizeInMushaf(this, *c, from, kind, to); },
        [this, c, id] { removeUnit(*c, id, this); }, column_->parentWidget());
    return tile;
}

QWidget* TodayTab::buildMapCard() {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    using namespace hifz_screen_texts;
    static const VerseStrengthMap noStrengths;
    std::array<qint64, 5> counts{};
    // A stored value outside 0 to 4 is counted at the nearer end, a 7 in slot 4 and a -1 in slot
    // 0, so the index cannot leave the array.
    for (const qint64 stored : container_.read(verseStrengthsProvider).valueOr(noStrengths))
        ++counts[std::size_t(std::clamp<qint64>(stored, 0, 4))];

    auto* content = new QWidget;
    // Inside the card (a button) the labels would take a button's text colour.
    content->setBackgroundRole(QPalette::Window);
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(16, 14, 12, 14);
    row->setSpacing(12);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(10);
    auto* note = new KitLabel(
        l10n.pick(mapCardNote), [](const Theme& t) { return t.text.bodyMedium.withColour(tokenMuted(t)); }, content);
    note->setWordWrap(true);
    // The card is the button, so the note, the legend and its chips all let the mouse through;
    // otherwise a click on a text would not open the map.
    note->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addWidget(note);
    auto* legend = new WrapBox(12, 8, content);
    legend->setAttribute(Qt::WA_TransparentForMouseEvents);
    const NumberFormatter n = l10n.numbers();
    // Strength::none gets no chip: the legend tells of verses that have a strength.
    for (const Strength s : {Strength::weak, Strength::fair, Strength::good, Strength::strong}) {
        auto* chip =
            new LegendChip(s, strengthLabel(s, l10n) + u' ' + n(counts[std::size_t(strengthIndex(s))]), legend);
        chip->setAttribute(Qt::WA_TransparentForMouseEvents);
        legend->add(chip);
        chips_ << chip;
    }
    texts->addWidget(legend);
    row->addLayout(texts, 1);
    row->addWidget(new ForwardMark(content), 0, Qt::AlignVCenter);

    mapCard_ = new LookCard({.label = l10n.pick(hifzMap)}, column_->parentWidget());
    mapCard_->setObjectName(QStringLiteral("hifz-map-card"));
    mapCard_->setContent(content);
    ProviderContainer* c = &container_;
    connect(mapCard_, &QAbstractButton::clicked, this,
            [c] { (void)c->read(appRouterProvider)->push(QStringLiteral("/hifz/map")); });
    return mapCard_;
}

QFuture<bool> TodayTab::afterSheet(bool memorizing) {
    ProviderContainer* c = &container_;
    // Becomes null if the tab is deleted while the sheet is open, which the continuation checks
    // before it touches the tab. The container is held by plain pointer and has to outlive the
    // sheet.
    QPointer<TodayTab> self(this);
    const auto opened = [self, c, memorizing](const std::optional<HifzUnit>& unit) {
        // The sheet may close after the tab has gone or been left.
        if (!unit || !self || !self->shown()) return QtFuture::makeReadyFuture(false);
        return memorizing ? openMemorizingInMushaf(self, *c, unit->fromRef(), unit->toRef())
                          : openMemorizeInMushaf(self, *c, unit->fromRef(), unit->kind, unit->toRef());
    };
    // The continuation itself returns a future, so thenOn() gives a future within a future;
    // unwrap() flattens it, and the caller's bool settles only when the opening has.
    return (showStartTestSheet(this, container_) | thenOn(this, opened)).unwrap();
}

QFuture<bool> TodayTab::start() {
    return afterSheet(false);
}

QFuture<bool> TodayTab::memorize() {
    return afterSheet(true);
}

}  // namespace norvex
