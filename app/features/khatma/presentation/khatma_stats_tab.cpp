/*
 * Draws a plan's reading statistics for a week, a month or a year and lets the user step between
 * periods. The chosen period and the anchor day live in a state object that the caller may share;
 * the navigation methods change it and then call rebuild, which makes the whole page again from
 * the ledger, the state and today's date. A rebuild deletes the very widgets that were clicked, so
 * clicks are queued and handled once the click itself is over. Week and month share one calendar
 * grid, while the year shows month cards that open their month; the totals below cover the same
 * days.
 */
#include "features/khatma/presentation/khatma_stats_tab.h"

#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/paper_card.h"
#include "core/ui/kit/plain_scroll_area.h"
#include "core/ui/kit/segmented_choice.h"
#include "core/ui/norvex_tokens.h"
#include "core/ui/theme.h"
#include "features/khatma/presentation/khatma_pieces.h"
#include "features/khatma/presentation/khatma_texts.h"
#include "l10n/app_localizations.h"
#include "l10n/shared_formats.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

namespace norvex {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr double kCardAspect = 1.8;

// A card of the 2-column grids, as tall as its width over 1.8 (never shorter than its content);
// tappable when it has an action.
class GridCard : public QAbstractButton {
public:
    GridCard(bool tappable, QWidget* parent) : QAbstractButton(parent), column_(new QVBoxLayout(this)) {
        column_->setContentsMargins(14, 10, 14, 10);
        column_->setSpacing(4);
        setForegroundRole(QPalette::WindowText);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        // The focus policy also marks the card as tappable: paintEvent reads it to decide whether
        // to draw the press tint, so changing it changes the painting too.
        setFocusPolicy(tappable ? Qt::StrongFocus : Qt::NoFocus);
        if (tappable) setCursor(Qt::PointingHandCursor);
    }
    QVBoxLayout* column() const { return column_; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        // A card 360 wide asks for a height of 200; if wrapped text needs more, the layout's
        // height wins.
        return std::max(int(std::lround(width / kCardAspect)), column_->totalHeightForWidth(width));
    }
    QSize sizeHint() const override { return {180, 100}; }

protected:
    void paintEvent(QPaintEvent*) override {
        paintPaperCard(this);
        if (focusPolicy() == Qt::NoFocus) return;
        QPainter p(this);
        paintPressTint(this, p);
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (!clickOnActivationKey(this, e)) QAbstractButton::keyPressEvent(e);
    }
    // Nothing is stored on entering or leaving; the repaint lets paintEvent draw the card for the
    // new pointer state.
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }

private:
    QVBoxLayout* column_;
};

// The grid is returned without a parent, so the caller has to install it with setLayout. Equal
// stretches keep both columns the same width.
QGridLayout* twoColumns() {
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    return grid;
}

}  // namespace

// Number and spoken text arrive already localized. The spoken one replaces the bare number for
// assistive tools, which can't see the filled circle.
CalendarDayCell::CalendarDayCell(const Day& day, bool reading, const QString& number, const QString& spoken,
                                 QWidget* parent)
    : QWidget(parent), day_(day), reading_(reading), number_(number) {
    setFixedSize(32, 32);
    setAccessibleRole(this, QAccessible::StaticText);
    setAccessibleName(spoken);
}

void CalendarDayCell::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Theme& theme = ThemeScope::of(this);
    QColor ink = tokenInk(theme);
    TextStyle style = theme.text.bodyMedium;
    if (reading_) {
        const QColor accent = khatmaAccent(theme);
        p.setPen(Qt::NoPen);
        p.setBrush(accent);
        // The inset of one pixel keeps the smoothed edge inside the cell, giving a circle 30
        // across in a cell of 32.
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        // The number now sits on the accent colour, so it needs the matching foreground: the token
        // when the theme has a valid one, else the scheme's colour for text on primary.
        ink = theme.tokens && theme.tokens->tokens.accentFg.isValid() ? theme.tokens->tokens.accentFg
                                                                      : theme.scheme.onPrimary;
        style = style.withWeight(600);
    }
    drawKitText(p, QRectF(rect()), number_, theme.font(style), ink, isRtl(this), Qt::AlignCenter);
}

