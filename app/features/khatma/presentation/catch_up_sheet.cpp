/*
 * Builds a bottom sheet with a heading and four ways to catch up, and returns the chosen one as a
 * future. A click closes the sheet with the action as an integer, and the answer is turned back
 * into a RecoveryAction at the end.
 */
#include "features/khatma/presentation/catch_up_sheet.h"

#include "core/async/follow_future.h"
#include "core/ui/kit/bottom_sheet.h"
#include "core/ui/kit/kit_label.h"
#include "features/khatma/presentation/khatma_pieces.h"
#include "features/khatma/presentation/khatma_texts.h"
#include "l10n/app_localizations.h"

#include <QPointer>
#include <QVBoxLayout>

#include <memory>

namespace norvex {

QFuture<std::optional<RecoveryAction>> showCatchUpSheet(QWidget* context, BottomSheet** opened) {
    using namespace khatma_screen_texts;
    const AppLocalizations& l10n = AppLocalizations::of(*context);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("khatma-catch-up"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(8, 0, 8, 16);
    column->setSpacing(2);
    auto* head = new KhatmaTile({}, l10n.pick(adjustPlan), l10n.pick(catchUpNote), false, content);
    head->setSubtitleJustified(true);
    head->titleLabel()->setHeading(true);
    column->addWidget(head);
    struct Choice {
        const char* icon;
        BilingualText text;
        RecoveryAction action;
        const char* key;
    };
    // Each row ties an icon, a text and an object name to its action; a new way to catch up needs
    // only a row here, since the loops below build and connect the tiles from it.
    const Choice choices[] = {{"today", catchUpToday, RecoveryAction::today, "catch-up-today"},
                              {"trending_up", catchUpGradually, RecoveryAction::gradually, "catch-up-gradually"},
                              {"balance", catchUpSpread, RecoveryAction::spread, "catch-up-spread"},
                              {"event_repeat", catchUpExtend, RecoveryAction::extend, "catch-up-extend"}};
    QList<std::pair<KhatmaTile*, RecoveryAction>> tiles;
    for (const Choice& choice : choices) {
        auto* tile = new KhatmaTile(QString::fromLatin1(choice.icon), l10n.pick(choice.text), {}, true, content);
        tile->setObjectName(QString::fromLatin1(choice.key));
        column->addWidget(tile);
        tiles.append({tile, choice.action});
    }
    BottomSheet* sheet = nullptr;
    QFuture<QVariant> result = showBottomSheet(
        context, content, {.key = QStringLiteral("khatma-catch-up-sheet"), .label = l10n.pick(adjustPlan)}, &sheet);
    QPointer<BottomSheet> open(sheet);
    // Connected only now because the sheet does not exist until showBottomSheet has filled the
    // pointer. The QPointer turns null if the sheet is destroyed, so a late click does nothing.
    for (const auto& [tile, action] : tiles)
        QObject::connect(tile, &QAbstractButton::clicked, tile, [open, action = action] {
            if (open) open->close(int(action));
        });
    // Optional for the caller: a null `opened` is skipped, otherwise it receives the sheet itself
    // next to the future.
    if (opened) *opened = sheet;
    // The cast must mirror the int(action) passed to close() above.
    return sheetAnswer<RecoveryAction>(
        result, context->window(), [](const QVariant& value) { return std::optional(RecoveryAction(value.toInt())); });
}

}  // namespace norvex
