#pragma once

// The written form of a verse key, "surah:ayah" ("2:255"): what routes, links, stored
// memorisation records and the pages map carry.

#include "core/quran/verse_key.h"

#include <QStringView>

#include <optional>

namespace norvex {

// The verse a text names: exactly two runs of ASCII digits (at most nine each) around one ":".
// Signs, spaces, other digits and a third part name no verse. Whether the verse exists is the
// caller's question.
std::optional<VerseKey> parseVerseKey(QStringView text);

}  // namespace norvex
