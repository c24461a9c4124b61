/*
 * Lets the user name a new place for a bookmark and writes the move once that place is known. The
 * form keeps the chosen way and its fields in step with the reading position and the surah list
 * through refresh, and target turns the entry into a verse or nothing. pickAndMoveBookmark wraps
 * the form in a dialog: submitting asks for the target, a found target closes the dialog with two
 * numbers, and only then does moveBookmarkTo look up the page and write. Cancelling or failing at
 * any stage ends in false.
 */
#include "features/mushaf/presentation/widgets/fasil/fasil_move_dialog.h"

#include "core/async/shared_future.h"
#include "core/ui/kit/anchored_menu.h"
#include "core/ui/kit/content_dialog.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_dropdown.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/kit_texts.h"
#include "core/ui/kit/radio_tile.h"
#include "core/ui/kit/text_field.h"
#include "core/ui/number_formatter.h"
#include "features/hifz/presentation/strength_bars.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/presentation/mushaf_screen_state.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_messages.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_places.h"
#include "features/mushaf/presentation/widgets/fasil/fawasil_texts.h"
#include "features/mushaf/presentation/widgets/fasil/fawasil_writes.h"
#include "l10n/app_localizations.h"
#include "l10n/pick_by_locale.h"

#include <QLabel>
#include <QLineEdit>
#include <QPromise>
#include <QVBoxLayout>

