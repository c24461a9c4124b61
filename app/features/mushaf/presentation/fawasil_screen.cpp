/*
 * Builds a scrolling-free column of cards from the reading position and the bookmark sets, and
 * rebuilds it whole on each change. The constructor subscribes to the providers and to the place
 * lookup, build() creates the column, and refresh() fills it, returning early while there is no
 * column or no database. Cards open their place through the navigation helpers. A deletion is only
 * written to the database after a yes; the cards themselves change when the bookmark provider
 * notifies and refresh() runs again.
 */
#include "features/mushaf/presentation/fawasil_screen.h"

#include "core/async/follow_future.h"
#include "core/async/then_on.h"
#include "core/router/router_providers.h"
#include "core/router/screen_registry.h"
#include "core/ui/contrast.h"
#include "core/ui/kit/alert_dialog.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_icon.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/kit_texts.h"
#include "core/ui/kit/look_scaffold.h"
#include "core/ui/kit/routed_chrome.h"
#include "core/ui/ui_look.h"
#include "core/util/enum_names.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/presentation/navigation.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_places.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_row_parts.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_texts.h"
#include "features/mushaf/presentation/widgets/fasil/fawasil_texts.h"
#include "features/mushaf/presentation/widgets/fasil/fawasil_writes.h"
#include "l10n/app_localizations.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace norvex {

namespace {

// Plain text format stops QLabel from detecting markup in the string and rendering it as rich
// text.
KitLabel* plainLabel(const QString& text, std::function<TextStyle(const Theme&)> style) {
    auto* label = new KitLabel(text, std::move(style));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

// The step is a short word for the log line, such as "open", which gives "FawasilScreen: open
// failed (...)" with the exception's text in the brackets.
void logFailure(const char* step, const std::exception& e) {
    qWarning().noquote() << QStringLiteral("FawasilScreen: ") + QLatin1String(step) + QStringLiteral(" failed (") +
                                QString::fromUtf8(e.what()) + QStringLiteral(")");
}

}  // namespace

FawasilCard::FawasilCard(const QString& icon, QColor iconColour, const QString& name, const QString& place,
                         QWidget* parent)
    : QAbstractButton(parent), icon_(icon), iconColour_(iconColour) {
    setAccessibleRole(this, QAccessible::Button);
    // The card is read as one node, name first and then the place; without a place the separator
    // is left out too.
    setAccessibleName(place.isEmpty() ? name : name + QStringLiteral("، ") + place);
    // Keyboard focus is what lets keyPressEvent() receive Return and Enter.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setMinimumHeight(68);
    auto* h = new QHBoxLayout(this);
    h->setSpacing(8);
    text_ = new FasilRowText(name, place, this);
    h->addWidget(text_, 1);
    // Needs the layout created above, since placeMargins() works on layout().
    placeMargins();
}

// The icon painted by paintEvent() covers 18 to 42 from the start edge, so the margin of 56 leaves
// a gap of 14 before the text. A change to the icon's place or size has to be matched here.
void FawasilCard::placeMargins() {
    // Room for the icon on the start side, whichever that is: a layout's margins stay where they
    // are said to be in either direction.
    layout()->setContentsMargins(isRtl(this) ? QMargins(8, 6, 56, 6) : QMargins(56, 6, 8, 6));
}

// The margins are absolute, so they have to be swapped when the direction changes during the
// card's life.
void FawasilCard::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LayoutDirectionChange) placeMargins();
    QAbstractButton::changeEvent(e);
}

// The text has stretch 1 and takes the spare width, which pushes the added widget to the end side
// of the row.
void FawasilCard::addTrailing(QWidget* widget) {
    layout()->addWidget(widget);
}

// QAbstractButton handles the space key by itself; Return and Enter are added here and go through
// click(), so they emit the same signal as a tap.
void FawasilCard::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

void FawasilCard::paintEvent(QPaintEvent*) {
    const UiLook look = lookOf(this);
    QPainter p(this);
    paintFasilRowCard(p, this, QRectF(rect()).adjusted(1, 1, -1, -1), false);
    QRectF icon(18, height() / 2.0 - 12, 24, 24);
    // Mirrors the icon for right to left: in a card 400 wide it moves from 18..42 to 358..382,
    // again 18 from its edge.
    if (isRtl(this)) icon.moveLeft(width() - icon.right());
    // An invalid colour stands for the accent of the look, which is how the position card gets its
    // icon colour.
    paintIcon(p, icon, icon_, iconColour_.isValid() ? iconColour_ : look.accent);
}

