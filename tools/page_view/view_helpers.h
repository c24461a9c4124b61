#pragma once

// What the page views of norvex_page_view share: waiting on the event loop, reading the command
// line and picking words out of a page's boxes.

#include "core/quran/verse_key.h"
#include "features/mushaf/domain/word_boxes.h"
#include "support/await_future.h"

#include <QFuture>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace page_view {

// The result of `future`, running the event loop meanwhile (for at most a minute).
template <typename T>
T wait(QFuture<T> future) {
    return norvex::testing::awaitFuture(std::move(future), 60000);
}

// Runs the event loop until `done` or for `ms` milliseconds, whichever comes first.
void settle(const std::function<bool()>& done, int ms);

// The argument after `name`, or `fallback` when `name` is absent or last.
QString valueOf(const QStringList& args, const QString& name, const QString& fallback = {});
// `count` integers written with colons between them ("2:255"), or nothing when the text is not.
std::optional<QList<qint64>> numbers(const QString& text, qsizetype count);
// A verse written "S:A".
std::optional<norvex::VerseKey> verseOf(const QString& text);

// The rectangles of every word of `verse` on the page (all but the first with `skipFirst`).
QList<QRectF> verseWords(const norvex::WordBoxes& boxes, norvex::VerseKey verse, bool skipFirst);

}  // namespace page_view
