/*
 * Assembles the row of one downloadable item from its current state: a tile icon by group, an
 * optional visibility switch, one action button and a progress bar. Nothing here follows later
 * changes; a new state needs a new row. User actions leave through the two callbacks in the
 * inputs, `act` for the button and `setShown` for the switch.
 */
#include "features/tafsir/presentation/tafsir_downloads/tafsir_download_row.h"

#include "core/ui/kit/kit_switch.h"
#include "features/downloads/presentation/download_row.h"
#include "features/tafsir/presentation/tafsir_downloads/tafsir_downloads_rules.h"
#include "features/tafsir/presentation/tafsir_downloads/tafsir_downloads_texts.h"
#include "l10n/app_localizations.h"

namespace norvex {

namespace texts = tafsir_downloads_texts;

namespace {

QString tileIcon(TafsirDownloadGroup group) {
    switch (group) {
        case TafsirDownloadGroup::tafsir:
            return QStringLiteral("menu_book");
        case TafsirDownloadGroup::sciences:
            return QStringLiteral("library_books");
        case TafsirDownloadGroup::translations:
            return QStringLiteral("translate");
    }
    // A value without a case above gives an empty icon name.
    return {};
}

// Every variant calls the same inputs.act; only icon and label differ. The supplier of `act` must
// therefore decide by the same item state as tafsirRowAction, or the button would do something
// other than it says.
QWidget* actionButton(const AppLocalizations& l10n, const TafsirRowInputs& inputs) {
    const QString& title = inputs.item.title;
    switch (tafsirRowAction(inputs.item)) {
        case TafsirRowAction::remove:
            return downloadActionButton(QStringLiteral("delete"), l10n.pick(texts::deletePrefix) + title, inputs.act);
        case TafsirRowAction::cancel:
            return downloadActionButton(QStringLiteral("close"), l10n.pick(texts::cancelPrefix) + title, inputs.act);
        case TafsirRowAction::retry:
            return downloadActionButton(QStringLiteral("refresh"), l10n.pick(texts::downloadPrefix) + title,
                                        inputs.act);
        // Leaves the switch for the shared return below, which also serves any value without a
        // case.
        case TafsirRowAction::download:
            break;
    }
    return downloadActionButton(QStringLiteral("download"), l10n.pick(texts::downloadPrefix) + title, inputs.act);
}

}  // namespace

DownloadRow* tafsirDownloadRow(const AppLocalizations& l10n, const TafsirRowInputs& inputs) {
    const TafsirDownloadItem& item = inputs.item;
    QList<QWidget*> trailing;
    // `shown` has three states: unset means no switch at all, otherwise its value is the switch's
    // position.
    if (inputs.shown) {
        auto* toggle = new KitSwitch(item.title);
        toggle->setObjectName(QStringLiteral("tafsir-item-switch-") + item.id);
        // Set before the connection is made, so the starting position is not reported through
        // setShown as a user's change.
        toggle->setChecked(*inputs.shown);
        // The callback is captured by value because `inputs` is a reference that may be gone by
        // the time the switch is used. An empty callback is skipped.
        QObject::connect(toggle, &QAbstractButton::toggled, toggle, [set = inputs.setShown](bool on) {
            if (set) set(on);
        });
        trailing.append(downloadControlSlot(toggle));
    }
    trailing.append(downloadControlSlot(actionButton(l10n, inputs)));
    // Asked once for both the bar's visibility and its fraction, so they agree: an idle row has a
    // hidden bar at 0.0, a busy one whatever tafsirBarFraction returns.
    const bool busy = tafsirRowBusy(item);
    return new DownloadRow({.hideBar = !busy,
                            .leading = new IconTile(tileIcon(item.group)),
                            .title = item.title,
                            .subtitle = tafsirRowSubtitle(l10n, item),
                            .fraction = busy ? tafsirBarFraction(item.progress) : std::optional<double>(0.0),
                            .trailing = trailing,
                            .key = QStringLiteral("tafsir-item-") + item.id});
}

}  // namespace norvex
