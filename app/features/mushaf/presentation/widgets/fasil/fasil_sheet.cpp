/*
 * Opens two bottom sheets: one puts a bookmark at a given verse and page, the other edits a single
 * bookmark. FasilSheet and FasilMarkSheet build the rows and pass clicks on through the callbacks
 * in their Actions. The two show functions create a shared FasilSheetScope, bind it into those
 * callbacks and hand it with the content to openSheet(), which fills it in. The scope thus exists
 * before the sheet it refers to, and the callbacks rely on openSheet() having run. FasilSheet
 * follows the stored bookmarks while it is open; FasilMarkSheet works from the row it was given.
 */
#include "features/mushaf/presentation/widgets/fasil/fasil_sheet.h"

#include "core/ui/kit/bottom_sheet.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_icon.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/kit_texts.h"
#include "core/ui/kit/look_theme_scope.h"
#include "core/ui/kit/meta_text.h"
#include "core/ui/kit/wrap_box.h"
#include "core/ui/norvex_tokens.h"
#include "core/ui/number_formatter.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/presentation/fawasil_screens.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_colors.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_sheet_content.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_sheet_parts.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_texts.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace norvex {

namespace {

// A bookmark icon in a fixed colour, 24 square, hidden from assistive technology.
class BookmarkGlyph : public QWidget {
public:
    BookmarkGlyph(QColor colour, QWidget* parent) : QWidget(parent), colour_(colour) {
        setFixedSize(24, 24);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        paintIcon(p, QRectF(rect()), QStringLiteral("bookmark"), colour_);
    }

private:
    QColor colour_;
};

// Opens `content` as a plain sheet and fills `scope` with what its actions need.
QFuture<QVariant> openSheet(QWidget* context, ProviderContainer& container, QWidget* content, const QString& key,
                            const QString& label, const std::shared_ptr<FasilSheetScope>& scope, BottomSheet** opened) {
    // The callbacks already share this scope, so setting its fields here reaches them all.
    scope->container = &container;
    scope->context = context;
    // Messages outlive the sheet: they go to the window it was opened in.
    scope->messageHost = context->window();
    BottomSheet* sheet = nullptr;
    QFuture<QVariant> result = showBottomSheet(context, dressedFasilSheetContent(content, context),
                                               {.key = key, .label = label, .maxHeightFraction = 0.85}, &sheet);
    // The sheet is known just now, after showBottomSheet() has written it through the pointer, so
    // this field is filled last.
    scope->sheet = sheet;
    // Callers that do not need the sheet itself may pass null.
    if (opened) *opened = sheet;
    return result;
}

}  // namespace

FasilSheet::FasilSheet(ProviderContainer& container, Actions actions, QWidget* parent)
    : QWidget(parent), container_(container), actions_(std::move(actions)) {
    const AppLocalizations& l10n = AppLocalizations::of(parent ? *parent : *this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 12);
    column->setSpacing(0);
    auto* heading = new KitLabel(l10n.pick(fasil_texts::saveHere), [](const Theme& t) {
        return t.text.titleMedium.withWeight(600).withColour(tokenGoldText(t));
    });
    heading->setHeading(true);
    heading->setWordWrap(true);
    heading->setContentsMargins(16, 4, 16, 8);
    column->addWidget(heading);
    // The bookmark rows have a layout of their own, so fill() can replace them while the heading
    // stays above and the row for a new bookmark below.
    rowsColumn_ = new QVBoxLayout;
    rowsColumn_->setSpacing(0);
    column->addLayout(rowsColumn_);
    new_ = new FasilSheetRow(QStringLiteral("add"), l10n.pick(fasil_texts::newBookmark));
    new_->setObjectName(QStringLiteral("fasil-new"));
    connect(new_, &QAbstractButton::clicked, this, [this] {
        // The list is read at the moment of the click, so the action gets the bookmarks as last
        // filled in, not those from when the sheet opened.
        if (actions_.add) actions_.add(sets_);
    });
    column->addWidget(new_);

    BookmarkSetsStream& stream = container_.read(bookmarkSetsProvider);
    // The first rows come from the state at hand; the subscription brings the later changes. Both
    // need rowsColumn_, so the layout has to be built before this point.
    fill(stream.state());
    subscription_ =
        container_.listen(bookmarkSetsProvider, this, [this] { fill(container_.read(bookmarkSetsProvider).state()); });
}

