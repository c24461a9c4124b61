/*
 * Shows the downloadable packs as a grouped list and carries out the presses made on it. A change
 * in the pack rows or the settings starts a zero-delay timer; rebuild then reads the rows, filters
 * them into visible_, and buildList turns the layout entries into widgets that arrange puts in
 * place. Widgets are kept between passes, headers by a text key and rows by pack id, and a row is
 * replaced only when its item or switch changes. placed_ remembers the last arrangement by
 * pointer, so it must be cleared whenever a kept widget is deleted. Presses go through
 * fireTafsirDownloadAction, which logs failures.
 */
#include "features/tafsir/presentation/tafsir_downloads_section.h"

#include "core/async/future_utils.h"
#include "core/async/ready_value.h"
#include "core/async/when_finished.h"
#include "core/errors/errors.h"
#include "core/settings/settings_controller.h"
#include "core/ui/kit/choice_chip.h"
#include "core/ui/kit/confirm_delete_download.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/plain_scroll_area.h"
#include "core/ui/kit/snack_bar.h"
#include "core/ui/kit/text_field.h"
#include "core/ui/kit/wrap_box.h"
#include "core/ui/ui_look.h"
#include "features/downloads/presentation/download_row.h"
#include "features/tafsir/presentation/tafsir_downloads/tafsir_download_row.h"
#include "features/tafsir/presentation/tafsir_downloads/tafsir_downloads_actions.h"
#include "features/tafsir/presentation/tafsir_downloads/tafsir_downloads_texts.h"
#include "l10n/app_localizations.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>

#include <vector>

