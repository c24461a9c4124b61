/*
 * Turns the items and today's counts into a progress figure and the texts that show it, keeping no
 * state. Numbers go through the formatter of the given localizations, so digits follow the
 * language.
 */
#include "features/adhkar/presentation/adhkar_view_rules.h"

#include "features/adhkar/adhkar_texts.h"
#include "l10n/app_localizations.h"

namespace norvex::adhkar {

AdhkarListProgress listProgress(const QList<AdhkarItem>& items, const AdhkarCounts& counts) {
    AdhkarListProgress progress;
    progress.total = int(items.size());
    // An item without an entry counts as said 0 times. With required counts of 3 and 1, said 3
    // times and not at all, done is 1 of 2.
    for (const AdhkarItem& item : items)
        if (isComplete(item, counts.value(item.order, 0))) ++progress.done;
    return progress;
}

QString progressText(const AppLocalizations& l10n, const AdhkarListProgress& progress) {
    const NumberFormatter numbers = l10n.numbers();
    // No spaces are added between the pieces, so the texts themselves must carry them.
    return l10n.pick(adhkar_texts::progressLead) + numbers(progress.done) + l10n.pick(adhkar_texts::progressOf) +
           numbers(progress.total) + l10n.pick(adhkar_texts::progressTail);
}

QString countText(const AppLocalizations& l10n, int said, int count) {
    const NumberFormatter numbers = l10n.numbers();
    return numbers(said) + QStringLiteral(" / ") + numbers(count);
}

QString cardLabel(const AppLocalizations& l10n, const AdhkarItem& item, int said) {
    return item.content + QStringLiteral(". ") + item.countDescription + QStringLiteral(". ") +
           countText(l10n, said, item.count);
}

}  // namespace norvex::adhkar
