/*
 * Lists one section's catalogue items under a search text and an on-device filter. A change of
 * either is stored in its member first and then triggers a catalogue rebuild, which calls
 * buildList(). That method computes shown_ from the fresh items, and the count label, the messages
 * and buildGroup() all read from it, so it has to be set before they run. openDownloadsSection()
 * puts such a page on the stack of the centre around a given widget.
 */
#include "features/downloads/presentation/downloads_section_screen.h"

#include "core/downloads/download_actions.h"
#include "core/ui/kit/choice_chip.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/plain_scroll_area.h"
#include "core/ui/kit/text_field.h"
#include "core/ui/kit/wrap_box.h"
#include "core/ui/theme.h"
#include "features/downloads/presentation/background_downloads_list.h"
#include "features/downloads/presentation/centre_texts.h"
#include "features/downloads/presentation/download_all.h"
#include "features/downloads/presentation/download_catalogue.h"
#include "features/downloads/presentation/sticky_header.h"
#include "features/tafsir/presentation/tafsir_downloads_section.h"
#include "l10n/app_localizations.h"

#include <QDebug>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace norvex {

namespace {

// Space left below the last group or message, so the list does not end flush with its content.
constexpr int kClosingGap = 32;

}  // namespace

DownloadsSectionScreen::DownloadsSectionScreen(ProviderContainer& container, DownloadsSection section,
                                               const QString& search, QWidget* parent)
    : Page(
          container, [section](const AppLocalizations& l10n) { return l10n.pick(downloadsSectionTitle(section)); },
          parent),
      section_(section),
      search_(search) {
    setObjectName(QStringLiteral("DownloadsSectionScreen"));
    auto* count = new KitLabel(
        {}, [this](const Theme& t) { return t.text.labelMedium.withColour(lookOf(this).muted); }, this);
    count->setObjectName(QStringLiteral("downloads-section-count"));
    count->setTextFormat(Qt::PlainText);
    count->setContentsMargins(8, 0, 12, 0);
    count_ = count;
    setActions({count});

    field_ = new KitTextField({}, this);
    field_->setObjectName(QStringLiteral("downloads-section-search"));
    field_->setLeadingIcon(QStringLiteral("search"));
    // The starting text goes in before the change callback is handed over below; the other way
    // round, it could ask for a rebuild while catalogue_ is still null.
    field_->setText(search_);
    catalogue_ = setSearchedBody(
        this, field_,
        [this](QWidget* context, const CatalogSections& sections) { return buildList(context, sections); },
        // Every change of the text lists again at once; the field itself stays.
        [this](const QString& text) {
            search_ = text;
            fireDownloadAction(QStringLiteral("listing the section"), [this] { catalogue_->rebuild(); });
        });
    retranslate();
}

void DownloadsSectionScreen::retranslate() {
    field_->setHint(AppLocalizations::of(*this).pick(centre_texts::searchSection));
}

// The flag changes at once but the rebuild waits for the event loop. Rebuilding inside the click
// would replace the chip whose signal is still being delivered. Two quick clicks queue two
// rebuilds, and both read the latest flag.
void DownloadsSectionScreen::setFilter(bool onDeviceOnly) {
    onDeviceOnly_ = onDeviceOnly;
    // After the click: the chip pressed is part of the list made again.
    QTimer::singleShot(0, this, [this] {
        fireDownloadAction(QStringLiteral("listing the section"), [this] { catalogue_->rebuild(); });
    });
}

