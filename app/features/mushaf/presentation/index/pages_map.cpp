/*
 * Shows the mushaf's pages as a scrolling grid of cells grouped by juz, under a legend, using the
 * data of pagesMapProvider. The subscription and the constructor both run follow, which reads the
 * provider's future and passes the result to showData. That stores the data and its groups, renews
 * the legend if needed and calls relayout, which hands the list a height function and a builder.
 * The builder, buildGroup, makes one juz header with its cells, and a click on a cell opens that
 * page. Colours are looked up while painting, so they follow the theme without a rebuild.
 */
#include "features/mushaf/presentation/index/pages_map.h"

#include "core/async/shared_future.h"
#include "core/async/then_on.h"
#include "core/ui/contrast.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_icon.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/wrap_box.h"
#include "core/ui/norvex_tokens.h"
#include "core/ui/theme.h"
#include "core/ui/ui_look.h"
#include "features/hifz/presentation/strength_bars.h"
#include "features/mushaf/presentation/index/current_list.h"
#include "features/mushaf/presentation/index/index_jump_warmer.h"
#include "features/mushaf/presentation/index/index_paint.h"
#include "features/mushaf/presentation/index/index_texts.h"
#include "features/mushaf/presentation/navigation.h"
#include "l10n/app_localizations.h"

#include <QDebug>
#include <QEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace norvex {

