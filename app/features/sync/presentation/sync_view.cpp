/*
 * Builds the sync list once from a snapshot of inputs and returns it; later changes need a new
 * build, as nothing here listens to the state. User actions leave through the two callbacks, and
 * the view does not alter its own inputs. Labels take their colours from functions of the theme,
 * not from fixed values.
 */
#include "features/sync/presentation/sync_view.h"

#include "core/ui/kit/accent_icon.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/kit_switch.h"
#include "core/ui/kit/paper_card.h"
#include "core/ui/theme.h"
#include "features/sync/presentation/sync_texts.h"
#include "l10n/app_localizations.h"
#include "l10n/shared_formats.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace norvex {

namespace {
namespace sync_view_parts {

// A theme may carry no look; the scheme colours then stand in, here and in syncMuted.
QColor syncInk(const Theme& t) {
    return t.look ? t.look->ink : t.scheme.onSurface;
}
QColor syncMuted(const Theme& t) {
    return t.look ? t.look->muted : t.scheme.onSurfaceVariant;
}

// Exists only to draw the paper card behind its child rows.
class SyncCard : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { paintPaperCard(this); }
};

KitLabel* mutedLabel(const QString& text) {
    auto* label = new KitLabel(text, [](const Theme& t) { return t.text.bodySmall.withColour(syncMuted(t)); });
    label->setWordWrap(true);
    return label;
}

}  // namespace sync_view_parts
}  // namespace

QString lastSyncLine(const AppLocalizations& l10n, const std::optional<QDateTime>& last) {
    // The absent value must be handled before the dereference below.
    if (!last) return l10n.pick(sync_texts::notSyncedYet);
    return l10n.pick(sync_texts::lastSynced) + dateTimeText(l10n, *last);
}

QWidget* buildSyncView(const SyncViewInputs& inputs, const SyncViewCallbacks& callbacks, const AppLocalizations& l10n) {
    using namespace sync_view_parts;
    // Created without a parent, so the caller has to take ownership. The layouts parent the card,
    // rows and labels to it, and they are deleted with it.
    auto* view = new QWidget;
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(16, 16, 16, 24);
    column->setSpacing(16);

    auto* card = new SyncCard;
    auto* rows = new QVBoxLayout(card);
    rows->setContentsMargins(16, 12, 16, 12);
    rows->setSpacing(8);

    // The switch row: it can only switch sync off, and only while nothing is under way.
    auto* switchRow = new QWidget;
    auto* line = new QHBoxLayout(switchRow);
    line->setContentsMargins(0, 4, 0, 4);
    line->setSpacing(16);
    line->addWidget(new AccentIcon(QStringLiteral("sync"), 24), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title = new KitLabel(l10n.pick(sync_texts::switchTitle),
                               [](const Theme& t) { return t.text.bodyLarge.withColour(syncInk(t)); });
    title->setWordWrap(true);
    texts->addWidget(title);
    texts->addWidget(mutedLabel(l10n.pick(sync_texts::unavailable)));
    line->addLayout(texts, 1);
    auto* toggle = new KitSwitch(l10n.pick(sync_texts::switchTitle));
    toggle->setObjectName(sync_view_names::toggle);
    // QAbstractButton ignores setChecked on a button that is not checkable, so this comes first.
    toggle->setCheckable(true);
    // The initial position is set before toggled is connected. In the other order, building with
    // sync on would report a user change and call the toggle callback.
    toggle->setChecked(inputs.enabled);
    // With sync off the switch is disabled whatever busy says; with it on, it is disabled only
    // during a pending change.
    toggle->setEnabled(inputs.enabled && !inputs.busy);
    // The callback is copied into the lambda because the reference to callbacks may not outlive
    // this call. The test inside allows an unset one, since calling an empty std::function throws.
    QObject::connect(toggle, &QAbstractButton::toggled, toggle, [on = callbacks.toggle](bool value) {
        if (on) on(value);
    });
    line->addWidget(toggle, 0, Qt::AlignVCenter);
    rows->addWidget(switchRow);

    // With sync off, neither the time row nor the button is created, so a lookup by their object
    // names finds nothing.
    if (inputs.enabled) {
        auto* lastRow = new QWidget;
        auto* lastLine = new QHBoxLayout(lastRow);
        lastLine->setContentsMargins(0, 4, 0, 4);
        lastLine->setSpacing(16);
        lastLine->addWidget(new AccentIcon(QStringLiteral("cloud_done"), 24), 0, Qt::AlignVCenter);
        const QString text = lastSyncLine(l10n, inputs.last);
        auto* last = new KitLabel(text, [](const Theme& t) { return t.text.bodyMedium.withColour(syncInk(t)); });
        last->setObjectName(sync_view_names::last);
        last->setWordWrap(true);
        // A live region: a screen reader reads the new time when it changes.
        last->setAccessibleName(text);
        announceNameChange(last);
        lastLine->addWidget(last, 1);
        rows->addWidget(lastRow);

        auto* now = new KitButton(ButtonKind::text, l10n.pick(sync_texts::syncNow));
        now->setObjectName(sync_view_names::syncNow);
        now->setIconName(QStringLiteral("sync"));
        // The button stays visible but disabled while a switch change is pending, so a manual sync
        // cannot be started from here in between.
        now->setEnabled(!inputs.busy);
        QObject::connect(now, &QAbstractButton::clicked, now, [sync = callbacks.syncNow] {
            if (sync) sync();
        });
        rows->addWidget(now, 0, Qt::AlignLeading);
    }
    column->addWidget(card);

    auto* synced = mutedLabel(l10n.pick(sync_texts::whatIsSynced));
    synced->setObjectName(sync_view_names::whatIsSynced);
    column->addWidget(synced);
    auto* privacy = mutedLabel(l10n.pick(sync_texts::privacy));
    privacy->setObjectName(sync_view_names::privacy);
    column->addWidget(privacy);
    // The stretch takes up spare height and keeps the card and notes at the top.
    column->addStretch(1);
    return view;
}

}  // namespace norvex