// Replaces all rows on every change instead of comparing old and new. An empty list leaves just
// the heading and the row for a new bookmark.
void FasilSheet::fill(const QList<BookmarkSetRow>& sets) {
    sets_ = sets;
    // A row may be the sender of the click that led here: it goes after the event.
    for (FasilSheetRow* row : rows_) {
        // deleteLater() leaves the old row alive until control returns to the event loop. Hiding
        // it at once takes it out of the layout, so old and new rows do not show together.
        row->hide();
        row->deleteLater();
    }
    // The old pointers go now, so another fill() before the deletion does not touch those rows
    // again.
    rows_.clear();
    for (const BookmarkSetRow& set : sets) {
        const QColor colour = QColor::fromRgba(quint32(set.color));
        auto* row = new FasilSheetRow(QStringLiteral("bookmark"), set.name, [colour](const Theme&) { return colour; });
        row->setObjectName(QStringLiteral("fasil-row-") + QString::number(set.id));
        // The handler keeps its own copy of the set, since the loop's reference does not last
        // until a click.
        connect(row, &QAbstractButton::clicked, this, [this, set] {
            if (actions_.place) actions_.place(set);
        });
        // Adding the row also makes it a child of this sheet, as the layout already belongs to it;
        // until then the row has no parent.
        rowsColumn_->addWidget(row);
        rows_.append(row);
    }
}

// Builds its rows once, from top to bottom: rename, colours, style, move, delete. Rename is left
// out for a row with a kind, and move when canMove is false, so the caller decides through canMove
// whether there is a place to move to.
FasilMarkSheet::FasilMarkSheet(const BookmarkSetRow& row, bool canMove, const QString& pageLabel, int cell,
                               Actions actions, QWidget* parent)
    : QWidget(parent), row_(row) {
    const AppLocalizations& l10n = AppLocalizations::of(parent ? *parent : *this);
    const Theme& theme = ThemeScope::of(parent ? parent : this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 12);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(16, 4, 16, 8);
    header->setSpacing(12);
    header->addWidget(new BookmarkGlyph(QColor::fromRgba(quint32(row.color)), this), 0, Qt::AlignVCenter);
    // The start side, said absolutely: the paragraph's leading alignment came out on the left in
    // right to left here.
    const Qt::Alignment start =
        isRtl(parent ? parent : this) ? Qt::AlignRight | Qt::AlignAbsolute : Qt::AlignLeft | Qt::AlignAbsolute;
    auto* title = new MetaText(row.name + QStringLiteral(" · ") + pageLabel, tokenGoldText(theme), 0,
                               MetaTextOptions{.alignment = start, .maxLines = 2, .fontWeight = 700}, this);
    title->setObjectName(QStringLiteral("fasil-mark-title"));
    header->addWidget(title, 1, Qt::AlignVCenter);
    column->addLayout(header);

    // Adds one action row. The callback moves into the connection and lives as long as that does;
    // an empty callback gives a row that does nothing when clicked.
    const auto addRow = [&](const QString& icon, const BilingualText& text, const QString& key,
                            std::function<void()> action, FasilSheetRow::Colour colour = {}) {
        auto* r = new FasilSheetRow(icon, l10n.pick(text), colour, colour, this);
        r->setObjectName(key);
        connect(r, &QAbstractButton::clicked, this, [action = std::move(action)] {
            if (action) action();
        });
        column->addWidget(r);
    };

    // Fixed marks keep their names.
    if (!row.kind)
        addRow(QStringLiteral("edit_outlined"), fasil_texts::rename, QStringLiteral("fasil-rename"), actions.rename);

    // The spacing of 8 is also part of the maximum width set below: six cells and five gaps make
    // 328 for a cell of 48 and 376 for one of 56. A change to one has to be made to the other.
    auto* wrap = new WrapBox(8, 8, this);
    wrap->setObjectName(QStringLiteral("fasil-colors"));
    setAccessibleRole(wrap, QAccessible::Grouping);
    wrap->setAccessibleName(l10n.pick(fasil_texts::colours));
    const QList<quint32>& choices = fasilColorChoices();
    const NumberFormatter digits = l10n.numbers();
    for (qsizetype i = 0; i < choices.size(); ++i) {
        const quint32 colour = choices[i];
        // A colour has no name to read out, so the swatch is named by its position, counted from
        // 1: with twelve choices the first one carries the numbers 1 and 12.
        const QString name = l10n.pick(fasil_texts::colourPrefix) + digits(i + 1) + l10n.pick(fasil_texts::colourOf) +
                             digits(choices.size());
        // The row's current colour is marked by comparing 32-bit values, alpha included. A colour
        // that is not among the choices leaves every swatch unmarked.
        auto* swatch = new FasilSwatch(colour, quint32(row.color) == colour, cell, name);
        swatch->setObjectName(QStringLiteral("fasil-color-") + QString::number(colour));
        // Each swatch copies the callback, because the actions parameter ends with the constructor
        // while the swatches live on.
        connect(swatch, &QAbstractButton::clicked, this, [recolor = actions.recolor, colour] {
            if (recolor) recolor(colour);
        });
        wrap->add(swatch);
        swatches_.append(swatch);
    }
    // Six to a row at most: the tab palette above the ribbon palette, never one colour alone.
    wrap->setMaximumWidth(6 * cell + 5 * 8);
    auto* pad = new QVBoxLayout;
    pad->setContentsMargins(16, 4, 16, 4);
    pad->addWidget(wrap, 0, Qt::AlignLeading);
    column->addLayout(pad);

    addRow(QStringLiteral("palette_outlined"), fasil_texts::changeStyle, QStringLiteral("fasil-change-style"),
           actions.changeStyle);
    if (canMove)
        addRow(QStringLiteral("swap_horiz"), fasil_texts::moveHere, QStringLiteral("fasil-move"), actions.move);
    addRow(QStringLiteral("delete_outlined"), kit_texts::deleteAction, QStringLiteral("fasil-delete"), actions.remove,
           [](const Theme& t) { return t.scheme.error; });
}