// With a shared state, a tab built later from the same object opens on the same period and anchor.
// A null state is replaced by one of the tab's own, so state_ can be used without a test.
KhatmaStatsTab::KhatmaStatsTab(const KhatmaStatus& status, const Day& today, std::shared_ptr<KhatmaStatsState> state,
                               QWidget* parent)
    : QWidget(parent),
      status_(status),
      today_(today),
      state_(state ? std::move(state) : std::make_shared<KhatmaStatsState>()) {
    setObjectName(QStringLiteral("khatma-stats"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The empty widget is a placeholder that the first rebuild takes out and deletes like any
    // later page.
    scroll_ = plainScrollArea(new QWidget, this);
    layout->addWidget(scroll_);
    rebuild();
}

// Leaves the anchor alone, so going from a month to weeks shows the week around the same anchor
// day.
void KhatmaStatsTab::setPeriod(KhatmaStatsPeriod period) {
    state_->period = period;
    rebuild();
}

void KhatmaStatsTab::showPrevious() {
    state_->anchor = previousAnchor(period(), anchor());
    rebuild();
}

void KhatmaStatsTab::showNext() {
    // Tested again although the button is disabled at the limit: a queued click runs later, when
    // an earlier one may already have moved the anchor.
    if (!canGoNext(period(), anchor(), today_)) return;
    state_->anchor = nextAnchor(period(), anchor());
    rebuild();
}

void KhatmaStatsTab::openMonth(int month) {
    state_->period = KhatmaStatsPeriod::month;
    // Keeps the anchor's year: the third card in the view of 2023 leads to 1 March 2023.
    state_->anchor = Day{anchor().year, month, 1};
    rebuild();
}

// Builds a complete new page beside the old one and swaps it in at the end. The lists of cells,
// cards and texts describe the page, so they are emptied first and filled again by the build
// functions.
void KhatmaStatsTab::rebuild() {
    using namespace khatma_screen_texts;
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    const NumberFormatter n = l10n.numbers();
    days_.clear();
    months_.clear();
    totals_.clear();
    header_.clear();
    blanks_ = 0;

    // Belongs to the tab while it is being built; setWidget later moves it into the scroll area.
    auto* page = new QWidget(this);
    auto* centre = new QHBoxLayout(page);
    centre->setContentsMargins(16, 12, 16, 24);
    auto* body = new QWidget(page);
    body->setMaximumWidth(760);
    centre->addStretch(1);
    // Against side stretches of 1, a stretch of 100 gives the body nearly the full width until it
    // reaches 760; beyond that the sides share the rest and keep it centred.
    centre->addWidget(body, 100);
    centre->addStretch(1);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    // The segments have to stay in the order of KhatmaStatsPeriod, week 0, month 1, year 2,
    // because the index is cast from the enum here and back to it in the handler.
    choice_ = new SegmentedChoice({l10n.pick(week), l10n.pick(month), l10n.pick(year)}, int(period()), body);
    choice_->setObjectName(QStringLiteral("khatma-stats-period"));
    connect(choice_, &SegmentedChoice::selectionChanged, this, [this](int index) {
        // After the segment's own click is over: the rebuild replaces it.
        QMetaObject::invokeMethod(
            this, [this, index] { setPeriod(KhatmaStatsPeriod(index)); }, Qt::QueuedConnection);
    });
    column->addWidget(choice_);

    const PeriodBounds bounds = periodBounds(period(), anchor());
    auto* card = new KhatmaCard(body);
    auto* nav = new QHBoxLayout;
    // A right-to-left layout puts the previous button on the right, so the two arrows swap to keep
    // pointing outwards.
    const bool rtl = isRtl(this);
    const bool monthView = period() == KhatmaStatsPeriod::month;
    previous_ = new KitIconButton(rtl ? QStringLiteral("chevron_right") : QStringLiteral("chevron_left"),
                                  l10n.pick(monthView ? previousMonth : previousPeriod), card);
    previous_->setObjectName(QStringLiteral("khatma-stats-previous"));
    next_ = new KitIconButton(rtl ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"),
                              l10n.pick(monthView ? nextMonth : nextPeriod), card);
    next_->setObjectName(QStringLiteral("khatma-stats-next"));
    next_->setEnabled(canGoNext(period(), anchor(), today_));
    QString titleText;
    switch (period()) {
        // Six days after the first is the last day of the week: one starting on 3 March is titled
        // up to 9 March.
        case KhatmaStatsPeriod::week:
            titleText =
                shortDateText(l10n, bounds.first.date()) + u" – "_s + shortDateText(l10n, bounds.first.add(6).date());
            break;
        case KhatmaStatsPeriod::month:
            titleText = monthYearText(l10n, bounds.first.date());
            break;
        case KhatmaStatsPeriod::year:
            titleText = n(bounds.first.year);
            break;
    }
    title_ = khatmaText(
        titleText, [](const Theme& t) { return t.text.titleMedium.withWeight(600).withColour(tokenInk(t)); }, card);
    title_->setObjectName(QStringLiteral("khatma-stats-title"));
    title_->setAlignment(Qt::AlignCenter);
    nav->addWidget(previous_);
    nav->addWidget(title_, 1);
    nav->addWidget(next_);
    card->column()->addLayout(nav);
    // Wraps a navigation method in a slot that posts the call to the event loop instead of running
    // it inside the click. With the tab as context, a call still waiting is dropped if the tab is
    // destroyed.
    const auto queued = [this](void (KhatmaStatsTab::*step)()) {
        return [this, step] {
            QMetaObject::invokeMethod(
                this, [this, step] { (this->*step)(); }, Qt::QueuedConnection);
        };
    };
    connect(previous_, &QAbstractButton::clicked, this, queued(&KhatmaStatsTab::showPrevious));
    connect(next_, &QAbstractButton::clicked, this, queued(&KhatmaStatsTab::showNext));
    card->column()->addWidget(period() == KhatmaStatsPeriod::year ? buildYear(bounds, card)
                                                                  : buildCalendar(bounds, card));
    column->addWidget(card);

    const KhatmaPeriodStats stats = periodStats(status_.ledger(), bounds.first, bounds.days);
    column->addWidget(buildTotals(stats, body));
    // The old note goes away with the old page, so the pointer is cleared even when the new period
    // needs no note.
    noReading_ = nullptr;
    // Depends on days with weight above zero, so the note can appear beside sessions or minutes
    // that are not zero.
    if (stats.readingDays == 0) {
        auto* note = khatmaText(l10n.pick(noReading), &khatmaMuted, body);
        note->setObjectName(QStringLiteral("khatma-stats-no-reading"));
        note->setAlignment(Qt::AlignCenter);
        noReading_ = note;
        column->addWidget(note);
    }
    column->addStretch(1);

    // Read before the old page is taken out, as the scroll range changes with the page. Setting it
    // again after the swap keeps the reader's place; a shorter page limits it to its own range.
    const int scrolled = scroll_->verticalScrollBar()->value();
    // takeWidget hands ownership back to the caller, hence the delete.
    delete scroll_->takeWidget();
    scroll_->setWidget(page);
    // Has to follow setWidget, which turns background filling on.
    page->setAutoFillBackground(false);
    scroll_->verticalScrollBar()->setValue(scrolled);
}

// Serves both week and month: a week is a single row of seven cells without blanks, a month as
// many rows as it needs.
QWidget* KhatmaStatsTab::buildCalendar(const PeriodBounds& bounds, QWidget* parent) {
    using namespace khatma_screen_texts;
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    const NumberFormatter n = l10n.numbers();
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("khatma-stats-calendar"));
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 4, 0, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(6);
    header_ = narrowWeekdayNames(l10n);
    for (int c = 0; c < 7; ++c) {
        auto* label = new KitLabel(
            header_[c], [](const Theme& t) { return t.text.bodySmall.withSize(12).withColour(tokenMuted(t)); }, box);
        label->setAlignment(Qt::AlignCenter);
        grid->addWidget(label, 0, c, Qt::AlignCenter);
    }
    blanks_ = leadingBlanks(period(), bounds.first);
    const QString reading = l10n.pick(readingDay);
    for (int i = 0; i < bounds.days; ++i) {
        const Day day = bounds.first.add(i);
        // The same test as in periodStats, so the number of filled circles equals the reading days
        // in the totals.
        const bool read = status_.ledger().weightOn(day) > 0;
        const QString spoken = fullDateText(l10n, day.date()) + (read ? u", "_s + reading : QString());
        auto* cell = new CalendarDayCell(day, read, n(day.day), spoken, box);
        // Row 0 holds the weekday names. In a month starting on a Thursday there are 3 blanks: the
        // 1st has slot 3, row 1, column 3, and the 5th has slot 7, row 2, column 0.
        const int slot = blanks_ + i;
        grid->addWidget(cell, 1 + slot / 7, slot % 7, Qt::AlignCenter);
        days_ << cell;
    }
    return box;
}

QWidget* KhatmaStatsTab::buildYear(const PeriodBounds& bounds, QWidget* parent) {
    using namespace khatma_screen_texts;
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    const NumberFormatter n = l10n.numbers();
    const QLocale locale(l10n.localeName());
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("khatma-stats-year"));
    QGridLayout* grid = twoColumns();
    box->setLayout(grid);
    // In April of the current year this gives 4 cards, so months that have not begun are left out.
    const int count = yearMonthCount(bounds.first.year, today_);
    for (int month = 1; month <= count; ++month) {
        const Day first{bounds.first.year, month, 1};
        const KhatmaPeriodStats stats = periodStats(status_.ledger(), first, first.date().daysInMonth());
        auto* card = new GridCard(true, box);
        card->setObjectName(QStringLiteral("khatma-stats-month-%1").arg(month));
        const QString name = locale.standaloneMonthName(month, QLocale::LongFormat);
        // Each card rounds its own weight, while the total below rounds the sum: months of 2.4 and
        // 2.4 show 2 and 2 under a total of 5.
        const QString facts = l10n.pick(readingDaysLabel) + u": "_s + n(stats.readingDays) + u" · "_s +
                              l10n.pick(pageEquivalents) + u": "_s + n(std::llround(stats.weight));
        card->setAccessibleName(name + u", "_s + facts);
        auto* title = new KitLabel(
            name, [](const Theme& t) { return t.text.titleSmall.withWeight(600).withColour(tokenInk(t)); }, card);
        title->setWordWrap(true);
        title->setForegroundRole(QPalette::WindowText);
        // Lets presses on the text fall through to the card, which is the button.
        title->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* text = khatmaText(facts, &khatmaMuted, card);
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        card->column()->addWidget(title);
        card->column()->addWidget(text);
        card->column()->addStretch(1);
        // The month is captured by value, since the loop variable is gone by the time of a click.
        connect(card, &QAbstractButton::clicked, this, [this, month] {
            QMetaObject::invokeMethod(
                this, [this, month] { openMonth(month); }, Qt::QueuedConnection);
        });
        // Two cards to a row: March, month 3, goes to row 1, column 0.
        grid->addWidget(card, (month - 1) / 2, (month - 1) % 2);
        months_ << card;
    }
    return box;
}

