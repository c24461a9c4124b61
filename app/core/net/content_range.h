#pragma once

// The "Content-Range" header of a ranged answer: "bytes a-b/total" (a 206) or "bytes */total"
// (a 416). Resuming downloads read it to tell where the answer starts and how long the whole
// file is.

#include <QByteArray>

#include <optional>

namespace norvex {

struct ContentRange {
    qint64 first = -1;  // -1 for "bytes */total"
    qint64 total = -1;  // -1 for an unknown total ("*")
};

// None when the header is absent or malformed.
std::optional<ContentRange> parseContentRange(const QByteArray& header);

}  // namespace norvex
