/*
 * Matches the word boxes of a page with the words of its verses and keeps the rectangles of those
 * that isDivineName accepts, once both inputs have arrived.
 */
#include "features/mushaf/data/divine_name_boxes.h"

#include "core/async/shared_future.h"
#include "core/providers/provider_scope.h"
#include "features/mushaf/domain/divine_names.h"

namespace norvex {

QList<QRectF> divineNameRects(const WordBoxes& boxes, const VerseWords& words) {
    QList<QRectF> rects;
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        const WordKey& key = boxes.keys()[i];
        const auto found = words.constFind(key.verse());
        // Word numbers count from 1 and the list from 0, so word 3 reads index 2. A box without a
        // matching word is skipped.
        if (found == words.constEnd() || key.word < 1 || key.word > found->size()) continue;
        if (isDivineName(found->at(key.word - 1))) rects.append(boxes.rectsAt(i));
    }
    return rects;
}

QFuture<QList<QRectF>> divineNameBoxesOf(Ref& ref, qint64 page) {
    auto inputs = std::make_shared<std::pair<VerseWords, WordBoxes>>();
    FutureGather gather(providerScope(ref));
    gather.add(pageVerseWords(ref, page), [inputs](const VerseWords& w) { inputs->first = w; });
    gather.add(ref.watch(pageWordBoxesProvider(page)), [inputs](const WordBoxes& b) { inputs->second = b; });
    return gather.finish([inputs] { return divineNameRects(inputs->second, inputs->first); });
}

}  // namespace norvex
