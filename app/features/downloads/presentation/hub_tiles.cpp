/*
 * Fills the hub below its cards with buttons made from one snapshot of the catalogue sections.
 * Tiles and Results are the containers: they create the buttons, place them and connect each click
 * to openDownloadsSection, so Tile and ResultCard know nothing of navigation. A button's look
 * comes from its own paintEvent for the ground and from child labels and an icon on top. Nothing
 * here refreshes itself; a new search text, text scale or catalogue needs new widgets.
 */
#include "features/downloads/presentation/hub_tiles.h"

#include "core/ui/kit/accent_icon.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_icon.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/meta_text.h"
#include "core/ui/kit/paper_card.h"
#include "core/ui/theme.h"
#include "features/downloads/presentation/centre_texts.h"
#include "features/downloads/presentation/download_row.h"
#include "features/downloads/presentation/downloads_section_screen.h"
#include "l10n/app_localizations.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace norvex::downloads_centre {

namespace {

// A text inside a button: plain, wrapped, and left to the button for the pointer and for
// screen readers, which hear the button's own label.
KitLabel* innerLabel(const QString& text, std::function<TextStyle(const Theme&)> style, QWidget* parent) {
    auto* label = new KitLabel(text, std::move(style), parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    // A button's children draw in its button-text role; the label's style sets the window text.
    label->setForegroundRole(QPalette::WindowText);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleHidden(label);
    return label;
}

}  // namespace

Tile::Tile(DownloadsSection section, const QString& title, const QString& subtitle, QWidget* parent)
    : QAbstractButton(parent), section_(section), subtitle_(subtitle) {
    setObjectName(QStringLiteral("downloads-tile-") + toName(section));
    // The labels inside are hidden from screen readers, so this one name has to carry both texts:
    // title "A" and subtitle "B" are read as "A. B".
    setAccessibleName(title + QStringLiteral(". ") + subtitle);
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(48);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(12);
    auto* icon = new IconTile(downloadsSectionIcon(section), this);
    icon->setFixedSize(40, 40);
    // The icon does not come from innerLabel, so it needs the same two settings here: clicks go
    // through to the tile, and it is not read out separately.
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleHidden(icon);
    // Aligned to the top, the icon stays level with the title when the subtitle wraps over several
    // lines.
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    KitLabel* titleLabel = innerLabel(
        title,
        [this](const Theme& t) { return t.text.titleSmall.withWeight(QFont::Bold).withColour(lookOf(this).ink); },
        this);
    titleLabel->setObjectName(QStringLiteral("downloads-tile-title-") + toName(section));
    texts->addWidget(titleLabel);
    texts->addWidget(innerLabel(
        subtitle, [this](const Theme& t) { return t.text.bodySmall.withColour(lookOf(this).muted); }, this));
    row->addLayout(texts, 1);
}

// QAbstractButton leaves paintEvent pure virtual, so the tile must draw itself. The card ground is
// enough, because the icon and labels are child widgets that paint themselves over it.
void Tile::paintEvent(QPaintEvent*) {
    paintPaperCard(this);
}

Tiles::Tiles(const CatalogSections& sections, double textScale, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("downloads-tiles"));
    const AppLocalizations& l10n = AppLocalizations::of(*(parent ? parent : this));
    // Chosen once, from the scale given at construction. It divides the index below, so it must be
    // at least 1.
    columns_ = hubTileColumns(textScale);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(10);
    int index = 0;
    for (DownloadsSection section : downloadsSections()) {
        auto* tile = new Tile(section, l10n.pick(downloadsSectionTitle(section)),
                              tileSubtitle(l10n, sections.value(section)), this);
        // The section is captured by value because the click comes long after the loop variable is
        // gone.
        connect(tile, &QAbstractButton::clicked, this, [this, section] { (void)openDownloadsSection(this, section); });
        // The index runs through the grid row by row: with 2 columns, index 3 lands in row 1,
        // column 1, and index 4 in row 2, column 0.
        grid->addWidget(tile, index / columns_, index % columns_);
        ++index;
    }
    // Equal stretch keeps the columns equally wide, so a tile alone in the last row takes one
    // column and not the full width.
    for (int c = 0; c < columns_; ++c) grid->setColumnStretch(c, 1);
}