QWidget* DownloadsSectionScreen::buildList(QWidget* context, const CatalogSections& sections) {
    const AppLocalizations& l10n = AppLocalizations::of(*context);
    const QList<CatalogItem> items = sections.value(section_);
    // Search and filter are applied here, once per rebuild. The unfiltered items stay in use below
    // for the download-all button.
    shown_ = sectionViewOf(section_, items, search_, onDeviceOnly_);
    count_->setText(sectionCountText(l10n, shown_.installedCount, shown_.itemCount));
    count_->setVisible(!count_->text().isEmpty());
    // Nothing to filter where this version offers nothing.
    const bool nothing = shown_.itemCount == 0;

    auto* content = new QWidget(context);
    auto* list = new QVBoxLayout(content);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(12);

    auto* controlsBox = new QWidget(content);
    auto* controlsRow = new QVBoxLayout(controlsBox);
    controlsRow->setContentsMargins(downloads_centre::kListSide, 0, downloads_centre::kListSide, 0);
    auto* controls = new WrapBox(8, 8, controlsBox);
    controlsRow->addWidget(controls);
    controlsBox->setVisible(!nothing);
    auto* all = new ChoiceChip(l10n.pick(centre_texts::all));
    all->setObjectName(QStringLiteral("downloads-filter-all"));
    // The chips are made anew with each list, so their checked state comes from the flag: false
    // checks this one and leaves the other unchecked, true does the reverse.
    all->setChecked(!onDeviceOnly_);
    // A chip already selected stays selected.
    connect(all, &QAbstractButton::clicked, this, [this, all] {
        all->setChecked(true);
        setFilter(false);
    });
    controls->add(all);
    auto* mine = new ChoiceChip(l10n.pick(centre_texts::onMyDevice));
    mine->setObjectName(QStringLiteral("downloads-filter-on-device"));
    mine->setChecked(onDeviceOnly_);
    connect(mine, &QAbstractButton::clicked, this, [this, mine] {
        mine->setChecked(true);
        setFilter(true);
    });
    controls->add(mine);
    if (offersDownloadAll(section_, items)) {
        auto* button = new KitButton(ButtonKind::text, l10n.pick(centre_texts::downloadAll));
        button->setIconName(QStringLiteral("download"));
        button->setObjectName(QStringLiteral("downloads-all-") + toName(section_));
        button->setMinimumSize(48, 48);
        ProviderContainer* c = &container();
        const DownloadsSection section = section_;
        // Taken from all items of the section, not from shown_: if a search narrows ten items to
        // two, the button still covers every pending one of the ten. The handler holds its own
        // copy, fixed at this rebuild, because items ends with this method.
        const QList<CatalogItem> pending = pendingItems(items);
        connect(button, &QAbstractButton::clicked, this, [c, section, pending] {
            fireDownloadAction(QStringLiteral("download all"), [&] { return downloadAll(*c, section, pending); });
        });
        controls->add(button);
    }
    list->addWidget(controlsBox);

    if (QWidget* group = buildGroup(content, l10n, true, nullptr)) list->addWidget(group);
    if (shown_.showAvailable) {
        // The lead is made without a parent and relies on buildGroup() to add it. That holds even
        // with no available items, as a non-null lead keeps the group from being skipped.
        QWidget* lead = shown_.runningHead ? new BackgroundDownloadsList(container(), false, true) : nullptr;
        if (QWidget* group = buildGroup(content, l10n, false, lead)) list->addWidget(group);
    }
    // One label serves two cases: with an itemCount of 0 it says the section has nothing,
    // otherwise that nothing matches. The object name follows the same choice.
    if (shown_.noResults) {
        auto* none = new KitLabel(
            l10n.pick(nothing ? centre_texts::nothingInSection : centre_texts::noResults),
            [content](const Theme& t) { return t.text.bodyLarge.withColour(lookOf(content).muted); }, content);
        none->setObjectName(nothing ? QStringLiteral("downloads-section-empty")
                                    : QStringLiteral("downloads-no-results"));
        none->setTextFormat(Qt::PlainText);
        none->setWordWrap(true);
        none->setAlignment(Qt::AlignCenter);
        none->setContentsMargins(downloads_centre::kListSide, 32, downloads_centre::kListSide, 0);
        list->addWidget(none);
    }
    list->addSpacing(kClosingGap);
    list->addStretch(1);

    auto* scroll = plainScrollArea(content, context);
    scroll->setObjectName(QStringLiteral("downloads-section-") + toName(section_));
    // Comes after the groups have been added to the content, since it works on the finished scroll
    // area.
    downloads_centre::pinGroupHeaders(scroll);
    scrolled_.keep(scroll);
    return scroll;
}

// Makes one titled group from the installed or the available half of shown_. Returns null when
// there are neither items nor a lead, so no header stands over an empty group; callers must check
// for that.
QWidget* DownloadsSectionScreen::buildGroup(QWidget* parent, const AppLocalizations& l10n, bool installed,
                                            QWidget* lead) {
    const QList<CatalogItem>& items = installed ? shown_.installed : shown_.available;
    if (items.isEmpty() && !lead) return nullptr;
    const UiLook look = lookOf(parent);
    auto* group = new downloads_centre::PinnedGroup(
        {.groupKey = installed ? QStringLiteral("on-device") : QStringLiteral("available"),
         .title = l10n.pick(installed ? centre_texts::onYourDevice : centre_texts::availableToDownload),
         .height = stickyHeaderHeight(textScaleOf(parent)),
         .background = look.bg,
         .text = look.ink},
        parent);
    if (lead) group->add(lead);
    // This section has one widget for all its rows instead of a row per item. The predicate tells
    // it which entries belong to this group, and it captures items by value because shown_ is
    // replaced at the next rebuild while the widget may still ask. With a lead but no items, the
    // group holds the lead alone.
    if (section_ == DownloadsSection::tafsir) {
        if (!items.isEmpty())
            group->add(new TafsirDownloadsSection(container(), false, [installed, items](const TafsirDownloadItem& p) {
                return tafsirMatch(p, installed, items);
            }));
        return group;
    }
    // An item without a row factory is skipped. The others get a widget from their factory, which
    // is parented to the group and so is deleted along with it.
    for (const CatalogItem& item : items)
        if (item.row) {
            QWidget* row = item.row();
            row->setParent(group);
            group->add(row);
        }
    return group;
}

bool openDownloadsSection(QWidget* context, DownloadsSection section, const QString& query) {
    downloads_centre::PageStack* stack = downloads_centre::PageStack::of(context);
    if (!stack) {
        qWarning().noquote() << QStringLiteral("Downloads: no centre to open the section %1 in").arg(toName(section));
        return false;
    }
    // Turns true after the push has gone through, so an action that stops earlier reports false.
    // The lambda writes to this local by reference, which requires it to run before
    // fireDownloadAction() returns.
    bool opened = false;
    fireDownloadAction(QStringLiteral("opening a section"), [&] {
        stack->push(new DownloadsSectionScreen(stack->container(), section, query, stack));
        opened = true;
    });
    return opened;
}

}  // namespace norvex