// The callbacks own the scope through the shared pointer, so it outlives this call and lasts as
// long as the content can still be clicked. The verse and page are copied too: a click acts on the
// place given at opening, even if the reader has moved since.
QFuture<QVariant> showFasilSheet(QWidget* context, ProviderContainer& container, qint64 page, VerseKey verse,
                                 BottomSheet** opened) {
    const AppLocalizations& l10n = AppLocalizations::of(*context);
    auto scope = std::make_shared<FasilSheetScope>();
    const FasilTarget here{verse, page};
    auto* content = new FasilSheet(
        container,
        {.place = [scope, here](const BookmarkSetRow& row) { (void)placeFasilHere(*scope, row, here); },
         .add = [scope, here](const QList<BookmarkSetRow>& rows) { (void)addFasilHere(*scope, rows, here); }},
        context);
    return openSheet(context, container, content, QStringLiteral("fasil-sheet"), l10n.pick(fasil_texts::saveHere),
                     scope, opened);
}

// Without a target the sheet has no move row; the other actions need just the bookmark itself.
// Each callback holds its own copy of the row, because the caller's reference may be gone by the
// time of a click.
QFuture<QVariant> showFasilMarkSheet(QWidget* context, ProviderContainer& container, const BookmarkSetRow& row,
                                     std::optional<FasilTarget> target, const QString& pageLabel,
                                     BottomSheet** opened) {
    auto scope = std::make_shared<FasilSheetScope>();
    const Theme& theme = ThemeScope::of(context);
    // The larger cell applies when tokens are present and ask for the elderly look; a theme
    // without tokens gets 48.
    const int cell = theme.tokens && theme.tokens->elderly ? 56 : 48;
    FasilMarkSheet::Actions actions{
        .rename = [scope, row] { (void)renameFasil(*scope, row); },
        .recolor = [scope, row](quint32 colour) { (void)recolorFasil(*scope, row, colour); },
        .changeStyle =
            [scope, row] {
                // The context is taken out before the sheet closes and held in a QPointer, so the
                // editor is opened just when that widget has survived the closing.
                QPointer<QWidget> from = scope->context;
                scope->closeSheet();
                if (from)
                    scope->container->read(fawasilScreensProvider).showFasilStyleEditor(from, *scope->container, row);
            },
        .move =
            [scope, row, target] {
                // The move row exists just when there is a target, as has_value() is passed as
                // canMove below; the test keeps the dereference valid on its own.
                if (target) (void)moveFasilHere(*scope, row, *target);
            },
        .remove = [scope, row] { (void)confirmDeleteFasil(*scope, row); }};
    // The context serves as parent from the start, because the constructor takes its texts, theme
    // and reading direction from the parent.
    auto* content = new FasilMarkSheet(row, target.has_value(), pageLabel, cell, std::move(actions), context);
    return openSheet(context, container, content, QStringLiteral("fasil-mark-sheet"), row.name, scope, opened);
}

}  // namespace norvex