QWidget* KhatmaStatsTab::buildTotals(const KhatmaPeriodStats& stats, QWidget* parent) {
    using namespace khatma_screen_texts;
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    const NumberFormatter n = l10n.numbers();
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("khatma-stats-totals"));
    QGridLayout* grid = twoColumns();
    box->setLayout(grid);
    // The order sets the place in the grid: page equivalents and reading days above, sessions and
    // minutes below. Weight and seconds become whole numbers here, so the four share one type.
    const std::pair<BilingualText, qint64> values[] = {{pageEquivalents, std::llround(stats.weight)},
                                                       {readingDaysLabel, stats.readingDays},
                                                       {readingSessions, stats.sessions},
                                                       {readingMinutesLabel, norvex::readingMinutes(stats.seconds)}};
    int i = 0;
    for (const auto& [label, value] : values) {
        // Not tappable, so the card takes no focus and gets no press tint.
        auto* card = new GridCard(false, box);
        const QString valueText = n(value);
        totals_ << valueText;
        card->setAccessibleName(l10n.pick(label) + u": "_s + valueText);
        auto* big = khatmaText(
            valueText,
            [](const Theme& t) { return t.text.headlineSmall.withSize(24).withWeight(700).withColour(tokenInk(t)); },
            card);
        auto* small = khatmaText(
            l10n.pick(label), [](const Theme& t) { return t.text.bodySmall.withSize(12).withColour(tokenMuted(t)); },
            card);
        // The stretches above and below centre the two texts when the aspect ratio makes the card
        // taller than they need.
        card->column()->addStretch(1);
        card->column()->addWidget(big);
        card->column()->addWidget(small);
        card->column()->addStretch(1);
        grid->addWidget(card, i / 2, i % 2);
        ++i;
    }
    return box;
}

}  // namespace norvex
