/*
 * Builds the sheet that lists the bookmarks with a button to move each one here and a button to
 * delete it. The widget only displays: fill() rebuilds the tiles whenever the watched rows or the
 * places change, and clicks go to the two actions it was given. showFawasilManageSheet() supplies
 * these actions, which write to the database and show messages over the window. A move closes the
 * sheet in its completion callback, while the delete action leaves it open and the list follows
 * the watched rows.
 */
#include "features/mushaf/presentation/widgets/fasil/fawasil_manage_sheet.h"

#include "core/settings/app_settings.h"
#include "core/settings/settings_controller.h"
#include "core/ui/kit/bottom_sheet.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/kit_texts.h"
#include "core/ui/kit/snack_bar.h"
#include "core/ui/norvex_tokens.h"
#include "core/ui/number_formatter.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/presentation/fawasil_screens.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_just_placed.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_messages.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_places.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_row_parts.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_sheet_content.h"
#include "features/mushaf/presentation/widgets/fasil/fawasil_texts.h"
#include "features/mushaf/presentation/widgets/fasil/fawasil_writes.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace norvex {

namespace {
constexpr qsizetype kManageLimit = 8;
}

QString fawasilLimitSubtitle(const AppLocalizations& l10n, qsizetype total) {
    // A total of 8 still gets the plain text. A total of 9 gives the longer one with the numbers 9
    // and 7, the second being the highest total that leaves room for one more under the limit.
    if (total <= kManageLimit) return l10n.pick(fawasil_texts::limitUpTo8);
    const NumberFormatter n = l10n.numbers();
    return l10n.pick(fawasil_texts::limitOverOpen) + n(total) + l10n.pick(fawasil_texts::limitOverMiddle) +
           n(kManageLimit - 1) + l10n.pick(fawasil_texts::limitOverClose);
}

FawasilManageSheet::FawasilManageSheet(ProviderContainer& container, Actions actions, QWidget* parent)
    : QWidget(parent), container_(container), actions_(std::move(actions)), places_(new FasilPlaces(container, this)) {
    setObjectName(QStringLiteral("fawasil-manage"));
    const AppLocalizations& l10n = AppLocalizations::of(parent ? *parent : *this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 12);
    column->setSpacing(0);
    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("fasil-limit-header"));
    auto* hv = new QVBoxLayout(header);
    hv->setContentsMargins(16, 4, 16, 12);
    hv->setSpacing(4);
    auto* title = new KitLabel(fasilLimitText(l10n), [](const Theme& t) {
        const QColor gold = tokenGoldText(t);
        return t.text.titleMedium.withWeight(700).withColour(gold);
    });
    title->setTextFormat(Qt::PlainText);
    title->setWordWrap(true);
    title->setHeading(true);
    title->setObjectName(QStringLiteral("fasil-limit-title"));
    hv->addWidget(title);
    subtitle_ = new KitLabel({}, [](const Theme& t) {
        TextStyle s = t.text.bodyMedium;
        // A theme without a look falls back to the colour of its scheme.
        s.colour = t.look ? t.look->muted : t.scheme.onSurfaceVariant;
        s.height = 1.6;
        return s;
    });
    subtitle_->setTextFormat(Qt::PlainText);
    subtitle_->setWordWrap(true);
    subtitle_->setObjectName(QStringLiteral("fasil-limit-subtitle"));
    hv->addWidget(subtitle_);
    column->addWidget(header);
    tiles_ = new QVBoxLayout;
    tiles_->setSpacing(0);
    column->addLayout(tiles_);

    // Listening starts only here because fill() writes to subtitle_ and tiles_, which must both
    // exist by then.
    subscription_ = container_.listen(bookmarkSetsProvider, this, [this] { fill(); });
    connect(places_, &FasilPlaces::changed, this, [this] { fill(); });
    // Shows what is already loaded without waiting for a change; until this call the subtitle is
    // empty and there are no tiles.
    fill();
}

QList<qint64> FawasilManageSheet::shownIds() const {
    QList<qint64> ids;
    // Reads back the property that fill() sets on each tile, so the ids come in the order of the
    // tiles.
    for (const QWidget* w : shown_) ids.append(w->property("fasilId").toLongLong());
    return ids;
}