namespace norvex {

namespace texts = tafsir_downloads_texts;
using namespace Qt::Literals::StringLiterals;

namespace {

// chips_ is filled in this order, and setFilter and buildList pair the two by index.
constexpr TafsirLibraryFilter kFilters[] = {TafsirLibraryFilter::all, TafsirLibraryFilter::onDevice,
                                            TafsirLibraryFilter::available};

QString filterLabel(const AppLocalizations& l10n, TafsirLibraryFilter filter) {
    switch (filter) {
        case TafsirLibraryFilter::all:
            return l10n.pick(texts::filterAll);
        case TafsirLibraryFilter::onDevice:
            return l10n.pick(texts::filterOnDevice);
        case TafsirLibraryFilter::available:
            return l10n.pick(texts::filterAvailable);
    }
    return {};
}

KitLabel* plainLabel(const QString& text, std::function<TextStyle(const Theme&)> style, QWidget* parent) {
    auto* label = new KitLabel({}, std::move(style), parent);
    // Titles and authors come with the packs: never read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

}  // namespace

// With controls the list sits in its own scroll area under the search field and chips; without
// them it is a plain child for a surrounding page to scroll. The container is held by reference
// and must outlive the section.
TafsirDownloadsSection::TafsirDownloadsSection(ProviderContainer& container, bool controls,
                                               std::function<bool(const TafsirDownloadItem&)> test, QWidget* parent)
    : QWidget(parent), container_(container) {
    setObjectName(QStringLiteral("tafsir-downloads-section"));
    query_.library = controls;
    query_.test = std::move(test);
    // Several changes in one turn of the event loop end in one rebuild. The delay also means that
    // a press which changes a row's source does not delete that row while its button's signal is
    // still running.
    rebuildSoon_.setSingleShot(true);
    rebuildSoon_.setInterval(0);
    connect(&rebuildSoon_, &QTimer::timeout, this, [this] { rebuild(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    list_ = new QWidget;
    list_->setObjectName(QStringLiteral("tafsir-downloads-list"));
    listLayout_ = new QVBoxLayout(list_);
    listLayout_->setContentsMargins(0, 0, 0, 0);
    listLayout_->setSpacing(8);
    if (controls) {
        // Comes before the scroll area is added, which puts the controls above it, and before the
        // first rebuild, which gives them their texts.
        buildControls();
        scroll_ = plainScrollArea(list_, this);
        scroll_->setObjectName(QStringLiteral("tafsir-library-scroll"));
        layout->addWidget(scroll_, 1);
    } else {
        list_->setParent(this);
        layout->addWidget(list_);
    }

    // Runs the listen at once. One that throws is logged, and the other source is still followed.
    const auto follow = [this](const char* source, const auto& provider) {
        fireTafsirDownloadAction(QStringLiteral("following ") + QLatin1String(source), [&] {
            subscriptions_.push_back(container_.listen(provider, this, [this] { rebuildSoon_.start(); }));
        });
    };
    follow("the rows", tafsirDownloadItemsProvider);
    follow("the settings", settingsProvider);
    // Called directly, so the list is filled when the constructor returns instead of one event
    // loop turn later.
    rebuild();
}

void TafsirDownloadsSection::buildControls() {
    // The cast relies on the constructor having installed a QVBoxLayout already.
    auto* column = static_cast<QVBoxLayout*>(layout());
    search_ = new KitTextField({}, this);
    search_->setObjectName(QStringLiteral("tafsir-library-search"));
    search_->setLeadingIcon(QStringLiteral("search"));
    connect(search_, &KitTextField::textChanged, this, [this](const QString& text) { setSearchText(text); });
    column->addWidget(search_);

    auto* chips = new WrapBox(8, 4, this);
    chips->setObjectName(QStringLiteral("tafsir-library-filters"));
    auto* group = new QButtonGroup(chips);
    group->setExclusive(true);
    for (const TafsirLibraryFilter filter : kFilters) {
        // Made without a text: buildList sets it, and sets it again when the language changes.
        auto* chip = new ChoiceChip({});
        chip->setObjectName(QStringLiteral("tafsir-library-filter-") + toName(filter));
        chip->setChecked(filter == query_.filter);
        group->addButton(chip);
        // The clicked signal comes from a press and not from setChecked, so setFilter can update
        // the chips without calling itself.
        connect(chip, &QAbstractButton::clicked, this, [this, filter] { setFilter(filter); });
        chips->add(chip);
        chips_.append(chip);
    }
    column->addWidget(chips);
}

void TafsirDownloadsSection::setSearchText(const QString& text) {
    if (text == query_.search) return;
    // Stored before the field is updated: setText emits textChanged, which calls back here and
    // stops at the comparison above.
    query_.search = text;
    if (search_ && search_->text() != text) search_->setText(text);
    rebuild();
}

void TafsirDownloadsSection::setFilter(TafsirLibraryFilter filter) {
    // Done before the early return, so the chips match the filter even when it has not changed.
    // The exclusive group ignores unchecking the current chip, which goes off when the new one is
    // checked.
    for (qsizetype i = 0; i < chips_.size(); ++i) chips_[i]->setChecked(kFilters[i] == filter);
    if (filter == query_.filter) return;
    query_.filter = filter;
    rebuild();
}

// If reading the rows fails, items stays empty: the list empties, and the row widgets kept so far
// are deleted at the end of buildList.
void TafsirDownloadsSection::rebuild() {
    // This pass already reads the newest rows, so a rebuild still waiting would only repeat it.
    rebuildSoon_.stop();
    QList<TafsirDownloadItem> items;
    fireTafsirDownloadAction(QStringLiteral("reading the rows"),
                             [&] { items = container_.read(tafsirDownloadItemsProvider); });
    visible_.clear();
    // Clears the marks, which the loop below sets again for packs still among the rows; buildList
    // deletes what remains unmarked. The mark is set before the filter is asked, so a row hidden
    // by a search keeps its widget.
    for (KeptRow& kept : keptRows_) kept.listed = false;
    for (const TafsirDownloadItem& item : items) {
        if (auto found = keptRows_.find(item.id); found != keptRows_.end()) found->listed = true;
        if (tafsirRowVisible(item, query_)) visible_.append(item);
    }
    buildList();
}

void TafsirDownloadsSection::buildList() {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    // The language is written into the widgets when they are made, so a change discards them all.
    // textsSet_ forces the first pass, when builtArabic_ may already match by chance.
    if (l10n.isArabicLocale() != builtArabic_ || !textsSet_) {
        forgetKept();
        if (search_) search_->setHint(l10n.pick(texts::searchHint));
        for (qsizetype i = 0; i < chips_.size(); ++i) chips_[i]->setText(filterLabel(l10n, kFilters[i]));
        textsSet_ = true;
    }
    builtArabic_ = l10n.isArabicLocale();

    std::vector<QWidget*> order;
    for (const TafsirListEntry& entry : tafsirListLayout(visible_)) {
        switch (entry.kind) {
            case TafsirListEntry::Kind::group:
                // The flag is part of the key because the header with the button and the one
                // without are separate widgets.
                order.push_back(kept(u"group-%1-%2"_s.arg(toName(entry.group)).arg(entry.downloadAll),
                                     [&] { return groupHeader(entry.group, entry.downloadAll); }));
                break;
            case TafsirListEntry::Kind::century:
                order.push_back(kept(u"century-%1"_s.arg(entry.century), [&] { return centuryHeader(entry.century); }));
                break;
            case TafsirListEntry::Kind::row:
                order.push_back(row(visible_[entry.row]));
                break;
        }
    }
    // Only library mode explains an empty result; an embedded list simply shows nothing.
    if (query_.library && visible_.isEmpty())
        order.push_back(kept(u"no-results"_s, [&] {
            KitLabel* none = plainLabel(
                l10n.pick(texts::noResults),
                [](const Theme& t) { return t.text.bodyLarge.withColour(UiLook::of(t).muted); }, list_);
            none->setObjectName(QStringLiteral("tafsir-library-no-results"));
            none->setAlignment(Qt::AlignCenter);
            none->setContentsMargins(0, 48, 0, 48);
            return none;
        }));
    // Comes before the deletion below, so that rows about to go have already left the order and
    // the layout.
    arrange(order);
    // Rows whose pack left the rows go; the others wait hidden for a search that shows them.
    for (auto it = keptRows_.begin(); it != keptRows_.end();) {
        if (it->listed) {
            ++it;
            continue;
        }
        // A widget made later may get the address of the deleted one, and comparing pointers would
        // then take the old arrangement for the new.
        placed_.clear();
        delete it->widget;
        it = keptRows_.erase(it);
    }
}

void TafsirDownloadsSection::arrange(const std::vector<QWidget*>& order) {
    if (placed_ == order) return;  // nothing moves: nothing to lay out or paint again
    placed_ = order;
    // Holds back painting until the list is whole, so no half-arranged state is drawn.
    list_->setUpdatesEnabled(false);
    const QSet<QWidget*> wanted(order.begin(), order.end());
    // What stays keeps its place in the layout, and with it the heights measured for it, so a
    // keystroke of the search lays out only what it shows or hides.
    for (int i = listLayout_->count() - 1; i >= 0; --i) {
        QWidget* widget = listLayout_->itemAt(i)->widget();
        if (widget && wanted.contains(widget)) continue;
        // Deletes the layout item, not the widget, which is hidden and kept for later. The stretch
        // has no widget and goes here too, so it is added anew below.
        delete listLayout_->takeAt(i);
        if (widget) widget->hide();
    }
    // After each step the positions up to i match the order. With A, C in the layout and A, B, C
    // wanted, step 1 finds C and inserts B before it, and step 2 finds C in place.
    for (int i = 0; i < int(order.size()); ++i) {
        QWidget* widget = order[std::size_t(i)];
        QLayoutItem* at = listLayout_->itemAt(i);
        if (!at || at->widget() != widget) {
            // A widget that is merely in the wrong place leaves its old position first, or the
            // layout would list it twice.
            if (const int found = listLayout_->indexOf(widget); found >= 0) delete listLayout_->takeAt(found);
            listLayout_->insertWidget(i, widget);
        }
        if (widget->isHidden()) widget->show();
    }
    // Takes up the spare height, so a short list stays at the top of the scroll area.
    if (query_.library) listLayout_->addStretch(1);
    list_->setUpdatesEnabled(true);
}

// Returns the widget stored under the key, making it on first use. A stored widget is not updated,
// so the key must hold whatever its look depends on apart from the language. The reference into
// keptHeaders_ is held while make runs, so make must leave that map alone.
template <typename Make>
QWidget* TafsirDownloadsSection::kept(const QString& key, Make make) {
    QWidget*& widget = keptHeaders_[key];
    if (!widget) widget = make();
    return widget;
}

// Deleting a widget also takes it out of its layout, so listLayout_ needs no clearing of its own.
void TafsirDownloadsSection::forgetKept() {
    placed_.clear();
    for (QWidget* widget : std::as_const(keptHeaders_)) delete widget;
    for (const KeptRow& kept : std::as_const(keptRows_)) delete kept.widget;
    keptHeaders_.clear();
    keptRows_.clear();
}

QWidget* TafsirDownloadsSection::groupHeader(TafsirDownloadGroup group, bool downloadAll) {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    auto* header = new QWidget(list_);
    header->setObjectName(QStringLiteral("tafsir-group-") + toName(group));
    auto* line = new QHBoxLayout(header);
    line->setContentsMargins(4, 8, 0, 0);
    KitLabel* title = plainLabel(
        tafsirGroupTitle(l10n, group), [](const Theme& t) { return t.text.titleSmall.withColour(UiLook::of(t).ink); },
        header);
    title->setHeading(true);
    line->addWidget(title, 1);
    if (downloadAll) {
        auto* all = new KitButton(ButtonKind::text, l10n.pick(texts::downloadAll), header);
        all->setIconName(QStringLiteral("download"));
        all->setObjectName(QStringLiteral("downloads-all-") + toName(group));
        // Reads visible_ at the press, not when the header was made, so a header kept through
        // several searches starts the rows on screen now.
        connect(all, &QAbstractButton::clicked, this, [this, group] {
            fireTafsirDownloadAction(QStringLiteral("download all"),
                                     [&] { return downloadAllRows(this, tafsirPendingRows(visible_, group)); });
        });
        line->addWidget(all);
    }
    return header;
}

QWidget* TafsirDownloadsSection::centuryHeader(int century) {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    KitLabel* label = plainLabel(
        tafsirCenturyTitle(l10n, century),
        [](const Theme& t) { return t.text.labelLarge.withColour(UiLook::of(t).goldText); }, list_);
    label->setObjectName(QStringLiteral("tafsir-century-%1").arg(century));
    label->setHeading(true);
    label->setContentsMargins(4, 4, 4, 0);
    return label;
}

QWidget* TafsirDownloadsSection::row(const TafsirDownloadItem& item) {
    TafsirRowInputs inputs{.item = item};
    // Packs without a choice key, or not installed, get no switch because inputs.shown stays
    // empty.
    if (query_.library && item.choiceKey && item.progress.phase == PackPhase::installed) {
        const QStringList& hidden = container_.read(settingsProvider).state().hiddenBookTafsirs;
        // The settings list the hidden packs, so one they do not mention counts as shown.
        inputs.shown = !hidden.contains(*item.choiceKey);
        inputs.setShown = [this, key = *item.choiceKey](bool on) { showPack(key, on); };
    }
    KeptRow& slot = keptRows_[item.id];
    // The switch state is compared apart from the item because it comes from the settings and can
    // change while the item does not.
    if (slot.widget && slot.item == item && slot.shown == inputs.shown) return slot.widget;
    if (slot.widget) placed_.clear();  // a widget placed before is gone: arrange again
    delete slot.widget;
    // Captures a copy of the item, so the button acts on the state the row was drawn with; a
    // changed item brings a new row and a new copy.
    inputs.act = [this, item] { act(item); };
    DownloadRow* built = tafsirDownloadRow(AppLocalizations::of(*this), inputs);
    built->setParent(list_);
    slot = KeptRow{.item = item, .shown = inputs.shown, .widget = built};
    return built;
}

void TafsirDownloadsSection::act(const TafsirDownloadItem& item) {
    switch (tafsirRowAction(item)) {
        case TafsirRowAction::remove:
            confirmDelete(item);
            return;
        case TafsirRowAction::cancel:
            // The row is not touched here: it redraws when the idle progress comes back through
            // the followed provider.
            fireTafsirDownloadAction(QStringLiteral("cancel"), [&] { cancelTextPack(container_, item.id); });
            return;
        case TafsirRowAction::download:
        case TafsirRowAction::retry:
            fireTafsirDownloadAction(QStringLiteral("download"), [&] {
                // The throw ends in the log with the pack's id, through the surrounding
                // fireTafsirDownloadAction. A returned future is watched there as well, so later
                // failures are logged too.
                if (!item.download)
                    throw StateError(QStringLiteral("The pack ") + item.id + QStringLiteral(" has no download"));
                return item.download();
            });
            return;
    }
}

void TafsirDownloadsSection::confirmDelete(const TafsirDownloadItem& item) {
    // The answer may come after the section is gone, so the callback holds the container itself
    // and not this. The deletion then still runs, and self serves only to show the message.
    ProviderContainer* c = &container_;
    QPointer<TafsirDownloadsSection> self(this);
    fireTafsirDownloadAction(QStringLiteral("delete"), [&] {
        // Only a "Delete" answer removes the pack; a dismissal keeps it.
        whenFinished(
            confirmDeleteDownload(this, item.size, item.title), QCoreApplication::instance(),
            [c, item, self](QFuture<bool> answer) {
                // The outer guard has returned by the time the dialog is answered, so the callback
                // needs its own; result() rethrows a failure of the dialog.
                fireTafsirDownloadAction(QStringLiteral("delete"), [&] {
                    if (!answer.result()) return;
                    whenFinished(deleteTextPack(*c, item), QCoreApplication::instance(), [self](QFuture<bool> removed) {
                        // A complete removal is silent, since the row itself changes. Anything
                        // else shows the message, provided the section still exists.
                        if (readyValue(removed).value_or(false) || !self) return;
                        showSnackBar(self, {.message = AppLocalizations::of(*self).pick(texts::notFullyRemoved),
                                            .key = QStringLiteral("tafsir-delete-incomplete")});
                    });
                });
            });
    });
}

// Only the setting is written here; the switch follows when the settings subscription starts a
// rebuild.
void TafsirDownloadsSection::showPack(const QString& key, bool shown) {
    fireTafsirDownloadAction(QStringLiteral("show or hide"),
                             [&] { return container_.read(settingsProvider).setBookTafsirShown(key, shown); });
}

bool TafsirDownloadsSection::event(QEvent* e) {
    // A section is usually made before it is placed: it takes the language of the window it
    // lands in.
    const bool placed = e->type() == QEvent::Polish || e->type() == QEvent::ParentChange ||
                        e->type() == QEvent::LocaleChange || e->type() == QEvent::LanguageChange;
    const bool result = QWidget::event(e);
    // The base class handles the event first, so the language is looked up with the new parent in
    // effect. The rows are the same and only their texts differ, so buildList is enough and
    // nothing is read again.
    if (placed && AppLocalizations::of(*this).isArabicLocale() != builtArabic_) buildList();
    return result;
}

}  // namespace norvex
