/*
 * Turns command-line text into numbers, verse keys and word rectangles, and waits on the event
 * loop. Text that does not parse gives an empty optional, and the caller decides whether that is
 * an error.
 */
#include "view_helpers.h"

namespace page_view {

// A timeout is not reported, so callers must check the state they waited for.
void settle(const std::function<bool()>& done, int ms) {
    (void)norvex::testing::spinUntil(done, ms);
}

QString valueOf(const QStringList& args, const QString& name, const QString& fallback) {
    // The first occurrence counts, and its neighbour is taken as it stands: "--page --size" gives
    // "--size".
    const qsizetype at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args[at + 1] : fallback;
}

std::optional<QList<qint64>> numbers(const QString& text, qsizetype count) {
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() != count) return std::nullopt;
    QList<qint64> out;
    for (const QString& part : parts) {
        bool ok = false;
        out << part.toLongLong(&ok);
        if (!ok) return std::nullopt;
    }
    return out;
}

std::optional<norvex::VerseKey> verseOf(const QString& text) {
    const auto n = numbers(text, 2);
    if (!n) return std::nullopt;
    return norvex::VerseKey{(*n)[0], (*n)[1]};
}

QList<QRectF> verseWords(const norvex::WordBoxes& boxes, norvex::VerseKey verse, bool skipFirst) {
    QList<QRectF> out;
    for (qsizetype i = 0; i < boxes.keys().size(); ++i) {
        const norvex::WordKey& key = boxes.keys()[i];
        // Words count from 1, so skipFirst drops word 1, not the first one found on the page.
        if (key.verse() != verse || (skipFirst && key.word == 1)) continue;
        out += boxes.rectsAt(i);
    }
    return out;
}

}  // namespace page_view