// Replaces all tiles instead of updating them one by one. Rows that are not loaded yet count as an
// empty list, which gives the subtitle for a total of 0 and no tiles.
void FawasilManageSheet::fill() {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    BookmarkSetsStream& sets = container_.read(bookmarkSetsProvider);
    const QList<BookmarkSetRow> rows = sets.loaded() ? sets.state() : QList<BookmarkSetRow>();
    subtitle_->setText(fawasilLimitSubtitle(l10n, rows.size()));
    // A button of a tile may be the sender of what led here: the tiles go after the event.
    for (QWidget* w : shown_) {
        // Hidden at once because deleteLater() keeps the old tile alive until control returns to
        // the event loop, and it would otherwise show beside the new ones.
        w->hide();
        w->deleteLater();
    }
    shown_.clear();
    const std::optional<FasilStyle> globalStyle = container_.read(settingsProvider).state().fasilStyle;
    for (const BookmarkSetRow& row : rows) {
        // Rows with a kind get no tile, yet the subtitle has counted them: 8 rows of which 2 have
        // a kind give a total of 8 and six tiles.
        if (row.kind) continue;
        auto* tile = new QWidget(this);
        tile->setObjectName(QStringLiteral("fasil-limit-") + QString::number(row.id));
        tile->setProperty("fasilId", row.id);
        setAccessibleRole(tile, QAccessible::ListItem);
        tile->setAccessibleName(row.name);
        auto* h = new QHBoxLayout(tile);
        h->setContentsMargins(16, 6, 8, 6);
        h->setSpacing(12);
        h->addWidget(new FasilRowSwatch(row, globalStyle, tile));
        // The place stays empty while the surahs are not there; a later changed() from places_
        // runs fill() again and can supply it.
        const QString place = places_->surahs() ? places_->line(l10n, {row.surah, row.ayah}, row.page) : QString();
        h->addWidget(new FasilRowText(row.name, place, tile), 1);
        auto* move = new KitIconButton(QStringLiteral("swap_horiz"), l10n.pick(fawasil_texts::moveHere), tile);
        move->setObjectName(QStringLiteral("fasil-limit-move-") + QString::number(row.id));
        // The row is captured by value because `rows` is local to fill(), while the button can be
        // clicked long after it returns.
        connect(move, &QAbstractButton::clicked, this, [this, row] {
            if (actions_.moveHere) actions_.moveHere(row);
        });
        h->addWidget(move);
        auto* remove = new KitIconButton(QStringLiteral("delete_outlined"), l10n.pick(kit_texts::deleteAction), tile);
        remove->setObjectName(QStringLiteral("fasil-limit-delete-") + QString::number(row.id));
        remove->setColour(ThemeScope::of(this).scheme.error);
        connect(remove, &QAbstractButton::clicked, this, [this, row] {
            if (actions_.remove) actions_.remove(row);
        });
        h->addWidget(remove);
        tiles_->addWidget(tile);
        shown_.append(tile);
    }
}

QFuture<QVariant> showFawasilManageSheet(QWidget* context, ProviderContainer& container, VerseKey target, qint64 page,
                                         BottomSheet** opened) {
    const AppLocalizations& l10n = AppLocalizations::of(*context);
    // Kept now: the messages show over the window after the sheet is gone.
    const QPointer<QWidget> messenger = context->window();
    ProviderContainer* c = &container;
    // The actions are built before the sheet exists, so they share this holder, which is filled
    // once the sheet is shown. The QPointer inside turns null when the sheet is destroyed.
    auto sheet = std::make_shared<QPointer<BottomSheet>>();
    // Looked up from the window, as the messages appear there, and not from `context`, which a
    // later callback may outlive.
    const AppLocalizations* texts = &AppLocalizations::of(*messenger);
    FawasilManageSheet::Actions actions{
        .moveHere =
            [c, messenger, sheet, target, page, texts](const BookmarkSetRow& row) {
                // Comes before the write starts, so it is already in effect when the moved row
                // reaches those who watch it.
                markFasilJustPlaced();
                (void)fawasilWrite(
                    messenger, QStringLiteral("move"),
                    c->read(userDatabaseProvider).moveBookmarkSet(row.id, target.surah, target.ayah, page),
                    [messenger, sheet, texts] {
                        // The user may have closed the sheet while the write was running: the
                        // pointer covers a destroyed sheet, isClosed() one that is closed but
                        // still exists. The message is shown in either case.
                        if (*sheet && !(*sheet)->isClosed()) (*sheet)->close();
                        showFasilMessage(messenger, texts->pick(fawasil_texts::bookmarkMoved));
                    });
            },
        .remove =
            [c, messenger, texts](const BookmarkSetRow& row) {
                (void)c->read(fawasilScreensProvider)
                    .deleteBookmarkSetWithUndo(messenger, *texts, c->read(userDatabaseProvider), row);
            }};
    auto* content = new FawasilManageSheet(container, std::move(actions), context);
    BottomSheet* shown = nullptr;
    // The call hands the sheet back through `shown`, which goes into the shared holder right after
    // it, before a click can run the move action.
    QFuture<QVariant> result = showBottomSheet(
        context, dressedFasilSheetContent(content, context),
        {.key = QStringLiteral("fawasil-manage-sheet"), .label = fasilLimitText(l10n), .maxHeightFraction = 0.85},
        &shown);
    *sheet = shown;
    // The caller may pass null when it has no use for the sheet itself.
    if (opened) *opened = shown;
    return result;
}

}  // namespace norvex