// The tiles are not stored separately. The constructor makes them direct children in section
// order, and the search returns them in that order.
QList<Tile*> Tiles::tiles() const {
    return findChildren<Tile*>(Qt::FindDirectChildrenOnly);
}

ResultCard::ResultCard(const CatalogItem& item, QWidget* parent) : QAbstractButton(parent), storedTitle_(item.title) {
    // The section is part of the name, so items of two sections that share an id still get
    // different names.
    setObjectName(QStringLiteral("downloads-result-") + toName(item.section) + u'-' + item.id);
    const AppLocalizations& l10n = AppLocalizations::of(*(parent ? parent : this));
    // This form is for showing and reading out; storedTitle_ keeps the title as the item has it.
    const QString title = withDashSeparators(item.title);
    const QString where = l10n.pick(item.installed ? centre_texts::onYourDevice : centre_texts::availableToDownload);
    setAccessibleName(title + QStringLiteral(". ") + where);
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(56);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 8, 14, 8);
    row->setSpacing(14);
    // An installed item trades its section's icon for the check mark, so its section is then told
    // by the group heading above it.
    row->addWidget(
        new AccentIcon(item.installed ? QStringLiteral("check_circle") : downloadsSectionIcon(item.section), 24, this),
        0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(innerLabel(
        title,
        [this](const Theme& t) { return t.text.bodyLarge.withWeight(QFont::DemiBold).withColour(lookOf(this).ink); },
        this));
    texts->addWidget(innerLabel(
        where, [this](const Theme& t) { return t.text.bodySmall.withColour(lookOf(this).muted); }, this));
    row->addLayout(texts, 1);
}

void ResultCard::paintEvent(QPaintEvent*) {
    paintPaperCard(this);
}

Results::Results(const CatalogSections& sections, const QString& search, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("downloads-results"));
    const AppLocalizations& l10n = AppLocalizations::of(*(parent ? parent : this));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    const QList<ResultGroup> groups = hubResultsOf(sections, search);
    if (groups.isEmpty()) {
        auto* none = new KitLabel(
            l10n.pick(centre_texts::noResults),
            [this](const Theme& t) { return t.text.bodyLarge.withColour(lookOf(this).muted); }, this);
        none->setObjectName(QStringLiteral("downloads-no-results"));
        none->setTextFormat(Qt::PlainText);
        none->setAlignment(Qt::AlignCenter);
        none->setContentsMargins(0, 24, 0, 24);
        column->addWidget(none);
        // Leaves the message as the sole child of the column; the loop below would add nothing for
        // an empty list.
        return;
    }
    for (const ResultGroup& group : groups) {
        auto* heading = new KitLabel(
            l10n.pick(downloadsSectionTitle(group.section)),
            [this](const Theme& t) { return t.text.titleSmall.withWeight(QFont::Bold).withColour(lookOf(this).ink); },
            this);
        heading->setObjectName(QStringLiteral("downloads-results-") + toName(group.section));
        heading->setTextFormat(Qt::PlainText);
        heading->setHeading(true);
        heading->setContentsMargins(4, 8, 4, 0);
        column->addWidget(heading);
        for (const CatalogItem& item : group.items) {
            auto* card = new ResultCard(item, this);
            const DownloadsSection section = item.section;
            // Copied, since the item belongs to the local list of groups, which ends with this
            // constructor, while the click comes later. It is the title as stored, not the form
            // with dashes on the card, so the section page searches for the item's own text.
            const QString query = item.title;
            connect(card, &QAbstractButton::clicked, this,
                    [this, section, query] { (void)openDownloadsSection(this, section, query); });
            column->addWidget(card);
        }
    }
}

}  // namespace norvex::downloads_centre
