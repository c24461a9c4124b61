/*
 * Reads the start and the total out of a ranged answer's header: "bytes 500-999/1234" gives first
 * 500 and total 1234. The end of the span is not read.
 */
#include "core/net/content_range.h"

namespace norvex {

std::optional<ContentRange> parseContentRange(const QByteArray& header) {
    const QByteArray text = header.trimmed();
    if (!text.startsWith("bytes ")) return std::nullopt;
    const QByteArray spec = text.mid(6).trimmed();
    const int slash = spec.indexOf('/');
    if (slash < 0) return std::nullopt;
    ContentRange range;
    const QByteArray totalText = spec.mid(slash + 1);
    bool ok = true;
    if (totalText != "*") {
        range.total = totalText.toLongLong(&ok);
        if (!ok) return std::nullopt;
    }
    const QByteArray span = spec.left(slash);
    if (span != "*") {
        const int dash = span.indexOf('-');
        // Refuses a span with no dash or with nothing before it, such as "-999".
        if (dash <= 0) return std::nullopt;
        range.first = span.left(dash).toLongLong(&ok);
        if (!ok) return std::nullopt;
    }
    return range;
}

}  // namespace norvex