FawasilScreen::FawasilScreen(ProviderContainer& container, QWidget* parent) : RoutedPage(container, parent) {
    setObjectName(QStringLiteral("FawasilScreen"));
    places_ = new FasilPlaces(container_, this);
    connect(places_, &FasilPlaces::changed, this, [this] { refresh(); });
    // If listening throws, the screen stays usable as a page with its title: the failure is logged
    // and available_ makes every refresh() return before it reads the providers.
    try {
        sets_ = container_.listen(bookmarkSetsProvider, this, [this] { refresh(); });
        reading_ = container_.listen(readingPositionProvider, this, [this] { refresh(); });
    } catch (const std::exception& e) {
        logFailure("bookmarks", e);
        available_ = false;
    }
}

QWidget* FawasilScreen::build() {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    // Pointers to the widgets of an earlier body are dropped, not deleted, so that the refresh()
    // below fills the new column without touching them.
    items_.clear();
    cards_.clear();
    position_ = nullptr;
    empty_ = nullptr;
    auto* body = new QWidget;
    column_ = new QVBoxLayout(body);
    column_->setContentsMargins(16, 8, 16, 24);
    column_->setSpacing(8);
    // The stretch stays last because refresh() inserts from index 0, and so it keeps the cards
    // packed at the top.
    column_->addStretch(1);
    LookScaffold* page = titledPage(this, l10n.pick(fawasil_texts::screenTitle), body,
                                    {.scaffold = {.maxWidth = 760}, .navigator = routerRailNavigator(container_)});
    refresh();
    return page;
}

// Gives null for an id without a card. After a refresh() it finds the new card, since the map is
// emptied and filled along with the list.
FawasilCard* FawasilScreen::card(qint64 id) const {
    return cards_.value(id);
}

// Finds the button by the object name that refresh() builds, "fawasil-delete-7" for id 7; the two
// strings have to stay equal.
KitIconButton* FawasilScreen::deleteButton(qint64 id) const {
    FawasilCard* c = card(id);
    return c ? c->findChild<KitIconButton*>(QStringLiteral("fawasil-delete-") + QString::number(id)) : nullptr;
}

bool FawasilScreen::showsEmpty() const {
    return empty_ != nullptr;
}

void FawasilScreen::refresh() {
    if (!column_ || !available_) return;
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    // A card may be the sender of what led here: the old ones go after the event.
    for (QWidget* w : items_) {
        // Hiding takes the old widget out of the layout at once, so old and new cards don't show
        // together until the deferred deletion happens.
        w->hide();
        w->deleteLater();
    }
    items_.clear();
    cards_.clear();
    position_ = nullptr;
    empty_ = nullptr;
    // The next free index in the column; each insertion moves it on, so the items appear in the
    // order in which they are added.
    int at = 0;
    const auto add = [&](QWidget* w) {
        column_->insertWidget(at++, w);
        items_.append(w);
    };
    const MushafEdition edition = container_.read(editionProvider);
    if (const std::optional<ReadingPositionRow>& position = container_.read(readingPositionProvider).state()) {
        // A saved page number holds only for the edition it was saved in. For another edition the
        // page shown is looked up from the verse through places_, whose changed signal runs
        // refresh() again.
        const bool sameEdition = position->edition == toName(edition);
        const qint64 page =
            sameEdition ? position->page : places_->pageOf({position->surah, position->ayah}, position->page);
        const QString line = fasilPlaceLine(l10n, places_->surahName(l10n, position->surah), position->ayah, page);
        position_ = new FawasilCard(QStringLiteral("history"), {}, l10n.pick(fawasil_texts::lastPosition), line);
        position_->setObjectName(QStringLiteral("fawasil-position"));
        connect(position_, &QAbstractButton::clicked, this,
                [this] { openPosition() | onFailedOn(this, [](const std::exception& e) { logFailure("open", e); }); });
        add(position_);
        column_->insertSpacing(at++, 4);
    }
    auto* heading = plainLabel(l10n.pick(fawasil_texts::yourBookmarks), [](const Theme& t) {
        return t.text.titleSmall.withWeight(600).withColour(UiLook::of(t).accent);
    });
    heading->setHeading(true);
    add(heading);
    BookmarkSetsStream& sets = container_.read(bookmarkSetsProvider);
    // The hint waits until the sets are loaded; before that an empty list only means that nothing
    // has arrived, and just the heading shows.
    if (sets.loaded() && sets.state().isEmpty()) {
        auto* text = plainLabel(l10n.pick(fawasil_texts::noBookmarks) + u'\n' + l10n.pick(fasil_texts::nameHint),
                                [](const Theme& t) {
                                    TextStyle s = t.text.bodyLarge;
                                    s.colour = UiLook::of(t).muted;
                                    s.height = 1.7;
                                    return s;
                                });
        text->setAlignment(Qt::AlignCenter);
        text->setContentsMargins(0, 24, 0, 24);
        text->setObjectName(QStringLiteral("fawasil-empty"));
        empty_ = text;
        add(text);
    }
    for (const BookmarkSetRow& row : sets.state()) {
        const qint64 page = places_->pageOf({row.surah, row.ayah}, row.page);
        // The stored number is read as 32 bits of alpha, red, green and blue, with the alpha kept:
        // 0x80FF0000 is a half transparent red.
        auto* card = new FawasilCard(QStringLiteral("bookmark"), QColor::fromRgba(quint32(row.color)), row.name,
                                     fasilPlaceLine(l10n, places_->surahName(l10n, row.surah), row.ayah, page));
        card->setObjectName(QStringLiteral("fawasil-card-") + QString::number(row.id));
        // The button is a child of the card, so it goes away with it and deleteButton() can find
        // it there. A click on it is handled by the button and doesn't open the card.
        auto* remove = new KitIconButton(QStringLiteral("delete_outlined"), l10n.pick(kit_texts::deleteAction), card);
        remove->setObjectName(QStringLiteral("fawasil-delete-") + QString::number(row.id));
        card->addTrailing(remove);
        // The row is captured by value, so the handler doesn't depend on the provider's list,
        // which may have been replaced by then.
        connect(remove, &QAbstractButton::clicked, this, [this, row] { (void)confirmDelete(row); });
        connect(card, &QAbstractButton::clicked, this, [this, card, row] {
            openVerseFromIndex(card, container_, row.ayah, row.surah, EntryPoint::bookmark) |
                onFailedOn(this, [](const std::exception& e) { logFailure("open", e); });
        });
        cards_.insert(row.id, card);
        add(card);
    }
}