namespace norvex {

// Waits twice: first for the verses of the page, then for the riwaya data that resolveVerse needs
// to convert the first one. The callbacks run after this function has returned, so they hold a
// pointer to the container, which must outlive them.
QFuture<std::optional<VerseKey>> firstVerseOfPage(ProviderContainer& container, QObject* context, qint64 page) {
    ProviderContainer* c = &container;
    return whenReady(container.read(pageAyahsProvider(page)), context,
                     [c, context](const QList<AyahRow>& verses) -> QFuture<std::optional<VerseKey>> {
                         if (verses.isEmpty()) return QtFuture::makeReadyFuture(std::optional<VerseKey>());
                         const VerseKey first{verses.first().surah, verses.first().number};
                         return whenReady(c->read(riwayaDataProvider), context, [first](const RiwayaDataPtr& riwaya) {
                             return std::optional<VerseKey>(resolveVerse(riwaya.get(), first));
                         });
                     });
}

// Only the id is taken from the row, so the caller's row may be gone when the page arrives. The
// page is looked up from the verse, even when the user typed a page number, so the stored page and
// verse agree.
QFuture<qint64> moveBookmarkTo(ProviderContainer& container, QObject* context, const BookmarkSetRow& row,
                               VerseKey target) {
    ProviderContainer* c = &container;
    const qint64 id = row.id;
    return whenReady(container.read(versePageProvider(target)), context, [c, id, target](qint64 page) {
        return c->read(userDatabaseProvider).moveBookmarkSet(id, target.surah, target.ayah, page);
    });
}

// The form starts from the bookmark's present place: its surah, verse and page fill the fields.
// Texts come from the parent when there is one, since the form is not yet in the dialog.
FasilMoveDialog::FasilMoveDialog(ProviderContainer& container, const BookmarkSetRow& row, QWidget* parent)
    : QWidget(parent), container_(container), row_(row), places_(new FasilPlaces(container, this)), surah_(row.surah) {
    setObjectName(QStringLiteral("fasil-move"));
    const AppLocalizations& l10n = AppLocalizations::of(parent ? *parent : *this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    current_ = new RadioTile(l10n.pick(fawasil_texts::whereReading), {}, this);
    verse_ = new RadioTile(l10n.pick(fawasil_texts::surahAndVerse), {}, this);
    pageWay_ = new RadioTile(l10n.pick(fawasil_texts::pageNumber), {}, this);
    current_->setObjectName(QStringLiteral("fasil-move-current"));
    verse_->setObjectName(QStringLiteral("fasil-move-verse"));
    pageWay_->setObjectName(QStringLiteral("fasil-move-page"));
    // Each handler keeps its own copy of the way. The handler of current_ is connected again in
    // refresh whenever that tile is replaced.
    for (auto [tile, way] : {std::pair{current_, FasilMoveBy::current}, std::pair{verse_, FasilMoveBy::verse},
                             std::pair{pageWay_, FasilMoveBy::page}}) {
        column->addWidget(tile);
        connect(tile, &QAbstractButton::clicked, this, [this, by = way] { choose(by); });
    }

    // Holds just the verse field for now; refresh puts the surah list above it once the surahs are
    // loaded.
    verseBox_ = new QWidget(this);
    auto* vv = new QVBoxLayout(verseBox_);
    vv->setContentsMargins(0, 8, 0, 0);
    vv->setSpacing(8);
    ayah_ = new KitTextField(l10n.pick(fawasil_texts::verse), verseBox_);
    ayah_->setObjectName(QStringLiteral("fasil-move-ayah"));
    ayah_->setText(QString::number(row.ayah));
    vv->addWidget(ayah_);
    column->addWidget(verseBox_);

    pageBox_ = new QWidget(this);
    auto* pv = new QVBoxLayout(pageBox_);
    pv->setContentsMargins(0, 8, 0, 0);
    page_ = new KitTextField(l10n.pick(fawasil_texts::page), pageBox_);
    page_->setObjectName(QStringLiteral("fasil-move-page-field"));
    page_->setText(QString::number(row.page));
    const NumberFormatter n = l10n.numbers();
    page_->setHelperText(n(1) + l10n.pick(fawasil_texts::of) + n(pageCountOf(container_.read(editionProvider))));
    pv->addWidget(page_);
    column->addWidget(pageBox_);

    // The validator and the hints only restrict typing. Whether the number is in range is decided
    // in target.
    for (KitTextField* field : {ayah_, page_}) {
        field->lineEdit()->setValidator(NumberFormatter::digitsInput());
        field->lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly);
        connect(field, &KitTextField::submitted, this, &FasilMoveDialog::submitRequested);
    }

    errorLabel_ = new KitLabel(
        {}, [](const Theme& t) { return t.text.bodyMedium.withColour(t.scheme.error); }, this);
    errorLabel_->setTextFormat(Qt::PlainText);
    errorLabel_->setWordWrap(true);
    errorLabel_->setObjectName(QStringLiteral("fasil-move-error"));
    setAccessibleRole(errorLabel_, QAccessible::AlertMessage);
    errorLabel_->setContentsMargins(0, 8, 0, 0);
    column->addWidget(errorLabel_);

    // The position and the surahs may arrive or change while the form is open, and each change
    // redraws it. The direct call afterwards covers what is already loaded and sets the first
    // visibility of the boxes and the error label.
    position_ = container_.listen(readingPositionProvider, this, [this] { refresh(); });
    connect(places_, &FasilPlaces::changed, this, [this] { refresh(); });
    refresh();
}

// Asks isHidden, not isVisible: a tile counts as offered before the dialog is on screen, because
// it has not been hidden itself.
RadioTile* FasilMoveDialog::option(FasilMoveBy way) const {
    RadioTile* tile = way == FasilMoveBy::current ? current_ : way == FasilMoveBy::verse ? verse_ : pageWay_;
    return tile->isHidden() ? nullptr : tile;
}

// Until the user picks a way, the default follows the reading position: it is verse while none is
// loaded and turns to current when one arrives. An explicit choice is never overridden.
FasilMoveBy FasilMoveDialog::selected() const {
    if (chosen_) return *chosen_;
    return container_.read(readingPositionProvider).state() ? FasilMoveBy::current : FasilMoveBy::verse;
}

void FasilMoveDialog::choose(FasilMoveBy way) {
    chosen_ = way;
    // The old error is cleared first, because refresh shows whatever error_ holds.
    setError({});
    refresh();
}

// Takes any number without a check; refresh and target each test the range before they index the
// surah list.
void FasilMoveDialog::chooseSurah(qint64 surah) {
    surah_ = surah;
    refresh();
}

void FasilMoveDialog::setError(const QString& error) {
    error_ = error;
    errorLabel_->setText(error);
    // The accessible name has to be set before the change is announced, and an emptied label is
    // not announced.
    errorLabel_->setAccessibleName(error);
    errorLabel_->setVisible(!error.isEmpty());
    if (!error.isEmpty()) announceNameChange(errorLabel_);
}

void FasilMoveDialog::refresh() {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    const NumberFormatter n = l10n.numbers();
    const std::optional<ReadingPositionRow>& position = container_.read(readingPositionProvider).state();
    if (position) {
        const QString line = places_->line(l10n, {position->surah, position->ayah}, position->page);
        // The tile is rebuilt only when its text differs, so ordinary refreshes leave it and its
        // focus alone.
        if (current_->subtitle() != line) {
            // A tile's second line is fixed: a new tile takes the old one's place.
            auto* fresh = new RadioTile(l10n.pick(fawasil_texts::whereReading), line, this);
            fresh->setObjectName(QStringLiteral("fasil-move-current"));
            // replaceWidget hands back the layout item of the old tile, which the caller must
            // delete; the tile itself is not deleted by that. It goes through deleteLater because
            // refresh can be running inside that tile's own click handler.
            delete static_cast<QVBoxLayout*>(layout())->replaceWidget(current_, fresh);
            connect(fresh, &QAbstractButton::clicked, this, [this] { choose(FasilMoveBy::current); });
            current_->hide();
            current_->deleteLater();
            current_ = fresh;
        }
    }
    current_->setVisible(position.has_value());
    // Read after any replacement above, so the checks land on the tile now in the layout.
    const FasilMoveBy way = selected();
    current_->setChecked(way == FasilMoveBy::current);
    verse_->setChecked(way == FasilMoveBy::verse);
    pageWay_->setChecked(way == FasilMoveBy::page);

    const std::optional<QList<SurahRow>>& surahs = places_->surahs();
    // The verse fields stay hidden until there are surahs to choose from, even when the verse way
    // is selected.
    const bool verseFields = way == FasilMoveBy::verse && surahs && !surahs->isEmpty();
    verseBox_->setVisible(verseFields);
    // Built once, at the first refresh that has surahs. List positions start at 0 and surahs at 1,
    // and the clamp keeps the start inside the list: with 114 surahs, 114 gives index 113 and 0
    // gives index 0.
    if (surahs && !surahs->isEmpty() && !surahBox_) {
        QStringList names;
        for (const SurahRow& s : *surahs)
            names << n(s.id) + QStringLiteral(". ") + pickByLocale(l10n, s.nameAr, s.nameEn);
        surahBox_ = new KitDropdown(l10n.pick(fawasil_texts::surah), names,
                                    int(std::clamp<qint64>(surah_, 1, surahs->size()) - 1), verseBox_);
        surahBox_->setObjectName(QStringLiteral("fasil-move-surah"));
        static_cast<QVBoxLayout*>(verseBox_->layout())->insertWidget(0, surahBox_);
        // chooseSurah calls refresh again, but by then surah_ matches the list's index, so the
        // index is not set a second time and the calls end.
        connect(surahBox_, &KitDropdown::currentChanged, this, [this](int i) { chooseSurah(i + 1); });
    }
    // A surah chosen other than through the list shows in the list too.
    if (surahBox_ && surahs && surah_ >= 1 && surah_ <= surahs->size() && surahBox_->currentIndex() != surah_ - 1)
        surahBox_->setCurrentIndex(int(surah_ - 1));
    // Surah 2 is entry 1 of the list. The hint follows the chosen surah, while a verse already
    // typed is left as it is.
    if (surahs && surah_ >= 1 && surah_ <= surahs->size())
        ayah_->setHelperText(n(1) + l10n.pick(fawasil_texts::of) + n((*surahs)[surah_ - 1].ayahCount));
    pageBox_->setVisible(way == FasilMoveBy::page);
    setError(error_);
}

// Reads the fields as they are at the moment of the call. An entry that is empty, unreadable or
// out of range gives a ready future without a value rather than an error; only the page way has to
// wait for data.
QFuture<std::optional<VerseKey>> FasilMoveDialog::target() {
    using Target = std::optional<VerseKey>;
    switch (selected()) {
        case FasilMoveBy::page: {
            const std::optional<qint64> page = NumberFormatter::parseInt(page_->text());
            // The edition is read again here, so the limit is that of the edition now in force.
            // With 604 pages, 604 passes while 0 and 605 do not.
            if (!page || *page < 1 || *page > pageCountOf(container_.read(editionProvider)))
                return QtFuture::makeReadyFuture(Target());
            return firstVerseOfPage(container_, this, *page);
        }
        case FasilMoveBy::verse: {
            const std::optional<QList<SurahRow>>& surahs = places_->surahs();
            const std::optional<qint64> ayah = NumberFormatter::parseInt(ayah_->text());
            // The order of the tests matters: the list and the surah range are checked before the
            // list is indexed for its verse count. In a surah with an ayahCount of 7, verse 7
            // passes and 8 gives no target.
            if (!surahs || surah_ < 1 || surah_ > surahs->size() || !ayah || *ayah < 1 ||
                *ayah > (*surahs)[surah_ - 1].ayahCount)
                return QtFuture::makeReadyFuture(Target());
            return QtFuture::makeReadyFuture(Target(VerseKey{surah_, *ayah}));
        }
        case FasilMoveBy::current: {
            const std::optional<ReadingPositionRow>& position = container_.read(readingPositionProvider).state();
            // The position may have gone since the way was chosen.
            if (!position) return QtFuture::makeReadyFuture(Target());
            return QtFuture::makeReadyFuture(Target(VerseKey{position->surah, position->ayah}));
        }
    }
    return QtFuture::makeReadyFuture(Target());
}

// Returns at once; the future finishes after the dialog has closed and any write has ended. The
// container is kept by pointer across those steps and must outlive them, while widgets are held in
// QPointers because they may be destroyed in between.
QFuture<bool> pickAndMoveBookmark(QWidget* context, ProviderContainer& container, const BookmarkSetRow& row,
                                  ContentDialog** opened) {
    const AppLocalizations& l10n = AppLocalizations::of(*context);
    const QString submitKey = QStringLiteral("fasil-move-submit");
    auto* content = new FasilMoveDialog(container, row, context);
    ContentDialog* dialog = nullptr;
    QFuture<QVariant> closed = showContentDialog(
        context,
        {.key = QStringLiteral("fasil-move-dialog"),
         .title = l10n.pick(fawasil_texts::moveOpen) + row.name + l10n.pick(fawasil_texts::moveClose),
         .actions = {{.label = l10n.pick(kit_texts::cancel), .kind = ButtonKind::text, .value = {}},
                     {.label = l10n.pick(fawasil_texts::move), .kind = ButtonKind::filled, .key = submitKey}},
         .lookDressed = true},
        content, &dialog);
    if (opened) *opened = dialog;
    // The name is the user's text.
    if (auto* title = dialog->findChild<QLabel*>(QStringLiteral("dialog-title"))) title->setTextFormat(Qt::PlainText);
    // Move checks the entry first: the dialog closes only with a place.
    const QPointer<ContentDialog> guard(dialog);
    const QPointer<FasilMoveDialog> form(content);
    // Shared by the Move button and the Enter key of the number fields, so both pass the same
    // check.
    const auto submit = [guard, form] {
        if (!form) return;
        followFuture(
            form->target(), form.data(),
            [guard, form](const std::optional<VerseKey>& target) {
                // The page lookup can take time, and the user may have cancelled meanwhile; a late
                // answer must not close the dialog again.
                if (!guard || guard->isClosed() || !form) return;
                if (!target) {
                    form->setError(AppLocalizations::of(*form).pick(fawasil_texts::notValid));
                    return;
                }
                // The pair is the dialog's result: surah 2, verse 255 travels as the list {2,
                // 255}, and its length of two tells a move from a cancel.
                guard->close(QVariantList{target->surah, target->ayah});
            },
            [form](const std::exception_ptr&) {
                if (form) form->setError(AppLocalizations::of(*form).pick(fawasil_texts::notValid));
            });
    };
    if (KitButton* move = dialog->button(submitKey)) {
        // Every handler already on the button is dropped, so that submit alone decides when it
        // closes the dialog. Otherwise a click could close it before the entry is checked.
        QObject::disconnect(move, &QAbstractButton::clicked, nullptr, nullptr);
        QObject::connect(move, &QAbstractButton::clicked, content, submit);
    }
    QObject::connect(content, &FasilMoveDialog::submitRequested, content, submit);

    const QPointer<QWidget> tile(context);
    // The window serves as context for the remaining steps, so the write and its answer do not
    // depend on the widget that opened the dialog.
    const QPointer<QWidget> messenger(context->window());
    ProviderContainer* c = &container;
    // QPromise can only be moved, while finish is copied into several callbacks, so they share
    // one. Each path through them calls finish a single time.
    auto promise = std::make_shared<QPromise<bool>>();
    promise->start();
    const auto finish = [promise](bool moved) {
        promise->addResult(moved);
        promise->finish();
    };
    followFuture(
        closed, messenger.data(),
        [c, row, tile, messenger, finish](const QVariant& value) {
            const QVariantList target = value.toList();
            // Cancel carries an empty value, which converts to an empty list and ends here without
            // a write.
            if (target.size() != 2) {
                finish(false);
                return;
            }
            const VerseKey verse{target[0].toLongLong(), target[1].toLongLong()};
            followFuture(
                fawasilWrite(messenger, QStringLiteral("move"), moveBookmarkTo(*c, messenger.data(), row, verse)),
                messenger.data(),
                [tile, messenger, finish](bool moved) {
                    // The message is left out when the opening widget is gone or hidden, but the
                    // caller still learns the outcome.
                    if (moved && tile && tile->isVisible())
                        showFasilMessage(messenger,
                                         AppLocalizations::of(*messenger).pick(fawasil_texts::bookmarkMoved));
                    finish(moved);
                },
                [finish](const std::exception_ptr&) { finish(false); });
        },
        [finish](const std::exception_ptr&) { finish(false); });
    return promise->future();
}

}  // namespace norvex