namespace {

// Prefers the exact mode from the theme's tokens. Without tokens only a dark flag is known, so a
// dark look counts as black and gets the stronger tint in pageCellTint.
ThemeModeId modeOf(const QWidget* w) {
    const Theme& t = ThemeScope::of(w);
    if (t.tokens) return t.tokens->mode;
    return lookOf(w).dark ? ThemeModeId::black : ThemeModeId::light;
}

// The order here is the order of the swatches in the legend. Strength::none is left out because
// such a page has no strength colour; it shows the read tint or plain paper.
constexpr std::array<Strength, 4> kStrengths{Strength::weak, Strength::fair, Strength::good, Strength::strong};

// One legend entry: a swatch and its text.
class LegendItem : public QWidget {
public:
    enum class Kind { current, read, bookmark, strength };
    // The strength matters only for Kind::strength; buildLegend passes Strength::none for the
    // other kinds.
    LegendItem(Kind kind, Strength strength, QString text, QWidget* parent = nullptr)
        : QWidget(parent), kind_(kind), strength_(strength), text_(std::move(text)) {
        setAccessibleName(text_);
    }
    // Adds up the swatch, a gap of 4, the text and 2 spare pixels, rounded up: a 22 wide swatch
    // with a text of 50.3 gives 78.3, so 79. The height never falls below the 16 of the swatch.
    QSize sizeHint() const override {
        const QFontMetricsF fm(font());
        return {int(std::ceil(swatchWidth() + 4 + fm.horizontalAdvance(text_) + 2)),
                int(std::ceil(std::max(16.0, fm.height() * 1.2)))};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const UiLook look = lookOf(this);
        const bool rtl = isRtl(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double w = width();
        const double cy = height() / 2.0;
        // Positions are worked out from the left edge, then passed through onReadingSide with the
        // width and direction, as is done for the text below.
        const QRectF swatch = onReadingSide(QRectF(0, cy - 8, swatchWidth(), 16), w, rtl);
        const ThemeModeId mode = modeOf(this);
        switch (kind_) {
            case Kind::current:
                p.setPen(QPen(look.accent, 2));
                p.setBrush(look.paper);
                // The pen is 2 wide and centred on the outline, so an inset of 1 keeps the whole
                // stroke inside the swatch. The 0.8 pens below use 0.4 for the same reason.
                p.drawRoundedRect(swatch.adjusted(1, 1, -1, -1), 4, 4);
                break;
            case Kind::read:
                p.setPen(QPen(look.border, 0.8));
                p.setBrush(pageCellTint(look.paper, look.accent, mode == ThemeModeId::black));
                p.drawRoundedRect(swatch.adjusted(0.4, 0.4, -0.4, -0.4), 4, 4);
                paintIcon(p, QRectF(swatch.center() - QPointF(5.5, 5.5), QSizeF(11, 11)), QStringLiteral("check"),
                          look.accent);
                break;
            case Kind::bookmark:
                paintIcon(p, QRectF(swatch.center() - QPointF(7.5, 7.5), QSizeF(15, 15)), QStringLiteral("bookmark"),
                          look.accent);
                break;
            case Kind::strength: {
                p.setPen(QPen(look.border, 0.8));
                p.setBrush(strengthColor(strength_, mode));
                p.drawRoundedRect(swatch.adjusted(0.4, 0.4, -0.4, -0.4), 4, 4);
                // The bars are 9 high, so starting half their width to the left and 4.5 above the
                // centre puts them in the middle of the swatch.
                const double bw = strengthBarsWidth(9);
                paintStrengthBars(p, swatch.center() - QPointF(bw / 2, 4.5), strength_,
                                  strengthTextColor(strength_, mode, look.ink), 9);
                break;
            }
        }
        const QRectF text = onReadingSide(QRectF(swatchWidth() + 4, 0, w - swatchWidth() - 4, height()), w, rtl);
        drawKitText(p, text, text_, font(), look.ink, rtl, Qt::AlignVCenter | Qt::AlignLeading, false, false);
    }
    // The size hint is measured with the font, so the surrounding layout has to ask for it again
    // when the font changes.
    void changeEvent(QEvent* e) override {
        QWidget::changeEvent(e);
        if (e->type() == QEvent::FontChange) updateGeometry();
    }

private:
    // The bookmark is a bare icon 15 wide, while the other kinds are boxes 22 wide. Both the size
    // hint and the painting use this value, which keeps the text clear of the swatch.
    double swatchWidth() const { return kind_ == Kind::bookmark ? 15 : 22; }
    QFont font() const { return styledFont(this, 11.5, 400); }
    Kind kind_;
    Strength strength_;
    QString text_;
};

// One juz group: its header and its cells, placed by the grid.
class JuzGroupView : public QWidget {
public:
    // Keeps its own copy of the grid, so the group goes on using the columns and cell size it was
    // built with when the map computes a new grid.
    JuzGroupView(const PagesGrid& grid, QWidget* parent = nullptr) : QWidget(parent), grid_(grid) {}
    void setHeader(JuzHeader* header) {
        header_ = header;
        header->setParent(this);
    }
    // The group becomes the cell's Qt parent and so its owner. Cells have to arrive in page order,
    // since place derives the position from the index in the list. Adding does not place the cell;
    // the next resize does.
    void addCell(PageCell* cell) {
        cell->setParent(this);
        cells_.append(cell);
    }
    const QList<PageCell*>& cells() const { return cells_; }

protected:
    void resizeEvent(QResizeEvent*) override { place(); }
    // A change of direction moves the cells to the other side without any resize, so it needs its
    // own call to place.
    void changeEvent(QEvent* e) override {
        QWidget::changeEvent(e);
        if (e->type() == QEvent::LayoutDirectionChange) place();
    }

private:
    void place() {
        const double w = width();
        const bool rtl = isRtl(this);
        if (header_)
            header_->setGeometry(int(PagesGrid::kMargin), 0, int(w - 2 * PagesGrid::kMargin), int(PagesGrid::kHeader));
        for (qsizetype i = 0; i < cells_.size(); ++i) {
            // Cells fill row by row: with 6 columns, index 8 falls in row 1, column 2, both
            // counted from 0. The column count is a divisor here and must be at least 1.
            const qsizetype row = i / grid_.columns;
            const qsizetype column = i % grid_.columns;
            const QRectF box(PagesGrid::kMargin + column * (grid_.cellWidth + PagesGrid::kGap),
                             PagesGrid::kHeader + row * (grid_.cellHeight + PagesGrid::kGap), grid_.cellWidth,
                             grid_.cellHeight);
            cells_[i]->setGeometry(onReadingSide(box, w, rtl).toRect());
        }
    }
    PagesGrid grid_;
    JuzHeader* header_ = nullptr;
    QList<PageCell*> cells_;
};

}  // namespace

// The accent gets a weight of 0.30 on the black theme and 0.16 otherwise. Cells and the legend's
// read swatch both take their tint from here, so the two match.
QColor pageCellTint(const QColor& surface, const QColor& accent, bool black) {
    return mixColours(surface, accent, black ? 0.30 : 0.16);
}

// Builds the label in a fixed order: page, current, read, strength, bookmark, leaving out what
// does not apply. An English page 5 that is current and read gives "Page 5، Current page، Read in
// the khatma". The number and the strength name come in already formatted for the language.
QString pageCellLabel(qint64 page, bool current, const PageMark& mark, bool english, const QString& pageNumber,
                      const QString& strengthName) {
    const auto pick = [english](const BilingualText& t) { return english ? t.english() : t.arabic(); };
    QStringList parts{pick(index_texts::pagePrefix) + pageNumber};
    (void)page;
    if (current) parts << pick(index_texts::currentPage);
    if (mark.read) parts << pick(index_texts::readInKhatma);
    if (mark.strength != Strength::none) parts << strengthName;
    if (!mark.colors.isEmpty()) parts << pick(index_texts::hasBookmark);
    return parts.join(QStringView(index_texts::spokenSeparator));
}

// One expression serves both word orders because the opening piece is empty in English and the
// closing piece is empty in Arabic.
QString juzReadCountText(bool english, const QString& read, const QString& total) {
    const auto pick = [english](const BilingualText& t) { return english ? t.english() : t.arabic(); };
    return pick(index_texts::readCountOpen) + read + pick(index_texts::readCountOf) + total +
           pick(index_texts::readCountClose);
}

// ---- the cell

PageCell::PageCell(qint64 page, bool current, PageMark mark, const QString& label, QWidget* parent)
    : QAbstractButton(parent), page_(page), current_(current), mark_(std::move(mark)) {
    // Strong focus lets a cell be reached by Tab as well as by click, which the key handling and
    // the focus ring depend on.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleRole(this, QAccessible::Button);
    setAccessibleName(label);
    setAccessibleSelected(this, current);
    // Uses plain digits rather than the localized number, so the object name stays the same in
    // both languages.
    setObjectName(QStringLiteral("pages-map-cell-") + QString::number(page));
}

// Strength wins over the read tint, and the read tint over plain paper. A page that is both read
// and graded therefore has the strength colour, and its read state shows only as the check mark.
// Being current changes the border, not the fill.
QColor PageCell::fillColour() const {
    const UiLook look = lookOf(this);
    const ThemeModeId mode = modeOf(this);
    if (mark_.strength != Strength::none) return strengthColor(mark_.strength, mode);
    if (mark_.read) return pageCellTint(look.paper, look.accent, mode == ThemeModeId::black);
    return look.paper;
}

// Takes the same strength and mode as fillColour, so the number's colour changes together with the
// fill behind it.
QColor PageCell::numberColour() const {
    return strengthTextColor(mark_.strength, modeOf(this), lookOf(this).ink);
}

// Return and Enter go through click(), so they emit the same clicked signal as the mouse. Other
// keys, including Space, are left to the base class.
void PageCell::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

void PageCell::paintEvent(QPaintEvent*) {
    const UiLook look = lookOf(this);
    const bool rtl = isRtl(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double border = current_ ? 2.5 : 0.8;
    // Insets by half the pen, 1.25 for the current page and 0.4 for the rest, so the border is not
    // cut off at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
    QColor fill = fillColour();
    // The hover tint is skipped on graded cells, where it would shift the fill away from the
    // strength colour shown in the legend.
    if (underMouse() && mark_.strength == Strength::none) fill = mixColours(fill, look.accent, 0.06);
    p.setPen(QPen(current_ ? look.accent : look.border, border));
    p.setBrush(fill);
    p.drawRoundedRect(box, 8, 8);
    // The current cell already has a thick accent border, so the inner ring is drawn only for
    // focus on other cells.
    if (hasFocus() && !current_) {
        p.setPen(QPen(look.accent, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box.adjusted(2, 2, -2, -2), 6, 6);
    }

    const bool marks = mark_.read || mark_.strength != Strength::none;
    const QString number = AppLocalizations::of(*this).numbers()(page_);
    QFont font = styledFont(this, 14, current_ ? 800 : 500);
    // Shrunk to fit: a wide number in a narrow cell.
    const double room = width() - 6;
    const double advance = QFontMetricsF(font).horizontalAdvance(number);
    // Scales by the room there is: a cell 30 wide leaves 24, so a number 32 wide gets floor(14 *
    // 24 / 32) = 10 pixels, and never fewer than 8. In a cell narrower than 6 the room is
    // negative, so the test for a positive advance is what keeps a zero out of the division.
    if (advance > room && advance > 0) font.setPixelSize(std::max(8, int(std::floor(14 * room / advance))));
    // Measured after the shrinking, so the line height belongs to the font that is really drawn.
    const double lineH = QFontMetricsF(font).height() * 1.2;
    const double marksH = marks ? 11 : 0;
    // Centres the number together with its marks row of 11 plus a gap of 1. With a height of 50
    // and a line of 20 the top is 15 without marks and 9 with them.
    const double top = (height() - lineH - (marks ? marksH + 1 : 0)) / 2;
    drawKitText(p, QRectF(0, top, width(), lineH), number, font, numberColour(), rtl, Qt::AlignCenter, false, false);
    if (marks) {
        const bool strong = mark_.strength != Strength::none;
        const QColor ink = strong ? numberColour() : look.accent;
        const double barsW = strong ? strengthBarsWidth(8) : 0;
        const double checkW = mark_.read ? 11 : 0;
        // The gap exists only when the check and the bars are both shown; otherwise the single
        // mark would sit off centre.
        const double gap = strong && mark_.read ? 2 : 0;
        const double total = checkW + gap + barsW;
        const double y = top + lineH + 1;
        // The pair is centred as one block: in a cell 40 wide with bars of 12, the total is 25,
        // the check runs from 7.5 to 18.5 and the bars start at 20.5.
        QRectF check(width() / 2 - total / 2, y, checkW, 11);
        QRectF bars(check.right() + gap, y + 1.5, barsW, 8);
        // Both rectangles are turned to the reading side only now, because the bars were
        // positioned from the check's unmirrored right edge.
        check = onReadingSide(check, width(), rtl);
        bars = onReadingSide(bars, width(), rtl);
        if (mark_.read) paintIcon(p, check, QStringLiteral("check"), ink);
        if (strong) paintStrengthBars(p, bars.topLeft(), mark_.strength, ink, 8);
    }
    // Only the first colour is painted, so a page with several bookmark colours still shows a
    // single icon.
    if (!mark_.colors.isEmpty()) {
        const QRectF icon = onReadingSide(QRectF(width() - 3 - 13, -1, 13, 13), width(), rtl);
        paintIcon(p, icon, QStringLiteral("bookmark"), QColor::fromRgba(mark_.colors.first()));
    }
}

// ---- the header

JuzHeader::JuzHeader(QString title, QString range, QString count, QWidget* parent)
    : QWidget(parent), title_(std::move(title)), range_(std::move(range)), count_(std::move(count)) {
    setAccessibleRole(this, QAccessible::Heading);
    // The count is added only when there is one, so the spoken name does not end in a stray
    // separator.
    setAccessibleName(count_.isEmpty() ? title_ + QStringLiteral("، ") + range_
                                       : title_ + QStringLiteral("، ") + range_ + QStringLiteral("، ") + count_);
}

void JuzHeader::paintEvent(QPaintEvent*) {
    const UiLook look = lookOf(this);
    const bool rtl = isRtl(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = width();
    const QFont titleFont = styledFont(this, 15, 700);
    const QFont smallFont = styledFont(this, 12, 400);
    // Two spare pixels are added to the measured width here and for the count, so rounding does
    // not crowd the text. An empty count takes no width at all.
    const double titleW = QFontMetricsF(titleFont).horizontalAdvance(title_) + 2;
    const double countW = count_.isEmpty() ? 0 : QFontMetricsF(smallFont).horizontalAdvance(count_) + 2;
    drawKitText(p, onReadingSide(QRectF(0, 0, titleW, height()), w, rtl), title_, titleFont, look.ink, rtl,
                Qt::AlignVCenter | Qt::AlignLeading, false, false);
    const double rangeX = titleW + 10;
    // The range gets what the title and count leave: with a width of 300, a title of 50 and a
    // count of 70 it starts at 60 and is 162 wide. In a narrow header the result could go below
    // zero, hence the clamp.
    drawKitText(p, onReadingSide(QRectF(rangeX, 0, std::max(0.0, w - rangeX - countW - 8), height()), w, rtl), range_,
                smallFont, look.muted, rtl, Qt::AlignVCenter | Qt::AlignLeading, false, true);
    if (!count_.isEmpty())
        drawKitText(p, onReadingSide(QRectF(w - countW, 0, countW, height()), w, rtl), count_, smallFont, look.accent,
                    rtl, Qt::AlignVCenter | Qt::AlignTrailing, false, false);
}

// ---- the map

PagesMap::PagesMap(ProviderContainer& container, std::optional<qint64> currentPage, QWidget* parent)
    : QWidget(parent), container_(container), current_(currentPage) {
    setObjectName(QStringLiteral("pages-map"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    stack_ = new QStackedWidget;
    outer->addWidget(stack_);
    const AppLocalizations& l10n = AppLocalizations::of(parent ? *parent : *this);
    // The style is given as a function of the theme rather than as a fixed colour; without a look
    // it falls back to the colour scheme.
    auto* note = new KitLabel(l10n.pick(index_texts::loading), [](const Theme& t) {
        TextStyle s = t.text.bodyLarge;
        s.colour = t.look ? t.look->muted : t.scheme.onSurfaceVariant;
        return s;
    });
    note->setTextFormat(Qt::PlainText);
    note->setAlignment(Qt::AlignCenter);
    note->setObjectName(QStringLiteral("pages-map-loading"));
    loading_ = note;
    // Added first, so the loading note is index 0 of the stack and the content is index 1.
    // showData switches by that index, so the order must stay.
    stack_->addWidget(loading_);

    auto* content = new QWidget;
    auto* v = new QVBoxLayout(content);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    // An empty placeholder until the first data arrives; buildLegend then swaps it for a filled
    // one inside legendPad_.
    legend_ = new WrapBox(12, 6);
    legend_->setObjectName(QStringLiteral("pages-map-legend"));
    legendPad_ = new QVBoxLayout;
    legendPad_->setContentsMargins(12, 10, 12, 8);
    legendPad_->addWidget(legend_);
    v->addLayout(legendPad_);
    auto* rule = new QWidget;
    rule->setFixedHeight(1);
    rule->setObjectName(QStringLiteral("pages-map-rule"));
    rule->setAutoFillBackground(false);
    // The line is painted by eventFilter, which takes its colour from the current look and
    // recognises the widget by its object name. A renamed rule would no longer be drawn.
    rule->installEventFilter(this);
    v->addWidget(rule);
    list_ = new CurrentList;
    list_->setObjectName(QStringLiteral("pages-map-grid"));
    // Lifts the list's limit on column width, so the grid can use the full width of the viewport.
    list_->setMaxColumnWidth(QWIDGETSIZE_MAX);
    // Computes the grid from the viewport's width at the time of the call, not from grid_, and
    // reads groups_ through this, so the offset fits the data and size of that moment.
    list_->setInitialOffset([this] {
        const PagesGrid grid = PagesGrid::forWidth(list_->viewport()->width());
        return grid.initialOffset(groups_, current_);
    });
    // Watches the viewport rather than the list, because the grid is computed from the viewport's
    // width, which can change when a scroll bar appears.
    list_->viewport()->installEventFilter(this);
    v->addWidget(list_, 1);
    stack_->addWidget(content);
    stack_->setCurrentWidget(loading_);

    try {
        subscription_ = container_.listen(pagesMapProvider, this, [this] { follow(); });
    } catch (const std::exception& e) {
        // A container without the map's inputs (no user database): the tab stays loading.
        qWarning().noquote() << QStringLiteral("PagesMap: map failed (") + QString::fromUtf8(e.what()) +
                                    QStringLiteral(")");
        return;
    }
    // Makes the first read; later ones come through the subscription's callback.
    follow();
}

bool PagesMap::showsLoading() const {
    return stack_->currentWidget() == loading_;
}

// Searches the widgets that exist now, not the data. A null result means that no unhidden cell
// widget was found for the page, which can also be so for a page that is in the map.
PageCell* PagesMap::cell(qint64 page) const {
    for (PageCell* c : list_->viewport()->findChildren<PageCell*>())
        if (c->page() == page && !c->isHidden()) return c;
    return nullptr;
}

bool PagesMap::eventFilter(QObject* watched, QEvent* event) {
    // The filter on the rule is installed before the list is created, so an event may arrive while
    // there is no list yet.
    if (list_ && watched == list_->viewport() && event->type() == QEvent::Resize) {
        // Columns and cell sizes depend on the width alone, so a change of height does not rebuild
        // the groups. The event is still passed on for normal handling.
        if (list_->viewport()->width() != gridWidth_) relayout();
    } else if (event->type() == QEvent::Paint && watched->objectName() == QStringLiteral("pages-map-rule")) {
        auto* rule = static_cast<QWidget*>(watched);
        QPainter p(rule);
        p.fillRect(rule->rect(), lookOf(rule).border);
        // Marks the paint event as handled, so the widget's own painting does not run after it.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void PagesMap::follow() {
    // Each call takes a new number, and a result is shown only if its number is still the latest.
    // If calls 1 and 2 overlap and the first finishes last, 1 no longer equals 2 and the older
    // data is dropped.
    const int generation = ++generation_;
    QFuture<PagesMapData> future;
    try {
        future = container_.read(pagesMapProvider);
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("PagesMap: map failed (") + QString::fromUtf8(e.what()) +
                                    QStringLiteral(")");
        return;
    }
    // A map being recomputed keeps the one shown until the new one is there.
    whenReady(future, this, [this, generation](const PagesMapData& data) {
        if (generation == generation_) showData(data);
        // A failed future changes nothing on screen: the previous map stays, or the loading note
        // if there has been none.
        return true;
    }) | onFailedOn(this, [](const std::exception&) { return false; });
}

void PagesMap::showData(const PagesMapData& data) {
    // Must be worked out before data_ is overwritten on the next line. The first data always
    // counts as a change, which is what fills the empty legend.
    const bool planChanged = !data_ || data_->hasPlan != data.hasPlan;
    data_ = data;
    groups_ = juzGroups(data);
    if (planChanged) buildLegend();
    gridWidth_ = -1;
    relayout();
    stack_->setCurrentIndex(1);
}

void PagesMap::buildLegend() {
    // The wrap keeps its own list: a fresh one replaces it.
    auto* fresh = new WrapBox(12, 6);
    fresh->setObjectName(QStringLiteral("pages-map-legend"));
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    using Kind = LegendItem::Kind;
    fresh->add(new LegendItem(Kind::current, Strength::none, l10n.pick(index_texts::currentPage)));
    // Without a plan the legend has no entry for read pages; hasPlan is the only part of the data
    // that the legend depends on, which is why showData rebuilds it only when that changes.
    if (data_ && data_->hasPlan)
        fresh->add(new LegendItem(Kind::read, Strength::none, l10n.pick(index_texts::readInKhatma)));
    fresh->add(new LegendItem(Kind::bookmark, Strength::none, l10n.pick(index_texts::hasBookmark)));
    for (const Strength s : kStrengths) fresh->add(new LegendItem(Kind::strength, s, strengthLabel(s, l10n)));
    // replaceWidget returns the layout item of the old widget and leaves its deletion to the
    // caller. The old widget itself is not deleted by it, so it is released separately.
    delete legendPad_->replaceWidget(legend_, fresh);
    legend_->deleteLater();
    legend_ = fresh;
}

void PagesMap::relayout() {
    // The viewport can be resized while the data is still loading, and there is nothing to lay out
    // then. This also ensures that buildGroup runs only with data_ filled.
    if (!data_) return;
    // Remembers the width used, so that eventFilter can ignore resizes that leave it unchanged.
    gridWidth_ = list_->viewport()->width();
    grid_ = PagesGrid::forWidth(gridWidth_);
    // The height function holds a shared snapshot of the groups and a copy of the grid, so it does
    // not depend on the map's members. The builder does use them, and it ignores its flag because
    // buildGroup finds the current page itself.
    const auto groups = std::make_shared<const QList<JuzGroup>>(groups_);
    const PagesGrid grid = grid_;
    list_->setEntries(
        int(groups->size()), std::nullopt, [groups, grid](int i) { return grid.groupHeight((*groups)[i].size()); },
        [this](int i, bool) { return buildGroup(i); });
}

QWidget* PagesMap::buildGroup(int index) {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    const NumberFormatter n = l10n.numbers();
    const bool english = l10n.isEnglish();
    // The index comes from the list and counts the groups passed in relayout, so groups_ must stay
    // in step with the entries: showData replaces it and then calls relayout.
    const JuzGroup& g = groups_[index];
    auto* view = new JuzGroupView(grid_);
    view->setObjectName(QStringLiteral("pages-map-juz-") + QString::number(g.juz));
    qint64 read = 0;
    for (qint64 page = g.first; page <= g.last; ++page)
        if (data_->markOf(page).read) ++read;
    // The count is left empty without a plan or when nothing in the juz is read, so the header
    // shows no "0 of 20 read".
    const QString count = data_->hasPlan && read >= 1 ? juzReadCountText(english, n(read), n(g.size())) : QString();
    view->setHeader(new JuzHeader(l10n.pick(index_texts::juzPrefix) + n(g.juz),
                                  l10n.pick(index_texts::pageShort) + n(g.first) + QStringLiteral("–") + n(g.last),
                                  count));
    for (qint64 page = g.first; page <= g.last; ++page) {
        const PageMark mark = data_->markOf(page);
        // current_ is optional, and an empty one equals no page, so without a current page no cell
        // is marked.
        const bool current = current_ == page;
        auto* cell =
            new PageCell(page, current, mark,
                         pageCellLabel(page, current, mark, english, n(page), strengthLabel(mark.strength, l10n)));
        new IndexWarmRow(cell, page);
        // The page number is captured by value, so each cell opens its own page. The map is the
        // connection's context, which ends the connection if the map is destroyed.
        connect(cell, &QAbstractButton::clicked, this, [this, cell, page] {
            openPageFromIndex(cell, container_, page) | onFailedOn(this, [](const std::exception& e) {
                qWarning().noquote() << QStringLiteral("IndexScreen: page failed (") + QString::fromUtf8(e.what()) +
                                            QStringLiteral(")");
            });
        });
        // Until this call the cell has no parent; from here on the group owns it and deletes it
        // along with itself.
        view->addCell(cell);
    }
    return view;
}

}  // namespace norvex