// Joins two asynchronous steps, the dialog's answer and the database write, into one future. The
// write starts only inside the answer's callback, so a no ends the future with false and leaves
// the database alone.
QFuture<bool> FawasilScreen::confirmDelete(const BookmarkSetRow& row, AlertDialog** opened) {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    AlertDialog* dialog = nullptr;
    const QFuture<QVariant> answer =
        showAlertDialog(this,
                        {.key = QStringLiteral("fawasil-delete-dialog"),
                         .title = row.name,
                         .actions = {{.label = l10n.pick(kit_texts::cancel), .kind = ButtonKind::text, .value = false},
                                     {.label = l10n.pick(kit_texts::deleteAction),
                                      .kind = ButtonKind::filled,
                                      .value = true,
                                      .key = QStringLiteral("fawasil-delete-yes")}}},
                        &dialog);
    // The title is the user's text.
    if (dialog)
        if (auto* title = dialog->findChild<QLabel*>(QStringLiteral("dialog-title")))
            title->setTextFormat(Qt::PlainText);
    // Hands the open dialog to a caller that asked for it, before any answer is given.
    if (opened) *opened = dialog;
    // QPromise can't be copied, so the callbacks share one through a shared pointer, which also
    // keeps it alive after this method has returned.
    auto promise = std::make_shared<QPromise<bool>>();
    promise->start();
    ProviderContainer* c = &container_;
    // The write and its result are tied to the window, not to this screen; the callback holds the
    // container, the window and the id instead of `this`.
    const QPointer<QWidget> host(window());
    const qint64 id = row.id;
    followFuture(
        answer, this,
        [c, host, id, promise](const QVariant& yes) {
            // An empty QVariant converts to false, so only an explicit true goes on to the
            // deletion.
            if (!yes.toBool()) {
                promise->addResult(false);
                promise->finish();
                return;
            }
            followFuture(
                fawasilWrite(host, QStringLiteral("delete"), c->read(userDatabaseProvider).deleteBookmarkSet(id)),
                host.data(),
                [promise](bool ok) {
                    promise->addResult(ok);
                    promise->finish();
                },
                [promise](const std::exception_ptr&) { promise->finish(); });
        },
        [promise](const std::exception_ptr&) {
            promise->addResult(false);
            promise->finish();
        });
    return promise->future();
}

// Without a saved position this does nothing and returns a finished future. The position is read
// afresh from the provider, not taken from the card.
QFuture<void> FawasilScreen::openPosition() {
    const std::optional<ReadingPositionRow>& position = container_.read(readingPositionProvider).state();
    if (!position) return QtFuture::makeReadyFuture();
    QWidget* from = position_ ? static_cast<QWidget*>(position_) : this;
    const bool sameEdition = position->edition == toName(container_.read(editionProvider));
    // Both conditions are needed to open by page: a position saved as page 50 of another edition,
    // or in another view, opens at its surah and ayah instead.
    if (sameEdition && position->view == QStringLiteral("page"))
        return openPageFromIndex(from, container_, position->page);
    return openVerseFromIndex(from, container_, position->ayah, position->surah, EntryPoint::lastRead);
}

void registerFawasilScreen() {
    // The static initialiser runs on the first call only, so calling this function again doesn't
    // register the screen twice.
    static const bool once = [] {
        ScreenRegistry::add(QStringLiteral("FawasilScreen"),
                            [](const RouteMatch&, ProviderContainer& c) { return new FawasilScreen(c); });
        return true;
    }();
    (void)once;
}

}  // namespace norvex
